#pragma once
// What the player's Player interface reports, kept from the session's signals. Each
// setter says whether the value really changed, so that the bus announces only changes.

#include <QString>
#include <QVariantMap>

namespace desktop_bus {

class NowPlaying {
 public:
  bool setActive(bool active);
  // A new title also gets a new track id.
  bool setTitle(const QString& title);
  bool setStationName(const QString& name);
  bool setAddress(const QString& address);
  // A file:// address of the station's picture, or empty.
  bool setArtUrl(const QString& url);
  bool setVolumePercent(int percent);

  bool active() const { return active_; }
  // "Playing" or "Stopped".
  QString playbackStatus() const;
  QVariantMap metadata() const;
  double volume() const { return volumePercent_ / 100.0; }

 private:
  bool active_ = false;
  QString title_;
  QString stationName_;
  QString address_;
  QString artUrl_;
  int volumePercent_ = 0;
  quint64 track_ = 0;
};

}  // namespace desktop_bus
