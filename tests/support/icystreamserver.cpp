/*
 * Serves a fixed audio buffer as an ICY radio stream, one request per connection. answer() waits
 * until the request header is complete and records the target and whether the client asked for
 * titles. It then writes the header and the whole body and closes. With titles requested,
 * streamBody cuts the audio into metaInterval-byte slices and follows each full slice with a
 * metadata block, either empty or carrying that block's announced title.
 */
#include "tests/support/icystreamserver.h"

#include <QTcpSocket>

namespace Orvik::Test {

namespace {

const QByteArray HEADER_END = "\r\n\r\n";
const QByteArray METADATA_REQUEST = "icy-metadata: 1";
const int METADATA_UNIT = 16;  // a block's length byte counts units of 16 bytes

} // namespace

IcyStreamServer::IcyStreamServer(const QByteArray& audio, int metaInterval, QObject* parent)
    : QObject(parent)
    , m_audio(audio)
    , m_metaInterval(metaInterval)
{
    connect(&m_server, &QTcpServer::newConnection, this, &IcyStreamServer::onNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

void IcyStreamServer::announceTitle(int block, const QByteArray& title)
{
    m_titles.insert(block, title);
}

QUrl IcyStreamServer::url(const QByteArray& path) const
{
    return QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(m_server.serverPort())
                             + path);
}

void IcyStreamServer::onNewConnection()
{
    while (QTcpSocket* pSocket = m_server.nextPendingConnection()) {
        connect(pSocket, &QTcpSocket::readyRead, this, [this, pSocket] { answer(pSocket); });
        connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    }
}

// The request stays in the socket until its header is complete; one request per connection.
void IcyStreamServer::answer(QTcpSocket* pSocket)
{
    const QByteArray pending = pSocket->peek(pSocket->bytesAvailable());
    const int headerEnd = pending.indexOf(HEADER_END);
    if (headerEnd < 0 || pSocket->state() != QAbstractSocket::ConnectedState)
        return;
    // The request is consumed only now, and anything sent after its header is discarded with it.
    pSocket->readAll();
    const QByteArray header = pending.left(headerEnd);
    // This matches only the exact lowered text "icy-metadata: 1", with one space after the colon.
    const bool withMetadata = header.toLower().contains(METADATA_REQUEST);
    m_targets.append(header.split(' ').value(1));
    m_metadataRequested.append(withMetadata);
    QByteArray answer =
        "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Fixture Radio\r\n";
    if (withMetadata)
        answer += "icy-metaint: " + QByteArray::number(m_metaInterval) + "\r\n";
    pSocket->write(answer + "\r\n" + streamBody(withMetadata));
    pSocket->disconnectFromHost();
}

QByteArray IcyStreamServer::streamBody(bool withMetadata) const
{
    if (!withMetadata)
        return m_audio;
    QByteArray body;
    for (int offset = 0, block = 0; offset < m_audio.size(); offset += m_metaInterval, ++block) {
        const QByteArray audio = m_audio.mid(offset, m_metaInterval);
        body += audio;
        // Only a full slice is followed by a block: 10 bytes at interval 4 give 4 bytes, block 0,
        // 4 bytes, block 1, 2 bytes.
        if (audio.size() == m_metaInterval)
            body += metadataBlock(block);
    }
    return body;
}

QByteArray IcyStreamServer::metadataBlock(int block) const
{
    if (!m_titles.contains(block))
        return QByteArray(1, '\0');
    QByteArray text = "StreamTitle='" + m_titles.value(block) + "';";
    // The length byte counts 16-byte units, rounded up, and the text is padded with zeros to
    // match: a 20-byte text takes 2 units, so 32 bytes follow the length byte.
    const int units = (text.size() + METADATA_UNIT - 1) / METADATA_UNIT;
    text.append(QByteArray(units * METADATA_UNIT - text.size(), '\0'));
    return char(units) + text;
}

} // namespace Orvik::Test
