/*
 * Stands between the window and the desktop: notices go over the desktop bus, while boxes, file
 * dialogs, the beep and web pages go through Qt. The dialogs run modally and return the user's
 * answer directly. The notification object is the one piece of state, kept from one notice to the
 * next.
 */
#include "player/shell/desktop_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QUrl>

#include "player/desktop_bus/title_notifications.h"

namespace {

// Long enough to be read on coming back to the screen; the service may keep it longer.
constexpr int kNoticeShownMs = 15000;

}  // namespace

QString DefaultMessageTitle() {
  return QCoreApplication::translate("DesktopServices", "Error");
}

DesktopServices::DesktopServices() = default;

// Defined here, where TitleNotifications is a complete type; the header merely declares it, and
// the unique_ptr needs the whole type to delete it.
DesktopServices::~DesktopServices() = default;

bool DesktopServices::notify(const Message& notice) {
  if (!notices_) notices_ = std::make_unique<desktop_bus::TitleNotifications>();
  // Asked at each notice, so a false answer holds for this notice alone and the caller can tell
  // the user another way.
  if (!notices_->available()) return false;
  notices_->show(notice.title, notice.text, kNoticeShownMs);
  return true;
}

void DesktopServices::showMessage(QWidget* owner, const Message& message) {
  QMessageBox box(owner);
  box.setWindowTitle(message.title);
  // Keeps a text with angle brackets from being taken for HTML.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setIcon(message.icon == Message::Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

void DesktopServices::beep() {
  QApplication::beep();
}

void DesktopServices::openUrl(const QUrl& url) {
  if (url.isValid()) QDesktopServices::openUrl(url);
}

bool DesktopServices::hasNotificationArea() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

QString DesktopServices::chooseFile(QWidget* owner, const FileChoice& choice) {
  if (choice.purpose == FileChoice::Purpose::Open) {
    return QFileDialog::getOpenFileName(owner, choice.title, QDir::homePath(), choice.filter);
  }
  // A dialog object instead of the static getSaveFileName, which takes no default suffix. With the
  // suffix "m3u", a typed "radio" comes back as "radio.m3u".
  QFileDialog dialog(owner, choice.title, QDir::home().filePath(choice.suggestedName), choice.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(choice.defaultSuffix);
  // Cancelling gives an empty path, as it does when opening a file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString DesktopServices::askText(QWidget* owner, const QString& title, const QString& label) {
  return QInputDialog::getText(owner, title, label).trimmed();
}

bool DesktopServices::askYesNo(QWidget* owner, const Message& question) {
  QMessageBox box(owner);
  box.setWindowTitle(question.title);
  box.setTextFormat(Qt::PlainText);
  box.setText(question.text);
  box.setIcon(QMessageBox::Question);
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::No);
  // Closing the box by its window button counts as No too, so a Yes takes a deliberate choice.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
