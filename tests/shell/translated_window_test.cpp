// The window in every language it is translated into: each fixed control's texts fit
// its room, measured with the control's font as the window draws it. A caption may take
// a smaller size to fit (English "Find stations..." does under some fonts), but never
// one much smaller than the window's: a translation that needs that is shortened.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "platform/fileio/file_access.h"
#include "player/shell/main_window.h"
#include "player/shell/translations.h"
#include "player/shell/volume_controls.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace sa = scripted_audio;

namespace {

// How far below the window's font a caption may shrink to fit.
constexpr qreal kMostShrinkPoints = 1.5;

const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://alpha.test/live\r\n";

// The note the panel gives its transport buttons' captions.
constexpr char kShortCaption[] = "a button's caption, 62 px wide";

QString Translated(const char* context, const char* text, const char* note = nullptr) {
  return QCoreApplication::translate(context, text, note);
}

// A caption as drawn: the mnemonic's "&" takes no room.
QString Drawn(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The room a push button's caption has: its width less the style's margins and frame,
// and less its icon.
int CaptionRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const QStyle& style = *button.style();
  int room = button.width() - style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button) -
             2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
  if (!button.icon().isNull()) room -= button.iconSize().width() + 4;
  return room;
}

// "pauseButton: 'Fortsetzen' is 63 px wide in 58 px"
QString Overflow(const QWidget& control, const QString& text, int advance, int room) {
  return QStringLiteral("%1: '%2' is %3 px wide in %4 px").arg(control.objectName(), text).arg(advance).arg(room);
}

}  // namespace

class TranslatedWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;
  QStringList overflows_;

  // Records text, as drawn in the control's font, where it is wider than room, or where
  // that font had to shrink too far below the window's.
  void measure(const QWidget& control, const QString& text, int room) {
    const int advance = control.fontMetrics().horizontalAdvance(Drawn(text));
    if (advance > room) overflows_ << Overflow(control, Drawn(text), advance, room);
    const qreal smallest = control.window()->font().pointSizeF() - kMostShrinkPoints;
    if (control.font().pointSizeF() < smallest) {
      overflows_ << QStringLiteral("%1: shrunk to %2 pt").arg(control.objectName()).arg(control.font().pointSizeF());
    }
  }

  // Every text a button of the window or its panel shows.
  void measureButtons(const MainWindow& window) {
    const QHash<QString, QStringList> otherFaces{
        {QStringLiteral("playButton"), {Translated("MainWindow", "&Stop")}},
        {QStringLiteral("pauseButton"),
         {Translated("NowPlayingPanel", "Pause", kShortCaption),
          Translated("NowPlayingPanel", "Resume", kShortCaption)}},
        {QStringLiteral("recordButton"), {Translated("NowPlayingPanel", "Record", kShortCaption)}},
    };
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
      QStringList texts = otherFaces.value(button->objectName());
      texts << button->text();
      for (const QString& text : texts) measure(*button, text, CaptionRoom(*button));
    }
  }

 private slots:
  void init() {
    dir_ = std::make_unique<test_support::TempDir>();
    sa::Reset();
    overflows_.clear();
    fileio::WriteWholeFile(dir_->Path() / "favorites.m3u", kStations);
  }

  void cleanup() {
    QLocale::setDefault(QLocale::c());
    sa::Reset();
  }

  void everyFixedControlsTextFits_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en_US", "de_DE", "fr_FR", "es_ES"}) QTest::newRow(language) << language;
  }

  void everyFixedControlsTextFits() {
    QFETCH(QString, language);
    const QLocale locale(language);
    QLocale::setDefault(locale);
    const Translations translations(locale);
    QCOMPARE(translations.ownLoaded(), language != QLatin1String("en_US"));
    MainWindow window(dir_->Path(), desktop_);
    const MainWindowWidgets w = Widgets(window);

    measureButtons(window);

    // The volume's caption, at its widest, ends before the bar.
    const int captionRoom = w.volumeBar->x() - w.volumeLabel->x() - 1;
    for (const bool muted : {false, true}) {
      const QString caption = VolumeControls::caption(100, muted);
      measure(*w.volumeLabel, caption, captionRoom);
    }

    // The frame's caption with all it may say but the rare note of a full disk, and the
    // panel's live mark.
    const QString frameCaption =
        QStringList{Translated("TimeShiftControls", "Currently playing") + QStringLiteral(" -12:15"),
                    Translated("TimeShiftControls", "paused"), Translated("TimeShiftControls", "recording"),
                    Translated("control::SleepTimer", "sleep in %1:%2").arg(89).arg(59)}
            .join(QStringLiteral(", "));
    measure(*w.nowPlayingFrame, frameCaption, w.nowPlayingFrame->width() - 16);
    const QLabel& livePoint = Named<QLabel>(PanelOf(window), "livePoint");
    measure(livePoint, livePoint.text(), livePoint.width());

    // The menu bar's titles in one row within the window.
    const QMenuBar& menuBar = MenuBarOf(window);
    const QList<QAction*> menus = menuBar.actions();
    QVERIFY(!menus.isEmpty());
    for (const QAction* menu : menus) {
      const QRect place = menuBar.actionGeometry(const_cast<QAction*>(menu));
      if (place.top() != menuBar.actionGeometry(menus.first()).top() || place.right() >= window.width()) {
        overflows_ << QStringLiteral("menu bar: '%1' leaves the row").arg(Drawn(menu->text()));
      }
    }

    overflows_.removeDuplicates();
    QVERIFY2(overflows_.isEmpty(), qPrintable(overflows_.join(QStringLiteral("\n"))));
  }
};

QTEST_MAIN(TranslatedWindowTest)
#include "translated_window_test.moc"
