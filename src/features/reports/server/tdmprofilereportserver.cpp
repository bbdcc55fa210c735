/*
 * Assembles the profile list statements and the profile detail statement as lists of SQL lines.
 * Each one gathers its select columns, adds the joins whose aliases those columns name, lets
 * AddRecordSelection narrow the result to the chosen profiles and hands the text to SetPrepared,
 * which binds the parameters. A column and the join behind its alias therefore have to change
 * together. All of these statements go into MainQuery, so preparing one replaces the one before.
 */
#include "features/reports/server/tdmprofilereportserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/reports/server/profilereportjoins.h"
#include "features/reports/server/profilereportsql.h"
#include "features/reports/server/reportkeylist.h"
#include "platform/exception.h"

namespace Joins = ProfileReportJoins;
using ProfileReportSql::Select;

TdmProfileReportServer::TdmProfileReportServer() = default;
TdmProfileReportServer::~TdmProfileReportServer() = default;

// Adds the bare condition without a keyword, because addCrossRefSelection has already put WHERE or
// AND on the line before. SetPrepared later binds :REPORTID.
void TdmProfileReportServer::AddCrossRefCondition(QStringList &sql)
{
    sql.append(QStringLiteral("P.PROFILENO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = :REPORTID)"));
}

void TdmProfileReportServer::setNumber(ServerQuery &query, const QString &name, qint64 value)
{
    query.paramByName(name).setAsLargeInt(value);
}

// Builds all three lists from one column order. For example, 2 gives the name parts,
// P.PREFERREDVENDOR and both e-mail columns, while 3 drops the vendor and adds the agent's name
// with its join; 1 has neither name parts nor e-mail.
void TdmProfileReportServer::prepareList(int lines)
{
    // Keep one column to an element: AddSortColumns takes a line's index as the column's position
    // in ORDER BY, so two columns in one string would shift the sort.
    QStringList columns{QStringLiteral("P.PROFILETYPE_LINKCODE"), QStringLiteral("P.PROFILENO"),
                        QStringLiteral("P.NAME")};
    const QStringList address = Joins::AddressColumns(QStringLiteral("REPADDPREF"), {}, false);
    if (lines == 1) {
        columns += address;
    } else {
        columns += {QStringLiteral("P.INTERFACEID"), QStringLiteral("P.VENDORID"), QStringLiteral("P.COURTESYTITLE"),
                    QStringLiteral("P.FIRSTNAME"),   QStringLiteral("P.MIDDLEINIT"), QStringLiteral("P.LASTNAME"),
                    QStringLiteral("P.CREATIONDATE"), QStringLiteral("P.CREATEBY")};
        if (lines == 2)
            columns.append(QStringLiteral("P.PREFERREDVENDOR"));
        columns += {QStringLiteral("P.ADDITIONALNAME"), QStringLiteral("P.PROFILEID")};
        if (lines == 3)
            columns.append(QStringLiteral("AGENTPROFILETABLE.NAME P_PRIMARYAGENT"));
        columns += address;
    }
    columns += {QStringLiteral("REPPHONEPREF.COMMVALUE PHONE"), QStringLiteral("REPFAXPREF.COMMVALUE FAX")};
    if (lines > 1)
        columns.append(QStringLiteral("REPEMAILPREF.COMMVALUE EMAIL"));
    columns += {QStringLiteral("REPPPPHONEPREF.COMMVALUE PP_PHONE"), QStringLiteral("REPPPFAXPREF.COMMVALUE PP_FAX")};
    if (lines > 1)
        columns.append(QStringLiteral("REPPPEMAILPREF.COMMVALUE PP_EMAIL"));

    QStringList sql = Select(QStringLiteral("SELECT DISTINCT"), columns);
    // FROM has to open its own line right after the last column, since AddSortColumns looks for
    // that line and inserts the sort columns before it.
    sql += {QStringLiteral("FROM"), QStringLiteral("PROFILE P")};
    if (lines == 3)
        sql.append(QStringLiteral("LEFT JOIN PROFILE AGENTPROFILETABLE ON AGENTPROFILETABLE.PROFILENO = "
                                  "P.PRIMARYAGENT_LINKNO"));
    sql += Joins::Address(QStringLiteral("REPAIPREF"), QStringLiteral("REPADDPREF"), 1);
    sql.append(Joins::ProfileComm(QStringLiteral("REPPHONEPREF"), Joins::Phone));
    sql.append(Joins::ProfileComm(QStringLiteral("REPFAXPREF"), Joins::Fax));
    if (lines > 1)
        sql.append(Joins::ProfileComm(QStringLiteral("REPEMAILPREF"), Joins::EMail));
    // The primary traveler is joined ahead of the traveler's phone, fax and e-mail, as an ON
    // condition can refer only to tables already joined.
    sql.append(Joins::PrimaryTraveler());
    sql.append(Joins::TravelerComm(QStringLiteral("REPPPPHONEPREF"), Joins::Phone));
    sql.append(Joins::TravelerComm(QStringLiteral("REPPPFAXPREF"), Joins::Fax));
    if (lines > 1)
        sql.append(Joins::TravelerComm(QStringLiteral("REPPPEMAILPREF"), Joins::EMail));
    // This follows the last join because it opens the WHERE clause; a join added after it would be
    // invalid SQL.
    AddRecordSelection(sql, true);
    SetPrepared(MainQuery(), sql);
}

void TdmProfileReportServer::Prepare1LineListQuery() { prepareList(1); }
void TdmProfileReportServer::Prepare2LineListQuery() { prepareList(2); }
void TdmProfileReportServer::Prepare3LineListQuery() { prepareList(3); }

// Prepares one wide row per profile: its own fields, three addresses, and the communication values
// of the profile and its primary traveler. The outer joins to the type and the agent keep profiles
// that have neither.
void TdmProfileReportServer::PrepareProfDetailQuery()
{
    QStringList columns;
    for (const char *name : {"PROFILENO", "PROFILETYPE_LINKCODE", "NAME", "COURTESYTITLE", "FIRSTNAME", "MIDDLEINIT",
                             "LASTNAME", "SALUTATION", "ADDITIONALNAME", "INTERFACEID", "CREATIONDATE",
                             "MODIFYDATETIME", "CREATEBY", "MODIFYBY", "KS_NOTES", "WEBID", "PRIMARYAGENT_LINKNO",
                             "REFERREDBY", "BRANCH_LINKNO"})
        columns.append(QStringLiteral("P.") + QLatin1String(name));
    columns += {QStringLiteral("AGENTPROFILETABLE.NAME P_PRIMARYAGENT"), QStringLiteral("REPPRFTYPEPREF.PROFILETYPE"),
                QStringLiteral("P.PROFILEID")};
    // The prefixes P_, B_ and S_ keep the same address fields of the three joins apart in the
    // result; they pair with address types 1, 2 and 3 in the joins below.
    columns += Joins::AddressColumns(QStringLiteral("REPPADDRPREF"), QStringLiteral("P_"), true);
    columns += Joins::AddressColumns(QStringLiteral("REPBADDRPREF"), QStringLiteral("B_"), true);
    columns += Joins::AddressColumns(QStringLiteral("REPSADDRPREF"), QStringLiteral("S_"), true);
    struct Comm
    {
        const char *alias;
        const char *name;
        int type;
        bool traveler;
    };
    // This table drives both the select columns and the joins, so a new entry here brings its two
    // columns and its join with it.
    const Comm comms[] = {{"REPPHONEPREF", "PHONE", Joins::Phone, false},
                          {"REPFAXPREF", "FAX", Joins::Fax, false},
                          {"REPEMAILPREF", "EMAIL", Joins::EMail, false},
                          {"REPWEBPREF", "WEB", Joins::Web, false},
                          {"REPSOCMEDPREF", "SOCMED", Joins::SocialMedia, false},
                          {"REPPPPHONEPREF", "PP_PHONE", Joins::Phone, true},
                          {"REPPPFAXPREF", "PP_FAX", Joins::Fax, true},
                          {"REPPPEMAILPREF", "PP_EMAIL", Joins::EMail, true},
                          {"REPPPWEBPREF", "PP_WEB", Joins::Web, true}};
    for (const Comm &comm : comms) {
        // An entry gives a value and its description: REPFAXPREF with FAX becomes
        // "REPFAXPREF.COMMVALUE FAX" and "REPFAXPREF.DESCRIPTION FAXDESC".
        columns.append(QStringLiteral("%1.COMMVALUE %2").arg(QLatin1String(comm.alias), QLatin1String(comm.name)));
        columns.append(QStringLiteral("%1.DESCRIPTION %2DESC").arg(QLatin1String(comm.alias), QLatin1String(comm.name)));
    }
    QStringList sql = Select(QStringLiteral("SELECT DISTINCT"), columns);
    sql += {QStringLiteral("FROM"), QStringLiteral("PROFILE P"),
            QStringLiteral("LEFT JOIN PROFILETYPE REPPRFTYPEPREF ON REPPRFTYPEPREF.PROFILETYPECODE = "
                           "P.PROFILETYPE_LINKCODE"),
            QStringLiteral("LEFT JOIN PROFILE AGENTPROFILETABLE ON AGENTPROFILETABLE.PROFILENO = P.PRIMARYAGENT_LINKNO")};
    sql += Joins::Address(QStringLiteral("REPPAIPREF"), QStringLiteral("REPPADDRPREF"), 1);
    sql += Joins::Address(QStringLiteral("REPBAIPREF"), QStringLiteral("REPBADDRPREF"), 2);
    sql += Joins::Address(QStringLiteral("REPSAIPREF"), QStringLiteral("REPSADDRPREF"), 3);
    // The table is walked twice, so that the profile's own joins come first and the traveler's
    // joins follow PrimaryTraveler.
    for (const Comm &comm : comms) {
        if (comm.traveler)
            continue;
        sql.append(Joins::ProfileComm(QLatin1String(comm.alias), comm.type));
    }
    sql.append(Joins::PrimaryTraveler());
    for (const Comm &comm : comms) {
        if (comm.traveler)
            sql.append(Joins::TravelerComm(QLatin1String(comm.alias), comm.type));
    }
    AddRecordSelection(sql, true);
    SetPrepared(MainQuery(), sql);
}
