#ifndef ORVIK_CSEARCHYTBVIDEOHTTPREQUEST_H
#define ORVIK_CSEARCHYTBVIDEOHTTPREQUEST_H

#include "protocol/csearchhttprequest.h"
#include "protocol/csearchytbvideohttpresponse.h"

namespace Orvik {

// Web videos of a song, found by artist and title; the address carries only the maximum count.
class CSearchYtbVideoHttpRequest : public CSearchHttpRequest<CSearchYtbVideoHttpResponse>
{
public:
    explicit CSearchYtbVideoHttpRequest(QObject* parent = nullptr);

    // Stores the terms and builds the address; true when it was refused.
    bool prepare(const QString& artist, const QString& title, uint start = 0, uint limit = 0);

    int buildUrl(uint start, uint limit) override;

private:
    QString m_artist;
    QString m_title;
};

} // namespace Orvik

#endif
