#pragma once
// Fonts and PDF writing need a QGuiApplication; the command line has none, so it gets a windowless
// one on demand.

namespace vellumar::ui::qt {

// True when a QGuiApplication exists or could be made (on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise); false when a plain QCoreApplication is already running.
bool ensureGuiApplication();

}  // namespace vellumar::ui::qt
