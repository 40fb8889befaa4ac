#pragma once
// The workbench's element pane as a Qt table model: the current segment's elements.

#include <QAbstractTableModel>
#include <vector>

#include "app/workbench_elements.h"

namespace vellumar::ui::qt {

class WorkbenchElementModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kReference, kName, kValue, kMeaning, kMessage, kColumnCount };

  explicit WorkbenchElementModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void setElements(std::vector<app::WorkbenchElement> elements);
  const std::vector<app::WorkbenchElement>& elements() const { return m_elements; }
  // The pane's line of an element (component 0: the element itself); -1 for none.
  int lineOf(int position, int component) const;
  // The pane's line of a reference ("PID-5.1"); -1 for none.
  int lineOfRef(const std::string& ref) const;

 private:
  std::vector<app::WorkbenchElement> m_elements;
};

}  // namespace vellumar::ui::qt
