#include "services/cplaceresults.h"

#include "services/cxmlanswer.h"

#include <QXmlStreamWriter>

namespace Orvik {

QString CPlaceResults::location(const QString& name, double latitude, double longitude)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("location"));
    writer.writeTextElement(QStringLiteral("name"), name);
    writer.writeTextElement(QStringLiteral("latitude"), CXmlAnswer::real(latitude));
    writer.writeTextElement(QStringLiteral("longitude"), CXmlAnswer::real(longitude));
    writer.writeEndElement();
    return xml;
}

QString CPlaceResults::mapPoint(double latitude, double longitude, const QString& title,
                                const QString& artist, const QString& handle)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("mapPoint"));
    writer.writeTextElement(QStringLiteral("lat"), CXmlAnswer::real(latitude));
    writer.writeTextElement(QStringLiteral("long"), CXmlAnswer::real(longitude));
    writer.writeTextElement(QStringLiteral("title"), title);
    writer.writeTextElement(QStringLiteral("artist"), artist);
    writer.writeTextElement(QStringLiteral("handle"), handle);
    return xml;
}

// Put together as text: the writer, which escapes every character again, would spend more on it
// than the rest of a marker's answer. The path is the server's own (CMediaPaths: letters, digits,
// "-", "/" and ".").
QString CPlaceResults::mapPointEnd(const QString& escapedBase, const QString& picturePath)
{
    if (picturePath.isEmpty())
        return QStringLiteral("<thumbnail></thumbnail></mapPoint>");
    return QStringLiteral("<thumbnail>") + escapedBase + picturePath
           + QStringLiteral("</thumbnail></mapPoint>");
}

} // namespace Orvik
