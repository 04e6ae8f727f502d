// Calls handed to the UI thread from other threads: where and in what order they run,
// callers that wait for their call, also while the UI thread sits in a modal loop, and
// closing, which releases every waiting caller and silences the queue for good.

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/ui_thread_calls.h"

using namespace std::chrono_literals;
using quillui::UiThreadCalls;

namespace {

// Long enough for a thread that was going to return to have returned; only ever
// waited for where the caller must still be blocked.
constexpr auto kBlockedFor = 150ms;
// A released caller returns within this; generous for a loaded machine.
constexpr auto kReleasedWithin = 5s;

// What ran, in the order it ran, and whether it ran on the UI thread.
struct RunLog {
  std::mutex mutex;
  std::vector<std::pair<int, int>> calls;  // (caller, number)
  int offThread = 0;

  void ran(int caller, int number) {
    std::lock_guard lock(mutex);
    calls.emplace_back(caller, number);
    if (QThread::currentThread() != qApp->thread()) ++offThread;
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return calls.size();
  }
};

// Runs the call on a thread of its own; the future is ready once it has returned.
template <typename Call>
std::pair<std::thread, std::future<bool>> Caller(Call call) {
  std::packaged_task<bool()> task(std::move(call));
  std::future<bool> result = task.get_future();
  return {std::thread(std::move(task)), std::move(result)};
}

}  // namespace

class UiThreadCallsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each caller's calls run in the order it made them, waited-for ones included, and
  // calls made one after another by different threads run in that order too.
  void callsRunOnTheReceiversThreadInOrder() {
    QObject receiver;
    const UiThreadCalls calls(&receiver);
    RunLog log;
    constexpr int kCallers = 4;
    constexpr int kPosts = 200;
    std::atomic<int> waitsThatRan{0};
    std::vector<std::thread> callers;
    for (int caller = 0; caller < kCallers; ++caller) {
      callers.emplace_back([&, caller] {
        for (int number = 0; number < kPosts; ++number) calls.post([&, caller, number] { log.ran(caller, number); });
        if (calls.callAndWait([&, caller] { log.ran(caller, kPosts); })) ++waitsThatRan;
      });
    }
    QTRY_COMPARE(waitsThatRan.load(), kCallers);
    for (std::thread& caller : callers) caller.join();
    QCOMPARE(log.count(), std::size_t{kCallers * (kPosts + 1)});
    QCOMPARE(log.offThread, 0);
    std::vector<int> next(kCallers, 0);
    for (const auto& [caller, number] : log.calls) {
      QCOMPARE(number, next[static_cast<std::size_t>(caller)]);
      ++next[static_cast<std::size_t>(caller)];
    }

    // One thread after another, then the UI thread itself: nothing runs before the
    // event loop does, and then everything in the order it was posted.
    log.calls.clear();
    std::thread([&] { calls.post([&] { log.ran(0, 0); }); }).join();
    std::thread([&] { calls.post([&] { log.ran(1, 0); }); }).join();
    calls.post([&] { log.ran(2, 0); });
    QCOMPARE(log.count(), std::size_t{0});
    QTRY_COMPARE(log.count(), std::size_t{3});
    QCOMPARE(log.calls, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
  }

  // The caller stays blocked until the UI thread has run its call, and sees
  // everything the call did.
  void callAndWaitReturnsAfterTheCallRan() {
    QObject receiver;
    const UiThreadCalls calls(&receiver);
    int value = 0;  // written by the call, read by the caller once it returns
    std::atomic<bool> ranOnUiThread{false};
    auto [thread, returned] = Caller([&] {
      const bool ran = calls.callAndWait([&] {
        value = 42;
        ranOnUiThread = QThread::currentThread() == qApp->thread();
      });
      return ran && value == 42;
    });
    QCOMPARE(returned.wait_for(kBlockedFor), std::future_status::timeout);
    QTRY_VERIFY(returned.wait_for(0s) == std::future_status::ready);
    thread.join();
    QVERIFY(returned.get());
    QVERIFY(ranOnUiThread);
  }

  // A modal box runs a loop of its own inside the call that opened it: waiting callers
  // are served there, not only once it closes.
  void callAndWaitIsServedInsideAModalLoop() {
    QObject receiver;
    const UiThreadCalls calls(&receiver);
    QEventLoop modal;
    bool insideModal = false;
    bool ranInsideModal = false;
    std::thread caller;
    std::atomic<bool> returned{false};
    QTimer::singleShot(0, [&] {
      caller = std::thread([&] {
        returned = calls.callAndWait([&] { ranInsideModal = insideModal; });
        QMetaObject::invokeMethod(
            &modal, [&] { modal.exit(0); }, Qt::QueuedConnection);
      });
    });
    QTimer::singleShot(10000, &modal, [&] { modal.exit(1); });
    insideModal = true;
    const int exitCode = modal.exec();
    insideModal = false;
    calls.close();  // releases a caller the loop never served
    caller.join();
    QCOMPARE(exitCode, 0);
    QVERIFY(returned);
    QVERIFY(ranInsideModal);
  }

  // A caller blocked while the UI thread takes no events returns false as soon as the
  // queue closes; its call never runs, and nothing called after the close runs either,
  // from any thread.
  void closeReleasesBlockedCallersAndSilencesTheQueue() {
    QObject receiver;
    const UiThreadCalls calls(&receiver);
    std::atomic<int> ran{0};
    std::atomic<bool> waiting{false};
    auto [thread, returned] = Caller([&] {
      waiting = true;
      return calls.callAndWait([&] { ++ran; });
    });
    calls.post([&] { ++ran; });
    while (!waiting) std::this_thread::yield();
    QCOMPARE(returned.wait_for(kBlockedFor), std::future_status::timeout);
    calls.close();
    QCOMPARE(returned.wait_for(kReleasedWithin), std::future_status::ready);
    thread.join();
    QVERIFY(!returned.get());
    QVERIFY(!calls.isOpen());

    calls.post([&] { ++ran; });
    QVERIFY(!calls.callAndWait([&] { ++ran; }));
    bool lateCallReturned = true;
    std::thread([&] {
      calls.post([&] { ++ran; });
      lateCallReturned = calls.callAndWait([&] { ++ran; });
    }).join();
    QVERIFY(!lateCallReturned);
    QTest::qWait(50);  // the calls queued before the close find it closed
    QCOMPARE(ran.load(), 0);
  }

  // The window goes away while a call is still running (a box open in it): its caller
  // is released then, without waiting for the call to end.
  void closeDuringARunningCallReleasesItsCaller() {
    QObject receiver;
    const UiThreadCalls calls(&receiver);
    std::promise<bool> released;
    std::future<bool> releasedResult = released.get_future();
    std::thread caller;
    bool callerReturnedBeforeTheCallEnded = false;
    calls.post([&] {
      caller = std::thread([&] {
        released.set_value(calls.callAndWait([&] {
          calls.close();
          callerReturnedBeforeTheCallEnded = releasedResult.wait_for(kReleasedWithin) == std::future_status::ready;
        }));
      });
    });
    QTRY_VERIFY(caller.joinable() && releasedResult.wait_for(0s) == std::future_status::ready);
    caller.join();
    QVERIFY(!releasedResult.get());
    QVERIFY(callerReturnedBeforeTheCallEnded);
  }

  // On the receiver's own thread a waited-for call runs at once, before calls posted
  // earlier, and after the close not at all.
  void callAndWaitOnTheReceiversThreadRunsAtOnce() {
    QObject receiver;
    const UiThreadCalls calls(&receiver);
    QStringList ran;
    calls.post([&] { ran << "posted"; });
    QVERIFY(calls.callAndWait([&] { ran << "waited"; }));
    QCOMPARE(ran, QStringList{"waited"});
    QTRY_COMPARE(ran, (QStringList{"waited", "posted"}));
    calls.close();
    QVERIFY(!calls.callAndWait([&] { ran << "after close"; }));
    QCOMPARE(ran, (QStringList{"waited", "posted"}));
  }
};

QTEST_MAIN(UiThreadCallsTest)
#include "ui_thread_calls_test.moc"
