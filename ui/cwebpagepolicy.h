#ifndef ORVIK_CWEBPAGEPOLICY_H
#define ORVIK_CWEBPAGEPOLICY_H

class QWebPage;

namespace Orvik {

// What every web page of the program may reach. Its requests go through a CWebNetworkAccess
// (web addresses only, within the bounds of the program's downloads). Its content never reaches
// local files: the web engine would let a page whose address is local (the map's is qrc:) read
// file: addresses itself, its media elements among them. The media elements play through
// GStreamer in this process, within the bounds of the CMediaPipelineGate.
class CWebPagePolicy
{
public:
    // Call it before the page loads anything.
    static void apply(QWebPage* pPage);
};

} // namespace Orvik

#endif
