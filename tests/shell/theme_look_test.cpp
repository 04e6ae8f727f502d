// The window under a light, a dark and a high-contrast palette (Fusion, offscreen):
// what a dark palette would hide, the volume bar's handle and the rims of the Play
// button's pictures, stands out from what it lies on, and a disabled menu entry is not
// drawn brighter than the others; under the light palette the volume bar and the menus
// are Fusion's own, pixel for pixel.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/fileio/file_access.h"
#include "player/shell/contrast.h"
#include "player/shell/desktop_style.h"
#include "player/shell/main_window.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace {

// Paints real widgets into images and measures their pixels. The _data slots supply palettes built
// by PaletteOf; a test makes one the application's palette, grabs the widget or its icon, and
// holds the contrast or luminance of chosen pixels against a limit. The light tests instead
// compare whole pictures with the same widget drawn by a plain Fusion style. The application's
// palette is shared by the whole run, so initTestCase keeps the light one and init puts it back
// before each test row.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://alpha.test/live\r\n";

// The least contrast of a control's or a picture's edge against what surrounds it.
constexpr double kEdgeContrast = 3.0;

// Filled by position from lists of colour names, so the order of the members is what gives each
// string its role; a member added in the middle shifts the ones after it.
struct Roles {
  QColor window, windowText, base, text, button, buttonText, light, midlight, dark, mid, shadow, highlight,
      disabledText;
};

// Two roles have no colour of their own: AlternateBase takes base, and HighlightedText takes text.
QPalette PaletteOf(const Roles& roles) {
  QPalette palette;
  const std::pair<QPalette::ColorRole, QColor> colours[] = {{QPalette::Window, roles.window},
                                                            {QPalette::WindowText, roles.windowText},
                                                            {QPalette::Base, roles.base},
                                                            {QPalette::AlternateBase, roles.base},
                                                            {QPalette::Text, roles.text},
                                                            {QPalette::Button, roles.button},
                                                            {QPalette::ButtonText, roles.buttonText},
                                                            {QPalette::Light, roles.light},
                                                            {QPalette::Midlight, roles.midlight},
                                                            {QPalette::Dark, roles.dark},
                                                            {QPalette::Mid, roles.mid},
                                                            {QPalette::Shadow, roles.shadow},
                                                            {QPalette::Highlight, roles.highlight},
                                                            {QPalette::HighlightedText, roles.text}};
  // setColor without a group sets the colour for the active, inactive and disabled groups alike.
  // The disabled text colours must therefore come after this loop, or it would overwrite them.
  for (const auto& [role, colour] : colours) palette.setColor(role, colour);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, roles.disabledText);
  }
  return palette;
}

// qt6ct's "darker" scheme, as a dark desktop gives it to Fusion.
QPalette DarkPalette() {
  // The light role, #979797, is brighter than the disabled text, #808080. The menu test needs that
  // gap: with a darker light role, an etched copy of the text would go unnoticed.
  return PaletteOf({"#222020", "#ffffff", "#3d3d3d", "#ffffff", "#424245", "#ffffff", "#979797", "#5e5c5b", "#302f2e",
                    "#4a4947", "#e7e4e0", "#12608a", "#808080"});
}

// White on black, the edges of the shades between.
QPalette HighContrastPalette() {
  // Window, base and button are all black here, so a control can be told from its surroundings by
  // its edges alone.
  return PaletteOf({"#000000", "#ffffff", "#000000", "#ffffff", "#000000", "#ffffff", "#ffffff", "#c0c0c0", "#808080",
                    "#a0a0a0", "#000000", "#00ffff", "#a0a0a0"});
}

// Rebuilds the option a scroll bar hands its style, because QScrollBar::initStyleOption is
// protected. State_Horizontal is set whatever the orientation, so this fits horizontal bars only.
// Range, position and page step must match the bar, as the style works out the handle's rectangle
// from them.
QStyleOptionSlider OptionOf(const QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.state |= QStyle::State_Horizontal;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.subControls = QStyle::SC_All;
  return option;
}

// The opaque pixels of picture next to a see-through one or the edge: its rim, each
// laid over background as the button shows it.
std::vector<QColor> RimOver(const QImage& picture, const QColor& background) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  // Opaque means at least half covered. The bounds test comes first, so pixel() is not asked for a
  // point outside; such a point counts as see-through, which makes an opaque pixel on the image's
  // border part of the rim.
  const auto opaque = [&image](int x, int y) {
    return image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) >= 128;
  };
  std::vector<QColor> rim;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Only the four direct neighbours count; a pixel that touches a see-through one just at a
      // corner is not rim.
      if (!opaque(x, y) || (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1))) continue;
      const QColor pixel = QColor::fromRgba(image.pixel(x, y));
      const double a = pixel.alphaF();
      // Plain alpha blending, rounded down: a channel of 200 with alpha 128 (about 0.502) over 100
      // gives 100.4 + 49.8, so 150.
      const auto over = [a](int top, int below) { return static_cast<int>(top * a + below * (1 - a)); };
      rim.emplace_back(over(pixel.red(), background.red()), over(pixel.green(), background.green()),
                       over(pixel.blue(), background.blue()));
    }
  }
  return rim;
}

// A menu of one entry a user can choose and one disabled, drawn by style.
QImage MenuPicture(QStyle& style) {
  QMenu menu;
  menu.setStyle(&style);
  menu.addAction(QStringLiteral("Back 10 seconds"));
  menu.addAction(QStringLiteral("Forward 10 seconds"))->setEnabled(false);
  return menu.grab().toImage();
}

// For an even count this takes the upper of the two middle values: ratios 1, 2, 4, 6 give 4. Up to
// half of the pixels may thus fall short of a limit the median meets. No colours give 0, which
// fails such a limit.
double MedianContrast(const std::vector<QColor>& colours, const QColor& background) {
  std::vector<double> ratios;
  for (const QColor& colour : colours) ratios.push_back(ContrastRatio(colour, background));
  std::sort(ratios.begin(), ratios.end());
  return ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

}  // namespace

// A window is local to the test that starts it, so it is gone before init replaces the folder it
// was given. desktop_ is a single object for the whole run, so what it records carries over from
// test to test.
class ThemeLookTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;
  QPalette light_;

  // The station file is written before the window is built, so that row 0 exists for the tests
  // that select it.
  std::unique_ptr<MainWindow> start() {
    fileio::WriteWholeFile(dir_->Path() / "favorites.m3u", kStations);
    auto window = std::make_unique<MainWindow>(dir_->Path(), desktop_);
    window->show();
    return window;
  }

 private slots:
  void initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Read after setStyle, as a change of style can change the application's palette.
    light_ = QApplication::palette();
  }

  void init() {
    scripted_audio::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    QApplication::setPalette(light_);
  }

  void volumeHandleStandsOutOfTheGroove_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("volume");
    QTest::newRow("dark") << DarkPalette() << 48;
    // At 0 the handle leaves no groove on its left, so the groove's colour has to be sampled on
    // the right.
    QTest::newRow("dark, at the left end") << DarkPalette() << 0;
    QTest::newRow("high contrast") << HighContrastPalette() << 48;
  }

  void volumeHandleStandsOutOfTheGroove() {
    QFETCH(QPalette, palette);
    QFETCH(int, volume);
    QApplication::setPalette(palette);
    const auto window = start();
    QScrollBar& bar = *Widgets(*window).volumeBar;
    bar.setValue(volume);
    // The rectangles below are in the bar's own coordinates and are used directly as pixel
    // positions, which needs a picture of one pixel per unit.
    const QImage picture = bar.grab().toImage();
    const QStyleOptionSlider option = OptionOf(bar);
    const QRect handle = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    const QRect groove = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
    QVERIFY(!handle.isEmpty());
    // The groove beside the handle, on the side with more room.
    const int grooveX = handle.center().x() < groove.center().x() ? (handle.right() + groove.right()) / 2
                                                                  : (groove.left() + handle.left()) / 2;
    // With a groove from 0 to 99 and a handle from 0 to 19, the centres are 49 and 9, so the
    // sample is at (19 + 99) / 2 = 59.
    const QColor grooveColour = picture.pixelColor(grooveX, groove.center().y());
    // QRect's right() and bottom() are the last column and row inside, so all four points lie on
    // the handle itself.
    const QPoint edges[] = {{handle.center().x(), handle.top()},
                            {handle.center().x(), handle.bottom()},
                            {handle.left(), handle.center().y()},
                            {handle.right(), handle.center().y()}};
    for (const QPoint& edge : edges) {
      const double contrast = ContrastRatio(picture.pixelColor(edge), grooveColour);
      QVERIFY2(contrast >= kEdgeContrast, qPrintable(QStringLiteral("the handle's edge at (%1, %2) is %3 on %4: %5:1")
                                                         .arg(edge.x())
                                                         .arg(edge.y())
                                                         .arg(picture.pixelColor(edge).name(), grooveColour.name())
                                                         .arg(contrast, 0, 'f', 2)));
    }
  }

  void lightVolumeBarIsFusionsOwn() {
    const auto window = start();
    QScrollBar& bar = *Widgets(*window).volumeBar;
    bar.setValue(48);
    QWidget plainWindow;
    // The plain bar inherits this palette from its parent, so only the style can make the pictures
    // differ.
    plainWindow.setPalette(window->palette());
    QScrollBar plain(Qt::Horizontal, &plainWindow);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    plain.setStyle(fusion.get());
    plain.setGeometry(bar.geometry());
    // The range goes in before the value, because setValue clamps to it. Size, range, page step
    // and value together decide where the handle lies and how long it is.
    plain.setRange(bar.minimum(), bar.maximum());
    plain.setPageStep(bar.pageStep());
    plain.setValue(bar.value());
    plainWindow.show();
    QCOMPARE(bar.grab().toImage(), plain.grab().toImage());
  }

  void lightMenusAreFusionsOwn() {
    DesktopStyle desktop(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(MenuPicture(desktop), MenuPicture(*fusion));
  }

  void disabledMenuEntryIsNoBrighterThanItsText_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("dark") << DarkPalette();
    QTest::newRow("high contrast") << HighContrastPalette();
  }

  // Fusion would etch it: a copy in the palette's light colour under the grey text.
  void disabledMenuEntryIsNoBrighterThanItsText() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    DesktopStyle desktop(QStringLiteral("Fusion"));
    const QImage picture = MenuPicture(desktop);
    const double text = RelativeLuminance(palette.color(QPalette::Disabled, QPalette::Text));
    // The lower half holds the disabled entry.
    double brightest = 0;
    // The enabled entry above has white text in both palettes, which would break the limit if
    // these rows reached it.
    for (int y = picture.height() / 2; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x)
        brightest = std::max(brightest, RelativeLuminance(picture.pixelColor(x, y)));
    }
    // Smoothed text pixels lie between the dark ground and the text colour, so they stay under the
    // limit. The 0.01 is slack in luminance, not a ratio.
    QVERIFY2(brightest <= text + 0.01,
             qPrintable(QStringLiteral("a pixel of luminance %1 beside text of %2").arg(brightest).arg(text)));
  }

  void pictureRimsStandOutOfTheButton_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("playing");
    // light_ is already filled: initTestCase runs before the _data slots.
    QTest::newRow("light, Play") << light_ << false;
    QTest::newRow("light, Stop") << light_ << true;
    QTest::newRow("dark, Play") << DarkPalette() << false;
    QTest::newRow("dark, Stop") << DarkPalette() << true;
    QTest::newRow("high contrast, Play") << HighContrastPalette() << false;
    QTest::newRow("high contrast, Stop") << HighContrastPalette() << true;
  }

  // The palette changes while the window is open, as when the desktop's theme switches.
  void pictureRimsStandOutOfTheButton() {
    QFETCH(QPalette, palette);
    QFETCH(bool, playing);
    const auto window = start();
    // Playback starts before the palette switch, so the Stop picture too has to follow a change
    // made while it shows.
    if (playing) {
      Widgets(*window).stationList->selectRow(0);
      ControllerOf(*window).playOrStop();
      QTRY_VERIFY(ControllerOf(*window).offersStop());
    }
    QApplication::setPalette(palette);
    const QPushButton& button = *Widgets(*window).playButton;
    // The new palette reaches the button through events. Without the wait, the icon could be
    // measured as drawn for the old one. In the light rows nothing changes and this passes at
    // once.
    QTRY_COMPARE(button.palette().color(QPalette::Button), palette.color(QPalette::Button));
    const QColor background = button.palette().color(QPalette::Button);
    // An icon can hold a different picture for each size, so each is measured by itself.
    for (const int pixels : {16, 32}) {
      const std::vector<QColor> rim = RimOver(button.icon().pixmap(QSize(pixels, pixels)).toImage(), background);
      QVERIFY(!rim.empty());
      const double contrast = MedianContrast(rim, background);
      QVERIFY2(
          contrast >= kEdgeContrast,
          qPrintable(QStringLiteral("%1 px: the rim is %2:1 on %3").arg(pixels).arg(contrast).arg(background.name())));
    }
  }
};

// QTEST_MAIN creates the QApplication before the test object runs, so initTestCase can set its
// style. The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ThemeLookTest)
#include "theme_look_test.moc"
