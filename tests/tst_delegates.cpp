// The list rows: their heights for the view's width, and what each delegate paints (the
// selection picture, the separator, texts, the video thumbnail and rating stars), compared with
// rows drawn the way the rows are meant to look.
#include "modelview/clyricssearchitemdelegate.h"
#include "modelview/cmdlistitemdelegate.h"
#include "modelview/cradiostationitemdelegate.h"
#include "modelview/cvideosearchitemdelegate.h"
#include "protocol/clyricheader.h"
#include "protocol/cradiostationheader.h"
#include "protocol/cvideoheader.h"
#include "tests/support/testmain.h"
#include "ui/cmdlistview.h"

#include <QPainter>
#include <QStandardItemModel>

#include <memory>

using namespace Orvik;

namespace {

// The rendered view and the expected row both start from this colour, so any pixel the delegate
// leaves unpainted matches in both images and every painted pixel has to match exactly.
const QRgb UNDERLAY = qRgb(0, 0, 96);
// The dark separator goes on the row's next-to-last pixel line and the light one on its last line;
// ExpectedRow::finished draws both.
const QColor SEPARATOR_DARK(17, 17, 17);
const QColor SEPARATOR_LIGHT(51, 51, 51);
const QColor THUMBNAIL_COLOUR(200, 40, 40);
// Inset on each side of a row's content; every expected height adds it twice (20 pixels).
constexpr int MARGIN = 10;
// Gap between stacked text lines in lyric, video and radio rows.
constexpr int LINE_SPACING = 2;
constexpr int VIEW_HEIGHT = 400;
// The two view widths under test; the content is 20 pixels narrower, so 380 for WIDE and 180 for
// NARROW.
constexpr int WIDE = 400;
constexpr int NARROW = 200;

// Long enough to wrap at both widths and to be elided when a row keeps it on one line; the elision
// checks verify the ellipsis.
const QString LONG_TEXT = QStringLiteral(
    "An evening of slow songs recorded live in a small hall by the river, with strings, a piano "
    "and a choir that joins in for the last three pieces");
// Letters with diacritics; the lyric row shows an artist uppercased, so this also exercises
// uppercasing of non-ASCII letters.
const QString ACCENTED_TEXT = QStringLiteral(
    "Chanson d'été, año nuevo, Grüße aus Köln: une soirée de chansons lentes enregistrées à "
    "Montréal, avec cordes, piano et chœur");
const QString OTHER_SCRIPTS = QStringLiteral("Γαλάζιο φως, Синий свет, 青い光");
const QString LINE_BREAK_TEXT = QStringLiteral("Blue\nin green");
// U+2026, the ellipsis QFontMetrics::elidedText puts at the cut; checking for it proves a long
// text was really shortened.
const QChar ELLIPSIS(0x2026);

// Chooses the delegate in makeDelegate; the data rows store it as int.
enum Kind { PLAIN, LYRIC, VIDEO, RADIO };

// A fixed family and pixel size keep the metrics independent of the platform's default font and of
// DPI; the view gets the same font, so expected drawings measure alike.
QFont listFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

QFont styled(int weight, bool italic)
{
    QFont font = listFont();
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

QFont bold() { return styled(QFont::Bold, false); }
QFont normal() { return styled(QFont::Normal, false); }
QFont italic() { return styled(QFont::Normal, true); }

// QFontMetrics::height, the height of one line of text in that font.
int lineHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

// The height of the text word-wrapped to the given width.
int wrappedHeight(const QFont& font, int width, const QString& text)
{
    // With a zero-height rectangle and TextWordWrap, boundingRect grows downward to hold every
    // wrapped line, explicit line breaks included.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text).height();
}

// The words of the long text that still fit on one line of the width, and with one more letter
// (which wraps).
QString widestFitting(const QFont& font, int width)
{
    // Grows the prefix one letter at a time by advance width, not by word wrapping, so the result
    // may end mid-word.
    QString text;
    for (const QChar letter : LONG_TEXT) {
        // Stops before the first letter that would overflow; if the whole text fits, the loop just
        // ends and the full text is returned.
        if (QFontMetrics(font).horizontalAdvance(text + letter) > width)
            break;
        text += letter;
    }
    return text;
}

// One letter longer than widestFitting; if the whole text already fits, left() returns the whole
// text unchanged.
QString justTooWide(const QFont& font, int width)
{
    const QString fitting = widestFitting(font, width);
    return LONG_TEXT.left(fitting.size() + 1);
}

// Right elision to the width, as the single-line rows are expected to show long texts.
QString elided(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

// CLyricHeader takes the title before the artist, so the arguments are swapped here on purpose.
QVariant lyric(const QString& artist, const QString& title)
{
    return QVariant::fromValue(CLyricHeader(title, artist, QStringLiteral("Album")));
}

// One flat colour, so scaling it into the thumbnail box gives the same pixels in the delegate and
// in the expected row.
QPixmap solidThumbnail()
{
    QPixmap thumbnail(120, 90);
    thumbnail.fill(THUMBNAIL_COLOUR);
    return thumbnail;
}

// Without a thumbnail the expected row shows the loading picture instead.
QVariant video(const QString& title, qint64 views = 1, double rating = 0.0, bool withThumbnail = false)
{
    CVideoHeader header(title, views, rating, QStringLiteral("v1"), QString(), QString(), QString());
    if (withThumbnail)
        header.setThumbnail(solidThumbnail());
    return QVariant::fromValue(header);
}

QVariant station(const QString& name, const QString& track, int listeners = 1, int bitrate = 128)
{
    return QVariant::fromValue(CRadioStationHeader(name, 7, bitrate, QStringLiteral("Jazz"), track, listeners));
}

// The view is passed as parent, so the view deletes the delegate; PLAIN and any unknown kind get
// the base delegate.
CMDListItemDelegate* makeDelegate(int kind, QObject* parent)
{
    switch (kind) {
    case LYRIC:
        return new CLyricsSearchItemDelegate(parent);
    case VIDEO:
        return new CVideoSearchItemDelegate(parent);
    case RADIO:
        return new CRadioStationItemDelegate(parent);
    default:
        return new CMDListItemDelegate(parent);
    }
}

// A list view of the given width showing its rows through a delegate of the given kind.
struct ListFixture {
    // Shown so the view lays out its viewport and item rectangles before the tests read
    // visualRect.
    ListFixture(int kind, int width)
    {
        view.setFont(listFont());
        view.setModel(&model);
        view.setItemDelegate(makeDelegate(kind, &view));
        view.resize(width, VIEW_HEIGHT);
        view.show();
    }

    // The display text goes in the item's text and the header in Qt::UserRole; the model owns the
    // new item.
    QModelIndex addRow(const QString& text, const QVariant& item = QVariant())
    {
        auto* row = new QStandardItem(text);
        row->setData(item, Qt::UserRole);
        model.appendRow(row);
        return row->index();
    }

    // Only DrawChildren is passed, so no window background is painted and unpainted areas keep the
    // underlay; visualRect is in viewport coordinates, hence the shift by the viewport's position
    // inside the view.
    QImage renderedRow(const QModelIndex& index)
    {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(UNDERLAY);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.copy(view.visualRect(index).translated(view.viewport()->pos()));
    }

    // Declared before the view, so the view is destroyed first and never outlives its model.
    QStandardItemModel model;
    CMDListView view;
};

// A row as it should look: the underlay (or the selection picture), the content drawn in white,
// then the two separator lines.
class ExpectedRow
{
public:
    // When selected, the selection picture is stretched over the whole row before any text; the
    // pen stays white for every text drawn afterwards.
    ExpectedRow(const QSize& size, bool selected = false)
        : m_image(size, QImage::Format_ARGB32)
    {
        m_image.fill(UNDERLAY);
        m_painter.begin(&m_image);
        if (selected)
            m_painter.drawImage(m_image.rect(), QImage(QStringLiteral(":/res_app/img/list_item_bg.png")));
        m_painter.setPen(Qt::white);
    }

    // A 400x50 row gives the rectangle (10, 10) sized 380x30.
    QRect content() const { return m_image.rect().adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN); }

    void text(const QRect& area, const QFont& font, int flags, const QString& text)
    {
        m_painter.setFont(font);
        m_painter.drawText(area, flags, text);
    }

    // drawPixmap scales the picture to fill the target rectangle.
    void picture(const QRect& target, const QPixmap& picture) { m_painter.drawPixmap(target, picture); }

    // Separators are drawn last, over the content; the painter is ended here, so call this once
    // and only after all drawing.
    QImage finished()
    {
        const QRect row = m_image.rect();
        m_painter.setPen(SEPARATOR_DARK);
        m_painter.drawLine(row.left(), row.bottom() - 1, row.right(), row.bottom() - 1);
        m_painter.setPen(SEPARATOR_LIGHT);
        m_painter.drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        m_painter.end();
        return m_image;
    }

private:
    // Declared before the painter, which is begun on it in the constructor, so the image outlives
    // the painter.
    QImage m_image;
    QPainter m_painter;
};

// 'F' is a full star and 'H' a half star; any other letter gives an empty star.
QPixmap starPicture(QChar kind)
{
    const char* name = kind == QLatin1Char('F') ? "full" : kind == QLatin1Char('H') ? "half" : "empty";
    return QPixmap(QStringLiteral(":/res_app/img/rating_%1.png").arg(QLatin1String(name)));
}

} // namespace

class TestDelegates : public QObject
{
    Q_OBJECT

private slots:
    void rowsFillTheViewportWidthAtTheirContentHeight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<int>("height");

        // margins is 20, so wideContent is 380 and narrowContent is 180.
        const int margins = 2 * MARGIN;
        const int wideContent = WIDE - margins;
        const int narrowContent = NARROW - margins;
        // 50 is the 30-pixel minimum content height plus the two margins.
        QTest::newRow("plain, one line, minimum height") << int(PLAIN) << WIDE << "Blue in green" << QVariant() << 50;
        // No minimum applied here, because the wrapped long text is already taller than 30.
        QTest::newRow("plain, long text wraps") << int(PLAIN) << WIDE << LONG_TEXT << QVariant()
                                                << wrappedHeight(normal(), wideContent, LONG_TEXT) + margins;
        QTest::newRow("plain, narrower row is taller") << int(PLAIN) << NARROW << LONG_TEXT << QVariant()
                                                       << wrappedHeight(normal(), narrowContent, LONG_TEXT) + margins;
        // Plain rows never go below 30 pixels of content; a single short line gives 30 + 20 = 50.
        const auto plainHeight = [&](int content, const QString& text) {
            return qMax(30, wrappedHeight(normal(), content, text)) + margins;
        };
        // The pair of texts on either side of the wrap point at the wide content width: fitting
        // stays one line, tooWide wraps onto a second.
        const QString fitting = widestFitting(normal(), wideContent);
        const QString tooWide = justTooWide(normal(), wideContent);
        QTest::newRow("plain, just fits one line") << int(PLAIN) << WIDE << fitting << QVariant()
                                                   << plainHeight(wideContent, fitting);
        QTest::newRow("plain, one letter more wraps") << int(PLAIN) << WIDE << tooWide << QVariant()
                                                      << plainHeight(wideContent, tooWide);
        QTest::newRow("plain, line break") << int(PLAIN) << WIDE << LINE_BREAK_TEXT << QVariant()
                                           << plainHeight(wideContent, LINE_BREAK_TEXT);
        QTest::newRow("plain, accented text wraps") << int(PLAIN) << WIDE << ACCENTED_TEXT << QVariant()
                                                    << plainHeight(wideContent, ACCENTED_TEXT);
        QTest::newRow("plain, other scripts") << int(PLAIN) << NARROW << OTHER_SCRIPTS << QVariant()
                                              << plainHeight(narrowContent, OTHER_SCRIPTS);

        // Artist line, spacing and margins; each lyric row adds its title's height to this.
        const int lyricLines = lineHeight(bold()) + LINE_SPACING + margins;
        QTest::newRow("lyric, one line each") << int(LYRIC) << WIDE << QString()
                                              << lyric(QStringLiteral("Ana"), QStringLiteral("Rain"))
                                              << lyricLines + lineHeight(italic());
        // The title is measured with the quotes the row adds around it.
        QTest::newRow("lyric, long title wraps")
            << int(LYRIC) << NARROW << QString() << lyric(QStringLiteral("Ana"), LONG_TEXT)
            << lyricLines + wrappedHeight(italic(), narrowContent, QLatin1Char('"') + LONG_TEXT + QLatin1Char('"'));
        // The artist is measured uppercased in bold, as shown, and wraps at the narrow width.
        QTest::newRow("lyric, long accented artist wraps")
            << int(LYRIC) << NARROW << QString() << lyric(ACCENTED_TEXT, QStringLiteral("Rain"))
            << wrappedHeight(bold(), narrowContent, ACCENTED_TEXT.toUpper()) + LINE_SPACING + margins
                   + lineHeight(italic());

        // Two bold lines of one extra pixel each plus margins, whatever the width or title length,
        // since the video texts stay on one line.
        const int videoHeight = (lineHeight(bold()) + 1) * 2 + margins;
        QTest::newRow("video") << int(VIDEO) << WIDE << "Rain" << video(QStringLiteral("Rain")) << videoHeight;
        QTest::newRow("video, long title stays one line") << int(VIDEO) << NARROW << LONG_TEXT << video(LONG_TEXT)
                                                          << videoHeight;
        QTest::newRow("video, title in other scripts") << int(VIDEO) << WIDE << OTHER_SCRIPTS << video(OTHER_SCRIPTS)
                                                       << videoHeight;

        // Name, track and audience lines, each one line high, with two gaps; an empty track keeps
        // the same height.
        const int radioHeight = lineHeight(bold()) + 2 * lineHeight(normal()) + 2 * LINE_SPACING + margins;
        QTest::newRow("radio") << int(RADIO) << WIDE << QString()
                               << station(QStringLiteral("Jazz FM"), QStringLiteral("Rain")) << radioHeight;
        QTest::newRow("radio, long lines stay one line") << int(RADIO) << NARROW << QString()
                                                         << station(LONG_TEXT, LONG_TEXT) << radioHeight;
        QTest::newRow("radio, nothing on air") << int(RADIO) << WIDE << QString()
                                               << station(QStringLiteral("Jazz FM"), QString()) << radioHeight;
    }

    void rowsFillTheViewportWidthAtTheirContentHeight()
    {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QVariant, item);
        QFETCH(int, height);
        ListFixture list(kind, width);
        const QModelIndex index = list.addRow(text, item);
        // The viewport has to be as wide as the view, or rows could not span the full width.
        QCOMPARE(list.view.viewport()->width(), width);
        QCOMPARE(list.view.visualRect(index).size(), QSize(width, height));
    }

    // A delegate built without its view as parent takes the width the view offers.
    void rowWithoutViewParentTakesTheOfferedWidth()
    {
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("Blue in green")));
        // No parent view here, so the width comes only from option.rect; the height matches the
        // plain minimum of 50.
        CMDListItemDelegate delegate;
        QStyleOptionViewItem option;
        option.font = listFont();
        option.fontMetrics = QFontMetrics(option.font);
        // The height is zero; only the offered width matters to the size hint.
        option.rect = QRect(0, 0, 300, 0);
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(300, 50));
    }

    void plainRowShowsItsTextOverTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::newRow("normal") << "Blue in green" << false;
        QTest::newRow("selected") << "Blue in green" << true;
        QTest::newRow("long text wraps") << LONG_TEXT << false;
        QTest::newRow("long text wraps, selected") << LONG_TEXT << true;
    }

    void plainRowShowsItsTextOverTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(bool, selected);
        ListFixture list(PLAIN, WIDE);
        // Neighbouring rows above and below make any painting that spills outside the tested row
        // show up in the comparison.
        list.addRow(QStringLiteral("Above"));
        const QModelIndex index = list.addRow(text);
        list.addRow(QStringLiteral("Below"));
        if (selected)
            list.view.selectionModel()->select(index, QItemSelectionModel::Select);

        // The expected image takes the view's own row size, so this test compares only the
        // painting, not the height.
        ExpectedRow expected(list.view.visualRect(index).size(), selected);
        expected.text(expected.content(), normal(), Qt::AlignVCenter | Qt::TextWordWrap, text);
        QCOMPARE(list.renderedRow(index), expected.finished());
    }

    void lyricRowShowsArtistOverQuotedTitle_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownArtist");
        QTest::addColumn<QString>("shownTitle");
        // Runs of blanks are collapsed and the ends trimmed; the artist is uppercased and the
        // title quoted.
        QTest::newRow("plain names") << "  the   Night  owls " << " Slow   rain "
                                     << "THE NIGHT OWLS" << "\"Slow rain\"";
        // A blank artist and an empty title both fall back to placeholders; the title placeholder
        // is not quoted.
        QTest::newRow("nothing known") << " " << "" << "UNKNOWN ARTIST" << "Unknown Title";
        QTest::newRow("title already quoted") << "Ana" << "\"Slow rain\"" << "ANA" << "\"Slow rain\"";
        // A quote at one end is completed, not doubled; a lone quote stays as it is.
        QTest::newRow("title quoted at one end") << "Ana" << "Slow rain\"" << "ANA" << "\"Slow rain\"";
        QTest::newRow("title of one quote") << "Ana" << "\"" << "ANA" << "\"";
        QTest::newRow("long title wraps") << "Ana" << LONG_TEXT << "ANA"
                                          << QLatin1Char('"') + LONG_TEXT + QLatin1Char('"');
    }

    void lyricRowShowsArtistOverQuotedTitle()
    {
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(QString, shownArtist);
        QFETCH(QString, shownTitle);
        ListFixture list(LYRIC, NARROW);
        const QModelIndex index = list.addRow(QString(), lyric(artist, title));

        ExpectedRow expected(list.view.visualRect(index).size());
        const QRect content = expected.content();
        expected.text(content, bold(), Qt::TextWordWrap, shownArtist);
        // The title starts one bold line plus the spacing below the content top.
        expected.text(content.adjusted(0, lineHeight(bold()) + LINE_SPACING, 0, 0), italic(), Qt::TextWordWrap,
                      shownTitle);
        QCOMPARE(list.renderedRow(index), expected.finished());
    }

    void videoRowShowsThumbnailTextsAndStars_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownViews");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<QString>("stars");  // F full, H half, E empty
        const QString title = QStringLiteral("Slow rain");
        QTest::newRow("no rating, loading picture") << video(title, 12, 0.0) << title << "12 views" << false << "EEEEE";
        QTest::newRow("thumbnail arrived") << video(title, 12, 0.0, true) << title << "12 views" << true << "EEEEE";
        // The expected stars: 0.29 shows none, 2.5 two full and a half, 4.69 four full and a half,
        // and 4.7 or more all five full. Values above 5 show five stars and negatives show none.
        QTest::newRow("rating 0.29") << video(title, 12, 0.29) << title << "12 views" << false << "EEEEE";
        QTest::newRow("rating 2.5") << video(title, 12, 2.5) << title << "12 views" << false << "FFHEE";
        QTest::newRow("rating 4.69") << video(title, 12, 4.69) << title << "12 views" << false << "FFFFH";
        QTest::newRow("rating 4.7") << video(title, 12, 4.7) << title << "12 views" << false << "FFFFF";
        QTest::newRow("rating 5") << video(title, 12, 5.0) << title << "12 views" << false << "FFFFF";
        QTest::newRow("rating beyond 5") << video(title, 12, 7.5) << title << "12 views" << false << "FFFFF";
        QTest::newRow("negative rating") << video(title, 12, -1.0) << title << "12 views" << false << "EEEEE";
        QTest::newRow("no title") << video(QStringLiteral("  "), 0) << "Unknown Title" << "0 views" << false
                                  << "EEEEE";
        // Counts above the 32-bit range must be shown in full, as the header holds them in a
        // qint64.
        QTest::newRow("views past 32 bits") << video(title, 3000000000LL) << title << "3000000000 views" << false
                                            << "EEEEE";
        // An empty expected title means the test works it out by elision.
        QTest::newRow("long title elided") << video(LONG_TEXT, 5) << QString() << "5 views" << false << "EEEEE";
    }

    void videoRowShowsThumbnailTextsAndStars()
    {
        QFETCH(QVariant, item);
        QFETCH(QString, shownTitle);
        QFETCH(QString, shownViews);
        QFETCH(bool, thumbnail);
        QFETCH(QString, stars);
        ListFixture list(VIDEO, WIDE);
        const QModelIndex index = list.addRow(QString(), item);

        ExpectedRow expected(list.view.visualRect(index).size());
        const QRect content = expected.content();
        // The thumbnail box reaches 5 pixels beyond the content on its top, left and bottom, at
        // 4:3. With a 36-pixel content height, the box is 46 high and 184/3 = 61 wide.
        const QRect box(content.x() - 5, content.y() - 5, (content.height() + 10) * 4 / 3, content.height() + 10);
        expected.picture(box, thumbnail ? solidThumbnail() : QPixmap(QStringLiteral(":/res_app/img/loading_thumb.png")));
        // The box ends at content.x + width - 5, so the texts start 5 pixels to the right of it.
        const QRect text = content.adjusted(box.width() + 5, 0, 0, 0);
        if (shownTitle.isEmpty()) {
            // The title is elided to the text area right of the box, not to the whole content
            // width.
            shownTitle = elided(bold(), item.value<CVideoHeader>().getTitle(), text.width());
            QVERIFY(shownTitle.endsWith(ELLIPSIS));
        }
        expected.text(text, bold(), Qt::TextSingleLine, shownTitle);
        // Views go on the second line, in italic.
        expected.text(text.adjusted(0, lineHeight(bold()) + LINE_SPACING, 0, 0), italic(), Qt::TextSingleLine,
                      shownViews);
        // Five stars 2 pixels apart at the bottom right, the last ending 3 pixels inside.
        for (int i = 0; i < stars.size(); ++i)
            expected.picture(QRect(content.right() - (5 - i) * 14, content.bottom() - 10, 12, 12),
                             starPicture(stars.at(i)));
        QCOMPARE(list.renderedRow(index), expected.finished());
    }

    void radioRowShowsStationTrackAndAudience_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownTrack");
        QTest::addColumn<QString>("shownAudience");
        QTest::newRow("station") << station(QStringLiteral("Jazz FM"), QStringLiteral("Slow rain"), 120, 128)
                                 << "Jazz FM" << "Slow rain" << "120 listeners, 128 kbps";
        QTest::newRow("long name and track elided") << station(LONG_TEXT, LONG_TEXT, 0, 64) << QString() << QString()
                                                    << "0 listeners, 64 kbps";
    }

    void radioRowShowsStationTrackAndAudience()
    {
        QFETCH(QVariant, item);
        QFETCH(QString, shownName);
        QFETCH(QString, shownTrack);
        QFETCH(QString, shownAudience);
        ListFixture list(RADIO, NARROW);
        const QModelIndex index = list.addRow(QString(), item);

        ExpectedRow expected(list.view.visualRect(index).size());
        const QRect content = expected.content();
        // An empty expected name means both the name and the track are elided to the full content
        // width.
        if (shownName.isEmpty()) {
            shownName = elided(bold(), LONG_TEXT, content.width());
            shownTrack = elided(normal(), LONG_TEXT, content.width());
            QVERIFY(shownName.endsWith(ELLIPSIS));
        }
        // The second line starts one bold line and one gap down; the third adds one normal line
        // and another gap.
        const int secondLine = lineHeight(bold()) + LINE_SPACING;
        const int thirdLine = secondLine + lineHeight(normal()) + LINE_SPACING;
        expected.text(content, bold(), Qt::TextSingleLine, shownName);
        expected.text(content.adjusted(0, secondLine, 0, 0), normal(), Qt::TextSingleLine, shownTrack);
        expected.text(content.adjusted(0, thirdLine, 0, 0), normal(), Qt::TextSingleLine, shownAudience);
        // The audience line reads listeners then bitrate in kbps; a station with no listeners
        // still shows 0.
        QCOMPARE(list.renderedRow(index), expected.finished());
    }
};

MELODARA_TEST_MAIN(TestDelegates)
#include "tst_delegates.moc"
