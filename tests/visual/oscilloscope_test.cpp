// The oscilloscope's picture, pixel by pixel, and the render tick that feeds it.

#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <memory>

#include "platform/fileio/file_access.h"
#include "player/playback/playback_state.h"
#include "player/shell/Unit1.h"
#include "player/visual/osc_vis.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

std::uint32_t Word(std::int16_t low, std::int16_t high) {
  return static_cast<std::uint16_t>(low) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16);
}

TWaveData Filled(std::uint32_t word) {
  TWaveData data{};
  data.fill(word);
  return data;
}

// The rows of column x that hold the colour, top to bottom.
QList<int> RowsOf(const QImage& picture, int x, QRgb colour) {
  QList<int> rows;
  for (int y = 0; y < picture.height(); ++y) {
    if (picture.pixel(x, y) == colour) rows << y;
  }
  return rows;
}

int Count(const QImage& picture, QRgb colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

}  // namespace

class OscilloscopeTest : public QObject {
  Q_OBJECT

 private slots:
  void defaults() {
    const TOcilloScope scope(265, 73);
    QCOMPARE(scope.BackColor(), TColor{0});
    QCOMPARE(scope.Offset(), 50);
    QCOMPARE(scope.Pen(), TColor{0xFFFFFF});
    QCOMPARE(scope.Mode(), 0);
    QCOMPARE(scope.Res(), 1);
    QVERIFY(scope.FrameClear());
    QCOMPARE(scope.Picture().size(), QSize(265, 73));
  }

  void valuesLandOnTheirRows_data() {
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("row");
    QTest::newRow("silence") << 0 << 0 << 50;
    QTest::newRow("both halves 32767") << 32767 << 32767 << 74;
    QTest::newRow("both halves -32768") << -32768 << -32768 << 25;
    QTest::newRow("32767 with -32768") << 32767 << -32768 << 50;
    QTest::newRow("half scale") << 16384 << 16384 << 62;
    QTest::newRow("truncated toward zero") << -1400 << -1400 << 49;
  }

  void valuesLandOnTheirRows() {
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, row);
    TOcilloScope scope(300, 100);
    TPaintBox box;
    scope.Draw(box, Filled(Word(static_cast<std::int16_t>(low), static_cast<std::int16_t>(high))), 0, 50);
    const QImage& picture = scope.Picture();
    for (int x : {0, 1, 128, 256}) QCOMPARE(RowsOf(picture, x, kWhite), QList<int>{row});
    QCOMPARE(Count(picture, kWhite), 257);
    QCOMPARE(box.Picture(), picture);
  }

  void silenceIsAFlatLineAtTheDesignSize() {
    TOcilloScope scope(265, 73);
    TPaintBox box;
    scope.Draw(box, Filled(0), 0, 50);
    const QImage& picture = scope.Picture();
    for (int x = 0; x <= 256; ++x) QCOMPARE(RowsOf(picture, x, kWhite), QList<int>{50});
    for (int x = 257; x < 265; ++x) QVERIFY(RowsOf(picture, x, kWhite).isEmpty());
    QCOMPARE(Count(picture, kWhite), 257);
  }

  void rowsBelowThePictureAreCut() {
    TOcilloScope scope(265, 73);
    TPaintBox box;
    scope.Draw(box, Filled(Word(32767, 32767)), 0, 50);
    QCOMPARE(Count(scope.Picture(), kWhite), 0);
    scope.Draw(box, Filled(Word(32000, 31000)), 0, 50);  // v 23: row 73
    QCOMPARE(Count(scope.Picture(), kWhite), 0);
    scope.Draw(box, Filled(Word(30000, 30000)), 0, 50);  // v 22: row 72, the last
    QCOMPARE(RowsOf(scope.Picture(), 10, kWhite), QList<int>{72});
  }

  void aRiseIsJoinedWithoutGaps() {
    TOcilloScope scope(300, 100);
    TPaintBox box;
    TWaveData data{};
    data[5] = Word(-32768, -32768);  // from row 50 up to 25 and back
    scope.Draw(box, data, 0, 50);
    const QImage& picture = scope.Picture();
    for (int y = 25; y <= 50; ++y) QVERIFY2(picture.pixel(4, y) == kWhite || picture.pixel(5, y) == kWhite, qPrintable(QString::number(y)));
  }

  void modes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("pointZeroShows");
    // Both halves -32768: every point at v -25, row 25.
    QTest::newRow("lines") << 0 << 257 << true;
    QTest::newRow("bars from the zero line") << 1 << 256 * 26 << false;
    QTest::newRow("dots") << 2 << 256 << false;
    QTest::newRow("other: nothing") << 3 << 0 << false;
    QTest::newRow("negative: nothing") << -1 << 0 << false;
  }

  void modes() {
    QFETCH(int, mode);
    QFETCH(int, pixels);
    QFETCH(bool, pointZeroShows);
    TOcilloScope scope(300, 100);
    scope.SetMode(mode);
    TPaintBox box;
    scope.Draw(box, Filled(Word(-32768, -32768)), 0, 50);
    QCOMPARE(Count(scope.Picture(), kWhite), pixels);
    QCOMPARE(scope.Picture().pixel(0, 25) == kWhite, pointZeroShows);
  }

  void tracesPileUpWithoutClearing() {
    TOcilloScope scope(300, 100);
    TPaintBox box;
    scope.SetFrameClear(false);
    scope.Draw(box, Filled(0), 0, 50);
    scope.Draw(box, Filled(Word(-32768, -32768)), 0, 50);
    QCOMPARE(RowsOf(scope.Picture(), 100, kWhite), (QList<int>{25, 50}));
    scope.SetFrameClear(true);
    scope.Draw(box, Filled(0), 0, 50);
    QCOMPARE(RowsOf(scope.Picture(), 100, kWhite), QList<int>{50});
  }

  void coloursAndPlacement() {
    TOcilloScope scope(300, 100);
    scope.SetBackColor(0x0000FF);  // red in the low byte
    scope.SetPen(0xFF0000);        // blue
    scope.SetOffset(100);
    TPaintBox box;
    scope.Draw(box, Filled(Word(-32768, -32768)), 10, 60);
    QCOMPARE(scope.Picture().pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(RowsOf(scope.Picture(), 10, qRgb(0, 0, 255)), QList<int>{10});
    QCOMPARE(RowsOf(scope.Picture(), 266, qRgb(0, 0, 255)), QList<int>{10});
    QVERIFY(RowsOf(scope.Picture(), 267, qRgb(0, 0, 255)).isEmpty());
  }

  void backgroundPicture() {
    TOcilloScope scope(300, 100);
    TPaintBox box;
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    scope.SetBackGround(false, green);
    scope.Draw(box, Filled(0), 0, 50);
    QCOMPARE(scope.Picture().pixel(5, 5), kBlack);
    scope.SetBackGround(true, green);
    scope.Draw(box, Filled(0), 0, 50);
    QCOMPARE(scope.Picture().pixel(5, 5), qRgb(0, 255, 0));
    QCOMPARE(scope.Picture().pixel(25, 5), kBlack);
    QCOMPARE(scope.Picture().pixel(5, 50), kWhite);
  }

  void strideOutsideItsRangeReadsEveryWord_data() {
    QTest::addColumn<int>("stride");
    QTest::addColumn<int>("row");
    QTest::newRow("2 reads the loud words") << 2 << 25;
    QTest::newRow("8") << 8 << 25;
    QTest::newRow("0 is taken as 1") << 0 << 50;
    QTest::newRow("9 is taken as 1") << 9 << 50;
    QTest::newRow("negative is taken as 1") << -3 << 50;
  }

  void strideOutsideItsRangeReadsEveryWord() {
    QFETCH(int, stride);
    QFETCH(int, row);
    TWaveData data{};
    for (std::size_t i = 257; i < data.size(); ++i) data[i] = Word(-32768, -32768);
    TOcilloScope scope(300, 100);
    scope.SetRes(stride);
    TPaintBox box;
    scope.Draw(box, data, 0, 50);
    QCOMPARE(RowsOf(scope.Picture(), 256, kWhite), QList<int>{row});
  }

  void renderTickDrawsOnlyWhatIsSeen() {
    QTemporaryDir dir;
    fileio::WriteWholeFile(std::filesystem::path(dir.path().toStdString()) / "favorites.m3u",
                           "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://one.test/\r\n");
    scripted_audio::Reset();
    {
      TForm1 form(dir.path().toStdString());
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      // Nothing plays: nothing is drawn.
      form.TimerRenderTimer();
      QVERIFY(form.PaintFrame->Picture().isNull());

      form.ScrollBar1->setValue(30);
      form.Button1Click();
      QTRY_VERIFY(ConnectThread == 0);
      const HSTREAM stream = scripted_audio::LastStream();
      form.TimerRenderTimer();
      QCOMPARE(form.PaintFrame->Picture().size(), QSize(265, 73));
      QCOMPARE(RowsOf(form.PaintFrame->Picture(), 0, kWhite), QList<int>{50});

      // Hidden in the tray: no picture, but the volume is still applied.
      form.PaintFrame->SetPicture(QImage());
      form.hide();
      BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 1.0f);
      form.TimerRenderTimer();
      QVERIFY(form.PaintFrame->Picture().isNull());
      QCOMPARE(scripted_audio::Volume(stream), 0.3f);
    }
    scripted_audio::Reset();
  }
};

QTEST_MAIN(OscilloscopeTest)
#include "oscilloscope_test.moc"
