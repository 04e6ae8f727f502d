// The recorder's policy over a scripted audio library and a clock moved by hand: the
// station opened ahead and recorded from the start, a window joined late records what
// is left, overlapping schedules record each on a stream of its own, a station that
// does not answer is told of and tried again with growing pauses until it answers, a
// schedule taken out ends its recording, the end of the window and the recorder's end
// (the player's exit) end the recording and free its stream, a window that got no
// sound says so, and a file that cannot be read is never written over.

#include <QSignalSpy>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "player/recording_schedule/scheduled_recorder.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace recording_schedule;

namespace {

constexpr std::uint8_t kFri = 16;
const QDateTime kFriday = QDateTime(QDate(2027, 1, 8), QTime(20, 30));

Schedule Friday(const char* station, QTime start, int minutes) {
  return {station, QString("http://127.0.0.1/") + station, start, minutes, kFri, {}};
}

scripted_audio::Station Failing(int code) {
  scripted_audio::Station station;
  station.error = code;
  return station;
}

scripted_audio::Station Hanging() {
  scripted_audio::Station station;
  station.hang = true;
  return station;
}

int LiveRecordings() {
  int live = 0;
  for (const scripted_audio::Recording& recording : scripted_audio::Recordings()) live += recording.active;
  return live;
}

}  // namespace

class ScheduledRecorderTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test_support::TempDir> folder_;
  QDateTime now_;

  std::unique_ptr<ScheduledRecorder> makeRecorder(const std::vector<Schedule>& schedules) {
    auto recorder = std::make_unique<ScheduledRecorder>(
        folder_->Path() / kScheduleFileName,
        [this] {
          return RecordTarget{folder_->File("records").c_str(), true};
        },
        nullptr);
    recorder->setClock([this] { return now_; });
    recorder->load();
    if (!schedules.empty()) recorder->setSchedules(schedules);
    return recorder;
  }

 private slots:
  void init() {
    scripted_audio::Reset();
    BASS_Init(1, 44100, 0, 0, nullptr);
    folder_ = std::make_unique<test_support::TempDir>("quillon-schedule-");
    now_ = kFriday;
  }

  void aWindowJoinedLateRecordsWhatIsLeftThenEnds() {
    auto recorder = makeRecorder({Friday("Jazz", QTime(20, 0), 60)});
    QSignalSpy began(recorder.get(), &ScheduledRecorder::began), ended(recorder.get(), &ScheduledRecorder::ended);
    QTRY_COMPARE(scripted_audio::Recordings().size(), 1u);
    const scripted_audio::Recording recording = scripted_audio::Recordings()[0];
    QCOMPARE(recording.name, std::string("Jazz"));
    QCOMPARE(recording.flags, static_cast<DWORD>(BASS_RECORD_SPLIT));
    QCOMPARE(recording.behindMs, 0u);
    QCOMPARE(scripted_audio::VolumeAtPlay(recording.stream), -1.0f);  // never played, never heard
    QTRY_COMPARE(began.size(), 1);
    QCOMPARE(began[0][1].toDateTime(), QDateTime(QDate(2027, 1, 8), QTime(21, 0)));
    scripted_audio::SetRecordedMs(recording.handle, 1000);
    recorder->check();
    now_ = QDateTime(QDate(2027, 1, 8), QTime(21, 0));
    recorder->check();
    QCOMPARE(LiveRecordings(), 0);
    QVERIFY(scripted_audio::IsFreed(recording.stream));
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(ended[0][1].toString(), QString());
    // The same window is not begun again.
    now_ = kFriday;
    recorder->check();
    QCOMPARE(scripted_audio::Recordings().size(), 1u);
  }

  void theStationIsOpenedAheadAndRecordedFromTheStart() {
    now_ = QDateTime(QDate(2027, 1, 8), QTime(19, 59, 59, 400));
    auto recorder = makeRecorder({Friday("Jazz", QTime(20, 0), 60)});
    QTRY_COMPARE(scripted_audio::Streams().size(), 1u);
    QVERIFY(scripted_audio::Recordings().empty());
    now_ = QDateTime(QDate(2027, 1, 8), QTime(20, 0));
    QTRY_COMPARE_WITH_TIMEOUT(scripted_audio::Recordings().size(), 1u, 2000);
    QCOMPARE(scripted_audio::Recordings()[0].stream, scripted_audio::Streams()[0]);
  }

  void overlappingSchedulesRecordEachOnItsOwn() {
    auto recorder = makeRecorder({Friday("Jazz", QTime(20, 0), 60), Friday("News", QTime(20, 15), 30)});
    QTRY_COMPARE(LiveRecordings(), 2);
    QCOMPARE(scripted_audio::LiveStreams(), 2);
    QCOMPARE(recorder->recording(), (QStringList{"Jazz", "News"}));
  }

  void aStationThatDoesNotAnswerIsToldAndTriedAgain() {
    const Schedule gone = Friday("Gone", QTime(20, 0), 60);
    scripted_audio::SetStation(gone.address.toStdU16String(), Failing(BASS_ERROR_FILEOPEN));
    auto recorder = makeRecorder({gone});
    QSignalSpy trouble(recorder.get(), &ScheduledRecorder::trouble), ended(recorder.get(), &ScheduledRecorder::ended);
    QTRY_COMPARE(trouble.size(), 1);
    const QString text = trouble[0][1].toString();
    QVERIFY2(text.contains("could not start: the station cannot be reached") && text.contains("tried again until"),
             qPrintable(text));
    // 0.25 s, then 1 s: three tries within 1.5 s, told once.
    QTRY_VERIFY_WITH_TIMEOUT(scripted_audio::OpenedUrls().size() >= 3, 3000);
    QVERIFY(scripted_audio::OpenedUrls().size() <= 4);
    QCOMPARE(trouble.size(), 1);
    scripted_audio::SetStation(gone.address.toStdU16String(), {});
    QTRY_VERIFY_WITH_TIMEOUT(LiveRecordings() == 1, 5000);
    // The recording began but nothing came: its end says so.
    now_ = QDateTime(QDate(2027, 1, 8), QTime(21, 0));
    recorder->check();
    QTRY_COMPARE(ended.size(), 1);
    QVERIFY2(ended[0][1].toString().contains("got no sound"), qPrintable(ended[0][1].toString()));
  }

  void aScheduleTakenOutEndsItsRecording() {
    auto recorder = makeRecorder({Friday("Jazz", QTime(20, 0), 60), Friday("News", QTime(20, 15), 30)});
    QTRY_COMPARE(LiveRecordings(), 2);
    QCOMPARE(recorder->setSchedules({Friday("News", QTime(20, 15), 30)}), QString());
    QCOMPARE(LiveRecordings(), 1);
    QCOMPARE(recorder->recording(), QStringList{"News"});
    std::ifstream file(folder_->Path() / kScheduleFileName);
    std::string line;
    std::getline(file, line);
    QCOMPARE(line, std::string("Fri\t20:15\t30\thttp://127.0.0.1/News\tNews"));
  }

  // A file that cannot be read (here a folder in its place) is told of and never
  // written over.
  void aFileThatCannotBeReadIsNotWrittenOver() {
    std::filesystem::create_directory(folder_->Path() / kScheduleFileName);
    ScheduledRecorder recorder(
        folder_->Path() / kScheduleFileName, [] { return RecordTarget{}; }, nullptr);
    QVERIFY(!recorder.load().isEmpty());
    QVERIFY(!recorder.setSchedules({Friday("Jazz", QTime(20, 0), 60)}).isEmpty());
    QVERIFY(std::filesystem::is_directory(folder_->Path() / kScheduleFileName));
  }

  void theRecordersEndEndsItsRecordings() {
    auto recorder = makeRecorder({Friday("Jazz", QTime(20, 0), 60)});
    QTRY_COMPARE(LiveRecordings(), 1);
    const HSTREAM stream = scripted_audio::Recordings()[0].stream;
    recorder.reset();
    QCOMPARE(LiveRecordings(), 0);
    QVERIFY(scripted_audio::IsFreed(stream));
  }

  void aStationStillOpeningAtTheEndIsFreedWhenItOpens() {
    const Schedule slow = Friday("Slow", QTime(20, 0), 60);
    scripted_audio::SetStation(slow.address.toStdU16String(), Hanging());
    auto recorder = makeRecorder({slow});
    QTRY_COMPARE(scripted_audio::HangingOpens(), 1);
    recorder.reset();
    scripted_audio::ReleaseHangingOpens(true);
    QTRY_COMPARE(scripted_audio::Streams().size(), 1u);
    QTRY_VERIFY(scripted_audio::IsFreed(scripted_audio::Streams()[0]));
    QVERIFY(scripted_audio::Recordings().empty());
  }
};

QTEST_GUILESS_MAIN(ScheduledRecorderTest)
#include "scheduled_recorder_test.moc"
