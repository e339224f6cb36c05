/*
 * Reads one number from Linux's /proc status file: the first line starting with the field name and
 * a colon gives its first word as a number, with the unit after it dropped, or -1 when the file or
 * the field is missing.
 */
#include "tests/support/processstatus.h"

#include <QFile>

namespace Orvik::Test {

qint64 processStatus(const char* field, qint64 processId)
{
    QFile status(processId == 0 ? QStringLiteral("/proc/self/status")
                                : QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace Orvik::Test
