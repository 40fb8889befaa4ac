#pragma once
// CTLD39405 and CTLD39424's window: the interchanges ("Batches") or sets ("Batch Sets") on the
// left, Exit, Select, View Data and (for interchanges, when offered) Listing stacked on the right.

#include <QDialog>

#include "x12/batch_selection_presenter.h"

class QPushButton;
class QVBoxLayout;

namespace vellumar::ui::qt {

class LineListModel;
class LineListView;

class BatchSelectionWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit BatchSelectionWindow(x12::BatchSelectionPresenter& presenter, QWidget* parent = nullptr);
  // The interchange selection also offers Listing when its presenter has a handler for it.
  explicit BatchSelectionWindow(x12::InterchangeSelectionPresenter& presenter,
                                QWidget* parent = nullptr);

  LineListView* list() const { return m_list; }
  LineListModel* model() const { return m_model; }
  QPushButton* button(const QString& caption) const;

  // Escape and the window's close button leave as Exit does.
  void reject() override;

 private:
  void select();

  x12::BatchSelectionPresenter& m_presenter;
  LineListView* m_list;
  LineListModel* m_model;
  QVBoxLayout* m_buttons;
};

}  // namespace vellumar::ui::qt
