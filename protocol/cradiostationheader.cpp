/*
 * Defines the station record's constructors, copying and destructor out of line; apart from the
 * six-argument constructor, all are defaulted and act member by member.
 */
#include "protocol/cradiostationheader.h"

namespace Orvik {

CRadioStationHeader::CRadioStationHeader() = default;

// Each argument goes into its member as given, in declaration order.
CRadioStationHeader::CRadioStationHeader(const QString& name, int id, int bitrate,
                                         const QString& genre, const QString& currentTrack,
                                         int listeners)
    : m_name(name)
    , m_id(id)
    , m_bitrate(bitrate)
    , m_genre(genre)
    , m_currentTrack(currentTrack)
    , m_listeners(listeners)
{
}

CRadioStationHeader::CRadioStationHeader(const CRadioStationHeader& other) = default;
CRadioStationHeader& CRadioStationHeader::operator=(const CRadioStationHeader& other) = default;
CRadioStationHeader::~CRadioStationHeader() = default;

} // namespace Orvik
