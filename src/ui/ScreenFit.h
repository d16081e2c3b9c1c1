#pragma once
// Where the program's windows go on the screen: each within the available area of its screen
// (the panel or taskbar left free), frame and title bar included, no larger than it was made.

class QWidget;

// Resizes `window` to fit its screen's available area, its frame included, and moves its frame
// into that area: centred on it when `centred`, else only as far as it must.
void FitIntoScreen(QWidget *window, bool centred = true);

// Shows a window the main window owns, fitted into the screen and in front. Made with the main
// window as its parent, it is transient for it (WM_TRANSIENT_FOR on X11, the owner on Windows):
// it stands above the main window, which stays on top, and not above other applications.
void ShowOwnedWindow(QWidget *window);
