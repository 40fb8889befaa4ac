#pragma once
// A bar of two groups of controls: side by side where the width allows, one above the other where
// it does not, so that a bar fits a narrow or scaled screen without cutting its controls.

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

namespace vellumar::ui::qt {

class FoldingRow final : public QWidget {
  Q_OBJECT

 public:
  explicit FoldingRow(QWidget* parent = nullptr);

  // The two groups' own rows, filled by the owner.
  QHBoxLayout* first() const { return m_first; }
  QHBoxLayout* second() const { return m_second; }
  bool folded() const;

  // As narrow as the wider group: the bar folds rather than asks for the width of both.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fit();

  QBoxLayout* m_rows = nullptr;
  QWidget* m_firstGroup = nullptr;
  QWidget* m_secondGroup = nullptr;
  QHBoxLayout* m_first = nullptr;
  QHBoxLayout* m_second = nullptr;
};

}  // namespace vellumar::ui::qt
