/*
 * Answers the airline list with a single SELECT that GetData assembles from the request. The
 * airline half is always there; the vendor half, the code condition and the read-right condition
 * are added as needed. The field definitions and both halves keep the same column order, which the
 * sort by position also relies on.
 */
#include "features/profiles/server/tdmselectprofileairlineserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/readrights.h"
#include "server/serverquery.h"

namespace {

const QString IncProfile = QStringLiteral("INCPROFILE");
const QString InterfaceID = QStringLiteral("INTERFACEID");

} // namespace

void TdmSelectProfileAirlineServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    fieldDefs.add(QStringLiteral("TAG"), ftInteger);
    fieldDefs.add(InterfaceID, ftString, 10);
    fieldDefs.add(QStringLiteral("NAME"), ftString, 150);
    fieldDefs.add(QStringLiteral("PROFILENO"), ftLargeint);
    fieldDefs.add(QStringLiteral("AIRLINENO"), ftLargeint);
}

void TdmSelectProfileAirlineServer::CreateParams(Params &params)
{
    TdmBaseDSProvider::CreateParams(params);
    params.createParam(ftString, IncProfile);
    params.createParam(ftString, InterfaceID);
}

void TdmSelectProfileAirlineServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    // A missing parameter counts as 'Y'; any value other than exactly "Y" leaves the vendors out.
    const bool vendors = ParamIsNull(IncProfile) || GetParamAsString(IncProfile) == u"Y";
    const QString code = ParamIsNull(InterfaceID) ? QString() : GetParamAsString(InterfaceID);
    // The same text goes into both halves, so one code narrows airlines and vendors alike. An
    // empty code means no condition.
    const QString codeCondition = code.isEmpty() ? QString() : QStringLiteral(" and INTERFACEID = :INTERFACEID");

    // Only profiles of kinds the login may read, as their loads by key.
    const QString readable = ReadRights::readableProfilesCondition(GetDatabaseDM(), QStringLiteral("P"));
    // An airline number of 0 marks no airline; the view lists every profile with a number.
    QString sql = QStringLiteral("select 1 TAG, INTERFACEID, NAME, PROFILENO, AIRLINENO from PROFILE_AIRLINE A "
                                 "where AGENCY_LINKNO = :AGENCY_LINKNO and AIRLINENO > 0")
        + codeCondition;
    // The condition is written for the alias P, which the airline half lacks, so a subquery on
    // PROFILE supplies it.
    if (!readable.isEmpty())
        sql += QStringLiteral(" and exists (select 1 from PROFILE P where P.PROFILENO = A.PROFILENO and ") + readable
            + u')';
    if (vendors) {
        // A vendor that is also in the airline view comes out twice, once with TAG 1 and once with
        // TAG 2.
        sql += QStringLiteral(" union all select 2 TAG, INTERFACEID, NAME, PROFILENO, AIRLINENO from PROFILE P "
                              "where PROFILETYPE_LINKCODE = 'V' and ISACTIVE = 'Y' and AGENCY_LINKNO = :AGENCY_LINKNO")
            + codeCondition;
        if (!readable.isEmpty())
            sql += QStringLiteral(" and ") + readable;
    }
    // Position 2 is INTERFACEID in both halves; moving that column in the select lists would
    // change the sort.
    sql += QStringLiteral(" order by 2");

    ServerQuery &query = MainQuery();
    query.setSql(sql);
    // The marker is in the SQL only when a code was given, so it is bound under the same test.
    if (!code.isEmpty())
        query.paramByName(InterfaceID).setAsString(code);
    CopyEveryRow(query, dataSet);
}
