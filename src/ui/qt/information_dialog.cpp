/*
 * Builds a fixed-size dialog with the product's picture, title and version lines, three
 * directories, a scrollable notice and a Continue button. Everything is filled in by the
 * constructor and doesn't change afterwards. Two helpers make the labels, one for plain text and
 * one that fits a path into the width left beside its caption.
 */
#include "ui/qt/information_dialog.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/product.h"
#include "ui/qt/program_bitmaps.h"

namespace vellumar::ui::qt {

namespace {

// Pixels; kWidth and kMargin also set the room for the directory lines, so changing either changes
// where paths are shortened.
constexpr int kWidth = 533;
constexpr int kHeight = 400;
constexpr int kMargin = 14;

const char* const kNotice =
    "Vellumar reads ANSI ASC X12 healthcare files (837, 835, 997, 999, 277, 270/271, 864, 275) "
    "and HL7 version 2 message files, and shows them as listings, details and raw segments.\n\n"
    "It writes only what you ask for: printed listings, text files, report documents, field "
    "lists, extracts and de-identified copies, plus its list of recently opened files.\n\n"
    "Files shown here may hold protected health information. Handle printed and saved output "
    "accordingly.";

// Plain text format keeps characters such as < or & in a path from being read as markup.
QLabel* plainLabel(const QString& text, DialogFont font, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(dialogFont(font));
  label->setText(text);
  return label;
}

// A directory line that would not fit is shortened in the middle; the whole path is its tooltip.
QLabel* directoryLabel(const QString& caption, const QString& directory, QWidget* parent) {
  // Created empty because its font metrics are needed before the final text can be worked out.
  QLabel* label = plainLabel(QString(), DialogFont::Bold1, parent);
  const QString path = QDir::toNativeSeparators(directory);
  // Of 533 pixels, the two margins leave 505. A 17-character caption at about 9 pixels each takes
  // 153, which leaves 352 for the path, or some 39 characters.
  const int room = kWidth - 2 * kMargin - label->fontMetrics().horizontalAdvance(caption);
  label->setText(caption + label->fontMetrics().elidedText(path, Qt::ElideMiddle, room));
  label->setToolTip(path);
  return label;
}

}  // namespace

InformationDialog::InformationDialog(const QString& startDirectory, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Information"));
  setFixedSize(kWidth, kHeight);
  setFont(dialogFont(DialogFont::Bold1));

  auto* bitmap = new QLabel(this);
  bitmap->setPixmap(programBitmap(ProgramBitmap::Product));
  // A disabled label draws its picture greyed.
  bitmap->setEnabled(false);

  auto* titleLines = new QVBoxLayout;
  titleLines->setSpacing(2);
  for (const QString& line : displayTitleLines(kProductCode)) {
    titleLines->addWidget(plainLabel(line, DialogFont::Bold1, this));
  }
  titleLines->addStretch();

  auto* identity = new QVBoxLayout;
  identity->setSpacing(2);
  // The leading blanks put the three colons in the same column, which works only in a fixed-pitch
  // font.
  identity->addWidget(
      plainLabel(QStringLiteral("     Model: ") + kProductCode, DialogFont::Label2, this));
  identity->addWidget(
      plainLabel(QStringLiteral("   Version:") + kVersion, DialogFont::Label2, this));
  identity->addWidget(
      plainLabel(QStringLiteral("Subversion:") + kSubVersion, DialogFont::Label2, this));

  auto* header = new QGridLayout;
  header->setHorizontalSpacing(16);
  header->addWidget(bitmap, 0, 0, Qt::AlignTop);
  header->addLayout(titleLines, 0, 1);
  header->addLayout(identity, 0, 2, Qt::AlignTop);
  // The title column takes the spare width, keeping the picture and the version lines at the
  // edges.
  header->setColumnStretch(1, 1);

  auto* notice = new QPlainTextEdit(QString::fromUtf8(kNotice), this);
  notice->setReadOnly(true);
  notice->setFont(dialogFont(DialogFont::Plain5));

  m_continue = new QPushButton(QStringLiteral("Continue"), this);
  m_continue->setDefault(true);
  connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addLayout(header);
  layout->addSpacing(6);
  layout->addWidget(directoryLabel(QStringLiteral("Base Directory : "), startDirectory, this));
  // This is the process's current directory when the dialog is built, which can differ from the
  // start directory shown on the lines around it.
  layout->addWidget(directoryLabel(QStringLiteral("Data Directory : "), QDir::currentPath(), this));
  layout->addWidget(directoryLabel(QStringLiteral(" X12 Directory : "), startDirectory, this));
  // The notice alone stretches, taking the height the other rows leave; longer text scrolls.
  layout->addWidget(notice, 1);
  layout->addWidget(m_continue, 0, Qt::AlignRight);
}

}  // namespace vellumar::ui::qt
