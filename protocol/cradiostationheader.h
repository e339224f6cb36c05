#ifndef ORVIK_CRADIOSTATIONHEADER_H
#define ORVIK_CRADIOSTATIONHEADER_H

#include <QMetaType>
#include <QString>

namespace Orvik {

// One station of the radio directory; its id forms the address of the station's playlist.
class CRadioStationHeader
{
public:
    CRadioStationHeader();
    CRadioStationHeader(const QString& name, int id, int bitrate, const QString& genre,
                        const QString& currentTrack, int listeners);
    CRadioStationHeader(const CRadioStationHeader& other);
    CRadioStationHeader& operator=(const CRadioStationHeader& other);
    virtual ~CRadioStationHeader();

    const QString& getName() const { return m_name; }
    int getId() const { return m_id; }
    int getBitrate() const { return m_bitrate; }  // kbit/s
    const QString& getCurrentTrack() const { return m_currentTrack; }
    int getListeners() const { return m_listeners; }

private:
    QString m_name;
    int m_id = 0;
    int m_bitrate = 0;
    QString m_genre;  // kept as the directory gives it; nothing shows it
    QString m_currentTrack;
    int m_listeners = 0;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CRadioStationHeader)

#endif
