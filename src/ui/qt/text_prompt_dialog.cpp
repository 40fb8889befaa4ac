/*
 * Asks for one line of text: the constructor lays out the field and its button, pressing the
 * button accepts the dialog, and text() hands back the field's content only after that.
 */
#include "ui/qt/text_prompt_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/dialog_fonts.h"

namespace vellumar::ui::qt {

TextPromptDialog::TextPromptDialog(const QString& title, const QString& initial, int maxLength,
                                   QWidget* parent, const QString& note)
    : QDialog(parent) {
  setWindowTitle(title);
  setFont(dialogFont(DialogFont::Bold1));

  m_field = new QLineEdit(this);
  if (maxLength > 0) m_field->setMaxLength(maxLength);
  // Set after the limit, so an initial text longer than maxLength is cut to it.
  m_field->setText(initial);
  m_field->selectAll();
  // The field shows at most 40 widths of "M": a limit of 10 gives 10, a limit of 100 or none gives
  // 40. The measure uses the dialog's font, which therefore has to be set before this.
  const int visibleCharacters = maxLength > 0 ? std::min(maxLength, 40) : 40;
  m_field->setMinimumWidth(fontMetrics().horizontalAdvance(QString(visibleCharacters, 'M')) + 12);

  m_find =
      new QPushButton(note.isEmpty() ? QStringLiteral("Find") : QStringLiteral("Continue"), this);
  m_find->setDefault(true);
  connect(m_find, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(m_field, 1);
  row->addWidget(m_find);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  if (!note.isEmpty()) layout->addWidget(new QLabel(note, this));
  setFixedHeight(sizeHint().height());
}

std::optional<QString> TextPromptDialog::text() const {
  if (result() != QDialog::Accepted) return std::nullopt;
  return m_field->text();
}

}  // namespace vellumar::ui::qt
