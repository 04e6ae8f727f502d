// What a user sees of a link lost for 30 s (the station behind a veth link in a
// network namespace, as in link_down_test.cpp), through the player's window over the
// real audio library: the frame says "reconnecting..." in place, no box opens, the
// station is never given up, and the sound comes back by itself once the link is up.

#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "player/shell/widgets.h"
#include "tests/integration/reconnect/live_timeline.h"
#include "tests/playback_e2e/player_run.h"
#include "tests/player_support/window_parts.h"
#include "tests/support/net_namespace.h"

using namespace window_parts;

namespace {

// The largest sample among the last `frames` of a recording.
float Loudest(const std::vector<float>& samples, std::size_t frames) {
  float loudest = 0;
  for (std::size_t i = samples.size() > frames ? samples.size() - frames : 0; i < samples.size(); ++i)
    loudest = std::max(loudest, std::abs(samples[i]));
  return loudest;
}

}  // namespace

class LinkDownWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void soundComesBackByItself() {
    test_support::NetNamespace link("ldwin");
    if (!link.Ok())
      QSKIP(qPrintable("no network namespace to put the station in: " + QString::fromStdString(link.Error())));
    const reconnect_test::LiveStation station(&link);
    PlayerRun run({{"Behind a link", station.url("burst=" + std::to_string(reconnect_test::kBurstBytes))}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    run.clickPlay();
    QTRY_VERIFY_WITH_TIMEOUT(Loudest(run.recording(), 4410) > 0.1f, 15000);

    QVERIFY(link.SetLinkUp(false));
    QTRY_VERIFY_WITH_TIMEOUT(widgets.stationLabel->text().startsWith(QStringLiteral("reconnecting... ")), 20000);
    QTest::qWait(20000);
    QVERIFY2(widgets.stationLabel->text().startsWith(QStringLiteral("reconnecting... ")),
             qPrintable(widgets.stationLabel->text()));
    QVERIFY2(run.boxes().isEmpty(), qPrintable(run.boxes().join(" | ")));

    QVERIFY(link.SetLinkUp(true));
    QElapsedTimer back;
    back.start();
    QTRY_VERIFY_WITH_TIMEOUT(Loudest(run.recording(), 4410) > 0.1f, 10000);
    qInfo("sound back %lld ms after the link came up (as the recording is read)", back.elapsed());
    QTRY_VERIFY_WITH_TIMEOUT(!widgets.stationLabel->text().startsWith(QStringLiteral("reconnecting")), 5000);
    QTest::qWait(3000);
    QVERIFY(Loudest(run.recording(), 4410) > 0.1f);
    QVERIFY2(run.boxes().isEmpty(), qPrintable(run.boxes().join(" | ")));
    QCOMPARE(widgets.playButton->text(), QStringLiteral("&Stop"));
  }
};

int main(int argc, char** argv) {
  return RunWindowTest<LinkDownWindowTest>(argc, argv);
}

#include "link_down_window_test.moc"
