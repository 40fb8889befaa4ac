#pragma once
// CTLD39401's window: one line per element of a segment, Select opening the element's window.

#include <QDialog>

#include "x12/element_list.h"

class QPushButton;

namespace vellumar::ui::qt {

class LineListModel;
class LineListView;

class ElementListWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ElementListWindow(x12::ElementListPresenter& presenter, QWidget* parent = nullptr);

  LineListView* list() const { return m_list; }
  LineListModel* model() const { return m_model; }
  QPushButton* button(const QString& caption) const;

 private:
  void select();

  x12::ElementListPresenter& m_presenter;
  LineListView* m_list;
  LineListModel* m_model;
};

}  // namespace vellumar::ui::qt
