#include "ui/Prompts.h"

#include "files/Messages.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Protokol");
}

bool QtPrompts::askYesNo(QWidget *parent, const QString &text) {
  return QMessageBox::information(parent, kTitle, files::WithBreaks(text), QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Yes) == QMessageBox::Yes;
}

void QtPrompts::inform(QWidget *parent, const QString &text) {
  QMessageBox::information(parent, kTitle, files::WithBreaks(text));
}

void QtPrompts::showError(QWidget *parent, const QString &text) {
  QMessageBox::critical(parent, kTitle, files::WithBreaks(text));
}

QString QtPrompts::openFileName(QWidget *parent, const QString &directory, const QString &filter) {
  return QFileDialog::getOpenFileName(parent, QString(), directory, filter);
}
