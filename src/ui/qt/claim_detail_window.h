#pragma once
// CTLD39403's window: the claim group's text in the current view, with Change View, Print, Exit.

#include <QDialog>

#include "claims837/claim_detail_presenter.h"

class QPushButton;

namespace vellumar::ui::qt {

class LineListModel;
class LineListView;

class ClaimDetailWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ClaimDetailWindow(claims837::ClaimDetailPresenter& presenter, QWidget* parent = nullptr);

  LineListView* list() const { return m_list; }
  LineListModel* model() const { return m_model; }
  QPushButton* button(const QString& caption) const;

  // Escape and the window's close button leave as Exit does.
  void reject() override;

 private:
  claims837::ClaimDetailPresenter& m_presenter;
  LineListView* m_list;
  LineListModel* m_model;
};

}  // namespace vellumar::ui::qt
