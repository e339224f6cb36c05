#ifndef ORVIK_CSINGLETONPRIVATE_H
#define ORVIK_CSINGLETONPRIVATE_H

#include <QObject>

namespace Orvik {

// The untemplated base of every application-wide service. When the application is about to quit,
// each service announces beforeDestroy() and then releases its resources in destroySingleton();
// the object itself lives on until static destruction after main() returns.
class CSingletonPrivate : public QObject
{
    Q_OBJECT

signals:
    void beforeDestroy();

private slots:
    void onAppQuit();

protected:
    CSingletonPrivate();
    virtual void destroySingleton();
};

} // namespace Orvik

#endif
