#pragma once
// The one-column list every window shows its lines in: one current line, arrows, Home/End and
// PageUp/PageDown move it, Enter or a double click on a line asks for Select.

#include <QListView>
#include <cstddef>

namespace vellumar::ui::qt {

class LineListModel;

class LineListView final : public QListView {
  Q_OBJECT

 public:
  explicit LineListView(QWidget* parent = nullptr);

  void setLineModel(LineListModel* model);
  // The current line, from 1 (0 when the list is empty).
  std::size_t currentLine() const;
  // Makes `line` (from 1) current and scrolls it into view; lines outside the list are ignored.
  void showLine(std::size_t line);

 signals:
  void currentLineChanged(std::size_t line);
  void selectRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace vellumar::ui::qt
