#pragma once
// CTLD39420's window: the segment table's display lines in the current view with the buttons
// Change View, Go To, Search, Select, Print and Exit; it renders its presenter and forwards clicks.

#include <QDialog>

#include "x12/segment_viewer_presenter.h"

class QLabel;
class QPushButton;

namespace vellumar::ui::qt {

class LineListModel;
class LineListView;

class SegmentViewerWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit SegmentViewerWindow(x12::SegmentViewerPresenter& presenter, QWidget* parent = nullptr);

  LineListView* list() const { return m_list; }
  LineListModel* model() const { return m_model; }
  QLabel* headerLabel() const { return m_header; }
  QLabel* summaryLabel() const { return m_summary; }
  // The button with this caption ("Change View", "Go To", "Search", "Select", "Print", "Exit").
  QPushButton* button(const QString& caption) const;

 private:
  void changeView();
  void goTo();
  void search();
  void select();
  void print();
  // Shows the presenter's current row after a button moved it.
  void showCurrentRow();

  x12::SegmentViewerPresenter& m_presenter;
  QLabel* m_header;
  LineListView* m_list;
  LineListModel* m_model;
  QLabel* m_summary;
};

}  // namespace vellumar::ui::qt
