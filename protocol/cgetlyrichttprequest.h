#ifndef ORVIK_CGETLYRICHTTPREQUEST_H
#define ORVIK_CGETLYRICHTTPREQUEST_H

#include "protocol/cgetlyrichttpresponse.h"
#include "protocol/chttprequest.h"

namespace Orvik {

// The timed lyric of a song: its lines, each with the time at which it is sung.
class CGetLyricHttpRequest : public CHttpRequest<CGetLyricHttpResponse>
{
public:
    explicit CGetLyricHttpRequest(QObject* parent = nullptr);

    // True when the address was refused.
    bool prepare(const QString& artist, const QString& title, const QString& album,
                 const QString& lang);
};

} // namespace Orvik

#endif
