#ifndef ORVIK_CCATALOGUESONG_H
#define ORVIK_CCATALOGUESONG_H

#include <QList>
#include <QString>

namespace Orvik {

// One song of the catalogue as written in services/data/songs.txt, with its album's details.
struct CCatalogueSong
{
    // Which of the album's three pictures exist.
    enum Art { ART_ALL, ART_SMALL_ONLY, ART_LARGE_MISSING };
    // A video's thumbnail: a drawn picture, no address at all, or an address that answers 404.
    enum Thumbnail { THUMBNAIL_PICTURE, THUMBNAIL_NONE, THUMBNAIL_MISSING };

    static constexpr int UNTIMED = -1;

    struct Line
    {
        int timing = UNTIMED;  // ms from the start of the song
        QString text;
    };

    struct Video
    {
        QString id;
        QString title;
        qint64 views = 0;
        double rating = 0.0;
        int seconds = 0;
        Thumbnail thumbnail = THUMBNAIL_PICTURE;
    };

    QString artist;
    QString album;
    QString title;
    QString genre;
    int year = 0;
    Art art = ART_ALL;
    QList<Line> lines;
    QList<Video> videos;
};

} // namespace Orvik

#endif
