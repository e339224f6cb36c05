#ifndef ORVIK_CSONGADDRESS_H
#define ORVIK_CSONGADDRESS_H

#include <QByteArray>
#include <QString>

namespace Orvik {

// The address under which the library keeps a song's file, and the file's name as the user's file
// manager shows it. A path that is text in the file system's encoding is kept as "file://"
// followed by the path as it is, so a "%" in a name stays a "%". A path that is no text (a Latin-1
// name on a UTF-8 system) is kept as a file URI with the host "localhost" and the path's bytes
// percent-encoded, which GStreamer plays. A scanned path begins with "/", so no text path is ever
// kept under an address that begins with "file://localhost/": the two kinds cannot be confused.
class CSongAddress
{
public:
    static QString fromPath(const QByteArray& path);
    // The name of the file at an address, shown as a file manager shows it.
    static QString displayFileName(const QString& address);
    // A file name as the file system spells it, shown as a GNOME file manager shows it (GLib's
    // display name): text as it is; a name that is no text decoded from the encodings that
    // G_FILENAME_ENCODING lists, else with each byte that is no UTF-8 shown as U+FFFD.
    static QString displayName(const QByteArray& name);
};

} // namespace Orvik

#endif
