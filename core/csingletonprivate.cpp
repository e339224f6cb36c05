#include "core/csingletonprivate.h"

#include <QCoreApplication>

namespace Orvik {

CSingletonPrivate::CSingletonPrivate()
    : QObject(nullptr)
{
    // Services are fetched only after the application object exists; connecting in creation order
    // makes the services run their quit steps in the order in which they were created.
    Q_ASSERT(QCoreApplication::instance());
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &CSingletonPrivate::onAppQuit);
}

void CSingletonPrivate::onAppQuit()
{
    emit beforeDestroy();
    destroySingleton();
}

void CSingletonPrivate::destroySingleton()
{
}

} // namespace Orvik
