#pragma once
// The one window over any lines presenter: its title, text rows, button rows, heading and lazy
// list, with the keys every list of the program answers (Enter, Escape, F3, Shift+F3, Ctrl+F).

#include <QDialog>
#include <vector>

#include "app/lines_presenter.h"

class QLabel;
class QPushButton;
class QBoxLayout;

namespace vellumar::ui::qt {

class LineListModel;
class LineListView;

class LinesWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit LinesWindow(app::LinesPresenter& presenter, QWidget* parent = nullptr);

  // The file the window shows, named after its title.
  void setDocumentName(const QString& name);

  LineListView* list() const { return m_list; }
  LineListModel* model() const { return m_model; }
  // The text rows under the list, joined by line breaks; object name "summary".
  QLabel* summaryLabel() const { return m_below; }
  // The text rows over the buttons; object name "header".
  QLabel* headerLabel() const { return m_above; }
  QLabel* statusLabel() const { return m_status; }
  QPushButton* button(const QString& caption) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QBoxLayout* makeButtonRow(std::vector<app::Button> buttons);
  QBoxLayout* makeButtonColumn(std::vector<app::Button> buttons);
  // Runs one of the presenter's actions, then shows what it changed.
  void run(const std::function<void()>& action);
  void refresh();
  void showTitle();

  app::LinesPresenter& m_presenter;
  LineListView* m_list;
  LineListModel* m_model;
  QLabel* m_above;
  QLabel* m_below;
  QLabel* m_status;
  unsigned m_revision;
  QString m_documentName;
  std::size_t m_widest = 0;
};

}  // namespace vellumar::ui::qt
