#include "ui/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The frame around the window's contents: as the window system drew it once the window was
// shown, else as large as a title bar and a border usually are.
QMargins FrameOf(const QWidget *window) {
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  if (window->isVisible() && frame != inside)
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
  const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return {4, std::max(title, 24) + 4, 4, 4};
}

}  // namespace

void FitIntoScreen(QWidget *window, bool centred) {
  const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameOf(window);
  const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
  const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
  window->resize(size);
  const QSize outer(size.width() + frame.left() + frame.right(),
                    size.height() + frame.top() + frame.bottom());
  QPoint at = window->frameGeometry().topLeft();
  if (centred)
    at = QPoint(area.x() + (area.width() - outer.width()) / 2,
                area.y() + (area.height() - outer.height()) / 2);
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  window->move(at);  // a window's position is its frame's
}

void ShowOwnedWindow(QWidget *window) {
  FitIntoScreen(window);
  window->show();
  window->raise();
  window->activateWindow();
}
