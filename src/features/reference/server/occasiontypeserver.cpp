/*
 * Serves the SpecialDateType table through LookupProviderServer and adds a read-only count of the
 * SPECIALDATE rows linked to one type.
 */
#include "features/reference/server/occasiontypeserver.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencetables.h"

TdmSpecialDateTypeServer::TdmSpecialDateTypeServer()
    : LookupProviderServer({.table = &ReferenceTables::SpecialDateType})
    , m_linkCount(CreateQuery(QStringLiteral("SpecialDateLinkCount"), ServerQuery::TransactionKind::ReadOnly))
{
    // A type without dates gives a count of 0, not an empty result. The name RECNO must match the
    // one passed to CountForAgency below.
    m_linkCount.setSql(QStringLiteral("select count(SPECIALDATETYPE_LINKNO) from SPECIALDATE "
                                      "where AGENCY_LINKNO=:AGENCY_LINKNO and SPECIALDATETYPE_LINKNO=:RECNO"));
}

qint64 TdmSpecialDateTypeServer::NumberOfRecordsLinkedToSpecialDateType(qint64 recno)
{
    return CountForAgency(m_linkCount, QStringLiteral("RECNO"), recno);
}
