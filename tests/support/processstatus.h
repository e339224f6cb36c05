#ifndef ORVIK_TEST_PROCESSSTATUS_H
#define ORVIK_TEST_PROCESSSTATUS_H

#include <QtGlobal>

namespace Orvik::Test {

// A number of a process's /proc status ("VmRSS", "VmHWM" and "RssFile" in KB, "Threads"), of this
// process when processId is 0; -1 when it is not there.
qint64 processStatus(const char* field, qint64 processId = 0);

} // namespace Orvik::Test

#endif
