#ifndef ORVIK_CHECKPTR_H
#define ORVIK_CHECKPTR_H

#include <QtGlobal>

// Reports an allocation that gave nothing back, naming the source file and line, and lets the
// caller go on: every caller tests the pointer itself and skips what it cannot build.
// (Qt 5's Q_CHECK_PTR throws instead, which this program never expects.)
#define MD_CHECK_PTR(p)                                                                      \
    do {                                                                                     \
        if (!(p))                                                                            \
            qWarning("In file %s, line %d: Out of memory", __FILE__, __LINE__);             \
    } while (false)

#endif
