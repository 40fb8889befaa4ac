#pragma once
// CTLD48701's window: the segment type and description over its fields as a tree of four columns
// (field, name, value, meaning) that opens into repetitions, components and subcomponents.

#include <QAbstractItemModel>
#include <QDialog>

#include "app/hl7_viewer_presenter.h"

class QPushButton;
class QTreeView;

namespace vellumar::ui::qt {

// The field tree as a Qt model: an index's internal id is its node, made when first asked for.
class Hl7FieldTreeModel final : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit Hl7FieldTreeModel(const app::Hl7FieldTree& tree, QObject* parent = nullptr)
      : QAbstractItemModel(parent), m_tree(tree) {}

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  app::Hl7FieldTree::NodeId node(const QModelIndex& index) const;

  const app::Hl7FieldTree& m_tree;
};

class Hl7SegmentWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit Hl7SegmentWindow(app::Hl7SegmentPresenter& presenter, QWidget* parent = nullptr);

  Hl7FieldTreeModel* model() const { return m_model; }
  QTreeView* tree() const { return m_tree; }
  QPushButton* button(const QString& caption) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  app::Hl7SegmentPresenter& m_presenter;
  Hl7FieldTreeModel* m_model;
  QTreeView* m_tree;
};

}  // namespace vellumar::ui::qt
