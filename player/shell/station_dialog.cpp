/*
 * Lets the user edit a station's fields and accepts them only after the address has been tried.
 * Save starts a check in the session and locks the fields; the session's report, the time limit or
 * Cancel ends it and unlocks them. A check that plays accepts the dialog at once, while a failure
 * or timeout remembers the address, so that the next Save accepts it untried. The number of the
 * running check ties a report to its request, and editing the address forgets the earlier result.
 */
#include "player/shell/station_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/name_filter.h"
#include "player/playback/session.h"

namespace {

// Only marked for translation here; tr() looks them up when the button changes, so the context
// must stay the class name.
constexpr char kSaveText[] = QT_TRANSLATE_NOOP("StationDialog", "&Save");
constexpr char kSaveAnywayText[] = QT_TRANSLATE_NOOP("StationDialog", "&Save anyway");

// Shared by fields() and the "Stored as" label, so the preview matches what is handed back.
QString StoredName(const QString& name) {
  return QString::fromStdU16String(
      catalogue::StripInvalidChars(name.trimmed().toStdU16String(), catalogue::kInvalidNameChars));
}

}  // namespace

StationDialog::StationDialog(const QString& caption, const StationFields& initial, const QStringList& groups,
                             playback::Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("stationDialog"));
  name_ = new QLineEdit(initial.name, this);
  name_->setObjectName(QStringLiteral("nameField"));
  name_->setAccessibleName(tr("Name"));
  storedName_ = new QLabel(this);
  storedName_->setObjectName(QStringLiteral("storedName"));
  // Plain text keeps a name that looks like markup from being rendered.
  storedName_->setTextFormat(Qt::PlainText);
  address_ = new QLineEdit(initial.address, this);
  address_->setObjectName(QStringLiteral("addressField"));
  address_->setAccessibleName(tr("Address"));
  address_->setPlaceholderText(QStringLiteral("http://"));
  address_->setMinimumWidth(360);
  group_ = new QComboBox(this);
  group_->setObjectName(QStringLiteral("groupField"));
  group_->setAccessibleName(tr("Group"));
  group_->setEditable(true);
  group_->addItems(groups);
  group_->setCurrentText(initial.group);
  checkResult_ = new QLabel(this);
  checkResult_->setObjectName(QStringLiteral("checkResult"));
  checkResult_->setAccessibleName(tr("Address check"));
  checkResult_->setTextFormat(Qt::PlainText);
  checkResult_->setWordWrap(true);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  saveButton_ = buttons_->button(QDialogButtonBox::Save);
  saveButton_->setText(tr(kSaveText));
  saveButton_->setAccessibleName(tr("Save"));
  buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));

  auto* form = new QFormLayout;
  form->addRow(tr("&Name:"), name_);
  form->addRow(QString(), storedName_);
  form->addRow(tr("&Address:"), address_);
  form->addRow(tr("&Group:"), group_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(checkResult_);
  layout->addWidget(buttons_);

  checkLimit_.setSingleShot(true);
  checkLimit_.setInterval(kCheckLimitMs);
  connect(&checkLimit_, &QTimer::timeout, this,
          [this] { warn(tr("does not play: the server did not answer within %1 seconds").arg(kCheckLimitMs / 1000)); });
  connect(&session_, &playback::Session::addressChecked, this, &StationDialog::checkFinished);
  connect(saveButton_, &QPushButton::clicked, this, &StationDialog::save);
  connect(buttons_, &QDialogButtonBox::rejected, this, [this] {
    // Cancel while the check runs stops waiting for it; otherwise it closes.
    if (check_ != 0) {
      // checkedAddress_ is left alone here, so the next Save tries the address again instead of
      // accepting it.
      stopChecking(tr("The check was cancelled."));
      return;
    }
    reject();
  });
  connect(name_, &QLineEdit::textChanged, this, &StationDialog::fieldsEdited);
  connect(address_, &QLineEdit::textChanged, this, &StationDialog::fieldsEdited);
  showStoredName();
  fieldsEdited();
}

StationFields StationDialog::fields() const {
  return {StoredName(name_->text()), address_->text().trimmed(), group_->currentText().trimmed()};
}

QString StationDialog::checkText() const {
  return checkResult_->text();
}

void StationDialog::save() {
  // Tested after filtering: a name that the filter leaves with nothing counts as missing.
  const StationFields stored = fields();
  if (stored.name.isEmpty()) {
    checkResult_->setText(tr("A station needs a name."));
    name_->setFocus();
    return;
  }
  if (stored.address.isEmpty()) {
    checkResult_->setText(tr("A station needs an address."));
    address_->setFocus();
    return;
  }
  // Tried already: a station that plays is saved, and one that did not only when the
  // user presses Save once more after the warning.
  if (stored.address == checkedAddress_) {
    accept();
    return;
  }
  // The number must not be 0, which means that no check is running.
  check_ = session_.checkAddress(stored.address);
  checkLimit_.start();
  checkResult_->setText(tr("Trying the address..."));
  saveButton_->setEnabled(false);
  // With the fields locked, the address cannot drift from the one being tried; Cancel stays
  // usable.
  name_->setEnabled(false);
  address_->setEnabled(false);
  group_->setEnabled(false);
}

void StationDialog::checkFinished(int check, bool plays, const QString& text) {
  // After a timeout check_ is 0, so a late "plays" for that check cannot close the dialog.
  if (check != check_) return;
  if (!plays) {
    warn(text);
    return;
  }
  stopChecking(text);
  accept();
}

void StationDialog::warn(const QString& text) {
  stopChecking(text);
  // Still the address that was tried, since the fields were locked until just now.
  checkedAddress_ = fields().address;
  saveButton_->setText(tr(kSaveAnywayText));
}

void StationDialog::stopChecking(const QString& text) {
  // A check that is given up on still ends on its worker; its report is then stale.
  check_ = 0;
  checkLimit_.stop();
  checkResult_->setText(text);
  saveButton_->setEnabled(true);
  name_->setEnabled(true);
  address_->setEnabled(true);
  group_->setEnabled(true);
}

void StationDialog::fieldsEdited() {
  showStoredName();
  // A new address is tried anew.
  if (fields().address != checkedAddress_) {
    checkedAddress_.clear();
    saveButton_->setText(tr(kSaveText));
  }
}

void StationDialog::showStoredName() {
  const QString stored = StoredName(name_->text());
  // Compared with the trimmed text, so blanks at the ends alone do not bring up the label.
  const bool changed = stored != name_->text().trimmed();
  storedName_->setVisible(changed);
  storedName_->setText(changed ? tr("Stored as: %1").arg(stored) : QString());
}
