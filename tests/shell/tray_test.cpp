// The notification area: minimising to the tray icon, clicks that bring the window
// back, and the title balloons with their 20-second gate.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/title_balloons.h"
#include "player/shell/tray_icon.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

class TrayTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;
  std::unique_ptr<MainWindow> form_;
  std::unique_ptr<QSignalSpy> balloons_;

  MainWindow& Start(const std::string& settings = "") {
    const std::filesystem::path folder = dir_->Path();
    fileio::WriteWholeFile(folder / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://one.test/\r\n");
    if (!settings.empty()) fileio::WriteWholeFile(folder / "radio_config.cfg", settings);
    form_ = std::make_unique<MainWindow>(folder, desktop_);
    balloons_ = std::make_unique<QSignalSpy>(&form_->tray(), &TrayIcon::balloonShown);
    return *form_;
  }

  // The icon stands in the notification area from the first minimise on.
  MainWindow& StartMinimisedOnce() {
    MainWindow& form = Start();
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    form.showFromTray();
    return form;
  }

  // A title as the session announces it.
  void Title(const QString& text) const {
    emit form_->session().titleChanged(text);
    emit form_->session().titleHeard(text);
  }

  QStringList BalloonTexts() const {
    QStringList texts;
    for (const QList<QVariant>& balloon : *balloons_) texts << balloon.at(1).toString();
    return texts;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<test_support::TempDir>();
    scripted_audio::Reset();
    desktop_.notificationArea = true;
  }

  void cleanup() {
    balloons_.reset();
    form_.reset();
  }

  void minimiseHidesBehindTheIconAndAClickBringsItBack() {
    MainWindow& form = Start();
    form.show();
    QVERIFY(!form.tray().isActive());
    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!form.isVisible());
    QVERIFY(form.isMinimized());
    QVERIFY(form.tray().isActive());
    emit form.tray().clicked();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(form.tray().isActive());
    form.setWindowState(Qt::WindowMinimized);
    emit form.tray().doubleClicked();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
  }

  void withoutANotificationAreaTheWindowStaysReachable() {
    desktop_.notificationArea = false;
    MainWindow& form = Start("[MAIN]\r\nStartTray=1\r\n");
    // main shows a window that start-up did not minimise.
    QVERIFY(!form.isMinimized());
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(form.isVisible());
    QVERIFY(!form.tray().isActive());
  }

  void startTrayStartsHiddenWithTheIcon() {
    MainWindow& form = Start("[MAIN]\r\nStartTray=1\r\n");
    QVERIFY(form.isMinimized());
    QVERIFY(!form.isVisible());
    QVERIFY(form.tray().isActive());
  }

  void noBalloonBeforeTheFirstTick() {
    MainWindow& form = StartMinimisedOnce();
    Title("First");
    QCOMPARE(form.widgets().titleLabel->text(), QString("First"));
    QVERIFY(balloons_->isEmpty());
    QCOMPARE(form.tray().hint(), QString());
    QVERIFY(form.titleBalloons().lastAnnounced().isEmpty());
  }

  void oneBalloonPerTimerPeriod() {
    MainWindow& form = StartMinimisedOnce();
    form.titleBalloons().openGate();
    Title("Band - Song");
    QCOMPARE(balloons_->size(), 1);
    QCOMPARE(balloons_->at(0).at(0).toString(), QString("Quillon"));
    QCOMPARE(balloons_->at(0).at(1).toString(), QString("Band - Song"));
    QCOMPARE(form.tray().hint(), QString("Band - Song"));
    // A second title in the same period only changes the label.
    Title("Next");
    QCOMPARE(form.widgets().titleLabel->text(), QString("Next"));
    QCOMPARE(balloons_->size(), 1);
    QCOMPARE(form.tray().hint(), QString("Band - Song"));
    // The same title again after the next tick is not announced again ...
    form.titleBalloons().openGate();
    Title("Band - Song");
    QCOMPARE(balloons_->size(), 1);
    // ... but a different one is, while the gate stays open for it.
    Title("Next");
    QCOMPARE(BalloonTexts(), QStringList({"Band - Song", "Next"}));
  }

  void titlesBeforeTheFirstMinimiseUseTheGateWithoutABalloon() {
    MainWindow& form = Start();
    form.show();
    form.titleBalloons().openGate();
    Title("Early");
    QVERIFY(balloons_->isEmpty());
    QCOMPARE(form.titleBalloons().lastAnnounced(), QString("Early"));
    QVERIFY(!form.titleBalloons().isGateOpen());
    // Once the icon is active, balloons come also while the window is shown.
    form.setWindowState(Qt::WindowMinimized);
    form.showFromTray();
    form.titleBalloons().openGate();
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
    MainWindow& form = StartMinimisedOnce();
    for (int period = 0; period < 2; ++period) {
      form.titleBalloons().openGate();
      Title(QString::fromUtf8(title));
    }
    QCOMPARE(balloons_->size(), 2);
    // What the balloon keeps is cut at 255 bytes, so it never equals the title.
    QCOMPARE(form.titleBalloons().lastAnnounced().left(254), QString(254, 'x'));
  }

  void emptyTitleAfterAnotherIsPassedOn() {
    MainWindow& form = StartMinimisedOnce();
    form.titleBalloons().openGate();
    Title("Song");
    form.titleBalloons().openGate();
    Title("");
    QCOMPARE(BalloonTexts(), QStringList({"Song", ""}));
    QVERIFY(form.titleBalloons().lastAnnounced().isEmpty());
    QVERIFY(!form.titleBalloons().isGateOpen());
  }

  void nonAsciiTitleIsAnnouncedWithItsLetters() {
    MainWindow& form = StartMinimisedOnce();
    form.titleBalloons().openGate();
    Title(QString::fromUtf8("Caf\xC3\xA9"));
    QCOMPARE(BalloonTexts(), QStringList({QString::fromUtf8("Caf\xC3\xA9")}));
    QCOMPARE(form.titleBalloons().lastAnnounced(), QString::fromUtf8("Caf\xC3\xA9"));
  }
};

QTEST_MAIN(TrayTest)
#include "tray_test.moc"
