// The window calls: synchronous messages across threads, release of blocked senders
// when a window goes away, and window timers driven from any thread.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/test_hooks.h"
#include "platform/ui/window_calls.h"

namespace {

// Lies above WM_USER, so it can't collide with WM_TIMER, which the recording procedure counts
// separately.
constexpr UINT kProbe = WM_USER + 7;

// Runs the event loop for a while; a timer's ticks and posted sends arrive meanwhile.
void ProcessEventsFor(int ms) {
  // processEvents returns as soon as the queue is empty, so one call would not cover the period.
  // The loop repeats it until the clock runs out, and the short sleep keeps it from spinning. Call
  // it on the UI thread, because it delivers only the calling thread's events.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A registered window that records what its procedure saw.
struct RecordingWindow {
  // The counters are atomic because sender threads read them while the procedure may be running on
  // the UI thread.
  std::atomic<int> probes{0};
  std::atomic<int> ticks{0};
  std::atomic<int> ticksOffThread{0};
  std::atomic<UINT_PTR> lastTimerId{0};
  HWND handle = 0;

  RecordingWindow() {
    QThread* uiThread = QThread::currentThread();
    // The procedure captures this, so the object must stay at its address while the window is
    // registered. A probe returns the sum of its parameters, so 40 and 2 give 42, which can't be
    // mistaken for the 0 of an unhandled message.
    handle = RegisterWindow([this, uiThread](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (msg == WM_TIMER) {
        ++ticks;
        lastTimerId = wParam;
        if (QThread::currentThread() != uiThread) ++ticksOffThread;
        return 0;
      }
      if (msg == kProbe) {
        ++probes;
        return static_cast<LRESULT>(wParam) + lParam;
      }
      return 0;
    });
  }
  // A test may already have unregistered the handle, as timersEndWithTheirWindow does, so a second
  // call for the same handle has to be harmless.
  ~RecordingWindow() { UnregisterWindow(handle); }
};

}  // namespace

// The slots run on the UI thread and start short-lived workers for calls from elsewhere. Posted
// work moves only when a slot runs the event loop, through QTRY_VERIFY, ProcessEventsFor or a
// modal box; a plain sleep or join leaves it waiting, and several tests depend on that difference.
class WindowCallsTest : public QObject {
  Q_OBJECT

 private slots:
  void sendOnOwnThreadRunsAtOnce() {
    RecordingWindow window;
    // No event loop runs here, so the result can only come from a direct call of the procedure.
    QCOMPARE(SendMessageW(window.handle, kProbe, 40, 2), LRESULT{42});
    QCOMPARE(window.probes.load(), 1);
  }

  void sendFromOtherThreadBlocksUntilHandled() {
    RecordingWindow window;
    std::atomic<bool> returned{false};
    std::atomic<LRESULT> result{0};
    std::atomic<int> probesSeenBySender{-1};
    std::thread sender([&] {
      result = SendMessageW(window.handle, kProbe, 40, 2);
      // Read before returned is set, so a count of 1 shows that the procedure ran before the send
      // came back.
      probesSeenBySender = window.probes.load();
      returned = true;
    });
    // Without the UI thread taking messages the sender stays blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    QVERIFY(!returned);
    QCOMPARE(window.probes.load(), 0);
    // This runs the event loop, which lets the message through. Joining first would hang, with
    // each thread waiting for the other.
    QTRY_VERIFY(returned.load());
    sender.join();
    QCOMPARE(result.load(), LRESULT{42});
    QCOMPARE(probesSeenBySender.load(), 1);
  }

  void sendIsHandledWhileModalBoxIsOpen() {
    RecordingWindow window;
    std::atomic<bool> returned{false};
    std::thread sender;
    // Start the sender once the box is up, then close the box when the message is through.
    QTimer::singleShot(0, [&] {
      // The zero timer can't fire before MessageBoxW starts its own event loop, so the send is
      // certain to arrive during the modal loop.
      sender = std::thread([&] {
        SendMessageW(window.handle, kProbe, 1, 1);
        returned = true;
      });
    });
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      // Until the send is through, each tick leaves the box open. The box therefore can't close
      // before sender holds a started thread, which makes the later join valid.
      if (!returned) return;
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    closer.start(10);
    const int answer = MessageBoxW(0, u"modal", u"Test", MB_OK);
    closer.stop();
    sender.join();
    QCOMPARE(answer, IDOK);
    QCOMPARE(window.probes.load(), 1);
  }

  void blockedSenderIsReleasedWhenWindowIsDestroyed() {
    auto window = std::make_unique<RecordingWindow>();
    const HWND handle = window->handle;
    std::atomic<bool> returned{false};
    // Starts at -1 so that the 0 checked later must have been stored by the released send.
    std::atomic<LRESULT> result{-1};
    std::thread sender([&] {
      result = SendMessageW(handle, kProbe, 40, 2);
      returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QVERIFY(!returned);
    window.reset();  // unregisters without the UI thread having taken the message
    sender.join();
    // A handled probe would have given 42, so 0 shows that the sender was released without an
    // answer from the procedure.
    QCOMPARE(result.load(), LRESULT{0});
    // Sends after destruction return at once, from any thread.
    QCOMPARE(SendMessageW(handle, kProbe, 1, 1), LRESULT{0});
    std::thread late([&] { result = SendMessageW(handle, kProbe, 1, 1); });
    late.join();
    QCOMPARE(result.load(), LRESULT{0});
    QVERIFY(!IsWindow(handle));
    ProcessEventsFor(20);  // the discarded post finds nothing to run
  }

  void senderOfRunningProcedureIsReleasedWhenItReturns() {
    HWND handle = 0;
    // The handle is captured by reference because it is assigned only after the procedure has been
    // created. The procedure reads it when the probe arrives, by which time it is set.
    handle = RegisterWindow([&](UINT msg, WPARAM, LPARAM) -> LRESULT {
      if (msg != kProbe) return 0;
      UnregisterWindow(handle);  // destroyed while handling a message from another thread
      return 5;
    });
    std::atomic<bool> returned{false};
    std::thread sender([&] {
      SendMessageW(handle, kProbe, 0, 0);
      returned = true;
    });
    QTRY_VERIFY(returned.load());
    sender.join();
    QVERIFY(!IsWindow(handle));
    ProcessEventsFor(20);
  }

  void timerSetFromOtherThreadTicksOnUiThread() {
    RecordingWindow window;
    UINT_PTR setResult = 0;
    // The join blocks the UI thread, so SetTimer must return without waiting for that thread to
    // process anything.
    std::thread([&] { setResult = SetTimer(window.handle, 7, 20); }).join();
    QCOMPARE(setResult, UINT_PTR{7});
    QTRY_VERIFY(window.ticks.load() >= 3);
    QCOMPARE(window.ticksOffThread.load(), 0);
    QCOMPARE(window.lastTimerId.load(), UINT_PTR{7});

    BOOL killed = 0;
    std::thread([&] { killed = KillTimer(window.handle, 7); }).join();
    QVERIFY(killed);
    // No events run between the kill and this read, so the count can't move. The 120 ms that
    // follow would hold about six ticks of 20 ms.
    const int ticksAtKill = window.ticks;
    ProcessEventsFor(120);
    QCOMPARE(window.ticks.load(), ticksAtKill);
  }

  void timerCallsTakeEffectInCallOrder_data() {
    QTest::addColumn<QString>("calls");  // thread (w = worker, u = UI) and call, in order
    QTest::addColumn<bool>("ticks");
    QTest::newRow("worker set, worker kill") << "ws wk" << false;
    QTest::newRow("worker kill, worker set") << "wk ws" << true;
    QTest::newRow("worker set, ui kill") << "ws uk" << false;
    QTest::newRow("ui kill, worker set") << "uk ws" << true;
    QTest::newRow("ui set, worker kill") << "us wk" << false;
    QTest::newRow("worker set, ui kill, worker set") << "ws uk ws" << true;
    QTest::newRow("kill of a stopped timer") << "wk uk" << false;
  }

  void timerCallsTakeEffectInCallOrder() {
    QFETCH(QString, calls);
    QFETCH(bool, ticks);
    RecordingWindow window;
    // No events are processed between the calls: posted timer changes from the worker
    // are still waiting when the UI thread makes its own call.
    for (const QString& call : calls.split(' ')) {
      const bool set = call[1] == 's';
      auto run = [&] {
        if (set) {
          SetTimer(window.handle, 3, 15);
        } else {
          KillTimer(window.handle, 3);
        }
      };
      if (call[0] == 'w') {
        // Joining at once fixes the order of the calls, while whatever the worker posted stays
        // queued. In "ws uk" the queued set is older than the direct kill and must not start the
        // timer when it is finally processed.
        std::thread(run).join();
      } else {
        run();
      }
    }
    ProcessEventsFor(150);
    QCOMPARE(window.ticks.load() > 0, ticks);
  }

  void settingARunningTimerReplacesItsInterval() {
    RecordingWindow window;
    // A minute is far beyond the 2000 ms limit below, so three ticks in time can only come from
    // the 15 ms interval.
    SetTimer(window.handle, 9, 60000);
    std::thread([&] { SetTimer(window.handle, 9, 15); }).join();
    QTRY_VERIFY_WITH_TIMEOUT(window.ticks.load() >= 3, 2000);
    KillTimer(window.handle, 9);
    // The first kill removed the timer, so the second finds none and reports 0.
    QCOMPARE(KillTimer(window.handle, 9), BOOL{0});
  }

  void timersEndWithTheirWindow() {
    auto window = std::make_unique<RecordingWindow>();
    const HWND handle = window->handle;
    SetTimer(handle, 1, 15);
    QTRY_VERIFY(window->ticks.load() >= 1);
    // Only the registration ends here. The object stays alive so that its counters can still be
    // read, and a late tick would show up in them.
    UnregisterWindow(handle);
    const int ticksAtDestroy = window->ticks;
    ProcessEventsFor(80);
    QCOMPARE(window->ticks.load(), ticksAtDestroy);
    QCOMPARE(SetTimer(handle, 1, 15), UINT_PTR{0});
  }

  void hooksAnswerInteractiveCalls() {
    std::u16string text, caption, file;
    quillui::SetMessageBoxHook([&](HWND, const std::u16string& t, const std::u16string& c, UINT) {
      text = t;
      caption = c;
      return IDOK;
    });
    QCOMPARE(MessageBoxW(0, u"Body", nullptr, MB_OK | MB_ICONERROR), IDOK);
    QVERIFY(text == u"Body");
    QVERIFY(caption == u"Error");  // the default title
    // An empty hook removes the old one, which refers to this slot's local strings.
    quillui::SetMessageBoxHook({});

    quillui::SetShellExecuteHook([&](const std::u16string&, const std::u16string& f) {
      file = f;
      return SE_OPENED;
    });
    // ShellExecute reports success with a value above 32. The upper-case verb must still reach the
    // hook.
    QVERIFY(ShellExecuteW(0, u"OPEN", u"https://example.org/", u"", u"", SW_SHOWNORMAL) > 32);
    QVERIFY(file == u"https://example.org/");
    quillui::SetShellExecuteHook({});
    QCOMPARE(ShellExecuteW(0, u"print", u"x", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  }
};

QTEST_MAIN(WindowCallsTest)
#include "window_calls_test.moc"
