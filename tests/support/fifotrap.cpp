/*
 * Makes a named pipe in a temporary folder. A thread blocks opening its writing end, and a
 * reader's open releases that thread, which sets m_opened and closes its end, so the reader gets
 * an empty body.
 */
#include "tests/support/fifotrap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvik::Test {

namespace {

const char PIPE_NAME[] = "/picture.png";

} // namespace

FifoTrap::FifoTrap()
    : m_path(m_dir.path() + QLatin1String(PIPE_NAME))
{
    const QByteArray path = m_path.toLocal8Bit();
    // If the folder was not made or mkfifo fails, no thread starts and the destructor finds
    // nothing to join.
    m_valid = m_dir.isValid() && mkfifo(path.constData(), S_IRUSR | S_IWUSR) == 0;
    if (!m_valid)
        return;
    m_writer = std::thread([this, path] {
        // This open blocks until someone opens the pipe to read; if it fails, m_opened stays
        // false.
        const int end = open(path.constData(), O_WRONLY);
        if (end < 0)
            return;
        m_opened = true;
        close(end);
    });
}

// The writer still waits when nobody opened the pipe: a reader that does not wait lets it go.
FifoTrap::~FifoTrap()
{
    if (!m_writer.joinable())
        return;
    releaseWriter();
    m_writer.join();
}

bool FifoTrap::isValid() const
{
    return m_valid;
}

QUrl FifoTrap::url() const
{
    return QUrl::fromLocalFile(m_path);
}

bool FifoTrap::wasOpened() const
{
    return m_opened;
}

void FifoTrap::releaseWriter()
{
    const int end = open(m_path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    if (end >= 0)
        close(end);
}

} // namespace Orvik::Test
