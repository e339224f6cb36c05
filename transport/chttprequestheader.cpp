/*
 * Holds a method, a path and an ordered list of name and value pairs. setValue and value both go
 * through indexOf, a linear scan that ignores letter case. So setting "Host" and then "HOST" keeps
 * the first spelling and position but takes the second value.
 */
#include "transport/chttprequestheader.h"

namespace Orvik {

CHttpRequestHeader::CHttpRequestHeader(const QString& method, const QString& path)
    : m_method(method)
    , m_path(path)
{
}

bool CHttpRequestHeader::isValid() const
{
    // ("GET", "index") is invalid for lack of the leading slash, and so is an empty path.
    return !m_method.isEmpty() && m_path.startsWith(QLatin1Char('/'));
}

QString CHttpRequestHeader::method() const
{
    return m_method;
}

QString CHttpRequestHeader::path() const
{
    return m_path;
}

void CHttpRequestHeader::setValue(const QString& name, const QString& value)
{
    const int index = indexOf(name);
    if (index < 0)
        m_fields.append(Field(name, value));
    else
        m_fields[index].second = value;
}

QString CHttpRequestHeader::value(const QString& name) const
{
    const int index = indexOf(name);
    return index < 0 ? QString() : m_fields.at(index).second;
}

QList<CHttpRequestHeader::Field> CHttpRequestHeader::values() const
{
    return m_fields;
}

int CHttpRequestHeader::indexOf(const QString& name) const
{
    for (int index = 0; index < m_fields.size(); ++index) {
        if (m_fields.at(index).first.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

} // namespace Orvik
