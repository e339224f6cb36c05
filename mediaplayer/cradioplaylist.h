#ifndef ORVIK_CRADIOPLAYLIST_H
#define ORVIK_CRADIOPLAYLIST_H

#include <QByteArray>
#include <QString>

namespace Orvik {

// A radio station's playlist as the directory serves it: lines of "key=value", the stream being
// the value of the first "File1=" entry.
class CRadioPlaylist
{
public:
    // Far beyond a station's playlist, which is a few hundred bytes.
    static constexpr qint64 MAX_SIZE = 64 * 1024;

    // The text after the first "File1=", trimmed; empty when no line holds one. Lines may end in
    // CR, LF or both.
    static QString streamAddress(const QByteArray& playlist);
};

} // namespace Orvik

#endif
