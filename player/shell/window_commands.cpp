#include "player/shell/window_commands.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QWidget>

#include <utility>

#include "player/control/player_controller.h"
#include "player/shell/widgets.h"

WindowCommands::WindowCommands(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {
  control::PlayerController& controller = parts_.controller;
  playOrStop_ = command(tr("&Play"), QKeySequence(Qt::CTRL | Qt::Key_P), [&controller] { controller.playOrStop(); });
  // Its name in the list of keys, whichever caption it shows.
  playOrStop_->setIconText(tr("Play or stop"));
  volumeUp_ = command(tr("Volume &up"), QKeySequence(Qt::CTRL | Qt::Key_Up),
                      [&controller] { controller.moveVolume(+control::PlayerController::kVolumeStep); });
  volumeDown_ = command(tr("Volume &down"), QKeySequence(Qt::CTRL | Qt::Key_Down),
                        [&controller] { controller.moveVolume(-control::PlayerController::kVolumeStep); });
  recentTitles_ = command(tr("&Recent titles..."), QKeySequence(Qt::CTRL | Qt::Key_H), parts_.showRecentTitles);
  keys_ = command(tr("&Keys"), QKeySequence(Qt::Key_F1), parts_.showKeys);
  about_ = command(tr("&About"), QKeySequence(), parts_.showAbout);
  quit_ = command(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), parts_.quit);

  connect(&controller, &control::PlayerController::faceChanged, this, &WindowCommands::refresh);
  connect(&controller, &control::PlayerController::stateChanged, this, &WindowCommands::refresh);
  connect(&controller, &control::PlayerController::volumeChanged, this, &WindowCommands::refresh);
  if (QItemSelectionModel* selection = parts_.list.selectionModel()) {
    connect(selection, &QItemSelectionModel::selectionChanged, this, &WindowCommands::refresh);
  }
  refresh();
}

QAction* WindowCommands::command(const QString& text, const QKeySequence& keys, std::function<void()> run) {
  auto* action = new QAction(text, this);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  // Added to the window, so that the key works wherever the focus is in it.
  parts_.window.addAction(action);
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  return action;
}

void WindowCommands::refresh() {
  const control::PlayerController& controller = parts_.controller;
  const playback::Session& session = controller.session();
  // The caption is the Play button's: Stop while it offers Stop.
  playOrStop_->setText(controller.offersStop() ? tr("&Stop") : tr("&Play"));
  // Play with nothing selected and nothing to go on with or stop would do nothing.
  playOrStop_->setEnabled(controller.offersStop() || session.isPaused() || session.isConnecting() ||
                          parts_.list.selectedRow() >= 0);
  volumeUp_->setEnabled(controller.volume() < 100);
  volumeDown_->setEnabled(controller.volume() > 0);
}
