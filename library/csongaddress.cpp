#include "library/csongaddress.h"

#include <QFile>

#include <glib.h>

#include <memory>

namespace Orvik {

namespace {

const char TEXT_PATH_SCHEME[] = "file://";
const char BYTES_PATH_PREFIX[] = "file://localhost";
// Separates a path's folders; it stays as it is in an address, as unreserved characters do.
const char PATH_SEPARATOR[] = "/";

// A path spelt in the file system's encoding, which Qt reads in the locale's encoding.
bool isText(const QByteArray& path, QString* pText)
{
    *pText = QFile::decodeName(path);
    return QFile::encodeName(*pText) == path;
}

} // namespace

QString CSongAddress::fromPath(const QByteArray& path)
{
    QString text;
    if (isText(path, &text))
        return QLatin1String(TEXT_PATH_SCHEME) + text;
    return QLatin1String(BYTES_PATH_PREFIX) +
           QString::fromLatin1(path.toPercentEncoding(PATH_SEPARATOR));
}

QString CSongAddress::displayFileName(const QString& address)
{
    const QString name = address.section(QLatin1Char('/'), -1);
    if (!address.startsWith(QLatin1String(BYTES_PATH_PREFIX) + QLatin1String(PATH_SEPARATOR)))
        return name;
    return displayName(QByteArray::fromPercentEncoding(name.toLatin1()));
}

QString CSongAddress::displayName(const QByteArray& name)
{
    QString text;
    if (isText(name, &text))
        return text;
    const std::unique_ptr<gchar, decltype(&g_free)> display(
        g_filename_display_name(name.constData()), &g_free);
    return QString::fromUtf8(display.get());
}

} // namespace Orvik
