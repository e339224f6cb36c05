// Nine-part skins (marker scanning and rendering) and the frame animation.
#include "core/cskin.h"
#include "tests/support/testmain.h"
#include "ui/canimation.h"

#include <QMap>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Orvik;

namespace {

// Only opaque pure black counts as a mark. NEAR_BLACK differs by one in each colour channel and
// BLACK_ALPHA_254 only in alpha, and the test data expects both to end a run of marks.
constexpr QRgb MARK = 0xff000000u;
constexpr QRgb NEAR_BLACK = 0xff010101u;
constexpr QRgb BLACK_ALPHA_254 = 0xfe000000u;
constexpr QRgb CLEAR = 0;

QRgb borderPixel(char code)
{
    // Any other character, '.' included, maps to a fully transparent pixel.
    switch (code) {
    case '#': return MARK;
    case 'g': return NEAR_BLACK;
    case 'a': return BLACK_ALPHA_254;
    default: return CLEAR;
    }
}

// A skin source whose content pixel (x, y) carries its own place (red x, green y), so that a
// rendered pixel tells where in the source it came from. Row 0 and column 0 are written from the
// strings ('#' mark, 'g' near black, 'a' black of alpha 254, '.' clear); their lengths give the
// width and the height, and both start with pixel (0, 0).
QImage markedSource(const QByteArray& row, const QByteArray& column)
{
    // Each content pixel is coded as red = x, green = y, blue 0x80 and opaque. The button skin's
    // 69 x 41 keeps both places within one byte, so sourcePlace can read them back.
    QImage image(row.size(), column.size(), QImage::Format_ARGB32);
    for (int y = 1; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x, y, 0x80, 0xff));
    // Row 0 is written in full, including corner (0, 0) taken from row.at(0). The column loop
    // starts at 1, so column.at(0) is never read.
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, borderPixel(row.at(x)));
    for (int y = 1; y < image.height(); ++y)
        image.setPixel(0, y, borderPixel(column.at(y)));
    return image;
}

QByteArray marks(int length, int first, int last)
{
    // The result is a '.' line with '#' from first to last inclusive. For example, marks(7, 2, 4)
    // gives "..###..".
    QByteArray line(length, '.');
    line.replace(first, last - first + 1, QByteArray(last - first + 1, '#'));
    return line;
}

// The 69 x 41 button skin: marks on columns 19 to 49 and rows 10 to 30.
QImage buttonSource()
{
    // The columns split into a left border of 1 to 18 (18 wide), a stretch of 19 to 49 (31), and a
    // right border of 50 to 68 (19). The rows split into top 1 to 9 (9), stretch 10 to 30 (21),
    // and bottom 31 to 40 (10).
    return markedSource(marks(69, 19, 49), marks(41, 10, 30));
}

QPoint sourcePlace(QRgb pixel)
{
    return QPoint(qRed(pixel), qGreen(pixel));
}

// How often each source column (or row) shows along one row (or column) of a rendering.
QMap<int, int> sourceColumnsAlongRow(const QImage& image, int y)
{
    // Key 0 would mean a pixel whose red is 0: a marker pixel or a transparent one. Neither should
    // appear in a proper rendering.
    QMap<int, int> counts;
    for (int x = 0; x < image.width(); ++x)
        ++counts[sourcePlace(image.pixel(x, y)).x()];
    return counts;
}

QMap<int, int> sourceRowsAlongColumn(const QImage& image, int x)
{
    QMap<int, int> counts;
    for (int y = 0; y < image.height(); ++y)
        ++counts[sourcePlace(image.pixel(x, y)).y()];
    return counts;
}

// Every source line 1 .. length - 1 once, those of the stretch twice.
QMap<int, int> expectedCounts(int length, int first, int last)
{
    QMap<int, int> counts;
    for (int i = 1; i < length; ++i)
        counts[i] = i >= first && i <= last ? 2 : 1;
    return counts;
}

bool isFullyCovered(const QImage& image)
{
    // Content pixels are opaque, so a gap, or a clear marker pixel leaking through, fails this
    // check.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0xff)
                return false;
    return true;
}

// Frames of 10 x 10 pixels in red, green, blue..., plus spare columns that no frame uses.
QImage colouredStrip(int frames, int spareColumns = 0)
{
    static const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // Frame i covers columns 10i to 10i + 9, with colours cycling red, green, blue. The spare
    // columns on the right stay white.
    QImage strip(frames * 10 + spareColumns, 10, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    for (int i = 0; i < frames; ++i)
        QPainter(&strip).fillRect(i * 10, 0, 10, 10, QColor(colours[i % 3]));
    return strip;
}

} // namespace

class TestSkin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString saved(const QImage& image, const QString& name)
    {
        // An empty path means the save failed. The callers check for it, or the later load is
        // expected to fail.
        const QString path = m_dir.filePath(name);
        return image.save(path) ? path : QString();
    }

private slots:
    void stretchComesFromFirstRunOfMarks_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArray>("column");
        // A rectangle made from two points includes both corners, so QRect(QPoint(2, 2), QPoint(4,
        // 3)) means columns 2 to 4 and rows 2 to 3.
        QTest::addColumn<QRect>("stretch");  // null: no stretch

        QTest::newRow("runs inside") << QByteArray("..###..") << QByteArray("..##..")
                                     << QRect(QPoint(2, 2), QPoint(4, 3));
        QTest::newRow("runs from the first line, no left or top border")
            << QByteArray(".##....") << QByteArray(".#....") << QRect(QPoint(1, 1), QPoint(2, 1));
        QTest::newRow("runs reaching the last line, no right or bottom border")
            << QByteArray("....###") << QByteArray("...###") << QRect(QPoint(4, 3), QPoint(6, 5));
        // Only the first run counts: row ".#..##." gives column 1 alone, and column ".##.#.."
        // gives rows 1 to 2.
        QTest::newRow("later runs ignored") << QByteArray(".#..##.") << QByteArray(".##.#..")
                                            << QRect(QPoint(1, 1), QPoint(1, 2));
        QTest::newRow("near black ends a run") << QByteArray(".##g##.") << QByteArray(".#g#...")
                                               << QRect(QPoint(1, 1), QPoint(2, 1));
        // The 'a' splits the row's run, leaving column 2. In the column, row 2 has alpha 254 and
        // is no mark, so the stretch row is 3 only.
        QTest::newRow("alpha 254 ends a run") << QByteArray("..#a#..") << QByteArray("..a#...")
                                              << QRect(QPoint(2, 3), QPoint(2, 3));
        // (0, 0) is '#' in both strings, yet the stretch comes from the runs after it.
        QTest::newRow("corner pixel never examined") << QByteArray("#...##.") << QByteArray("#.##...")
                                                     << QRect(QPoint(4, 2), QPoint(5, 3));
        // If either the row or the column has no real mark, there is no stretch and no image.
        QTest::newRow("almost-marks are no marks") << QByteArray(".gga...") << QByteArray(".##...")
                                                   << QRect();
        QTest::newRow("marks in row 0 only") << QByteArray("..##...") << QByteArray("......")
                                             << QRect();
        QTest::newRow("marks in column 0 only") << QByteArray(".......") << QByteArray("..##..")
                                                << QRect();
    }

    // Rendered with every stretch line doubled, the stretch shows as the lines that appear twice.
    void stretchComesFromFirstRunOfMarks()
    {
        QFETCH(QByteArray, row);
        QFETCH(QByteArray, column);
        QFETCH(QRect, stretch);
        const QImage source = markedSource(row, column);
        // The content size is the source size minus the marker line; adding one line per stretch
        // line draws each stretch line twice and every other line once. For "runs inside", the 7 x
        // 6 source with a 3 x 2 stretch gives 9 x 7.
        const int width = source.width() - 1 + stretch.width();
        const int height = source.height() - 1 + stretch.height();
        // Presence is checked at a size of at least 20 x 20. When there is no stretch, even that
        // size must give no image.
        const CSkin skin(source, qMax(width, 20), qMax(height, 20));
        if (stretch.isNull()) {
            QVERIFY(!skin.hasImage());
            return;
        }
        QVERIFY(skin.hasImage());
        const CSkin doubled(source, width, height);
        QCOMPARE(sourceColumnsAlongRow(doubled.image(), 0),
                 expectedCounts(source.width(), stretch.left(), stretch.right()));
        QCOMPARE(sourceRowsAlongColumn(doubled.image(), 0),
                 expectedCounts(source.height(), stretch.top(), stretch.bottom()));
        QVERIFY(isFullyCovered(doubled.image()));
    }

    void buttonSkinKeepsCornersAndStretchesCentre()
    {
        const QImage source = buttonSource();
        // Across 200 x 60, the corners take 18 + 19 = 37 columns and 9 + 10 = 19 rows. That leaves
        // a centre 163 wide and 41 high for the 31 x 21 stretch.
        const CSkin skin(source, 200, 60);
        const QImage image = skin.image();
        QCOMPARE(image.size(), QSize(200, 60));
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QVERIFY(isFullyCovered(image));

        struct Corner
        {
            QRect target;
            QPoint sourceTopLeft;
        };
        // Each corner is copied pixel for pixel. The right corners start at x = 200 - 19 = 181
        // from source column 50, and the bottom ones at y = 60 - 10 = 50 from source row 31.
        const Corner corners[] = {{QRect(0, 0, 18, 9), QPoint(1, 1)},
                                  {QRect(181, 0, 19, 9), QPoint(50, 1)},
                                  {QRect(0, 50, 18, 10), QPoint(1, 31)},
                                  {QRect(181, 50, 19, 10), QPoint(50, 31)}};
        for (const Corner& corner : corners)
            for (int dy = 0; dy < corner.target.height(); ++dy)
                for (int dx = 0; dx < corner.target.width(); ++dx)
                    QCOMPARE(image.pixel(corner.target.topLeft() + QPoint(dx, dy)),
                             source.pixel(corner.sourceTopLeft + QPoint(dx, dy)));

        // The centre (18, 9, 163, 41) shows the whole 31 x 21 stretch and nothing else.
        const QRect centre(18, 9, 163, 41);
        QMap<int, int> columns;
        QMap<int, int> rows;
        for (int y = centre.top(); y <= centre.bottom(); ++y)
            for (int x = centre.left(); x <= centre.right(); ++x) {
                const QPoint place = sourcePlace(image.pixel(x, y));
                ++columns[place.x()];
                ++rows[place.y()];
            }
        // Across the 163 x 41 centre, every stretch column and row appears and no border line
        // does. The first and last ones line up with the centre's edges.
        QCOMPARE(columns.size(), 31);
        QCOMPARE(columns.firstKey(), 19);
        QCOMPARE(columns.lastKey(), 49);
        QCOMPARE(rows.size(), 21);
        QCOMPARE(rows.firstKey(), 10);
        QCOMPARE(rows.lastKey(), 30);
        QCOMPARE(sourcePlace(image.pixel(centre.topLeft())), QPoint(19, 10));
        QCOMPARE(sourcePlace(image.pixel(centre.bottomRight())), QPoint(49, 30));
    }

    void tooSmallSizesSkipTheStretchedPieces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("stretchColumnsShown");
        QTest::addColumn<bool>("stretchRowsShown");
        // 37 columns are exactly the left plus right border, so no room is left for stretch
        // columns, while 60 rows still leave room for stretch rows.
        QTest::newRow("width L + R") << QSize(37, 60) << false << true;
        // At 30 columns, fewer than 37, the left and right corners overlap.
        QTest::newRow("narrower, corners overlap") << QSize(30, 60) << false << true;
        QTest::newRow("height T + B") << QSize(200, 19) << true << false;
        QTest::newRow("lower, corners overlap") << QSize(200, 15) << true << false;
        // Both 20 < 37 and 12 < 19, so neither stretched piece is drawn.
        QTest::newRow("both") << QSize(20, 12) << false << false;
    }

    void tooSmallSizesSkipTheStretchedPieces()
    {
        QFETCH(QSize, size);
        QFETCH(bool, stretchColumnsShown);
        QFETCH(bool, stretchRowsShown);
        const QImage source = buttonSource();
        const QImage image = CSkin(source, size).image();
        QCOMPARE(image.size(), size);
        QVERIFY(isFullyCovered(image));
        bool columnShown = false;
        bool rowShown = false;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QPoint place = sourcePlace(image.pixel(x, y));
                columnShown |= place.x() >= 19 && place.x() <= 49;
                rowShown |= place.y() >= 10 && place.y() <= 30;
            }
        QCOMPARE(columnShown, stretchColumnsShown);
        // In the overlapping cases, the pixel at (w - 19, h - 10) is also covered by another
        // corner. At 30 x 60 it is (11, 50), inside the bottom-left corner too, so matching source
        // (50, 31) shows that the bottom-right corner wins.
        QCOMPARE(rowShown, stretchRowsShown);
        // The bottom-right corner, painted after the other corners, stays at (w - R, h - B).
        QCOMPARE(image.pixel(size.width() - 19, size.height() - 10), source.pixel(50, 31));
    }

    void nothingToRenderGivesNullImage()
    {
        // A zero width or height, a null source, or a default skin all give no image.
        QVERIFY(!CSkin(buttonSource(), 0, 0).hasImage());
        QVERIFY(!CSkin(buttonSource(), QSize(0, 30)).hasImage());
        QVERIFY(!CSkin(QImage(), 50, 50).hasImage());
        QVERIFY(!CSkin().hasImage());

        CSkin skin(buttonSource(), 50, 50);
        QVERIFY(skin.hasImage());
        // Rendering into an empty rectangle drops the image that an earlier render made.
        skin.render(QRect(10, 10, 0, 0));
        QVERIFY(!skin.hasImage());
        QVERIFY(skin.image().isNull());
    }

    void everyWayOfMakingASkinRendersTheSame()
    {
        const QImage source = buttonSource();
        const QString path = saved(source, QStringLiteral("skin.png"));
        QVERIFY(!path.isEmpty());
        const QByteArray path8 = path.toUtf8();
        const QImage expected = CSkin(source, 90, 50).image();

        // Made from a path alone, the skin holds the source but renders nothing until render is
        // called.
        CSkin fromFile(path);
        QVERIFY(!fromFile.hasImage());
        fromFile.render(90, 50);
        QCOMPARE(fromFile.image(), expected);
        QCOMPARE(CSkin(path, QSize(90, 50)).image(), expected);
        QCOMPARE(CSkin(path, 90, 50, "PNG").image(), expected);
        // The const char* path overloads, with and without the "PNG" format, must match the QImage
        // result.
        QCOMPARE(CSkin(path8.constData(), QSize(90, 50), "PNG").image(), expected);
        QCOMPARE(CSkin(path8.constData(), 90, 50).image(), expected);
        CSkin fromLatin(path8.constData());
        fromLatin.render(QSize(90, 50));
        QCOMPARE(fromLatin.image(), expected);

        // A copy keeps the stretch and renders on its own.
        CSkin copy;
        // Made without a size, a skin has no image. The copy made from it renders on its own and
        // leaves the original unrendered.
        copy = CSkin(source);
        CSkin second(copy);
        second.render(90, 50);
        QCOMPARE(second.image(), expected);
        QVERIFY(!copy.hasImage());

        // A missing file gives no image, even when a size is given.
        QVERIFY(!CSkin(m_dir.filePath(QStringLiteral("missing.png")), 90, 50).hasImage());
    }

    void frameRectsFollowTheStripAndWrapAround()
    {
        // 32 columns for 3 frames: frames are 10 wide, the last 2 columns unused.
        const QString path = saved(colouredStrip(3, 2), QStringLiteral("strip.png"));
        // The expected frame rectangles start at x = 0, 10 and 20, each 10 wide, so the two spare
        // columns never appear in a frame.
        CAnimation animation(path, 3, 1);
        QCOMPARE(animation.currentFrameRect(), QRect(0, 0, 10, 10));
        QList<int> frames;
        connect(&animation, &CAnimation::frameChanged, this,
                [&] { frames << animation.currentFrameRect().x(); });
        QVERIFY(animation.start());
        // QTRY_VERIFY keeps the event loop running until four frame changes have arrived or it
        // times out.
        QTRY_VERIFY(frames.size() >= 4);
        animation.stop();
        // Starting at frame 0, the first change moves to x 10, then 20, then wraps back to 0.
        // Stopping returns to the first frame.
        QCOMPARE(frames.mid(0, 4), (QList<int>{10, 20, 0, 10}));
        QCOMPARE(animation.currentFrameRect(), QRect(0, 0, 10, 10));
    }

    void startAndStopSignals()
    {
        const QString path = saved(colouredStrip(3), QStringLiteral("strip3.png"));
        CAnimation animation(CAnimation::Descriptor(path, 3, 1));
        QStringList events;
        connect(&animation, &CAnimation::started, this, [&] { events << QStringLiteral("started"); });
        connect(&animation, &CAnimation::stopped, this, [&] { events << QStringLiteral("stopped"); });

        // Stopping before any start emits nothing.
        animation.stop();
        QVERIFY(events.isEmpty());
        QVERIFY(animation.start());
        QCOMPARE(events, QStringList{QStringLiteral("started")});
        QSignalSpy changed(&animation, &CAnimation::frameChanged);
        QVERIFY(changed.wait());
        QVERIFY(animation.currentFrameRect().x() != 0);

        events.clear();
        // Calling start while running emits stopped and then started, and resets to frame 0.
        QVERIFY(animation.start());
        QCOMPARE(events, (QStringList{QStringLiteral("stopped"), QStringLiteral("started")}));
        QCOMPARE(animation.currentFrameRect().x(), 0);

        events.clear();
        animation.stop();
        // The second stop is silent because the animation is already stopped.
        animation.stop();
        QCOMPARE(events, QStringList{QStringLiteral("stopped")});
    }

    void unusableStripNeverStarts()
    {
        CAnimation animation;
        QSignalSpy started(&animation, &CAnimation::started);
        // A default animation has no valid frame rectangle and refuses to start.
        QVERIFY(!animation.currentFrameRect().isValid());
        QVERIFY(!animation.start());
        // setAnimation reports failure for a file that does not exist.
        QVERIFY(!animation.setAnimation(m_dir.filePath(QStringLiteral("missing.png")), 4, 10));
        QVERIFY(!animation.start());

        // Fewer columns than frames: frames of no width.
        const QString narrow = saved(QImage(3, 10, QImage::Format_ARGB32), QStringLiteral("narrow.png"));
        // Three columns for four frames make frames of no width: setAnimation accepts the strip,
        // but start refuses, and started is never emitted.
        QVERIFY(animation.setAnimation(narrow, 4, 10));
        QVERIFY(!animation.start());
        QCOMPARE(started.count(), 0);
    }

    void singleFrameStripNeverChangesFrame()
    {
        const QString path = saved(colouredStrip(1), QStringLiteral("single.png"));
        CAnimation animation(path, 1, 1);
        QSignalSpy changed(&animation, &CAnimation::frameChanged);
        QVERIFY(animation.start());
        QTest::qWait(50);
        // A one-frame strip starts, yet after 50 ms no frame change has been signalled.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(animation.currentFrameRect(), QRect(0, 0, 10, 10));
    }

    void drawsTheCurrentFrameOnly()
    {
        const QString path = saved(colouredStrip(3), QStringLiteral("draw.png"));
        CAnimation animation(path, 3, 1000);
        QImage canvas(40, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        {
            QPainter painter(&canvas);
            // Drawn at a point, the first 10 x 10 frame covers (5, 5) to (14, 14) at its own size.
            // Drawn into the 20 x 20 rectangle, it fills (20, 20) to (39, 39).
            animation.draw(&painter, QPoint(5, 5));
            animation.draw(&painter, QRect(20, 20, 20, 20));
        }
        QCOMPARE(canvas.pixel(4, 4), qRgb(0, 0, 0));
        QCOMPARE(canvas.pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(canvas.pixel(14, 14), qRgb(255, 0, 0));
        QCOMPARE(canvas.pixel(15, 15), qRgb(0, 0, 0));
        QCOMPARE(canvas.pixel(20, 20), qRgb(255, 0, 0));
        QCOMPARE(canvas.pixel(39, 39), qRgb(255, 0, 0));
    }
};

MELODARA_TEST_MAIN(TestSkin)
#include "tst_skin.moc"
