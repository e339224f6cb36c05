// Reading downloaded pictures: what fits is kept at its size, what is larger is shrunk to the
// bounds with its aspect kept, and a picture declaring a side beyond the largest allowed, or whose
// size is not read, is refused before it is decoded. Also what the first bytes of a body tell of
// the picture in it, in every format that the web engine decodes.
#include "core/cpictureheader.h"
#include "core/cpicturereader.h"
#include "tests/support/picturefixture.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

using namespace Orvik;

namespace {

// The bounds the first test reads into: a picture larger than this is shrunk to fit it.
const QSize THUMBNAIL(120, 90);
const int MAX_SIDE = CPictureReader::MAX_SIDE;

const QString UNREAD_SIZE_REFUSAL =
    QStringLiteral("CPictureReader::read picture whose size cannot be read refused");

// The exact critical message logged for a refused size, which the refusal rows expect word for
// word.
QString refusal(const QSize& size)
{
    return QStringLiteral("CPictureReader::read picture of %1x%2 pixels refused")
        .arg(size.width())
        .arg(size.height());
}

// Encodes a blue picture of the size through Qt's own writer; if the writer cannot produce the
// format, save fails and the array stays empty.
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

// The start of a WebP picture, whose one chunk begins with the data given.
QByteArray webP(const char* chunk, const QByteArray& data)
{
    // The RIFF size counts everything after it: for a VP8X chunk of ten bytes, riff is 4 + 4 + 4 +
    // 10 = 22 bytes, the whole 4 + 4 + 22 = 30, then padded with zeros to 64.
    const QByteArray riff =
        "WEBP" + QByteArray(chunk) + Test::littleEndian(quint32(data.size()), 4) + data;
    return ("RIFF" + Test::littleEndian(quint32(riff.size()), 4) + riff).leftJustified(64, '\0');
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
        // Scaling by the smaller of 120/300 and 90/200, that is 0.4, gives 120 by 80.
        QTest::newRow("larger: shrunk, aspect kept")
            << Test::pngOf(Qt::green, QSize(300, 200)) << QSize(120, 80) << QColor(Qt::green);
        // A side exactly at the limit is read, not refused, and shrunk to the width of the bounds.
        QTest::newRow("the largest side allowed")
            << Test::blackPngOf(QSize(MAX_SIDE, 300)) << QSize(120, 8) << QColor(Qt::black);
        QTest::newRow("BMP") << encoded(QSize(20, 10), "BMP") << QSize(20, 10) << QColor(Qt::blue);
        QByteArray cursor = encoded(QSize(16, 16), "ICO");
        // Byte 2 is the low byte of the icon header's type field, 1 for an icon; 2 turns the same
        // bytes into a cursor, which must be read the same way.
        cursor[2] = 2;
        QTest::newRow("CUR") << cursor << QSize(16, 16) << QColor(Qt::blue);
    }

    void readsWithinTheBounds()
    {
        QFETCH(QByteArray, data);
        QFETCH(QSize, read);
        QFETCH(QColor, colour);
        // The corner pixel's colour shows the picture was decoded, not only sized.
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
        // One pixel past the limit in either direction is enough to refuse.
        QTest::newRow("one pixel too wide")
            << Test::blackPngOf(QSize(MAX_SIDE + 1, 1)) << refusal(QSize(MAX_SIDE + 1, 1));
        QTest::newRow("one pixel too high")
            << Test::blackPngOf(QSize(1, MAX_SIDE + 1)) << refusal(QSize(1, MAX_SIDE + 1));
        QTest::newRow("GIF whose screen is one pixel too wide")
            << Test::gifOf(QSize(MAX_SIDE + 1, 1), {QSize(1, 1)})
            << refusal(QSize(MAX_SIDE + 1, 1));
        const QSize tooWide(MAX_SIDE + 1, 1);
        // A GIF is judged by its frames as well as its screen: a frame wider than the screen, or a
        // later frame, still counts.
        QTest::newRow("GIF whose first frame is wider than its screen")
            << Test::gifOf(QSize(1, 1), {tooWide}) << refusal(tooWide);
        QTest::newRow("GIF whose second frame is too wide")
            << Test::gifOf(QSize(1, 1), {QSize(1, 1), tooWide}) << refusal(tooWide);
        QTest::newRow("BMP, run-length encoded, declaring 20000 x 20000")
            << Test::bmpOf(20000, 20000) << refusal(QSize(20000, 20000));
        QTest::newRow("ICO holding a PNG too wide")
            << Test::iconOf({Test::blackPngOf(tooWide)}) << refusal(QSize(MAX_SIDE + 1, 16));
        // An SVG's size is not read here, so it is refused with the message for an unread size.
        QTest::newRow("SVG")
            << Test::svgShowing(Test::pngOf(Qt::red, QSize(2, 2)), QSize(20, 20))
            << UNREAD_SIZE_REFUSAL;
        // Twenty bytes of a PNG hold its width but end before its height.
        QTest::newRow("PNG cut in its header")
            << Test::blackPngOf(QSize(20, 20)).left(20) << UNREAD_SIZE_REFUSAL;
        // Bytes that are no picture, and nothing at all, give a null pixmap with no message
        // expected.
        QTest::newRow("no picture") << QByteArray("these bytes are no picture") << QString();
        QTest::newRow("nothing") << QByteArray() << QString();
    }

    void refusesWhatIsNoPictureOrTooLarge()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        // ignoreMessage hides the critical log and also fails the row if that log never comes.
        if (!message.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
        // Bounds of MAX_SIDE square, so any refusal comes from the side limit and not from
        // shrinking.
        QVERIFY(CPictureReader::read(data, QSize(MAX_SIDE, MAX_SIDE)).isNull());
    }

    // The formats that the web engine decodes, from as few bytes as tell their size; bytes that
    // begin like a picture whose size is not read here are unreadable.
    void headerTellsTheDeclaredSize_data()
    {
        QTest::addColumn<QByteArray>("head");
        // Whether the body is whole: the same cut bytes are incomplete while more may come and
        // unreadable when they are all there is.
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("declared");
        const int picture = CPictureHeader::PICTURE;
        const int incomplete = CPictureHeader::INCOMPLETE;
        const int unreadable = CPictureHeader::UNREADABLE;
        const int noPicture = CPictureHeader::NOT_A_PICTURE;
        const QByteArray png = Test::blackPngOf(QSize(20000, 20000));
        const QByteArray jpeg = encoded(QSize(30, 20), "JPEG");
        const QSize huge(20000, 20000);
        const QSize small(30, 20);
        // Sixty-four bytes of a PNG already declare 20000 by 20000, without any of the pixels.
        QTest::newRow("PNG header") << png.left(64) << false << picture << huge;
        QTest::newRow("PNG cut in its header") << png.left(20) << false << incomplete << QSize();
        QTest::newRow("PNG cut, the whole body") << png.left(20) << true << unreadable << QSize();
        QTest::newRow("JPEG") << jpeg << true << picture << small;
        QTest::newRow("JPEG before its size") << jpeg.left(100) << false << incomplete << QSize();
        // A thumbnail's frame in a segment of its own is no frame of the picture.
        QTest::newRow("JPEG, a frame marker in a comment")
            << jpeg.left(2) + QByteArray("\xff\xfe\0\x09\xff\xc0\0\x11\x08\0\x01", 11) + jpeg.mid(2)
            << true << picture << small;
        QTest::newRow("JPEG of no frame") << QByteArray("\xff\xd8\xff\xd9", 4) << true
                                          << unreadable << QSize();

        QTest::newRow("GIF whose screen is larger than its frame")
            << Test::gifOf(huge, {QSize(1, 1)}).leftJustified(64, '\0') << false << picture << huge;
        QTest::newRow("GIF whose first frame is larger than its screen")
            << Test::gifOf(QSize(1, 1), {huge}).leftJustified(64, '\0') << false << picture
            << huge;
        const QByteArray twoFrames = Test::gifOf(QSize(1, 1), {QSize(2, 1), QSize(1, 300)});
        // Width and height are taken as maxima over the screen and every frame separately: frames
        // of 2 by 1 and 1 by 300 give 2 by 300.
        QTest::newRow("GIF, every frame") << twoFrames << true << picture << QSize(2, 300);
        // With colour tables in the stream, the frames must still be found after them.
        QTest::newRow("GIF, colour tables")
            << Test::gifOf(QSize(1, 1), {QSize(2, 1), QSize(1, 300)}, 1, true) << true << picture
            << QSize(2, 300);
        // Cut where its first frame ends, longer than a signature's bytes.
        const int pixels = 200;
        // Cut one byte short of the whole one-frame GIF of the same pixel count, the body holds
        // the first frame but not the second, so 2 by 1 is declared while more may come.
        QTest::newRow("GIF head, its first frame")
            << Test::gifOf(QSize(1, 1), {QSize(2, 1), QSize(1, 300)}, pixels)
                   .left(Test::gifOf(QSize(1, 1), {QSize(2, 1)}, pixels).size() - 1)
            << false << picture << QSize(2, 1);
        // A comment whose sub-block goes on.
        QTest::newRow("GIF before its first frame")
            << Test::gifOf(QSize(1, 1), {}).chopped(1) + "!\xfe\x7f" + QByteArray(64, 'x')
            << false << incomplete << QSize();
        // Replacing each ';' byte leaves a block of a kind the reader does not know, and a whole
        // body of that is unreadable.
        QTest::newRow("GIF, a block of an unknown kind")
            << Test::gifOf(QSize(1, 1), {QSize(1, 1)}).replace(';', '\x01') + QByteArray(64, 'x')
            << true << unreadable << QSize();

        QTest::newRow("BMP") << encoded(small, "BMP") << true << picture << small;
        // Each of the BMP header lengths listed must yield the size, 3000 by 5000.
        for (const int headerLength : {12, 40, 64, 108, 124})
            QTest::addRow("BMP, run-length encoded, header of %d bytes", headerLength)
                << Test::bmpOf(3000, 5000, headerLength) << true << picture << QSize(3000, 5000);
        // A negative height marks rows stored top first; the declared size takes its magnitude.
        QTest::newRow("BMP, top row first")
            << Test::bmpOf(20000, -20000) << true << picture << huge;
        // A header length of 200 matches none of the lengths above, so the body is unreadable.
        QTest::newRow("BMP, a header of no version") << Test::bmpOf(20000, 20000, 200) << true
                                                     << unreadable << QSize();

        const QByteArray icon = Test::iconOf({encoded(small, "BMP"), png});
        // Every picture of an icon is looked at; the 20000-square PNG decides the size over the 30
        // by 20 bitmap.
        QTest::newRow("ICO, every picture") << icon << true << picture << huge;
        // The cut keeps 16 bytes of the PNG, which end before its width, so the icon must wait for
        // more.
        QTest::newRow("ICO before its last picture")
            << icon.left(icon.size() - png.size() + 16) << false << incomplete << QSize();
        QTest::newRow("ICO, a bitmap holding its mask")
            << Test::iconOf({Test::bmpOf(5000, 6000)}) << true << picture << QSize(5000, 3000);
        QTest::newRow("CUR") << Test::iconOf({png}, true) << true << picture << huge;
        QTest::newRow("ICO of no picture") << Test::iconOf({}) << true << unreadable << QSize();

        // The expected size shows each side stored as one less: 19999 declares 20000.
        QTest::newRow("WebP, extended")
            << webP("VP8X", QByteArray(4, '\0') + Test::littleEndian(19999, 3) + Test::littleEndian(19999, 3))
            << false << picture << huge;
        // 4999 sits in the low bits and 2999 is shifted by 14, and the row expects them as width
        // 5000 and height 3000.
        QTest::newRow("WebP, lossless")
            << webP("VP8L", '\x2f' + Test::littleEndian(4999 | (2999 << 14), 4)) << false << picture
            << QSize(5000, 3000);
        // Unlike the other two kinds, these sides are expected just as stored.
        QTest::newRow("WebP, lossy")
            << webP("VP8 ", QByteArray(3, '\0') + "\x9d\x01\x2a" + Test::littleEndian(16383, 2)
                                + Test::littleEndian(480, 2))
            << false << picture << QSize(16383, 480);
        // A chunk of another kind is unreadable even though the RIFF header names WebP.
        QTest::newRow("WebP, a chunk of no picture")
            << webP("ALPH", QByteArray(8, '\0')) << false << unreadable << QSize();

        const QByteArray svg = Test::svgShowing(png, huge);
        // Formats recognised by their start but given no size here; each is unreadable, not no
        // picture.
        const QList<QPair<const char*, QByteArray>> foreign = {
            {"TIFF", QByteArray("II*\0", 4) + QByteArray(60, '\0')},
            {"PNM", "P6\n3 2\n255\n"},
            {"XPM", "/* XPM */\nstatic char *p[] = {"},
            {"XBM", "#define p_width 16\n#define p_height 16\n"},
            {"AVIF", QByteArray("\0\0\0\x18" "ftypavif\0\0\0\0", 16)},
            {"SVG", svg},
            {"SVG after a comment and a document type",
             "<!-- drawn by hand -->\n<!DOCTYPE svg [<!ENTITY e \"<svg>\">]>\n<svg:svg>"},
            {"SVG in UTF-16", QByteArray("\xff\xfe<\0s\0v\0g\0>\0", 12)}};
        for (const auto& [name, bytes] : foreign)
            QTest::newRow(name) << bytes << true << unreadable << QSize();
        // Thirty bytes of an SVG are not yet enough to tell, so the kind is incomplete.
        QTest::newRow("SVG before its first element") << svg.left(30) << false << incomplete
                                                      << QSize();
        QTest::newRow("a page")
            << QByteArray("<!DOCTYPE html><html><head><title>A page</title></head><body></body>"
                          "</html>")
            << false << noPicture << QSize();
        // Only the first element counts: the word svg later in the text does not make a picture.
        QTest::newRow("XML of another first element")
            << QByteArray("<?xml version='1.0'?><rss><channel><title>svg</title></channel></rss>")
            << false << noPicture << QSize();
        // Begins with P1, the start of a plain PNM bitmap, yet must be taken for text.
        QTest::newRow("text") << QByteArray("P1ease, a text of words and nothing else.").repeated(2)
                              << false << noPicture << QSize();
        QTest::newRow("the start of a page") << QByteArray("<html>") << false << incomplete
                                             << QSize();
        // Two bytes in a whole body are too few for any picture.
        QTest::newRow("a short body") << QByteArray("ok") << true << noPicture << QSize();
    }

    void headerTellsTheDeclaredSize()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, complete);
        QFETCH(int, kind);
        QFETCH(QSize, declared);
        const CPictureHeader header = CPictureHeader::read(head, complete);
        QCOMPARE(int(header.kind()), kind);
        QCOMPARE(header.declaredSize(), declared);
    }
};

MELODARA_TEST_MAIN(TestPictureReader)
#include "tst_picturereader.moc"
