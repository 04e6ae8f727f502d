/*
 * Listens on the system bus for sleep, waking and network changes and passes them on as Qt
 * signals. It also holds the lock that delays sleep: taken at construction, let go shortly after
 * aboutToSleep, and taken again on waking. Without a bus connection it subscribes to nothing and
 * stays silent.
 */
#include "player/desktop_bus/system_events.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>

namespace desktop_bus {

namespace {

const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

}  // namespace

SystemEvents::SystemEvents(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
  if (!bus_.isConnected()) return;
  // Qt matches these string-based connections by signature: the slots' bool and uint have to stay
  // the types that the D-Bus signals carry.
  bus_.connect(QString::fromLatin1(kLogindService), kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"),
               this, SLOT(prepareForSleep(bool)));
  bus_.connect(QString::fromLatin1(kNetworkManagerService), kNetworkManagerPath,
               QString::fromLatin1(kNetworkManagerService), QStringLiteral("StateChanged"), this,
               SLOT(networkStateChanged(uint)));
  takeSleepLock();
}

void SystemEvents::takeSleepLock() {
  // A lock still held is kept, so that there is one descriptor at a time to let go.
  if (sleepLock_.isValid()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kLogindService), kLogindPath, kLogindManager,
                                                     QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep") << QStringLiteral("Quillon") << tr("Closes the station's connection before sleep")
       << QStringLiteral("delay");
  // No logind (a container, another init): the machine sleeps without waiting.
  const QDBusReply<QDBusUnixFileDescriptor> reply = bus_.call(call, QDBus::Block, 2000);
  if (reply.isValid()) sleepLock_ = reply.value();
}

void SystemEvents::prepareForSleep(bool sleeping) {
  if (!sleeping) {
    // The lock comes before the signal, so it has been asked for again before wokeUp's receivers
    // start their work.
    takeSleepLock();
    emit wokeUp();
    return;
  }
  emit aboutToSleep();
  // Closing the lock's descriptor lets the machine go.
  QTimer::singleShot(kSleepDelayMs, this, [this] { sleepLock_ = QDBusUnixFileDescriptor(); });
}

void SystemEvents::networkStateChanged(uint state) {
  // Only a rise into or within the connected states counts: 20 to 70 emits, 70 to 60 does not, 60
  // to 70 does again. As the state starts at 0, a first report of 50 or more emits too.
  const bool back = state >= kFirstConnectedState && state > networkState_;
  networkState_ = state;
  if (back) emit networkBack();
}

}  // namespace desktop_bus
