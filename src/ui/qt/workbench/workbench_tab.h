#pragma once
// One file in the workbench: while it loads, a meter with Cancel; then its tree, segment list,
// element pane, raw bytes, errors and find bar, kept in step with each other. Long work (loading,
// validating, searching) runs beside the person's thread and is handed back when done.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/hl7_workbench_document.h"
#include "app/workbench_document.h"
#include "app/workbench_find.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QTreeView;

namespace vellumar::ui::qt {

class SegmentListView;
class WorkbenchElementModel;
class WorkbenchSegmentModel;
class WorkbenchTreeModel;

class WorkbenchTab final : public QWidget {
  Q_OBJECT

 public:
  // Starts loading `path` at once.
  explicit WorkbenchTab(QString path, QWidget* parent = nullptr);
  ~WorkbenchTab() override;

  const QString& path() const { return m_path; }
  // Whether the tab's file is X12; for an HL7 file the status says the action is not for it.
  bool isX12(const QString& action);
  QString title() const;
  bool loaded() const { return m_panes != nullptr; }
  bool busy() const { return m_busy; }
  // Empty while loading or once loaded; why the file did not open otherwise.
  const QString& failure() const { return m_failure; }
  // The X12 document of the tab; null for an HL7 file and while loading.
  app::WorkbenchDocument* document() { return m_document.get(); }
  // The HL7 document of the tab; null for an X12 file and while loading.
  app::Hl7WorkbenchDocument* hl7Document() { return m_hl7.get(); }
  // What the panes show, of either kind; null while loading.
  app::WorkbenchPanes* panes() { return m_panes.get(); }

  // The file's row (from 1) of the list's current line; 0 for none.
  std::size_t currentRow() const;
  void goToRow(std::size_t row);
  // The element pane's current line: goes to it when the row is current.
  void goToElement(int position, int component);

  void validate();
  // Marks the file with a 997/999 the person chooses (`path` empty: asks for it), read beside.
  void loadAcknowledgement(QString path = {});
  // Marks the claims with what a 277CA says of them (`path` empty: asks for it), read beside.
  void loadClaimAcknowledgement(QString path = {});
  void showFindBar();
  // Closes the find bar, the list taking the focus; the filter stays as it is.
  void hideFindBar();
  void findNext();
  void findPrevious();
  void toggleFilter();
  // Cancels what runs beside (loading, validating, searching) where it can be stopped.
  void cancelWork();
  // The selected lines as text, one a line: tab-separated row, loop, segment name and text.
  QString selectedLinesText() const;
  void copySelectedLines() const;
  void copyElementValue() const;
  void copySegment();
  // The segments of the claim holding the current row (an 837's CLM with its service lines, an
  // 835's CLP with its service payments), one a line.
  void copyClaimLines();

  QTreeView* treeView() const { return m_tree; }
  SegmentListView* listView() const { return m_list; }
  QTableView* elementView() const { return m_elements; }
  QPlainTextEdit* rawView() const { return m_raw; }
  QListWidget* errorList() const { return m_errors; }
  QLineEdit* findField() const { return m_findText; }
  QLabel* findStatus() const { return m_findStatus; }
  QSplitter* mainSplitter() const { return m_split; }
  WorkbenchTreeModel* treeModel() const { return m_treeModel; }
  WorkbenchSegmentModel* segmentModel() const { return m_segmentModel; }
  WorkbenchElementModel* elementModel() const { return m_elementModel; }

  // Splitter positions, for the window's settings.
  QByteArray splitterState() const;
  void restoreSplitterState(const QByteArray& state);

 signals:
  void loadFinished(bool opened);
  void busyChanged(bool busy);
  void message(const QString& text);

 private:
  void startLoading();
  void buildPanes();
  void setBusy(bool busy, const QString& what);
  void currentRowChanged();
  void treeCurrentChanged();
  void elementCurrentChanged();
  // The element pane's line of the part of the current segment holding a place of its text.
  void goToElementAt(std::size_t offset);
  void showRaw(std::size_t row, std::size_t offset, std::size_t length);
  void fillErrors();
  // The marks changed: the tree, the list, the errors and the element pane are shown afresh.
  void marksChanged();
  QString chooseAcknowledgement(const QString& caption);
  // After a 997/999 marked the table: the rows it marked are found beside, then shown.
  void findNotedRows(const QString& summary);
  void jumpToError(int line);
  void find(bool forwards);
  std::optional<app::FindQuery> query() const;
  // Runs `work` beside the person's thread; `done` gets its result back on this thread.
  template <typename Result>
  void runBeside(std::function<Result()> work, std::function<void(Result)> done);

  QString m_path;
  std::shared_ptr<app::WorkbenchPanes> m_panes;
  std::shared_ptr<app::WorkbenchDocument> m_document;
  std::shared_ptr<app::Hl7WorkbenchDocument> m_hl7;
  std::shared_ptr<app::BackgroundMeter> m_meter;
  QString m_failure;
  bool m_busy = false;
  bool m_syncing = false;  // the tree and the list follow each other without a loop

  QWidget* m_loading = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_progressLabel = nullptr;
  QPushButton* m_cancel = nullptr;
  QTimer* m_progressTimer = nullptr;

  QSplitter* m_split = nullptr;
  QSplitter* m_right = nullptr;
  QSplitter* m_lower = nullptr;
  QTreeView* m_tree = nullptr;
  SegmentListView* m_list = nullptr;
  QTableView* m_elements = nullptr;
  QPlainTextEdit* m_raw = nullptr;
  QListWidget* m_errors = nullptr;
  QWidget* m_findBar = nullptr;
  QLineEdit* m_findText = nullptr;
  QCheckBox* m_matchCase = nullptr;
  QCheckBox* m_wholeWord = nullptr;
  QCheckBox* m_regex = nullptr;
  QPushButton* m_filter = nullptr;
  QLabel* m_findStatus = nullptr;
  WorkbenchTreeModel* m_treeModel = nullptr;
  WorkbenchSegmentModel* m_segmentModel = nullptr;
  WorkbenchElementModel* m_elementModel = nullptr;
  std::size_t m_matchRow = 0;
  std::size_t m_matchOffset = 0;
  std::size_t m_matchLength = 0;
  std::size_t m_rawBegin = 0;  // where in its segment the bytes pane's text begins
};

}  // namespace vellumar::ui::qt
