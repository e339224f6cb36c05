// Draws the map tiles of the local map service: TILES_DIR/Z/X/Y.png for zoom levels 0 to
// MAX_ZOOM, from an equirectangular satellite picture of the earth.
// Usage: tilegen SATELLITE_PICTURE TILES_DIR MAX_ZOOM
#include "landcover.h"
#include "tilepainter.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QtConcurrent>

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

using Orvik::WebAssets::LandCover;
using Orvik::WebAssets::TilePainter;

// One tile of a zoom level's square grid, with column and row each counted from 0 up to the grid's
// count of tiles per side.
struct Tile {
    int column;
    int row;
};

// Makes the directory of each column and then paints every tile of the level in parallel; zoom z
// has 2^z columns and rows, so zoom 3 gives 8 × 8 = 64 tiles. Returns false as soon as a directory
// can't be made, or after the level's painting if any PNG could not be saved.
bool writeZoomLevel(const LandCover& world, int zoom, const QString& tilesDir)
{
    const int count = 1 << zoom;
    std::vector<Tile> tiles;
    for (int column = 0; column < count; ++column) {
        // Every directory exists before painting starts, so the worker threads only write files.
        if (!QDir().mkpath(QStringLiteral("%1/%2/%3").arg(tilesDir).arg(zoom).arg(column)))
            return false;
        for (int row = 0; row < count; ++row)
            tiles.push_back({column, row});
    }
    // One painter serves all worker threads; paint and the helpers it calls are const.
    const TilePainter painter(world, zoom);
    // Atomic because several workers may clear it at the same time. It only goes from true to
    // false, so one failed save fails the level while the other tiles are still written.
    std::atomic<bool> written{true};
    QtConcurrent::blockingMap(tiles, [&](const Tile& tile) {
        const QString path = QStringLiteral("%1/%2/%3/%4.png")
                                 .arg(tilesDir).arg(zoom).arg(tile.column).arg(tile.row);
        if (!painter.paint(tile.column, tile.row).save(path, "PNG"))
            written = false;
    });
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tilegen SATELLITE_PICTURE TILES_DIR MAX_ZOOM\n");
        // Exit code 2 is for wrong arguments and 1 for files that can't be read or written.
        return 2;
    }
    const QImage satellite(QString::fromLocal8Bit(argv[1]));
    if (satellite.isNull()) {
        std::fprintf(stderr, "tilegen: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString tilesDir = QString::fromLocal8Bit(argv[2]);
    bool zoomValid = false;
    const int maxZoom = QString::fromLocal8Bit(argv[3]).toInt(&zoomValid);
    // toInt() fails on text that isn't a number; a zoom of 0 is accepted and gives one tile.
    if (!zoomValid || maxZoom < 0) {
        std::fprintf(stderr, "tilegen: bad zoom level %s\n", argv[3]);
        return 2;
    }
    const LandCover world(satellite);
    // Levels are written in order; the first failing level ends the run, and earlier levels stay
    // on disk.
    for (int zoom = 0; zoom <= maxZoom; ++zoom) {
        if (!writeZoomLevel(world, zoom, tilesDir)) {
            std::fprintf(stderr, "tilegen: cannot write the tiles of zoom level %d\n", zoom);
            return 1;
        }
    }
    return 0;
}
