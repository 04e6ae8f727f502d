// The window's render tick feeds the oscilloscope only while a station plays and the
// window is seen.

#include <QtTest>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/visual/scope_view.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// The rows of column x that hold the colour, top to bottom.
QList<int> RowsOf(const QImage& picture, int x, QRgb colour) {
  QList<int> rows;
  for (int y = 0; y < picture.height(); ++y) {
    if (picture.pixel(x, y) == colour) rows << y;
  }
  return rows;
}

}  // namespace

class ScopeRenderTickTest : public QObject {
  Q_OBJECT

 private slots:
  void renderTickDrawsOnlyWhatIsSeen() {
    test_support::TempDir dir;
    fileio::WriteWholeFile(dir.Path() / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://one.test/\r\n");
    scripted_audio::Reset();
    {
      RecordingDesktop desktop;
      MainWindow window(dir.Path(), desktop);
      const MainWindowWidgets& widgets = Widgets(window);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // Nothing plays: nothing is drawn.
      RenderTick(window);
      QVERIFY(widgets.scopeView->picture().isNull());

      ControllerOf(window).playOrStop();
      QTRY_VERIFY(!SessionOf(window).isConnecting());
      QVERIFY(SessionOf(window).isPlaying());
      RenderTick(window);
      QCOMPARE(widgets.scopeView->picture().size(), QSize(265, 73));
      QCOMPARE(RowsOf(widgets.scopeView->picture(), 0, kWhite), QList<int>{50});

      // Hidden in the tray: no picture.
      widgets.scopeView->setPicture(QImage());
      window.hide();
      RenderTick(window);
      QVERIFY(widgets.scopeView->picture().isNull());
    }
    scripted_audio::Reset();
  }
};

QTEST_MAIN(ScopeRenderTickTest)
#include "scope_render_tick_test.moc"
