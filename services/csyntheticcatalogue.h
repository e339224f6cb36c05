#ifndef ORVIK_CSYNTHETICCATALOGUE_H
#define ORVIK_CSYNTHETICCATALOGUE_H

#include "services/ccataloguesong.h"

#include <QList>
#include <QString>

namespace Orvik {

// A large made-up catalogue for measuring the server: songs of invented words, ten songs an
// artist, each with timed lines. The same count always gives the same songs.
class CSyntheticCatalogue
{
public:
    static constexpr int LINES_PER_SONG = 4;
    static constexpr int WORDS_PER_LINE = 6;

    static QList<CCatalogueSong> songs(int count);

    // The words of the lyrics: WORD_COUNT words of three syllables.
    static constexpr int WORD_COUNT = 4096;
    static QString word(int index);
};

} // namespace Orvik

#endif
