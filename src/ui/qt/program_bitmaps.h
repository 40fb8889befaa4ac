#pragma once
// The program's pictures, numbered as its resources: the product emblem (1) and the toolbar's
// exit (3), book (6), document (7) and information (11) images, drawn rather than shipped.

#include <QPixmap>

namespace vellumar::ui::qt {

enum class ProgramBitmap { Product = 1, Exit = 3, Book = 6, Document = 7, Information = 11 };

// 32 x 32 for the toolbar images, 64 x 64 for the product emblem; transparent background.
QPixmap programBitmap(ProgramBitmap bitmap);

}  // namespace vellumar::ui::qt
