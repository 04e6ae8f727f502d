#pragma once
// What the player's Player interface reports, kept from the session's signals. Each
// setter says whether the value really changed, so that the bus announces only changes.

#include <QString>
#include <QVariantMap>

namespace desktop_bus {

class NowPlaying {
 public:
  enum class Status { Stopped, Playing, Paused };

  bool setStatus(Status status);
  // There is something kept of the station to move in.
  bool setCanSeek(bool canSeek);
  // A new title also gets a new track id.
  bool setTitle(const QString& title);
  bool setStationName(const QString& name);
  bool setAddress(const QString& address);
  // A file:// address of the station's picture, or empty.
  bool setArtUrl(const QString& url);
  bool setVolumePercent(int percent);

  bool active() const { return status_ != Status::Stopped; }
  bool paused() const { return status_ == Status::Paused; }
  bool canSeek() const { return canSeek_; }
  // "Playing", "Paused" or "Stopped".
  QString playbackStatus() const;
  // The track id metadata gives now.
  QString trackId() const;
  QVariantMap metadata() const;
  double volume() const { return volumePercent_ / 100.0; }

 private:
  Status status_ = Status::Stopped;
  bool canSeek_ = false;
  QString title_;
  QString stationName_;
  QString address_;
  QString artUrl_;
  int volumePercent_ = 0;
  quint64 track_ = 0;
};

}  // namespace desktop_bus
