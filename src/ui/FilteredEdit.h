#pragma once
// A one-line edit that refuses the characters its kind of field may not hold, whether
// typed, pasted (keys, context menu, middle button) or dropped: the refused input is
// discarded, the field stays as it was, and the refusal's message is reported. A file dropped
// on it is left to the window.

#include "sheet/EntryRules.h"

#include <QClipboard>
#include <QLineEdit>
#include <functional>

// True when the key types a character the kind refuses; its message is then reported.
// Shortcuts (Ctrl+C, Ctrl+V, ...) and keys without a character are never refused.
bool RefusedKey(const QKeyEvent *event, sheet::InputKind kind,
                const std::function<void(const QString &)> &report);

class FilteredEdit : public QLineEdit {
  Q_OBJECT
 public:
  using Report = std::function<void(const QString &message)>;

  FilteredEdit(sheet::InputKind kind, Report report, QWidget *parent = nullptr);

  sheet::InputKind kind() const { return kind_; }

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

 private:
  bool refuseText(const QString &inserted);
  void pasteFrom(QClipboard::Mode mode);

  sheet::InputKind kind_;
  Report report_;
};
