// The station dialog over a scripted audio library: Save tries the address and saves
// a station that plays; one that does not is saved only on "Save anyway"; Cancel stops
// a check that waits; a name the filter changes is shown as it will be stored.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "platform/audio/include/quillaudio.h"
#include "player/playback/session.h"
#include "player/shell/station_dialog.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace sa = scripted_audio;

// Drives a StationDialog through its child widgets, found by object name, against an audio library
// whose answer for an address is scripted. A test that needs an answer scripts it before it clicks
// Save, then waits with the QTRY macros, since a check ends later, through the event loop. The
// session must outlive the dialog that refers to it, so cleanup destroys the dialog first.
class StationDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<playback::Session> session_;
  std::unique_ptr<StationDialog> dialog_;

  // Shown without exec(), so the test goes on and clicks for itself. The reference is good until
  // the next open() or cleanup().
  StationDialog& open(const StationFields& fields) {
    dialog_ = std::make_unique<StationDialog>(QStringLiteral("Add station"), fields, QStringList{"Jazz", "Rock"},
                                              *session_, nullptr);
    dialog_->show();
    return *dialog_;
  }

  QPushButton* save() const { return dialog_->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save); }
  QPushButton* cancel() const { return dialog_->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel); }
  QString result() const { return dialog_->findChild<QLabel*>("checkResult")->text(); }

 private slots:
  void init() {
    sa::Reset();
    session_ = std::make_unique<playback::Session>();
    QVERIFY(session_->startOutput().deviceOpened);
  }

  void cleanup() {
    dialog_.reset();
    session_.reset();
  }

  void aStationThatPlaysIsSavedWithItsFields() {
    sa::Station station;
    // The headers give the expected result line its parts: audio/aacp shows as AAC, icy-br:64 as
    // 64 kbit/s.
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "content-type: audio/aacp", "icy-br:64"})}};
    sa::SetStation(u"http://radio.test/aac", station);
    StationDialog& dialog = open({"Smooth", "", ""});
    // The spaces around the address must be gone from fields().
    dialog.findChild<QLineEdit*>("addressField")->setText(" http://radio.test/aac ");
    dialog.findChild<QComboBox*>("groupField")->setCurrentText("Jazz");
    save()->click();
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(result(), QString("plays: AAC, 64 kbit/s"));
    QCOMPARE(dialog.fields().name, QString("Smooth"));
    QCOMPARE(dialog.fields().address, QString("http://radio.test/aac"));
    QCOMPARE(dialog.fields().group, QString("Jazz"));
    // Compared at once: the stream the check opened has to be freed by the time the dialog
    // accepts.
    QCOMPARE(sa::LiveStreams(), 0);
  }

  void anAddressThatDoesNotPlayIsSavedOnlyWhenAskedAgain() {
    sa::Station refused;
    refused.error = BASS_ERROR_FILEOPEN;
    sa::SetStation(u"http://gone.test/", refused);
    StationDialog& dialog = open({"Gone", "http://gone.test/", ""});
    save()->click();
    QTRY_VERIFY(result().startsWith("does not play: the address cannot be opened"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(save()->text(), QString("&Save anyway"));
    // A new address is tried anew.
    dialog.findChild<QLineEdit*>("addressField")->setText("http://gone.test/x");
    // The edit alone, without a click, takes back the offer to save anyway.
    QCOMPARE(save()->text(), QString("&Save"));
    dialog.findChild<QLineEdit*>("addressField")->setText("http://gone.test/");
    // Even the address that failed before is checked again, as the edits between dropped its
    // result.
    save()->click();
    QTRY_VERIFY(save()->text() == "&Save anyway");
    save()->click();
    // No wait here: the second click saves without another check.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  void cancelStopsWaitingForACheck() {
    sa::Station hanging;
    hanging.hang = true;
    sa::SetStation(u"http://slow.test/", hanging);
    StationDialog& dialog = open({"Slow", "http://slow.test/", ""});
    save()->click();
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QVERIFY(!save()->isEnabled());
    QCOMPARE(result(), QString("Trying the address..."));
    // While a check waits, Cancel ends the check only; the second click below closes the dialog.
    cancel()->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(save()->isEnabled());
    QCOMPARE(result(), QString("The check was cancelled."));
    // Its late answer changes nothing.
    sa::ReleaseHangingOpens();
    QVERIFY(session_->waitForWorkers(std::chrono::milliseconds(5000)));
    // The worker has finished, so an answer it posted is delivered here; without this the
    // comparison could pass before the answer came.
    QCoreApplication::processEvents();
    QCOMPARE(result(), QString("The check was cancelled."));
    cancel()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  void aNameTheFilterChangesIsShownAsStored() {
    StationDialog& dialog = open({"R&B / Soul: 24*7", "http://soul.test/", ""});
    auto* stored = dialog.findChild<QLabel*>("storedName");
    QVERIFY(stored->isVisible());
    // The filter drops &, /, : and *. Both spaces around the slash stay, hence two in a row.
    QCOMPARE(stored->text(), QString("Stored as: RB  Soul 247"));
    dialog.findChild<QLineEdit*>("nameField")->setText("Soul");
    QVERIFY(!stored->isVisible());
    QCOMPARE(dialog.fields().name, QString("Soul"));
  }

  void aStationNeedsANameAndAnAddress() {
    open({"", "http://x.test/", ""});
    save()->click();
    QCOMPARE(result(), QString("A station needs a name."));
    dialog_->findChild<QLineEdit*>("nameField")->setText("X");
    dialog_->findChild<QLineEdit*>("addressField")->clear();
    save()->click();
    QCOMPARE(result(), QString("A station needs an address."));
    // Both refusals came before a stream was opened.
    QCOMPARE(sa::Streams().size(), std::size_t{0});
  }
};

QTEST_MAIN(StationDialogTest)
#include "station_dialog_test.moc"
