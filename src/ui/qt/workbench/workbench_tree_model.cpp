/*
 * Presents an outline as a one-column Qt tree whose branches are filled in only on demand. Each
 * index carries its outline node's number as internal id, and the invalid index stands for the
 * root, so labels and error marks are read from the outline at every call. m_fetched holds the
 * nodes whose children the views have been told of; fetchMore adds to it, and rowCount and
 * canFetchMore answer by it.
 */
#include "ui/qt/workbench/workbench_tree_model.h"

#include <QBrush>
#include <QColor>
#include <vector>

#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

using Tree = app::WorkbenchOutline;

WorkbenchTreeModel::WorkbenchTreeModel(Tree& tree, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree) {}

Tree::NodeIndex WorkbenchTreeModel::nodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<Tree::NodeIndex>(index.internalId()) : Tree::kRoot;
}

QModelIndex WorkbenchTreeModel::indexOfNode(Tree::NodeIndex node) const {
  if (node == Tree::kRoot) return {};
  return createIndex(static_cast<int>(m_tree.indexInParent(node)), 0, quintptr(node));
}

QModelIndex WorkbenchTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // hasIndex asks rowCount, so a child of a node not yet fetched gets an invalid index here.
  if (!hasIndex(row, column, parent)) return {};
  const Tree::NodeIndex node = m_tree.child(nodeOf(parent), static_cast<std::size_t>(row));
  return createIndex(row, column, quintptr(node));
}

QModelIndex WorkbenchTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  return indexOfNode(m_tree.parent(nodeOf(child)));
}

int WorkbenchTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const Tree::NodeIndex node = nodeOf(parent);
  // Zero until fetchMore has announced the rows, even where hasChildren says true; that difference
  // makes a view offer the branch and then ask for its children.
  if (!m_fetched.contains(node)) return 0;
  return static_cast<int>(m_tree.childCount(node));
}

int WorkbenchTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

bool WorkbenchTreeModel::hasChildren(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  return m_tree.hasChildren(nodeOf(parent));
}

bool WorkbenchTreeModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  const Tree::NodeIndex node = nodeOf(parent);
  return !m_fetched.contains(node) && m_tree.hasChildren(node);
}

void WorkbenchTreeModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  const Tree::NodeIndex node = nodeOf(parent);
  const std::size_t count = m_tree.childCount(node);
  // With no children the last row would be -1, which beginInsertRows does not accept; marking the
  // node ends further requests.
  if (count == 0) {
    m_fetched.insert(node);
    return;
  }
  beginInsertRows(parent, 0, static_cast<int>(count) - 1);
  // Must stand between begin and end, since it is what raises rowCount: with 3 children, rows 0 to
  // 2 are announced and the count goes from 0 to 3.
  m_fetched.insert(node);
  endInsertRows();
}

QVariant WorkbenchTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Tree::NodeIndex node = nodeOf(index);
  switch (role) {
    case Qt::DisplayRole:
      return toQString(m_tree.label(node));
    case Qt::ForegroundRole:
      return m_tree.hasError(node) ? QVariant(QBrush(QColor(0xB0, 0x00, 0x20))) : QVariant();
    case Qt::ToolTipRole:
      return m_tree.hasError(node) ? QVariant(QStringLiteral("Validation found errors here"))
                                   : QVariant();
    default:
      return {};
  }
}

QVariant WorkbenchTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    return QStringLiteral("Structure");
  }
  return {};
}

// Climbs from the row's node to the root, then fetches downwards so that views know every
// ancestor's rows before they get the index. For root > A > B the path is B, A; root and then A
// are fetched, but not B itself.
QModelIndex WorkbenchTreeModel::indexOfRow(std::size_t row) {
  const Tree::NodeIndex node = m_tree.nodeOfRow(row);
  std::vector<Tree::NodeIndex> path;
  for (Tree::NodeIndex up = node; up != Tree::kRoot; up = m_tree.parent(up)) path.push_back(up);
  Tree::NodeIndex above = Tree::kRoot;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    fetchMore(indexOfNode(above));
    above = *it;
  }
  return indexOfNode(node);
}

std::size_t WorkbenchTreeModel::rowOf(const QModelIndex& index) const {
  return m_tree.firstRow(nodeOf(index));
}

std::string WorkbenchTreeModel::elementRefOf(const QModelIndex& index) const {
  return index.isValid() ? m_tree.elementRef(nodeOf(index)) : std::string();
}

// m_fetched is left as it is, so branches already fetched keep their rows.
void WorkbenchTreeModel::marksChanged() {
  // Every shown node may have changed its colour; the views redraw what they show.
  emit layoutAboutToBeChanged();
  emit layoutChanged();
}

}  // namespace vellumar::ui::qt
