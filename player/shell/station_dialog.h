#pragma once
// "Add station" and "Edit station": a station's name, address and group. Saving tries
// the address first, the way Play opens it (a few seconds at most, and Cancel stops
// waiting): the dialog says what plays ("plays: MP3, 128 kbit/s, Station name") or why
// not, and an address that did not play is saved only once asked again ("Save anyway").
// A name that the station-name filter changes is shown as it will be stored.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace playback {
class Session;
}

struct StationFields {
  QString name;
  QString address;
  QString group;
};

// UI thread only.
class StationDialog : public QDialog {
  Q_OBJECT

 public:
  // How long a station may take to answer the check.
  static constexpr int kCheckLimitMs = 5000;

  // groups are offered in the group field; session tries the address and outlives the
  // dialog.
  StationDialog(const QString& caption, const StationFields& initial, const QStringList& groups,
                playback::Session& session, QWidget* parent);

  // The fields as they will be stored: the name filtered.
  StationFields fields() const;

  // What the check said last; empty before the first one.
  QString checkText() const;

 private:
  void save();
  void checkFinished(int check, bool plays, const QString& text);
  // A check that did not play: the warning, and Save saves it anyway.
  void warn(const QString& text);
  void stopChecking(const QString& text);
  void fieldsEdited();
  void showStoredName();

  playback::Session& session_;
  QLineEdit* name_;
  QLabel* storedName_;
  QLineEdit* address_;
  QComboBox* group_;
  QLabel* checkResult_;
  QDialogButtonBox* buttons_;
  QPushButton* saveButton_;
  QTimer checkLimit_;
  // The check under way, 0 when none: a report of any other is stale.
  int check_ = 0;
  // The address tried last: Save tries it no second time.
  QString checkedAddress_;
};
