#include "ui/cwebnetworkaccess.h"

#include "core/checkptr.h"
#include "transport/cnetworkbody.h"
#include "ui/cpageaddress.h"
#include "ui/cwebreply.h"

#include <QUrl>
#include <QWebPage>

namespace Orvik {

namespace {

// The web engine's media source asks for a stream's titles with every request it makes.
const char MEDIA_SOURCE_FIELD[] = "Icy-Metadata";

} // namespace

CWebNetworkAccess::CWebNetworkAccess(QObject* parent)
    : QNetworkAccessManager(parent)
{
}

void CWebNetworkAccess::install(QWebPage* pPage)
{
    auto* pAccess = new CWebNetworkAccess(pPage);
    MD_CHECK_PTR(pAccess);
    if (pAccess)
        pPage->setNetworkAccessManager(pAccess);
}

QNetworkReply* CWebNetworkAccess::createRequest(Operation operation,
                                                const QNetworkRequest& request,
                                                QIODevice* pOutgoingData)
{
    if (CPageAddress::sourceOf(request.url()) == CPageAddress::NOT_LOADED)
        return CWebReply::refusal(request, operation, QStringLiteral("not a web address"), this);
    // Qt would download the whole body of a synchronous request before returning it, and the
    // program's pages make none.
    if (CWebReply::isSynchronous(request))
        return CWebReply::refusal(request, operation, QStringLiteral("synchronous request"), this);
    QNetworkRequest sent(request);
    sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    CNetworkBody::askAsItIs(sent);
    const CWebReply::Body body =
        request.hasRawHeader(MEDIA_SOURCE_FIELD) ? CWebReply::MEDIA : CWebReply::WHOLE_BODY;
    return new CWebReply(QNetworkAccessManager::createRequest(operation, sent, pOutgoingData), body,
                         this);
}

} // namespace Orvik
