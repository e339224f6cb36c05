/*
 * Finds a station's stream by scanning playlist lines for the first "File1=" key.
 */
#include "mediaplayer/cradioplaylist.h"

#include <QList>

namespace Orvik {

namespace {

const QByteArray PLAYLIST_ENTRY("File1=");

} // namespace

QString CRadioPlaylist::streamAddress(const QByteArray& playlist)
{
    QByteArray text = playlist;
    const QList<QByteArray> lines = text.replace('\r', '\n').split('\n');
    for (const QByteArray& line : lines) {
        // The key may stand anywhere in a line, and everything after it, trimmed, is returned.
        const int entry = line.indexOf(PLAYLIST_ENTRY);
        if (entry >= 0)
            return QString::fromUtf8(line.mid(entry + PLAYLIST_ENTRY.size()).trimmed());
    }
    return QString();
}

} // namespace Orvik
