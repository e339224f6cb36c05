#ifndef ORVIK_CSINGLETON_H
#define ORVIK_CSINGLETON_H

#include "core/csingletonprivate.h"

namespace Orvik {

// One instance per service T, built on first use under the compiler's thread-safe guard for
// function-local statics and destroyed after main() returns. T derives from CSingleton<T> and
// befriends it when its constructor is private.
template <class T>
class CSingleton : public CSingletonPrivate
{
public:
    static T* getInstance()
    {
        static T instance;
        return &instance;
    }

protected:
    CSingleton() = default;
};

} // namespace Orvik

#endif
