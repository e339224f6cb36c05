#include "services/cstreamroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/cicystream.h"
#include "services/cstationschedule.h"
#include "services/routes.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <memory>
#include <thread>

namespace Orvik {

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 BITS_PER_KILOBIT = 1000;
constexpr qint64 PIECES_PER_SECOND = 10;
// Sent at once, so that the listener's buffer fills before the stream keeps to its pace.
constexpr std::chrono::seconds HEAD_START(2);
// The tone of each bit rate: "tone-BR.mp3".
const QString TONE_PREFIX = QStringLiteral("tone-");
const QString TONE_SUFFIX = QStringLiteral(".mp3");

// One listener's place in its stream.
struct Listener
{
    Listener(const std::string& audio, bool withMetadata)
        : icy(audio, withMetadata)
    {
    }

    CIcyStream icy;
    Clock::time_point start = Clock::now();
    qint64 bytesSent = 0;
};

} // namespace

CStreamRoutes::CStreamRoutes(const CCatalogueDatabase& database,
                             const CStationSchedule& schedule)
    : m_database(database)
    , m_schedule(schedule)
{
}

bool CStreamRoutes::loadAudio(const QString& folder)
{
    const QStringList tones =
        QDir(folder).entryList({TONE_PREFIX + QLatin1Char('*') + TONE_SUFFIX}, QDir::Files);
    for (const QString& name : tones) {
        bool ok = false;
        const qint64 bitRate =
            name.mid(TONE_PREFIX.size(), name.size() - TONE_PREFIX.size() - TONE_SUFFIX.size())
                .toLongLong(&ok);
        QFile file(folder + QLatin1Char('/') + name);
        if (ok && file.open(QIODevice::ReadOnly))
            m_audio[bitRate] = file.readAll().toStdString();
    }
    return !m_audio.empty();
}

void CStreamRoutes::install(httplib::Server& server) const
{
    addRoute(server, R"(/stream/(\d{1,9}))", this, &CStreamRoutes::stream);
}

const std::string* CStreamRoutes::audioFor(qint64 bitRate, qint64* pAudioBitRate) const
{
    if (m_audio.empty())
        return nullptr;
    auto found = m_audio.upper_bound(bitRate);
    if (found != m_audio.begin())
        --found;
    *pAudioBitRate = found->first;
    return &found->second;
}

void CStreamRoutes::stream(const httplib::Request& request, httplib::Response& response) const
{
    const qint64 stationId = std::stoll(request.matches[1]);
    const CConnectionLease connection = m_database.connection();
    CSqlStatement station =
        connection.prepare("SELECT name, bit_rate FROM stations WHERE id = ?");
    if (!station.bind(1, stationId).next())
        return answerText(response, 404, "no such station\n");
    qint64 bitRate = 0;
    const std::string* pAudio = audioFor(station.integer(1), &bitRate);
    if (!pAudio)
        return answerText(response, 503, "no stream audio was generated\n");
    const bool withMetadata = request.get_header_value("Icy-MetaData") == "1";
    response.set_header("icy-name", station.text(0).toStdString());
    response.set_header("icy-br", std::to_string(bitRate));
    if (withMetadata)
        response.set_header("icy-metaint", std::to_string(CIcyStream::META_INTERVAL));
    const qint64 bytesPerSecond = bitRate * BITS_PER_KILOBIT / 8;
    auto pListener = std::make_shared<Listener>(*pAudio, withMetadata);
    const auto provide = [this, stationId, bytesPerSecond,
                          pListener](size_t, httplib::DataSink& sink) {
        const Clock::time_point due =
            pListener->start - HEAD_START
            + std::chrono::milliseconds(pListener->bytesSent * 1000 / bytesPerSecond);
        std::this_thread::sleep_until(due);
        if (m_stopping)
            return false;
        const qint64 bytes = bytesPerSecond / PIECES_PER_SECOND;
        const QString title = m_schedule.currentTrack(stationId);
        const std::string piece = pListener->icy.next(size_t(bytes), title);
        pListener->bytesSent += bytes;
        return sink.write(piece.data(), piece.size());
    };
    response.set_chunked_content_provider("audio/mpeg", provide);
}

} // namespace Orvik
