#pragma once
// "Alarms": the list of alarms, each on or off by its box, with Add, Edit and Remove;
// the editor sets an alarm's time, days, station and volume. Every change is kept at
// once (the clock writes the file); a failure to write is told through showError.

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

#include "player/alarms/alarm.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace alarms {
class AlarmClock;
}
namespace stations {
class StationListModel;
}

// One alarm's fields. UI thread only.
class AlarmEditor : public QDialog {
  Q_OBJECT

 public:
  AlarmEditor(const stations::StationListModel& stations, const alarms::Alarm& alarm, QWidget* parent = nullptr);
  alarms::Alarm alarm() const;

 private:
  void updateOk();

  alarms::Alarm alarm_;
  QTimeEdit* time_ = nullptr;            // child of this dialog
  QCheckBox* days_[7] = {};              // children of this dialog, Monday first
  QComboBox* station_ = nullptr;         // child of this dialog
  QSpinBox* volume_ = nullptr;           // child of this dialog
  QDialogButtonBox* buttons_ = nullptr;  // child of this dialog
};

// UI thread only; the clock and the stations outlive it.
class AlarmsDialog : public QDialog {
  Q_OBJECT

 public:
  AlarmsDialog(alarms::AlarmClock& clock, const stations::StationListModel& stations,
               std::function<void(const QString& text)> showError, QWidget* parent = nullptr);

  // How an alarm reads in the list: "06:45  Mon, Tue  Morning Radio  40 %".
  static QString describe(const alarms::Alarm& alarm);

 private:
  void fill();
  void add();
  void edit();
  void remove();
  void keep(std::vector<alarms::Alarm> list);
  int selected() const;

  alarms::AlarmClock& clock_;
  const stations::StationListModel& stations_;
  const std::function<void(const QString&)> showError_;
  QListWidget* list_ = nullptr;    // child of this dialog
  QLabel* next_ = nullptr;         // child of this dialog
  QPushButton* edit_ = nullptr;    // child of this dialog
  QPushButton* remove_ = nullptr;  // child of this dialog
  bool filling_ = false;
};
