#ifndef ORVIK_CCONNECTIONLEASE_H
#define ORVIK_CCONNECTIONLEASE_H

#include "services/csqlconnection.h"

#include <memory>
#include <string>

namespace Orvik {

class CCatalogueDatabase;

// A read-only connection to the catalogue, lent to one request while this object lives and then
// given back for the next one; everything read through it is read in one transaction. Statements
// are prepared only on a named lease, so that none can outlive the lease it came from.
class CConnectionLease
{
public:
    CConnectionLease(const CCatalogueDatabase& database,
                     std::unique_ptr<CSqlConnection> pConnection);
    ~CConnectionLease();
    CConnectionLease(const CConnectionLease&) = delete;
    CConnectionLease& operator=(const CConnectionLease&) = delete;

    CSqlStatement prepare(const std::string& sql) const&;
    CSqlStatement prepare(const std::string& sql) const&& = delete;

private:
    const CCatalogueDatabase& m_database;
    std::unique_ptr<CSqlConnection> m_pConnection;
};

} // namespace Orvik

#endif
