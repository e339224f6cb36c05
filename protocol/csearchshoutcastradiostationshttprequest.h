#ifndef ORVIK_CSEARCHSHOUTCASTRADIOSTATIONSHTTPREQUEST_H
#define ORVIK_CSEARCHSHOUTCASTRADIOSTATIONSHTTPREQUEST_H

#include "protocol/chttprequest.h"
#include "protocol/csearchshoutcastradiostationshttpresponse.h"

namespace Orvik {

// Radio stations of the directory: the most popular, those of a genre, or those matching a text.
class CSearchShoutcastRadioStationsHttpRequest
    : public CHttpRequest<CSearchShoutcastRadioStationsHttpResponse>
{
public:
    explicit CSearchShoutcastRadioStationsHttpRequest(QObject* parent = nullptr);

    // True when the address was refused.
    bool prepareTop500();
    bool prepareByGenre(const QString& genre);
    bool prepareSearch(const QString& text);

private:
    bool setStationsQuery(const QString& key, const QString& value);
};

} // namespace Orvik

#endif
