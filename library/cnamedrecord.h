#ifndef ORVIK_CNAMEDRECORD_H
#define ORVIK_CNAMEDRECORD_H

#include <QString>

namespace Orvik {

// What an artist and an album of the media library hold: the row id in their table and the
// stored (lower-case) name. A song without one carries a record with id -1 and an empty name.
class CNamedRecord
{
public:
    CNamedRecord() = default;
    CNamedRecord(const CNamedRecord& other) = default;
    CNamedRecord& operator=(const CNamedRecord& other) = default;
    virtual ~CNamedRecord() = default;

    int id() const { return m_id; }
    const QString& name() const { return m_name; }

    void setId(int id) { m_id = id; }
    void setName(const QString& name) { m_name = name; }

private:
    int m_id = -1;
    QString m_name;
};

} // namespace Orvik

#endif
