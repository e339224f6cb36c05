#include "services/cfilebody.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvik {

// Opened without waiting, so that a path that became a FIFO since it was looked at cannot hold the
// thread; anything but a regular file is then refused.
CFileBody::CFileBody(const std::string& path)
    : m_descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
{
    struct stat status {};
    if (m_descriptor >= 0 && fstat(m_descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        m_size = size_t(status.st_size);
        return;
    }
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

CFileBody::~CFileBody()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool CFileBody::read(size_t offset, size_t bytes, std::string* pOut) const
{
    pOut->resize(bytes);
    size_t done = 0;
    while (done < bytes) {
        const ssize_t got = pread(m_descriptor, pOut->data() + done, bytes - done,
                                  off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

} // namespace Orvik
