/*
 * Builds a repeatable fake catalogue. songs() seeds a fresh Mersenne Twister on each call and
 * draws every title and lyric line from it in a fixed order. The same count therefore gives the
 * same songs, and a larger count begins with the songs of a smaller one. Lyric words come from
 * word(), which spells an index as three base-16 digits, one syllable per digit.
 */
#include "services/csyntheticcatalogue.h"

#include <QStringList>

#include <iterator>
#include <random>

namespace Orvik {

namespace {

const char* const SYLLABLES[] = {"ka", "lo", "mi", "ne", "ru", "sa", "ti", "vo",
                                 "ze", "pa", "do", "fi", "gu", "ha", "je", "bo"};
constexpr int SYLLABLE_COUNT = int(std::size(SYLLABLES));
constexpr int SYLLABLES_PER_WORD = 3;
constexpr int SONGS_PER_ARTIST = 10;
constexpr int LINE_SPACING_MS = 4000;
constexpr unsigned SEED = 8480;

QString randomLine(std::mt19937& random, int words)
{
    std::uniform_int_distribution<int> pick(0, CSyntheticCatalogue::WORD_COUNT - 1);
    QStringList line;
    for (int i = 0; i < words; ++i)
        line << CSyntheticCatalogue::word(pick(random));
    return line.join(QLatin1Char(' '));
}

} // namespace

QString CSyntheticCatalogue::word(int index)
{
    QString text;
    // Digits are taken lowest first. Index 18 gives 18%16=2 "mi", then 1 "lo", then 0 "ka":
    // "miloka". WORD_COUNT is 16^3, so each index below it spells a distinct word.
    for (int i = 0; i < SYLLABLES_PER_WORD; ++i, index /= SYLLABLE_COUNT)
        text += QLatin1String(SYLLABLES[index % SYLLABLE_COUNT]);
    return text;
}

QList<CCatalogueSong> CSyntheticCatalogue::songs(int count)
{
    std::mt19937 random(SEED);
    QList<CCatalogueSong> songs;
    songs.reserve(count);
    for (int i = 0; i < count; ++i) {
        CCatalogueSong song;
        // Integer division groups ten songs to an artist and album: songs 0 to 9 are Artist 1, and
        // song 10 starts Artist 2.
        song.artist = QStringLiteral("Synthetic Artist %1").arg(i / SONGS_PER_ARTIST + 1);
        song.album = QStringLiteral("Album %1").arg(i / SONGS_PER_ARTIST + 1);
        song.title = randomLine(random, 2);
        song.genre = QStringLiteral("Test");
        for (int line = 0; line < LINES_PER_SONG; ++line)
            song.lines.append({line * LINE_SPACING_MS, randomLine(random, WORDS_PER_LINE)});
        songs.append(song);
    }
    return songs;
}

} // namespace Orvik
