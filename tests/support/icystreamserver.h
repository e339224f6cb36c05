#ifndef ORVIK_TEST_ICYSTREAMSERVER_H
#define ORVIK_TEST_ICYSTREAMSERVER_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace Orvik::Test {

// An internet radio stream on 127.0.0.1 (a free port) inside the test process, served by the
// test's event loop. Every request, whatever its path, gets the same MP3 data at once and then
// the end of the connection, which ends the stream. A client that asks for stream titles
// ("Icy-MetaData: 1") gets an ICY metadata block after every interval of audio: empty, or with
// the title announced for that block.
class IcyStreamServer : public QObject
{
    Q_OBJECT

public:
    IcyStreamServer(const QByteArray& audio, int metaInterval, QObject* parent = nullptr);

    // The block after the (block + 1)-th interval of audio says "StreamTitle='title';".
    void announceTitle(int block, const QByteArray& title);

    QUrl url(const QByteArray& path) const;
    // The request targets in the order they came, and whether each asked for stream titles.
    const QList<QByteArray>& requestTargets() const { return m_targets; }
    const QList<bool>& metadataRequested() const { return m_metadataRequested; }

private:
    void onNewConnection();
    void answer(QTcpSocket* pSocket);
    QByteArray streamBody(bool withMetadata) const;
    QByteArray metadataBlock(int block) const;

    QByteArray m_audio;
    int m_metaInterval;
    QMap<int, QByteArray> m_titles;
    QList<QByteArray> m_targets;
    QList<bool> m_metadataRequested;
    QTcpServer m_server;
};

} // namespace Orvik::Test

#endif
