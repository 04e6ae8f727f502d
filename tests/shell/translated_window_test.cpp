// The window in every language it is translated into: each fixed control's texts fit
// its room, measured with the control's font as the window draws it, and Alt reaches
// one control for each letter in every menu, the window and the station dialog. A
// caption may take a smaller size to fit (English "Find stations..." does under some
// fonts), but never one much smaller than the window's: a translation that needs that
// is shortened.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "platform/fileio/file_access.h"
#include "player/shell/main_window.h"
#include "player/shell/station_dialog.h"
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

// The letter Alt reaches in a caption, in lower case; none without a single "&".
QChar Mnemonic(const QString& text) {
  static const QRegularExpression single(QStringLiteral("&(?!&)"));
  const qsizetype at = text.indexOf(single);
  return at < 0 || at + 1 >= text.size() ? QChar() : text.at(at + 1).toLower();
}

// Each caption but the one replaced by face in turn, for a control that changes face.
QList<QStringList> WithFaces(const QStringList& captions, const QString& face, const QStringList& others) {
  QList<QStringList> sets{captions};
  const qsizetype at = captions.indexOf(face);
  if (at < 0) return sets;
  for (const QString& other : others) {
    QStringList changed = captions;
    changed[at] = other;
    sets << changed;
  }
  return sets;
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
    if (text.count(QRegularExpression(QStringLiteral("&(?!&)"))) > 1) {
      overflows_ << QStringLiteral("%1: '%2' has more than one '&'").arg(control.objectName(), text);
    }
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

  // Records each letter that two captions of one place (a menu, a window) give Alt.
  void checkMnemonics(const QString& place, const QStringList& captions) {
    QHash<QChar, QString> taken;
    for (const QString& caption : captions) {
      const QChar letter = Mnemonic(caption);
      if (letter.isNull()) continue;
      if (taken.contains(letter)) {
        overflows_ << QStringLiteral("%1: '%2' and '%3' share Alt+%4").arg(place, taken[letter], caption, letter);
      }
      taken.insert(letter, caption);
    }
  }

  // A menu and its submenus; those of the menu bar with each face of its Play.
  void checkMenus(const QMenu& menu, bool playFaces) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      captions << action->text();
      if (action->menu() != nullptr) checkMenus(*action->menu(), playFaces);
    }
    const QStringList otherFaces = playFaces ? QStringList{Translated("WindowCommands", "&Stop")} : QStringList();
    for (const QStringList& set : WithFaces(captions, Translated("WindowCommands", "&Play"), otherFaces)) {
      checkMnemonics(Drawn(menu.title()), set);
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
    // The title leaves room for the frame's edges at both ends.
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

    // Alt reaches one control for each letter: in every menu, and in the window among
    // the menu bar's titles and the buttons.
    checkEveryMnemonic(window);
    overflows_.removeDuplicates();
    QVERIFY2(overflows_.isEmpty(), qPrintable(overflows_.join(QStringLiteral("\n"))));
  }

 private:
  void checkEveryMnemonic(MainWindow& window) {
    const MainWindowWidgets w = Widgets(window);
    QStringList windowCaptions;
    for (const QAction* menu : MenuBarOf(window).actions()) {
      windowCaptions << menu->text();
      if (menu->menu() != nullptr) checkMenus(*menu->menu(), true);
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) windowCaptions << button->text();
    for (const QStringList& set :
         WithFaces(windowCaptions, w.playButton->text(), {Translated("MainWindow", "&Stop")})) {
      checkMnemonics(QStringLiteral("window"), set);
    }

    // The station dialog's labels and buttons, "Save anyway" among them.
    StationDialog dialog(Translated("StationListActions", "Add station"), {}, {}, SessionOf(window), &window);
    QStringList dialogCaptions;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) dialogCaptions << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) dialogCaptions << button->text();
    for (const QStringList& set : WithFaces(dialogCaptions, Translated("StationDialog", "&Save"),
                                            {Translated("StationDialog", "&Save anyway")})) {
      checkMnemonics(QStringLiteral("station dialog"), set);
    }

    // The station list's context menu.
    QMenu context;
    context.setTitle(QStringLiteral("context menu"));
    ActionsOf(window).fillMenu(context, 0);
    checkMenus(context, false);
  }
};

QTEST_MAIN(TranslatedWindowTest)
#include "translated_window_test.moc"
