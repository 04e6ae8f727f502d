/*
 * Two dialogs edit the alarms held by the clock. The list dialog keeps no alarms of its own: each
 * command copies the clock's vector, changes the copy and passes it to keep, which hands it to the
 * clock and rebuilds the rows from what the clock then holds. A row number is therefore also an
 * index into the clock's alarms. The editor works on a copy of one alarm, and its result is read
 * with alarm() only after exec has returned Accepted, so Cancel changes nothing.
 */
#include "player/shell/alarms_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "player/alarms/alarm_clock.h"
#include "player/stations/station_list_model.h"
#include "player/weekdays/weekdays.h"

namespace {

// Qt counts days from 1 for Monday to 7 for Sunday; the day arrays and bits here count from 0,
// hence the shifts by one.
QString DayName(int qtDay) {
  return QLocale().dayName(qtDay, QLocale::ShortFormat);
}

}  // namespace

AlarmEditor::AlarmEditor(const stations::StationListModel& stations, const alarms::Alarm& alarm, QWidget* parent)
    : QDialog(parent), alarm_(alarm) {
  setObjectName(QStringLiteral("alarmEditor"));
  setWindowTitle(tr("Alarm"));
  auto* form = new QFormLayout(this);
  time_ = new QTimeEdit(alarm.time.isValid() ? alarm.time : QTime(7, 0), this);
  time_->setObjectName(QStringLiteral("alarmTime"));
  time_->setDisplayFormat(QStringLiteral("HH:mm"));
  form->addRow(tr("&Time:"), time_);
  auto* dayRow = new QHBoxLayout;
  for (int day = 1; day <= 7; ++day) {
    // A reference to the pointer, so that the assignment below fills days_ itself: day 1, Monday,
    // goes to days_[0].
    QCheckBox*& box = days_[day - 1];
    box = new QCheckBox(DayName(day), this);
    box->setObjectName(QStringLiteral("alarmDay%1").arg(day));
    // Set before toggled is connected: updateOk uses station_ and buttons_, which are still null
    // at this point.
    box->setChecked(weekdays::On(alarm.days, day));
    connect(box, &QCheckBox::toggled, this, &AlarmEditor::updateOk);
    dayRow->addWidget(box);
  }
  form->addRow(tr("Days:"), dayRow);
  station_ = new QComboBox(this);
  station_->setObjectName(QStringLiteral("alarmStation"));
  for (int row = 0; row < stations.rowCount(); ++row) {
    const stations::StationLookup found = stations.station(row);
    // Skipped rows make the box's index differ from the station's row, so the address travels as
    // the item's data and is what identifies a station.
    if (!found.station || found.station->address.isEmpty()) continue;
    station_->addItem(found.station->name, found.station->address);
  }
  // A station gone from the list since stays the alarm's until another is chosen.
  if (!alarm.address.isEmpty() && station_->findData(alarm.address) < 0) {
    station_->addItem(alarm.station.isEmpty() ? alarm.address : alarm.station, alarm.address);
  }
  // A new alarm has no address, so findData gives -1 and the first station is chosen. With no
  // stations at all the box stays without a current item.
  station_->setCurrentIndex(std::max(0, station_->findData(alarm.address)));
  form->addRow(tr("&Station:"), station_);
  volume_ = new QSpinBox(this);
  volume_->setObjectName(QStringLiteral("alarmVolume"));
  // The range comes before the value because a spin box clamps to its range: under the default of
  // 0 to 99, a volume of 100 would become 99.
  volume_->setRange(alarms::kLowestVolume, 100);
  volume_->setSuffix(QStringLiteral(" %"));
  volume_->setValue(alarm.volume);
  form->addRow(tr("&Volume:"), volume_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->setObjectName(QStringLiteral("alarmButtons"));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons_);
  updateOk();
}

// Starts from the alarm given to the constructor, so that fields without a control here, such as
// enabled, pass through an edit unchanged.
alarms::Alarm AlarmEditor::alarm() const {
  alarms::Alarm alarm = alarm_;
  alarm.time = time_->time();
  alarm.days = 0;
  for (int day = 0; day < 7; ++day) {
    // Bit 0 is Monday: Monday and Wednesday checked give 1 | 4 = 5.
    if (days_[day]->isChecked()) alarm.days |= 1u << day;
  }
  alarm.station = station_->currentText();
  alarm.address = station_->currentData().toString();
  alarm.volume = volume_->value();
  return alarm;
}

// An alarm needs at least one day and a station. The stations do not change after the constructor,
// so only the day boxes are connected to this.
void AlarmEditor::updateOk() {
  const bool anyDay =
      std::any_of(std::begin(days_), std::end(days_), [](const QCheckBox* box) { return box->isChecked(); });
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(anyDay && station_->count() > 0);
}

AlarmsDialog::AlarmsDialog(alarms::AlarmClock& clock, const stations::StationListModel& stations,
                           std::function<void(const QString& text)> showError, QWidget* parent)
    : QDialog(parent), clock_(clock), stations_(stations), showError_(std::move(showError)) {
  setObjectName(QStringLiteral("alarmsDialog"));
  setWindowTitle(tr("Alarms"));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(tr("Alarms go off while Quillon runs, also hidden in the tray."), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("alarmList"));
  layout->addWidget(list_);
  next_ = new QLabel(this);
  next_->setObjectName(QStringLiteral("nextAlarm"));
  layout->addWidget(next_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* add = buttons->addButton(tr("&Add..."), QDialogButtonBox::ActionRole);
  add->setObjectName(QStringLiteral("addAlarm"));
  edit_ = buttons->addButton(tr("&Edit..."), QDialogButtonBox::ActionRole);
  edit_->setObjectName(QStringLiteral("editAlarm"));
  remove_ = buttons->addButton(tr("&Remove"), QDialogButtonBox::ActionRole);
  remove_->setObjectName(QStringLiteral("removeAlarm"));
  layout->addWidget(buttons);
  // Close has the reject role, so it arrives as rejected and not as accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(add, &QPushButton::clicked, this, &AlarmsDialog::add);
  connect(edit_, &QPushButton::clicked, this, &AlarmsDialog::edit);
  connect(remove_, &QPushButton::clicked, this, &AlarmsDialog::remove);
  connect(list_, &QListWidget::itemDoubleClicked, this, &AlarmsDialog::edit);
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    edit_->setEnabled(selected() >= 0);
    remove_->setEnabled(selected() >= 0);
  });
  // The box beside each alarm switches it on and off.
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Creating and checking the rows in fill also raises itemChanged; without this test a
    // half-built list would be written back to the clock.
    if (filling_) return;
    std::vector<alarms::Alarm> list = clock_.alarms();
    const int row = list_->row(item);
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    list[static_cast<std::size_t>(row)].enabled = item->checkState() == Qt::Checked;
    // keep clears the list widget and so deletes item; nothing may use item after this call.
    keep(std::move(list));
  });
  fill();
}

QString AlarmsDialog::describe(const alarms::Alarm& alarm) {
  // One pass: a "%1" in a station's name stays as it is.
  return tr("%1  %2  %3  %4 %")
      .arg(QLocale().toString(alarm.time, QLocale::ShortFormat), weekdays::ShownText(alarm.days),
           alarm.station.isEmpty() ? alarm.address : alarm.station, QString::number(alarm.volume));
}

void AlarmsDialog::fill() {
  filling_ = true;
  // Read before clear, which leaves no current row.
  const int keepRow = list_->currentRow();
  list_->clear();
  for (const alarms::Alarm& alarm : clock_.alarms()) {
    auto* item = new QListWidgetItem(describe(alarm), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(alarm.enabled ? Qt::Checked : Qt::Unchecked);
  }
  // Keeps the selection in place or moves it to the new last row: with row 2 of three removed,
  // min(2, 1) selects row 1. An empty list gives -1, no selection.
  list_->setCurrentRow(std::min(keepRow, list_->count() - 1));
  // Set here as well as in the signal handler: when the first fill finds no alarms, the row stays
  // -1, no currentRowChanged comes, and the buttons would remain enabled.
  edit_->setEnabled(selected() >= 0);
  remove_->setEnabled(selected() >= 0);
  const std::optional<QDateTime> next = clock_.nextFire();
  next_->setText(next ? tr("Next alarm: %1").arg(QLocale().toString(next->toLocalTime(), QStringLiteral("ddd HH:mm")))
                      : tr("No alarm is on."));
  filling_ = false;
}

// Gives -1 unless the row exists in the clock's list too, so edit and remove can index the vector
// after testing for a negative value alone.
int AlarmsDialog::selected() const {
  const int row = list_->currentRow();
  return row >= 0 && row < static_cast<int>(clock_.alarms().size()) ? row : -1;
}

void AlarmsDialog::add() {
  alarms::Alarm fresh;
  fresh.time = QTime(7, 0);
  fresh.days = 0x1f;  // Monday to Friday
  AlarmEditor editor(stations_, fresh, this);
  if (editor.exec() != QDialog::Accepted) return;
  std::vector<alarms::Alarm> list = clock_.alarms();
  list.push_back(editor.alarm());
  keep(std::move(list));
  // fill has restored the earlier selection; the new alarm was appended, so the last row is
  // selected instead.
  list_->setCurrentRow(list_->count() - 1);
}

void AlarmsDialog::edit() {
  const int row = selected();
  if (row < 0) return;
  std::vector<alarms::Alarm> list = clock_.alarms();
  AlarmEditor editor(stations_, list[static_cast<std::size_t>(row)], this);
  if (editor.exec() != QDialog::Accepted) return;
  list[static_cast<std::size_t>(row)] = editor.alarm();
  keep(std::move(list));
}

void AlarmsDialog::remove() {
  const int row = selected();
  if (row < 0) return;
  std::vector<alarms::Alarm> list = clock_.alarms();
  // With row 1 of three erased, fill keeps row 1 current, which is now the alarm that followed.
  list.erase(list.begin() + row);
  keep(std::move(list));
}

// The rows are rebuilt before the error is told, so the list behind the message already shows what
// the clock holds. An empty text means success; showError_ is tested because calling an empty
// std::function throws.
void AlarmsDialog::keep(std::vector<alarms::Alarm> list) {
  const QString failure = clock_.setAlarms(std::move(list));
  fill();
  if (!failure.isEmpty() && showError_) showError_(failure);
}
