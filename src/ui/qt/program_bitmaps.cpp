/*
 * Paints the program's pictures at run time. programBitmap() prepares a transparent pixmap and an
 * antialiasing painter, then hands the painter to the one helper for the requested picture. The
 * helpers draw in fixed pixel coordinates and paint back to front, so later shapes cover earlier
 * ones.
 */
#include "ui/qt/program_bitmaps.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace vellumar::ui::qt {

namespace {

// The outline cuts the top right corner from (20, 2) to (26, 8); the triangle over the same points
// then reads as the folded corner.
void drawDocument(QPainter& painter) {
  QPainterPath page;
  page.moveTo(7, 2);
  page.lineTo(20, 2);
  page.lineTo(26, 8);
  page.lineTo(26, 30);
  page.lineTo(7, 30);
  page.closeSubpath();
  painter.setPen(QPen(QColor(40, 60, 90), 1.2));
  painter.setBrush(QColor(250, 250, 245));
  painter.drawPath(page);
  painter.setBrush(QColor(210, 220, 235));
  painter.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(20, 8), QPointF(26, 8)}));
  painter.setPen(QPen(QColor(70, 110, 170), 1.6));
  for (int y = 12; y <= 26; y += 4) painter.drawLine(QPointF(10, y), QPointF(y == 26 ? 17 : 23, y));
}

void drawBook(QPainter& painter) {
  painter.setPen(QPen(QColor(60, 35, 20), 1.2));
  painter.setBrush(QColor(150, 40, 40));
  painter.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
  painter.setBrush(QColor(245, 240, 225));
  // Drawn after the cover so that the pale strip, from y 25 to 29, shows as page edges along its
  // bottom.
  painter.drawRect(QRectF(9, 25, 17, 4));
  painter.setPen(QPen(QColor(240, 210, 120), 1.5));
  painter.drawLine(QPointF(11, 9), QPointF(22, 9));
  painter.drawLine(QPointF(11, 13), QPointF(20, 13));
}

void drawInformation(QPainter& painter) {
  painter.setPen(QPen(QColor(20, 60, 140), 1.2));
  painter.setBrush(QColor(50, 110, 210));
  painter.drawEllipse(QRectF(3, 3, 26, 26));
  // Without an outline the dot and the bar of the "i" keep their exact widths of 4 and stay
  // aligned.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(14, 7.5, 4, 4));
  painter.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
}

void drawExit(QPainter& painter) {
  painter.setPen(QPen(QColor(70, 50, 30), 1.2));
  painter.setBrush(QColor(190, 140, 80));
  painter.drawRect(QRectF(5, 3, 14, 26));
  painter.setBrush(QColor(90, 60, 30));
  painter.drawEllipse(QRectF(15, 15, 2.5, 2.5));
  painter.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(16, 10), QPointF(28, 10));
  painter.drawPolyline(QPolygonF({QPointF(24, 6), QPointF(28, 10), QPointF(24, 14)}));
}

void drawProduct(QPainter& painter) {
  painter.setPen(QPen(QColor(30, 50, 90), 2));
  painter.setBrush(QColor(40, 90, 160));
  painter.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
  painter.setPen(QPen(QColor(235, 240, 250), 1));
  painter.setBrush(Qt::NoBrush);
  // Three lines at y 44, 49 and 54, starting where the letter's box (y 2 to 44) ends.
  for (int y = 44; y <= 54; y += 5) painter.drawLine(QPointF(12, y), QPointF(52, y));
  QFont font(QStringLiteral("Courier New"));
  // The hint steers Qt to another fixed-pitch face when Courier New is not installed.
  font.setStyleHint(QFont::Monospace);
  font.setBold(true);
  font.setPixelSize(34);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(3, 2, 58, 42), Qt::AlignCenter, QStringLiteral("V"));
}

}  // namespace

QPixmap programBitmap(ProgramBitmap bitmap) {
  // The size must suit the helpers' coordinates: the emblem's square reaches 61, the toolbar
  // pictures stay within 32.
  const int size = bitmap == ProgramBitmap::Product ? 64 : 32;
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined, so it is cleared before the painter opens on it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (bitmap) {
    case ProgramBitmap::Product:
      drawProduct(painter);
      break;
    case ProgramBitmap::Exit:
      drawExit(painter);
      break;
    case ProgramBitmap::Book:
      drawBook(painter);
      break;
    case ProgramBitmap::Document:
      drawDocument(painter);
      break;
    case ProgramBitmap::Information:
      drawInformation(painter);
      break;
  }
  return pixmap;
}

}  // namespace vellumar::ui::qt
