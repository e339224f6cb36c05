#ifndef ORVIK_CGETLYRICHTTPRESPONSE_H
#define ORVIK_CGETLYRICHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// The timed lyric of a song: its lines with the time at which each is sung. The song's own
// fields are kept only because their conversion decides whether the answer is accepted.
class CGetLyricHttpResponse : public CXmlHttpResponse
{
public:
    struct Item
    {
        int timing = 0;  // ms from the start of the song
        QString text;    // trimmed; never empty in a parsed answer
    };

    explicit CGetLyricHttpResponse(QObject* parent = nullptr);
    ~CGetLyricHttpResponse() override;

    const QList<Item>& getItems() const { return m_items; }

    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    void appendLine();
    int* intField(const QString& localName);
    bool readLastUpdate();

    Item m_current;
    QList<Item> m_items;
    QString m_title;
    QString m_album;
    QString m_artist;
    QString m_genre;
    QString m_comment;
    int m_year = 0;
    QString m_userId;
    int m_version = 0;
    int m_lyricsLocked = 0;
    int m_lyricsBlocked = 0;
    QDateTime m_lastUpdate;
    QString m_language;
    qint64 m_groupId = 0;
};

QT_WARNING_POP

} // namespace Orvik

#endif
