#pragma once
// The workbench's tree as a Qt item model: children are fetched when a view expands a node, so a
// file of any size shows its tree at once.

#include <QAbstractItemModel>
#include <string>
#include <unordered_set>

#include "app/workbench_panes.h"

namespace vellumar::ui::qt {

class WorkbenchTreeModel final : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit WorkbenchTreeModel(app::WorkbenchOutline& tree, QObject* parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // The deepest node holding a segment row, fetched on the way.
  QModelIndex indexOfRow(std::size_t row);
  // The first segment row of the node at `index`.
  std::size_t rowOf(const QModelIndex& index) const;
  // The element pane's reference of a node within a segment; empty for others.
  std::string elementRefOf(const QModelIndex& index) const;
  // Validation marks changed.
  void marksChanged();

 private:
  app::WorkbenchOutline::NodeIndex nodeOf(const QModelIndex& index) const;
  QModelIndex indexOfNode(app::WorkbenchOutline::NodeIndex node) const;

  app::WorkbenchOutline& m_tree;
  std::unordered_set<app::WorkbenchOutline::NodeIndex> m_fetched;
};

}  // namespace vellumar::ui::qt
