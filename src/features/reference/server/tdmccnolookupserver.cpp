/*
 * Reads the card-number prefixes under the alias CCL with each card type's code; the left join
 * keeps a prefix whose type is missing, with a null CODE.
 */
#include "features/reference/server/tdmccnolookupserver.h"

#include "features/reference/model/referencetables.h"

TdmCCNOLookupServer::TdmCCNOLookupServer()
    : LookupProviderServer({.table = &ReferenceTables::CCNOLookup,
                            .selectList = QStringLiteral("CCL.CCNO, CCT.CODE"),
                            .alias = QStringLiteral("CCL"),
                            .joins = QStringLiteral("left join CCTYPES CCT on CCL.CCTYPE_LINKNO = CCT.TYPENO"),
                            .readOnly = true})
{
}
