/*
 * Writes fixture files for tests: raw bytes with their folders made, files moved to byte-spelled
 * paths, and short silent MP3 files tagged through TagLib. writeMp3 first writes the frames
 * through writeFile, then opens the file with TagLib only when a tag text is non-empty.
 */
#include "tests/support/mediafixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tstring.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace Orvik::Test {

namespace {

// 128 kbit/s, 44.1 kHz, mono, no CRC: 417 bytes a frame, all-zero side information (silence).
const unsigned char FRAME_HEADER[] = {0xFF, 0xFB, 0x90, 0xC4};
const int FRAME_SIZE = 417;
const int FRAME_COUNT = 8;

const QByteArray& silentFrames()
{
    // The frames are built once, on first use, and shared by every later call.
    static const QByteArray frames = [] {
        QByteArray frame(FRAME_SIZE, '\0');
        // Each frame is zero bytes with the 4 header bytes over its start; repeated 8 times this
        // gives 8 × 417 = 3336 bytes.
        frame.replace(
            0, int(sizeof(FRAME_HEADER)),
            QByteArray(reinterpret_cast<const char*>(FRAME_HEADER), int(sizeof(FRAME_HEADER))));
        return frame.repeated(FRAME_COUNT);
    }();
    return frames;
}

TagLib::String toTagLib(const QString& text)
{
    // The text is passed to TagLib as UTF-8 bytes so that characters beyond Latin-1 survive the
    // conversion.
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

} // namespace

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // mkpath makes missing parents; WriteOnly truncates an existing file, and a short write counts
    // as failure.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

bool moveToPath(const QString& file, const QByteArray& path)
{
    // For "/tmp/a/b.mp3" the folder is "/tmp/a"; only that last folder is made, not its parents,
    // and one that exists already is accepted through EEXIST.
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return std::rename(QFile::encodeName(file).constData(), path.constData()) == 0;
}

bool writeMp3(const QString& path, const Mp3Tags& tags)
{
    if (!writeFile(path, silentFrames()))
        return false;
    if (tags.artist.isEmpty() && tags.album.isEmpty() && tags.title.isEmpty())
        return true;
    // false: TagLib does not read audio properties, only the tag is needed.
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid())
        return false;
    // true makes an empty ID3v2 tag when the file has none.
    TagLib::ID3v2::Tag* pTag = file.ID3v2Tag(true);
    pTag->setArtist(toTagLib(tags.artist));
    pTag->setAlbum(toTagLib(tags.album));
    pTag->setTitle(toTagLib(tags.title));
    // Per frame: the frame factory's default encoding would also rewrite frames as they are read.
    for (TagLib::ID3v2::Frame* pFrame : pTag->frameList()) {
        auto* pText = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(pFrame);
        if (pText && tags.utf8Frames)
            pText->setTextEncoding(TagLib::String::UTF8);
    }
    // Saves the ID3v2 tag alone.
    return file.save(TagLib::MPEG::File::ID3v2);
}

} // namespace Orvik::Test
