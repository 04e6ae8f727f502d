// The installed icon is rendered from an SVG drawn by hand to match the window's radio
// picture; these checks keep the two from drifting apart.

#include <QDir>
#include <QImage>
#include <QTest>

#include <cmath>

#include "player/shell/pictures.h"

namespace {

const QString kIconsDir = QStringLiteral(QUILLON_BINARY_DIR "/player/install/icons");
const QString kIconName = QStringLiteral("io.github.quillon.Quillon.png");

// Mean difference of two same-sized pictures over every channel of every pixel, 0 to 1.
// Premultiplied, so that the colour under a transparent pixel does not count.
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    const uchar* p = x.constScanLine(row);
    const uchar* q = y.constScanLine(row);
    for (int i = 0; i < x.width() * 4; ++i) sum += std::abs(p[i] - q[i]);
  }
  return sum / (255.0 * x.width() * x.height() * 4);
}

QImage RenderedIcon(int size) {
  return QImage(kIconsDir + QStringLiteral("/%1x%1/apps/").arg(size) + kIconName);
}

}  // namespace

class IconLookTest : public QObject {
  Q_OBJECT

 private slots:
  void matchesTheWindowIcon_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) QTest::addRow("%dx%d", size, size) << size;
  }

  void matchesTheWindowIcon() {
    QFETCH(int, size);
    const QImage installed = RenderedIcon(size);
    QVERIFY2(!installed.isNull(), "the rendered icon is missing");
    QCOMPARE(installed.size(), QSize(size, size));
    const double difference = MeanDifference(installed, RadioPicture(size).toImage());
    QVERIFY2(difference < 0.015, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
  }

  // The measure tells another picture apart, so a passing comparison means something.
  void aDifferentPictureDoesNotMatch() {
    const double difference = MeanDifference(RenderedIcon(48), StopPicture(48).toImage());
    QVERIFY2(difference > 0.1, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
  }
};

QTEST_MAIN(IconLookTest)
#include "icon_look_test.moc"
