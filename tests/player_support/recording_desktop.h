#pragma once
// A stand-in for the desktop in the window's tests: it records every message box,
// notification and beep instead of showing them (and answers every question as
// answerYes says), answers whether there is a notification area as the test says, and
// may run a test's own code in place of a box.

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <vector>

#include "player/shell/desktop_services.h"

struct ShownMessage {
  QWidget* owner;
  Message message;
};

class RecordingDesktop : public DesktopServices {
 public:
  void showMessage(QWidget* owner, const Message& message) override {
    messages.push_back({owner, message});
    if (onMessage) onMessage(message);
  }
  bool notify(const Message& notice) override {
    if (notificationService) notices.push_back(notice);
    return notificationService;
  }
  void beep() override { ++beeps; }
  void openUrl(const QUrl& url) override { opened.push_back(url); }
  bool hasNotificationArea() const override { return notificationArea; }
  QString chooseFile(QWidget*, const FileChoice& choice) override {
    choices.push_back(choice);
    return chosenFile;
  }
  QString askText(QWidget*, const QString&, const QString&) override { return typedText; }
  bool askYesNo(QWidget* owner, const Message& question) override {
    questions.push_back({owner, question});
    return answerYes;
  }

  // UI thread only.
  std::vector<ShownMessage> messages;
  int beeps = 0;
  std::vector<QUrl> opened;
  bool notificationArea = true;
  // Whether the desktop has a notification service, and the notices it showed.
  bool notificationService = false;
  std::vector<Message> notices;
  std::vector<FileChoice> choices;
  std::vector<ShownMessage> questions;
  bool answerYes = true;
  // What the user picks or types when asked; empty: cancelled.
  QString chosenFile;
  QString typedText;
  // Runs while a box would be open.
  std::function<void(const Message&)> onMessage;
};
