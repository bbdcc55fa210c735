/*
 * Serves the HOMEHOST rows of TYPENO 1 and answers whether a code is in use. The constructor
 * prepares three read-only count queries from one statement pattern, one for each referencing
 * table. Each public check passes its own query to isLinked, which turns the agency's count into
 * yes or no.
 */
#include "features/reference/server/tdmhomehostserver.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencetables.h"

namespace {

// The table names come from this fixed list only.
QString linkCountSql(const char *table)
{
    // SQL takes no parameter for a table name, so the name goes into the text; the code and the
    // agency stay parameters.
    return QStringLiteral("select count(HOMEHOST_LINKNO) from %1 where HOMEHOST_LINKNO=:HOMEHOSTNO "
                          "and AGENCY_LINKNO=:AGENCY_LINKNO")
        .arg(QLatin1String(table));
}

} // namespace

TdmHomeHostServer::TdmHomeHostServer()
    : LookupProviderServer({.table = &ReferenceTables::HomeHost, .where = QStringLiteral("TYPENO = 1")})
    , m_invoiceCount(CreateQuery(QStringLiteral("InvoiceLinkCount"), ServerQuery::TransactionKind::ReadOnly))
    , m_bookingCount(CreateQuery(QStringLiteral("BookingLinkCount"), ServerQuery::TransactionKind::ReadOnly))
    , m_reservationCount(CreateQuery(QStringLiteral("RescardRsvnLinkCount"), ServerQuery::TransactionKind::ReadOnly))
{
    m_invoiceCount.setSql(linkCountSql("INVOICE"));
    m_bookingCount.setSql(linkCountSql("BOOKING"));
    m_reservationCount.setSql(linkCountSql("RESCARDRESERVATION"));
}

bool TdmHomeHostServer::IsCodeLinkedToInvoices(qint64 HomeHostNo)
{
    return isLinked(m_invoiceCount, HomeHostNo);
}

bool TdmHomeHostServer::IsCodeLinkedToBookings(qint64 HomeHostNo)
{
    return isLinked(m_bookingCount, HomeHostNo);
}

bool TdmHomeHostServer::IsCodeLinkedToRescardRsvns(qint64 HomeHostNo)
{
    return isLinked(m_reservationCount, HomeHostNo);
}

// Another agency's use of a code does not count here, although the codes are shared.
bool TdmHomeHostServer::isLinked(ServerQuery &query, qint64 homeHostNo)
{
    return CountForAgency(query, QStringLiteral("HOMEHOSTNO"), homeHostNo) > 0;
}
