#ifndef ORVIK_CSCRIPTEVENTBRIDGE_H
#define ORVIK_CSCRIPTEVENTBRIDGE_H

#include <QObject>

#include <functional>

class QWebFrame;

namespace Orvik {

// Carries the events that a page's script reports through a window object to a handler. The
// window object is a plain script object whose one member is onJSEvent(text): a QObject put
// into a page directly would also hand the script the slots and signals of QObject itself, with
// deleteLater among them.
class CScriptEventBridge : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QString& event)>;

    explicit CScriptEventBridge(Handler handler, QObject* parent = nullptr);

    // Defines the window object of that name in the frame; call it whenever the frame's window
    // object is cleared, before the page's own scripts run.
    void expose(QWebFrame* pFrame, const QString& name);

    // For the window object's function only.
    Q_INVOKABLE void onJSEvent(const QString& event);

private:
    Handler m_handler;
};

} // namespace Orvik

#endif
