#ifndef ORVIK_CLOCATIONPROVIDER_H
#define ORVIK_CLOCATIONPROVIDER_H

#include "location/clocation.h"

#include <QObject>

namespace Orvik {

// One user's handle on the location engine: start() asks for a position, and the first one that
// comes is handed on once with onLocation(). Stopping or destroying a started provider withdraws
// its request; the engine stops when nobody else waits.
class CLocationProvider : public QObject
{
    Q_OBJECT

public:
    explicit CLocationProvider(QObject* parent = nullptr);
    ~CLocationProvider() override;

    void start();
    void stop();

signals:
    void onLocation(const CLocation& location);

private slots:
    void onEngineLocation(const CLocation& location);

private:
    bool m_started = false;
};

} // namespace Orvik

#endif
