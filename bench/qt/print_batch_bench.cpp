// The memory a long desktop print job holds: EOB All over every remittance of an 835 file, through
// the desktop's port and printer sink, offscreen. With --stream the person answers No to the
// long-preview question and chooses a PDF file in the print dialog, so each page goes there as it
// is drawn; with --preview they answer Yes and the pages are recorded for the preview (which is
// then closed unseen, so only the recording is measured). Run it under /usr/bin/time -f %M.
// Usage: print_batch_bench --stream|--preview FILE [OUT.pdf]   (OUT defaults to /dev/null)
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <cstdio>
#include <cstring>
#include <string>

#include "output/print_clock.h"
#include "output/remittance_batch_print.h"
#include "ui/qt/qt_port.h"
#include "x12/file_loader.h"

using namespace vellumar;

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "--stream") != 0 && std::strcmp(argv[1], "--preview"))) {
    std::fprintf(stderr, "usage: print_batch_bench --stream|--preview FILE [OUT.pdf]\n");
    return 2;
  }
  const bool stream = std::strcmp(argv[1], "--stream") == 0;
  const QString out = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("/dev/null");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const x12::LoadedFile file = x12::loadX12File(argv[2]);
  if (file.status != x12::LoadStatus::Loaded) {
    std::fprintf(stderr, "%s\n", file.message.c_str());
    return 1;
  }
  ui::qt::QtPort port;
  port.setModalRunner([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      // The long-preview question; the two-second "Printing" message closes itself.
      QAbstractButton* answer = box->button(stream ? QMessageBox::No : QMessageBox::Yes);
      if (answer == nullptr) answer = box->button(QMessageBox::Ok);
      if (answer != nullptr) answer->click();
      return box->result();
    }
    if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(out);
      return int(QDialog::Accepted);
    }
    return int(QDialog::Rejected);  // the preview, closed unseen
  });
  QElapsedTimer clock;
  clock.start();
  const output::FixedPrintClock stamp("12:00:00", "01/03/27");
  const int pages =
      output::printRemittanceBatch(port, file.table, output::RemittanceBatchKind::Eob, stamp);
  std::printf("%s: %d pages in %.1f s\n", stream ? "stream" : "preview", pages,
              static_cast<double>(clock.elapsed()) / 1000.0);
  return 0;
}
