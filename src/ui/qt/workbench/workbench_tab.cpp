/*
 * Shows one X12 or HL7 file in linked panes and runs searching, filtering, validation and
 * acknowledgement loading on it. The constructor builds only the progress row and starts the load;
 * buildPanes() makes the panes once it succeeds, so methods such as goToRow() test for null first.
 * Long work goes through setBusy(true) and runBeside() to a thread, and its callback changes the
 * panes back on this one, while m_busy keeps other jobs from starting. The list's current row
 * leads: goToRow() sets it, and currentRowChanged() fills the element and byte panes and moves the
 * tree.
 */
#include "ui/qt/workbench/workbench_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDataStream>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "app/workbench_claim_lines.h"
#include "app/workbench_opening.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/workbench/folding_row.h"
#include "ui/qt/workbench/match_delegate.h"
#include "ui/qt/workbench/segment_list_view.h"
#include "ui/qt/workbench/workbench_element_model.h"
#include "ui/qt/workbench/workbench_segment_model.h"
#include "ui/qt/workbench/workbench_tree_model.h"
#include "validation/validator.h"

namespace vellumar::ui::qt {

namespace {

constexpr int kProgressMilliseconds = 100;
constexpr unsigned kWorkStackBytes = 64u << 20;
// buildPanes() also measures this text to size the search status label, so a longer fixed message
// should take its place there.
const QString kWrappedRound = QStringLiteral("Found, wrapped round the file");
// The most of one segment put on the clipboard: more would take gigabytes of memory.
constexpr std::size_t kMostCopiedBytes = std::size_t{64} << 20;

// Names the narrowest place known: the element, else the segment, else the row alone, as in "Row
// 12: " followed by the text.
QString errorLine(const validation::ValidationError& error) {
  QString line = QStringLiteral("Row %1").arg(error.row);
  if (!error.element.empty()) {
    line += QStringLiteral(" ") + toQString(error.element);
  } else if (!error.segment.empty()) {
    line += QStringLiteral(" ") + toQString(error.segment);
  }
  return line + QStringLiteral(": ") + toQString(error.text);
}

}  // namespace

WorkbenchTab::WorkbenchTab(QString path, QWidget* parent)
    : QWidget(parent), m_path(std::move(path)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  m_loading = new QWidget(this);
  auto* loadingLayout = new QHBoxLayout(m_loading);
  m_progressLabel = new QLabel(m_loading);
  m_progress = new QProgressBar(m_loading);
  m_progress->setRange(0, 100);
  m_cancel = new QPushButton(QStringLiteral("&Cancel"), m_loading);
  loadingLayout->addWidget(m_progressLabel);
  loadingLayout->addWidget(m_progress, 1);
  loadingLayout->addWidget(m_cancel);
  layout->addWidget(m_loading);
  connect(m_cancel, &QPushButton::clicked, this, &WorkbenchTab::cancelWork);
  // The worker leaves its percentage in the meter and this timer looks at it, so no signal has to
  // cross threads while a job runs.
  m_progressTimer = new QTimer(this);
  m_progressTimer->setInterval(kProgressMilliseconds);
  connect(m_progressTimer, &QTimer::timeout, this, [this] {
    if (m_meter) m_progress->setValue(m_meter->percent());
  });
  // Comes last because setBusy() uses the label, bar and timer made above. The busyChanged(true)
  // it emits goes out before a creator can connect; the signals at the load's end come later,
  // through the event loop.
  startLoading();
}

WorkbenchTab::~WorkbenchTab() {
  // Work still running beside holds its own share of the document and ends on its own.
  if (m_meter) m_meter->cancel();
}

QString WorkbenchTab::title() const {
  return QFileInfo(m_path).fileName();
}

// Runs `work` on a thread of its own and hands the result to `done` on the tab's thread. The tab
// is the context of that connection, so Qt queues the call to the tab's thread and drops it if the
// tab has been destroyed. `work` can outlive the tab and must not touch it: callers give it copies
// and shared pointers, and use `this` only in `done`.
template <typename Result>
void WorkbenchTab::runBeside(std::function<Result()> work, std::function<void(Result)> done) {
  // Shared by the worker, which fills it, and the callback, which reads it only after the thread
  // has finished, so it needs no lock.
  auto result = std::make_shared<std::optional<Result>>();
  QThread* thread = QThread::create([work = std::move(work), result] { *result = work(); });
  // When Result is itself an optional, as in find(), an empty answer still fills the outer one, so
  // `done` also runs for "not found".
  connect(thread, &QThread::finished, this, [done = std::move(done), result] {
    if (*result) done(std::move(**result));
  });
  // Tied to the thread rather than the tab, so the thread object is freed even when the tab has
  // gone.
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  // A regular expression recurses for each byte it matches: room for its longest match.
  thread->setStackSize(kWorkStackBytes);
  // Started last: the stack size counts only for a thread not yet running, and both connections
  // must stand before it can finish.
  thread->start();
}

// Call with true only once m_meter holds the new job's meter: the timer and cancelWork() use
// whatever is there, and an old one would show the last job's percentage.
void WorkbenchTab::setBusy(bool busy, const QString& what) {
  m_busy = busy;
  m_progressLabel->setText(what);
  m_progress->setValue(0);
  m_loading->setVisible(busy);
  if (busy) {
    m_progressTimer->start();
  } else {
    m_progressTimer->stop();
  }
  emit busyChanged(busy);
}

// Only asks the job to stop. Its callback still runs, and that is where the busy state ends and a
// cancelled result is told from a full one.
void WorkbenchTab::cancelWork() {
  if (m_meter) m_meter->cancel();
}

void WorkbenchTab::startLoading() {
  m_meter = std::make_shared<app::BackgroundMeter>();
  setBusy(true, QStringLiteral("Loading %1").arg(title()));
  const std::string path = pathFromQString(m_path);
  // The worker takes its own share of the meter, since the tab may close, or put a new meter in
  // m_meter, while the thread still runs.
  auto meter = m_meter;
  runBeside<std::shared_ptr<app::WorkbenchOpening>>(
      [path, meter] {
        return std::make_shared<app::WorkbenchOpening>(app::openWorkbenchFile(path, meter.get()));
      },
      [this](std::shared_ptr<app::WorkbenchOpening> opening) {
        // Emits busyChanged(false) before the panes exist; a listener that needs them has to wait
        // for loadFinished(true).
        setBusy(false, {});
        // After a failure the label stands where the panes would be. m_list and the other panes
        // stay null, which the null tests elsewhere in this class rely on.
        if (opening->panes == nullptr) {
          m_failure = opening->cancelled ? QStringLiteral("Loading was cancelled.")
                                         : toQString(opening->failure);
          auto* failed = new QLabel(m_failure, this);
          failed->setWordWrap(true);
          layout()->addWidget(failed);
          emit loadFinished(false);
          return;
        }
        // Set before buildPanes(), which reads them. Whether m_document or m_hl7 is set also tells
        // the kind of file from here on: isX12() and the Validation column go by it.
        m_panes = std::move(opening->panes);
        m_document = std::move(opening->x12);
        m_hl7 = std::move(opening->hl7);
        buildPanes();
        emit loadFinished(true);
      });
}

void WorkbenchTab::buildPanes() {
  // The segment model keeps a reference into m_panes, so m_panes must not be replaced while the
  // models are in use.
  m_treeModel = new WorkbenchTreeModel(m_panes->outline(), this);
  m_segmentModel = new WorkbenchSegmentModel(m_panes->lines(), this);
  m_elementModel = new WorkbenchElementModel(this);

  m_split = new QSplitter(Qt::Horizontal, this);
  m_split->setObjectName(QStringLiteral("workbenchSplit"));
  m_tree = new QTreeView(m_split);
  m_tree->setModel(m_treeModel);
  m_tree->setUniformRowHeights(true);
  m_tree->setHeaderHidden(false);
  m_tree->setAccessibleName(QStringLiteral("Structure"));

  m_right = new QSplitter(Qt::Vertical, m_split);
  m_list = new SegmentListView(m_right);
  m_list->setModel(m_segmentModel);
  // The model answers kMatchRole for the text column alone, so no other column needs the marking
  // delegate. The list is its parent because a view does not take ownership of a delegate.
  m_list->setItemDelegateForColumn(m_panes->lines().textColumn(), new MatchDelegate(m_list));
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->horizontalHeader()->setStretchLastSection(true);
  m_list->setAccessibleName(QStringLiteral("Segments"));
  // Widths are counted in digits of the list's own font, so they grow with it: at 8 pixels a digit
  // the row column is 80 wide.
  const int digit = m_list->fontMetrics().horizontalAdvance(QLatin1Char('9'));
  // Row, loop (or message), segment name, then the text.
  m_list->setColumnWidth(0, digit * 10);
  m_list->setColumnWidth(1, digit * 8);
  m_list->setColumnWidth(2, digit * 28);

  m_lower = new QSplitter(Qt::Horizontal, m_right);
  m_elements = new QTableView(m_lower);
  m_elements->setModel(m_elementModel);
  m_elements->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_elements->setSelectionMode(QAbstractItemView::SingleSelection);
  m_elements->verticalHeader()->hide();
  // Lowers the smallest size allowed first, so that the line height set next is not held up by the
  // style's minimum. That height follows the same rule as SegmentListView::lineHeight().
  m_elements->verticalHeader()->setMinimumSectionSize(1);
  m_elements->verticalHeader()->setDefaultSectionSize(m_elements->fontMetrics().height() + 4);
  m_elements->horizontalHeader()->setStretchLastSection(true);
  // Wide enough for most names and values; validation says nothing of an HL7 file.
  const int elementDigit = m_elements->fontMetrics().horizontalAdvance(QLatin1Char('9'));
  m_elements->setColumnWidth(WorkbenchElementModel::kReference, elementDigit * 11);
  m_elements->setColumnWidth(WorkbenchElementModel::kName, elementDigit * 24);
  m_elements->setColumnWidth(WorkbenchElementModel::kValue, elementDigit * 16);
  m_elements->setColumnWidth(WorkbenchElementModel::kMeaning, elementDigit * 16);
  m_elements->setColumnHidden(WorkbenchElementModel::kMessage, m_document == nullptr);
  m_elements->setAccessibleName(QStringLiteral("Elements"));
  m_raw = new QPlainTextEdit(m_lower);
  m_raw->setReadOnly(true);
  m_raw->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  m_raw->setAccessibleName(QStringLiteral("Segment bytes"));
  m_raw->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_errors = new QListWidget(m_right);
  m_errors->setAccessibleName(QStringLiteral("Errors"));
  // Stays hidden until fillErrors() has something to report.
  m_errors->hide();
  // The stretch factors share out later growth, one part to the tree and three to the right side;
  // setSizes() below gives the opening proportions.
  m_split->setStretchFactor(0, 1);
  m_split->setStretchFactor(1, 3);
  const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
  m_split->setSizes({em * 24, em * 60});
  m_lower->setSizes({em * 36, em * 24});
  m_right->setStretchFactor(0, 3);
  m_right->setStretchFactor(1, 2);
  m_right->setStretchFactor(2, 1);

  auto* findBar = new FoldingRow(this);
  m_findBar = findBar;
  auto* findLabel = new QLabel(QStringLiteral("F&ind:"), m_findBar);
  m_findText = new QLineEdit(m_findBar);
  m_findText->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
  findLabel->setBuddy(m_findText);
  m_matchCase = new QCheckBox(QStringLiteral("Match c&ase"), m_findBar);
  m_wholeWord = new QCheckBox(QStringLiteral("W&hole word"), m_findBar);
  m_regex = new QCheckBox(QStringLiteral("Re&gular expression"), m_findBar);
  auto* next = new QPushButton(QStringLiteral("&Next"), m_findBar);
  auto* previous = new QPushButton(QStringLiteral("&Previous"), m_findBar);
  m_filter = new QPushButton(QStringLiteral("Fi&lter"), m_findBar);
  // A click has already flipped the check mark when toggleFilter() runs, so each way out of that
  // method sets it to match the filter.
  m_filter->setCheckable(true);
  auto* close = new QPushButton(QStringLiteral("Cl&ose"), m_findBar);
  m_findStatus = new QLabel(m_findBar);
  // Room for the longest word a search says, kept while the bar is laid out; a longer one (a
  // pattern's error) is cut rather than widening the bar past the screen.
  m_findStatus->setMinimumWidth(m_findStatus->fontMetrics().horizontalAdvance(kWrappedRound));
  findBar->first()->addWidget(findLabel);
  findBar->first()->addWidget(m_findText, 1);
  findBar->first()->addWidget(m_matchCase);
  findBar->first()->addWidget(m_wholeWord);
  findBar->first()->addWidget(m_regex);
  findBar->second()->addWidget(next);
  findBar->second()->addWidget(previous);
  findBar->second()->addWidget(m_filter);
  findBar->second()->addWidget(close);
  findBar->second()->addWidget(m_findStatus, 1);
  m_findBar->hide();
  connect(m_findText, &QLineEdit::returnPressed, this, &WorkbenchTab::findNext);
  connect(next, &QPushButton::clicked, this, &WorkbenchTab::findNext);
  connect(previous, &QPushButton::clicked, this, &WorkbenchTab::findPrevious);
  connect(m_filter, &QPushButton::clicked, this, &WorkbenchTab::toggleFilter);
  connect(close, &QPushButton::clicked, this, &WorkbenchTab::hideFindBar);

  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->addWidget(m_split, 1);
  layout->addWidget(m_findBar);

  // setModel() gives a view a new selection model, so these connections must follow the setModel()
  // calls above, and another call later would lose them. They must also stand before goToRow(1)
  // below, whose change of line fills the other panes.
  connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &WorkbenchTab::currentRowChanged);
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &WorkbenchTab::treeCurrentChanged);
  connect(m_elements->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &WorkbenchTab::elementCurrentChanged);
  connect(m_errors, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { jumpToError(m_errors->row(item)); });

  // Tab goes round the panes as they stand, left to right and down, then along the find bar.
  // Tab leaves a pane rather than moving inside it.
  m_tree->setTabKeyNavigation(false);
  m_list->setTabKeyNavigation(false);
  m_elements->setTabKeyNavigation(false);
  m_raw->setTabChangesFocus(true);
  const QList<QWidget*> chain{m_tree,     m_list,      m_elements,  m_raw,   m_errors,
                              m_findText, m_matchCase, m_wholeWord, m_regex, next,
                              previous,   m_filter,    close};
  // Each call links one pair, so the pairs have to be set in the order of the chain.
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

  // The first interchange shows its groups at once, expanded once the tree is laid out (the
  // view forgets what was expanded before it first showed its rows).
  QTimer::singleShot(0, m_tree, [this] { m_tree->expand(m_treeModel->index(0, 0)); });
  if (m_segmentModel->rowCount() > 0) goToRow(1);
  m_list->setFocus();
}

// The file's row, from 1; 0 before the panes exist or when no line is current, since an invalid
// index has row -1 and fileRow() turns that into 0.
std::size_t WorkbenchTab::currentRow() const {
  if (m_list == nullptr) return 0;
  return m_segmentModel->fileRow(m_list->currentIndex().row());
}

void WorkbenchTab::goToRow(std::size_t row) {
  if (m_list == nullptr) return;
  int at = m_segmentModel->modelRow(row);
  // The filter gives way to a jump, so an error, a tree node or a match in a hidden row can be
  // reached. setChecked() emits no clicked signal, so toggleFilter() does not run from here.
  if (at < 0 && m_segmentModel->filtered()) {
    m_filter->setChecked(false);
    m_segmentModel->setFilter(std::nullopt);
    at = m_segmentModel->modelRow(row);
  }
  // Still -1 for row 0 or one past the end: the current line stays as it was.
  if (at < 0) return;
  const QModelIndex index = m_segmentModel->index(at, 0);
  // When the line changes, currentRowChanged() runs inside this call, so the element pane already
  // holds the new segment on return. jumpToError(), treeCurrentChanged() and find() look up
  // elements straight afterwards and depend on it.
  m_list->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_list->scrollTo(index);
}

void WorkbenchTab::goToElement(int position, int component) {
  const int line = m_elementModel->lineOf(position, component);
  if (line < 0) return;
  m_elements->selectionModel()->setCurrentIndex(
      m_elementModel->index(line, WorkbenchElementModel::kValue),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void WorkbenchTab::goToElementAt(std::size_t offset) {
  // The narrowest part holding the place: a component rather than its element.
  const auto& elements = m_elementModel->elements();
  int best = -1;
  for (std::size_t i = 1; i < elements.size(); ++i) {
    const app::WorkbenchElement& element = elements[i];
    // The end is exclusive: an element at offset 10 with length 5 holds 10 to 14, and an empty
    // element holds no place at all.
    if (offset < element.offset || offset >= element.offset + element.length) continue;
    // For place 17, an element at 10 of length 20 gives way to a component at 15 of length 5. At
    // equal lengths the later line wins.
    if (best < 0 || element.length <= elements[static_cast<std::size_t>(best)].length) {
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return;
  m_elements->selectionModel()->setCurrentIndex(
      m_elementModel->index(best, WorkbenchElementModel::kValue),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_elements->scrollTo(m_elements->currentIndex());
}

void WorkbenchTab::currentRowChanged() {
  const std::size_t row = currentRow();
  // With no current line the panes keep what they show.
  if (row == 0) return;
  m_elementModel->setElements(m_panes->elements(row));
  m_elements->scrollToTop();
  showRaw(row, 0, 0);
  // Set when the change began in the tree, which then stays on the node the user chose. Otherwise
  // it is set here while the tree follows, or treeCurrentChanged() would send the list on to the
  // row of the tree's node.
  if (m_syncing) return;
  m_syncing = true;
  const QModelIndex node = m_treeModel->indexOfRow(row);
  if (node.isValid()) {
    m_tree->scrollTo(node);
    m_tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
  }
  m_syncing = false;
}

void WorkbenchTab::treeCurrentChanged() {
  if (m_syncing) return;
  m_syncing = true;
  const QModelIndex node = m_tree->currentIndex();
  // Must come before the lookup below: it loads this row's elements, and lineOfRef() searches only
  // the segment now in the pane.
  goToRow(m_treeModel->rowOf(node));
  // A field or component in the tree is the element pane's line of it.
  const std::string ref = m_treeModel->elementRefOf(node);
  if (const int line = ref.empty() ? -1 : m_elementModel->lineOfRef(ref); line >= 0) {
    m_elements->selectionModel()->setCurrentIndex(
        m_elementModel->index(line, WorkbenchElementModel::kValue),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_elements->scrollTo(m_elements->currentIndex());
  }
  m_syncing = false;
}

void WorkbenchTab::elementCurrentChanged() {
  const int line = m_elements->currentIndex().row();
  const auto& elements = m_elementModel->elements();
  // A reset of the element model can leave no current line, which is row -1; the byte pane then
  // stays as it is.
  if (line < 0 || line >= static_cast<int>(elements.size())) return;
  const app::WorkbenchElement& element = elements[static_cast<std::size_t>(line)];
  showRaw(currentRow(), element.offset, element.length);
}

// Shows a segment's bytes and its terminator, marking `length` bytes from `offset`, both counted
// from the segment's start. A length of 0 marks nothing but still chooses which part of a long
// segment is shown.
void WorkbenchTab::showRaw(std::size_t row, std::size_t offset, std::size_t length) {
  if (row == 0) return;
  const std::string_view segment = m_panes->segmentText(row);
  const std::string end = m_panes->segmentEnd();
  // A long segment shows the window of its bytes around the part looked at.
  const app::RawWindow window = app::rawWindow(segment.size() + end.size(), offset);
  std::string shown;
  if (window.cutBefore()) shown = "... ";
  const std::size_t lead = shown.size();
  // Stops at the segment's own end even where the window reaches into the terminator, so `part`
  // never includes it and no mark can cover it.
  const std::string_view part = segment.substr(window.begin, window.end - window.begin);
  shown += part;
  // For 100 bytes and a one-byte terminator, a window ending at 101 shows the terminator, and one
  // ending at 100 or earlier shows " ..." instead.
  if (window.end > segment.size()) {
    shown += end;
  } else if (window.end < segment.size() + end.size()) {
    shown += " ...";
  }
  m_rawBegin = window.begin;
  const QString text = toQString(shown);
  // Setting the text again would lose the reader's selection and scroll position, so the same text
  // is left alone and only the marks change.
  if (m_raw->toPlainText() != text) m_raw->setPlainText(text);
  QList<QTextEdit::ExtraSelection> marks;
  auto mark = [&](std::size_t from, std::size_t size, const QColor& colour) {
    if (size == 0 || from < window.begin || from >= window.begin + part.size()) return;
    // Turns a segment offset into one in the shown text: with a window from 500 and the 4 bytes of
    // "... " in front, offset 520 becomes 24. A mark that runs out of the window is cut at its
    // end.
    const std::size_t start = lead + from - window.begin;
    const std::size_t stop = std::min(lead + part.size(), start + size);
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(m_raw->document());
    // The offsets count bytes; the text shows a UTF-8 character of several bytes as one.
    selection.cursor.setPosition(static_cast<int>(positionOfByte(shown, start)));
    selection.cursor.setPosition(static_cast<int>(positionOfByte(shown, stop)),
                                 QTextCursor::KeepAnchor);
    selection.format.setBackground(colour);
    marks.append(selection);
  };
  mark(offset, length, QColor(0xA8, 0xD8, 0xFF));
  // Added whatever part was asked for, so the match stays marked while the user walks through the
  // elements of its segment.
  if (row == m_matchRow) mark(m_matchOffset, m_matchLength, QColor(0xFF, 0xC8, 0x00));
  m_raw->setExtraSelections(marks);
}

// Refuses an HL7 file with a message. Before a file is loaded neither pointer is set, and the
// refusal is silent.
bool WorkbenchTab::isX12(const QString& action) {
  if (m_document != nullptr) return true;
  if (m_hl7 != nullptr) {
    emit message(QStringLiteral("%1 is for X12 files; %2 is an HL7 file.").arg(action, title()));
  }
  return false;
}

void WorkbenchTab::validate() {
  if (m_busy || !isX12(QStringLiteral("Validate"))) return;
  m_meter = std::make_shared<app::BackgroundMeter>();
  setBusy(true, QStringLiteral("Validating %1").arg(title()));
  // The worker's own share keeps the table alive if the tab is closed during the validation.
  auto document = m_document;
  auto meter = m_meter;
  runBeside<std::shared_ptr<validation::ValidationReport>>(
      [document, meter] {
        const validation::ValidationControl control{&meter->cancelFlag(), &meter->percentValue()};
        return std::make_shared<validation::ValidationReport>(
            validation::validateTable(document->table(), {}, control));
      },
      [this, meter](std::shared_ptr<validation::ValidationReport> report) {
        setBusy(false, {});
        // A validation stopped part way says nothing of the sets it did not reach.
        if (meter->cancelRequested()) {
          emit message(QStringLiteral("Validation of %1 was cancelled.").arg(title()));
          return;
        }
        // Applied on this thread, since the views read the document here while the worker runs.
        m_document->applyValidation(*report);
        marksChanged();
        const std::size_t errors = m_document->errors().size();
        QString said = QStringLiteral("Validation found %1 in %2")
                           .arg(errors == 0   ? QStringLiteral("no errors")
                                : errors == 1 ? QStringLiteral("1 error")
                                              : QStringLiteral("%1 errors").arg(errors),
                                title());
        // What the checks could not do (a set without a guide, a near guide taken) is said too,
        // so that "no errors" is not read as more than was checked.
        const auto noted = std::find_if(report->sets.begin(), report->sets.end(),
                                        [](const auto& set) { return !set.note.empty(); });
        // Only the first set with a note is quoted, even when several have one.
        if (noted != report->sets.end())
          said += QStringLiteral(" (%1)").arg(toQString(noted->note));
        emit message(said + QLatin1Char('.'));
      });
}

// Brings each pane up to date after the document's marks have changed. Needs m_document, which
// fillErrors() reads without a test; the callers have all passed isX12().
void WorkbenchTab::marksChanged() {
  m_treeModel->marksChanged();
  m_segmentModel->marksChanged();
  fillErrors();
  // The row is the same, but its elements may carry new messages, so they are fetched again.
  currentRowChanged();
}

QString WorkbenchTab::chooseAcknowledgement(const QString& caption) {
  return QFileDialog::getOpenFileName(this, caption, QFileInfo(m_path).absolutePath());
}

// An empty path asks the user for a file, and one still empty after that means the dialog was
// dismissed. The work has two stages: a thread reads the file, this thread marks the table, and
// findNotedRows() then starts a second thread. The tab stays busy from the first to the end of the
// second unless the marking fails.
void WorkbenchTab::loadAcknowledgement(QString path) {
  if (m_busy || !isX12(QStringLiteral("Load 997/999"))) return;
  if (path.isEmpty()) path = chooseAcknowledgement(QStringLiteral("Load 997/999"));
  if (path.isEmpty()) return;
  m_meter = std::make_shared<app::BackgroundMeter>();
  setBusy(true, QStringLiteral("Loading %1").arg(QFileInfo(path).fileName()));
  const std::string file = pathFromQString(path);
  runBeside<std::shared_ptr<app::AcknowledgementFile>>(
      [file] {
        return std::make_shared<app::AcknowledgementFile>(app::readAcknowledgementFile(file));
      },
      [this, file](std::shared_ptr<app::AcknowledgementFile> read) {
        // The notes go into the table on this thread, which reads them to draw the list.
        const app::AcknowledgementMarking marking =
            m_document->markWithAcknowledgement(file, *read);
        if (marking.outcome != app::MarkingOutcome::Marked) {
          setBusy(false, {});
          emit message(toQString(marking.error));
          return;
        }
        findNotedRows(toQString(marking.summary));
      });
}

void WorkbenchTab::findNotedRows(const QString& summary) {
  auto document = m_document;
  // Not cancelled: the notes are in the table already, and the tree shows them only once found.
  runBeside<std::vector<std::size_t>>([document] { return document->notedRows(); },
                                      [this, summary](std::vector<std::size_t> rows) {
                                        setBusy(false, {});
                                        // Stored before marksChanged(), which has the tree and the
                                        // list drawn again.
                                        m_document->setNotedRows(std::move(rows));
                                        marksChanged();
                                        emit message(summary);
                                      });
}

// Unlike loadAcknowledgement(), this does reading and matching in one job on the worker, which
// hands back answers instead of marking the table. Nothing is applied until the callback, so a
// cancelled or refused file leaves the document as it was.
void WorkbenchTab::loadClaimAcknowledgement(QString path) {
  if (m_busy || !isX12(QStringLiteral("Load 277CA"))) return;
  if (path.isEmpty()) path = chooseAcknowledgement(QStringLiteral("Load 277CA"));
  if (path.isEmpty()) return;
  m_meter = std::make_shared<app::BackgroundMeter>();
  setBusy(true, QStringLiteral("Loading %1").arg(QFileInfo(path).fileName()));
  const std::string file = pathFromQString(path);
  auto document = m_document;
  auto meter = m_meter;
  runBeside<std::shared_ptr<app::WorkbenchClaimAnswers>>(
      [file, document, meter] {
        const app::FindControl control{&meter->cancelFlag(), &meter->percentValue()};
        return std::make_shared<app::WorkbenchClaimAnswers>(
            app::answerClaims(file, document->table(), control));
      },
      [this](std::shared_ptr<app::WorkbenchClaimAnswers> answers) {
        setBusy(false, {});
        if (answers->cancelled) {
          emit message(QStringLiteral("Loading the 277CA was cancelled."));
          return;
        }
        if (answers->status != app::ClaimAcknowledgementStatus::Marked) {
          emit message(toQString(answers->message));
          return;
        }
        // Copied out first, because the next line moves the answers away.
        const QString summary = toQString(answers->summary);
        m_document->applyClaimAnswers(std::move(*answers));
        marksChanged();
        emit message(summary);
      });
}

// A line's place in the list is its index in findings(), which jumpToError() counts on, so no
// finding may be skipped or sorted here. The "No errors found." line stands at 0 over an empty
// vector, and jumpToError() turns it away because 0 is not below the size.
void WorkbenchTab::fillErrors() {
  m_errors->clear();
  for (const validation::ValidationError& error : m_document->findings()) {
    m_errors->addItem(errorLine(error));
  }
  if (m_errors->count() == 0) m_errors->addItem(QStringLiteral("No errors found."));
  m_errors->show();
}

void WorkbenchTab::jumpToError(int line) {
  if (m_document == nullptr) return;
  const auto& errors = m_document->findings();
  if (line < 0 || line >= static_cast<int>(errors.size())) return;
  const validation::ValidationError& error = errors[static_cast<std::size_t>(line)];
  goToRow(error.row);
  // Comes after goToRow(), which loads the row's elements. If the error names no element in the
  // pane, only the row is selected.
  goToElement(error.elementPosition, error.componentPosition);
  m_elements->setFocus();
}

void WorkbenchTab::showFindBar() {
  if (!loaded()) return;
  m_findBar->show();
  m_findText->setFocus();
  m_findText->selectAll();
}

void WorkbenchTab::hideFindBar() {
  // A bar that is already hidden leaves the focus where it is.
  if (m_findBar == nullptr || m_findBar->isHidden()) return;
  m_findBar->hide();
  m_list->setFocus();
}

// Gives nothing when there is no text to look for; find() and toggleFilter() answer that by
// showing the find bar.
std::optional<app::FindQuery> WorkbenchTab::query() const {
  if (m_findText == nullptr || m_findText->text().isEmpty()) return std::nullopt;
  app::FindQuery query;
  query.text = m_findText->text().toStdString();
  query.matchCase = m_matchCase->isChecked();
  query.wholeWord = m_wholeWord->isChecked();
  query.regularExpression = m_regex->isChecked();
  return query;
}

void WorkbenchTab::findNext() {
  find(true);
}
void WorkbenchTab::findPrevious() {
  find(false);
}

void WorkbenchTab::find(bool forwards) {
  if (!loaded() || m_busy) return;
  const std::optional<app::FindQuery> wanted = query();
  if (!wanted) {
    showFindBar();
    return;
  }
  // Built before the thread starts, so a faulty pattern is reported at once and the tab never
  // turns busy for it.
  auto matcher = std::make_shared<app::TextMatcher>(*wanted);
  if (!matcher->valid()) {
    m_findStatus->setText(toQString(matcher->error()));
    return;
  }
  // From the match shown, else from the start of the current line.
  std::size_t row = currentRow();
  std::size_t offset = 0;
  // With the match shown at byte 12 of the current row, a search forwards starts at 13, so it does
  // not stop at the same match again, and one backwards starts at 12.
  if (row != 0 && row == m_matchRow) offset = forwards ? m_matchOffset + 1 : m_matchOffset;
  const bool includeStart = row != m_matchRow;
  m_meter = std::make_shared<app::BackgroundMeter>();
  setBusy(true, QStringLiteral("Searching %1").arg(title()));
  auto panes = m_panes;
  auto meter = m_meter;
  runBeside<std::optional<app::FindMatch>>(
      [=]() -> std::optional<app::FindMatch> {
        app::FindControl control{&meter->cancelFlag(), &meter->percentValue()};
        return app::findMatch(panes->lines(), *matcher, row, offset, forwards, includeStart,
                              control);
      },
      [this, meter, row, offset, forwards](std::optional<app::FindMatch> found) {
        setBusy(false, {});
        if (!found) {
          // The current line stays where it was.
          m_findStatus->setText(meter->cancelRequested() ? QStringLiteral("Search cancelled")
                                                         : QStringLiteral("Not found"));
          return;
        }
        // Tells from the positions whether the search passed an end of the file. Forwards from row
        // 50, a match in row 7 has wrapped, and so has one earlier in row 50 itself. Backwards, a
        // match at the very starting offset counts too: it is the old match, met again after a
        // full round.
        const bool wrapped =
            forwards ? found->row < row || (found->row == row && found->offset < offset)
                     : found->row > row || (found->row == row && found->offset >= offset);
        m_findStatus->setText(wrapped ? kWrappedRound : QStringLiteral("Found"));
        // Recorded before goToRow(), because the showRaw() it leads to marks the match by these
        // fields.
        m_matchRow = found->row;
        m_matchOffset = found->offset;
        m_matchLength = found->length;
        m_segmentModel->setMatch(found->row, found->offset, found->length);
        // The search covers the whole file, so a match in a row the filter hides takes the filter
        // off here.
        goToRow(found->row);
        // goToRow() shows a segment from its start; this moves the window to the match.
        // goToElementAt() cannot stand in for it, since it does nothing when no element holds the
        // offset or when that element's line is already current.
        showRaw(found->row, found->offset, 0);
        goToElementAt(found->offset);
      });
}

void WorkbenchTab::toggleFilter() {
  if (!loaded()) return;
  // A second click takes the filter off. During a running job no new filter can start, so the
  // click ends with the button unchecked.
  if (m_segmentModel->filtered() || m_busy) {
    // Read before the filter goes, since the model's reset leaves the list without a current line.
    // The file's row still means the same line afterwards.
    const std::size_t row = currentRow();
    m_filter->setChecked(false);
    m_segmentModel->setFilter(std::nullopt);
    goToRow(row);
    return;
  }
  const std::optional<app::FindQuery> wanted = query();
  if (!wanted) {
    m_filter->setChecked(false);
    showFindBar();
    return;
  }
  auto matcher = std::make_shared<app::TextMatcher>(*wanted);
  if (!matcher->valid()) {
    m_filter->setChecked(false);
    m_findStatus->setText(toQString(matcher->error()));
    return;
  }
  m_meter = std::make_shared<app::BackgroundMeter>();
  setBusy(true, QStringLiteral("Filtering %1").arg(title()));
  auto panes = m_panes;
  auto meter = m_meter;
  runBeside<std::vector<std::size_t>>(
      [=] {
        app::FindControl control{&meter->cancelFlag(), &meter->percentValue()};
        return app::matchingRows(panes->lines(), *matcher, control);
      },
      [this, meter](std::vector<std::size_t> rows) {
        setBusy(false, {});
        // Rows found before the cancel are dropped, as a partial list would look like the full
        // answer.
        if (meter->cancelRequested()) {
          m_filter->setChecked(false);
          m_findStatus->setText(QStringLiteral("Filter cancelled"));
          return;
        }
        // The count is read before the rows are moved into the model below.
        m_findStatus->setText(QStringLiteral("%1 matching segments").arg(rows.size()));
        m_filter->setChecked(true);
        // The rows must be ascending, as matchingRows() is expected to give them: modelRow() looks
        // them up by binary search.
        m_segmentModel->setFilter(std::move(rows));
        if (m_segmentModel->rowCount() > 0) {
          // The reset left no current line, so the first match takes its place. If nothing
          // matched, the other panes keep the segment they had.
          m_list->setCurrentIndex(m_segmentModel->index(0, 0));
        }
      });
}

QString WorkbenchTab::selectedLinesText() const {
  if (m_list == nullptr) return {};
  // A set puts the lines in file order, whatever order they were selected in.
  std::set<std::size_t> rows;
  for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) {
    rows.insert(m_segmentModel->fileRow(index.row()));
  }
  // With nothing selected, the current line is copied instead.
  if (rows.empty() && currentRow() != 0) rows.insert(currentRow());
  return toQString(m_panes->lines().copyText({rows.begin(), rows.end()}));
}

void WorkbenchTab::copySelectedLines() const {
  QApplication::clipboard()->setText(selectedLinesText());
}

void WorkbenchTab::copyElementValue() const {
  if (m_elements == nullptr) return;
  const int line = m_elements->currentIndex().row();
  if (line < 0) return;
  QApplication::clipboard()->setText(
      toQString(m_elementModel->elements()[static_cast<std::size_t>(line)].value));
}

void WorkbenchTab::copySegment() {
  const std::size_t row = currentRow();
  if (row == 0) return;
  const std::string_view text = m_panes->segmentText(row);
  // Tested before the conversion, because a QString takes two bytes for each plain character: 64
  // MiB of such text becomes 128 MiB.
  if (text.size() > kMostCopiedBytes) {
    emit message(QStringLiteral("The segment is too long to copy (%1 bytes).").arg(text.size()));
    return;
  }
  QApplication::clipboard()->setText(toQString(text));
}

void WorkbenchTab::copyClaimLines() {
  const std::size_t row = currentRow();
  if (row == 0) return;
  // An HL7 file has no table to search, so it ends in the same "in no claim" message.
  const std::optional<app::RowRange> claim =
      m_document == nullptr ? std::nullopt : app::claimRowsAt(m_document->table(), row);
  if (!claim) {
    emit message(QStringLiteral("Row %1 is in no claim.").arg(row));
    return;
  }
  QApplication::clipboard()->setText(toQString(app::segmentsText(m_document->table(), *claim)));
  // Both ends belong to the claim: rows 10 to 14 are 5 segments.
  emit message(QStringLiteral("Copied the claim's %1 segments, rows %2 to %3.")
                   .arg(claim->last - claim->first + 1)
                   .arg(claim->first)
                   .arg(claim->last));
}

QByteArray WorkbenchTab::splitterState() const {
  if (m_split == nullptr) return {};
  QByteArray state;
  QDataStream out(&state, QIODevice::WriteOnly);
  // The order is the format: restoreSplitterState() reads the three states back in this same
  // sequence, so the two methods must change together.
  out << m_split->saveState() << m_right->saveState() << m_lower->saveState();
  return state;
}

void WorkbenchTab::restoreSplitterState(const QByteArray& state) {
  // Has no effect before the panes exist, so a saved state can be restored only after
  // loadFinished(true).
  if (m_split == nullptr || state.isEmpty()) return;
  QDataStream in(state);
  QByteArray split, right, lower;
  in >> split >> right >> lower;
  m_split->restoreState(split);
  m_right->restoreState(right);
  m_lower->restoreState(lower);
}

}  // namespace vellumar::ui::qt
