#pragma once
// CTLD39406's window: one line per claim group with the summary under it; View Data, Print,
// Select and Exit above the list, Search and Load 997/999 below.

#include <QDialog>

#include "claims837/claims_listing_presenter.h"

class QLabel;
class QPushButton;

namespace vellumar::ui::qt {

class LineListModel;
class LineListView;

class ClaimsListingWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ClaimsListingWindow(claims837::ClaimsListingPresenter& presenter,
                               QWidget* parent = nullptr);

  LineListView* list() const { return m_list; }
  LineListModel* model() const { return m_model; }
  QLabel* summaryLabel() const { return m_summary; }
  QPushButton* button(const QString& caption) const;

 private:
  // Lines and summary again after an acknowledgement replaced them.
  void refresh();

  claims837::ClaimsListingPresenter& m_presenter;
  LineListView* m_list;
  LineListModel* m_model;
  QLabel* m_summary;
};

}  // namespace vellumar::ui::qt
