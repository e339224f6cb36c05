#ifndef ORVIK_CMAPPAGE_H
#define ORVIK_CMAPPAGE_H

#include "pages/cpage.h"
#include "protocol/csearchmapmarkershttprequest.h"
#include "transport/cnetconnection.h"

#include <QTimer>
#include <QVariant>

class QUrl;

namespace Orvik {

class CMDWebView;
class CScriptEventBridge;

// The community map: a web page (the resource map.html) centred on a place, with a marker for
// every play that the service reports around it, asked for 3 s after the map stops moving. A
// marker's info window searches videos of its song or shows where the song plays all over the
// world. The program calls the page's functions; the page reports "mdmap://" events through the
// window object "jsEventsListener".
class CMapPage : public CPage
{
    Q_OBJECT

public:
    explicit CMapPage(QWidget* parent = nullptr);
    ~CMapPage() override;

    // A map page centred there; null when it could not be made.
    static CMapPage* createAt(double latitude, double longitude, QWidget* parent);

    // Called once by the opener before the page is shown: the map loads 100 ms later.
    void setCenter(double latitude, double longitude);

    QString title() const override;

    // For tests: the wait after the last map event before markers are asked for, and the wait
    // before the map loads.
    QTimer& searchTimer() { return m_searchTimer; }
    QTimer& loadTimer() { return m_loadTimer; }

public slots:
    // An event of the page, "mdmap://" followed by its name and query.
    void onJSEvent(const QString& event);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private slots:
    void loadMap();
    void onTimer();
    void onJavaScriptWindowObjectCleared();
    void requestStateChanged();
    void onLoadFinished(bool ok);
    void onLoadStarted();

private:
    QString mapHtml() const;
    QVariant runScript(const QString& script);
    void restartSearch();
    void readCenter(const QUrl& url);
    void removeAllMarkers();
    void createMarker(const CSearchMapMarkersHttpResponse::Item& item);
    int getDistance();
    void switchToWorldView();
    void setSize();

    CMDWebView* m_pWebView = nullptr;
    CScriptEventBridge* m_pBridge = nullptr;
    CNetConnection m_netConnection;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    QString m_worldViewArtist;
    QString m_worldViewTitle;
    CSearchMapMarkersHttpRequest m_request;
    QTimer m_searchTimer;
    bool m_worldView = false;
    QString m_title;
    bool m_loading = false;
    QTimer m_loadTimer;
};

} // namespace Orvik

#endif
