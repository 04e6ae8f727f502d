/*
 * Shows the planned recordings and edits them through one set of fields. The recorder owns the
 * list, and a table row's number is the index of its schedule in recorder_.schedules(). Selecting
 * a row fills the fields through showSelected(), and edited() turns the fields back into a
 * Schedule. add(), change() and remove() each alter a copy of the list and hand it whole to
 * store(), which passes it to the recorder and redraws the table from what the recorder then
 * holds. Start, length and end are tied together by two slots that block signals so as not to set
 * each other off.
 */
#include "player/shell/scheduled_recordings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "player/recording_schedule/scheduled_recorder.h"
#include "player/shell/desktop_services.h"
#include "player/weekdays/weekdays.h"

using recording_schedule::Schedule;

namespace {

// A valid date decides first, so a schedule for one date shows that date whatever its days hold.
QString DaysText(const Schedule& schedule) {
  const QLocale locale;
  if (schedule.date.isValid()) return locale.toString(schedule.date, QLocale::ShortFormat);
  if (schedule.days == recording_schedule::kEveryDay) return ScheduledRecordingsDialog::tr("every day");
  return weekdays::ShownText(schedule.days);
}

}  // namespace

ScheduledRecordingsDialog::ScheduledRecordingsDialog(recording_schedule::ScheduledRecorder& recorder,
                                                     DesktopServices& desktop, std::vector<ScheduleStation> stations,
                                                     QWidget* parent)
    : QDialog(parent), recorder_(recorder), desktop_(desktop), stations_(std::move(stations)) {
  setWindowTitle(tr("Scheduled recordings"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QTableWidget(0, 4, this);
  list_->setObjectName(QStringLiteral("scheduleList"));
  list_->setHorizontalHeaderLabels({tr("Station"), tr("Days"), tr("Start"), tr("Minutes")});
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setAccessibleName(tr("Scheduled recordings"));
  layout->addWidget(list_);
  // Asked once, while the dialog is built; the label does not follow later changes.
  if (recorder_.unreadLines() > 0) {
    auto* unread = new QLabel(tr("Some lines of %1 could not be read; they are kept as they are.")
                                  .arg(QLatin1String(recording_schedule::kScheduleFileName)),
                              this);
    unread->setObjectName(QStringLiteral("scheduleUnreadLines"));
    unread->setWordWrap(true);
    layout->addWidget(unread);
  }
  // Needs the layout made above, to which it adds its form; called here, it puts the fields
  // between the list and the buttons.
  buildFields();
  auto* buttons = new QDialogButtonBox(this);
  // Buttons with ActionRole leave the dialog open. Only Close has the reject role, which reaches
  // reject() through the rejected signal.
  QPushButton* add = buttons->addButton(tr("&Add"), QDialogButtonBox::ActionRole);
  QPushButton* change = buttons->addButton(tr("C&hange"), QDialogButtonBox::ActionRole);
  QPushButton* remove = buttons->addButton(tr("&Remove"), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Close);
  add->setObjectName(QStringLiteral("addSchedule"));
  change->setObjectName(QStringLiteral("changeSchedule"));
  remove->setObjectName(QStringLiteral("removeSchedule"));
  connect(add, &QPushButton::clicked, this, &ScheduledRecordingsDialog::add);
  connect(change, &QPushButton::clicked, this, &ScheduledRecordingsDialog::change);
  connect(remove, &QPushButton::clicked, this, &ScheduledRecordingsDialog::remove);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Captures the button pointers by value, as the connection below keeps a copy of this lambda
  // after the constructor has returned.
  const auto selectionShown = [this, change, remove] {
    const bool selected = list_->currentRow() >= 0;
    change->setEnabled(selected);
    remove->setEnabled(selected);
  };
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this, selectionShown] {
    selectionShown();
    showSelected();
  });
  layout->addWidget(buttons);
  add->setEnabled(!stations_.empty());
  showList();
  // Nothing is selected yet and no selection signal has come, so without this call Change and
  // Remove would start out enabled.
  selectionShown();
}

void ScheduledRecordingsDialog::buildFields() {
  auto* form = new QFormLayout;
  station_ = new QComboBox(this);
  station_->setObjectName(QStringLiteral("scheduleStation"));
  // Items go in in the order of stations_, so the box's index is also the index into stations_;
  // edited() and showSelected() rely on that.
  for (const ScheduleStation& station : stations_) station_->addItem(station.name);
  form->addRow(tr("S&tation:"), station_);
  start_ = new QTimeEdit(QTime(20, 0), this);
  start_->setObjectName(QStringLiteral("scheduleStart"));
  form->addRow(tr("&Start:"), start_);
  minutes_ = new QSpinBox(this);
  minutes_->setObjectName(QStringLiteral("scheduleMinutes"));
  // The spin box holds any value set later to this range, including one worked out by
  // lengthFromEnd().
  minutes_->setRange(1, recording_schedule::kMostMinutes);
  minutes_->setValue(60);
  minutes_->setSuffix(tr(" min"));
  form->addRow(tr("&Length:"), minutes_);
  end_ = new QTimeEdit(this);
  end_->setObjectName(QStringLiteral("scheduleEnd"));
  form->addRow(tr("&End:"), end_);
  // Fills the end before the slots are connected: 20:00 and 60 minutes give 21:00.
  endFromLength();
  connect(start_, &QTimeEdit::timeChanged, this, &ScheduledRecordingsDialog::endFromLength);
  connect(minutes_, &QSpinBox::valueChanged, this, &ScheduledRecordingsDialog::endFromLength);
  connect(end_, &QTimeEdit::timeChanged, this, &ScheduledRecordingsDialog::lengthFromEnd);

  // Both radio buttons have the dialog as parent, so Qt treats them as one exclusive group:
  // checking one unchecks the other.
  weekly_ = new QRadioButton(tr("&Weekly on:"), this);
  weekly_->setChecked(true);
  auto* days = new QHBoxLayout;
  for (int i = 0; i < 7; ++i) {
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so box 0 is Monday and box 6 Sunday.
    days_[static_cast<size_t>(i)] = new QCheckBox(QLocale().dayName(i + 1, QLocale::ShortFormat), this);
    days->addWidget(days_[static_cast<size_t>(i)]);
  }
  form->addRow(weekly_, days);
  once_ = new QRadioButton(tr("&Once on:"), this);
  once_->setObjectName(QStringLiteral("scheduleOnce"));
  date_ = new QDateEdit(QDate::currentDate(), this);
  date_->setCalendarPopup(true);
  form->addRow(once_, date_);
  static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

// The result may have neither a date nor a day, when weekly is chosen and no box is checked; add()
// and change() test for that before they store it.
Schedule ScheduledRecordingsDialog::edited() const {
  Schedule schedule;
  const int row = station_->currentIndex();
  if (row >= 0 && static_cast<size_t>(row) < stations_.size()) {
    schedule.station = stations_[static_cast<size_t>(row)].name;
    schedule.address = stations_[static_cast<size_t>(row)].address;
  }
  // Built from hour and minute alone, so the start falls on a whole minute.
  schedule.start = QTime(start_->time().hour(), start_->time().minute());
  schedule.minutes = minutes_->value();
  if (once_->isChecked()) {
    schedule.date = date_->date();
    // Returns before the day boxes are read, so boxes still checked have no effect on a recording
    // for one date.
    return schedule;
  }
  for (int i = 0; i < 7; ++i) {
    // Box i sets bit i: Monday and Wednesday give 1 | 4 = 5. showSelected() reads the bits back in
    // the same order.
    if (days_[static_cast<size_t>(i)]->isChecked()) schedule.days |= static_cast<std::uint8_t>(1u << i);
  }
  return schedule;
}

void ScheduledRecordingsDialog::add() {
  const Schedule schedule = edited();
  if (!schedule.date.isValid() && schedule.days == 0) {
    desktop_.showMessage(this, {windowTitle(), tr("Choose the days of the week, or one date."), Message::Icon::None});
    return;
  }
  std::vector<Schedule> schedules = recorder_.schedules();
  schedules.push_back(schedule);
  store(std::move(schedules));
  // The new schedule was put at the back, and store() has already redrawn the rows, so the last
  // row is the one to select.
  list_->selectRow(list_->rowCount() - 1);
}

void ScheduledRecordingsDialog::change() {
  const int row = list_->currentRow();
  std::vector<Schedule> schedules = recorder_.schedules();
  // The row comes from the table but indexes the recorder's list, so it is checked against that
  // list before use; -1 means no current row.
  if (row < 0 || static_cast<size_t>(row) >= schedules.size()) return;
  const Schedule schedule = edited();
  if (!schedule.date.isValid() && schedule.days == 0) {
    desktop_.showMessage(this, {windowTitle(), tr("Choose the days of the week, or one date."), Message::Icon::None});
    return;
  }
  schedules[static_cast<size_t>(row)] = schedule;
  store(std::move(schedules));
  list_->selectRow(row);
}

void ScheduledRecordingsDialog::remove() {
  const int row = list_->currentRow();
  std::vector<Schedule> schedules = recorder_.schedules();
  if (row < 0 || static_cast<size_t>(row) >= schedules.size()) return;
  schedules.erase(schedules.begin() + row);
  store(std::move(schedules));
}

// The table is redrawn whether or not the recorder reports a failure, and before the message
// appears, so it shows what the recorder really holds.
void ScheduledRecordingsDialog::store(std::vector<Schedule> schedules) {
  const QString failure = recorder_.setSchedules(std::move(schedules));
  showList();
  if (!failure.isEmpty()) desktop_.showMessage(this, {windowTitle(), failure, Message::Icon::Error});
}

// Rewrites every cell; setItem() takes ownership of the new item and deletes the one it replaces.
void ScheduledRecordingsDialog::showList() {
  const std::vector<Schedule>& schedules = recorder_.schedules();
  list_->setRowCount(static_cast<int>(schedules.size()));
  const QLocale locale;
  for (int row = 0; row < list_->rowCount(); ++row) {
    const Schedule& schedule = schedules[static_cast<size_t>(row)];
    const QStringList cells = {schedule.station, DaysText(schedule),
                               locale.toString(schedule.start, QLocale::ShortFormat),
                               QString::number(schedule.minutes)};
    for (int column = 0; column < cells.size(); ++column)
      list_->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
}

void ScheduledRecordingsDialog::showSelected() {
  const int row = list_->currentRow();
  const std::vector<Schedule>& schedules = recorder_.schedules();
  if (row < 0 || static_cast<size_t>(row) >= schedules.size()) return;
  const Schedule& schedule = schedules[static_cast<size_t>(row)];
  for (size_t i = 0; i < stations_.size(); ++i) {
    if (stations_[i].address == schedule.address) station_->setCurrentIndex(static_cast<int>(i));
  }
  // Signals stay on here, so a changed start or length runs endFromLength() and the end field
  // follows without being set.
  start_->setTime(schedule.start);
  minutes_->setValue(schedule.minutes);
  // Qt will not uncheck the checked button of an exclusive group, so the call that passes true
  // makes the switch. Setting both covers a change in either direction.
  once_->setChecked(schedule.date.isValid());
  weekly_->setChecked(!schedule.date.isValid());
  if (schedule.date.isValid()) date_->setDate(schedule.date);
  for (int i = 0; i < 7; ++i) days_[static_cast<size_t>(i)]->setChecked(schedule.days & (1u << i));
}

// QTime wraps at midnight: 23:30 with 60 minutes gives 00:30. Blocking end_'s signals keeps
// lengthFromEnd() from answering this change.
void ScheduledRecordingsDialog::endFromLength() {
  const QSignalBlocker quiet(end_);
  end_->setTime(start_->time().addSecs(minutes_->value() * 60));
}

void ScheduledRecordingsDialog::lengthFromEnd() {
  int seconds = start_->time().secsTo(end_->time());
  // From 23:30 to 00:30 secsTo() gives -82800, and adding 86400 makes 3600, which is 60 minutes.
  // An end equal to the start counts as a full day, 1440 minutes, before the spin box applies its
  // range.
  if (seconds <= 0) seconds += 24 * 3600;  // past midnight
  // Without the blocker the new length would run endFromLength() and set the end while the user is
  // still editing it.
  const QSignalBlocker quiet(minutes_);
  minutes_->setValue(seconds / 60);
}
