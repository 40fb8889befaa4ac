/*
 * Shows one segment's fields as an expandable tree in four columns, with Print and Exit. The view
 * asks the model for rows, and the model passes each question on to the presenter's field tree,
 * using the node id kept in the index. The model holds that tree by reference and the window does
 * the same with the presenter, so both must outlive the window. Print is reached by its button or
 * Ctrl+P, and both call the presenter's printCurrent().
 */
#include "ui/qt/hl7_segment_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/model_rows.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {

using app::Hl7FieldTree;

// createIndex() keeps only a pointer-sized id, so a wider node id would be cut and lead to the
// wrong node.
static_assert(sizeof(quintptr) >= sizeof(Hl7FieldTree::NodeId));

namespace {

// The columns from left to right; kColumns is their number, so a new column goes before it.
enum Column { kLabel, kName, kValue, kMeaning, kColumns };

// A value is shown on one line; a very long one is cut for the screen (the command line and
// Print give it whole).
constexpr qsizetype kShownCharacters = 4096;

// Cuts twice: first the bytes, so that a huge value is not converted whole, then the characters. A
// plain ASCII value of 20000 bytes is cut to 16384, converted, and shown as 4096 characters and
// "...". Line feeds become a visible arrow, which keeps the text on the one line that the view's
// uniform row heights assume.
QString shownValue(const std::string& value) {
  QString text = toQString(
      value.size() > kShownCharacters * 4 ? value.substr(0, kShownCharacters * 4) : value);
  if (text.size() > kShownCharacters) text = text.left(kShownCharacters) + QStringLiteral("...");
  text.replace(QLatin1Char('\n'), QChar(0x21B5));
  return text;
}

}  // namespace

// An invalid index means the root, which is never a row itself; its children are the top-level
// rows.
Hl7FieldTree::NodeId Hl7FieldTreeModel::node(const QModelIndex& index) const {
  return index.isValid() ? Hl7FieldTree::NodeId{index.internalId()} : Hl7FieldTree::kRoot;
}

QModelIndex Hl7FieldTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= kColumns) return {};
  // Only column 0 has children, as in rowCount(); the other cells of a row are leaves.
  if (parent.isValid() && parent.column() != 0) return {};
  const Hl7FieldTree::NodeId up = node(parent);
  // The row is checked against the count first, so childAt() is asked only for children that
  // exist.
  if (indexOfRow(row) >= m_tree.childCount(up)) return {};
  return createIndex(row, column, quintptr{m_tree.childAt(up, indexOfRow(row))});
}

// Children of the root are top-level rows and get an invalid parent. Otherwise the parent index is
// in column 0, whatever column the child is in, because that is where index() accepts children.
QModelIndex Hl7FieldTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const Hl7FieldTree::NodeId up = m_tree.parentOf(node(child));
  if (up == Hl7FieldTree::kRoot) return {};
  return createIndex(rowOfIndex(m_tree.rowOf(up)), 0, quintptr{up});
}

int Hl7FieldTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return rowCountOf(m_tree.childCount(node(parent)));
}

int Hl7FieldTreeModel::columnCount(const QModelIndex&) const {
  return kColumns;
}

QVariant Hl7FieldTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  const Hl7FieldTree::NodeId at = node(index);
  switch (index.column()) {
    case kLabel:
      return toQString(m_tree.label(at));
    case kName:
      // The tooltip of a name is its data type where one is known; without one it repeats the
      // name. The other columns give the same text for both roles.
      if (role == Qt::ToolTipRole && !m_tree.dataType(at).empty()) {
        return toQString(std::string(m_tree.dataType(at)));
      }
      return toQString(std::string(m_tree.name(at)));
    case kValue:
      return shownValue(m_tree.value(at));
    case kMeaning:
      return toQString(std::string(m_tree.meaning(at)));
    default:
      return {};
  }
}

QVariant Hl7FieldTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kLabel:
      return QStringLiteral("Field");
    case kName:
      return QStringLiteral("Name");
    case kValue:
      return QStringLiteral("Value");
    case kMeaning:
      return QStringLiteral("Meaning");
    default:
      return {};
  }
}

Hl7SegmentWindow::Hl7SegmentWindow(app::Hl7SegmentPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  setWindowTitle(toQString(presenter.title()));
  setFont(dialogFont(DialogFont::Bold1));
  setSizeGripEnabled(true);

  const std::vector<std::string> above = presenter.textAbove();
  // at() throws when the presenter gives fewer than two texts, so textAbove() must supply the type
  // and then the description.
  QLabel* type = makeLabel(toQString(above.at(0)), this);
  QLabel* description = makeLabel(toQString(above.at(1)), this);
  description->setObjectName(QStringLiteral("description"));
  description->setFont(dialogFont(DialogFont::Bold1));
  QPushButton* exitButton = makeButton(QStringLiteral("Exit"), this);
  // Keeps Enter in the tree from pressing Exit; Print is treated the same way below.
  exitButton->setAutoDefault(false);
  QPushButton* printButton = makeButton(QStringLiteral("Print"), this);
  printButton->setAutoDefault(false);

  m_model = new Hl7FieldTreeModel(presenter.fieldTree(), this);
  m_tree = new QTreeView(this);
  m_tree->setModel(m_model);
  m_tree->setUniformRowHeights(true);
  m_tree->setAlternatingRowColors(true);
  m_tree->setFont(dialogFont(DialogFont::Bold1));
  m_tree->header()->setStretchLastSection(true);
  // Wide enough for a subcomponent's label, "PID-3(12).4.2".
  m_tree->setColumnWidth(kLabel, 230);
  m_tree->setColumnWidth(kName, 290);
  m_tree->setColumnWidth(kValue, 300);

  auto* captions = new QVBoxLayout;
  captions->addWidget(type);
  captions->addWidget(description);
  auto* top = new QHBoxLayout;
  top->addLayout(captions, 1);
  top->addWidget(printButton, 0, Qt::AlignTop);
  top->addWidget(exitButton, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_tree, 1);

  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(printButton, &QPushButton::clicked, this, [this] { m_presenter.printCurrent(); });
  resize(fitToScreen(QSize(1000, 620), this));
  // Starts on the first field, so that the arrow keys work at once; a segment without fields has
  // no row to select.
  if (m_model->rowCount() > 0) m_tree->setCurrentIndex(m_model->index(0, 0));
  m_tree->setFocus();
}

QPushButton* Hl7SegmentWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

void Hl7SegmentWindow::keyPressEvent(QKeyEvent* event) {
  // The modifiers must be exactly Ctrl: Ctrl+Shift+P goes on to QDialog, as does Escape, which
  // closes the window there.
  if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_P) {
    m_presenter.printCurrent();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vellumar::ui::qt
