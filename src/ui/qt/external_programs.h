#pragma once
// Starting other programs on a file: a plain-text editor, the browser, a document's own viewer.
// The path is always handed over as one argument, never through a shell.

#include <QString>

namespace vellumar::ui::qt {

// Windows: notepad.exe. Elsewhere: $VISUAL, then $EDITOR (each may carry its own arguments), then
// the desktop's default application for the file.
bool startTextEditor(const QString& path);
// A web address, or a local file path shown as a page.
bool openInBrowser(const QString& urlOrPath);
bool openWithDefaultApplication(const QString& path);

}  // namespace vellumar::ui::qt
