// Titles as the desktop's notifications, on a session bus of its own with Debian's
// python3-dbusmock as the notification service: each new title replaces the one
// before, its text is never taken for markup, and no balloon comes as well.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "platform/fileio/file_access.h"
#include "player/desktop_bus/title_notifications.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/title_balloons.h"
#include "player/shell/tray_icon.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace {

const QString kService = QString::fromLatin1(desktop_bus::kNotificationsService);
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

struct Notified {
  uint replacesId;
  QString summary;
  QString body;
};

// The Notify calls the mock service has received, in order.
QList<Notified> NotifyCalls() {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                                                     QStringLiteral("GetMethodCalls"));
  call << QStringLiteral("Notify");
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
  QList<Notified> calls;
  if (reply.type() != QDBusMessage::ReplyMessage) return calls;
  const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    qulonglong time = 0;
    QVariantList args;
    list.beginStructure();
    list >> time;
    list.beginArray();
    while (!list.atEnd()) {
      QDBusVariant arg;
      list >> arg;
      args << arg.variant();
    }
    list.endArray();
    list.endStructure();
    if (args.size() >= 5) calls.push_back({args.at(1).toUInt(), args.at(3).toString(), args.at(4).toString()});
  }
  list.endArray();
  return calls;
}

}  // namespace

class TitleNotificationsTest : public QObject {
  Q_OBJECT

 private:
  QProcess service_;

 private slots:
  void initTestCase() {
    service_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                    QStringLiteral("notification_daemon")});
    QVERIFY2(service_.waitForStarted(), "python3-dbusmock did not start");
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService), 10000);
  }

  void cleanupTestCase() {
    service_.kill();
    service_.waitForFinished();
  }

  void eachTitleReplacesTheNotificationBefore() {
    test_support::TempDir dir;
    fileio::WriteWholeFile(dir.Path() / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://127.0.0.1:1/\r\n");
    scripted_audio::Reset();
    RecordingDesktop desktop;
    desktop.notificationArea = true;
    MainWindow form(dir.Path(), desktop);
    QSignalSpy balloons(&TrayOf(form), &TrayIcon::balloonShown);
    // The icon stands in the notification area from the first minimise on.
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    form.showFromTray();

    const auto title = [&form](const QString& text) {
      emit SessionOf(form).titleChanged(text);
      emit SessionOf(form).titleHeard(text, false);
    };
    BalloonsOf(form).openGate();
    title(QStringLiteral("Tom & Jerry <b>live</b>"));
    QTRY_COMPARE(NotifyCalls().size(), 1);
    BalloonsOf(form).openGate();
    title(QStringLiteral("Second Song"));
    QTRY_COMPARE(NotifyCalls().size(), 2);

    const QList<Notified> calls = NotifyCalls();
    QCOMPARE(calls.at(0).replacesId, 0u);
    QCOMPARE(calls.at(0).summary, QString("Quillon"));
    // The mock reads markup in bodies: the title's characters are sent as text.
    QCOMPARE(calls.at(0).body, QString("Tom &amp; Jerry &lt;b&gt;live&lt;/b&gt;"));
    // The mock numbers its notifications from 1: the second takes the first one's place.
    QCOMPARE(calls.at(1).replacesId, 1u);
    QCOMPARE(calls.at(1).body, QString("Second Song"));
    QVERIFY(balloons.isEmpty());
    QCOMPARE(TrayOf(form).hint(), QString("Second Song"));
  }
};

QTEST_MAIN(TitleNotificationsTest)
#include "title_notifications_test.moc"
