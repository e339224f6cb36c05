#ifndef ORVIK_TEST_FIFOTRAP_H
#define ORVIK_TEST_FIFOTRAP_H

#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <thread>

namespace Orvik::Test {

// A named pipe in a folder of its own that tells whether anybody opened it to read. Reading a
// pipe waits for a writer, which a web page's picture would wait for forever: here a thread
// waits at the writing end from the start, so that an opener is let go at once (it reads an empty
// body) and never holds the test up.
class FifoTrap
{
public:
    FifoTrap();
    ~FifoTrap();

    bool isValid() const;
    QUrl url() const;
    bool wasOpened() const;

private:
    void releaseWriter();

    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};

} // namespace Orvik::Test

#endif
