// The detail rows of one printed profile (the detail report and the survey).
#include "features/reports/server/tdmprofilereportserver.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/reports/server/profilereportjoins.h"
#include "features/reports/server/profilereportsql.h"
#include "features/reports/server/reportkeylist.h"
#include "platform/exception.h"

using ProfileReportSql::Select;

namespace {

const QString ProfNoParam = QStringLiteral("PROFNO");

// Qualifies names in the order given: alias R with CREATEDATE and STATUS gives R.CREATEDATE and
// R.STATUS, without commas.
QStringList prefixed(const QString &alias, std::initializer_list<const char *> names)
{
    QStringList columns;
    for (const char *name : names)
        columns.append(alias + u'.' + QLatin1String(name));
    return columns;
}

} // namespace

// Chooses the query object a detail method fills. Without m_keepDetailStatements it is the shared
// one passed in, so the next method on that query replaces its SQL. With it, each name has a query
// of its own that is used again on later calls. A name must therefore stand for one SQL text, and
// a method that runs while another's rows are being read needs a different shared query.
ServerQuery &TdmProfileReportServer::detailStatement(const QString &name, ServerQuery &shared)
{
    ServerQuery *statement = &shared;
    if (m_keepDetailStatements) {
        std::unique_ptr<ServerQuery> &kept = m_keptStatements[name];
        if (!kept)
            kept = std::make_unique<ServerQuery>(name);
        statement = kept.get();
    }
    // Recorded for shared and kept statements alike, including the lookups that open their
    // statement themselves. GetOtherCommunication, GetSpecialDate, GetPassenger and
    // PrepareMarketing go straight to the shared queries and leave this pointer unchanged.
    m_lastPrepared = statement;
    return *statement;
}

// Reads one card's enciphered number and answers it masked. It runs on MiscQuery, so it can be
// called for each row of PrepareProfileCards, which uses DetailQuery1, with that row's CCNO. A
// card that does not exist or belongs to another agency finds no row and gives an empty string.
QString TdmProfileReportServer::CardNumberLongMask(qint64 ccNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("CardNumber"), MiscQuery());
    SetPrepared(statement, {QStringLiteral("SELECT"), QStringLiteral("CC.NUMBERENCRYPT"), QStringLiteral("FROM"),
                            QStringLiteral("CC CC"), QStringLiteral("WHERE"), QStringLiteral("CC.CCNO = :CCNO"),
                            QStringLiteral("AND CC.AGENCY_LINKNO = :AGENCY_LINKNO")});
    setNumber(statement, QStringLiteral("CCNO"), ccNo);
    statement.open(GetDatabaseDM());
    QString masked;
    DataSet &rows = statement.result();
    if (!rows.isEmpty()) {
        rows.first();
        try {
            QString plain = GetDatabaseDM().Cipher().DecryptField(rows.field(0));
            masked = MaskWithTypeLong(ExtractCardDigits(plain), CardTypeList().value_or(CardTypePrefixes{}));
            // Overwrites the deciphered number in this string once the mask has been taken.
            plain.fill(u'0');
        } catch (const ECipherException &) {
            // A damaged value spoils this card only: the rest of the report still prints.
            masked = QStringLiteral("(unreadable)");
        }
    }
    statement.close();
    return masked;
}

// Prepares one row for each PROFILEPASSENGER link of the profile. Like the other Prepare methods
// it sets the SQL and binds the key but does not open the statement. The left joins keep a link
// whose traveler or address is missing, with nulls in those columns. The agency is tested on the
// link, not on the traveler.
void TdmProfileReportServer::PreparePassengerInfo(qint64 ProfNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("Travelers"), DetailQuery1());
    QStringList columns{QStringLiteral("REPPASSPREF.NAME"), QStringLiteral("REPPASSPREF.PASSENGERNO"),
                        QStringLiteral("REPPROFPASSPREF.RELATIONSHIP")};
    columns += prefixed(QStringLiteral("REPPASSPREF"),
                        {"PASSPORTNO", "PASSPORTEXPIRE", "ORIGINCOUNTRY", "NOTES", "SALUTATION", "AIRMEALPREF",
                         "AIRMEALPREFCODE", "AIRSEATS", "AIRCRAFT", "AIRCLASS", "AIRSPECIAL", "CARTYPE", "CARSPECIAL",
                         "CRUISEDINING", "CRUISESIZE", "CRUISESHIPNAME", "DEPARTPORT", "CRUISESPECIAL", "HTLBEDDING",
                         "HTLSPECIAL", "HTLROOMLOCATION", "ESCORTPREFID", "TOURSPECIAL", "SMOKING", "SPECIALSERVICES",
                         "BIRTHMDYMONTH", "BIRTHMDYDAY", "BIRTHMDYYEAR", "TRAVELERID"});
    columns += ProfileReportJoins::AddressColumns(QStringLiteral("REPPASSADDRPREF"), {}, true);
    QStringList sql = Select(QStringLiteral("SELECT"), columns);
    sql += {QStringLiteral("FROM"), QStringLiteral("PROFILEPASSENGER REPPROFPASSPREF"),
            QStringLiteral("LEFT JOIN PASSENGER REPPASSPREF ON REPPASSPREF.PASSENGERNO=REPPROFPASSPREF.PASSENGER_LINKNO"),
            QStringLiteral("LEFT OUTER JOIN ADDRESS REPPASSADDRPREF ON "
                           "REPPASSADDRPREF.ADDRESSNO=REPPASSPREF.ADDRESS_LINKNO"),
            QStringLiteral("WHERE"), QStringLiteral("REPPROFPASSPREF.PROFILE_LINKNO = :PROFNO"),
            QStringLiteral("AND REPPROFPASSPREF.AGENCY_LINKNO = :AGENCY_LINKNO")};
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// Uses DetailQuery2, so the vendors of one traveler can be fetched while the traveler rows in
// DetailQuery1 are still being read. The inner join drops a preference whose vendor has no profile
// row, and the order keeps the vendors of one travel category together, by name.
void TdmProfileReportServer::PreparePasPrefVendor(qint64 PassNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("PreferredVendors"), DetailQuery2());
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("V.NAME,"), QStringLiteral("PPV.TRAVELCATEGORY_LINKNO"),
                          QStringLiteral("FROM"), QStringLiteral("PASPREFVENDOR PPV"),
                          QStringLiteral("JOIN PROFILE V ON PPV.VENDOR_LINKNO = V.PROFILENO"), QStringLiteral("WHERE"),
                          QStringLiteral("PPV.PASSENGER_LINKNO=:PASSNO"),
                          QStringLiteral("AND PPV.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                          QStringLiteral("PPV.TRAVELCATEGORY_LINKNO,"), QStringLiteral("V.NAME")};
    SetPrepared(statement, sql);
    setNumber(statement, QStringLiteral("PASSNO"), PassNo);
}

void TdmProfileReportServer::PreparePNREntries(qint64 ProfNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("PnrEntries"), DetailQuery1());
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("REPPNRPREF.ENTRY"), QStringLiteral("FROM"),
                          QStringLiteral("PNRENTRY REPPNRPREF"), QStringLiteral("WHERE"),
                          QStringLiteral("REPPNRPREF.PROFILE_LINKNO = :PROFNO"),
                          QStringLiteral("AND REPPNRPREF.FIELDGROUP = 'Profile PNR Entry'"),
                          QStringLiteral("AND REPPNRPREF.AGENCY_LINKNO = :AGENCY_LINKNO")};
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// Adds the user's activity restriction to the two lists the caller is building. The text uses the
// aliases ACT and P, so the caller must select from ACTIVITY ACT and leave P free. Permission 1
// admits the user's own activities, 2 those tied to allowed agents, and other values add nothing.
void TdmProfileReportServer::addVisibility(QStringList &joins, QStringList &conditions)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    switch (session.KSUserPermissions().ViewOwnActivitiesOnly()) {
    case 1:
        conditions.append(QStringLiteral("AND ACT.USERNAME = :LOGINNAME"));
        break;
    case 2: {
        QList<qint64> agents = ReportKeyList::ParseStrict(session.KSUserPermissions().AgentsAllowedCommaText(),
                                                          QStringLiteral("The allowed agents"));
        // No allowed agent keeps only the activities of profiles that are no client or agent.
        const QString list = agents.isEmpty() ? QStringLiteral("-1") : ReportKeyList::Joined(agents);
        joins.append(QStringLiteral("LEFT JOIN PROFILE P ON ACT.PROFILE_LINKNO = P.PROFILENO"));
        // Both %1 marks take the same list. With agents 12 and 15, a profile passes if it is one
        // of them, if its primary agent is one of them, or if its type is not I, C or A. An
        // activity whose profile row is missing fails all three, since a test on null does not
        // come out true.
        conditions.append(QStringLiteral("AND ((P.PROFILENO IN (%1)) OR (P.PRIMARYAGENT_LINKNO IN (%1)) OR (NOT "
                                         "P.PROFILETYPE_LINKCODE IN ('I','C','A')))")
                              .arg(list));
        break;
    }
    default:
        break;
    }
}

// Builds the statement that mailers, notes and reminders share. Visibility is worked out first
// because it can contribute both a join, which belongs before WHERE, and a condition, which
// belongs after it. With qualified false the profile column is written without its alias, which
// fits only while no other joined table has a PROFILE_LINKNO.
void TdmProfileReportServer::prepareActivities(qint64 ProfNo, int MaxCount, int type, const QStringList &columns,
                                               bool qualified)
{
    QStringList joins{QStringLiteral("LEFT JOIN ACTDATETIME ATD ON ACT.ACTIVITYNO = ATD.ACTIVITY_LINKNO")};
    QStringList visibility;
    addVisibility(joins, visibility);
    QStringList sql = Select(QStringLiteral("SELECT"), columns);
    sql += {QStringLiteral("FROM"), QStringLiteral("ACTIVITY ACT")};
    sql += joins;
    sql += {QStringLiteral("WHERE"),
            qualified ? QStringLiteral("ACT.PROFILE_LINKNO = :PROFNO") : QStringLiteral("PROFILE_LINKNO = :PROFNO"),
            QStringLiteral("AND ACT.ACTTYPE_LINKNO = %1").arg(type)};
    sql += visibility;
    sql += {QStringLiteral("AND ACT.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY ATD.ACTDATETIME DESC")};
    // Added after ORDER BY, so a limit keeps the newest activities and not an arbitrary set.
    AddRowsLimit(sql, MaxCount);
    // The type number is part of the name, giving Activities0, Activities1 and Activities2,
    // because the three kinds have different SQL and may not share a kept statement.
    ServerQuery &statement = detailStatement(QStringLiteral("Activities") + QString::number(type), DetailQuery1());
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
    // Only permission 1 puts :LOGINNAME in the SQL, so the parameter is looked up and bound if it
    // is there.
    if (Param *login = statement.findParam(QStringLiteral("LOGINNAME")))
        login->setAsString(GetDatabaseDM().AppUserName());
}

// Mailers are activity type 2, notes 1 and reminders 0. SUBCATEGORY comes before SUBJECT here but
// after it in the reminders, and the notes have no COMPLETIONDATE, so column positions cannot be
// carried over from one to another.
void TdmProfileReportServer::PrepareProfileMailers(qint64 ProfNo, int MaxCount)
{
    prepareActivities(ProfNo, MaxCount, 2,
                      {QStringLiteral("ATD.ACTDATETIME"), QStringLiteral("ATD.COMPLETIONDATE"),
                       QStringLiteral("ACT.USERNAME"), QStringLiteral("ACT.SUBCATEGORY"), QStringLiteral("ACT.SUBJECT")},
                      true);
}

void TdmProfileReportServer::PrepareProfileNotes(qint64 ProfNo, int MaxCount)
{
    prepareActivities(ProfNo, MaxCount, 1,
                      {QStringLiteral("ATD.ACTDATETIME"), QStringLiteral("ACT.USERNAME"), QStringLiteral("ACT.SUBJECT")},
                      true);
}

void TdmProfileReportServer::PrepareProfileReminders(qint64 ProfNo, int MaxCount)
{
    prepareActivities(ProfNo, MaxCount, 0,
                      {QStringLiteral("ATD.ACTDATETIME"), QStringLiteral("ATD.COMPLETIONDATE"),
                       QStringLiteral("ACT.USERNAME"), QStringLiteral("ACT.SUBJECT"), QStringLiteral("ACT.SUBCATEGORY"),
                       QStringLiteral("ACT.PRIORITY"), QStringLiteral("ACT.ISTODO")},
                      true);
}

// Lists the profile's own cards as part 1 and its travelers' cards as part 2. The part number
// leads the columns, so ORDER BY 1 puts the profile's cards first. It also keeps the UNION from
// merging across parts: card 40, linked to the profile and to one of its travelers, comes back
// twice, as 1 and as 2. CCNO keeps two cards alike in every other column as two rows.
void TdmProfileReportServer::PrepareProfileCards(qint64 ProfNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("Cards"), DetailQuery1());
    auto part = [](int number, bool travelers) {
        QStringList sql = Select(QStringLiteral("SELECT"),
                                 {QString::number(number), QStringLiteral("P.NAME"), QStringLiteral("CT.DESCRIPTION"),
                                  QStringLiteral("CC.CARDCODE"), QStringLiteral("CC.CARDDESCRIPTION"),
                                  QStringLiteral("CC.CARDTYPE_LINKNO"), QStringLiteral("CC.CCNUMBER"),
                                  QStringLiteral("CC.EXPDATE"), QStringLiteral("CC.NAMEONACCT"), QStringLiteral("CC.CCNO")});
        sql += {QStringLiteral("FROM"), QStringLiteral("CC CC"),
                QStringLiteral("LEFT JOIN CARDTYPE CT ON CC.CARDTYPE_LINKNO = CT.CARDTYPENO"),
                QStringLiteral("LEFT JOIN PASSENGER P ON CC.PASSENGER_LINKNO = P.PASSENGERNO")};
        // Only part 2 filters on PP.PROFILE_LINKNO, so only it needs this join. That filter
        // discards cards whose traveler has no link to the profile, despite the left join.
        if (travelers)
            sql.append(QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO = P.PASSENGERNO"));
        sql += {QStringLiteral("WHERE"),
                travelers ? QStringLiteral("PP.PROFILE_LINKNO = :PROFNO") : QStringLiteral("CC.PROFILE_LINKNO = :PROFNO"),
                QStringLiteral("AND CC.AGENCY_LINKNO = :AGENCY_LINKNO")};
        return sql;
    };
    QStringList sql = part(1, false);
    sql.append(QStringLiteral("UNION"));
    sql += part(2, true);
    sql.append(QStringLiteral("ORDER BY 1"));
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

void TdmProfileReportServer::PrepareProfileGroups(qint64 ProfNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("Groups"), DetailQuery1());
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("DISTINCT MARKETINGVALUE"), QStringLiteral("FROM"),
                          QStringLiteral("MARKETING"), QStringLiteral("WHERE"),
                          QStringLiteral("PROFILE_LINKNO = :PROFNO"), QStringLiteral("AND AGENCY_LINKNO = :AGENCY_LINKNO"),
                          QStringLiteral("ORDER BY MARKETINGVALUE")};
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// Starts from the profile's marketing rows and gives only checked codes, whereas PrepareMarketing
// starts from the categories and lists unchecked ones too. The CHECKED test in WHERE is what
// removes rows; the one in the join alone would keep them with null code columns. CATEGORYNO in
// the order separates two categories with the same SORTNO.
void TdmProfileReportServer::PrepareProfileMarketing(qint64 ProfNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("Marketing"), DetailQuery1());
    const QStringList sql{
        QStringLiteral("SELECT"), QStringLiteral("CATEGORYNO,"), QStringLiteral("DESCRIPTION,"),
        QStringLiteral("CODEVALUE"), QStringLiteral("FROM"), QStringLiteral("PROFILEMARKETING REPPMPREF"),
        QStringLiteral("LEFT JOIN MARKETINGCODE REPMCODEPREF ON REPPMPREF.CODE_LINKNO = REPMCODEPREF.CODENO AND "
                       "REPPMPREF.CHECKED = 'Y'"),
        QStringLiteral("LEFT JOIN MARKETINGCATEGORY REPMCATPREF ON REPMCODEPREF.CATEGORY_LINKNO = "
                       "REPMCATPREF.CATEGORYNO"),
        QStringLiteral("WHERE"), QStringLiteral("REPPMPREF.PROFILE_LINKNO = :PROFNO"),
        QStringLiteral(" AND REPPMPREF.CHECKED = 'Y'"), QStringLiteral("AND REPPMPREF.AGENCY_LINKNO = :AGENCY_LINKNO"),
        QStringLiteral("ORDER BY"), QStringLiteral("REPMCATPREF.SORTNO,REPMCATPREF.CATEGORYNO")};
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// The inner join and the ISACTIVE test hide values whose category is missing or switched off,
// though they stay in PROFMOREFIELD. Rows come in order of category number.
void TdmProfileReportServer::PrepareProfileMoreFields(qint64 ProfNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("MoreFields"), DetailQuery1());
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("PMF.FIELDVALUE,"), QStringLiteral("MFC.CATEGORY"),
                          QStringLiteral("FROM"), QStringLiteral("PROFMOREFIELD PMF"),
                          QStringLiteral("JOIN MOREFIELDCAT MFC ON PMF.MOREFIELDCAT_LINKNO = MFC.MOREFIELDCATNO"),
                          QStringLiteral("WHERE"), QStringLiteral("PMF.PROFILE_LINKNO = :PROFNO"),
                          QStringLiteral("AND MFC.ISACTIVE = 'Y'"),
                          QStringLiteral("AND PMF.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                          QStringLiteral("PMF.MOREFIELDCAT_LINKNO")};
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// P is the agent who created the res card, not the client; the left join keeps cards without one,
// with a null name. Sorting by CREATEDATE before the limit gives the latest cards. RESCARDNO is
// the key GetRescardDestination takes for each row.
void TdmProfileReportServer::PrepareProfileRescards(qint64 ProfNo, int MaxCount)
{
    ServerQuery &statement = detailStatement(QStringLiteral("Rescards"), DetailQuery1());
    QStringList sql = Select(QStringLiteral("SELECT"),
                             prefixed(QStringLiteral("R"), {"CREATEDATE", "RESCARDNO", "RESCYCLE", "STATUS", "TRIPTITLE",
                                                            "REGION_LINKNO", "TRIPSTARTDATE", "TRIPENDDATE",
                                                            "GROUPNAME", "TRIPSOURCE"})
                                 + QStringList{QStringLiteral("P.NAME"), QStringLiteral("R.BRANCH_LINKNO")});
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD R"),
            QStringLiteral("LEFT JOIN PROFILE P ON R.CREATEAGENT_LINKNO = P.PROFILENO"), QStringLiteral("WHERE"),
            QStringLiteral("R.PROFILE_LINKNO = :PROFNO"), QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO"),
            QStringLiteral("ORDER BY"), QStringLiteral("R.CREATEDATE DESC")};
    AddRowsLimit(sql, MaxCount);
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// Opens and reads its own statement, on DetailQuery2 so that the res card rows in DetailQuery1 are
// undisturbed. The order is descending: LONDON, PARIS and ROME give ROME,PARIS,LONDON. A card
// without destinations gives an empty string, and a destination stored twice is listed twice.
QString TdmProfileReportServer::GetRescardDestination(qint64 ResNo)
{
    ServerQuery &statement = detailStatement(QStringLiteral("Destinations"), DetailQuery2());
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("R.DESTINATION"), QStringLiteral("FROM"),
                          QStringLiteral("RESCARDDESTINATION R"), QStringLiteral("WHERE"),
                          QStringLiteral("R.RESCARD_LINKNO = :RESNO"),
                          QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                          QStringLiteral("R.DESTINATION DESC")};
    SetPrepared(statement, sql);
    setNumber(statement, QStringLiteral("RESNO"), ResNo);
    statement.open(GetDatabaseDM());
    QStringList destinations;
    DataSet &rows = statement.result();
    for (rows.first(); !rows.eof(); rows.next())
        destinations.append(rows.field(0).asString());
    return destinations.join(u',');
}

// Puts four groups in one list: 1 the profile's primary communications, 2 its others, 3 those of
// the primary traveler, 4 those of the other travelers. The leading number keeps the groups apart
// and in that order. Within a group the UNION merges rows that agree in every selected column, so
// an entry stored twice alike appears once.
void TdmProfileReportServer::PrepareCommunication(qint64 ProfNo, int MaxCount)
{
    ServerQuery &statement = detailStatement(QStringLiteral("Communications"), DetailQuery1());
    auto part = [](int number, const QStringList &from, const QString &condition) {
        QStringList sql = Select(QStringLiteral("SELECT"),
                                 {QString::number(number), QStringLiteral("COMM.ISPRIMARY"),
                                  QStringLiteral("COMM.COMMTYPE_LINKNO"), QStringLiteral("COMM.SOCMEDSUBTYPE_LINKNO"),
                                  QStringLiteral("COMM.COMMVALUE"), QStringLiteral("COMM.DESCRIPTION")});
        sql += {QStringLiteral("FROM"), QStringLiteral("COMMUNICATION COMM")};
        sql += from;
        // Types 3 and 4 are left out, e-mail and web site in the export's table of communication
        // kinds; GetOtherCommunication keeps them. A row with a null type is dropped as well,
        // because NOT of an unknown result is unknown.
        sql += {QStringLiteral("WHERE"), condition, QStringLiteral("AND COMM.COMMVALUE IS NOT NULL"),
                QStringLiteral("AND (NOT(COMM.COMMTYPE_LINKNO IN (3,4)))"),
                QStringLiteral("AND COMM.AGENCY_LINKNO = :AGENCY_LINKNO")};
        return sql;
    };
    // Y or N is tested against the traveler's link to the profile, not the communication's own
    // ISPRIMARY. The WHERE on PROFILE_LINKNO then removes communications that matched no link.
    const auto travelers = [](const char *primary) {
        return QStringList{QStringLiteral("LEFT JOIN PROFILEPASSENGER REPPROFPASSPREF ON "
                                          "REPPROFPASSPREF.PASSENGER_LINKNO=COMM.PASSENGER_LINKNO AND "
                                          "REPPROFPASSPREF.ISPRIMARY = '%1'")
                               .arg(QLatin1String(primary))};
    };
    QStringList sql = part(1, {}, QStringLiteral("COMM.PROFILE_LINKNO = :PROFNO AND COMM.ISPRIMARY = 'Y'"));
    sql.append(QStringLiteral("UNION"));
    sql += part(2, {}, QStringLiteral("COMM.PROFILE_LINKNO = :PROFNO AND COMM.ISPRIMARY = 'N'"));
    sql.append(QStringLiteral("UNION"));
    sql += part(3, travelers("Y"), QStringLiteral("REPPROFPASSPREF.PROFILE_LINKNO = :PROFNO"));
    sql.append(QStringLiteral("UNION"));
    sql += part(4, travelers("N"), QStringLiteral("REPPROFPASSPREF.PROFILE_LINKNO = :PROFNO"));
    sql.append(QStringLiteral("ORDER BY 1,2"));
    // Applies to the combined list after sorting. With a limit of 3, two rows in group 1 and four
    // in group 2, the result is both rows of group 1 and one of group 2, with no traveler rows.
    AddRowsLimit(sql, MaxCount);
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// Differs from PrepareCommunication in leaving out the profile's primary communications, having no
// limit and sorting by part and then communication type. It works on DetailQuery1 even when detail
// statements are kept, displacing what was prepared there.
void TdmProfileReportServer::GetOtherCommunication(qint64 ProfNo)
{
    auto part = [](int number, const QString &join, const QString &condition) {
        QStringList sql = Select(QStringLiteral("SELECT"),
                                 {QString::number(number), QStringLiteral("COMM.ISPRIMARY"),
                                  QStringLiteral("COMM.COMMTYPE_LINKNO"), QStringLiteral("COMM.SOCMEDSUBTYPE_LINKNO"),
                                  QStringLiteral("COMM.COMMVALUE"), QStringLiteral("COMM.DESCRIPTION")});
        sql += {QStringLiteral("FROM"), QStringLiteral("COMMUNICATION COMM")};
        if (!join.isEmpty())
            sql.append(join);
        sql += {QStringLiteral("WHERE"), condition, QStringLiteral("AND COMM.COMMVALUE IS NOT NULL"),
                QStringLiteral("AND COMM.AGENCY_LINKNO = :AGENCY_LINKNO")};
        return sql;
    };
    const QString travelers = QStringLiteral("LEFT JOIN PROFILEPASSENGER REPPROFPASSPREF ON "
                                             "REPPROFPASSPREF.PASSENGER_LINKNO=COMM.PASSENGER_LINKNO AND "
                                             "REPPROFPASSPREF.ISPRIMARY = '%1'");
    QStringList sql = part(1, {}, QStringLiteral("COMM.PROFILE_LINKNO = :PROFNO AND COMM.ISPRIMARY = 'N'"));
    sql.append(QStringLiteral("UNION"));
    sql += part(2, travelers.arg(u'Y'), QStringLiteral("REPPROFPASSPREF.PROFILE_LINKNO = :PROFNO"));
    sql.append(QStringLiteral("UNION"));
    sql += part(3, travelers.arg(u'N'), QStringLiteral("REPPROFPASSPREF.PROFILE_LINKNO = :PROFNO"));
    sql.append(QStringLiteral("ORDER BY 1,3"));
    SetPrepared(DetailQuery1(), sql);
    setNumber(DetailQuery1(), ProfNoParam, ProfNo);
}

// Reads the dates of the profile itself; a date with a PASSENGER_LINKNO is excluded. Text in
// either MONTHDAY or YEARMONTHDAY is enough. COMMENTS renames the date's own DESCRIPTION, which
// would otherwise share its name with the type's. The limit keeps the lowest SPECIALDATENO values,
// not the nearest dates.
void TdmProfileReportServer::PrepareSpecialDates(qint64 ProfNo, int MaxCount)
{
    ServerQuery &statement = detailStatement(QStringLiteral("SpecialDates"), DetailQuery1());
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("SDT.DESCRIPTION,"), QStringLiteral("SD.MONTHDAY,"),
                    QStringLiteral("SD.YEARMONTHDAY,"), QStringLiteral("SD.DESCRIPTION COMMENTS"),
                    QStringLiteral("FROM"), QStringLiteral("SPECIALDATE SD"),
                    QStringLiteral("LEFT OUTER JOIN SPECIALDATETYPE SDT ON SD.SPECIALDATETYPE_LINKNO = "
                                   "SDT.SPECIALDATETYPENO"),
                    QStringLiteral("WHERE"), QStringLiteral("SD.PROFILE_LINKNO = :PROFNO"),
                    QStringLiteral("AND ((SD.MONTHDAY <> '' AND SD.MONTHDAY IS NOT NULL) OR (SD.YEARMONTHDAY <> '' AND "
                                   "SD.YEARMONTHDAY IS NOT NULL))"),
                    QStringLiteral("AND SD.PASSENGER_LINKNO IS NULL"),
                    QStringLiteral("AND SD.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                    QStringLiteral("SD.SPECIALDATENO")};
    AddRowsLimit(sql, MaxCount);
    SetPrepared(statement, sql);
    setNumber(statement, ProfNoParam, ProfNo);
}

// Unlike PrepareSpecialDates, this drops a date whose type is missing, admits rows with both date
// texts empty and puts YEARMONTHDAY ahead of MONTHDAY, so the two results cannot be read by the
// same positions.
void TdmProfileReportServer::GetSpecialDate(qint64 ProfNo)
{
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("SDT.DESCRIPTION,"), QStringLiteral("SD.YEARMONTHDAY,"),
                          QStringLiteral("SD.MONTHDAY"), QStringLiteral("FROM"), QStringLiteral("SPECIALDATE SD"),
                          QStringLiteral("JOIN SPECIALDATETYPE SDT ON SD.SPECIALDATETYPE_LINKNO = SDT.SPECIALDATETYPENO"),
                          QStringLiteral("WHERE"), QStringLiteral("SD.PROFILE_LINKNO = :PROFNO"),
                          QStringLiteral("AND SD.PASSENGER_LINKNO IS NULL"),
                          QStringLiteral("AND SD.AGENCY_LINKNO = :AGENCY_LINKNO")};
    SetPrepared(DetailQuery2(), sql);
    setNumber(DetailQuery2(), ProfNoParam, ProfNo);
}

// Gives one row for each traveler and card together, with the traveler's columns repeated: two
// travelers, one with three cards and one with none, give 3 + 1 = 4 rows. Sorting by PASSENGERNO
// first keeps a traveler's rows adjacent, so a change of number marks the next traveler.
void TdmProfileReportServer::GetPassenger(qint64 ProfNo)
{
    QStringList columns = prefixed(QStringLiteral("T"), {"PASSENGERNO", "COURTESYTITLE", "FIRSTNAME", "LASTNAME",
                                                         "MIDDLEINIT", "GENDER", "PASSPORTNO", "PASSPORTEXPIRE",
                                                         "ORIGINCOUNTRY", "ISSUECITY", "BIRTHMDYMONTH", "BIRTHMDYDAY",
                                                         "BIRTHMDYYEAR", "TRAVELERID"});
    columns += prefixed(QStringLiteral("C"), {"CARDDESCRIPTION", "CCNUMBER", "EXPDATE", "NAMEONACCT"});
    columns += ProfileReportJoins::AddressColumns(QStringLiteral("A"), {}, true);
    QStringList sql = Select(QStringLiteral("SELECT"), columns);
    // The card type condition sits in the join and not in WHERE, so that a traveler without a
    // matching card is kept with null card columns.
    sql += {QStringLiteral("FROM"), QStringLiteral("PASSENGER T"),
            QStringLiteral("LEFT JOIN PROFILEPASSENGER REPPROFPASSPREF ON T.PASSENGERNO=REPPROFPASSPREF.PASSENGER_LINKNO"),
            QStringLiteral("LEFT JOIN CC C ON C.PASSENGER_LINKNO = T.PASSENGERNO AND C.CARDTYPE_LINKNO <> 0"),
            QStringLiteral("LEFT OUTER JOIN ADDRESS A ON A.ADDRESSNO=T.ADDRESS_LINKNO"), QStringLiteral("WHERE"),
            QStringLiteral("REPPROFPASSPREF.PROFILE_LINKNO = :PROFNO"),
            QStringLiteral("AND T.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
            QStringLiteral("PASSENGERNO,CARDDESCRIPTION")};
    SetPrepared(DetailQuery1(), sql);
    setNumber(DetailQuery1(), ProfNoParam, ProfNo);
}

// Lists the codes of the given categories whether the profile has them or not. PROFILE_LINKNO
// tells which: with three codes in a category and one of them checked, three rows come back, and
// only the checked one has it filled.
void TdmProfileReportServer::PrepareMarketing(qint64 ProfNo, const QString &CatList)
{
    const QList<qint64> categories = ReportKeyList::ParseStrict(CatList, QStringLiteral("The category list"));
    // Refused here because an empty list would leave IN (), which is not valid SQL.
    if (categories.isEmpty())
        throw Exception(QStringLiteral("The category list is empty"));
    QStringList sql = Select(QStringLiteral("SELECT"),
                             {QStringLiteral("REPMCATPREF.SORTNO CATSORTNO"), QStringLiteral("REPMCATPREF.CATEGORYNO"),
                              QStringLiteral("REPMCODEPREF.SORTNO"), QStringLiteral("REPMCATPREF.DESCRIPTION"),
                              QStringLiteral("REPMCODEPREF.CODENO"), QStringLiteral("REPMCODEPREF.CODEVALUE"),
                              QStringLiteral("REPPMPREF.PROFILE_LINKNO")});
    // The profile, checked and agency tests belong in the ON clause; in WHERE they would remove
    // the unchecked codes. ORDER BY 1,2,3 goes by column position, so the category's sort number,
    // the category number and the code's sort number must stay the first three columns.
    sql += {QStringLiteral("FROM"), QStringLiteral("MARKETINGCATEGORY REPMCATPREF"),
            QStringLiteral("JOIN MARKETINGCODE REPMCODEPREF ON REPMCODEPREF.CATEGORY_LINKNO = REPMCATPREF.CATEGORYNO"),
            QStringLiteral("LEFT JOIN PROFILEMARKETING REPPMPREF ON REPPMPREF.CODE_LINKNO = REPMCODEPREF.CODENO AND "
                           "REPPMPREF.PROFILE_LINKNO = :PROFNO AND REPPMPREF.CHECKED = 'Y' AND "
                           "REPPMPREF.AGENCY_LINKNO = :AGENCY_LINKNO"),
            QStringLiteral("WHERE"), QStringLiteral("REPMCATPREF.CATEGORYNO IN (%1)").arg(ReportKeyList::Joined(categories)),
            QStringLiteral("ORDER BY 1,2,3")};
    SetPrepared(DetailQuery1(), sql);
    setNumber(DetailQuery1(), ProfNoParam, ProfNo);
}

// Finds the one type 2 communication to show for a traveler. Y sorts after N, so ISPRIMARY DESC
// puts a primary entry first, and COMMNO settles ties: with entries 7 N, 9 Y and 12 Y, number 9 is
// taken.
void TdmProfileReportServer::GetPassengerComm(qint64 PassNo, QString &Comm, QString &Desc)
{
    ServerQuery &statement = detailStatement(QStringLiteral("TravelerPhone"), DetailQuery2());
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("COMMVALUE,"), QStringLiteral("DESCRIPTION"),
                          QStringLiteral("FROM"), QStringLiteral("COMMUNICATION"), QStringLiteral("WHERE"),
                          QStringLiteral("PASSENGER_LINKNO = :PASSNO"), QStringLiteral("AND COMMTYPE_LINKNO = 2"),
                          QStringLiteral("AND AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                          QStringLiteral("ISPRIMARY DESC, COMMNO")};
    // Emptied before the query can fail, so a traveler without an entry, or an error, does not
    // leave the previous traveler's values in the caller's strings.
    Comm.clear();
    Desc.clear();
    SetPrepared(statement, sql);
    setNumber(statement, QStringLiteral("PASSNO"), PassNo);
    try {
        statement.open(GetDatabaseDM());
        DataSet &rows = statement.result();
        if (!rows.isEmpty()) {
            rows.first();
            Comm = rows.field(0).asString();
            Desc = rows.field(1).asString();
        }
    } catch (...) {
        statement.close();
        throw;
    }
    statement.close();
}
