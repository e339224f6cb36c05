#ifndef ORVIK_CSEARCHLYRICSHTTPREQUEST_H
#define ORVIK_CSEARCHLYRICSHTTPREQUEST_H

#include "protocol/csearchhttprequest.h"
#include "protocol/csearchlyricshttpresponse.h"

namespace Orvik {

// Songs whose lyrics match a phrase, or an artist and a title, one page at a time.
class CSearchLyricsHttpRequest : public CSearchHttpRequest<CSearchLyricsHttpResponse>
{
public:
    explicit CSearchLyricsHttpRequest(QObject* parent = nullptr);

    // Each stores its terms and builds the address of the page; true when it was refused.
    bool prepare(const QString& phrase, uint start = 0, uint limit = 0);
    bool prepare(const QString& artist, const QString& title, uint start = 0, uint limit = 0);

    int buildUrl(uint start, uint limit) override;

private:
    QString m_artist;
    QString m_title;
    QString m_phrase;
    bool m_byPhrase = false;
};

} // namespace Orvik

#endif
