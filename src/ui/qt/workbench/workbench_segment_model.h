#pragma once
// The workbench's segment list as a Qt table model: every row of the file, or only those a
// filter kept; lines are made when a view asks for them.

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "app/workbench_panes.h"

namespace vellumar::ui::qt {

class WorkbenchSegmentModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The part of a row's text a search found, drawn marked.
  static constexpr int kMatchRole = Qt::UserRole + 1;  // QPoint(offset, length) or none

  explicit WorkbenchSegmentModel(const app::WorkbenchLines& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The file's row (from 1) at a model row, and back (-1 when the filter hides it).
  std::size_t fileRow(int modelRow) const;
  int modelRow(std::size_t fileRow) const;
  // Only these rows (ascending); none: every row.
  void setFilter(std::optional<std::vector<std::size_t>> rows);
  bool filtered() const { return m_filter.has_value(); }
  void setMatch(std::size_t fileRow, std::size_t offset, std::size_t length);
  void clearMatch();
  void marksChanged();

 private:
  const app::WorkbenchLines& m_list;
  std::vector<std::string_view> m_headers;
  int m_textColumn;
  std::optional<std::vector<std::size_t>> m_filter;
  std::size_t m_matchRow = 0;
  std::size_t m_matchOffset = 0;
  std::size_t m_matchLength = 0;
};

}  // namespace vellumar::ui::qt
