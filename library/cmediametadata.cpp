#include "library/cmediametadata.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tstring.h>

namespace Orvik {

namespace {

const char DEFAULT_CODEC[] = "CP1251";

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
    clear();
    if (!file.exists())
        return;
    {
        const TagLib::FileRef reference(file.fileName().toUtf8().constData(), true,
                                        TagLib::AudioProperties::Average);
        if (!reference.isNull() && reference.tag() && !reference.tag()->isEmpty())
            readTag(*reference.tag());
    }
    if (m_artist.trimmed().isEmpty() || m_title.trimmed().isEmpty())
        parseFileName(file.fileName());
}

void CMediaMetaData::readTag(const TagLib::Tag& tag)
{
    m_title = fromTagLibString(tag.title());
    m_artist = fromTagLibString(tag.artist());
    m_album = fromTagLibString(tag.album());
    m_genre = fromTagLibString(tag.genre());
    m_comment = fromTagLibString(tag.comment());
    m_year = tag.year();
    m_track = tag.track();
}

// Old players wrote Cyrillic tags as raw code-page bytes marked Latin-1.
QString CMediaMetaData::fromTagLibString(const TagLib::String& text) const
{
    if (text.isLatin1() && !text.isAscii()) {
        const QTextCodec* codec = QTextCodec::codecForName(m_codecName.toLatin1());
        return codec ? codec->toUnicode(text.toCString(false)) : QString();
    }
    return QString::fromStdWString(text.toWString());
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
