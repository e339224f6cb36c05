#ifndef ORVIK_CWAVEFILE_H
#define ORVIK_CWAVEFILE_H

#include <QString>
#include <QVector>

namespace Orvik {

// A WAV file of 16-bit PCM mono samples: what espeak-ng writes and what the MP3 encoder reads.
class CWaveFile
{
public:
    // False with error() when the file cannot be read or holds another kind of audio.
    bool read(const QString& path);
    bool write(const QString& path);

    const QString& error() const { return m_error; }

    int sampleRate = 0;
    QVector<qint16> samples;

private:
    bool readFormat(const QByteArray& chunk);
    bool fail(const QString& path, const QString& message);

    QString m_error;
};

} // namespace Orvik

#endif
