// The statistics and counters over the chosen profiles, and the travel history.
#include "features/reports/server/tdmprofilereportserver.h"

#include "data/dataset/dataset.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reports/server/profilereportjoins.h"
#include "features/reports/server/profilereportsql.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

namespace Joins = ProfileReportJoins;
using ProfileReportSql::Select;

// Joins two sources of referral names: those on the chosen profiles and those in the agency's
// lookup list, so that a listed name no profile uses still appears. The first column is the
// upper-case name, which brings "Smith" and "SMITH" together in the sort.
void TdmProfileReportServer::PrepareRefferedByQuery()
{
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("DISTINCT CAST(UPPER(P.REFERREDBY) AS VARCHAR(128)),"),
                    QStringLiteral("CAST(P.REFERREDBY AS VARCHAR(128))REFERREDBY,"), QStringLiteral("P.PROFILENO"),
                    QStringLiteral("FROM"), QStringLiteral("PROFILE P"), QStringLiteral("WHERE"),
                    QStringLiteral("P.REFERREDBY IS NOT NULL")};
    AddRecordSelection(sql, false);
    // The lookup rows carry -1 where the others have a profile number, so a reader must not count
    // them as profiles. The casts match those of the first SELECT, as a union needs columns that
    // agree by position.
    sql += {QStringLiteral("UNION ALL"), QStringLiteral("SELECT"),
            QStringLiteral("CAST(UPPER(REPKSPLOOKUPITEMPREF.ITEMVALUE) AS VARCHAR(128)),"),
            QStringLiteral("CAST(REPKSPLOOKUPITEMPREF.ITEMVALUE AS VARCHAR(128)),"), QStringLiteral("-1"),
            QStringLiteral("FROM"), QStringLiteral("KSPLOOKUPITEM REPKSPLOOKUPITEMPREF"), QStringLiteral("WHERE"),
            QStringLiteral("REPKSPLOOKUPITEMPREF.KSPLOOKUPCAT_LINKNO=19"),
            QStringLiteral("AND REPKSPLOOKUPITEMPREF.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
            QStringLiteral("1,"), QStringLiteral("2 DESC")};
    SetPrepared(MainQuery(), sql);
}

// Takes the profiles the first half of PrepareRefferedByQuery leaves out. Because of the GROUP BY,
// no match gives an empty result, not a row with 0.
void TdmProfileReportServer::PrepareRefferedByQueryNull()
{
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("P.REFERREDBY,"),
                    QStringLiteral("COUNT(DISTINCT P.PROFILENO) REFCNT"), QStringLiteral("FROM"),
                    QStringLiteral("PROFILE P"), QStringLiteral("WHERE"), QStringLiteral("P.REFERREDBY IS NULL")};
    AddRecordSelection(sql, false, {QStringLiteral("GROUP BY"), QStringLiteral("P.REFERREDBY")});
    SetPrepared(MainQuery(), sql);
}

// Counts profiles per value of one address column: ZIP and GEOZIPCOUNT give REPPADDRPREF.ZIP and a
// count named GEOZIPCOUNT. Both names go into the text as they are, so they must be valid
// identifiers. DISTINCT counts a profile once per value even if the joins repeat it.
void TdmProfileReportServer::prepareGeo(const QString &column, const QString &countName)
{
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("REPPADDRPREF.%1,").arg(column),
                    QStringLiteral("COUNT(DISTINCT P.PROFILENO) %1").arg(countName), QStringLiteral("FROM"),
                    QStringLiteral("PROFILE P")};
    // The join is outer, so profiles without an address of type 1 are counted too, in the group
    // whose value is null.
    sql += Joins::Address(QStringLiteral("REPPAIPREF"), QStringLiteral("REPPADDRPREF"), 1);
    AddRecordSelection(sql, false, {QStringLiteral("GROUP BY"), QStringLiteral("REPPADDRPREF.") + column});
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("1")};
    SetPrepared(MainQuery(), sql);
}

void TdmProfileReportServer::PrepareProfGeoZipCode() { prepareGeo(QStringLiteral("ZIP"), QStringLiteral("GEOZIPCOUNT")); }
void TdmProfileReportServer::PrepareProfGeoCities() { prepareGeo(QStringLiteral("CITY"), QStringLiteral("GEOCITYCOUNT")); }
// The state report reads its count by the city's name too.
void TdmProfileReportServer::PrepareProfGeoState() { prepareGeo(QStringLiteral("STATE"), QStringLiteral("GEOCITYCOUNT")); }

// Gives one row per passenger, sorted by month and day. DISTINCT matters when two chosen profiles
// share a passenger: without it that birthday would come twice.
void TdmProfileReportServer::PrepareBirthdayStats()
{
    QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("T.PASSENGERNO,"), QStringLiteral("T.BIRTHMDYMONTH,"),
                    QStringLiteral("T.BIRTHMDYDAY"), QStringLiteral("FROM"), QStringLiteral("PROFILE P"),
                    QStringLiteral("LEFT JOIN PROFILEPASSENGER REPPROFPASSPREF ON P.PROFILENO=REPPROFPASSPREF.PROFILE_LINKNO"),
                    QStringLiteral("LEFT JOIN PASSENGER T ON T.PASSENGERNO = REPPROFPASSPREF.PASSENGER_LINKNO"),
                    QStringLiteral("WHERE"), QStringLiteral("T.PASSENGERNO IS NOT NULL")};
    // The WHERE above already drops profiles without a passenger, which the outer joins would
    // otherwise leave as a null row.
    AddRecordSelection(sql, false);
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("2,3")};
    SetPrepared(MainQuery(), sql);
}

// Lists the profiles' own special days, sorted by type; days tied to a passenger are left out. It
// is prepared in DetailQuery1, so it doesn't replace the statement in MainQuery.
void TdmProfileReportServer::PrepareSpecialDayStat()
{
    QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("SD.SPECIALDATENO,"),
                    QStringLiteral("SD.SPECIALDATETYPE_LINKNO,"), QStringLiteral("SD.MONTHDAY"), QStringLiteral("FROM"),
                    QStringLiteral("PROFILE P"), QStringLiteral("LEFT JOIN SPECIALDATE SD ON SD.PROFILE_LINKNO = P.PROFILENO "),
                    QStringLiteral("WHERE"), QStringLiteral("SD.MONTHDAY IS NOT NULL"),
                    QStringLiteral("AND SD.PASSENGER_LINKNO IS NULL")};
    AddRecordSelection(sql, false);
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("2")};
    SetPrepared(DetailQuery1(), sql);
}

// Lists checked marketing codes with the profiles that have them, then each category with its
// codes once more. The second half makes a code appear even if no chosen profile has it: a code
// checked by three profiles gives four rows, an unchecked one gives a single row.
void TdmProfileReportServer::PrepareMarketingStats()
{
    // Used by both halves so their columns stay in step; the ORDER BY positions count from this
    // list.
    const QStringList shared{QStringLiteral("REPMCATPREF.SORTNO CATSORTNO,"), QStringLiteral("REPMCATPREF.CATEGORYNO,"),
                             QStringLiteral("REPMCODEPREF.SORTNO,"), QStringLiteral("REPMCATPREF.DESCRIPTION,"),
                             QStringLiteral("REPMCODEPREF.CODENO, "), QStringLiteral("REPMCODEPREF.CODEVALUE,")};
    QStringList sql{QStringLiteral("SELECT")};
    sql += shared;
    sql += {QStringLiteral("P.PROFILENO,"), QStringLiteral("REPMCODEPREF.MERGECODE"), QStringLiteral("FROM"),
            QStringLiteral("PROFILE P"),
            QStringLiteral("LEFT JOIN PROFILEMARKETING REPPMPREF ON REPPMPREF.PROFILE_LINKNO = P.PROFILENO AND "
                           "REPPMPREF.CHECKED = 'Y'"),
            QStringLiteral("LEFT JOIN MARKETINGCODE REPMCODEPREF ON REPPMPREF.CODE_LINKNO = REPMCODEPREF.CODENO"),
            QStringLiteral("LEFT JOIN MARKETINGCATEGORY REPMCATPREF ON REPMCODEPREF.CATEGORY_LINKNO = "
                           "REPMCATPREF.CATEGORYNO")};
    AddRecordSelection(sql, false);
    sql += {QStringLiteral("UNION ALL"), QStringLiteral("SELECT")};
    sql += shared;
    // 0 stands in the place of the profile number and marks a row that belongs to no profile. The
    // union takes its column names from the first SELECT, so this column is read as PROFILENO, not
    // PMCNT.
    sql += {QStringLiteral("0 PMCNT,"), QStringLiteral("REPMCODEPREF.MERGECODE"), QStringLiteral("FROM"),
            QStringLiteral("MARKETINGCATEGORY REPMCATPREF"),
            QStringLiteral("LEFT JOIN MARKETINGCODE REPMCODEPREF ON REPMCODEPREF.CATEGORY_LINKNO = REPMCATPREF.CATEGORYNO"),
            // The code's number last: the rows of two codes with the same sort number stay apart.
            QStringLiteral("ORDER BY"), QStringLiteral("1,2,3,5")};
    SetPrepared(MainQuery(), sql);
}

// Returns one row a profile and does no counting itself; totals per user or type are left to
// whoever reads the rows.
void TdmProfileReportServer::PrepareUserStat()
{
    QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.PROFILENO,"),
                    QStringLiteral("P.PROFILETYPE_LINKCODE,"), QStringLiteral("P.CREATEBY,"), QStringLiteral("P.MODIFYBY"),
                    QStringLiteral("FROM"), QStringLiteral("PROFILE P")};
    AddRecordSelection(sql, false);
    SetPrepared(MainQuery(), sql);
}

// Replaces the contents of both lists. If the second query throws, UserList is already filled
// while ProfileTypes may be empty or incomplete.
void TdmProfileReportServer::GetUsersAndProfileTypes(QStringList &UserList, QStringList &ProfileTypes)
{
    UserList.clear();
    ProfileTypes.clear();
    // Appends the first column of the statement's rows to the list. Both calls share MiscQuery, so
    // each has to close it before the next one prepares its own text.
    auto readInto = [this](const QStringList &sql, QStringList &list) {
        SetPrepared(MiscQuery(), sql);
        try {
            MiscQuery().open(GetDatabaseDM());
            DataSet &rows = MiscQuery().result();
            for (rows.first(); !rows.eof(); rows.next())
                list.append(rows.field(0).asString());
        } catch (...) {
            // Closed on failure too, so the shared query isn't left open when the exception
            // reaches the caller.
            MiscQuery().close();
            throw;
        }
        MiscQuery().close();
    };
    readInto({QStringLiteral("SELECT"), QStringLiteral("LOGINNAME"), QStringLiteral("FROM"), QStringLiteral("USERPROFILE"),
              QStringLiteral("WHERE"), QStringLiteral("UPPER(LOGINNAME)<>'SYNCUSER'"),
              QStringLiteral("AND AGENCY_LINKNO = :AGENCY_LINKNO")},
             UserList);
    readInto({QStringLiteral("SELECT"), QStringLiteral("PROFILETYPECODE"), QStringLiteral("FROM"),
              QStringLiteral("PROFILETYPE")},
             ProfileTypes);
}

// Counts the chosen profiles that meet the condition, each once however many rows the joins give.
// The statement is first built as a plain list of distinct numbers and only then turned into a
// count, since the form of the count depends on what the selection adds. It uses MainQuery, so a
// statement prepared there earlier is replaced.
int TdmProfileReportServer::countProfiles(const QStringList &joins, const QString &condition)
{
    // DISTINCT P.PROFILENO must stay the second element: the plain count below replaces it by
    // index.
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("DISTINCT P.PROFILENO"), QStringLiteral("FROM"),
                    QStringLiteral("PROFILE P")};
    sql += joins;
    // Without a condition the text goes on without WHERE, so AddRecordSelection has to cope with
    // both forms.
    if (!condition.isEmpty())
        sql += {QStringLiteral("WHERE"), condition};
    AddRecordSelection(sql, false);
    // Checked after the selection is added, as that is where a UNION can come from. A count in
    // each part would give one row per part and count profile 7 twice if two parts found it. A
    // match inside a quoted value does no harm to the number, because the wrapped SELECT is
    // distinct as well.
    if (StringFuncs::ContainsWholeWord(QStringLiteral("UNION"), sql.join(u'\n').toUpper())) {
        // Every part gives distinct numbers and UNION drops the repeats: the database counts them.
        sql.prepend(QStringLiteral("SELECT COUNT(*) FROM ("));
        sql.append(QStringLiteral(")"));
    } else {
        // With a single SELECT the select item alone is swapped, giving SELECT COUNT(DISTINCT
        // P.PROFILENO) FROM PROFILE P and the rest unchanged.
        sql[1] = QStringLiteral("COUNT(DISTINCT P.PROFILENO)");
    }
    SetPrepared(MainQuery(), sql);
    int count = 0;
    try {
        MainQuery().open(GetDatabaseDM());
        DataSet &rows = MainQuery().result();
        rows.first();
        // Read before the query is closed below, because the rows belong to its result.
        count = rows.isEmpty() ? 0 : rows.field(0).asInteger();
    } catch (...) {
        // Closes MainQuery before passing the error on, so the next count doesn't find it open.
        MainQuery().close();
        throw;
    }
    MainQuery().close();
    return count;
}

// Shared by the phone, fax and e-mail counters, which differ only in type and aliases. The two
// aliases must differ, as both join COMMUNICATION in one statement.
int TdmProfileReportServer::countPrimaryComm(int type, const QString &own, const QString &traveler)
{
    // The order matters: TravelerComm reads the alias that PrimaryTraveler introduces.
    return countProfiles({Joins::ProfileComm(own, type), Joins::PrimaryTraveler(), Joins::TravelerComm(traveler, type)},
                         QStringLiteral("((STRLEN(%1.COMMVALUE) > 0) OR ((STRLEN(%1.COMMVALUE) = 0) AND "
                                        "(STRLEN(%2.COMMVALUE) > 0)))")
                             .arg(own, traveler));
}

// With neither join nor condition, this is the size of the selection itself.
int TdmProfileReportServer::GetQueryResults() { return countProfiles({}, {}); }

// An inner join does the filtering here: a profile without a checked code has no row, and one with
// three checked codes still counts once.
int TdmProfileReportServer::GetProfMaketingCount()
{
    return countProfiles({QStringLiteral("JOIN PROFILEMARKETING REPPMPREF ON REPPMPREF.PROFILE_LINKNO = P.PROFILENO AND "
                                         "REPPMPREF.CHECKED = 'Y'")},
                         {});
}

int TdmProfileReportServer::GetPrimaryPhone()
{
    return countPrimaryComm(Joins::Phone, QStringLiteral("REPPHONEPREF"), QStringLiteral("REPPPPHONEPREF"));
}

int TdmProfileReportServer::GetPrimaryFax()
{
    return countPrimaryComm(Joins::Fax, QStringLiteral("REPFAXPREF"), QStringLiteral("REPPPFAXPREF"));
}

int TdmProfileReportServer::GetPrimaryEMail()
{
    return countPrimaryComm(Joins::EMail, QStringLiteral("REPEMAILPREF"), QStringLiteral("REPPPEMAILPREF"));
}

// Null and empty values both stay out of the count, since STRLEN of null is null and not greater
// than 0. The salutation and referral counters work the same way.
int TdmProfileReportServer::GetInterfaceID() { return countProfiles({}, QStringLiteral("STRLEN(P.INTERFACEID) > 0")); }
int TdmProfileReportServer::GetSalutation() { return countProfiles({}, QStringLiteral("STRLEN(P.SALUTATION) > 0")); }
// A link is a number, not text, so it is tested for null instead of length.
int TdmProfileReportServer::GetPrimaryAgent() { return countProfiles({}, QStringLiteral("P.PRIMARYAGENT_LINKNO IS NOT NULL")); }
// An empty string isn't counted here, though it passes the IS NOT NULL test of
// PrepareRefferedByQuery.
int TdmProfileReportServer::GetReferredBy() { return countProfiles({}, QStringLiteral("STRLEN(P.REFERREDBY) > 0")); }

// Counts the profiles whose address of type 1 has a value in the given column. A column name can't
// be bound as a parameter and goes into the SQL text, so only the names listed here are accepted:
// " city " is read as CITY, while COUNTRY throws before any SQL is built.
int TdmProfileReportServer::GetPrimAddress(const QString &FieldName)
{
    static const QStringList columns{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"), QStringLiteral("CITY"),
                                     QStringLiteral("STATE"), QStringLiteral("ZIP")};
    const QString column = FieldName.trimmed().toUpper();
    if (!columns.contains(column))
        throw Exception(QStringLiteral("\"%1\" is not a column of the primary address").arg(FieldName));
    // Uses the same address type and aliases as prepareGeo. The length test drops profiles without
    // such an address, whose columns are null after the outer join.
    return countProfiles(Joins::Address(QStringLiteral("REPPAIPREF"), QStringLiteral("REPPADDRPREF"), 1),
                         QStringLiteral("STRLEN(REPPADDRPREF.%1) > 0").arg(column));
}
