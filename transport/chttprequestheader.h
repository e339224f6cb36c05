#ifndef ORVIK_CHTTPREQUESTHEADER_H
#define ORVIK_CHTTPREQUESTHEADER_H

#include <QList>
#include <QPair>
#include <QString>

namespace Orvik {

// A complete request line and header, for the exchanges that are given one instead of a URL.
// The fields keep the order in which they were first set; names are matched in any letter case.
class CHttpRequestHeader
{
public:
    using Field = QPair<QString, QString>;

    CHttpRequestHeader() = default;  // invalid
    CHttpRequestHeader(const QString& method, const QString& path);

    // A method and an absolute path ("/" and what follows, query included, already encoded).
    bool isValid() const;

    QString method() const;
    QString path() const;

    // Replaces the value of a field of that name, or adds the field at the end.
    void setValue(const QString& name, const QString& value);
    // Empty when there is no such field.
    QString value(const QString& name) const;
    QList<Field> values() const;

private:
    int indexOf(const QString& name) const;

    QString m_method;
    QString m_path;
    QList<Field> m_fields;
};

} // namespace Orvik

#endif
