#ifndef ORVIK_CURLDISPATCHER_H
#define ORVIK_CURLDISPATCHER_H

#include "core/csingleton.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace Orvik {

// The internal URL bus: distant parts of the program ask for actions and announce events by URL.
// Every listener connects to handleUrl() and picks out its own scheme, host and path; delivery is
// synchronous, in connection order, and a listener may dispatch again from inside its slot.
class CUrlDispatcher : public CSingleton<CUrlDispatcher>
{
    Q_OBJECT
    friend class CSingleton<CUrlDispatcher>;

public:
    void dispatch(const QString& url, const QVariant& data) { emit handleUrl(QUrl(url), data); }
    void dispatch(const QString& url) { emit handleUrl(QUrl(url), QVariant()); }

    // "searchengine://searchvideo?artist=..&title=.." with both values percent-encoded as UTF-8,
    // so that "&", "#", "%" and non-ASCII letters come back whole from searchVideoValue().
    static QString searchVideoUrl(const QString& artist, const QString& title)
    {
        return QStringLiteral("searchengine://searchvideo?artist=%1&title=%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(artist)),
                 QString::fromLatin1(QUrl::toPercentEncoding(title)));
    }

    // A query item of a bus URL, fully decoded.
    static QString queryValue(const QUrl& url, const QString& key)
    {
        return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
    }

signals:
    void handleUrl(const QUrl& url, const QVariant& data);

private:
    CUrlDispatcher() = default;
};

} // namespace Orvik

#endif
