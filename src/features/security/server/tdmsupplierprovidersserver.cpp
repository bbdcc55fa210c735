/*
 * Declares three columns and fills them with one query over the whole provider table; the select
 * list names the same columns as CreateFieldDefs, so a change to one needs the other.
 */
#include "features/security/server/tdmsupplierprovidersserver.h"

#include "data/dataset/fielddefs.h"
#include "server/serverquery.h"

void TdmSupplierProvidersServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    fieldDefs.add(QStringLiteral("TIDEWIRENO"), ftLargeint);
    fieldDefs.add(QStringLiteral("PROVIDERNAME"), ftString, 60);
    fieldDefs.add(QStringLiteral("ISACTIVE"), ftString, 1);
}

void TdmSupplierProvidersServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    ServerQuery &query = MainQuery();
    // TIDEWIRENO breaks ties, so providers sharing a name keep a fixed order.
    query.setSql(QStringLiteral("select TIDEWIRENO, PROVIDERNAME, ISACTIVE from TIDEWIREPROVIDER "
                                "order by PROVIDERNAME, TIDEWIRENO"));
    CopyEveryRow(query, dataSet, QString());
}
