#ifndef ORVIK_CCATALOGUE_H
#define ORVIK_CCATALOGUE_H

#include "services/ccataloguesong.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvik {

// Every file of the catalogue folder (services/data), read as text: the songs and the tables of
// adverts, map plays, radio genres and stations. Numbers in the tables are checked when
// they are stored in the database.
class CCatalogue
{
public:
    enum AdvertColumn {
        ADVERT_PROVIDER, ADVERT_TEXT, ADVERT_PICTURE, ADVERT_VIDEO, ADVERT_COLUMNS
    };
    enum PlayColumn {
        PLAY_LATITUDE, PLAY_LONGITUDE, PLAY_ARTIST, PLAY_TITLE, PLAY_HANDLE, PLAY_PICTURE,
        PLAY_COLUMNS
    };
    enum GenreColumn { GENRE_NAME, GENRE_COLUMNS };
    enum StationColumn {
        STATION_ID, STATION_NAME, STATION_GENRE, STATION_BIT_RATE, STATION_LISTENERS,
        STATION_COLUMNS
    };

    // False with error() naming the file and line at fault.
    bool load(const QString& folder);

    // The indexes in songs of the songs that fit a genre (names compared as matchKey() does), in
    // catalogue order: what the radio stations of that genre play.
    QList<int> songsOfGenre(const QString& genre) const;

    const QString& error() const { return m_error; }

    QList<CCatalogueSong> songs;
    QList<QStringList> adverts;
    QList<QStringList> plays;
    QList<QStringList> genres;
    QList<QStringList> stations;

private:
    bool loadTable(const QString& path, int columns, QList<QStringList>* pRows);

    QString m_error;
};

} // namespace Orvik

#endif
