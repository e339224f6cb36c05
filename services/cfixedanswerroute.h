#ifndef ORVIK_CFIXEDANSWERROUTE_H
#define ORVIK_CFIXEDANSWERROUTE_H

#include <QString>
#include <QtGlobal>

#include <string>

namespace Orvik {

class CRouteTable;
class CServerRequest;
class CServerResponse;

// "/bench/fixed?bytes=N": the first N bytes of a body made once at start, the yardstick that
// the server benchmark compares the lyrics search with. Installed with the synthetic catalogue
// only.
class CFixedAnswerRoute
{
public:
    static constexpr qint64 MAX_BYTES = 1 << 20;

    CFixedAnswerRoute();

    void install(CRouteTable& routes) const;

private:
    void answer(const CServerRequest& request, CServerResponse& response) const;

    std::string m_body;
};

} // namespace Orvik

#endif
