// The machine's events on the system bus, with Debian's python3-dbusmock as logind
// and NetworkManager (on a bus of its own that stands in for the system bus): a delay
// lock is held until the machine goes to sleep and taken again when it wakes, the
// network's return is told once per return, and the window's station follows: held
// before sleep, tried again at once on waking and when the network is back.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/desktop_bus/system_events.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

namespace {

using desktop_bus::SystemEvents;
using namespace window_parts;

const QString kLogind = QString::fromLatin1(desktop_bus::kLogindService);
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kNetworkManager = QString::fromLatin1(desktop_bus::kNetworkManagerService);
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

QDBusMessage Call(const QString& service, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& args = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
  call.setArguments(args);
  return QDBusConnection::sessionBus().call(call);
}

void PrepareForSleep(bool sleeping) {
  Call(kLogind, kLogindPath, kMock, QStringLiteral("EmitSignal"),
       {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
        QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(sleeping))})});
}

void SetNetworkState(uint state) {
  Call(kNetworkManager, kNetworkManagerPath, kMock, QStringLiteral("SetGlobalConnectionState"), {state});
}

// The inhibitor locks logind holds now.
int Inhibitors() {
  const QDBusMessage reply =
      Call(kLogind, kLogindPath, QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors"));
  if (reply.type() != QDBusMessage::ReplyMessage) return -1;
  const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
  int count = 0;
  list.beginArray();
  while (!list.atEnd()) {
    QString what, who, why, mode;
    uint uid = 0, pid = 0;
    list.beginStructure();
    list >> what >> who >> why >> mode >> uid >> pid;
    list.endStructure();
    count += what == QStringLiteral("sleep") && mode == QStringLiteral("delay") && who == QStringLiteral("Quillon");
  }
  list.endArray();
  return count;
}

long Reconnects(HSTREAM stream, int mode) {
  const std::vector<std::string> calls = scripted_audio::Calls();
  return std::count(calls.begin(), calls.end(),
                    "BASS_StreamReconnect " + std::to_string(stream) + " " + std::to_string(mode));
}

}  // namespace

class SystemEventsTest : public QObject {
  Q_OBJECT

 private:
  QProcess logind_;
  QProcess networkManager_;

  static void startMock(QProcess& process, const QString& templateName, const QString& service) {
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                   QStringLiteral("--template"), templateName});
    QVERIFY2(process.waitForStarted(), "python3-dbusmock did not start");
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(service), 10000);
  }

 private slots:
  void initTestCase() {
    // The window watches the system bus: this test's bus stands in for it. Read when
    // the first bus connection is made.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    startMock(logind_, QStringLiteral("logind"), kLogind);
    startMock(networkManager_, QStringLiteral("networkmanager"), kNetworkManager);
  }

  void cleanupTestCase() {
    for (QProcess* process : {&logind_, &networkManager_}) {
      process->kill();
      process->waitForFinished();
    }
  }

  void sleepLockIsHeldUntilSleepAndTakenAgainOnWaking() {
    SystemEvents events(QDBusConnection::sessionBus());
    QSignalSpy sleeping(&events, &SystemEvents::aboutToSleep);
    QSignalSpy woke(&events, &SystemEvents::wokeUp);
    QVERIFY(events.holdsSleepLock());
    QTRY_COMPARE(Inhibitors(), 1);

    PrepareForSleep(true);
    QTRY_COMPARE(sleeping.size(), 1);
    // Let go once the connections have had their moment.
    QVERIFY(events.holdsSleepLock());
    QTRY_VERIFY(!events.holdsSleepLock());
    QTRY_COMPARE(Inhibitors(), 0);

    PrepareForSleep(false);
    QTRY_COMPARE(woke.size(), 1);
    QVERIFY(events.holdsSleepLock());
    QTRY_COMPARE(Inhibitors(), 1);
  }

  void networkBackIsToldOncePerReturn() {
    SystemEvents events(QDBusConnection::sessionBus());
    QSignalSpy back(&events, &SystemEvents::networkBack);
    SetNetworkState(20);  // disconnected
    SetNetworkState(40);  // connecting
    QTest::qWait(300);
    QCOMPARE(back.size(), 0);
    SetNetworkState(70);  // connected, with a way out
    QTRY_COMPARE(back.size(), 1);
    SetNetworkState(70);
    QTest::qWait(300);
    QCOMPARE(back.size(), 1);
  }

  void theWindowsStationFollowsTheMachine() {
    test_support::TempDir dir;
    fileio::WriteWholeFile(dir.Path() / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://127.0.0.1:1/\r\n");
    scripted_audio::Reset();
    RecordingDesktop desktop;
    MainWindow form(dir.Path(), desktop);
    QVERIFY(SessionOf(form).play({QStringLiteral("One"), QStringLiteral("http://127.0.0.1:1/"), std::nullopt}));
    QTRY_COMPARE(SessionOf(form).state(), playback::State::Playing);
    const HSTREAM stream = SessionOf(form).stream();

    SetNetworkState(20);
    SetNetworkState(70);
    QTRY_COMPARE(Reconnects(stream, BASS_RECONNECT_NOW), 1);
    PrepareForSleep(true);
    QTRY_COMPARE(Reconnects(stream, BASS_RECONNECT_HOLD), 1);
    PrepareForSleep(false);
    QTRY_COMPARE(Reconnects(stream, BASS_RECONNECT_NOW), 2);
  }
};

QTEST_MAIN(SystemEventsTest)
#include "system_events_test.moc"
