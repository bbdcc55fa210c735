/*
 * Serves the airline profile of a given interface ID from Profile_Airline, after checking that the
 * login may read it. The field and parameter definitions describe the data set, and PrepareQuery
 * supplies its SELECT. Before it returns that text, it looks up the keys of the matching profiles
 * through airlineProfileNos and asks for the read right on each.
 */
#include "features/profiles/server/tdmserverairlineprofile.h"

#include "data/dataset/dataset.h"
#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/attachmentreadright.h"
#include "server/readrights.h"
#include "server/serverquery.h"

#include <QList>

namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

/// The keys of the agency's airline profiles with the interface ID.
QList<qint64> airlineProfileNos(TBaseDatabaseDataModule &session, const QString &interfaceID)
{
    QList<qint64> keys;
    SessionConnectionHold hold(session.Connection(), QStringLiteral("AirlineProfileKeys"));
    ServerQuery query(QStringLiteral("AirlineProfileKeys"));
    // The lookup goes to PROFILE because the right is checked by PROFILENO. The test on AIRLINENO
    // leaves out other profiles that carry the same interface ID.
    query.setSql(QStringLiteral("select PROFILENO from PROFILE where INTERFACEID=:INTERFACEID and AIRLINENO is not "
                                "null and AGENCY_LINKNO=:AGENCYNO"));
    query.paramByName(ProfileCols::InterfaceID).setValue(interfaceID);
    query.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    query.open(session);
    DataSet &rows = query.result();
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.field(0).asLargeInt();
    // The keys are copied out by now, so the query can be closed before the hold on the connection
    // is released.
    query.close();
    hold.release();
    return keys;
}

} // namespace

void TdmServerAirlineProfile::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableName(QStringLiteral("Profile_Airline"));
    fieldDefs.SetFlags(tdfReadOnly);
    fieldDefs.AddString(QStringLiteral("Name"), 150);
    // The column is a 64-bit number like every other "…No" column.
    fieldDefs.Add(QStringLiteral("AirlineNo"), ftLargeint);
    fieldDefs.AddString(QStringLiteral("Address1"), 80);
    fieldDefs.AddString(QStringLiteral("Address2"), 80);
    fieldDefs.AddString(QStringLiteral("City"), 80);
    fieldDefs.AddString(QStringLiteral("State"), 30);
    fieldDefs.AddString(QStringLiteral("Zip"), 12);
    fieldDefs.AddString(QStringLiteral("Country"), 80);
    fieldDefs.AddString(QStringLiteral("PreferredVendor"), 1);
    fieldDefs.Add(QStringLiteral("Rate1"), ftInteger);
    fieldDefs.AddString(QStringLiteral("Phone1"), 200);
    fieldDefs.AddString(QStringLiteral("Phone2"), 200);
    fieldDefs.AddString(QStringLiteral("Fax"), 200);
    fieldDefs.AddString(QStringLiteral("InterfaceID"), 10);
}

void TdmServerAirlineProfile::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddString(QStringLiteral("InterfaceID"));
}

QString TdmServerAirlineProfile::PrepareQuery()
{
    TdmServerBaseDataset::PrepareQuery();
    // An airline is a profile: each one the request would answer is read with its read right.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The results of these checks are not used, so a refusal can only come as an exception, which
    // keeps the statement from being returned. When no airline matches, the loop does not run and
    // only the general right is asked for.
    ReadRights::requireProfiles(session);
    for (const qint64 profileNo : airlineProfileNos(session, GetParamAsString(ProfileCols::InterfaceID)))
        ProfileReadRight::require(session, profileNo);
    // Only the column list is filled in here; the interface ID and the agency stay in the text as
    // named parameters.
    return QStringLiteral("Select %1 from Profile_Airline where InterfaceID=:InterfaceID and "
                          "Agency_LinkNo=:Agency_LinkNo")
        .arg(GenerateColumnList());
}
