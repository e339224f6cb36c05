#include "services/cstreamroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/cicystream.h"
#include "services/cstationschedule.h"
#include "services/routes.h"

#include <chrono>
#include <memory>
#include <thread>

namespace Orvik {

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 PIECES_PER_SECOND = 10;
// Sent at once, so that the listener's buffer fills before the stream keeps to its pace.
constexpr std::chrono::seconds HEAD_START(2);

// One listener's place in its stream.
struct Listener
{
    Listener(const CStationProgramme& programme, qint64 position, bool withMetadata)
        : icy(programme, position, withMetadata)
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

void CStreamRoutes::install(httplib::Server& server) const
{
    addRoute(server, R"(/stream/(\d{1,9}))", this, &CStreamRoutes::stream);
}

void CStreamRoutes::stream(const httplib::Request& request, httplib::Response& response) const
{
    const qint64 stationId = std::stoll(request.matches[1]);
    const CConnectionLease connection = m_database.connection();
    CSqlStatement station =
        connection.prepare("SELECT name FROM stations WHERE id = ?");
    if (!station.bind(1, stationId).next())
        return answerText(response, 404, "no such station\n");
    const CStationProgramme* pProgramme = m_schedule.programme(stationId);
    if (!pProgramme)
        return answerText(response, 503, "no stream audio was generated\n");
    auto pListener = std::make_shared<Listener>(*pProgramme, m_schedule.tuneInPosition(stationId),
                                                request.get_header_value("Icy-MetaData") == "1");
    response.set_header("icy-name", station.text(0).toStdString());
    response.set_header("icy-br", std::to_string(pProgramme->bitRate()));
    if (pListener->icy.withMetadata())
        response.set_header("icy-metaint", std::to_string(pListener->icy.metaInterval()));
    const qint64 bytesPerSecond = pProgramme->bytesPerSecond();
    const auto provide = [this, bytesPerSecond,
                          pListener](size_t, httplib::DataSink& sink) {
        const Clock::time_point due =
            pListener->start - HEAD_START
            + std::chrono::milliseconds(pListener->bytesSent * 1000 / bytesPerSecond);
        std::this_thread::sleep_until(due);
        if (m_stopping)
            return false;
        const qint64 bytes = bytesPerSecond / PIECES_PER_SECOND;
        const std::string piece = pListener->icy.next(bytes);
        pListener->bytesSent += bytes;
        return sink.write(piece.data(), piece.size());
    };
    response.set_chunked_content_provider("audio/mpeg", provide);
}

} // namespace Orvik
