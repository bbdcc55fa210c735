/*
 * Checks a Firebird schema for travel bookings through real SQL: column types, key widths,
 * generators, foreign keys, cascading deletes, inherited agency numbers and computed reservation
 * totals. The tests that write rows do so in a single transaction, which they roll back at the end
 * instead of committing. Several of them build the same record with `resCardRows`, whose fixed key
 * offsets `rowsOf` and the tests then rely on to find a given row. The profile and traveler a
 * record points to must be inserted before it. Statements expected to succeed go through `run` or
 * straight to `execute`, those expected to break a link through `expectForeignKeyRefusal`.
 */
#include "data/schematestfixture.h"

namespace {

// Firebird's error code for a violated foreign key.
constexpr qint64 ForeignKeyViolation = 335544466;

// Keys beyond 32 bits, so a narrowed column or generator shows.
constexpr qint64 Big = 4294967296;

// Returns the key as decimal text because the tests build their SQL by concatenation.
QString key(qint64 offset)
{
    // Offset 1 gives "4294967297". Stored in 32 bits it would come back as 1, so a lookup by the
    // full key would miss the row.
    return QString::number(Big + offset);
}

// Every table the res card script makes, and whether its rows belong to an agency.
struct ResCardTable
{
    const char *name;
    // Handed to the fixture's check together with the table name, so a wrong flag makes the test
    // expect the wrong agency rule for that table.
    bool agencyOwned;
};

// TRAVELCATEGORY is the one entry that is not agency owned. A table added here is picked up by the
// key check without further code.
const ResCardTable ResCardTables[] = {
    {"TRAVELCATEGORY", false},    {"RESCARD", true},           {"RESCARDPASSENGERS", true},
    {"RESCARDDESTINATION", true}, {"RESCARDMOREFIELD", true},  {"RESRVTNPASSENGERS", true},
    {"RESCARDAMOUNT", true},      {"RESCARDPROVIDER", true},   {"RESCARDSEGMENT", true},
    {"RESPROVPASSENGERS", true},
};

} // namespace

// Holds only static helpers that take the transaction as an argument, so they keep no state
// between calls and each test decides how long its rows live.
class ResCardSchemaTest : public SchemaTestFixture
{
protected:
    // Runs the statements in order and stops at the first that throws. The ASSERT macro needs a
    // function returning void and leaves only this function, so the calling test carries on after
    // a failure and its later expectations may then fail as a consequence.
    static void run(FbTransaction &transaction, const QStringList &statements)
    {
        for (const QString &sql : statements) {
            // Adds the statement's text to a failure message, since the assertion alone would show
            // only the expression `execute(transaction, sql)`.
            SCOPED_TRACE(sql.toStdString());
            ASSERT_NO_THROW(execute(transaction, sql));
        }
    }

    /// Runs `sql` and expects the database to refuse it for a foreign key.
    static void expectForeignKeyRefusal(FbTransaction &transaction, const QString &sql)
    {
        SCOPED_TRACE(sql.toStdString());
        // Firebird undoes just the refused statement, so the transaction and the rows written
        // earlier in it stay usable and several refusals can be tested in a row.
        try {
            execute(transaction, sql);
            // Reached only when `execute` returned normally. The failure is not fatal, so the test
            // goes on with the effect of the accepted statement in place.
            ADD_FAILURE() << "The statement was not refused.";
        } catch (const EVelorDatabaseException &error) {
            // Checks the code and not merely that something was thrown: a misspelled column or a
            // missing required value would also raise a database error, but for the wrong reason.
            // The message is printed when the code differs.
            EXPECT_TRUE(error.hasGdsCode(ForeignKeyViolation)) << error.message().toStdString();
        }
    }

    /**
     * A client profile with one traveler, and a res card of it numbered
     * `resCard` holding one row of every kind: a profile traveler and a
     * name-only one, a reservation with an itemized amount, a provider with a
     * segment and both travelers on it, per-traveler pricing, a value of the
     * reservation and one of the res card, a destination and an attachment.
     * Every other key is `resCard` plus a small offset.
     */
    static QStringList resCardRows(qint64 resCard, qint64 profile, qint64 passenger)
    {
        // Both ids are used as text many times below. The profile serves twice, as the client of
        // the res card and as the vendor of its reservation.
        const QString r = QString::number(resCard);
        const QString p = QString::number(profile);
        // Offsets 0 to 14 are taken, so records in one test need start keys at least 15 apart.
        // With a start of Big + 100 the reservation is Big + 103 and its provider Big + 105.
        const auto k = [resCard](int offset) { return QString::number(resCard + offset); };
        // Parents come before children, because Firebird checks a foreign key as each statement
        // runs: res card, travelers, reservation, then the rows that link to those. Tests address
        // rows by these offsets, so renumbering one here means changing `rowsOf` and the tests as
        // well.
        return {
            "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE) values (" + r + ", " + p + ", 'Fjords')",
            "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSNAME, SORTNO) "
            "values (" + k(1) + ", " + r + ", " + QString::number(passenger) + ", 'DOE/JANE', 1)",
            "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, SORTNO) values (" + k(2)
                + ", " + r + ", 'DOE/JOHN', 2)",
            "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO) values (" + k(3) + ", "
                + r + ", " + p + ")",
            "insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, DESCRIPTION, BASE, QTY) values (" + k(4) + ", "
                + k(3) + ", 'Port fee', 12.5, 100)",
            "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME) values (" + k(5)
                + ", " + k(3) + ", 'MS Nordlys')",
            "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, ENDCITY) values (" + k(6)
                + ", " + k(5) + ", 'BGO', 'KKN')",
            "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, SEATNO) "
            "values (" + k(7) + ", " + k(5) + ", " + k(1) + ", '12A')",
            "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, SEATNO) "
            "values (" + k(8) + ", " + k(5) + ", " + k(2) + ", '12B')",
            "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, BASE) "
            "values (" + k(9) + ", " + k(3) + ", " + k(1) + ", 150000)",
            "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, BASE) "
            "values (" + k(10) + ", " + k(3) + ", " + k(2) + ", 150000)",
            "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARD_LINKNO, RESERVATION_LINKNO, FIELDVALUE) "
            "values (" + k(11) + ", " + r + ", " + k(3) + ", 'Cabin 4')",
            "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARD_LINKNO, FIELDVALUE) values (" + k(12) + ", "
                + r + ", 'Honeymoon')",
            "insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION) values (" + k(13)
                + ", " + r + ", 'Norway')",
            "insert into ATTACHMENT (ATTACHNO, FILENAME) values (" + k(14) + ", 'itinerary.pdf')",
            "insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO) values (" + k(14) + ", " + r + ")",
        };
    }

    /// Rows of the record `resCardRows` made for `resCard` left in each of its tables.
    static QList<qint64> rowsOf(FbTransaction &transaction, qint64 resCard)
    {
        // Offsets 3 and 5 are the reservation and provider keys from `resCardRows`. Computing
        // them, instead of joining through the parent tables, keeps orphans visible: a segment
        // left behind after its provider was deleted would still be counted.
        const QString r = QString::number(resCard);
        const QString reservation = QString::number(resCard + 3);
        const QString provider = QString::number(resCard + 5);
        // The order of the queries is the order of the returned counts, and the expected lists in
        // the tests depend on it. The two RESCARDMOREFIELD rows are looked up by their own keys,
        // so they would be found even if a delete merely cleared their links. ATTACHMENT itself is
        // not counted here, only the link to it.
        const QStringList queries = {
            "select count(*) from RESCARD where RESCARDNO = " + r,
            "select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = " + r,
            "select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = " + r,
            "select count(*) from RESCARDAMOUNT where RESERVATION_LINKNO = " + reservation,
            "select count(*) from RESCARDPROVIDER where RESERVATION_LINKNO = " + reservation,
            "select count(*) from RESCARDSEGMENT where PROVIDER_LINKNO = " + provider,
            "select count(*) from RESPROVPASSENGERS where PROVIDER_LINKNO = " + provider,
            "select count(*) from RESRVTNPASSENGERS where RESERVATION_LINKNO = " + reservation,
            "select count(*) from RESCARDMOREFIELD where RESCARDMOREFIELDNO in (" + QString::number(resCard + 11)
                + ", " + QString::number(resCard + 12) + ")",
            "select count(*) from RESCARDDESTINATION where RESCARD_LINKNO = " + r,
            "select count(*) from ATTACHMENTRESCARD where RESCARD_LINKNO = " + r,
        };
        // One count per query, zero where no row is left, so the list has the same length before
        // and after a delete.
        QList<qint64> result;
        for (const QString &sql : queries)
            result << count(transaction, sql);
        return result;
    }

};

TEST_F(ResCardSchemaTest, ResCardTableHasEveryColumnWithItsType)
{
    // The whole map is compared, so an extra column fails the test just as a missing or retyped
    // one does. Column order plays no part, because QMap sorts by name. A column added to the
    // table must be added here too.
    const QMap<QString, QString> expected = {
        {"RESCARDNO", "BIGINT"},
        {"PROFILE_LINKNO", "BIGINT"},
        {"STATUS", "INTEGER"},
        {"TRIPLOCATOR", "VARCHAR(20)"},
        {"TRIPTITLE", "VARCHAR(30)"},
        {"CREATEDATE", "TIMESTAMP"},
        {"DESTINATIONBYREGION", "VARCHAR(30)"},
        {"TRIPSOURCE", "VARCHAR(30)"},
        {"GROUPNAME", "VARCHAR(128)"},
        {"BILLTOADDRESS", "VARCHAR(256)"},
        {"SHIPTOADDRESS", "VARCHAR(256)"},
        {"RESCYCLE", "VARCHAR(30)"},
        {"CREATEAGENT_LINKNO", "BIGINT"},
        {"BRANCH_LINKNO", "BIGINT"},
        {"TRIPSTARTDATE", "TIMESTAMP"},
        {"TRIPENDDATE", "TIMESTAMP"},
        {"USEPROFBILLTO", "CHAR(1)"},
        {"USEPROFSHIPTO", "CHAR(1)"},
        {"AGENTREMARKS", "BLOB SUB_TYPE TEXT"},
        {"CLIENTFEEDBACK", "BLOB SUB_TYPE TEXT"},
        {"AGENCY_LINKNO", "BIGINT"},
        {"REGION_LINKNO", "BIGINT"},
        {"ALLOWTRACKFOREIGNCURR", "CHAR(1)"},
        {"DATECHANGEFLAG", "INTEGER"},
        {"ROWSTAMP", "TIMESTAMP"},
    };
    EXPECT_EQ(declaredTypes("RESCARD"), expected);
}

TEST_F(ResCardSchemaTest, KeysAndLinksAre64BitAndAgencyRowsNeedTheirAgency)
{
    // Text columns that end like keys.
    const QStringList notKeys = {"CONFIRMATIONNUMBER", "SEATNO", "FLIGHTNO"};
    // The same exemption list goes along for every table, whether or not the table has such a
    // column.
    for (const ResCardTable &table : ResCardTables)
        expectKeysAre64BitAndAgencyRequired(QString::fromLatin1(table.name), table.agencyOwned, notKeys);
}

TEST_F(ResCardSchemaTest, GeneratorsExistAndCountBeyond32Bits)
{
    // The names do not follow one pattern, some ending in _GENERATOR and some in _GEN, so they are
    // listed in full instead of being derived from the key columns.
    const char *generators[] = {
        "RESCARDNO_GENERATOR",        "RESCARDPASSENGERNO_GENERATOR", "RESRVTNPASSENGERNO_GENERATOR",
        "AMOUNTNO_GENERATOR",         "PROVIDERNO_GENERATOR",         "RESCARDSEGMENTNO_GENERATOR",
        "PROVPASSENGERNO_GENERATOR",  "RESCARDMOREFIELDNO_GEN",       "RESCARDDESTINATIONNO_GEN",
        "RESERVATIONNO_GENERATOR",
    };
    FbTransaction transaction(database());
    for (const char *generator : generators) {
        SCOPED_TRACE(generator);
        // A generator's name is an identifier in gen_id and cannot be bound as a parameter, so it
        // is put into the SQL text.
        const QString name = QString::fromLatin1(generator);
        // A step of 0 reads the current value without moving it. RDB$DATABASE has exactly one row,
        // so gen_id is evaluated once per select.
        const qint64 before = count(transaction, "select gen_id(" + name + ", 0) from RDB$DATABASE");
        // Only the jump past 32 bits matters here, so the returned number is dropped.
        count(transaction, "select gen_id(" + name + ", 4294967296) from RDB$DATABASE");
        // From a start of 0 the jump gives 4294967296 and the next step 4294967297. Comparing with
        // `before` is needed because generators keep their value between runs.
        EXPECT_EQ(count(transaction, "select gen_id(" + name + ", 1) from RDB$DATABASE"), before + 4294967297);
    }
    // Generators work outside transaction control, so this does not set them back: each run leaves
    // every one of them 4294967297 higher.
    transaction.rollback();
}

TEST_F(ResCardSchemaTest, DeletedResCardTakesEveryRowItOwnsAndLeavesSharedOnes)
{
    FbTransaction transaction(database());
    // The inserts below name no agency, so it has to be set before the first of them.
    setAgency(transaction, 3);
    // The two records are 100 apart, which keeps their offsets from colliding, and key(300) lies
    // beyond both.
    const qint64 resCard = Big + 100;
    const qint64 other = Big + 200;
    // Both res cards point to this profile and traveler, so these rows must exist first. They are
    // also among the shared rows that have to survive the delete.
    run(transaction, {
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME) values (" + key(1)
            + ", 'I', 'Doe')",
        "insert into PASSENGER (PASSENGERNO, NAME) values (" + key(2) + ", 'DOE/JANE')",
        "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO) values (" + key(1) + ", "
            + key(2) + ")",
    });
    // Two records of the same client are needed: the second shows that the delete follows the
    // links of one res card and does not reach everything the profile has.
    run(transaction, resCardRows(resCard, Big + 1, Big + 2));
    run(transaction, resCardRows(other, Big + 1, Big + 2));
    // A second file of the res card is also the profile's.
    run(transaction, {
        "insert into ATTACHMENT (ATTACHNO, FILENAME) values (" + key(300) + ", 'passport.pdf')",
        "insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO) values (" + key(300)
            + ", " + QString::number(resCard) + ")",
        "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO) values (" + key(300)
            + ", " + key(1) + ")",
    });
    // In the order of `rowsOf`: 1 res card, 2 travelers, 1 reservation, 1 amount, 1 provider, 1
    // segment, 2 travelers on the provider, 2 pricing rows, 2 field values, 1 destination, 1
    // attachment link. Without this check, a count that was zero from the beginning would look
    // like a successful cascade.
    const QList<qint64> seeded = {1, 2, 1, 1, 1, 1, 2, 2, 2, 1, 1};
    EXPECT_EQ(rowsOf(transaction, other), seeded);

    // What the module runs: the res card row alone.
    execute(transaction, "delete from RESCARD where RESCARDNO = " + QString::number(resCard));

    // A list of zeros as long as `seeded`, so it keeps its length when a table is added to both
    // lists.
    EXPECT_EQ(rowsOf(transaction, resCard), QList<qint64>(seeded.size(), 0));
    EXPECT_EQ(rowsOf(transaction, other), seeded);
    // `what` labels a failure, and `rows` is the count that must be left after the delete.
    struct Remaining
    {
        const char *what;
        QString sql;
        qint64 rows;
    };
    // The two attachments differ only in their links. The one at offset 14 hangs on the deleted
    // res card alone and must go, while key(300) is also linked to the profile and must stay
    // together with that link.
    const Remaining remaining[] = {
        {"attachment of the res card only",
         "select count(*) from ATTACHMENT where ATTACHNO = " + QString::number(resCard + 14), 0},
        {"attachment the profile shares", "select count(*) from ATTACHMENT where ATTACHNO = " + key(300), 1},
        {"the profile's link to it", "select count(*) from ATTACHMENTPROFILE where ATTACHMENT_LINKNO = " + key(300),
         1},
        {"the profile", "select count(*) from PROFILE where PROFILENO = " + key(1), 1},
        {"the profile traveler", "select count(*) from PASSENGER where PASSENGERNO = " + key(2), 1},
    };
    for (const Remaining &r : remaining) {
        // Several of these queries look alike, so the label tells which rule failed.
        SCOPED_TRACE(r.what);
        EXPECT_EQ(count(transaction, r.sql), r.rows);
    }
    transaction.rollback();
}

TEST_F(ResCardSchemaTest, DeletedRowTakesTheRowsThatHangOnIt)
{
    FbTransaction transaction(database());
    setAgency(transaction, 3);
    const qint64 resCard = Big + 400;
    // Needs no capture because `resCard` is a constant initialized from a constexpr value. Giving
    // it a value known only at run time would stop this from compiling.
    const auto k = [](int offset) { return QString::number(resCard + offset); };
    run(transaction, {"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE) values (" + key(3) + ", 'I')",
                      "insert into PASSENGER (PASSENGERNO, NAME) values (" + key(4) + ", 'ROE/RON')"});
    run(transaction, resCardRows(resCard, Big + 3, Big + 4));

    // The client removes a traveler from the res card before its reservation and provider rows: they go
    // with it, so the module's later deletes of those rows find nothing.
    execute(transaction, "delete from RESCARDPASSENGERS where RESCARDPASSENGERNO = " + k(2));
    EXPECT_EQ(count(transaction, "select count(*) from RESRVTNPASSENGERS where RESRVTNPASSENGERNO = " + k(10)), 0);
    EXPECT_EQ(count(transaction, "select count(*) from RESPROVPASSENGERS where PROVPASSENGERNO = " + k(8)), 0);
    // The other traveler's pricing stays, which shows that the cascade follows the traveler and
    // not the reservation they share. It also leaves a row for the reservation delete below to
    // remove.
    EXPECT_EQ(count(transaction, "select count(*) from RESRVTNPASSENGERS where RESRVTNPASSENGERNO = " + k(9)), 1);

    // A provider takes its itinerary and travelers; the reservation stays.
    execute(transaction, "delete from RESCARDPROVIDER where PROVIDERNO = " + k(5));
    EXPECT_EQ(count(transaction, "select count(*) from RESCARDSEGMENT where PROVIDER_LINKNO = " + k(5)), 0);
    EXPECT_EQ(count(transaction, "select count(*) from RESPROVPASSENGERS where PROVIDER_LINKNO = " + k(5)), 0);

    // A reservation takes its amounts, pricing and its own user-defined values, not the res card's.
    execute(transaction, "delete from RESCARDRESERVATION where RESERVATIONNO = " + k(3));
    EXPECT_EQ(count(transaction, "select count(*) from RESCARDAMOUNT where RESERVATION_LINKNO = " + k(3)), 0);
    EXPECT_EQ(count(transaction, "select count(*) from RESRVTNPASSENGERS where RESERVATION_LINKNO = " + k(3)), 0);
    // Offset 11 links to both the res card and the reservation, and losing the reservation is
    // enough to remove it. Offset 12 names no reservation and stays.
    EXPECT_EQ(count(transaction, "select count(*) from RESCARDMOREFIELD where RESCARDMOREFIELDNO = " + k(11)), 0);
    EXPECT_EQ(count(transaction, "select count(*) from RESCARDMOREFIELD where RESCARDMOREFIELDNO = " + k(12)), 1);
    // One of the two travelers was deleted at the start. The other belongs to the res card and
    // does not go with the reservation.
    EXPECT_EQ(count(transaction, "select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = " + k(0)), 1);
    transaction.rollback();
}

TEST_F(ResCardSchemaTest, LinksToMissingRowsAndDeletesOfUsedRowsAreRefused)
{
    FbTransaction transaction(database());
    setAgency(transaction, 3);
    const qint64 resCard = Big + 500;
    const auto k = [](int offset) { return QString::number(resCard + offset); };
    run(transaction, {"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE) values (" + key(5) + ", 'I')",
                      "insert into PASSENGER (PASSENGERNO, NAME) values (" + key(6) + ", 'POE/PIA')"});
    run(transaction, resCardRows(resCard, Big + 5, Big + 6));

    // A temporary key the save did not replace must not reach the table.
    expectForeignKeyRefusal(transaction, "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, "
                                         "RESCARDPASSENGER_LINKNO) values (" + k(20) + ", " + k(3) + ", -2)");
    expectForeignKeyRefusal(transaction, "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO) values ("
                                             + k(21) + ", -3)");
    // key(999) is never inserted as a profile. Where the two statements before use negative keys,
    // this one uses an ordinary-looking key with no row behind it.
    expectForeignKeyRefusal(transaction, "insert into RESCARD (RESCARDNO, PROFILE_LINKNO) values (" + k(22)
                                             + ", " + key(999) + ")");
    // The profile and its traveler are still used by the res card.
    expectForeignKeyRefusal(transaction, "delete from PASSENGER where PASSENGERNO = " + key(6));
    expectForeignKeyRefusal(transaction, "delete from PROFILE where PROFILENO = " + key(5));
    transaction.rollback();
}

TEST_F(ResCardSchemaTest, RowsWithoutAnAgencyTakeTheirOwners)
{
    FbTransaction transaction(database());
    // Differs from the 9 written explicitly below, so each result shows where its agency came
    // from. It is also beyond 32 bits, so a narrowed agency column would show.
    setAgency(transaction, 5000000000);
    // Res card 600 names no agency although its profile has 9. Res card 601 and reservation 603
    // name 9 themselves, and the rows beneath them name none. Each row must follow its owner, as
    // the value is taken at the time of the insert.
    run(transaction, {
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (" + key(7)
            + ", 'I', 9)",
        "insert into RESCARD (RESCARDNO, PROFILE_LINKNO) values (" + key(600) + ", " + key(7) + ")",
        "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (" + key(601) + ", "
            + key(7) + ", 9)",
        "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO) values (" + key(602)
            + ", " + key(601) + ")",
        "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) values ("
            + key(603) + ", " + key(601) + ", 9)",
        "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO) values (" + key(604) + ", "
            + key(603) + ")",
        "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO) values (" + key(605)
            + ", " + key(604) + ")",
        "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESERVATION_LINKNO) values ("
            + key(606) + ", " + key(603) + ")",
    });
    struct Case
    {
        const char *what;
        QString sql;
        qint64 agency;
    };
    // Only the first case expects the transaction's agency. In the others a result of 5000000000
    // would mean that the owner's 9 was passed over.
    const Case cases[] = {
        {"res card from the transaction", "select AGENCY_LINKNO from RESCARD where RESCARDNO = " + key(600),
         5000000000},
        {"traveler from its res card",
         "select AGENCY_LINKNO from RESCARDPASSENGERS where RESCARDPASSENGERNO = " + key(602), 9},
        {"provider from its reservation", "select AGENCY_LINKNO from RESCARDPROVIDER where PROVIDERNO = " + key(604),
         9},
        {"provider traveler from its provider",
         "select AGENCY_LINKNO from RESPROVPASSENGERS where PROVPASSENGERNO = " + key(605), 9},
        {"reservation value from its reservation",
         "select AGENCY_LINKNO from RESCARDMOREFIELD where RESCARDMOREFIELDNO = " + key(606), 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // `count` serves here to read a single number, in this case the agency key, and not to
        // count rows.
        EXPECT_EQ(count(transaction, c.sql), c.agency);
    }
    transaction.rollback();
}

TEST_F(ResCardSchemaTest, SavedReservationKeepsItsTotalsOverTheCountItIsChargedBy)
{
    FbTransaction transaction(database());
    // No agency is set on this transaction, so every insert in this test names agency 1 itself.
    run(transaction, {"insert into RESCARD (RESCARDNO, AGENCY_LINKNO) values (" + key(700) + ", 1)"});
    // Joins seven columns into one string so that a case can be compared at once. In SQL a null
    // operand makes the whole concatenation null, so a single total left unset would fail the
    // comparison too. The text ends in "= " for the reservation key to be appended.
    const QString totals = QStringLiteral(
        "select CALCTOTALBASE || ' ' || CALCTOTALTAX || ' ' || CALCTOTALCOMM || ' ' || CALCTOTALGST || ' ' || "
        "CALCTOTALFARE || ' ' || CALCTOTALADJUSTMENT || ' ' || CALCTOTALAFTERADJUST from RESCARDRESERVATION "
        "where RESERVATIONNO = ");
    struct Case
    {
        const char *what;
        // Both strings are pasted behind fixed lists and therefore start with a comma, or are
        // empty. They must name as many columns as values, in the same order.
        const char *columns;
        const char *values;
        const char *totals; ///< base, tax, commission, GST, fare, adjustment, after adjustment
    };
    // Base 1,234.50, tax 100.25, commission 123.45 and client GST 61.73 in hundredths.
    const Case cases[] = {
        {"charged once", "", "", "123450 10025 12345 6173 139648 0 139648"},
        {"3 nights", ", CHARGEDAS, DURATION", ", 1, 3", "370350 30075 37035 18519 418944 0 418944"},
        {"2 rooms", ", CHARGEDAS, NOOFUNITS", ", 2, 2", "246900 20050 24690 12346 279296 0 279296"},
        {"4 travelers with a markup of 10.00", ", CHARGEDAS, NOOFPAX, ADJUSTMENTTYPE, ADJUSTMENTAMT", ", 3, 4, 1, 1000",
         "493800 40100 49380 24692 558592 4000 562592"},
        {"a discount of 10.00", ", ADJUSTMENTTYPE, ADJUSTMENTAMT", ", 2, 1000", "123450 10025 12345 6173 139648 1000 138648"},
        {"no count typed yet", ", CHARGEDAS", ", 1", "0 0 0 0 0 0 0"},
    };
    // Raised before each insert, so the cases get keys 701 to 706 in the order of the table. The
    // updates after the loop rely on the first case being 701, so a new case must not be put ahead
    // of it.
    qint64 reservation = 700;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++reservation;
        run(transaction, {"insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, TOTALBASE, TOTALTAX, "
                          "TOTALCOMMISSION, CLIENTGSTAMT, AGENCY_LINKNO"
                              + QLatin1String(c.columns) + ") values (" + key(reservation) + ", " + key(700)
                              + ", 123450, 10025, 12345, 6173, 1" + QLatin1String(c.values) + ")"});
        // For 3 nights, base is 123450 * 3 = 370350, tax 30075 and GST 18519, which add up to a
        // fare of 418944; commission is multiplied but not part of the fare. With 4 travelers the
        // markup is multiplied as well: 1000 * 4 = 4000, and 558592 + 4000 = 562592. Adjustment
        // type 2 is subtracted: 139648 - 1000 = 138648. A missing count gives zeros, not a factor
        // of one.
        EXPECT_EQ(scalar(transaction, totals + key(reservation)).toString(), QLatin1String(c.totals));
    }

    // A changed amount or count takes the totals along; a write that leaves them alone keeps them.
    const QString first = key(701);
    // Changes an amount and the way of charging in one update, on the row that was charged once
    // before.
    run(transaction, {"update RESCARDRESERVATION set TOTALBASE = 100000, CHARGEDAS = 3, NOOFPAX = 2 "
                      "where RESERVATIONNO = " + first});
    // Base is 100000 * 2 = 200000. The tax, commission and GST were not written by the update, yet
    // they double too: 20050, 24690 and 12346. The fare is 200000 + 20050 + 12346 = 232396.
    EXPECT_EQ(scalar(transaction, totals + first).toString(), QStringLiteral("200000 20050 24690 12346 232396 0 232396"));
    // Touches no amount and no count, so the same seven totals must come back.
    run(transaction, {"update RESCARDRESERVATION set CONFIRMATIONNUMBER = 'X1' where RESERVATIONNO = " + first});
    EXPECT_EQ(scalar(transaction, totals + first).toString(), QStringLiteral("200000 20050 24690 12346 232396 0 232396"));
    // Totals written with the row are its own.
    run(transaction, {"insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, TOTALBASE, CALCTOTALBASE, "
                      "CALCTOTALAFTERADJUST, AGENCY_LINKNO) values (" + key(799) + ", " + key(700) + ", 100, 5, 7, 1)"});
    // The written 5 and 7 cannot be derived from a base of 100, so reading them back shows that
    // nothing was recalculated. Only these two columns are joined, since the insert gives no value
    // for the other totals.
    EXPECT_EQ(scalar(transaction, "select CALCTOTALBASE || ' ' || CALCTOTALAFTERADJUST from RESCARDRESERVATION "
                                  "where RESERVATIONNO = " + key(799)).toString(),
              QStringLiteral("5 7"));
    transaction.rollback();
}
