/*
 * Shows a scanned file's information tree beside its labelled values and a text report. Clicking
 * the select button runs the presenter's selectFile() and then refresh(), which updates the labels
 * and, for a new revision, gives the model the new tree and replaces the report. The model reads
 * nodes straight from the presenter's tree, so that tree must stay alive until setTree() is given
 * another. Moving to a node in the view beeps and puts the node's text in a window title.
 */
#include "ui/qt/file_information_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/main_window.h"
#include "ui/qt/model_rows.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {

using utilities::InformationTree;

// A node id (a field node's included) is 64 bits wide and travels as the index's internal id.
static_assert(sizeof(quintptr) >= sizeof(InformationTree::NodeId));

namespace {

// Expanding every node of a large file's tree would visit millions of them before showing any.
constexpr std::size_t kExpandAllNodes = 20000;
// Levels opened in a tree above that limit: the root and its children, which brings the
// grandchildren into view.
constexpr int kExpandedLevels = 2;

}  // namespace

// The pointer is swapped inside a model reset, so that views drop the indexes they hold: their
// internal ids are nodes of the old tree and mean nothing in the new one.
void InformationTreeModel::setTree(const InformationTree* tree) {
  beginResetModel();
  m_tree = tree;
  endResetModel();
}

// An invalid index stands for the level above the root, which has no node of its own.
InformationTree::NodeId InformationTreeModel::node(const QModelIndex& index) const {
  return index.isValid() ? InformationTree::NodeId{index.internalId()} : InformationTree::kNoNode;
}

// The root is the single top-level row, so under an invalid parent only row 0 exists. Below it,
// childAt() answers kNoNode for a child that does not exist, and that becomes an invalid index.
QModelIndex InformationTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (m_tree == nullptr || row < 0 || column != 0) return {};
  if (!parent.isValid()) {
    return row == 0 ? createIndex(0, 0, quintptr{InformationTree::kRoot}) : QModelIndex();
  }
  const InformationTree::NodeId child = m_tree->childAt(node(parent), indexOfRow(row));
  return child == InformationTree::kNoNode ? QModelIndex() : createIndex(row, 0, quintptr{child});
}

// The index made here has to match the one index() makes for the same node in row, column and id,
// or Qt takes them for different items. For a child of the root this means that indexInParent()
// has to yield 0 for the root.
QModelIndex InformationTreeModel::parent(const QModelIndex& child) const {
  if (m_tree == nullptr || !child.isValid()) return {};
  const InformationTree::NodeId self = node(child);
  if (self == InformationTree::kRoot) return {};
  const InformationTree::NodeId up = m_tree->parent(self);
  return createIndex(rowOfIndex(m_tree->indexInParent(up)), 0, quintptr{up});
}

int InformationTreeModel::rowCount(const QModelIndex& parent) const {
  if (m_tree == nullptr) return 0;
  // Above the root there is one row, the root itself.
  if (!parent.isValid()) return 1;
  if (parent.column() != 0) return 0;
  return rowCountOf(m_tree->childCount(node(parent)));
}

int InformationTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

QVariant InformationTreeModel::data(const QModelIndex& index, int role) const {
  if (m_tree == nullptr || !index.isValid() || role != Qt::DisplayRole) return {};
  return toQString(m_tree->text(node(index)));
}

FileInformationWindow::FileInformationWindow(app::FileInformationPresenter& presenter,
                                             QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  setWindowTitle(toQString(presenter.title()));
  setFont(dialogFont(DialogFont::Bold1));

  m_model = new InformationTreeModel(this);
  m_tree = new QTreeView(this);
  m_tree->setModel(m_model);
  m_tree->setHeaderHidden(true);
  m_tree->setUniformRowHeights(true);
  m_tree->setMinimumSize(460, 400);
  // Connected after setModel(), because setting a model gives the view a new selection model and a
  // connection to the earlier one would hear nothing.
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { nodeSelected(current); });

  QPushButton* select = makeButton(toQString(utilities::kSelectFileButton), this);
  QPushButton* exitButton = makeButton(toQString(utilities::kInformationExitButton), this);
  // Buttons in a QDialog are auto-default, so without this Enter could press one of them while the
  // user is in the tree.
  select->setAutoDefault(false);
  exitButton->setAutoDefault(false);
  connect(select, &QPushButton::clicked, this, [this] {
    m_presenter.selectFile();
    refresh();
  });
  connect(exitButton, &QPushButton::clicked, this, [this] {
    m_presenter.close();
    reject();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(select);
  buttons->addWidget(exitButton);
  buttons->addStretch();

  auto* values = new QGridLayout;
  int row = 0;
  for (const auto& [caption, value] : m_presenter.values()) {
    QLabel* name = makeLabel(toQString(caption), this);
    QLabel* shown = makeLabel(toQString(value), this);
    name->setFont(dialogFont(DialogFont::Bold1));
    shown->setFont(dialogFont(DialogFont::Bold1));
    // The caption doubles as the object name, by which valueLabel() finds the label again in
    // refresh().
    shown->setObjectName(toQString(caption));
    values->addWidget(name, row, 0);
    values->addWidget(shown, row, 1);
    ++row;
  }

  m_report = new QPlainTextEdit(this);
  m_report->setReadOnly(true);
  m_report->setFont(dialogFont(DialogFont::Label2));

  auto* right = new QVBoxLayout;
  right->addLayout(buttons);
  right->addLayout(values);
  right->addWidget(m_report, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_tree, 1);
  layout->addLayout(right, 1);

  resize(fitToScreen(QSize(1000, 520), this));
  refresh();
}

QLabel* FileInformationWindow::valueLabel(const QString& caption) const {
  return findChild<QLabel*>(caption);
}

// findChild() compares object names, so the result is null when no button's object name equals the
// caption.
QPushButton* FileInformationWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

void FileInformationWindow::refresh() {
  for (const auto& [caption, value] : m_presenter.values()) {
    if (QLabel* label = valueLabel(toQString(caption))) label->setText(toQString(value));
  }
  // The labels are updated on each call, but tree and report only when the revision has moved,
  // which keeps the user's expanded nodes and scroll position otherwise. Revision 0 never counts
  // as already shown, so the constructor's call gets through.
  if (m_presenter.revision() == m_revision && m_revision != 0) return;
  m_revision = m_presenter.revision();
  const auto& information = m_presenter.information();
  m_model->setTree(information ? &information->tree : nullptr);
  if (information) {
    if (information->tree.nodeCount() <= kExpandAllNodes) {
      m_tree->expandAll();
    } else {
      // expandToDepth() counts from 0, so two levels means depth 1.
      m_tree->expandToDepth(kExpandedLevels - 1);
    }
  }
  // The report is the run's, so it shows earlier scans too.
  QString report = toQString(m_presenter.reportText());
  report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_report->setPlainText(report);
}

void FileInformationWindow::nodeSelected(const QModelIndex& index) {
  if (!index.isValid()) return;
  QApplication::beep();
  // The main window's title becomes the chosen node's text, with a beep, to show the choice;
  // opened over the workbench, the window still names the program's main window, not the
  // workbench, whose title names its file.
  QWidget* main = nullptr;
  // The loop runs to the end, so with several main windows the last one listed is used.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<MainWindow*>(top) != nullptr) main = top;
  }
  if (main == nullptr && parentWidget() != nullptr) main = parentWidget()->window();
  if (main != nullptr) main->setWindowTitle(m_model->data(index).toString());
}

}  // namespace vellumar::ui::qt
