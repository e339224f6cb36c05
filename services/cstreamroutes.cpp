#include "services/cstreamroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/cicystream.h"
#include "services/cstreamlistener.h"
#include "services/routes.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace Orvik {

namespace {

// The tone of each bit rate: "tone-BR.mp3".
const QString TONE_PREFIX = QStringLiteral("tone-");
const QString TONE_SUFFIX = QStringLiteral(".mp3");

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

void CStreamRoutes::install(CRouteTable& routes) const
{
    routes.addPattern(R"(/stream/(\d{1,9}))",
                      [this](const CServerRequest& request, CServerResponse& response) {
                          stream(request, response);
                      });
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

void CStreamRoutes::stream(const CServerRequest& request, CServerResponse& response) const
{
    const qint64 stationId = std::stoll(request.match(1));
    const CConnectionLease connection = m_database.connection();
    CSqlStatement station =
        connection.prepare("SELECT name, bit_rate FROM stations WHERE id = ?");
    if (!station.bind(1, stationId).next())
        return answerText(response, 404, "no such station\n");
    qint64 bitRate = 0;
    const std::string* pAudio = audioFor(station.integer(1), &bitRate);
    if (!pAudio)
        return answerText(response, 503, "no stream audio was generated\n");
    const bool withMetadata = request.header("Icy-MetaData") == "1";
    response.setHeader("icy-name", station.text(0).toStdString());
    response.setHeader("icy-br", std::to_string(bitRate));
    if (withMetadata)
        response.setHeader("icy-metaint", std::to_string(CIcyStream::META_INTERVAL));
    response.setStream("audio/mpeg", std::make_unique<CStreamListener>(
                                         *pAudio, withMetadata, bitRate, m_schedule, stationId));
}

} // namespace Orvik
