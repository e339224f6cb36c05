#ifndef ORVIK_CTABLEREADER_H
#define ORVIK_CTABLEREADER_H

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvik {

// Reads a table file of the catalogue: one row a line, cells separated by "|" and trimmed;
// blank lines and lines starting with "#" are skipped. Every row has the same number of cells.
class CTableReader
{
public:
    explicit CTableReader(int columns);

    // False with error() naming file and line when a row has another number of cells.
    bool read(const QString& path);

    const QList<QStringList>& rows() const { return m_rows; }
    const QString& error() const { return m_error; }

private:
    int m_columns;
    QList<QStringList> m_rows;
    QString m_error;
};

} // namespace Orvik

#endif
