/*
 * Defines the song record's constructors, copying and destructor out of line; the three-argument
 * constructor stores title, artist and album as given, and the rest are defaulted.
 */
#include "protocol/clyricheader.h"

namespace Orvik {

CLyricHeader::CLyricHeader() = default;

CLyricHeader::CLyricHeader(const QString& title, const QString& artist, const QString& album)
    : m_title(title)
    , m_artist(artist)
    , m_album(album)
{
}

CLyricHeader::CLyricHeader(const CLyricHeader& other) = default;
CLyricHeader& CLyricHeader::operator=(const CLyricHeader& other) = default;
CLyricHeader::~CLyricHeader() = default;

} // namespace Orvik
