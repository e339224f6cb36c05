#ifndef ORVIK_CNETWORKBODY_H
#define ORVIK_CNETWORKBODY_H

#include <QtGlobal>

class QNetworkReply;
class QNetworkRequest;

namespace Orvik {

// How the program takes a body from Qt's network layer: as it is, never compressed, and a piece
// at a time. Nothing in the program inflates a body: unless a request names the encodings it
// accepts, Qt asks for compression and inflates the answer in its network thread, out of reach of
// every bound (and without limit while the event loop is busy).
class CNetworkBody
{
public:
    // What the network layer holds of a body before it is taken: it stops reading the connection
    // meanwhile, so that a body never piles up behind a busy event loop.
    static constexpr qint64 READ_BUFFER_SIZE = 64 * 1024;

    // Asks for the body as it is ("Accept-Encoding: identity"), in place of any encodings named.
    static void askAsItIs(QNetworkRequest& request);
    static bool namesEncodings(const QNetworkRequest& request);
    // The answer's header gives it an encoding other than identity.
    static bool isEncoded(const QNetworkReply& reply);
    // The reply holds no more than READ_BUFFER_SIZE of its body untaken.
    static void readInPieces(QNetworkReply& reply);
};

} // namespace Orvik

#endif
