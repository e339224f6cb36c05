#include "library/cmediametadata.h"

#include "library/csongaddress.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <taglib/asffile.h>
#include <taglib/commentsframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tstring.h>

#include <unistd.h>

namespace Orvik {

namespace {

const char DEFAULT_CODEC[] = "CP1251";

// Whether a field's text was stored in 8 bits: always in ID3v1, per frame in ID3v2 (the frame of
// an MP3's ID3v2 tag that holds it), never in WMA's UTF-16 attributes.
bool storedIn8Bits(TagLib::File* pFile, const char* frameId)
{
    if (dynamic_cast<TagLib::ASF::File*>(pFile))
        return false;
    auto* pMpeg = dynamic_cast<TagLib::MPEG::File*>(pFile);
    TagLib::ID3v2::Tag* pTag = pMpeg ? pMpeg->ID3v2Tag() : nullptr;
    if (!pTag)
        return true;
    const TagLib::ID3v2::FrameList& frames = pTag->frameListMap()[frameId];
    if (frames.isEmpty())
        return true;
    TagLib::String::Type encoding = TagLib::String::Latin1;
    if (auto* pText = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frames.front()))
        encoding = pText->textEncoding();
    else if (auto* pComment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frames.front()))
        encoding = pComment->textEncoding();
    return encoding == TagLib::String::Latin1;
}

} // namespace

CMediaMetaData::CMediaMetaData(QFile& file, QObject* parent)
    : CMediaMetaData(file, QLatin1String(DEFAULT_CODEC), parent)
{}

CMediaMetaData::CMediaMetaData(QFile& file, const QString& codecName, QObject* parent)
    : CMediaMetaData(codecName, parent)
{
    load(file);
}

CMediaMetaData::CMediaMetaData(QObject* parent)
    : CMediaMetaData(QLatin1String(DEFAULT_CODEC), parent)
{}

CMediaMetaData::CMediaMetaData(const QString& codecName, QObject* parent)
    : QObject(parent)
    , m_codecName(codecName)
{}

void CMediaMetaData::clear()
{
    m_title.clear();
    m_artist.clear();
    m_album.clear();
    m_genre.clear();
    m_comment.clear();
    m_year = 0;
    m_track = 0;
}

void CMediaMetaData::load(QFile& file)
{
    load(QFile::encodeName(file.fileName()));
}

bool CMediaMetaData::load(const QByteArray& path)
{
    clear();
    {
        const TagLib::FileRef reference(path.constData(), true, TagLib::AudioProperties::Average);
        const TagLib::Tag* pTag = reference.isNull() ? nullptr : reference.tag();
        if (pTag && !pTag->isEmpty())
            readTag(*pTag, reference.file());
        // A file that TagLib cannot take apart is still a song, named after its file; only a
        // missing file is not.
        else if (reference.isNull() && access(path.constData(), F_OK) != 0)
            return false;
    }
    if (m_artist.trimmed().isEmpty() || m_title.trimmed().isEmpty())
        parseFileName(CSongAddress::displayName(path.mid(path.lastIndexOf('/') + 1)));
    return true;
}

void CMediaMetaData::readTag(const TagLib::Tag& tag, TagLib::File* pFile)
{
    m_title = fromTagLibString(tag.title(), pFile, "TIT2");
    m_artist = fromTagLibString(tag.artist(), pFile, "TPE1");
    m_album = fromTagLibString(tag.album(), pFile, "TALB");
    m_genre = fromTagLibString(tag.genre(), pFile, "TCON");
    m_comment = fromTagLibString(tag.comment(), pFile, "COMM");
    m_year = tag.year();
    m_track = tag.track();
}

// Old players wrote Cyrillic tags as raw code-page bytes marked Latin-1. Only such 8-bit texts
// are taken as code-page bytes: a text stored as UTF-8 or UTF-16 already says what it means.
// How a text was stored is looked up only for the few texts that could be code-page bytes.
QString CMediaMetaData::fromTagLibString(const TagLib::String& text, TagLib::File* pFile,
                                         const char* frameId) const
{
    if (text.isLatin1() && !text.isAscii() && storedIn8Bits(pFile, frameId)) {
        const QTextCodec* codec = QTextCodec::codecForName(m_codecName.toLatin1());
        return codec ? codec->toUnicode(text.toCString(false)) : QString();
    }
    return QString::fromWCharArray(text.toCWString(), int(text.size()));
}

// "Artist-Title.mp3": the base name ends at the first dot.
bool CMediaMetaData::parseFileName(const QString& path)
{
    const QString base = QFileInfo(path).baseName();
    const int dash = base.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return false;
    if (m_artist.trimmed().isEmpty())
        m_artist = base.left(dash);
    if (m_title.trimmed().isEmpty())
        m_title = base.mid(dash + 1);
    return true;
}

QString CMediaMetaData::normalize(const QString& text)
{
    return QString(text).replace(QLatin1Char('_'), QLatin1Char(' ')).simplified().toLower();
}

void CMediaMetaData::normalizeAll()
{
    for (QString* pText : {&m_title, &m_artist, &m_album, &m_genre, &m_comment})
        *pText = normalize(*pText);
}

} // namespace Orvik
