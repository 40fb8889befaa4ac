#pragma once
// CTLD47300's window: the envelope tree of the scanned file through a lazy model, the labelled
// counts and totals, the control-character report, and the buttons "Select a File" and "Exit".

#include <QAbstractItemModel>
#include <QDialog>

#include "app/file_information_presenter.h"
#include "utilities/information_tree.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

namespace vellumar::ui::qt {

// The tree as a Qt model: an index's internal id is its node, so nothing is copied and the view
// only ever asks for the nodes it shows.
class InformationTreeModel final : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit InformationTreeModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

  // The tree shown, nullptr for none; it must outlive the model or be replaced first.
  void setTree(const utilities::InformationTree* tree);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  utilities::InformationTree::NodeId node(const QModelIndex& index) const;

 private:
  const utilities::InformationTree* m_tree = nullptr;
};

class FileInformationWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit FileInformationWindow(app::FileInformationPresenter& presenter,
                                 QWidget* parent = nullptr);

  InformationTreeModel* model() const { return m_model; }
  QTreeView* tree() const { return m_tree; }
  QPlainTextEdit* report() const { return m_report; }
  // The value label of a caption such as "Claims: ".
  QLabel* valueLabel(const QString& caption) const;
  QPushButton* button(const QString& caption) const;

  // Shows the presenter's current scan: the tree expanded, the values and the report.
  void refresh();

 private:
  void nodeSelected(const QModelIndex& index);

  app::FileInformationPresenter& m_presenter;
  InformationTreeModel* m_model;
  QTreeView* m_tree;
  QPlainTextEdit* m_report;
  unsigned m_revision = 0;
};

}  // namespace vellumar::ui::qt
