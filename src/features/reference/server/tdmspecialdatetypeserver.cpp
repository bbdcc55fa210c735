/*
 * Maintains the special date types through the lookup base and adds a count of the dates that use
 * a given type. The count has its own read-only query, created once in the constructor and run
 * again for each call.
 */
#include "features/reference/server/tdmspecialdatetypeserver.h"

#include "data/dataset/field.h"
#include "features/reference/server/referencetables.h"

TdmSpecialDateTypeServer::TdmSpecialDateTypeServer()
    : LookupProviderServer({.table = &ReferenceTables::SpecialDateType})
    , m_linkCount(CreateQuery(QStringLiteral("SpecialDateLinkCount"), ServerQuery::TransactionKind::ReadOnly))
{
    m_linkCount.setSql(QStringLiteral("select count(SPECIALDATETYPE_LINKNO) from SPECIALDATE "
                                      "where AGENCY_LINKNO=:AGENCY_LINKNO and SPECIALDATETYPE_LINKNO=:RECNO"));
}

qint64 TdmSpecialDateTypeServer::NumberOfRecordsLinkedToSpecialDateType(qint64 recno)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":NumberOfRecordsLinkedToSpecialDateType"));
    m_linkCount.paramByName(QStringLiteral("RECNO")).setValue(recno);
    // The agency is bound separately from the caller's `recno`, so a type number alone does not
    // select the rows.
    Binder().bindAgency(m_linkCount.params());
    LogQueryStart(m_linkCount);
    LogQueryParams(m_linkCount);
    m_linkCount.open(GetDatabaseDM());
    const qint64 count = m_linkCount.eof() ? 0 : m_linkCount.result().field(0).asLargeInt();
    m_linkCount.close();
    hold.release();
    return count;
}
