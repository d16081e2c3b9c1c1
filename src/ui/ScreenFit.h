#pragma once
// Where the program's windows go on the screen: each within the available area of its screen
// (the panel or taskbar left free), frame and title bar included, no larger than it was made.

#include <Qt>

class QWidget;

// The flags of a window the main window owns (Kontrola, Graf, Archiv, Kresba): an ordinary
// window with its title, its minimize and maximize buttons, not modal and not on top of other
// applications. Its type is a dialog's, because on X11 Qt names the window it is transient for
// (WM_TRANSIENT_FOR) only for a dialog's type; without it a window manager keeps it under the
// main window, which stays on top.
inline constexpr Qt::WindowFlags kOwnedWindowFlags = Qt::Dialog | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                                     Qt::WindowCloseButtonHint;

// Resizes `window` to fit its screen's available area, its frame included, and moves its frame
// into that area: centred on it when `centred`, else only as far as it must.
void FitIntoScreen(QWidget *window, bool centred = true);

// Shows a window the main window owns, fitted into the screen and in front. Made with the main
// window as its parent and kOwnedWindowFlags, it is transient for it (WM_TRANSIENT_FOR on X11,
// the owner on Windows): it stands above the main window, and not above other applications.
void ShowOwnedWindow(QWidget *window);
