#ifndef ORVIK_CCATALOGUEDATABASE_H
#define ORVIK_CCATALOGUEDATABASE_H

#include "services/ccatalogue.h"
#include "services/csqlconnection.h"

#include <QString>
#include <QTemporaryDir>

namespace Orvik {

// The catalogue in an SQLite database file of its own, written once at start and then only
// read: every thread that answers requests reads through a read-only connection of its own.
class CCatalogueDatabase
{
public:
    bool create(const CCatalogue& catalogue, const QList<CCatalogueSong>& songs);
    const QString& error() const { return m_error; }

    // The calling thread's connection, opened on its first use.
    CSqlConnection& connection() const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    QString m_error;
};

} // namespace Orvik

#endif
