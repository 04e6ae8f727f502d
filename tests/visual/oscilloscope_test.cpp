// The oscilloscope's picture, pixel by pixel.

#include <QtTest>

#include <cstdint>
#include <filesystem>

#include "player/visual/oscilloscope.h"
#include "player/visual/scope_view.h"

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Packs two signed samples into one word, low half first. The cast to 16 bits unsigned comes
// before the widening, otherwise a negative low sample would extend its sign over the high half.
// Word(-32768, 32767) is 0x7FFF8000.
std::uint32_t Word(std::int16_t low, std::int16_t high) {
  return static_cast<std::uint16_t>(low) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16);
}

visual::WaveData Filled(std::uint32_t word) {
  visual::WaveData data{};
  data.fill(word);
  return data;
}

// The rows of column x that hold the colour, top to bottom.
QList<int> RowsOf(const QImage& picture, int x, QRgb colour) {
  // Coordinates are the image's own pixels, so at a pixel ratio of 2 column 512 belongs to point
  // 256 of the trace.
  QList<int> rows;
  for (int y = 0; y < picture.height(); ++y) {
    if (picture.pixel(x, y) == colour) rows << y;
  }
  return rows;
}

// Counting over the whole picture finds stray pixels that checks of single columns would miss.
int Count(const QImage& picture, QRgb colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

}  // namespace

// Each test builds its own scope and view, so no trace carries over. A slot ending in _data fills
// the table for the slot of the same name, which Qt Test then runs once per row.
class OscilloscopeTest : public QObject {
  Q_OBJECT

 private slots:
  // Tests that set nothing rely on these values: scale 50 fixes their expected rows, and mode 0
  // with stride 1 gives the line through the first 257 words.
  void defaults() {
    const visual::Oscilloscope scope(265, 73);
    QCOMPARE(scope.backgroundColour(), visual::Colour{0});
    QCOMPARE(scope.scale(), 50);
    QCOMPARE(scope.penColour(), visual::Colour{0xFFFFFF});
    QCOMPARE(scope.mode(), 0);
    QCOMPARE(scope.stride(), 1);
    QVERIFY(scope.clearsEachFrame());
    QCOMPARE(scope.picture().size(), QSize(265, 73));
  }

  // The rows fit this sum: each half times 50 / 65536, cut toward zero, then the two averaged and
  // cut again, added to the base row 50. 16384 gives 12.5, so 12 and row 62. -1400 gives -1.07, so
  // -1 and row 49, where rounding down would give 48. 32767 with -32768 gives 24 and -25, whose
  // average -0.5 becomes 0.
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
    visual::Oscilloscope scope(300, 100);
    visual::ScopeView view;
    scope.draw(view, Filled(Word(static_cast<std::int16_t>(low), static_cast<std::int16_t>(high))), 0, 50);
    const QImage& picture = scope.picture();
    for (int x : {0, 1, 128, 256}) QCOMPARE(RowsOf(picture, x, kWhite), QList<int>{row});
    // The line runs over points 0 to 256, one pixel per column for a level trace, so 257 in all
    // and nothing to the right of column 256.
    QCOMPARE(Count(picture, kWhite), 257);
    // draw also hands the finished picture to the view.
    QCOMPARE(view.picture(), picture);
  }

  void silenceIsAFlatLineAtTheDesignSize() {
    visual::Oscilloscope scope(265, 73);
    visual::ScopeView view;
    scope.draw(view, Filled(0), 0, 50);
    const QImage& picture = scope.picture();
    for (int x = 0; x <= 256; ++x) QCOMPARE(RowsOf(picture, x, kWhite), QList<int>{50});
    for (int x = 257; x < 265; ++x) QVERIFY(RowsOf(picture, x, kWhite).isEmpty());
    QCOMPARE(Count(picture, kWhite), 257);
  }

  // At twice the density the picture has twice the pixels each way and the trace
  // is drawn in them, two pixels thick, where it lies at the window's own density.
  void aDenseScreenGetsItsOwnPixels() {
    visual::Oscilloscope scope(265, 73, 2.0);
    visual::ScopeView view;
    QCOMPARE(scope.picture().size(), QSize(530, 146));
    QCOMPARE(scope.picture().devicePixelRatio(), 2.0);
    scope.draw(view, Filled(0), 0, 50);
    const QImage& picture = scope.picture();
    // Row 50 becomes pixel rows 100 and 101. The last point, 256, starts at pixel 512 and is two
    // wide, so 513 is the last column and the trace covers 514 columns.
    for (int x : {0, 1, 256, 513}) QCOMPARE(RowsOf(picture, x, kWhite), QList<int>({100, 101}));
    QVERIFY(RowsOf(picture, 514, kWhite).isEmpty());
    QCOMPARE(Count(picture, kWhite), 2 * 514);
    QCOMPARE(view.picture().devicePixelRatio(), 2.0);
    // A rise is joined at the screen's pixels: no step is wider than one pixel.
    visual::WaveData data{};
    // Point 5 lies at pixel column 10 and its neighbour, point 4, at column 8, so the rising
    // stroke must be found in columns 8 to 10.
    data[5] = Word(-32768, -32768);  // row 25: pixel 50
    scope.draw(view, data, 0, 50);
    for (int y = 50; y <= 100; ++y) {
      QVERIFY2(RowsOf(scope.picture(), 8, kWhite).contains(y) || RowsOf(scope.picture(), 9, kWhite).contains(y) ||
                   RowsOf(scope.picture(), 10, kWhite).contains(y),
               qPrintable(QString::number(y)));
    }
  }

  void rowsBelowThePictureAreCut() {
    visual::Oscilloscope scope(265, 73);
    visual::ScopeView view;
    // Full scale lands on row 74 of a picture whose last row is 72. The trace has to vanish there
    // and not be pushed onto the edge row.
    scope.draw(view, Filled(Word(32767, 32767)), 0, 50);
    QCOMPARE(Count(scope.picture(), kWhite), 0);
    // The halves give 24 and 23, whose average 23.5 is cut to 23, one row too low to show.
    scope.draw(view, Filled(Word(32000, 31000)), 0, 50);  // v 23: row 73
    QCOMPARE(Count(scope.picture(), kWhite), 0);
    scope.draw(view, Filled(Word(30000, 30000)), 0, 50);  // v 22: row 72, the last
    QCOMPARE(RowsOf(scope.picture(), 10, kWhite), QList<int>{72});
  }

  void aRiseIsJoinedWithoutGaps() {
    visual::Oscilloscope scope(300, 100);
    visual::ScopeView view;
    visual::WaveData data{};
    data[5] = Word(-32768, -32768);  // from row 50 up to 25 and back
    scope.draw(view, data, 0, 50);
    const QImage& picture = scope.picture();
    // The stroke covers 26 rows between two neighbouring columns, so each row may have its pixel
    // in either column, but no row may lack one.
    for (int y = 25; y <= 50; ++y)
      QVERIFY2(picture.pixel(4, y) == kWhite || picture.pixel(5, y) == kWhite, qPrintable(QString::number(y)));
  }

  void modes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("pointZeroShows");
    // Both halves -32768: every point at v -25, row 25.
    QTest::newRow("lines") << 0 << 257 << true;
    // A bar fills rows 25 to 50, both included, which makes 26 pixels in each of 256 columns.
    // Column 0 stays empty for bars and dots; only the line mode has a pixel there, as the start
    // of its first stroke.
    QTest::newRow("bars from the zero line") << 1 << 256 * 26 << false;
    QTest::newRow("dots") << 2 << 256 << false;
    QTest::newRow("other: nothing") << 3 << 0 << false;
    QTest::newRow("negative: nothing") << -1 << 0 << false;
  }

  void modes() {
    QFETCH(int, mode);
    QFETCH(int, pixels);
    QFETCH(bool, pointZeroShows);
    visual::Oscilloscope scope(300, 100);
    // Values outside 0 to 2 are accepted here, and draw then leaves the picture without a trace.
    scope.setMode(mode);
    visual::ScopeView view;
    scope.draw(view, Filled(Word(-32768, -32768)), 0, 50);
    QCOMPARE(Count(scope.picture(), kWhite), pixels);
    QCOMPARE(scope.picture().pixel(0, 25) == kWhite, pointZeroShows);
  }

  void tracesPileUpWithoutClearing() {
    visual::Oscilloscope scope(300, 100);
    visual::ScopeView view;
    scope.setClearsEachFrame(false);
    scope.draw(view, Filled(0), 0, 50);
    scope.draw(view, Filled(Word(-32768, -32768)), 0, 50);
    // The first trace, at row 50, is still there beside the second one at row 25.
    QCOMPARE(RowsOf(scope.picture(), 100, kWhite), (QList<int>{25, 50}));
    scope.setClearsEachFrame(true);
    scope.draw(view, Filled(0), 0, 50);
    // With clearing on again, one frame has to remove both piled-up traces, not just the most
    // recent one.
    QCOMPARE(RowsOf(scope.picture(), 100, kWhite), QList<int>{50});
  }

  void coloursAndPlacement() {
    visual::Oscilloscope scope(300, 100);
    scope.setBackgroundColour(0x0000FF);  // red in the low byte
    scope.setPenColour(0xFF0000);         // blue
    scope.setScale(100);
    visual::ScopeView view;
    // At scale 100 the value is -32768 * 100 / 65536 = -50, and from base row 60 that is row 10.
    // The left offset 10 moves the 257 points to columns 10 to 266.
    scope.draw(view, Filled(Word(-32768, -32768)), 10, 60);
    QCOMPARE(scope.picture().pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(RowsOf(scope.picture(), 10, qRgb(0, 0, 255)), QList<int>{10});
    QCOMPARE(RowsOf(scope.picture(), 266, qRgb(0, 0, 255)), QList<int>{10});
    QVERIFY(RowsOf(scope.picture(), 267, qRgb(0, 0, 255)).isEmpty());
  }

  void backgroundPicture() {
    visual::Oscilloscope scope(300, 100);
    visual::ScopeView view;
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    // With false the picture is handed over but not shown, so the background colour remains.
    scope.setBackground(false, green);
    scope.draw(view, Filled(0), 0, 50);
    QCOMPARE(scope.picture().pixel(5, 5), kBlack);
    scope.setBackground(true, green);
    scope.draw(view, Filled(0), 0, 50);
    QCOMPARE(scope.picture().pixel(5, 5), qRgb(0, 255, 0));
    // The green picture is 20 pixels wide and is neither stretched nor tiled: column 25 keeps the
    // background colour. The trace at row 50 is drawn over the background.
    QCOMPARE(scope.picture().pixel(25, 5), kBlack);
    QCOMPARE(scope.picture().pixel(5, 50), kWhite);
  }

  // Each frame clears and copies only what the last trace and the new one cover: after
  // any run of frames the picture, and the view's copy, are what one frame drawn on a
  // fresh picture gives, while the trace moves, the mode and the background change.
  void onlyTheChangedPixelsAreRedrawn() {
    struct Frame {
      std::int32_t mode;
      std::int16_t value;  // the sample of every word's two halves
      bool background;     // the background picture in place of the colour
      qreal ratio;
    };
    // The order matters, because each frame is drawn over what the one before it left: the level
    // jumps to both sides, the mode changes with and without a background picture, and the last
    // two frames change the pixel ratio.
    const Frame frames[] = {
        {visual::kScopeLines, 0, false, 1.0},      {visual::kScopeLines, 30000, false, 1.0},
        {visual::kScopeLines, -30000, false, 1.0}, {visual::kScopeBars, 12000, false, 1.0},
        {visual::kScopeDots, -5000, false, 1.0},   {visual::kScopeLines, 20000, true, 1.0},
        {visual::kScopeBars, -20000, true, 1.0},   {visual::kScopeLines, 0, false, 1.0},
        {visual::kScopeLines, 25000, false, 2.0},  {visual::kScopeBars, -25000, false, 2.0},
    };
    // The pattern repeats only every 7 columns and 5 rows, so a background restored from the wrong
    // place shows up as a difference.
    QImage stripes(300, 100, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y) {
      for (int x = 0; x < stripes.width(); ++x) stripes.setPixel(x, y, qRgb(x % 7 * 30, y % 5 * 50, 90));
    }
    const auto scopeOf = [&stripes](const Frame& frame) {
      auto scope = std::make_unique<visual::Oscilloscope>(265, 73, frame.ratio);
      scope->setMode(frame.mode);
      scope->setBackground(frame.background, stripes);
      return scope;
    };
    // A wave that rises across the trace, so that lines, bars and dots all move.
    const auto wave = [](std::int16_t value) {
      visual::WaveData data{};
      // A sawtooth that climbs from 0 to value over 64 words and starts again. The product is
      // computed as int: 30000 * 63 would not fit in 16 bits.
      for (std::size_t i = 0; i < data.size(); ++i) {
        const auto v = static_cast<std::int16_t>(value * static_cast<int>(i % 64) / 63);
        data[i] = Word(v, v);
      }
      return data;
    };
    visual::ScopeView view;
    std::unique_ptr<visual::Oscilloscope> scope;
    bool background = false;
    for (const Frame& frame : frames) {
      // The pixel ratio is fixed at construction, so a new ratio needs a new scope. The view is
      // kept throughout and has to follow the change of size.
      if (!scope || scope->pixelRatio() != frame.ratio) {
        scope = scopeOf(frame);
        background = frame.background;
      }
      scope->setMode(frame.mode);
      // Set only when it changes: a frame that keeps it clears only the last trace.
      if (frame.background != background) scope->setBackground(frame.background, stripes);
      background = frame.background;
      scope->draw(view, wave(frame.value), 0, 50);
      visual::ScopeView freshView;
      // The reference scope draws this frame only, into a view of its own, so the long-lived view
      // is not touched by it.
      const std::unique_ptr<visual::Oscilloscope> fresh = scopeOf(frame);
      fresh->draw(freshView, wave(frame.value), 0, 50);
      QCOMPARE(scope->picture(), fresh->picture());
      QCOMPARE(view.picture(), scope->picture());
    }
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
    visual::WaveData data{};
    // Words 0 to 256 stay silent and the loud ones start at 257. The last point, 256, therefore
    // reveals the stride: with 1 it reads word 256 and lies at row 50, with 2 it reads word 512
    // and lies at row 25.
    for (std::size_t i = 257; i < data.size(); ++i) data[i] = Word(-32768, -32768);
    visual::Oscilloscope scope(300, 100);
    scope.setStride(stride);
    visual::ScopeView view;
    scope.draw(view, data, 0, 50);
    QCOMPARE(RowsOf(scope.picture(), 256, kWhite), QList<int>{row});
  }
};

QTEST_MAIN(OscilloscopeTest)
#include "oscilloscope_test.moc"
