#ifndef ORVIK_CSONGADDRESS_H
#define ORVIK_CSONGADDRESS_H

#include <QByteArray>
#include <QString>

namespace Orvik {

// The address under which the library keeps a song's file. A path that is text in the file
// system's encoding is kept as "file://" followed by the path as it is, so a "%" in a name stays
// a "%". A path that is no text (a Latin-1 name on a UTF-8 system) is kept as a file URI with the
// host "localhost" and the path's bytes percent-encoded, which GStreamer plays. A scanned path
// begins with "/", so no text path is ever kept under an address that begins with
// "file://localhost/": the two kinds cannot be confused.
class CSongAddress
{
public:
    static QString fromPath(const QByteArray& path);
};

} // namespace Orvik

#endif
