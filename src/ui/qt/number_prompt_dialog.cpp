#include "ui/qt/number_prompt_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "ui/qt/dialog_fonts.h"

namespace vellumar::ui::qt {

NumberPromptDialog::NumberPromptDialog(const QString& title, long long initial, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  setFont(dialogFont(DialogFont::Bold1));
  // The title bar must show the whole title, which is longer than the field.
  setMinimumWidth(fontMetrics().horizontalAdvance(title) + 120);

  m_field = new QLineEdit(QString::number(initial), this);
  // Up to 18 digits always fits a long long.
  m_field->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("-?[0-9]{0,18}")), m_field));
  m_field->selectAll();

  m_goTo = new QPushButton(QStringLiteral("Go To"), this);
  m_goTo->setDefault(true);
  connect(m_goTo, &QPushButton::clicked, this, &QDialog::accept);
  // Without a number there is nowhere to go.
  connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    m_goTo->setEnabled(ok);
  });

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_field, 1);
  layout->addWidget(m_goTo);
  setFixedHeight(sizeHint().height());
}

std::optional<long long> NumberPromptDialog::number() const {
  if (result() != QDialog::Accepted) return std::nullopt;
  bool ok = false;
  const long long value = m_field->text().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace vellumar::ui::qt
