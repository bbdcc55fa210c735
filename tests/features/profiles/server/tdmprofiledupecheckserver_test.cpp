/*
 * Checks the duplicate search for profiles at two levels. The statement builders are run directly:
 * their SQL is compared as text with a golden string and then given to the test database to
 * prepare, or, for queries they cannot use, the refusal message is compared. The module is run as
 * a whole over seeded profiles, and its result rows are folded into a short text of group numbers
 * and profile numbers. The seed is written once for the suite and only read by the tests, while
 * the session and the module are built anew for each test, so settings made in one test do not
 * reach the next.
 */
#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include "data/dataset/fielddefs.h"
#include "features/profiles/server/dupechecksql.h"
#include "platform/exception.h"

#include "common/failureof.h"
#include "server/servermodulefixture.h"

#include <QMap>

#include <functional>

namespace dupesearch {

using SetParams = std::function<void(TDupeCheckParams &)>;

/// The statement as one line.
QString flat(const QStringList &sql)
{
    // Joining with one space makes the comparison independent of where the builder splits its
    // lines, but any other change in spacing, case or order still fails against the golden text.
    return sql.join(u' ');
}

/// The result as "group:[profile,...]" per group, members in number order.
QString groupsOf(DataSet &rows)
{
    // QMap keeps its keys sorted, so groups come out by ascending number whatever order the rows
    // arrive in. The text therefore says nothing about the row order of the result.
    QMap<int, QList<qint64>> groups;
    for (rows.first(); !rows.eof(); rows.next())
        groups[rows.fieldByName(QStringLiteral("GroupNo")).asInteger()]
            << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    QStringList parts;
    // Rows (1,11), (1,10) and (3,14) become "1:[10,11] 3:[14]". Gaps in the numbering stay
    // visible, which the grouped Leisure and Corporate case depends on. A result without rows
    // gives no parts and so an empty text.
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<qint64> members = it.value();
        // The members are sorted in a copy of the list, so expectations need not know in which
        // order the search delivers the profiles of a group.
        std::sort(members.begin(), members.end());
        QStringList numbers;
        for (qint64 number : members)
            numbers << QString::number(number);
        parts << QString::number(it.key()) + QStringLiteral(":[") + numbers.join(u',') + u']';
    }
    return parts.join(u' ');
}

/// A key row as the group statement gives it.
std::unique_ptr<DataSet> keyRow(const QList<std::pair<QString, QString>> &values)
{
    // Builds a one-row data set in memory and hands ownership to the caller. The order matters:
    // the fields are defined first, then the data set is created from them, and only then can a
    // row be appended and filled.
    auto row = std::make_unique<DataSet>();
    FieldDefs defs;
    // Each column is a string of up to 200 characters, also the profile type, since the key holds
    // cut pieces of text and a one-letter code.
    for (const auto &[name, value] : values)
        defs.add(name, ftString, 200);
    row->setFieldDefs(defs);
    row->createDataSet();
    row->append();
    for (const auto &[name, value] : values)
        row->fieldByName(name).setValue(value);
    // Posting ends the insert, so the row is stored and current when the member statement reads
    // its values.
    row->post();
    return row;
}

// Clause words stand alone as list entries, the shape in which the current query is handed to the
// builders. This one brings its own join and its own ORDER BY: the golden statements keep the join
// and the conditions but drop the ORDER BY, because the check sorts by its own key.
const QStringList ProfileQuery{"SELECT P.PROFILENO", "FROM", "PROFILE P",
                               "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO", "WHERE",
                               "P.AGENCY_LINKNO=:AGENCY", "AND P.LASTNAME='Smith'", "ORDER BY", "P.NAMEUPPER"};
// Here the profile is reached through PROFILE_LINKNO, not PROFILENO. The query does not mention
// CHECKED; the condition PMK1.CHECKED='Y' in the golden texts is added by the builder as part of
// the join.
const QStringList MarketingQuery{"SELECT PMK1.PROFILE_LINKNO", "FROM", "PROFILEMARKETING PMK1", "WHERE",
                                 "PMK1.AGENCY_LINKNO=:AGENCY", "AND PMK1.CODE_LINKNO=5"};
// A passenger row has no direct link to a profile in these statements, so the builder has to go
// through PROFILEPASSENGER, which takes two joins where the marketing and special date queries
// need one.
const QStringList PassengerQuery{"SELECT T.PASSENGERNO", "FROM", "PASSENGER T", "WHERE", "T.AGENCY_LINKNO=:AGENCY"};
// The alias counts as well as the table: SPECIALDATE SD is accepted here, while the same table
// under the alias X is among the refused queries further down.
const QStringList SpecialDateQuery{"SELECT SD.PROFILE_LINKNO", "FROM", "SPECIALDATE SD", "WHERE",
                                   "SD.AGENCY_LINKNO=:AGENCY"};
// Both parts read the same table but differ in their last condition, so the golden text shows that
// each part keeps its own WHERE.
const QStringList UnionQuery{"SELECT P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.AGENCY_LINKNO=:AGENCY",
                             "AND P.LASTNAME='Smith'", "UNION", "SELECT P.PROFILENO", "FROM", "PROFILE P", "WHERE",
                             "P.AGENCY_LINKNO=:AGENCY", "AND P.FIRSTNAME='Al'"};

} // namespace dupesearch

using namespace dupesearch;

// Agency 1: Smith John twice as Leisure (10, 11) and twice as Corporate (12, 13); Taylor Ann twice as Leisure
// (14, 15, agent 500); Jones Ann once Leisure (20) and once Corporate (21); last names Stone, Brownstone, Lee,
// Lee, Ashlee (40-44); Other profiles with %, _ and quotes in their names (50-54); Acme Travel twice as
// Vendor (70, 71); Kahn at two zips (80-82, with phones); profile 3 named Smith John. Agency 2: Smith John twice.
class TdmProfileDupeCheckServerTest : public ServerModuleFixture
{
protected:
    // Runs once for all tests of the class. As they share these rows, a test that changed them
    // would alter the results of the others; new rows must also be checked against the expected
    // groups below, since one more matching name can add a member or shift the group numbers.
    static void SetUpTestSuite()
    {
        // The base class goes first, before the seed makes use of database().
        ServerModuleFixture::SetUpTestSuite();
        // Name, last name and agent are pasted in as SQL literals, so a caller can pass the bare
        // word null or a quoted text. Quotes inside a text are doubled: 'QQB%_''' stores QQB%_'
        // with a single quote at the end. The type is the exception and gets its quotes from the
        // template.
        const auto profile = [](qint64 no, const char *type, const char *name, const char *last, qint64 agency,
                                const char *agent = "null") {
            // The insert sets neither NAMEUPPER nor ISACTIVE, though the search statements use
            // both, so the seed relies on the database to fill them. The four texts are put in by
            // one arg call, but the agency follows in a later one: a name with % before a digit
            // could then be taken for a place marker, while the %_ used here is not.
            return QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, "
                                  "PRIMARYAGENT_LINKNO, AGENCY_LINKNO) values (%1, '%2', %3, %4, %5, %6)")
                .arg(no)
                .arg(QLatin1String(type), QLatin1String(name), QLatin1String(last), QLatin1String(agent))
                .arg(agency);
        };
        // The names are chosen for the cut lengths in the tests. With ten characters "Smith
        // Johnny" becomes SMITH JOHN and joins its twin, and "SMITH JOHN" shows that case does not
        // matter. Profiles without a last name are left out of last name groups, because the group
        // statement skips null and empty keys.
        QStringList seed{
            profile(3, "I", "'Smith John'", "null", 1),
            profile(10, "I", "'Smith John'", "null", 1),
            profile(11, "I", "'SMITH JOHN'", "null", 1),
            profile(12, "C", "'Smith John'", "null", 1),
            profile(13, "C", "'Smith Johnny'", "null", 1),
            profile(14, "I", "'Taylor Ann'", "null", 1, "500"),
            profile(15, "I", "'Taylor Ann'", "null", 1, "500"),
            profile(20, "I", "'Jones Ann'", "null", 1),
            profile(21, "C", "'Jones Ann'", "null", 1),
            profile(40, "I", "'N40'", "'Stone'", 1),
            profile(41, "I", "'N41'", "'Brownstone'", 1),
            profile(42, "I", "'N42'", "'Lee'", 1),
            profile(43, "I", "'N43'", "'lee'", 1),
            profile(44, "I", "'N44'", "'Ashlee'", 1),
            profile(50, "O", "'QQB%_'''", "null", 1),
            profile(51, "O", "'ZZB%_'''", "null", 1),
            profile(52, "O", "'ZZBXY'''", "null", 1),
            profile(53, "O", "'%_''AB'", "null", 1),
            profile(54, "O", "'%_''AC'", "null", 1),
            profile(70, "V", "'Acme Travel'", "null", 1),
            profile(71, "V", "'Acme Travel'", "null", 1),
            profile(80, "I", "'Kahn Ed'", "null", 1),
            profile(81, "I", "'Kahn Eve'", "null", 1),
            profile(82, "I", "'Kahn Eli'", "null", 1),
            profile(60, "I", "'Smith John'", "null", 2),
            profile(61, "I", "'Smith John'", "null", 2),
        };
        // Profiles 80 and 81 share the zip 90210 and 82 has 90211, so name plus zip must separate
        // 82 from the others although all three names start with Kahn.
        const qint64 zips[][2] = {{80, 90210}, {81, 90210}, {82, 90211}};
        for (const auto &[no, zip] : zips) {
            // The profile number doubles as the address number; %1 is replaced in every place it
            // occurs. The second insert ties the address to the profile with address type 1, the
            // type the member statement joins on, so without it the zip would not be found.
            seed << QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ZIP, AGENCY_LINKNO) "
                                   "values (%1, %1, '%2', 1)")
                        .arg(no)
                        .arg(zip)
                 << QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, "
                                   "AGENCY_LINKNO) values (%1, 1, %1, 1)")
                        .arg(no);
        }
        // The phones of 80 and 81 differ in their first three digits and agree in their last eight
        // characters, 555-1234. Only a comparison from the end can pair them.
        const std::pair<qint64, const char *> phones[] = {{80, "305 555-1234"}, {81, "212 555-1234"},
                                                          {82, "212 555-9999"}};
        // Communication type 2 is the one the member statement asks ProfilePassengerComm for under
        // the name PHONE.
        for (const auto &[no, phone] : phones)
            seed << QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, "
                                   "ISPRIMARY, AGENCY_LINKNO) values (%1, %1, 2, '%2', 'Y', 1)")
                        .arg(no)
                        .arg(QLatin1String(phone));
        // All inserts run in one transaction, in list order: profiles come before the addresses
        // and phones that refer to them.
        FbTransaction t(database());
        for (const QString &sql : seed)
            execute(t, sql);
        // The commit is needed because the tests read through other transactions, which would not
        // see uncommitted rows.
        t.commit();
    }

    void SetUp() override
    {
        // A new session and module per test matter because tests change permissions on the session
        // and modes on the module.
        session = makeSession(1);
        module = std::make_unique<TdmProfileDupeCheckServer>();
        // The module receives a plain pointer, so the fixture stays the owner of the session and
        // has to keep it alive as long as the module.
        module->SetDatabaseDM(session.get());
    }
    void TearDown() override
    {
        // The module goes first, since it was given a pointer to the session.
        module.reset();
        session.reset();
    }

    // Lets the server parse the SQL without running it, which catches unknown columns or bad
    // syntax that a text comparison would accept. Nothing is bound to the parameters, and the
    // transaction is read-only.
    static void prepare(const QStringList &sql)
    {
        FbTransaction t(database(), {.readOnly = true});
        // The lines are joined with line breaks here, not spaces.
        FbStatement statement(database(), t, sql.join(u'\n'));
    }

    // Runs one whole search with the given parameters and returns the groups as text. It can be
    // called repeatedly in a test, also after the session's permissions have been changed.
    QString search(const SetParams &set)
    {
        // Resetting first keeps the lengths and types of an earlier case from leaking into this
        // one. Only the parameters are reset here; a current query or one group mode set on the
        // module is not touched.
        module->DupeParams().Reset();
        set(module->DupeParams());
        DataSet rows;
        module->Search(rows);
        return groupsOf(rows);
    }

    // The session is declared before the module, so even without TearDown the module would be
    // destroyed first.
    std::unique_ptr<TBaseDatabaseDataModule> session;
    std::unique_ptr<TdmProfileDupeCheckServer> module;
};

// The query's top table decides where SELECTPROFILEDUPE stands. Without a query it is the only
// source; for PROFILE P it leads and PROFILE is joined to it; for the other tables the query's
// table leads and the procedure is joined through its profile link. The query's conditions come
// before those of the check.
TEST_F(TdmProfileDupeCheckServerTest, the_group_statement_follows_the_current_query_top_table)
{
    TDupeCheckParams p;
    // Leisure and Corporate together give the type list ('I','C') in the golden texts.
    p.SetIndvType(true);
    p.SetCommType(true);
    // The sign of a length selects the end of the value: 10 groups by FULLNAME_L, the first ten
    // characters, and -5 groups by ZIP_R, the last five. All nine length parameters stay in the
    // procedure call, also those of fields not in use.
    p.SetFullNameLen(10);
    p.SetZipLen(-5);
    struct Case
    {
        const char *name;
        QStringList current;
        const char *golden;
    };
    // In the union case each part is a complete statement with its own GROUP BY and HAVING, and a
    // single ORDER BY closes the whole. It sorts by position: column 1 is the count, so 2, 3, 4
    // are name, zip and type.
    const Case cases[] = {
        {"no current query", {},
         R"(Select Count(*) GROUPCOUNT, SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE FROM SELECTPROFILEDUPE(:AGENCY,:FULLNAMELEN_1,:LASTNAMELEN_2,:FIRSTNAMELEN_3,:INTERFACEIDLEN_4,:ADDRLINE1LEN_5,:CITYLEN_6,:ZIPLEN_7,:PHONELEN_8,:EMAILLEN_9) SPD WHERE SPD.PROFILENO>3 AND SPD.ISACTIVE='Y' and (SPD.FULLNAME_L<>'' and SPD.FULLNAME_L IS NOT NULL) and (SPD.ZIP_R<>'' and SPD.ZIP_R IS NOT NULL) AND SPD.PROFILETYPE_LINKCODE IN ('I','C') GROUP BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE HAVING Count(*)>1 ORDER BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE)"},
        {"PROFILE P", ProfileQuery,
         R"(Select Count(*) GROUPCOUNT, SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE FROM SELECTPROFILEDUPE(:AGENCY,:FULLNAMELEN_1,:LASTNAMELEN_2,:FIRSTNAMELEN_3,:INTERFACEIDLEN_4,:ADDRLINE1LEN_5,:CITYLEN_6,:ZIPLEN_7,:PHONELEN_8,:EMAILLEN_9) SPD LEFT JOIN PROFILE P ON SPD.PROFILENO=P.PROFILENO LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO WHERE P.AGENCY_LINKNO=:AGENCY AND P.LASTNAME='Smith' AND SPD.PROFILENO>3 AND SPD.ISACTIVE='Y' and (SPD.FULLNAME_L<>'' and SPD.FULLNAME_L IS NOT NULL) and (SPD.ZIP_R<>'' and SPD.ZIP_R IS NOT NULL) AND SPD.PROFILETYPE_LINKCODE IN ('I','C') GROUP BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE HAVING Count(*)>1 ORDER BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE)"},
        {"PROFILEMARKETING PMK1", MarketingQuery,
         R"(Select Count(*) GROUPCOUNT, SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE FROM PROFILEMARKETING PMK1 LEFT JOIN SELECTPROFILEDUPE(:AGENCY,:FULLNAMELEN_1,:LASTNAMELEN_2,:FIRSTNAMELEN_3,:INTERFACEIDLEN_4,:ADDRLINE1LEN_5,:CITYLEN_6,:ZIPLEN_7,:PHONELEN_8,:EMAILLEN_9) SPD ON SPD.PROFILENO=PMK1.PROFILE_LINKNO AND PMK1.CHECKED='Y' WHERE PMK1.AGENCY_LINKNO=:AGENCY AND PMK1.CODE_LINKNO=5 AND SPD.PROFILENO>3 AND SPD.ISACTIVE='Y' and (SPD.FULLNAME_L<>'' and SPD.FULLNAME_L IS NOT NULL) and (SPD.ZIP_R<>'' and SPD.ZIP_R IS NOT NULL) AND SPD.PROFILETYPE_LINKCODE IN ('I','C') GROUP BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE HAVING Count(*)>1 ORDER BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE)"},
        {"PASSENGER T", PassengerQuery,
         R"(Select Count(*) GROUPCOUNT, SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE FROM PASSENGER T LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO LEFT JOIN SELECTPROFILEDUPE(:AGENCY,:FULLNAMELEN_1,:LASTNAMELEN_2,:FIRSTNAMELEN_3,:INTERFACEIDLEN_4,:ADDRLINE1LEN_5,:CITYLEN_6,:ZIPLEN_7,:PHONELEN_8,:EMAILLEN_9) SPD ON SPD.PROFILENO=PP.PROFILE_LINKNO WHERE T.AGENCY_LINKNO=:AGENCY AND SPD.PROFILENO>3 AND SPD.ISACTIVE='Y' and (SPD.FULLNAME_L<>'' and SPD.FULLNAME_L IS NOT NULL) and (SPD.ZIP_R<>'' and SPD.ZIP_R IS NOT NULL) AND SPD.PROFILETYPE_LINKCODE IN ('I','C') GROUP BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE HAVING Count(*)>1 ORDER BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE)"},
        {"SPECIALDATE SD", SpecialDateQuery,
         R"(Select Count(*) GROUPCOUNT, SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE FROM SPECIALDATE SD LEFT JOIN SELECTPROFILEDUPE(:AGENCY,:FULLNAMELEN_1,:LASTNAMELEN_2,:FIRSTNAMELEN_3,:INTERFACEIDLEN_4,:ADDRLINE1LEN_5,:CITYLEN_6,:ZIPLEN_7,:PHONELEN_8,:EMAILLEN_9) SPD ON SPD.PROFILENO=SD.PROFILE_LINKNO WHERE SD.AGENCY_LINKNO=:AGENCY AND SPD.PROFILENO>3 AND SPD.ISACTIVE='Y' and (SPD.FULLNAME_L<>'' and SPD.FULLNAME_L IS NOT NULL) and (SPD.ZIP_R<>'' and SPD.ZIP_R IS NOT NULL) AND SPD.PROFILETYPE_LINKCODE IN ('I','C') GROUP BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE HAVING Count(*)>1 ORDER BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE)"},
        {"a union of two parts", UnionQuery,
         R"(Select Count(*) GROUPCOUNT, SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE FROM SELECTPROFILEDUPE(:AGENCY,:FULLNAMELEN_1,:LASTNAMELEN_2,:FIRSTNAMELEN_3,:INTERFACEIDLEN_4,:ADDRLINE1LEN_5,:CITYLEN_6,:ZIPLEN_7,:PHONELEN_8,:EMAILLEN_9) SPD LEFT JOIN PROFILE P ON SPD.PROFILENO=P.PROFILENO WHERE P.AGENCY_LINKNO=:AGENCY AND P.LASTNAME='Smith' AND SPD.PROFILENO>3 AND SPD.ISACTIVE='Y' and (SPD.FULLNAME_L<>'' and SPD.FULLNAME_L IS NOT NULL) and (SPD.ZIP_R<>'' and SPD.ZIP_R IS NOT NULL) AND SPD.PROFILETYPE_LINKCODE IN ('I','C') GROUP BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE HAVING Count(*)>1 UNION Select Count(*) GROUPCOUNT, SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE FROM SELECTPROFILEDUPE(:AGENCY,:FULLNAMELEN_1,:LASTNAMELEN_2,:FIRSTNAMELEN_3,:INTERFACEIDLEN_4,:ADDRLINE1LEN_5,:CITYLEN_6,:ZIPLEN_7,:PHONELEN_8,:EMAILLEN_9) SPD LEFT JOIN PROFILE P ON SPD.PROFILENO=P.PROFILENO WHERE P.AGENCY_LINKNO=:AGENCY AND P.FIRSTNAME='Al' AND SPD.PROFILENO>3 AND SPD.ISACTIVE='Y' and (SPD.FULLNAME_L<>'' and SPD.FULLNAME_L IS NOT NULL) and (SPD.ZIP_R<>'' and SPD.ZIP_R IS NOT NULL) AND SPD.PROFILETYPE_LINKCODE IN ('I','C') GROUP BY SPD.FULLNAME_L, SPD.ZIP_R, SPD.PROFILETYPE_LINKCODE HAVING Count(*)>1 ORDER BY 2, 3, 4)"},
    };
    // The expectations do not stop the loop, so one run reports all failing cases, each with its
    // name from the trace.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DupeCheckSQL::Scope scope;
        scope.currentSQL = c.current;
        const DupeCheckSQL::Statement s = DupeCheckSQL::GroupStatement(p, scope);
        // The text check pins the exact wording and the prepare below it proves that the server
        // accepts it. After a deliberate change to the builder both have to hold.
        EXPECT_EQ(flat(s.sql), QString::fromUtf8(c.golden));
        EXPECT_NO_THROW(prepare(s.sql)) << qPrintable(flat(s.sql));
    }
}

// The member statement fetches the profiles behind one key row. The field that leads the search
// also leads the FROM clause: a zip starts from ADDRESS, while phone and e-mail start from PROFILE
// with their own ProfilePassengerComm join first.
TEST_F(TdmProfileDupeCheckServerTest, the_member_statement_takes_its_join_order_from_the_first_used_field)
{
    // The row holds more columns than any one case needs; the statement picks those its lengths
    // ask for. The value also shapes the condition: CITY_R is "MI", two characters for a length of
    // -3, so it is the whole city and is compared with =. PHONE_R "1234" fills its length of -4,
    // so longer phones may end in it and LIKE is used.
    const auto key = keyRow({{"PROFILETYPE_LINKCODE", "I"}, {"FULLNAME_L", "SMITH JOHN"}, {"ZIP_L", "9021"},
                             {"PHONE_R", "1234"}, {"PHONE_L", "212 "}, {"EMAIL_L", "ED@"}, {"CITY_R", "MI"}});
    struct Case
    {
        const char *name;
        SetParams set;
        QStringList current;
        const char *golden;
    };
    // In the e-mail case city and phone come earlier in the WHERE clause, yet the e-mail join
    // leads: it is the only one of the three matched from its start. PROFILENO+0 keeps Firebird
    // from using an index on that column for the range test. The union sorts by positions 2 and 6,
    // which are PROFILETYPE_LINKCODE and NAMEUPPER in the select list.
    const Case cases[] = {
        {"zip", [](TDupeCheckParams &p) { p.SetFullNameLen(10); p.SetZipLen(4); }, {},
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM ADDRESS A_PRIM LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN PROFILE P ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 WHERE P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 and A_PRIM.ZIP STARTING WITH :ZIP_3 ORDER BY P.PROFILETYPE_LINKCODE, P.NAMEUPPER, A_PRIM.ZIP)"},
        {"phone", [](TDupeCheckParams &p) { p.SetPhoneLen(4); p.SetEmailLen(3); }, {},
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 WHERE P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and UPPER(C_PHONE.COMMVALUE) STARTING WITH :PHONE_2 and UPPER(C_EMAIL.COMMVALUE) STARTING WITH :EMAIL_3 ORDER BY P.PROFILETYPE_LINKCODE, C_PHONE.COMMVALUE, C_EMAIL.COMMVALUE)"},
        {"e-mail", [](TDupeCheckParams &p) { p.SetEmailLen(3); p.SetCityLen(-3); p.SetPhoneLen(-4); }, {},
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 WHERE P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and UPPER(A_PRIM.CITY)=:CITY_2 and UPPER(C_PHONE.COMMVALUE) LIKE :PHONE_3 ESCAPE '\' and UPPER(C_EMAIL.COMMVALUE) STARTING WITH :EMAIL_4 ORDER BY P.PROFILETYPE_LINKCODE, A_PRIM.CITY, C_PHONE.COMMVALUE, C_EMAIL.COMMVALUE)"},
        {"other", [](TDupeCheckParams &p) { p.SetFullNameLen(10); }, {},
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 WHERE P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 ORDER BY P.PROFILETYPE_LINKCODE, P.NAMEUPPER)"},
        {"PROFILE P", [](TDupeCheckParams &p) { p.SetFullNameLen(10); }, ProfileQuery,
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 WHERE P.AGENCY_LINKNO=:AGENCY AND P.LASTNAME='Smith' AND P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 ORDER BY P.PROFILETYPE_LINKCODE, P.NAMEUPPER)"},
        {"PROFILEMARKETING PMK1", [](TDupeCheckParams &p) { p.SetFullNameLen(10); }, MarketingQuery,
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 LEFT JOIN PROFILEMARKETING PMK1 ON P.PROFILENO=PMK1.PROFILE_LINKNO AND PMK1.CHECKED='Y' WHERE PMK1.AGENCY_LINKNO=:AGENCY AND PMK1.CODE_LINKNO=5 AND P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 ORDER BY P.PROFILETYPE_LINKCODE, P.NAMEUPPER)"},
        {"PASSENGER T", [](TDupeCheckParams &p) { p.SetFullNameLen(10); }, PassengerQuery,
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO WHERE T.AGENCY_LINKNO=:AGENCY AND P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 ORDER BY P.PROFILETYPE_LINKCODE, P.NAMEUPPER)"},
        {"SPECIALDATE SD", [](TDupeCheckParams &p) { p.SetFullNameLen(10); }, SpecialDateQuery,
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 LEFT JOIN SPECIALDATE SD ON P.PROFILENO=SD.PROFILE_LINKNO WHERE SD.AGENCY_LINKNO=:AGENCY AND P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 ORDER BY P.PROFILETYPE_LINKCODE, P.NAMEUPPER)"},
        {"a union of two parts", [](TDupeCheckParams &p) { p.SetFullNameLen(10); }, UnionQuery,
         R"(Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 WHERE P.AGENCY_LINKNO=:AGENCY AND P.LASTNAME='Smith' AND P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 UNION Select DISTINCT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.NAME, P.NAMEUPPER, P.LASTNAME, P.FIRSTNAME, P.INTERFACEID, A_PRIM.ADDRESS1, A_PRIM.CITY, A_PRIM.ZIP, C_PHONE.COMMVALUE PHONE, C_EMAIL.COMMVALUE EMAIL, P.MODIFYDATETIME, P.CREATIONDATE, P.SPUNIQUEID, P.PCC FROM PROFILE P LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and AD_PRIM.ADDRTYPE_LINKNO=1 LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1 LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,3) C_EMAIL ON 1=1 WHERE P.AGENCY_LINKNO=:AGENCY AND P.FIRSTNAME='Al' AND P.PROFILENO+0>3 AND P.AGENCY_LINKNO=:AGENCY AND P.ISACTIVE='Y' AND P.PROFILETYPE_LINKCODE||''=:TYPE_1 and P.NAMEUPPER STARTING WITH :FULLNAME_2 ORDER BY 2, 6)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDupeCheckParams p;
        // The reset has to come before the case's own settings, or it would wipe them.
        p.Reset();
        p.SetIndvType(true);
        c.set(p);
        DupeCheckSQL::Scope scope;
        scope.currentSQL = c.current;
        // The statement is built against the same key row in all cases, so differences between the
        // golden texts come from the lengths and the current query alone.
        const DupeCheckSQL::Statement s = DupeCheckSQL::MemberStatement(p, scope, *key);
        EXPECT_EQ(flat(s.sql), QString::fromUtf8(c.golden));
        EXPECT_NO_THROW(prepare(s.sql)) << qPrintable(flat(s.sql));
    }
}

// A refusal has to come as an exception from all three builders, with the same message, before any
// SQL reaches the server.
TEST_F(TdmProfileDupeCheckServerTest, a_query_it_cannot_reach_profiles_from_is_refused)
{
    TDupeCheckParams p;
    p.SetIndvType(true);
    p.SetFullNameLen(5);
    const auto key = keyRow({{"PROFILETYPE_LINKCODE", "I"}, {"FULLNAME_L", "SMITH"}});
    // Three ways to fail: a known table under an unknown alias, a table with no route to profiles,
    // and a union whose first part is usable but whose second is not. The last shows that one bad
    // part refuses the whole query.
    const QStringList queries[] = {
        {"SELECT X.PROFILE_LINKNO", "FROM", "SPECIALDATE X", "WHERE", "X.AGENCY_LINKNO=:AGENCY"},
        {"SELECT I.CLIENT_LINKNO", "FROM", "INVOICE I", "WHERE", "I.AGENCY_LINKNO=:AGENCY"},
        {"SELECT P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.AGENCY_LINKNO=:AGENCY", "UNION",
         "SELECT RC.PROFILE_LINKNO", "FROM", "RESCARD RC", "WHERE", "RC.AGENCY_LINKNO=:AGENCY"},
    };
    // The message is compared in full, including its line breaks.
    const QString refusal = QStringLiteral("Dupe Checker cannot be performed against the current query selected."
                                           "\r\n\r\nPlease contact VELOR support for alternative solutions.");
    for (const QStringList &current : queries) {
        SCOPED_TRACE(qPrintable(flat(current)));
        DupeCheckSQL::Scope scope;
        scope.currentSQL = current;
        // Each builder is called in its own check, so a builder that stopped refusing is named by
        // its own failing line.
        EXPECT_EQ(failureOf<Exception>([&] { DupeCheckSQL::GroupStatement(p, scope); }), refusal);
        EXPECT_EQ(failureOf<Exception>([&] { DupeCheckSQL::MemberStatement(p, scope, *key); }), refusal);
        EXPECT_EQ(failureOf<Exception>([&] { DupeCheckSQL::OneGroupStatement(p, scope); }), refusal);
    }
}

TEST_F(TdmProfileDupeCheckServerTest, the_search_finds_the_groups_its_parameters_ask_for)
{
    // Shared by several cases, some of which capture it by reference; it has to be declared before
    // the table and outlive the loop.
    const auto nameOf10 = [](TDupeCheckParams &p) {
        p.SetIndvType(true);
        p.SetCommType(true);
        p.SetFullNameLen(10);
    };
    struct Case
    {
        const char *name;
        SetParams set;
        const char *groups;
    };
    const Case cases[] = {
        // The Corporate key of Smith John joins the Leisure one; its number 2 stays used. Jones Ann is one
        // Leisure and one Corporate profile: neither key occurs twice. Profile 3 and agency 2 never appear.
        {"grouped Leisure and Corporate twins", nameOf10, "1:[10,11,12,13] 3:[14,15]"},
        {"Leisure and Corporate apart",
         [&](TDupeCheckParams &p) {
             // Groups are numbered in key order, name first and type last. For SMITH JOHN the
             // Corporate key comes before the Leisure one, hence 1 for 12 and 13 and 2 for 10 and
             // 11, with TAYLOR ANN as 3. Joining the two types is what a reset leaves switched on,
             // as the case above never sets it.
             nameOf10(p);
             p.SetGroupICTypes(false);
         },
         "1:[12,13] 2:[10,11] 3:[14,15]"},
        {"a negative length: a shorter value exactly, a longer one by its end",
         [](TDupeCheckParams &p) {
             // Brownstone cut to its last five characters is STONE and pairs with Stone. Lee is
             // shorter than five, so it is compared whole: the two spellings of Lee match, but
             // Ashlee, cut to SHLEE, stays out. LEE sorts before STONE and gets number 1.
             p.SetIndvType(true);
             p.SetLastNameLen(-5);
         },
         "1:[42,43] 2:[40,41]"},
        {"no rows allowed", [&](TDupeCheckParams &p) { nameOf10(p); p.SetMaxRecords(0); }, ""},
        {"the walk stops before a group that would pass the most rows",
         [](TDupeCheckParams &p) {
             // The first group brings two rows; the second would make four, which is over three.
             // It is left out entirely rather than cut, so a group in the result is complete.
             p.SetIndvType(true);
             p.SetLastNameLen(-5);
             p.SetMaxRecords(3);
         },
         "1:[42,43]"},
        {"%, _ and quotes at the end match only themselves",
         [](TDupeCheckParams &p) {
             // The last four characters of 50 and 51 are B%_' in both. Profile 52 ends in BXY',
             // which an unescaped LIKE would also accept, with % standing for X and _ for Y; its
             // absence proves the escaping.
             p.SetOtherType(true);
             p.SetFullNameLen(-4);
         },
         "1:[50,51]"},
        {"%, _ and quotes at the start match only themselves",
         [](TDupeCheckParams &p) {
             // Profiles 53 and 54 both start with %_' and sort before ZZB, the start of 51 and 52.
             // Profile 50 starts with QQB and is alone, so it forms no group. Were the signs read
             // as wildcards, group 1 would also take in the other names that hold a quote.
             p.SetOtherType(true);
             p.SetFullNameLen(3);
         },
         "1:[53,54] 2:[51,52]"},
        {"name and zip",
         [](TDupeCheckParams &p) {
             // Both fields must agree: KAHN alone would take in 82 as well, and its zip 90211
             // keeps it out.
             p.SetIndvType(true);
             p.SetFullNameLen(4);
             p.SetZipLen(5);
         },
         "1:[80,81]"},
        {"the end of the phone",
         [](TDupeCheckParams &p) {
             // Eight characters from the end give 555-1234 for 80 and 81 and 555-9999 for 82,
             // which stays without a partner.
             p.SetIndvType(true);
             p.SetPhoneLen(-8);
         },
         "1:[80,81]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(search(c.set), QString::fromLatin1(c.groups));
    }
}

// The same search is run three times on one module while only the session's permissions change, so
// the module has to read them anew at each search.
TEST_F(TdmProfileDupeCheckServerTest, a_login_kept_to_its_own_agents_gets_no_leisure_group_without_agents)
{
    const SetParams set = [](TDupeCheckParams &p) {
        p.SetIndvType(true);
        p.SetCommType(true);
        p.SetVendType(true);
        // Acme Travel is cut to ACME TRAVE and sorts first. SMITH JOHN takes numbers 2 and 3 for
        // its two types, which are then joined under 2, so Taylor Ann appears as 4.
        p.SetFullNameLen(10);
    };
    EXPECT_EQ(search(set), QStringLiteral("1:[70,71] 2:[10,11,12,13] 4:[14,15]"));
    // No agent is set yet, so the Leisure and Corporate groups vanish, even that of Taylor Ann,
    // whose profiles do have an agent. The Vendor group is not affected.
    session->KSUserPermissions().SetViewOwnProfilesOnly(true);
    EXPECT_EQ(search(set), QStringLiteral("1:[70,71]"));
    // Agent 500 is the primary agent of 14 and 15, so their group returns. It is now number 2
    // instead of 4: the Smith John keys, whose profiles have no agent, no longer use up numbers.
    session->KSUserPermissions().SetDefAgentProfile_LinkNo(500);
    EXPECT_EQ(search(set), QStringLiteral("1:[70,71] 2:[14,15]"));
}

// In this mode the profiles are not compared with each other: whatever the current query yields
// goes into a single group.
TEST_F(TdmProfileDupeCheckServerTest, one_group_mode_offers_every_profile_of_the_query_but_agents)
{
    module->DupeParams().Reset();
    // The length is set but has no say here: Taylor Ann and Acme Travel differ in their first five
    // characters and still share the group. No profile type is chosen either, yet Leisure and
    // Vendor profiles both come through.
    module->DupeParams().SetFullNameLen(5);
    module->SetOneGroupMode(true);
    // Five numbers go in and three come out. Profile 3 falls to the lower bound on profile
    // numbers, and 60 belongs to agency 2, which the :AGENCY condition excludes.
    module->SetCurrentSQL({"SELECT P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.AGENCY_LINKNO=:AGENCY",
                           "AND P.PROFILENO IN (3, 14, 15, 70, 60)"});
    DataSet rows;
    module->Search(rows);
    EXPECT_EQ(groupsOf(rows), QStringLiteral("1:[14,15,70]"));
    EXPECT_EQ(module->NumberOfGroups(), 1);

    // A result set with every column is walked as it stands, and stays on its row.
    DataSet current;
    FieldDefs defs;
    // The module supplies the full column list itself, so the data set here matches what it looks
    // for and stays in step if a column is added.
    TdmProfileDupeCheckServer::AddResultFieldDefs(defs);
    current.setFieldDefs(defs);
    current.createDataSet();
    // Profile 2 is not in the seed and is dropped like 3 was before, as the bound applies to
    // walked rows too. Only number and name are filled; the other columns stay null.
    for (qint64 no : {2, 20, 21}) {
        current.append();
        current.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(no);
        current.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("Jones Ann"));
        current.post();
    }
    // The cursor is moved to 20, the middle row, so a walk that left it at either end would be
    // noticed by the last check.
    current.first();
    current.next();
    // The SQL set earlier is still in place, but the result holds 20 and 21 instead of 14, 15 and
    // 70, so the open data set takes precedence. It is passed by pointer and must live through the
    // search.
    module->SetCurrentQuery(&current);
    DataSet walked;
    module->Search(walked);
    EXPECT_EQ(groupsOf(walked), QStringLiteral("1:[20,21]"));
    // The search has to put the cursor back after reading the rows, since the data set belongs to
    // the caller.
    EXPECT_EQ(current.fieldByName(QStringLiteral("PROFILENO")).asLargeInt(), 20);
}
