/*
 * Checks the SQL macro expander and the condition builders in two ways: by comparing the exact
 * text they return for Firebird and Oracle, and by running the Firebird text on a real server
 * against a small table with known rows. Plain TEST cases need no database, while the TEST_F cases
 * share one database that is created once for the suite. Builders that bind values put them into
 * an SqlBoundValues, and the statement must be given those values before it is executed. Because
 * the rows are shared, a test that writes uses IDs from 200 upwards and commits, and the common
 * select helper looks only below 100.
 */
#include "server/sqlmacros.h"

#include "data/dataset/params.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseinfo.h"
#include "platform/exception.h"

#include "data/firebirdtestfixture.h"
#include "data/schemascripts.h"

#include <QList>

namespace {

// Both constants are passed as the database type of the expander and the builders. Oracle text is
// only compared as a string; no statement of that dialect is executed here.
const int FirebirdDb = TDatabaseInfo::DBTypeInterbase;
const int OracleDb = TDatabaseInfo::DBTypeOracle;

// One row serves two tests: the text comparison uses macro, firebird and oracle, and the server
// run uses macro and probe. A new macro added here is therefore covered by both, provided its
// probe is a complete statement once the macro is filled in.
struct MacroCase
{
    const char *name;
    // Usually one macro, but it may be a longer fragment with several, as in the last row, where
    // only the macro outside quotes and comments may change.
    const char *macro;
    const char *firebird;
    const char *oracle;
    // A Firebird statement around the macro ("@" stands for it), run on the server.
    const char *probe;
};

// The expected texts are exact, blanks included. STARTINGWITH keeps the blank after its comma, so
// "(T.NAME, :Name)" gives two blanks before :Name, while the communication macros trim their
// arguments. Macro names match in any case. Where Oracle can omit an argument, Firebird gets a
// default: "%SUBSTR(T.NAME,2)%" becomes "f_mid(T.NAME, 2, 1024)" against "substr(T.NAME, 2)". A
// nested macro is expanded before the outer one uses it, so ISBLANK repeats the finished f_mid
// call twice.
const MacroCase macroCases[] = {
    {"generic table", "%GENERICTABLENAME%", "RDB$DATABASE", "DUAL", "select 1 from @"},
    {"current timestamp in lower case", "%currenttimestamp%", "'now'", "current_timestamp",
     "select ID from MACROPROBE T where T.CREATED < @"},
    {"current date in mixed case", "%CurrentDate%", "'today'", "current_date",
     "select ID from MACROPROBE T where T.CREATED >= @"},
    {"coalesce sum zero", "%COALESCESUMZERO(T.AMOUNT)%", "Coalesce(Sum(T.AMOUNT), '0')", "Coalesce(Sum(T.AMOUNT), 0)",
     "select @ from MACROPROBE T"},
    {"coalesce strings keeps the blank after the comma", "%COALESCESTRINGS(T.NAME, T.CARDNO)%",
     "Case T.NAME when '' then  T.CARDNO else Coalesce(T.NAME,  T.CARDNO) end", "Coalesce(T.NAME,  T.CARDNO)",
     "select @ from MACROPROBE T"},
    {"distinct varchar cast", "%DISTINCTVARCHARCAST(T.NOTES)%", "CAST(T.NOTES as varchar(1024))",
     "CAST(SUBSTR(T.NOTES, 1, 1024) as NVARCHAR2(1024))", "select distinct @ from MACROPROBE T"},
    {"substr of two arguments", "%SUBSTR(T.NAME,2)%", "f_mid(T.NAME, 2, 1024)", "substr(T.NAME, 2)",
     "select @ from MACROPROBE T"},
    {"substr of three arguments", "%SubStr(T.NAME,0,3)%", "f_mid(T.NAME, 0, 3)", "substr(T.NAME, 0, 3)",
     "select @ from MACROPROBE T"},
    {"substr of a function call with a comma in quotes", "%SUBSTR(Coalesce(T.NAME, 'a,b'),1,2)%",
     "f_mid(Coalesce(T.NAME, 'a,b'), 1, 2)", "substr(Coalesce(T.NAME, 'a,b'), 1, 2)", "select @ from MACROPROBE T"},
    {"card type number", "%CCTYPENO(T.CARDNO)%", "cast(f_mid(f_fixccno(T.CARDNO)||'00', 0, 2) as integer)",
     "cast(substr(to_number(T.CARDNO)||'00', 0, 2) as integer)", "select @ from MACROPROBE T where T.ID = 1"},
    {"starting with keeps the blank after the comma", "%STARTINGWITH(T.NAME, :Name)%", "T.NAME starting with  :Name",
     "T.NAME like Upper( :Name)||'%'", "select ID from MACROPROBE T where @"},
    {"not starting with", "%NOTSTARTINGWITH(T.NAME,:Name)%", "T.NAME not starting with :Name",
     "T.NAME not like Upper(:Name)||'%'", "select ID from MACROPROBE T where @"},
    {"containing on a blob", "%CONTAINING(T.NOTES,:Text)%", "T.NOTES containing :Text",
     "Upper(T.NOTES) like '%'||Upper(:Text)||'%'", "select ID from MACROPROBE T where @"},
    {"not containing a literal", "%NOTCONTAINING(T.NAME,'x')%", "T.NAME not containing 'x'",
     "Upper(T.NAME) not like '%'||Upper('x')||'%'", "select ID from MACROPROBE T where @"},
    {"hash", "%HASH(T.CARDNO)%", "F_HashCCNo(T.CARDNO)", "T.CARDNO", "select @ from MACROPROBE T"},
    {"is blank in lower case", "%isblank(T.NAME)%", "(T.NAME is NULL or T.NAME='')", "T.NAME is NULL",
     "select ID from MACROPROBE T where @"},
    {"is not blank", "%ISNOTBLANK(T.NAME)%", "(T.NAME is not NULL and T.NAME<>'')", "T.NAME is not NULL",
     "select ID from MACROPROBE T where @"},
    {"is blank blob", "%ISBLANKBLOB(T.NOTES)%", "(T.NOTES is NULL or Upper(T.NOTES)='')", "T.NOTES is NULL",
     "select ID from MACROPROBE T where @"},
    {"is not blank blob", "%ISNOTBLANKBLOB(T.NOTES)%", "(T.NOTES is not NULL and Upper(T.NOTES)<>'')",
     "T.NOTES is not NULL", "select ID from MACROPROBE T where @"},
    {"nested timestamp parameter without parameters", "%NESTEDTIMESTAMPPARAM(FromDate)%", ":FromDate", ":FromDate",
     "select ID from MACROPROBE T where exists (select 1 from RDB$DATABASE where T.CREATED >= @)"},
    {"primary communication subselect", "%PRIMARYCOMMSUBSELECT(P, ID, 4)%",
     "(Select CommValue From ProfilePassengerComm(P.ID, 4) Where Agency_LinkNo=P.Agency_LinkNo)",
     "(Select CommValue From Table(ProfilePassengerComm(P.ID, 4)) Where Agency_LinkNo=P.Agency_LinkNo)",
     "select P.ID, @ from MACROPROBE P"},
    {"primary phone subselect", "%PRIMARYPHONESUBSELECT(P, ID)%",
     "(Select CommValue From ProfilePassengerComm(P.ID, 2) Where Agency_LinkNo=P.Agency_LinkNo)",
     "(Select CommValue From Table(ProfilePassengerComm(P.ID, 2)) Where Agency_LinkNo=P.Agency_LinkNo)",
     "select P.ID, @ from MACROPROBE P"},
    {"primary fax subselect trims its arguments", "%PRIMARYFAXSUBSELECT( P , ID\r)%",
     "(Select CommValue From ProfilePassengerComm(P.ID, 1) Where Agency_LinkNo=P.Agency_LinkNo)",
     "(Select CommValue From Table(ProfilePassengerComm(P.ID, 1)) Where Agency_LinkNo=P.Agency_LinkNo)",
     "select P.ID, @ from MACROPROBE P"},
    {"primary e-mail subselect with a type of its own", "%PRIMARYEMAILSUBSELECT(P, ID, 4)%",
     "(Select CommValue From ProfilePassengerComm(P.ID, 4) Where Agency_LinkNo=P.Agency_LinkNo)",
     "(Select CommValue From Table(ProfilePassengerComm(P.ID, 4)) Where Agency_LinkNo=P.Agency_LinkNo)",
     "select P.ID, @ from MACROPROBE P"},
    {"primary communication join", "%PRIMARYCOMMJOIN(P, ID, CP, 3)%",
     "ProfilePassengerComm(P.ID, 3) CP On CP.Agency_LinkNo=P.Agency_LinkNo",
     "Table(ProfilePassengerComm(P.ID, 3)) CP On CP.Agency_LinkNo=P.Agency_LinkNo",
     "select P.ID, CP.CommValue from MACROPROBE P Left Join @"},
    {"primary communication join naming its table", "%PRIMARYCOMMJOIN(MacroProbe, ID, P, CX, 4)%",
     "ProfilePassengerComm(P.ID, 4) CX On CX.Agency_LinkNo=P.Agency_LinkNo",
     "Table(ProfilePassengerComm(P.ID, 4)) CX On CX.Agency_LinkNo=P.Agency_LinkNo",
     "select P.ID, CX.CommValue from MACROPROBE P Left Join @"},
    {"primary phone join naming its table", "%PrimaryPhoneJoin(MacroProbe, ID, P, CP)%",
     "ProfilePassengerComm(P.ID, 2) CP On CP.Agency_LinkNo=P.Agency_LinkNo",
     "Table(ProfilePassengerComm(P.ID, 2)) CP On CP.Agency_LinkNo=P.Agency_LinkNo",
     "select P.ID, CP.CommValue from MACROPROBE P Left Join @"},
    {"primary fax join", "%PRIMARYFAXJOIN(P, ID, CF)%", "ProfilePassengerComm(P.ID, 1) CF On CF.Agency_LinkNo=P.Agency_LinkNo",
     "Table(ProfilePassengerComm(P.ID, 1)) CF On CF.Agency_LinkNo=P.Agency_LinkNo",
     "select P.ID, CF.CommValue from MACROPROBE P Left Join @"},
    {"primary e-mail join", "%PRIMARYEMAILJOIN(P,ID,CE)%", "ProfilePassengerComm(P.ID, 3) CE On CE.Agency_LinkNo=P.Agency_LinkNo",
     "Table(ProfilePassengerComm(P.ID, 3)) CE On CE.Agency_LinkNo=P.Agency_LinkNo",
     "select P.ID, CE.CommValue from MACROPROBE P Left Join @"},
    {"a macro inside an earlier one's argument", "%ISBLANK(%SUBSTR(T.NAME,0,2)%)%",
     "(f_mid(T.NAME, 0, 2) is NULL or f_mid(T.NAME, 0, 2)='')", "substr(T.NAME, 0, 2) is NULL",
     "select ID from MACROPROBE T where @"},
    {"an argument quoting a closing parenthesis and percent sign", "%COALESCESTRINGS(T.NAME,'),%')%",
     "Case T.NAME when '' then '),%' else Coalesce(T.NAME, '),%') end", "Coalesce(T.NAME, '),%')",
     "select @ from MACROPROBE T"},
    {"macro names in literals, identifiers and comments stay as they are",
     "T.NAME <> '%HASH(T.CARDNO)%' /* %CURRENTDATE% */ and \"%ISBLANK(X)%\" = 1 and %ISNOTBLANK(T.NAME)%",
     "T.NAME <> '%HASH(T.CARDNO)%' /* %CURRENTDATE% */ and \"%ISBLANK(X)%\" = 1 and (T.NAME is not NULL and T.NAME<>'')",
     "T.NAME <> '%HASH(T.CARDNO)%' /* %CURRENTDATE% */ and \"%ISBLANK(X)%\" = 1 and T.NAME is not NULL",
     "select ID from MACROPROBE T where @"},
};

// Rows every test may read; tests that write use keys of their own.
const char *probeScript = R"(
CREATE TABLE MACROPROBE (
    ID              BIGINT NOT NULL PRIMARY KEY,
    AGENCY_LINKNO   BIGINT,
    NAME            VARCHAR(40),
    NOTES           BLOB SUB_TYPE TEXT,
    AMOUNT          NUMERIC(18,4),
    CARDNO          VARCHAR(30),
    CREATED         TIMESTAMP,
    "%ISBLANK(X)%"  INTEGER
);
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME, NOTES, AMOUNT, CARDNO, CREATED)
    VALUES (1, 7, 'Smith', 'Window seat, vegetarian', 10.5, '4111111111111111', '2024-03-05 10:00:00');
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME, NOTES) VALUES (2, 7, 'SMITHERS', '');
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME) VALUES (3, 7, 'O''Brien');
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME) VALUES (4, 7, '');
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME) VALUES (5, 7, NULL);
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME) VALUES (6, 7, '%CURRENTTIMESTAMP%');
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME) VALUES (7, 7, 'jones');
INSERT INTO MACROPROBE (ID, AGENCY_LINKNO, NAME) VALUES (5000000000, 7, 'Big');
COMMIT;
)";

/*
 * Stand-ins for the server functions and the communication procedure the
 * expansions call, made only where the schema does not declare them yet, with
 * the parameter shapes the expansions rely on (f_mid counts from 0).
 */
struct StandIn
{
    // Written in upper case because the catalog stores unquoted names that way and the lookup
    // compares exactly.
    const char *name;
    // Also decides which name column the lookup reads, so it must be spelled exactly as one of the
    // two catalog tables.
    const char *catalog; // RDB$FUNCTIONS or RDB$PROCEDURES
    // Run only when the lookup finds no routine of that name, since creating an existing one would
    // fail.
    const char *script;
};

// SET TERM moves the statement terminator to ^ so that the semicolons inside a routine body do not
// end the CREATE early. SUBSTRING counts from 1, hence FIRSTPOS + 1: F_MID('Smith', 0, 2) gives
// 'Sm'. PROFILEPASSENGERCOMM returns one row, such as '1/4' for profile 1 and type 4, with agency
// 7. That equals the AGENCY_LINKNO of the probe rows, so the joins and subselects find a match.
const StandIn standIns[] = {
    {"F_MID", "RDB$FUNCTIONS", R"(SET TERM ^ ;
CREATE FUNCTION F_MID (S VARCHAR(8191), FIRSTPOS INTEGER, CNT INTEGER) RETURNS VARCHAR(8191)
AS BEGIN RETURN SUBSTRING(S FROM FIRSTPOS + 1 FOR CNT); END^
SET TERM ; ^)"},
    {"F_FIXCCNO", "RDB$FUNCTIONS", R"(SET TERM ^ ;
CREATE FUNCTION F_FIXCCNO (S VARCHAR(40)) RETURNS VARCHAR(40)
AS BEGIN RETURN S; END^
SET TERM ; ^)"},
    {"F_HASHCCNO", "RDB$FUNCTIONS", R"(SET TERM ^ ;
CREATE FUNCTION F_HASHCCNO (S VARCHAR(40)) RETURNS VARCHAR(40)
AS BEGIN RETURN CAST(HASH(S) AS VARCHAR(40)); END^
SET TERM ; ^)"},
    {"PROFILEPASSENGERCOMM", "RDB$PROCEDURES", R"(SET TERM ^ ;
CREATE PROCEDURE PROFILEPASSENGERCOMM (PROFILENO BIGINT, COMMTYPE INTEGER)
RETURNS (COMMVALUE VARCHAR(200), AGENCY_LINKNO BIGINT)
AS BEGIN
    COMMVALUE = PROFILENO || '/' || COMMTYPE;
    AGENCY_LINKNO = 7;
    SUSPEND;
END^
SET TERM ; ^)"},
};

// Reads the first column of the remaining rows, in the order the server delivers them. The
// statement must already be executed, and its cursor is used up afterwards. No rows gives an empty
// list.
QList<qint64> ids(FbStatement &query)
{
    QList<qint64> result;
    while (query.next())
        result << query.value(0).toLongLong();
    return result;
}

} // namespace

// The tests below that need the server derive from this, so they all see the same database,
// including rows that an earlier test has committed.
class SqlMacrosTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The probe table comes after the schema scripts in the list. The missing routines are
        // added later, because only the finished schema can tell which ones it declares itself.
        createDatabase(schemaScripts() << QString::fromUtf8(probeScript));
        for (const StandIn &standIn : standIns) {
            // Kept outside the inner block so that the answer outlives the transaction that found
            // it.
            bool declared = false;
            {
                // The inner block ends this transaction and its statement before FbScript::run
                // changes the metadata, so the lookup holds nothing open while a routine is being
                // created.
                FbTransaction transaction(database(), {.readOnly = true});
                const QString catalog = QLatin1String(standIn.catalog);
                const QString column = catalog == u"RDB$FUNCTIONS" ? QStringLiteral("RDB$FUNCTION_NAME")
                                                                   : QStringLiteral("RDB$PROCEDURE_NAME");
                // Table and column names cannot be bound as parameters, so they are put into the
                // text, while the routine name is bound. The catalog pads its names with blanks,
                // which is why the column is trimmed before it is compared.
                FbStatement query(database(), transaction,
                                  QStringLiteral("select 1 from %1 where trim(%2) = :Name").arg(catalog, column));
                query.bindValue("Name", QString::fromLatin1(standIn.name));
                query.execute(transaction);
                declared = query.next();
            }
            if (!declared)
                FbScript::run(database(), QString::fromUtf8(standIn.script));
        }
    }

    /// The IDs of the probe rows below 100 that `condition` selects, with `values` bound.
    static QList<qint64> select(const QString &condition, const SqlBoundValues &values)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        // The limit of 100 hides the row 5000000000 and the rows that other tests insert at 200
        // and 300 to 302, so the expected lists do not depend on test order. The condition follows
        // "and" without parentheses, so it must not be empty, and one with an "or" at its top
        // level must bring its own. The ordering lets callers compare lists directly.
        FbStatement query(database(), transaction,
                          QStringLiteral("select T.ID from MACROPROBE T where T.ID < 100 and ") + condition
                              + QStringLiteral(" order by T.ID"));
        // Binds whatever the collection holds, so the condition should use all the values in it.
        // KeyListsAndListItemsAreBound shows the other way, for a statement that uses just some of
        // them.
        values.bindTo(query);
        query.execute(transaction);
        return ids(query);
    }
};

TEST(SqlMacros, ExpandsEachMacroForBothDatabaseTypes)
{
    for (const MacroCase &c : macroCases) {
        SCOPED_TRACE(c.name);
        // No parameters are passed, so NESTEDTIMESTAMPPARAM has no value to write out and leaves
        // ":FromDate" for both database types.
        EXPECT_EQ(ExpandSQLMacros(QString::fromUtf8(c.macro), FirebirdDb), QString::fromUtf8(c.firebird));
        EXPECT_EQ(ExpandSQLMacros(QString::fromUtf8(c.macro), OracleDb), QString::fromUtf8(c.oracle));
    }
}

TEST_F(SqlMacrosTest, EveryFirebirdExpansionRunsOnTheServer)
{
    // Text that looks right may still be refused by the server, for example for a wrong argument
    // count or type. This run catches that, and it does not check which rows come back.
    for (const MacroCase &c : macroCases) {
        SCOPED_TRACE(c.name);
        // The macro goes into the statement first and the whole statement is expanded afterwards,
        // as a caller would do it. "select 1 from @" becomes "select 1 from %GENERICTABLENAME%"
        // and then "select 1 from RDB$DATABASE".
        const QString sql =
            ExpandSQLMacros(QString::fromUtf8(c.probe).replace(u'@', QString::fromUtf8(c.macro)), FirebirdDb);
        // Caught inside the loop, so one refused statement is reported with its SQL and the
        // remaining cases still run.
        try {
            FbTransaction transaction(database(), {.readOnly = true});
            FbStatement query(database(), transaction, sql);
            query.execute(transaction);
            // Expressions in the select list are evaluated while rows are fetched, so an error in
            // one of them may show up only here and not on execute.
            while (query.next()) {
            }
        } catch (const Exception &error) {
            ADD_FAILURE() << sql.toStdString() << "\n" << error.message().toStdString();
        }
    }
}

TEST_F(SqlMacrosTest, BlankTestsAndCommunicationJoinsSelectTheExpectedRows)
{
    struct Case
    {
        const char *name;
        const char *sql;
        QList<qint64> expected;
    };
    // Row 4 has an empty name and row 5 has NULL, and both count as blank. For notes, row 2 is
    // empty and rows 3 to 7 are NULL. COALESCESTRINGS reaches 'none' by two paths: its "when ''"
    // branch for row 4 and its Coalesce for row 5. STARTINGWITH respects case, so 'SMITH' finds
    // SMITHERS in row 2 but not Smith in row 1.
    const Case cases[] = {
        {"blank", "select ID from MACROPROBE T where ID < 100 and %ISBLANK(T.NAME)% order by ID", {4, 5}},
        {"not blank", "select ID from MACROPROBE T where ID < 100 and %ISNOTBLANK(T.NAME)% order by ID", {1, 2, 3, 6, 7}},
        {"blank blob", "select ID from MACROPROBE T where ID < 100 and %ISBLANKBLOB(T.NOTES)% order by ID",
         {2, 3, 4, 5, 6, 7}},
        {"empty name falls back", "select ID from MACROPROBE T where ID < 100 and %COALESCESTRINGS(T.NAME,'none')% = 'none' order by ID",
         {4, 5}},
        {"starting with a literal", "select ID from MACROPROBE T where ID < 100 and %STARTINGWITH(T.NAME,'SMITH')% order by ID",
         {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction, ExpandSQLMacros(QString::fromUtf8(c.sql), FirebirdDb));
        query.execute(transaction);
        EXPECT_EQ(ids(query), c.expected);
    }
}

TEST_F(SqlMacrosTest, AMacroNameInsideAStringLiteralIsStoredAsWritten)
{
    // The same macro name stands once inside quotes and once outside. The first must reach the
    // table unchanged, and the second must become 'now', which the server converts to a timestamp
    // for the CREATED column.
    const QString sql = ExpandSQLMacros(
        QStringLiteral("insert into MACROPROBE (ID, NAME, CREATED) values (200, '%CURRENTTIMESTAMP%', %CURRENTTIMESTAMP%)"),
        FirebirdDb);
    {
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction, sql);
        insert.execute(transaction);
        // The check below reads in a transaction of its own, which sees the row only once it is
        // committed.
        transaction.commit();
    }
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement query(database(), transaction, "select NAME, CREATED from MACROPROBE where ID = 200");
    query.execute(transaction);
    // An assertion rather than an expectation, because reading column values without a current row
    // would make no sense.
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("%CURRENTTIMESTAMP%"));
    EXPECT_TRUE(query.value(1).toDateTime().isValid());
}

TEST_F(SqlMacrosTest, NestedTimestampParameterBecomesALiteralOnlyOnFirebirdWithParameters)
{
    // FromDate has a value and Unset is declared without one. Together with the undeclared name
    // Missing, they cover the three results on Firebird: a literal, NULL and an exception.
    Params params;
    params.createParam(ftDateTime, QStringLiteral("FromDate")).setValue(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    params.createParam(ftDateTime, QStringLiteral("Unset"));
    const QString macro = QStringLiteral("%NESTEDTIMESTAMPPARAM(FromDate)%");
    EXPECT_EQ(ExpandSQLMacros(macro, FirebirdDb, &params), QStringLiteral("timestamp '2024-03-05 07:08:09'"));
    // Oracle keeps the named parameter even when its value is at hand, so the caller still has to
    // bind it there.
    EXPECT_EQ(ExpandSQLMacros(macro, OracleDb, &params), QStringLiteral(":FromDate"));
    // No value is no date, not the first day of the calendar.
    EXPECT_EQ(ExpandSQLMacros(QStringLiteral("%NESTEDTIMESTAMPPARAM(Unset)%"), FirebirdDb, &params), QStringLiteral("NULL"));
    try {
        ExpandSQLMacros(QStringLiteral("%NESTEDTIMESTAMPPARAM(Missing)%"), FirebirdDb, &params);
        // Reached only when nothing was thrown. Without it the test would pass silently if an
        // unknown name were accepted.
        ADD_FAILURE() << "an unknown parameter was accepted";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Parameter 'Missing' not found"));
    }

    FbTransaction transaction(database(), {.readOnly = true});
    // The parameter sits in a subselect, and after expansion the statement has a literal there, so
    // nothing is bound before execute. Row 1 was created at 10:00:00 on 5 March 2024, after the
    // literal's 07:08:09. The other rows below 100 have no CREATED, and a comparison with NULL
    // does not select them.
    FbStatement query(database(), transaction,
                      ExpandSQLMacros(QStringLiteral("select T.ID from MACROPROBE T where T.ID < 100 and exists "
                                                     "(select 1 from RDB$DATABASE where T.CREATED >= %1)")
                                          .arg(macro),
                                      FirebirdDb, &params));
    query.execute(transaction);
    EXPECT_EQ(ids(query), QList<qint64>{1});
}

TEST(SqlMacros, MalformedMacrosRaiseTheirMessages)
{
    struct Case
    {
        const char *sql;
        const char *message;
    };
    // Parse errors quote the rest of the text from just after the opening parenthesis. Six
    // arguments are too many, while the five of "%PRIMARYCOMMJOIN(MacroProbe, ID, P, CX, 4)%" in
    // macroCases are accepted. A communication type left out is reported as 0, and 0 and 5 lie
    // just outside the types 1 to 4 used in macroCases. The phone macros report the name of the
    // general communication macro.
    const Case cases[] = {
        {"select %ISBLANK(T.NAME) from X", "ParseMacroParams Error: Missing closing %, T.NAME) from X"},
        {"where %ISBLANK(T.NAME% ", "ParseMacroParams Error: Missing closing )%, T.NAME% "},
        {"%SUBSTR(a,b,c,d,e,f)%", "ParseMacroParams Error: More than 5 arguments, a,b,c,d,e,f)%"},
        {"%SUBSTR(a)%", "Invalid Number of fields for SubStr Macro"},
        {"%HASH(a,b)%", "Invalid Number of fields for Hash Macro"},
        {"%COALESCESTRINGS(a)%", "Invalid Number of fields for CoalesceStrings Macro"},
        {"%ISNOTBLANKBLOB(a,b)%", "Invalid Number of fields for IsNotBlankBlob Macro"},
        {"%PRIMARYPHONESUBSELECT(P)%", "Invalid Number of fields for ExpandPrimaryCommSubselect Macro"},
        {"%PRIMARYCOMMSUBSELECT(P, ID)%", "Invalid Comm Type for ExpandPrimaryCommSubselect Macro: 0"},
        {"%PRIMARYCOMMSUBSELECT(P, ID, 5)%", "Invalid Comm Type for ExpandPrimaryCommSubselect Macro: 5"},
        {"%PRIMARYPHONEJOIN(P, ID)%", "Invalid Number of fields for ExpandPrimaryCommJoin Macro"},
        {"%PRIMARYCOMMJOIN(P, ID, CP, 0)%", "Invalid Comm Type for ExpandPrimaryCommJoin Macro: 0"},
    };
    for (const Case &c : cases) {
        // Bad arguments must be refused with the same message for both types, so a malformed macro
        // does not slip through on one database only.
        for (int databaseType : {FirebirdDb, OracleDb}) {
            SCOPED_TRACE(std::string(c.sql) + (databaseType == OracleDb ? " (Oracle)" : " (Firebird)"));
            try {
                ExpandSQLMacros(QString::fromUtf8(c.sql), databaseType);
                ADD_FAILURE() << "no error";
            } catch (const Exception &error) {
                EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
            }
        }
    }
}

TEST(SqlMacros, StringCompareConditionsForBothDatabaseTypes)
{
    struct Case
    {
        const char *name;
        const char *column;
        const char *value;
        int mode;
        // For a single comparison, a name given here is written into the condition and nothing is
        // bound: the caller supplies the value. When it is empty, the value itself is bound as
        // Value_1. For In it is only the stem of the generated names, so "Codes" yields Codes_1
        // and Codes_2, and the items are bound.
        const char *paramName;
        bool isBlob;
        bool caseInsensitive;
        // States that the column already holds upper-case text. The value is then bound
        // upper-cased, "ab" as "AB", and the column is not wrapped in Upper.
        bool columnIsUpper;
        const char *firebird;
        const char *oracle;
        // The values expected in SqlBoundValues, in the order they were added. It stays empty
        // where the condition refers to the caller's parameter or needs no value.
        QVariantList bound;
    };
    // An empty value changes the kind of condition: Equal becomes the blank test, Not In the
    // not-blank test, and Starting With disappears. In skips empty items, so "a,,b" binds A and B.
    // Equal on a Firebird blob writes the value's length into the text, 3 for "abc", and compares
    // just that many leading characters. Starting With without case yields a double Upper on
    // Oracle, because the condition is already upper-cased when the macro adds its own.
    const Case cases[] = {
        {"equal to a parameter without case", "T.NAME", "x", scmEqual, "Name", false, true, false,
         "Upper(T.NAME) = Upper(:Name)", "Upper(T.NAME) = Upper(:Name)", {}},
        {"not equal on an upper-case column binds the value upper-cased", "T.NAMEUPPER", "ab", scmNotEqual, "", false,
         false, true, "(T.NAMEUPPER <> :Value_1 or T.NAMEUPPER Is Null)",
         "(T.NAMEUPPER <> :Value_1 or T.NAMEUPPER Is Null)", {"AB"}},
        {"equal with an empty value is the blank test", "T.NAME", "", scmEqual, "Name", false, false, false,
         "(T.NAME is NULL or T.NAME='')", "T.NAME is NULL", {}},
        {"not in with an empty value is the not-blank test", "T.NAME", "", scmNotIn, "", false, false, false,
         "(T.NAME is not NULL and T.NAME<>'')", "T.NAME is not NULL", {}},
        {"blank blob", "T.NOTES", "", scmBlank, "", true, false, false, "(T.NOTES is NULL or Upper(T.NOTES)='')",
         "T.NOTES is NULL", {}},
        {"equal on a blob compares as many characters as the value has", "T.NOTES", "abc", scmEqual, "", true, false,
         false, "f_mid(T.NOTES, 0, 3) = :Value_1", "T.NOTES = :Value_1", {"abc"}},
        {"starting with a parameter without case", "T.NAME", "x", scmStartingWith, "Name", false, true, false,
         "Upper(T.NAME) starting with Upper(:Name)", "Upper(T.NAME) like Upper(Upper(:Name))||'%'", {}},
        {"containing leaves case to the comparison", "T.NAME", "x", scmContains, "Name", false, true, false,
         "T.NAME containing :Name", "Upper(T.NAME) like '%'||Upper(:Name)||'%'", {}},
        {"not containing a value", "T.NAME", "it's", scmNotContaining, "", false, false, false,
         "T.NAME not containing :Value_1", "Upper(T.NAME) not like '%'||Upper(:Value_1)||'%'", {"it's"}},
        {"starting with an empty value is no condition", "T.NAME", "", scmStartingWith, "Name", false, false, false, "",
         "", {}},
        {"in binds each non-empty item upper-cased", "T.CODE", "a,,b", scmIn, "Codes", false, false, false,
         "T.CODE In (:Codes_1,:Codes_2)", "T.CODE In (:Codes_1,:Codes_2)", {"A", "B"}},
        {"not in keeps rows without a value", "T.CODE", "a", scmNotIn, "", false, false, false,
         "(T.CODE Not In (:Value_1) Or T.CODE Is NULL)", "(T.CODE Not In (:Value_1) Or T.CODE Is NULL)", {"A"}},
        {"ignore", "T.NAME", "x", scmIgnore, "", false, false, false, "", "", {}},
    };
    for (const Case &c : cases) {
        for (int databaseType : {FirebirdDb, OracleDb}) {
            SCOPED_TRACE(std::string(c.name) + (databaseType == OracleDb ? " (Oracle)" : " (Firebird)"));
            // A fresh collection for each pass, because the number in a generated name counts the
            // values already held. A shared one would give Value_2 where the table expects
            // Value_1.
            SqlBoundValues values;
            const QString sql = BuildStringCompareCondition(
                QString::fromUtf8(c.column), QString::fromUtf8(c.value), c.mode, databaseType,
                QString::fromUtf8(c.paramName), c.isBlob, c.caseInsensitive, c.columnIsUpper, values);
            EXPECT_EQ(sql, QString::fromUtf8(databaseType == OracleDb ? c.oracle : c.firebird));
            QVariantList bound;
            for (const TQueryParam &param : values.params())
                bound << param.value;
            EXPECT_EQ(bound, c.bound);
        }
    }
}

TEST_F(SqlMacrosTest, StringCompareValuesAreBoundAndNeverPartOfTheText)
{
    struct Case
    {
        const char *name;
        const char *column;
        const char *value;
        int mode;
        bool isBlob;
        bool caseInsensitive;
        QList<qint64> expected;
    };
    // Row 5 has a NULL name and shows the difference between the negated modes. Not Equal and Not
    // In add an "Is NULL" test and keep it, while Not Starting With and Not Containing drop it.
    // Containing ignores case even with the flag off, so "mit" finds SMITHERS too. "Window seat"
    // equals the notes of row 1 because only the first 11 characters of the blob are compared.
    const Case cases[] = {
        {"a quote in the value", "T.NAME", "O'Brien", scmEqual, false, false, {3}},
        {"a macro name in the value", "T.NAME", "%CURRENTTIMESTAMP%", scmEqual, false, false, {6}},
        {"equal without case", "T.NAME", "smith", scmEqual, false, true, {1}},
        {"not equal keeps rows without a name", "T.NAME", "Smith", scmNotEqual, false, false, {2, 3, 4, 5, 6, 7}},
        {"blank", "T.NAME", "", scmBlank, false, false, {4, 5}},
        {"starting with, case sensitive", "T.NAME", "Smi", scmStartingWith, false, false, {1}},
        {"starting with without case", "T.NAME", "smith", scmStartingWith, false, true, {1, 2}},
        {"containing", "T.NAME", "mit", scmContains, false, false, {1, 2}},
        {"in without case", "T.NAME", "smith,JONES", scmIn, false, true, {1, 7}},
        {"not in without case", "T.NAME", "smith,jones", scmNotIn, false, true, {2, 3, 4, 5, 6}},
        {"not starting with", "T.NAME", "SMITH", scmNotStartingWith, false, true, {3, 4, 6, 7}},
        {"not containing text that would end a literal", "T.NAME", "' or 1=1 --", scmNotContaining, false, false,
         {1, 2, 3, 4, 6, 7}},
        {"containing text that would end a literal", "T.NAME", "' or ''='", scmContains, false, false, {}},
        {"blob starting characters", "T.NOTES", "Window seat", scmEqual, true, false, {1}},
        {"blob starting with", "T.NOTES", "window", scmStartingWith, true, true, {1}},
        {"blob containing", "T.NOTES", "VEGETARIAN", scmContains, true, false, {1}},
        {"blob blank", "T.NOTES", "", scmBlank, true, false, {2, 3, 4, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SqlBoundValues values;
        const QString value = QString::fromUtf8(c.value);
        // The empty parameter name makes the builder bind the value itself, which is what this
        // test is about.
        const QString condition = BuildStringCompareCondition(QString::fromUtf8(c.column), value, c.mode, FirebirdDb, {},
                                                              c.isBlob, c.caseInsensitive, false, values);
        // Each string contains the empty string, so the check below would fail for the blank
        // cases.
        if (!value.isEmpty()) {
            EXPECT_FALSE(condition.contains(value, Qt::CaseInsensitive)) << condition.toStdString();
        }
        // A condition the server refuses is reported with its text, and the loop goes on to the
        // next case.
        try {
            EXPECT_EQ(select(condition, values), c.expected);
        } catch (const Exception &error) {
            ADD_FAILURE() << condition.toStdString() << "\n" << error.message().toStdString();
        }
    }
}

TEST_F(SqlMacrosTest, ListCompareConditionsBindEveryItem)
{
    struct Case
    {
        const char *name;
        const char *list;
        int mode;
        bool caseInsensitive;
        QList<qint64> expected;
    };
    // Double quotes keep a comma inside an item, so "Smith,jones" is one name that no row has, and
    // the row named Big lies beyond the limit of select. Not In for a list leaves out row 5 with
    // its NULL name, unlike BuildStringCompareCondition, which keeps it. In the last case "mit"
    // removes rows 1 and 2, the single quote removes row 3, and NULL removes row 5.
    const Case cases[] = {
        {"equal to any, an item quoted", "Smith,\"O'Brien\"", scmEqual, false, {1, 3}},
        {"a quoted item may hold a comma", "\"Smith,jones\",Big", scmIn, false, {}},
        {"not in without case", "smith,jones", scmNotIn, true, {2, 3, 4, 6}},
        {"starting with any", "smi,jo", scmStartingWith, true, {1, 2, 7}},
        {"containing none", "mit,'", scmNotContaining, true, {4, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SqlBoundValues values;
        const QString condition = BuildListCompareCondition(QStringLiteral("T.NAME"), QString::fromUtf8(c.list),
                                                            c.caseInsensitive, FirebirdDb, c.mode, false, values);
        // Stricter than looking for the items themselves: with no single quote in the text, there
        // can be no string literal in it at all.
        EXPECT_FALSE(condition.contains(u'\'')) << condition.toStdString();
        EXPECT_EQ(select(condition, values), c.expected);
    }

    SqlBoundValues values;
    // Starting With has no list form in SQL, so each item gets a comparison of its own, joined by
    // "or". The outer parentheses keep that "or" together when the caller adds further conditions
    // with "and".
    EXPECT_EQ(BuildListCompareCondition(QStringLiteral("T.NAME"), QStringLiteral("a,b"), true, OracleDb, scmStartingWith,
                                        false, values),
              QStringLiteral("((Upper(T.NAME) like Upper(:Value_1)||'%') or (Upper(T.NAME) like Upper(:Value_2)||'%'))"));
    try {
        // A blank test has no use for items, so asking for one with a list raises an exception.
        BuildListCompareCondition(QStringLiteral("T.NAME"), QStringLiteral("a,b"), false, FirebirdDb, scmBlank, false,
                                  values);
        ADD_FAILURE() << "blank accepted for a list";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Only In, Not In, Is Equal To, Is Not Equal To are valid conditions for list"));
    }
}

TEST_F(SqlMacrosTest, KeyListsAndListItemsAreBound)
{
    SqlBoundValues values;
    int count = 0;
    QString list;
    // Blanks around an item are accepted. The second key does not fit into 32 bits, so it shows
    // that keys are converted and bound as 64-bit numbers.
    NormalizeValueList(QStringLiteral("1, 5000000000 ,3"), count, list, values, QStringLiteral("Key"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list, QStringLiteral("(:Key_1,:Key_2,:Key_3)"));
    // Stored as Key_2 and found as key_2: the lookup ignores case.
    EXPECT_EQ(values.value(QStringLiteral("key_2")), QVariant(qint64(5000000000)));

    // The index counts from 0, so 1 picks O'Brien. The generated name ends in 4 because the three
    // keys are already in the same collection, whatever their stem.
    const QString item = ListItemCondition(QStringLiteral("T.NAME"), 1, QStringLiteral("x,O'Brien,y"), values);
    EXPECT_EQ(item, QStringLiteral("T.NAME=:Value_4"));
    // The parentheses are needed because select puts the text after "and"; without them the "or"
    // would escape the limit on the ID. Here that limit removes the key 5000000000, which the next
    // query, having no limit, does return.
    EXPECT_EQ(select(QStringLiteral("(T.ID in %1 or %2)").arg(list, item), values), (QList<qint64>{1, 3}));
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement query(database(), transaction, QStringLiteral("select ID from MACROPROBE where ID in ") + list);
    // The collection also holds Value_4, which this statement does not mention. Going by the names
    // in the statement binds just the three keys.
    for (const QString &name : query.parameterNames())
        query.bindValue(name, values.value(name));
    query.execute(transaction);
    EXPECT_EQ(ids(query), (QList<qint64>{1, 3, 5000000000}));
}

TEST(SqlMacros, KeyListsRefuseItemsThatAreNoWholeNumbers)
{
    // A word, an empty item, a fraction and a number too large for 64 bits. An empty item inside a
    // list is an error, although a completely empty list is not.
    for (const char *text : {"1,x", "1,,2", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        SqlBoundValues values;
        int count = -1;
        QString list = QStringLiteral("unchanged");
        EXPECT_THROW(NormalizeValueList(QString::fromUtf8(text), count, list, values), ConversionError);
    }
    SqlBoundValues values;
    // Starts at -1 so that the 0 expected below can only come from the call. An empty text yields
    // empty SQL rather than "()", so the caller has to check the count before writing "in".
    int count = -1;
    QString list;
    NormalizeValueList({}, count, list, values);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list, QString());
    EXPECT_TRUE(values.isEmpty());
}

TEST(SqlMacros, ListItemsAndValueListsSplitAsWritten)
{
    // Double quotes protect a comma and are removed from the item. An empty item keeps its place,
    // which matters to callers that pick by index, and a single quote is an ordinary character.
    EXPECT_EQ(SplitValueList(QStringLiteral("a,\"b,c\",,d'e")), (QStringList{"a", "b,c", "", "d'e"}));
    // An empty text has no items, as opposed to one empty item.
    EXPECT_EQ(SplitValueList({}), QStringList());

    SqlBoundValues values;
    int count = 0;
    QString list;
    QuotedValueList(QStringLiteral("a,\"b,c\""), count, list, values);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list, QStringLiteral("(:Value_1,:Value_2)"));
    EXPECT_EQ(values.value(QStringLiteral("Value_2")), QVariant(QStringLiteral("b,c")));

    // -1 and 5 lie outside the three items, and 1 points at the empty one. All three give no
    // condition instead of an exception.
    for (int index : {-1, 1, 5}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ListItemCondition(QStringLiteral("C"), index, QStringLiteral("a,,c"), values), QString());
    }
    // Still the two values from QuotedValueList: a call that returns no condition must not leave a
    // value behind that no statement names.
    EXPECT_EQ(values.count(), 2);
}

TEST(SqlMacros, RangeConditions)
{
    const QDateTime march5(QDate(2024, 3, 5), QTime(0, 0));
    const QDateTime march9(QDate(2024, 3, 9), QTime(0, 0));
    // Treated like a missing date, so a range whose two ends both hold it gives no condition.
    const QDateTime dayZero(QDate(1899, 12, 30), QTime(0, 0));
    struct DateCase
    {
        const char *name;
        QDateTime from;
        QDateTime to;
        bool isTimestamp;
        const char *expected;
    };
    // When the dates are reversed, the parameter names change places in the text and the values
    // stay where they are. For timestamps the end is "less than the last day plus one", so times
    // during that day are included. That is why two equal dates still need both bounds there,
    // while plain dates shorten to "D=:FromDate".
    const DateCase dateCases[] = {
        {"both", march5, march9, false, "D Between :FromDate and :ToDate"},
        {"from later than to", march9, march5, false, "D Between :ToDate and :FromDate"},
        {"equal", march5, march5, false, "D=:FromDate"},
        {"from only", march5, {}, false, "D>=:FromDate"},
        {"to only", {}, march9, false, "D<=:ToDate"},
        {"day zero is no date", dayZero, dayZero, false, ""},
        {"timestamp, both", march9, march5, true, "D >= :ToDate and D <:FromDate+1"},
        {"timestamp, equal", march5, march5, true, "D >= :FromDate and D <:ToDate+1"},
        {"timestamp, to only", dayZero, march9, true, "D<:ToDate+1"},
    };
    for (const DateCase &c : dateCases) {
        SCOPED_TRACE(c.name);
        Params params;
        // Both parameters are created even when a side has no date, because the builder looks at
        // their values to choose the form of the condition.
        params.createParam(ftDateTime, QStringLiteral("FromDate")).setValue(c.from);
        params.createParam(ftDateTime, QStringLiteral("ToDate")).setValue(c.to);
        EXPECT_EQ(BuildDateRangeCondition(QStringLiteral("D"), params, QStringLiteral("FromDate"),
                                          QStringLiteral("ToDate"), c.isTimestamp),
                  QString::fromUtf8(c.expected));
    }

    struct NumberCase
    {
        const char *name;
        QVariant from;
        QVariant to;
        const char *expected;
    };
    // Zero has two meanings. Next to a positive number it leaves that side open, so 5 and 0 give
    // "N>=:Lo". After a negative start it is a real end, so -2 and 0 give a Between. Zero with a
    // NULL end is a search for 0, and only two NULLs give no condition.
    const NumberCase numberCases[] = {
        {"both null", {}, {}, ""},
        {"from 0 given", 0, {}, "N=:Lo"},
        {"equal", 5, 5, "N=:Lo"},
        {"from only", 5, 0, "N>=:Lo"},
        {"to only", 0, 5, "N<=:Hi"},
        {"reversed", 9, 3, "N Between :Hi and :Lo"},
        {"negative from", -2, 0, "N Between :Lo and :Hi"},
    };
    for (const NumberCase &c : numberCases) {
        SCOPED_TRACE(c.name);
        Params params;
        params.createParam(ftLargeint, QStringLiteral("Lo")).setValue(c.from);
        params.createParam(ftLargeint, QStringLiteral("Hi")).setValue(c.to);
        EXPECT_EQ(BuildNumberRangeCondition(QStringLiteral("N"), params, QStringLiteral("Lo"), QStringLiteral("Hi")),
                  QString::fromUtf8(c.expected));
    }

    struct ValueCase
    {
        qint64 from;
        qint64 to;
        const char *expected;
        QVariantList bound;
    };
    // Plain numbers cannot be NULL, so 0 and 0 mean equal to 0. Reversed ends are sorted before
    // they are bound: 9 and 3 bind 3 as Value_1 and 9 as Value_2. This differs from the parameter
    // version above, which swaps the names.
    const ValueCase valueCases[] = {
        {0, 0, "N=:Value_1", {qint64(0)}},
        {7, 0, "N>=:Value_1", {qint64(7)}},
        {0, 7, "N<=:Value_1", {qint64(7)}},
        {9, 3000000000, "N Between :Value_1 and :Value_2", {qint64(9), qint64(3000000000)}},
        {9, 3, "N Between :Value_1 and :Value_2", {qint64(3), qint64(9)}},
    };
    for (const ValueCase &c : valueCases) {
        SCOPED_TRACE(c.expected);
        SqlBoundValues values;
        EXPECT_EQ(BuildValueRangeCondition(QStringLiteral("N"), c.from, c.to, values), QString::fromUtf8(c.expected));
        QVariantList bound;
        for (const TQueryParam &param : values.params())
            bound << param.value;
        EXPECT_EQ(bound, c.bound);
    }
}

TEST_F(SqlMacrosTest, TimestampRangeIncludesTheWholeLastDay)
{
    {
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction, "insert into MACROPROBE (ID, CREATED) values (:Id, :Created)");
        // The rows sit on the edges of the range: the first moment of 1 June, the last second of 3
        // June and midnight of 4 June. A range up to 3 June must include 301 and leave out 302.
        const QList<QPair<qint64, QDateTime>> rows = {
            {300, QDateTime(QDate(2023, 6, 1), QTime(0, 0))},
            {301, QDateTime(QDate(2023, 6, 3), QTime(23, 59, 59))},
            {302, QDateTime(QDate(2023, 6, 4), QTime(0, 0))},
        };
        // One prepared statement serves all rows, with both parameters bound anew before each
        // execute.
        for (const auto &row : rows) {
            insert.bindValue("Id", row.first);
            insert.bindValue("Created", row.second);
            insert.execute(transaction);
        }
        // The queries below run in transactions of their own and see these rows only after the
        // commit.
        transaction.commit();
    }
    struct Case
    {
        const char *name;
        QDate from;
        QDate to;
        QList<qint64> expected;
    };
    const Case cases[] = {
        {"both", QDate(2023, 6, 1), QDate(2023, 6, 3), {300, 301}},
        {"reversed", QDate(2023, 6, 3), QDate(2023, 6, 1), {300, 301}},
        {"one day", QDate(2023, 6, 3), QDate(2023, 6, 3), {301}},
        {"to only", QDate(), QDate(2023, 6, 3), {300, 301}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Params params;
        // A missing start is passed as a NULL value in a parameter that still exists, so the
        // builder finds the name and writes only the upper bound.
        params.createParam(ftDateTime, QStringLiteral("FromDate"))
            .setValue(c.from.isValid() ? QVariant(QDateTime(c.from, QTime(0, 0))) : QVariant());
        params.createParam(ftDateTime, QStringLiteral("ToDate")).setValue(QDateTime(c.to, QTime(0, 0)));
        const QString condition = BuildDateRangeCondition(QStringLiteral("CREATED"), params, QStringLiteral("FromDate"),
                                                          QStringLiteral("ToDate"), true);
        FbTransaction transaction(database(), {.readOnly = true});
        // The ID range keeps out row 1 and row 200, which have a CREATED value too and belong to
        // other tests.
        FbStatement query(database(), transaction,
                          QStringLiteral("select ID from MACROPROBE where ID between 300 and 399 and ") + condition
                              + QStringLiteral(" order by ID"));
        // The names come from the statement, since the condition may use only one of the two. In
        // the "to only" case just ToDate appears, and binding FromDate would name a parameter the
        // statement lacks.
        for (const QString &name : query.parameterNames())
            query.bindValue(name, params.findParam(name)->value());
        query.execute(transaction);
        EXPECT_EQ(ids(query), c.expected);
    }
}

TEST(SqlMacros, ClauseBuildersAndLiterals)
{
    // The last argument chooses between an inner and a left join. The clause starts with a blank
    // so that it can be appended directly to a from clause.
    EXPECT_EQ(BuildJoinClause("ActDateTime", "AD", "AD.Activity_LinkNo=A.ActivityNo", true),
              QStringLiteral(" Join ActDateTime AD On AD.Activity_LinkNo=A.ActivityNo"));
    EXPECT_EQ(BuildJoinClause("ActivityInvoice", "AI", "AI.Activity_LinkNo=A.ActivityNo", false),
              QStringLiteral(" Left Join ActivityInvoice AI On AI.Activity_LinkNo=A.ActivityNo"));
    // Without a condition the word On is left out as well.
    EXPECT_EQ(BuildJoinClause("GroupType", "GT", {}, true), QStringLiteral(" Join GroupType GT"));
    // Empty conditions are skipped together with their connector, so callers can pass the result
    // of a builder that had nothing to say. Where is written only if something remains.
    EXPECT_EQ(BuildWhereClause({"", "A=1", "", "B=:B"}, "and"), QStringLiteral("Where A=1 and B=:B"));
    EXPECT_EQ(BuildWhereClause({"", ""}, "and"), QString());
    EXPECT_EQ(JoinConditions({"A=1", "B=2"}, "Or"), QStringLiteral("A=1 Or B=2"));
    // Each single quote is doubled, which keeps it inside the SQL literal.
    EXPECT_EQ(QuotedSQLStr("O'Brien's"), QStringLiteral("'O''Brien''s'"));
    // The 789 milliseconds are cut off, not rounded up to the next second.
    EXPECT_EQ(TimestampLiteral(QDateTime(QDate(2024, 12, 31), QTime(23, 5, 6, 789))),
              QStringLiteral("timestamp '2024-12-31 23:05:06'"));
}

TEST(SqlMacros, BoundValueNamesStayUniqueAcrossStems)
{
    SqlBoundValues values;
    EXPECT_EQ(values.add(QStringLiteral("Code"), 1), QStringLiteral("Code_1"));
    EXPECT_EQ(values.add(QStringLiteral("Code"), 2), QStringLiteral("Code_2"));
    // The number comes from one counter for the whole collection, not one for each stem, and an
    // empty stem becomes Value. The third value is therefore Value_3 although it is the first with
    // that stem, and the name Code_3 does not exist.
    EXPECT_EQ(values.add({}, 3), QStringLiteral("Value_3"));
    EXPECT_EQ(values.add(QStringLiteral("Value"), 4), QStringLiteral("Value_4"));
    EXPECT_EQ(values.count(), 4);
    EXPECT_EQ(values.value(QStringLiteral("CODE_2")), QVariant(2));
    EXPECT_FALSE(values.contains(QStringLiteral("Code_3")));
}
