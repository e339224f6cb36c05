#ifndef ORVIK_TEST_MEDIAFIXTURE_H
#define ORVIK_TEST_MEDIAFIXTURE_H

#include <QByteArray>
#include <QString>

namespace Orvik::Test {

// The tag texts of a fixture file; a file whose texts are all empty gets no tag at all.
struct Mp3Tags
{
    QString artist;
    QString album;
    QString title;
    // Stores every text as UTF-8; otherwise Latin-1-only texts go into 8-bit frames.
    bool utf8Frames = false;
};

// Writes a short silent MPEG-1 Layer III file and, through TagLib, an ID3v2 tag with the
// non-empty texts. Texts made only of Latin-1 characters are stored as 8-bit Latin-1 frames.
bool writeMp3(const QString& path, const Mp3Tags& tags = {});

// Writes the given bytes to a new file, making missing parent folders.
bool writeFile(const QString& path, const QByteArray& bytes);

// Moves a file to a path given as the file system spells it (one whose names are no text, say),
// making its folder when missing.
bool moveToPath(const QString& file, const QByteArray& path);

} // namespace Orvik::Test

#endif
