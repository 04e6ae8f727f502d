#include "platform/ui/window_calls.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/test_hooks.h"

namespace {

// Windows raises shorter timer intervals to this minimum.
constexpr UINT kMinimumTimerMs = 10;

// One SendMessageW from a thread other than the window's. Guarded by Registry::mutex.
struct PendingSend {
  bool started = false;  // the procedure has begun on the UI thread
  bool done = false;     // the sender may return
  LRESULT result = 0;
};

// The logical state of one timer, changed at the moment of each SetTimer/KillTimer.
struct TimerSetting {
  UINT intervalMs = 0;
  std::uint64_t generation = 0;
};

// A Qt timer that carries out a timer setting on the UI thread.
struct PhysicalTimer {
  QTimer* timer = nullptr;  // child of the window's endpoint
  std::uint64_t generation = 0;
};

struct Window {
  // Fixed at registration; read from any thread.
  HWND handle = 0;
  WindowProcedure procedure;
  QThread* thread = nullptr;
  QPointer<QWidget> widget;
  QObject* endpoint = nullptr;  // lives on thread; receives posted sends and owns the timers

  // Shared state, guarded by Registry::mutex.
  bool alive = true;
  std::map<UINT_PTR, TimerSetting> timers;
  std::uint64_t timerGeneration = 0;
  bool timerSyncPosted = false;
  std::vector<std::shared_ptr<PendingSend>> pending;

  // UI thread only.
  std::map<UINT_PTR, PhysicalTimer> physicalTimers;
  int dispatchDepth = 0;  // procedure calls on the stack that came through the endpoint
};

// All windows of the process. mutex guards the map and the shared state of every Window;
// sendDone wakes senders blocked in SendMessageW. No window procedure and no Qt call
// that can run user code is made while mutex is held.
struct Registry {
  std::mutex mutex;
  std::condition_variable sendDone;
  std::map<HWND, std::shared_ptr<Window>> windows;
  HWND nextHandle = 1;
};

Registry& Windows() {
  // Left alive at exit on purpose: a program may end at once with its window still
  // registered, and a thread may still send or set a timer while the program ends;
  // both then find a live lock and the windows (with their endpoints) as they were.
  static Registry* const registry = std::make_unique<Registry>().release();
  return *registry;
}

std::shared_ptr<Window> FindWindow(HWND handle) {
  Registry& registry = Windows();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.windows.find(handle);
  return it == registry.windows.end() ? nullptr : it->second;
}

bool OnThreadOf(const Window& window) { return QThread::currentThread() == window.thread; }

// Calls the procedure from an event of the endpoint (UI thread).
LRESULT DispatchFromEndpoint(Window& window, UINT msg, WPARAM wParam, LPARAM lParam) {
  ++window.dispatchDepth;
  const LRESULT result = window.procedure(msg, wParam, lParam);
  --window.dispatchDepth;
  return result;
}

void DeliverSend(const std::shared_ptr<Window>& window, const std::shared_ptr<PendingSend>& send, UINT msg,
                 WPARAM wParam, LPARAM lParam) {
  Registry& registry = Windows();
  {
    std::lock_guard lock(registry.mutex);
    if (send->done || !window->alive) return;
    send->started = true;
  }
  const LRESULT result = DispatchFromEndpoint(*window, msg, wParam, lParam);
  {
    std::lock_guard lock(registry.mutex);
    send->result = result;
    send->done = true;
    std::erase(window->pending, send);
  }
  registry.sendDone.notify_all();
}

void DeliverTick(const std::shared_ptr<Window>& window, UINT_PTR id) {
  const auto physical = window->physicalTimers.find(id);
  if (physical == window->physicalTimers.end()) return;
  {
    std::lock_guard lock(Windows().mutex);
    if (!window->alive) return;
    const auto setting = window->timers.find(id);
    // A tick of a timer that has been killed or restarted since it was due is stale.
    if (setting == window->timers.end() || setting->second.generation != physical->second.generation) return;
  }
  DispatchFromEndpoint(*window, WM_TIMER, id, 0);
}

// Brings the Qt timers in line with the timer settings (UI thread).
void SyncTimers(const std::shared_ptr<Window>& window) {
  std::map<UINT_PTR, TimerSetting> settings;
  {
    std::lock_guard lock(Windows().mutex);
    window->timerSyncPosted = false;
    if (!window->alive) return;
    settings = window->timers;
  }
  for (auto& [id, physical] : window->physicalTimers) {
    if (!settings.contains(id)) {
      physical.timer->stop();
      physical.generation = 0;
    }
  }
  for (const auto& [id, setting] : settings) {
    PhysicalTimer& physical = window->physicalTimers[id];
    if (physical.timer == nullptr) {
      physical.timer = new QTimer(window->endpoint);  // owned by the endpoint
      physical.timer->setTimerType(Qt::PreciseTimer);
      const UINT_PTR timerId = id;
      std::weak_ptr<Window> weak = window;
      QObject::connect(physical.timer, &QTimer::timeout, window->endpoint, [weak, timerId] {
        if (const auto strong = weak.lock()) DeliverTick(strong, timerId);
      });
    }
    if (physical.generation == setting.generation) continue;
    physical.generation = setting.generation;
    physical.timer->start(static_cast<int>(std::max(setting.intervalMs, kMinimumTimerMs)));
  }
}

// Applies the timer settings now on the UI thread, or asks the UI thread to.
// Called with the registry's mutex held when off the UI thread.
void PostTimerSync(const std::shared_ptr<Window>& window) {
  if (window->timerSyncPosted) return;
  window->timerSyncPosted = true;
  std::weak_ptr<Window> weak = window;
  QMetaObject::invokeMethod(
      window->endpoint,
      [weak] {
        // weak was written under the registry's mutex by the posting thread.
        std::shared_ptr<Window> strong;
        {
          std::lock_guard lock(Windows().mutex);
          strong = weak.lock();
        }
        if (strong) SyncTimers(strong);
      },
      Qt::QueuedConnection);
}

void ChangeTimers(HWND handle, const std::function<bool(Window&)>& change, bool& changed) {
  Registry& registry = Windows();
  std::shared_ptr<Window> window;
  {
    std::lock_guard lock(registry.mutex);
    const auto it = registry.windows.find(handle);
    if (it == registry.windows.end()) return;
    window = it->second;
    changed = change(*window);
    if (!OnThreadOf(*window)) {
      PostTimerSync(window);
      return;
    }
  }
  SyncTimers(window);
}

// Test hooks, guarded by hookMutex.
std::mutex hookMutex;
quillui::MessageBoxHook messageBoxHook;
quillui::MessageBeepHook messageBeepHook;
quillui::ShellExecuteHook shellExecuteHook;

template <typename Hook>
Hook CopyHook(const Hook& hook) {
  std::lock_guard lock(hookMutex);
  return hook;
}

std::u16string Text(LPCWSTR text) { return text == nullptr ? std::u16string() : std::u16string(text); }

// Runs work on the GUI thread and waits for it.
template <typename Work>
void OnGuiThread(Work work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}

QMessageBox::Icon BoxIcon(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int ShowMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) {
  QWidget* parent = nullptr;
  if (const auto window = FindWindow(owner); window && OnThreadOf(*window)) parent = window->widget.data();
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdU16String(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setIcon(BoxIcon(type));
  if ((type & 0x0F) == MB_OKCANCEL) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  return box.exec() == QMessageBox::Cancel ? IDCANCEL : IDOK;
}

}  // namespace

namespace quillui {

void SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard lock(hookMutex);
  messageBoxHook = std::move(hook);
}

void SetMessageBeepHook(MessageBeepHook hook) {
  std::lock_guard lock(hookMutex);
  messageBeepHook = std::move(hook);
}

void SetShellExecuteHook(ShellExecuteHook hook) {
  std::lock_guard lock(hookMutex);
  shellExecuteHook = std::move(hook);
}

}  // namespace quillui

HWND RegisterWindow(WindowProcedure procedure, QWidget* widget) {
  auto window = std::make_shared<Window>();
  window->procedure = std::move(procedure);
  window->thread = QThread::currentThread();
  window->widget = widget;
  window->endpoint = new QObject();  // deleted by UnregisterWindow
  Registry& registry = Windows();
  std::lock_guard lock(registry.mutex);
  window->handle = registry.nextHandle++;
  registry.windows.emplace(window->handle, window);
  return window->handle;
}

void UnregisterWindow(HWND handle) {
  Registry& registry = Windows();
  std::shared_ptr<Window> window;
  {
    std::lock_guard lock(registry.mutex);
    const auto it = registry.windows.find(handle);
    if (it == registry.windows.end()) return;
    window = it->second;
    registry.windows.erase(it);
    window->alive = false;
    window->timers.clear();
    // A send whose procedure is running is released when the procedure returns.
    for (const auto& send : window->pending) {
      if (!send->started) send->done = true;
    }
    std::erase_if(window->pending, [](const auto& send) { return send->done; });
  }
  registry.sendDone.notify_all();
  // The endpoint may be the receiver of the event now being handled further down the
  // stack; then it is deleted once control is back in the event loop.
  if (OnThreadOf(*window) && window->dispatchDepth == 0) {
    for (auto& [id, physical] : window->physicalTimers) physical.timer->stop();
    delete window->endpoint;
  } else {
    window->endpoint->deleteLater();
  }
}

BOOL IsWindow(HWND handle) { return FindWindow(handle) ? 1 : 0; }

LRESULT SendMessageW(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto window = FindWindow(handle);
  if (!window) return 0;
  if (OnThreadOf(*window)) return window->procedure(msg, wParam, lParam);

  Registry& registry = Windows();
  auto send = std::make_shared<PendingSend>();
  std::unique_lock lock(registry.mutex);
  if (!window->alive) return 0;
  window->pending.push_back(send);
  // Posted under the lock, so the endpoint cannot be deleted before the post is done.
  QMetaObject::invokeMethod(
      window->endpoint,
      [window, send, msg, wParam, lParam] {
        // The captures were written under the registry's mutex by the sending thread;
        // Qt hands the call over through locks of its own that thread checkers cannot
        // see, so the mutex is taken before they are read.
        { std::lock_guard seen(Windows().mutex); }
        DeliverSend(window, send, msg, wParam, lParam);
      },
      Qt::QueuedConnection);
  registry.sendDone.wait(lock, [&] { return send->done; });
  return send->result;
}

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT elapseMs, void* /*timerProc*/) {
  if (id == 0) return 0;
  bool set = false;
  ChangeTimers(
      handle,
      [&](Window& window) {
        window.timers[id] = TimerSetting{elapseMs, ++window.timerGeneration};
        return true;
      },
      set);
  return set ? id : 0;
}

BOOL KillTimer(HWND handle, UINT_PTR id) {
  bool killed = false;
  ChangeTimers(handle, [&](Window& window) { return window.timers.erase(id) > 0; }, killed);
  return killed ? 1 : 0;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::u16string body = Text(text);
  const std::u16string title = caption == nullptr ? std::u16string(u"Error") : std::u16string(caption);
  if (const auto hook = CopyHook(messageBoxHook)) return hook(owner, body, title, type);
  int result = IDOK;
  OnGuiThread([&] { result = ShowMessageBox(owner, body, title, type); });
  return result;
}

BOOL MessageBeep(UINT type) {
  if (const auto hook = CopyHook(messageBeepHook)) {
    hook(type);
    return 1;
  }
  OnGuiThread([] { QApplication::beep(); });
  return 1;
}

HINSTANCE ShellExecuteW(HWND /*owner*/, LPCWSTR operation, LPCWSTR file, LPCWSTR /*parameters*/,
                        LPCWSTR /*directory*/, int /*showCmd*/) {
  const std::u16string verb = Text(operation);
  const std::u16string target = Text(file);
  if (const auto hook = CopyHook(shellExecuteHook)) return hook(verb, target);
  if (QString::fromStdU16String(verb).compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0) {
    return SE_ERR_NOASSOC;
  }
  const QUrl url = QUrl::fromUserInput(QString::fromStdU16String(target));
  bool opened = false;
  OnGuiThread([&] { opened = url.isValid() && QDesktopServices::openUrl(url); });
  return opened ? SE_OPENED : SE_ERR_FNF;
}
