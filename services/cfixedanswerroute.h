#ifndef ORVIK_CFIXEDANSWERROUTE_H
#define ORVIK_CFIXEDANSWERROUTE_H

#include <QString>
#include <QtGlobal>

#include <httplib.h>

#include <string>

namespace Orvik {

// "/bench/fixed?bytes=N": the first N bytes of a body made once at start, the yardstick that
// the server benchmark compares the lyrics search with. Installed with the synthetic catalogue
// only.
class CFixedAnswerRoute
{
public:
    static constexpr qint64 MAX_BYTES = 1 << 20;

    CFixedAnswerRoute();

    void install(httplib::Server& server) const;

private:
    void answer(const httplib::Request& request, httplib::Response& response) const;

    std::string m_body;
};

} // namespace Orvik

#endif
