/*
 * Parses a pipe-separated text file into rows of trimmed cells, with a fixed column count set at
 * construction. read() appends to rows() and stops at the first row with another cell count. Rows
 * read before that row stay in rows(), and the message is left in error().
 */
#include "services/ctablereader.h"

#include <QFile>
#include <QTextStream>

namespace Orvik {

CTableReader::CTableReader(int columns)
    : m_columns(columns)
{
}

bool CTableReader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = QStringLiteral("%1: cannot open the file").arg(path);
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    // Blank and comment lines are still counted, so an error names the line's real position in the
    // file.
    for (int lineNumber = 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() != m_columns) {
            m_error = QStringLiteral("%1:%2: expected %3 cells separated by \"|\"")
                          .arg(path).arg(lineNumber).arg(m_columns);
            return false;
        }
        for (QString& cell : cells)
            cell = cell.trimmed();
        m_rows.append(cells);
    }
    return true;
}

} // namespace Orvik
