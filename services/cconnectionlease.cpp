#include "services/cconnectionlease.h"

#include "services/ccataloguedatabase.h"

namespace Orvik {

CConnectionLease::CConnectionLease(const CCatalogueDatabase& database,
                                   std::unique_ptr<CSqlConnection> pConnection)
    : m_database(database)
    , m_pConnection(std::move(pConnection))
{
}

CConnectionLease::~CConnectionLease()
{
    m_database.giveBack(std::move(m_pConnection));
}

CSqlStatement CConnectionLease::prepare(const std::string& sql) const&
{
    return m_pConnection->prepare(sql);
}

} // namespace Orvik
