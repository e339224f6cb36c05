#ifndef ORVIK_BENCHSERVER_H
#define ORVIK_BENCHSERVER_H

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Orvik {

// melodara-server, started on a free port of 127.0.0.1 for a benchmark and ended with it.
class BenchServer
{
public:
    // program: the server's file, melodara-server of this build when empty.
    explicit BenchServer(const QString& program = QString());
    ~BenchServer();

    // Starts it with these arguments after "--port 0"; its port, or -1 when it did not start.
    int start(const QStringList& arguments);
    qint64 processId() const { return m_process.processId(); }
    // A number of its /proc status ("VmRSS", "VmHWM" and "RssFile" in KB, "Threads"); -1 when
    // it is not there.
    qint64 status(const char* key) const;
    // Its resident memory (of it, what is mapped from files: the program and its libraries, the
    // catalogue database and the stations' songs) and threads, on one line.
    void printSize() const;

private:
    QString m_program;
    QProcess m_process;
};

} // namespace Orvik

#endif
