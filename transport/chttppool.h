#ifndef ORVIK_CHTTPPOOL_H
#define ORVIK_CHTTPPOOL_H

#include "core/csingleton.h"

#include <array>

class QNetworkAccessManager;

namespace Orvik {

class CHttpClient;

// Lends the HTTP clients of the program, at most ten at a time. Each of the ten slots has a
// network access manager of its own; a client is made when lent and let go when returned.
class CHttpPool : public CSingleton<CHttpPool>
{
    Q_OBJECT
    friend class CSingleton<CHttpPool>;

public:
    static constexpr int SLOT_COUNT = 10;

    // A client from the lowest free slot, or null when every slot is lent.
    CHttpClient* getHttp();
    // Takes a lent client back and tells the waiters; a client it did not lend is ignored.
    void releaseHttp(CHttpClient* pHttp);

signals:
    void onSlotReady();

protected:
    void destroySingleton() override;

private:
    struct Slot
    {
        QNetworkAccessManager* pManager = nullptr;
        CHttpClient* pClient = nullptr;
    };

    CHttpPool() = default;
    static QNetworkAccessManager* newManager();

    std::array<Slot, SLOT_COUNT> m_slots;
};

} // namespace Orvik

#endif
