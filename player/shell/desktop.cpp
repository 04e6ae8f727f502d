/*
 * Carries out the window's requests to the desktop with Qt's ready-made dialogs and calls. The
 * message box, the file dialogs and the text prompt block until the user closes them, and their
 * answers come back as plain strings.
 */
#include "player/shell/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QUrl>

void Desktop::showMessage(QWidget* owner, const Message& message) {
  QMessageBox box(owner);
  box.setWindowTitle(message.title);
  // Without this Qt guesses the format, and a text that looks like HTML would be shown as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setIcon(message.icon == Message::Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

void Desktop::beep() {
  QApplication::beep();
}

void Desktop::openUrl(const QUrl& url) {
  // An invalid address is dropped without a word.
  if (url.isValid()) QDesktopServices::openUrl(url);
}

bool Desktop::hasNotificationArea() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

QString Desktop::chooseFile(QWidget* owner, const FileChoice& choice) {
  if (choice.purpose == FileChoice::Purpose::Open) {
    return QFileDialog::getOpenFileName(owner, choice.title, QDir::homePath(), choice.filter);
  }
  return QFileDialog::getSaveFileName(owner, choice.title, QDir::home().filePath(choice.suggestedName), choice.filter);
}

QString Desktop::askText(QWidget* owner, const QString& title, const QString& label) {
  // Cancelling and typing nothing but blanks both give an empty string, so callers cannot tell
  // them apart.
  return QInputDialog::getText(owner, title, label).trimmed();
}
