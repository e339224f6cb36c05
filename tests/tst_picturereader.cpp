// Reading downloaded pictures: what fits is kept at its size, what is larger is shrunk to the
// bounds with its aspect kept, and a picture declaring a side beyond the largest allowed is
// refused before it is decoded.
#include "core/cpicturereader.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"

#include <QImage>

using namespace Orvik;

namespace {

const QSize THUMBNAIL(120, 90);
const int MAX_SIDE = CPictureReader::MAX_SIDE;

QString refusal(const QSize& size)
{
    return QStringLiteral("CPictureReader::read picture of %1x%2 pixels refused")
        .arg(size.width())
        .arg(size.height());
}

} // namespace

class TestPictureReader : public QObject
{
    Q_OBJECT

private slots:
    void readsWithinTheBounds_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("read");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("smaller: as it is")
            << Test::pngOf(Qt::red, QSize(20, 10)) << QSize(20, 10) << QColor(Qt::red);
        QTest::newRow("larger: shrunk, aspect kept")
            << Test::pngOf(Qt::green, QSize(300, 200)) << QSize(120, 80) << QColor(Qt::green);
        QTest::newRow("the largest side allowed")
            << Test::blackPngOf(QSize(MAX_SIDE, 300)) << QSize(120, 8) << QColor(Qt::black);
    }

    void readsWithinTheBounds()
    {
        QFETCH(QByteArray, data);
        QFETCH(QSize, read);
        QFETCH(QColor, colour);
        const QPixmap picture = CPictureReader::read(data, THUMBNAIL);
        QCOMPARE(picture.size(), read);
        QCOMPARE(picture.toImage().pixelColor(0, 0), colour);
    }

    void refusesWhatIsNoPictureOrTooLarge_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("declaring 20000 x 20000")
            << Test::blackPngOf(QSize(20000, 20000)) << refusal(QSize(20000, 20000));
        QTest::newRow("one pixel too wide")
            << Test::blackPngOf(QSize(MAX_SIDE + 1, 1)) << refusal(QSize(MAX_SIDE + 1, 1));
        QTest::newRow("one pixel too high")
            << Test::blackPngOf(QSize(1, MAX_SIDE + 1)) << refusal(QSize(1, MAX_SIDE + 1));
        QTest::newRow("no picture") << QByteArray("these bytes are no picture") << QString();
        QTest::newRow("nothing") << QByteArray() << QString();
    }

    void refusesWhatIsNoPictureOrTooLarge()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        if (!message.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
        QVERIFY(CPictureReader::read(data, QSize(MAX_SIDE, MAX_SIDE)).isNull());
    }
};

MELODARA_TEST_MAIN(TestPictureReader)
#include "tst_picturereader.moc"
