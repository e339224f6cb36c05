#ifndef ORVIK_CWEBNETWORKACCESS_H
#define ORVIK_CWEBNETWORKACCESS_H

#include <QNetworkAccessManager>

class QWebPage;

namespace Orvik {

// The network access of the program's web pages. The web engine makes every request of a page
// here: the page itself, what it loads, the media it plays, and each address that an answer
// redirects to. Only the addresses of CPageAddress are loaded; any other (a local file, which may
// be a pipe that never ends) is refused, and so is a synchronous request. Every answer reaches the
// page through a CWebReply, within its bounds, and none is asked for compressed.
class CWebNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit CWebNetworkAccess(QObject* parent = nullptr);

    // Gives the page network access of this kind; call it before the page loads anything.
    static void install(QWebPage* pPage);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* pOutgoingData) override;
};

} // namespace Orvik

#endif
