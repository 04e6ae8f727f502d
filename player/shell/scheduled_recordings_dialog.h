#pragma once
// "Scheduled recordings": the list of recordings planned, and the fields of one: the
// station from the list, the start, the length (or the end), the days of the week or
// one date. Add puts the fields in as a new recording, Change over the one selected,
// Remove takes it out; each writes the file at once.

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

#include "player/recording_schedule/schedule.h"

class DesktopServices;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace recording_schedule {
class ScheduledRecorder;
}

struct ScheduleStation {
  QString name;
  QString address;
};

// UI thread only.
class ScheduledRecordingsDialog : public QDialog {
  Q_OBJECT

 public:
  // recorder and desktop outlive the dialog.
  ScheduledRecordingsDialog(recording_schedule::ScheduledRecorder& recorder, DesktopServices& desktop,
                            std::vector<ScheduleStation> stations, QWidget* parent);

  // The schedule the fields describe now.
  recording_schedule::Schedule edited() const;
  void add();
  void change();
  void remove();

 private:
  void buildFields();
  void showList();
  void showSelected();
  void store(std::vector<recording_schedule::Schedule> schedules);
  void endFromLength();
  void lengthFromEnd();

  recording_schedule::ScheduledRecorder& recorder_;
  DesktopServices& desktop_;
  std::vector<ScheduleStation> stations_;
  QTableWidget* list_ = nullptr;
  QComboBox* station_ = nullptr;
  QTimeEdit* start_ = nullptr;
  QSpinBox* minutes_ = nullptr;
  QTimeEdit* end_ = nullptr;
  QRadioButton* weekly_ = nullptr;
  QRadioButton* once_ = nullptr;
  std::array<QCheckBox*, 7> days_{};
  QDateEdit* date_ = nullptr;
};
