// The notification area: minimising to the tray icon, clicks that bring the window
// back, and the title balloons with their 20-second gate.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/playback/status_text.h"
#include "player/shell/Unit1.h"
#include "player/shell/program_state.h"
#include "tests/scripted_audio/scripted_audio.h"

class TrayTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<QSignalSpy> balloons_;

  TForm1& Start(const std::string& settings = "") {
    const std::filesystem::path folder = dir_->path().toStdString();
    fileio::WriteWholeFile(folder / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://one.test/\r\n");
    if (!settings.empty()) fileio::WriteWholeFile(folder / "radio_config.cfg", settings);
    form_ = std::make_unique<TForm1>(folder);
    balloons_ = std::make_unique<QSignalSpy>(form_->JvTrayIcon1, &TJvTrayIcon::BalloonShown);
    return *form_;
  }

  // The icon stands in the notification area from the first minimise on.
  TForm1& StartMinimisedOnce() {
    TForm1& form = Start();
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    form.JvTrayIcon1Click();
    return form;
  }

  static void Title(const std::string& text) {
    SendMessageW(MainWindowHandle, WM_PLAYER_STATUS, PS_TITLE, reinterpret_cast<LPARAM>(text.c_str()));
  }

  QStringList BalloonTexts() const {
    QStringList texts;
    for (const QList<QVariant>& balloon : *balloons_) texts << balloon.at(1).toString();
    return texts;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    scripted_audio::Reset();
    TJvTrayIcon::SetAreaAvailableForTests(true);
  }

  void cleanup() {
    balloons_.reset();
    form_.reset();
    TJvTrayIcon::SetAreaAvailableForTests(std::nullopt);
  }

  void minimiseHidesBehindTheIconAndAClickBringsItBack() {
    TForm1& form = Start();
    form.show();
    QVERIFY(!form.JvTrayIcon1->Active());
    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!form.isVisible());
    QVERIFY(form.isMinimized());
    QVERIFY(form.JvTrayIcon1->Active());
    emit form.JvTrayIcon1->Click();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(form.JvTrayIcon1->Active());
    form.setWindowState(Qt::WindowMinimized);
    emit form.JvTrayIcon1->DblClick();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
  }

  void withoutANotificationAreaTheWindowStaysReachable() {
    TJvTrayIcon::SetAreaAvailableForTests(false);
    TForm1& form = Start("[MAIN]\r\nStartTray=1\r\n");
    // main shows a window that start-up did not minimise.
    QVERIFY(!form.isMinimized());
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(form.isVisible());
    QVERIFY(!form.JvTrayIcon1->Active());
  }

  void startTrayStartsHiddenWithTheIcon() {
    TForm1& form = Start("[MAIN]\r\nStartTray=1\r\n");
    QVERIFY(form.isMinimized());
    QVERIFY(!form.isVisible());
    QVERIFY(form.JvTrayIcon1->Active());
  }

  void noBalloonBeforeTheFirstTick() {
    TForm1& form = StartMinimisedOnce();
    Title("First");
    QCOMPARE(form.Label3->text(), QString("First"));
    QVERIFY(balloons_->isEmpty());
    QCOMPARE(form.JvTrayIcon1->Hint(), QString());
    QVERIFY(form.lied.empty());
  }

  void oneBalloonPerTimerPeriod() {
    TForm1& form = StartMinimisedOnce();
    form.Timer1Timer();
    Title("Band - Song");
    QCOMPARE(balloons_->size(), 1);
    QCOMPARE(balloons_->at(0).at(0).toString(), QString("Quillon"));
    QCOMPARE(balloons_->at(0).at(1).toString(), QString("Band - Song"));
    QCOMPARE(form.JvTrayIcon1->Hint(), QString("Band - Song"));
    // A second title in the same period only changes the label.
    Title("Next");
    QCOMPARE(form.Label3->text(), QString("Next"));
    QCOMPARE(balloons_->size(), 1);
    QCOMPARE(form.JvTrayIcon1->Hint(), QString("Band - Song"));
    // The same title again after the next tick is not announced again ...
    form.Timer1Timer();
    Title("Band - Song");
    QCOMPARE(balloons_->size(), 1);
    // ... but a different one is, while the gate stays open for it.
    Title("Next");
    QCOMPARE(BalloonTexts(), QStringList({"Band - Song", "Next"}));
  }

  void titlesBeforeTheFirstMinimiseUseTheGateWithoutABalloon() {
    TForm1& form = Start();
    form.show();
    form.Timer1Timer();
    Title("Early");
    QVERIFY(balloons_->isEmpty());
    QCOMPARE(QString::fromStdString(form.lied), QString("Early"));
    QVERIFY(!form.timerum);
    // Once the icon is active, balloons come also while the window is shown.
    form.setWindowState(Qt::WindowMinimized);
    form.JvTrayIcon1Click();
    form.Timer1Timer();
    Title("Later");
    QCOMPARE(BalloonTexts(), QStringList({"Later"}));
  }

  void titlesThatCannotBeKeptWholeAreAnnouncedAgain_data() {
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("over 255 bytes") << QByteArray(300, 'x');
    QTest::newRow("cut inside a letter") << QByteArray(254, 'x') + "\xC3\xA9";
  }

  void titlesThatCannotBeKeptWholeAreAnnouncedAgain() {
    QFETCH(QByteArray, title);
    TForm1& form = StartMinimisedOnce();
    for (int period = 0; period < 2; ++period) {
      form.Timer1Timer();
      Title(title.toStdString());
    }
    QCOMPARE(balloons_->size(), 2);
    QCOMPARE(form.lied.size(), std::size_t{255});
  }

  void emptyTitleAfterAnotherIsPassedOn() {
    TForm1& form = StartMinimisedOnce();
    form.Timer1Timer();
    Title("Song");
    form.Timer1Timer();
    Title("");
    QCOMPARE(BalloonTexts(), QStringList({"Song", ""}));
    QVERIFY(form.lied.empty());
    QVERIFY(!form.timerum);
  }

  void latin1TitleIsAnnouncedWithItsLetters() {
    TForm1& form = StartMinimisedOnce();
    form.Timer1Timer();
    Title("Caf\xE9");
    QCOMPARE(BalloonTexts(), QStringList({QString::fromUtf8("Caf\xC3\xA9")}));
    QCOMPARE(form.lied, std::string("Caf\xC3\xA9"));
  }
};

QTEST_MAIN(TrayTest)
#include "tray_test.moc"
