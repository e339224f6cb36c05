// Reading downloaded pictures: what fits is kept at its size, what is larger is shrunk to the
// bounds with its aspect kept, and a picture declaring a side beyond the largest allowed is
// refused before it is decoded. Also what the first bytes of a body tell of the picture in it.
#include "core/cpictureheader.h"
#include "core/cpicturereader.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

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

QByteArray encoded(const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray littleEndian(quint32 value, int count)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes.left(count);
}

// A GIF of one frame of 1 x 1 pixel in a logical screen of that size.
QByteArray gifWithScreen(const QSize& screen)
{
    return "GIF89a" + littleEndian(quint32(screen.width()), 2)
           + littleEndian(quint32(screen.height()), 2)
           + QByteArray("\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 19);
}

// The start of a WebP picture, whose one chunk begins with the data given.
QByteArray webP(const char* chunk, const QByteArray& data)
{
    const QByteArray riff =
        "WEBP" + QByteArray(chunk) + littleEndian(quint32(data.size()), 4) + data;
    return ("RIFF" + littleEndian(quint32(riff.size()), 4) + riff).leftJustified(64, '\0');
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
        QTest::newRow("GIF whose screen is one pixel too wide")
            << gifWithScreen(QSize(MAX_SIDE + 1, 1)) << refusal(QSize(MAX_SIDE + 1, 1));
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

    // The kinds that the web engine decodes, from as few bytes as tell their size.
    void headerTellsTheDeclaredSize_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("declared");
        const QByteArray png = Test::blackPngOf(QSize(20000, 20000));
        const QByteArray jpeg = encoded(QSize(30, 20), "JPEG");
        const QSize huge(20000, 20000);
        const QSize small(30, 20);
        QTest::newRow("PNG header")
            << png.left(64) << false << int(CPictureHeader::PICTURE) << huge;
        QTest::newRow("PNG cut in its header")
            << png.left(20) << false << int(CPictureHeader::INCOMPLETE) << QSize();
        QTest::newRow("PNG cut, the whole body")
            << png.left(20) << true << int(CPictureHeader::NOT_A_PICTURE) << QSize();
        QTest::newRow("JPEG") << jpeg << true << int(CPictureHeader::PICTURE) << small;
        QTest::newRow("JPEG before its size")
            << jpeg.left(100) << false << int(CPictureHeader::INCOMPLETE) << QSize();
        QTest::newRow("GIF whose screen is larger than its frame")
            << gifWithScreen(huge).leftJustified(64, '\0') << false << int(CPictureHeader::PICTURE)
            << huge;
        QTest::newRow("BMP")
            << encoded(small, "BMP") << true << int(CPictureHeader::PICTURE) << small;
        QTest::newRow("WebP, extended")
            << webP("VP8X", QByteArray(4, '\0') + littleEndian(19999, 3) + littleEndian(19999, 3))
            << false << int(CPictureHeader::PICTURE) << huge;
        QTest::newRow("WebP, lossless")
            << webP("VP8L", '\x2f' + littleEndian(4999 | (2999 << 14), 4)) << false
            << int(CPictureHeader::PICTURE) << QSize(5000, 3000);
        QTest::newRow("WebP, lossy")
            << webP("VP8 ", QByteArray(3, '\0') + "\x9d\x01\x2a" + littleEndian(16383, 2)
                                + littleEndian(480, 2))
            << false << int(CPictureHeader::PICTURE) << QSize(16383, 480);
        QTest::newRow("a page")
            << QByteArray("<!DOCTYPE html><html><head><title>A page</title></head><body></body>"
                          "</html>")
            << false << int(CPictureHeader::NOT_A_PICTURE) << QSize();
        QTest::newRow("the start of a page")
            << QByteArray("<html>") << false << int(CPictureHeader::INCOMPLETE) << QSize();
        QTest::newRow("a short body") << QByteArray("ok") << true
                                      << int(CPictureHeader::NOT_A_PICTURE) << QSize();
    }

    void headerTellsTheDeclaredSize()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, complete);
        QFETCH(int, kind);
        QFETCH(QSize, declared);
        QSize read;
        QCOMPARE(int(CPictureHeader::read(head, complete, &read)), kind);
        QCOMPARE(read, declared);
    }
};

MELODARA_TEST_MAIN(TestPictureReader)
#include "tst_picturereader.moc"
