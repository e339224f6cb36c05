/*
 * Ties a provider's request to its connection to the engine's signal: start() connects and stop()
 * disconnects, and the engine counts these connections as requests.
 */
#include "location/clocationprovider.h"

#include "location/clocationengine.h"

namespace Orvik {

CLocationProvider::CLocationProvider(QObject* parent)
    : QObject(parent)
{
}

CLocationProvider::~CLocationProvider()
{
    stop();
}

void CLocationProvider::start()
{
    if (m_started)
        return;
    connect(CLocationEngine::getInstance(), &CLocationEngine::onLocation, this,
            &CLocationProvider::onEngineLocation);
    m_started = true;
}

void CLocationProvider::stop()
{
    if (!m_started)
        return;
    disconnect(CLocationEngine::getInstance(), &CLocationEngine::onLocation, this,
               &CLocationProvider::onEngineLocation);
    m_started = false;
}

// Disconnecting before the emit lets a receiver call start() again, which connects anew and so
// asks for a new position.
void CLocationProvider::onEngineLocation(const CLocation& location)
{
    stop();
    emit onLocation(location);
}

} // namespace Orvik
