#ifndef ORVIK_CPAGEADDRESS_H
#define ORVIK_CPAGEADDRESS_H

#include <QUrl>

namespace Orvik {

// The addresses that the program's web pages load, by where what they hold comes from. Nothing
// else is loaded: a local file above all, which may be a named pipe that never ends.
class CPageAddress
{
public:
    enum Source
    {
        WEB,       // http and https: fetched, within the bounds of every answer
        RESOURCE,  // qrc: the program's own resources
        INLINE,    // data: content that a page writes into itself, the page's own
        NOT_LOADED
    };

    static Source sourceOf(const QUrl& address);
};

} // namespace Orvik

#endif
