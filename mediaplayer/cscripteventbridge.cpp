#include "mediaplayer/cscripteventbridge.h"

#include <QWebFrame>

namespace Orvik {

namespace {

// Replaces the bridge under the name by an object that keeps the bridge out of the script's
// reach; %1 is the name.
const char WRAP_SCRIPT[] =
    "(function(bridge) {"
    " window['%1'] = Object.freeze({ onJSEvent: function(event) {"
    " bridge.onJSEvent(String(event)); } });"
    "})(window['%1']);";

} // namespace

CScriptEventBridge::CScriptEventBridge(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

void CScriptEventBridge::expose(QWebFrame* pFrame, const QString& name)
{
    pFrame->addToJavaScriptWindowObject(name, this);
    pFrame->evaluateJavaScript(QString::fromLatin1(WRAP_SCRIPT).arg(name));
}

void CScriptEventBridge::onJSEvent(const QString& event)
{
    m_handler(event);
}

} // namespace Orvik
