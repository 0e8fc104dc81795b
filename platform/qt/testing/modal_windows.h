#pragma once

// What the modal answer and the modal watchdog of the GUI tests share: how
// a failure names a window, and how a modal window is closed so that the
// exec() that shows it returns.

#include <QWidget>
#include <string>

namespace velmora::gui::testing {

// The window's class, object name and title, as in
// `velmora::editors::frmJunction (object name "frmJunction", title "Junction Properties")`.
std::string describeWindow(const QWidget& window);

// Hides the modal windows opened above `keep` (the one active before them,
// or none), newest first. Hiding ends a dialog's exec() without running
// code of the dialog's own (a reject() may ask a question of its own).
void closeModalWindowsAbove(const QWidget* keep);

}  // namespace velmora::gui::testing
