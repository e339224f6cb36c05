#include "core/cforeignpicture.h"

#include "core/picturebytes.h"

#include <QList>
#include <QString>

namespace Orvik {

namespace {

struct Signature
{
    int offset;
    QByteArray bytes;
};

const QList<Signature> SIGNATURES = {
    {0, QByteArray("II*\0", 4)},              // TIFF, and camera files built on it
    {0, QByteArray("MM\0*", 4)},
    {0, QByteArray("II+\0", 4)},              // BigTIFF
    {0, QByteArray("MM\0+", 4)},
    {0, "/* XPM */"},
    {0, "icns"},
    {4, QByteArray("jP  \r\n\x87\n", 8)},     // JPEG 2000
    {0, QByteArray("\xff\x4f\xff\x51", 4)},   // its bare code stream
    {4, QByteArray("JXL \r\n\x87\n", 8)},     // JPEG XL
    {0, QByteArray("\xff\x0a", 2)},           // its bare code stream
    {0, "8BPS"},                              // Photoshop
    {0, "qoif"},
    {0, QByteArray("\x8aMNG\r\n\x1a\n", 8)},
    {0, QByteArray("\x8bJNG\r\n\x1a\n", 8)},
    {0, "gimp xcf"},
    {0, QByteArray("\x76\x2f\x31\x01", 4)},   // OpenEXR
    {0, "DDS "},
    {0, "#?RADIANCE"},
    {0, "#?RGBE"},
    {0, QByteArray("\x59\xa6\x6a\x95", 4)},   // Sun raster
    {0, QByteArray("\x01\xda", 2)},           // SGI
    {0, QByteArray("\x53\x80\xf6\x34", 4)},   // Softimage
    {0, "%!PS-Adobe-"},
    {0, QByteArray("\xc5\xd0\xd3\xc6", 4)},   // PostScript with a preview
};

// An animated cursor is a RIFF file of its own form.
const QByteArray ANIMATED_CURSOR_FORM = "ACON";

// HEIF and AVIF are ISO media files of these brands.
const QByteArray MEDIA_FILE_TYPE = "ftyp";
const int MEDIA_FILE_TYPE_OFFSET = 4;
const int MEDIA_BRAND_OFFSET = 8;
const QList<QByteArray> PICTURE_BRANDS = {"heic", "heix", "hevc", "hevx", "heim", "heis",
                                          "hevm", "hevs", "mif1", "msf1", "avif", "avis"};

// PNM: "P", the digit of its variant, then white space.
const char PNM_MARK = 'P';
const char PNM_FIRST_VARIANT = '1';
const char PNM_LAST_VARIANT = '7';
const int PNM_SIGNATURE_SIZE = 3;

// XBM is C source: "#define NAME_width WIDTH".
const QByteArray XBM_START = "#define ";
const QByteArray XBM_WIDTH = "_width";

const QByteArray UTF8_BYTE_ORDER_MARK = "\xef\xbb\xbf";
const QByteArray UTF16_LITTLE_ENDIAN_MARK = "\xff\xfe";
const QByteArray UTF16_BIG_ENDIAN_MARK = "\xfe\xff";
const QByteArray SVG_ELEMENT = "svg";

bool isPnm(const QByteArray& head)
{
    return head.size() >= PNM_SIGNATURE_SIZE && head.at(0) == PNM_MARK
           && head.at(1) >= PNM_FIRST_VARIANT && head.at(1) <= PNM_LAST_VARIANT
           && QChar::isSpace(uchar(head.at(2)));
}

bool isXbm(const QByteArray& head)
{
    return head.startsWith(XBM_START) && head.left(head.indexOf('\n')).contains(XBM_WIDTH);
}

bool isAnimatedCursor(const QByteArray& head)
{
    return hasRiffForm(head, ANIMATED_CURSOR_FORM);
}

bool isHeif(const QByteArray& head)
{
    return hasTagAt(head, MEDIA_FILE_TYPE_OFFSET, MEDIA_FILE_TYPE)
           && PICTURE_BRANDS.contains(head.mid(MEDIA_BRAND_OFFSET, 4));
}

// The markup as bytes of one character each: UTF-16 (with its byte order mark) is read as such,
// and a UTF-8 byte order mark is dropped.
QByteArray markupOf(const QByteArray& head)
{
    if (head.startsWith(UTF16_LITTLE_ENDIAN_MARK) || head.startsWith(UTF16_BIG_ENDIAN_MARK))
        return QString::fromUtf16(reinterpret_cast<const ushort*>(head.constData()),
                                  head.size() / 2)
            .toLatin1();
    return head.startsWith(UTF8_BYTE_ORDER_MARK) ? head.mid(UTF8_BYTE_ORDER_MARK.size()) : head;
}

bool isXmlSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// Where the declaration or comment that begins at offset ends; -1 while the bytes do not tell.
int endOfDeclaration(const QByteArray& markup, int offset)
{
    if (markup.mid(offset, 4) == "<!--") {
        const int end = markup.indexOf("-->", offset + 4);
        return end < 0 ? -1 : end + 3;
    }
    if (markup.mid(offset, 2) == "<?") {
        const int end = markup.indexOf("?>", offset + 2);
        return end < 0 ? -1 : end + 2;
    }
    // A document type, whose internal subset in brackets may hold ">".
    const int close = markup.indexOf('>', offset);
    const int subset = markup.indexOf('[', offset);
    if (subset < 0 || (close >= 0 && close < subset))
        return close < 0 ? -1 : close + 1;
    const int subsetEnd = markup.indexOf(']', subset);
    const int end = subsetEnd < 0 ? -1 : markup.indexOf('>', subsetEnd);
    return end < 0 ? -1 : end + 1;
}

// The name of the element that begins at offset, without its prefix; false while the bytes do not
// hold it whole.
bool readElementName(const QByteArray& markup, int offset, QByteArray* pName)
{
    int end = offset + 1;
    while (end < markup.size() && !isXmlSpace(markup.at(end)) && markup.at(end) != '>'
           && markup.at(end) != '/')
        ++end;
    if (end == markup.size())
        return false;
    const QByteArray name = markup.mid(offset + 1, end - offset - 1);
    *pName = name.mid(name.lastIndexOf(':') + 1);
    return true;
}

} // namespace

CPictureHeader::Kind CForeignPicture::read(const QByteArray& head, bool complete)
{
    if (hasSignature(head))
        return CPictureHeader::UNREADABLE;
    return readFirstElement(head, complete);
}

bool CForeignPicture::hasSignature(const QByteArray& head)
{
    for (const Signature& signature : SIGNATURES) {
        if (hasTagAt(head, signature.offset, signature.bytes))
            return true;
    }
    return isPnm(head) || isXbm(head) || isAnimatedCursor(head) || isHeif(head);
}

// Whatever comes before the first element of an XML body: white space, the XML declaration,
// processing instructions, comments and the document type.
CPictureHeader::Kind CForeignPicture::readFirstElement(const QByteArray& head, bool complete)
{
    const QByteArray markup = markupOf(head);
    const CPictureHeader::Kind unknown =
        complete ? CPictureHeader::NOT_A_PICTURE : CPictureHeader::INCOMPLETE;
    int offset = 0;
    while (true) {
        while (offset < markup.size() && isXmlSpace(markup.at(offset)))
            ++offset;
        if (offset == markup.size())
            return unknown;
        if (markup.at(offset) != '<')
            return CPictureHeader::NOT_A_PICTURE;
        if (offset + 1 == markup.size())
            return unknown;
        const char second = markup.at(offset + 1);
        if (second != '!' && second != '?') {
            QByteArray name;
            if (!readElementName(markup, offset, &name))
                return unknown;
            return name.compare(SVG_ELEMENT, Qt::CaseInsensitive) == 0
                       ? CPictureHeader::UNREADABLE
                       : CPictureHeader::NOT_A_PICTURE;
        }
        offset = endOfDeclaration(markup, offset);
        if (offset < 0)
            return unknown;
    }
}

} // namespace Orvik
