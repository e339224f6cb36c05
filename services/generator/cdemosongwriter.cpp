/*
 * Turns a catalogue song into MP3 files through a fixed sequence of steps. render() builds a mono
 * timeline at espeak-ng's rate. encode() writes it once as a scratch WAV and hands that WAV to
 * GStreamer for each requested encoding, and writeDemo() then tags the single file with TagLib.
 * Each step stops at the first failure and leaves its reason in m_error. run() fills m_error for
 * the external tools. Scratch files use the fixed names line.wav and song.wav under the writer's
 * folder and are reused for every song.
 */
#include "services/generator/cdemosongwriter.h"

#include "services/generator/cpcmtimeline.h"
#include "services/generator/csoftpad.h"
#include "services/generator/cwavefile.h"

#include <QFile>
#include <QProcess>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <algorithm>

namespace Orvik {

namespace {

// espeak-ng's own voices speak at this rate; the timeline takes it over.
constexpr int SPEECH_RATE = 22050;
// Passed to espeak-ng's -s option as its speed in words per minute.
const char SPEECH_WORDS_PER_MINUTE[] = "150";
// The pad stays well under the voice; alone it may be louder.
constexpr float PAD_LEVEL_UNDER_SPEECH = 0.15f;
constexpr float PAD_LEVEL_ALONE = 0.3f;
// A song without timed lines becomes 24 seconds of pad alone.
constexpr qint64 UNTIMED_SONG_MS = 24000;
constexpr qint64 TAIL_MS = 4000;  // after the last line has been spoken
constexpr int TOOL_TIMEOUT_MS = 120000;

TagLib::String tagText(const QString& text)
{
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

} // namespace

CDemoSongWriter::CDemoSongWriter(const QString& scratchFolder)
    : m_scratchFolder(scratchFolder)
{
}

bool CDemoSongWriter::writeDemo(const CCatalogueSong& song, int track, int key,
                                const Encoding& encoding)
{
    // The && short-circuits, so tagging runs only after encoding succeeded, and it writes into
    // encoding.path.
    return writeEncodings(song, key, {encoding}) && tag(song, track, encoding.path);
}

bool CDemoSongWriter::writeEncodings(const CCatalogueSong& song, int key,
                                     const QList<Encoding>& encodings)
{
    CPcmTimeline timeline(SPEECH_RATE);
    return render(song, key, &timeline) && encode(timeline, encodings);
}

bool CDemoSongWriter::render(const CCatalogueSong& song, int key, CPcmTimeline* pTimeline)
{
    // Only the first line's timing is checked, so a song is treated as timed or untimed as a
    // whole.
    const bool timed =
        !song.lines.isEmpty() && song.lines.first().timing != CCatalogueSong::UNTIMED;
    if (timed) {
        if (!speakLines(song, pTimeline))
            return false;
        // After speaking, the timeline ends where the last line's speech ends. Four seconds more
        // are added so the pad's fade-out follows the voice instead of cutting into it.
        pTimeline->extendTo(pTimeline->lengthMs() + TAIL_MS);
    } else {
        pTimeline->extendTo(UNTIMED_SONG_MS);
    }
    // The pad is added last because it reads its length from the timeline, which must already be
    // final.
    CSoftPad(key, timed ? PAD_LEVEL_UNDER_SPEECH : PAD_LEVEL_ALONE).addTo(pTimeline);
    return true;
}

bool CDemoSongWriter::speakLines(const CCatalogueSong& song, CPcmTimeline* pTimeline)
{
    const QString wavePath = scratchFile(QStringLiteral("line.wav"));
    for (const CCatalogueSong::Line& line : song.lines) {
        // Every line is spoken into the same scratch WAV, which is overwritten and read back
        // before the next line.
        if (!run(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-w"), wavePath, QStringLiteral("-s"),
                  QLatin1String(SPEECH_WORDS_PER_MINUTE), line.text}))
            return false;
        CWaveFile speech;
        if (!speech.read(wavePath)) {
            m_error = speech.error();
            return false;
        }
        // mix() adds samples without resampling, so speech at another rate would play at the wrong
        // speed and pitch.
        if (speech.sampleRate != SPEECH_RATE) {
            m_error = QStringLiteral("espeak-ng spoke at %1 Hz, not %2 Hz")
                          .arg(speech.sampleRate)
                          .arg(SPEECH_RATE);
            return false;
        }
        // line.timing is milliseconds from the song's start; lines that overlap are summed.
        pTimeline->mix(speech.samples, line.timing);
    }
    return true;
}

bool CDemoSongWriter::encode(const CPcmTimeline& timeline, const QList<Encoding>& encodings)
{
    CWaveFile wave;
    wave.sampleRate = timeline.sampleRate();
    wave.samples = timeline.toSamples();
    const QString wavePath = scratchFile(QStringLiteral("song.wav"));
    if (!wave.write(wavePath)) {
        m_error = wave.error();
        return false;
    }
    // all_of stops at the first failed encoding, so later files are not made; the scratch WAV is
    // removed either way.
    const bool encoded =
        std::all_of(encodings.begin(), encodings.end(),
                    [&](const Encoding& encoding) { return encodeWave(wavePath, encoding); });
    QFile::remove(wavePath);
    return encoded;
}

// Constant bit rate, so that players tell the length from the file's size; the encoder keeps the
// sample rate given (it would choose a lower one for low bit rates).
bool CDemoSongWriter::encodeWave(const QString& wavePath, const Encoding& encoding)
{
    return run(QStringLiteral("gst-launch-1.0"),
               {QStringLiteral("-q"), QStringLiteral("filesrc"),
                QStringLiteral("location=") + wavePath, QStringLiteral("!"),
                QStringLiteral("wavparse"), QStringLiteral("!"), QStringLiteral("audioconvert"),
                QStringLiteral("!"), QStringLiteral("audioresample"), QStringLiteral("!"),
                QStringLiteral("audio/x-raw,channels=2,rate=%1").arg(encoding.sampleRate),
                QStringLiteral("!"), QStringLiteral("lamemp3enc"), QStringLiteral("target=bitrate"),
                QStringLiteral("bitrate=%1").arg(encoding.bitRate), QStringLiteral("cbr=true"),
                QStringLiteral("!"), QStringLiteral("audio/mpeg,rate=%1").arg(encoding.sampleRate),
                QStringLiteral("!"), QStringLiteral("filesink"),
                QStringLiteral("location=") + encoding.path});
}

bool CDemoSongWriter::tag(const CCatalogueSong& song, int track, const QString& path)
{
    // false skips reading the audio properties, which tagging does not need.
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    TagLib::ID3v2::Tag* pTag = file.ID3v2Tag(true);
    if (!file.isValid() || !pTag) {
        m_error = path + QStringLiteral(": not a readable MP3 file");
        return false;
    }
    pTag->setArtist(tagText(song.artist));
    pTag->setAlbum(tagText(song.album));
    pTag->setTitle(tagText(song.title));
    pTag->setGenre(tagText(song.genre));
    pTag->setYear(uint(song.year));
    pTag->setTrack(uint(track));
    // StripOthers removes tag types other than ID3v2, so the file carries only the tag just set.
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers)) {
        m_error = path + QStringLiteral(": cannot write the tags");
        return false;
    }
    return true;
}

bool CDemoSongWriter::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The tool's error output goes to this process's own; its standard output is discarded.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // A start failure and a timeout both make waitForFinished return false. The kill and second
    // wait then end a process that may still be running.
    if (!process.waitForFinished(TOOL_TIMEOUT_MS)) {
        m_error = QStringLiteral("cannot run %1: %2").arg(program, process.errorString());
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A crash counts as failure even when the exit code reads 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("%1 failed (exit code %2)").arg(program).arg(process.exitCode());
        return false;
    }
    return true;
}

QString CDemoSongWriter::scratchFile(const QString& name) const
{
    return m_scratchFolder + QLatin1Char('/') + name;
}

} // namespace Orvik
