/*
 * Reads and writes WAV files of 16-bit PCM mono through the public sampleRate and samples members,
 * all little-endian. read() walks the RIFF chunks in order, takes the rate from the format chunk,
 * and returns at the first data chunk that follows it. write() lays out a fixed 44-byte header and
 * then the samples. Both report failure through fail(), which leaves a message naming the file.
 */
#include "services/generator/cwavefile.h"

#include <QDataStream>
#include <QFile>

namespace Orvik {

namespace {

constexpr quint16 FORMAT_PCM = 1;
constexpr quint16 CHANNELS = 1;
constexpr quint16 BITS_PER_SAMPLE = 16;
constexpr quint16 BYTES_PER_SAMPLE = BITS_PER_SAMPLE / 8;
constexpr quint32 FORMAT_CHUNK_SIZE = 16;
// "RIFF" size counts from "WAVE": the format chunk's 8 + 16 bytes, then the data chunk's head.
constexpr quint32 RIFF_HEAD_SIZE = 4 + 8 + FORMAT_CHUNK_SIZE + 8;
constexpr int CHUNK_ID_SIZE = 4;

} // namespace

bool CWaveFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path, QStringLiteral("cannot open the file"));
    QDataStream in(&file);
    in.setByteOrder(QDataStream::LittleEndian);
    char riff[CHUNK_ID_SIZE];
    char wave[CHUNK_ID_SIZE];
    quint32 riffSize = 0;
    in.readRawData(riff, CHUNK_ID_SIZE);
    in >> riffSize;
    in.readRawData(wave, CHUNK_ID_SIZE);
    // The status check also catches a file shorter than the 12-byte RIFF header.
    if (in.status() != QDataStream::Ok || QByteArray(riff, CHUNK_ID_SIZE) != "RIFF"
        || QByteArray(wave, CHUNK_ID_SIZE) != "WAVE")
        return fail(path, QStringLiteral("not a WAV file"));
    // Reset so that a data chunk met before any valid format chunk is skipped rather than read at
    // an old rate.
    sampleRate = 0;
    while (!in.atEnd()) {
        char id[CHUNK_ID_SIZE];
        quint32 size = 0;
        in.readRawData(id, CHUNK_ID_SIZE);
        in >> size;
        // A writer that could not seek back leaves the data size too large: the file ends it.
        const QByteArray chunk = file.read(qMin<qint64>(size, file.bytesAvailable()));
        // A chunk header cut short at the file's end stops the walk, and the walk then ends in the
        // failure below.
        if (in.status() != QDataStream::Ok)
            break;
        const QByteArray chunkId(id, CHUNK_ID_SIZE);
        if (chunkId == "fmt " && !readFormat(chunk))
            return fail(path, QStringLiteral("not 16-bit PCM mono"));
        // An odd byte count drops the last byte: 7 bytes give 3 samples.
        if (chunkId == "data" && sampleRate > 0) {
            samples.resize(chunk.size() / BYTES_PER_SAMPLE);
            QDataStream data(chunk);
            data.setByteOrder(QDataStream::LittleEndian);
            for (qint16& sample : samples)
                data >> sample;
            return true;
        }
        // Skips the pad byte so the next chunk header is read at its true offset.
        if (size % 2 != 0)
            file.read(1);  // chunks are padded to an even size
    }
    return fail(path, QStringLiteral("no format or no samples"));
}

bool CWaveFile::readFormat(const QByteArray& chunk)
{
    QDataStream in(chunk);
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 format = 0, channels = 0, blockAlign = 0, bits = 0;
    quint32 rate = 0, byteRate = 0;
    in >> format >> channels >> rate >> byteRate >> blockAlign >> bits;
    if (in.status() != QDataStream::Ok || format != FORMAT_PCM || channels != CHANNELS
        || bits != BITS_PER_SAMPLE || rate == 0)
        return false;
    sampleRate = int(rate);
    return true;
}

bool CWaveFile::write(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(path, QStringLiteral("cannot write the file"));
    // 22050 samples give 44100 data bytes, and the RIFF size written next is 36 more: 44136.
    const quint32 dataSize = quint32(samples.size()) * BYTES_PER_SAMPLE;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", CHUNK_ID_SIZE);
    out << quint32(RIFF_HEAD_SIZE + dataSize);
    out.writeRawData("WAVEfmt ", 2 * CHUNK_ID_SIZE);
    // Byte rate and block align follow from mono 16-bit. A frame is 2 bytes, so 22050 Hz gives
    // 44100 bytes a second.
    out << FORMAT_CHUNK_SIZE << FORMAT_PCM << CHANNELS << quint32(sampleRate)
        << quint32(sampleRate * BYTES_PER_SAMPLE * CHANNELS) << quint16(BYTES_PER_SAMPLE * CHANNELS)
        << BITS_PER_SAMPLE;
    out.writeRawData("data", CHUNK_ID_SIZE);
    out << dataSize;
    for (qint16 sample : samples)
        out << sample;
    // Flushing is checked as well, so a failure to push buffered data to the file is reported too.
    if (out.status() != QDataStream::Ok || !file.flush())
        return fail(path, QStringLiteral("cannot write the file"));
    return true;
}

bool CWaveFile::fail(const QString& path, const QString& message)
{
    m_error = QStringLiteral("%1: %2").arg(path, message);
    return false;
}

} // namespace Orvik
