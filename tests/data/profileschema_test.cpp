/*
 * Checks the database structure the profile tables rely on, by running SQL against a real Firebird
 * database from the fixture. Some tests read the declared column types or the query plans; the
 * others write rows in a transaction and look at what constraints, triggers, cascades and the
 * airline view make of them. Tests that open a transaction roll it back at the end, so their rows
 * do not reach the next test. Most set the agency on the transaction first, because rows written
 * without one take it from there or from their owner.
 */
#include "data/schematestfixture.h"

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ProfileSchemaTest : public SchemaTestFixture
{
};

namespace {

// Every table the profile script makes, and whether its rows belong to an agency.
struct ProfileTable
{
    const char *name;
    // False for the code tables that all agencies share. The value decides whether the agency link
    // is required on the table.
    bool agencyOwned;
};

// A table added to the profile script needs an entry here, or its keys and its agency link go
// unchecked.
const ProfileTable ProfileTables[] = {
    {"CARDTYPE", false},         {"MARKETINGCODE", false},      {"TIDEWIREPROVIDER", false},
    {"SPECIALDATETYPE", true},   {"PROFILE", true},             {"ADDRESS", true},
    {"ADDRINSTANCE", true},      {"PASSENGER", true},           {"PROFILEPASSENGER", true},
    {"CC", true},                {"COMMUNICATION", true},       {"MARKETING", true},
    {"PROFILEMARKETING", true},  {"PROFILETRVLCAT", true},      {"CLIENTAGENT", true},
    {"PROFAGENTRATEBYTT", true}, {"SPECIALDATE", true},         {"PROFMOREFIELD", true},
    {"PNRENTRY", true},          {"ITININVREMARKS", true},      {"ITININVREMINSTANCE", true},
    {"PASPREFVENDOR", true},     {"VENDORTIDEWIRE", true},      {"PROFPROVLINK", true},
    {"ATTACHMENT", true},        {"ATTACHMENTPROFILE", true},   {"ATTACHMENTRESCARD", true},
    {"ATTACHMENTINVOICE", true}, {"ATTACHMENTPAYMENT", true},   {"PAYMENT", true},
    {"BOOKING", true},           {"RESCARDRESERVATION", true},
};

} // namespace

// Compares the whole map, so a missing column, an additional one and a changed type all fail. The
// order of the columns is not compared, because QMap sorts by name. A deliberate change to the
// table has to be repeated here.
TEST_F(ProfileSchemaTest, ProfileTableHasEveryColumnWithItsType)
{
    const QMap<QString, QString> expected = {
        {"PROFILENO", "BIGINT"},
        {"PROFILETYPE_LINKCODE", "CHAR(1)"},
        {"NAME", "VARCHAR(150)"},
        {"INTERFACEID", "VARCHAR(10)"},
        {"TITLE", "VARCHAR(15)"},
        {"BUSINESSTYPE", "VARCHAR(50)"},
        {"FIRSTNAME", "VARCHAR(50)"},
        {"LASTNAME", "VARCHAR(50)"},
        {"MIDDLEINIT", "VARCHAR(50)"},
        {"COURTESYTITLE", "VARCHAR(15)"},
        {"MODIFYBY", "VARCHAR(20)"},
        {"MODIFYDATETIME", "TIMESTAMP"},
        {"CREATIONDATE", "TIMESTAMP"},
        {"AIRLINENO", "BIGINT"},
        {"GL_LINKNO", "BIGINT"},
        {"PREFERREDVENDOR", "CHAR(1)"},
        {"NOTES", "VARCHAR(128)"},
        {"ADDITIONALNOTES", "VARCHAR(128)"},
        {"OTHER", "VARCHAR(128)"},
        {"STMTREMARKS", "VARCHAR(128)"},
        {"ISACTIVE", "CHAR(1)"},
        {"PAYEENAME", "VARCHAR(128)"},
        {"RATE1", "INTEGER"},
        {"OUTSIDERATE", "INTEGER"},
        {"UNAPPLIEDBALANCE", "BIGINT"},
        {"TRAVELPREF", "VARCHAR(128)"},
        {"SALUTATION", "VARCHAR(80)"},
        {"PRIMARYAGENT_LINKNO", "BIGINT"},
        {"KS_NOTES", "BLOB SUB_TYPE TEXT"},
        {"VENDORID", "VARCHAR(10)"},
        {"REFERREDBY", "VARCHAR(30)"},
        {"SERVICEPROVIDERONLY", "CHAR(1)"},
        {"BRANCH_LINKNO", "BIGINT"},
        {"AGENCYREMARKS", "BLOB SUB_TYPE TEXT"},
        {"CREATEBY", "VARCHAR(20)"},
        {"WEBID", "VARCHAR(128)"},
        {"WEBPASSWORD", "VARCHAR(128)"},
        {"MISC1", "VARCHAR(20)"},
        {"MISC2", "VARCHAR(20)"},
        {"GL2_LINKNO", "BIGINT"},
        {"GL2RATE", "INTEGER"},
        {"CREDITLIMIT", "BIGINT"},
        {"GLBRANCH_LINKNO", "BIGINT"},
        {"CHECKREMARKS", "VARCHAR(128)"},
        {"ALTINTERFACEID", "VARCHAR(20)"},
        {"BANKACCOUNTNO", "VARCHAR(25)"},
        {"BANKROUTINGNO", "VARCHAR(9)"},
        {"KSNOTESBLOBTYPE_LINKNO", "BIGINT"},
        {"BANKACCOUNTNOENCRYPT", "BLOB SUB_TYPE BINARY"},
        {"KSPLOOKUPITEM_LINKNO", "BIGINT"},
        {"ADDITIONALNAME", "VARCHAR(80)"},
        {"PROFILEID", "VARCHAR(80)"},
        {"MISCECOVALUE", "VARCHAR(12)"},
        {"PRIVLABEL_LINKNO1", "BIGINT"},
        {"SEG_LINKNO1", "BIGINT"},
        {"PRIVLABEL_LINKNO2", "BIGINT"},
        {"SEG_LINKNO2", "BIGINT"},
        {"AGENCY_LINKNO", "BIGINT"},
        {"PCC", "VARCHAR(5)"},
        {"SPUNIQUEID", "VARCHAR(30)"},
        {"SYNCMODDATETIME", "TIMESTAMP"},
        {"NAMEUPPER", "VARCHAR(150)"},
    };
    EXPECT_EQ(declaredTypes("PROFILE"), expected);
}

// Walks the table list and leaves the checking to the fixture. Names ending in NO look like keys,
// so text columns such as BANKACCOUNTNO, a VARCHAR(25), have to be exempted or they would be
// expected to be BIGINT. The exemptions hold for every table in the list, so a real key must not
// share one of these names.
TEST_F(ProfileSchemaTest, KeysAndLinksAre64BitAndAgencyRowsNeedTheirAgency)
{
    // Counters and codes that end like keys but are not.
    const QStringList notKeys = {"CHECKNO", "STARTINGTICKETNO", "ENDINGTICKETNO", "ORIGTICKETNO", "CONFIRMNO",
                                 "CONFIRMATIONNUMBER", "PASSPORTNO", "PASSPORTNO2", "REDRESSNO", "KNOWNTRAVNO",
                                 "BANKACCOUNTNO", "BANKROUTINGNO", "CKCCNO", "VAVIREZEZCCNO", "PAY1CHECKCCNO", "ALTCHECKNO"};
    for (const ProfileTable &table : ProfileTables)
        expectKeysAre64BitAndAgencyRequired(QString::fromLatin1(table.name), table.agencyOwned, notKeys);
}

// Steps each generator over the 32-bit limit and compares with where it stood. Firebird keeps
// generators outside transaction control, so the steps stay after the rollback; this is why the
// test works from the value found and not from a fixed number, and why it can run again on the
// same database.
TEST_F(ProfileSchemaTest, GeneratorsExistAndCountBeyond32Bits)
{
    const char *generators[] = {
        "PROFILENO_GENERATOR",     "PASSENGERNO_GENERATOR",      "ADDRESSNO_GENERATOR",
        "COMMNO_GENERATOR",        "CCNO_GENERATOR",             "MARKETINGNO_GENERATOR",
        "CLIENTAGENTNO_GENERATOR", "ITININVREMARKSNO_GENERATOR", "ENTRYID_GEN",
        "SPECIALDATENO_GEN",       "SPECIALDATETYPENO_GEN",      "PROFMOREFIELDNO_GEN",
        "ATTACHNO_GEN",            "CODENO_GEN",                 "TIDEWIREPROVIDER_GENERATOR",
        "PAYMENTNO_GENERATOR",     "BOOKINGNO_GENERATOR",        "RESERVATIONNO_GENERATOR",
    };
    FbTransaction transaction(database());
    for (const char *generator : generators) {
        SCOPED_TRACE(generator);
        // A generator is named by an identifier, which cannot be a statement parameter, so the
        // name is put into the SQL text.
        const QString name = QString::fromLatin1(generator);
        // A step of 0 reads the generator without moving it.
        const qint64 before = count(transaction, "select gen_id(" + name + ", 0) from RDB$DATABASE");
        // Past 2^32 and on by one: a 32-bit counter would have wrapped.
        count(transaction, "select gen_id(" + name + ", 4294967296) from RDB$DATABASE");
        // The steps add 4294967296 and then 1. From 0 the result is 4294967297, where a counter
        // cut to 32 bits would show 1.
        EXPECT_EQ(count(transaction, "select gen_id(" + name + ", 1) from RDB$DATABASE"), before + 4294967297);
    }
    // Ends the transaction; it does not set the generators back.
    transaction.rollback();
}

// Builds one profile with rows in the tables that hang on it, beside a second profile that shares
// a traveler, then deletes the first with a single statement. What is left shows which rows the
// database removes itself, which it keeps for others, and which deletions it refuses.
TEST_F(ProfileSchemaTest, DeletedProfileTakesItsOwnRowsAndLeavesSharedOnes)
{
    // The keys start at 2^32 + 1, so a link column or trigger variable of 32 bits would overflow
    // or cut the key down to 1 and the rows would no longer match.
    const qint64 big = 4294967296; // keys beyond 32 bits
    FbTransaction transaction(database());
    // The seed names no agency, so its rows depend on this call.
    setAgency(transaction, 3);
    // The numbers are kept as text because they are joined into the SQL. They serve more than one
    // table: the profile's address has the profile's number, and each traveler's address has the
    // traveler's.
    const QString profile = QString::number(big + 1);
    const QString other = QString::number(big + 2);
    const QString sole = QString::number(big + 10);   // a traveler of this profile only
    const QString shared = QString::number(big + 11); // also a traveler of the other profile
    // The order follows the links: profiles, then addresses, then the travelers that name those
    // addresses, then the rows that join or describe them. A row takes its agency from its owner,
    // so the owner has to be there first. Cards, communications and PNR entries are seeded for the
    // profile and for a traveler under different keys, so that the counts can tell the two owners
    // apart.
    const QStringList seed = {
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME) values (" + profile + ", 'I', 'Doe')",
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME) values (" + other + ", 'C', 'Acme')",
        "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY) values (" + profile + ", " + profile + ", 'Oslo')",
        "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO) values (" + profile + ", 1, "
            + profile + ")",
        "insert into ADDRESS (ADDRESSNO, CITY) values (" + sole + ", 'Bergen')",
        "insert into ADDRESS (ADDRESSNO, CITY) values (" + shared + ", 'Tromso')",
        "insert into PASSENGER (PASSENGERNO, NAME, ADDRESS_LINKNO) values (" + sole + ", 'DOE/JANE', " + sole + ")",
        "insert into PASSENGER (PASSENGERNO, NAME, ADDRESS_LINKNO) values (" + shared + ", 'ROE/RON', " + shared + ")",
        "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY) values (" + profile + ", " + sole
            + ", 'Y')",
        "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO) values (" + profile + ", " + shared + ")",
        "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO) values (" + other + ", " + shared + ")",
        "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER) values (1, " + profile + ", 'XXXX-1111')",
        "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER) values (2, " + sole + ", 'FF123')",
        "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER) values (3, " + shared + ", 'FF456')",
        "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE) values (1, " + profile
            + ", 2, '555')",
        "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE) values (2, " + sole
            + ", 3, 'jane@example.org')",
        "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE) values (1, "
            + profile + ", 1, 'SKIERS')",
        "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED) values (" + profile + ", 4, 'Y')",
        "insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO) values (" + profile + ", 2)",
        "insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO) values (1, " + profile + ", " + other + ")",
        "insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, INSIDERATE) values (" + profile
            + ", 1, 1000)",
        "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, PASSENGER_LINKNO, MONTHDAY) values (1, " + profile
            + ", " + sole + ", '0704')",
        "insert into PROFMOREFIELD (PROFMOREFIELDNO, PROFILE_LINKNO, MOREFIELDCAT_LINKNO, FIELDVALUE) values (1, "
            + profile + ", 1, 'Gold')",
        "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, ENTRY) values (1, " + profile + ", 'RM*VIP')",
        "insert into PNRENTRY (ENTRYNO, PASSENGER_LINKNO, ENTRY) values (2, " + sole + ", 'SSR DOCS')",
        "insert into ITININVREMARKS (ITININVREMARKSNO, PROFILE_LINKNO, DESCRIPTION) values (1, " + profile
            + ", 'Visa')",
        "insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO) values (1, 1)",
        "insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, DESIRABILITY) values ("
            + sole + ", " + other + ", 1, 2)",
        "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE) values (" + profile + ", 1, 'X')",
        "insert into PROFPROVLINK (PROFILE_LINKNO, PROVIDER_LINKNO) values (" + profile + ", " + other + ")",
        // One attachment of this profile only, one shared with a res card.
        "insert into ATTACHMENT (ATTACHNO, FILENAME) values (1, 'passport.pdf')",
        "insert into ATTACHMENT (ATTACHNO, FILENAME) values (2, 'voucher.pdf')",
        "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO) values (1, " + profile + ")",
        "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO) values (2, " + profile + ")",
        "insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO) values (2, 77)",
    };
    for (const QString &sql : seed) {
        SCOPED_TRACE(sql.toStdString());
        // Stops the test at the first row that cannot be written, since the counts further down
        // mean nothing with an incomplete seed.
        ASSERT_NO_THROW(execute(transaction, sql));
    }

    // A traveler another profile still links, and an address a traveler names, cannot go.
    EXPECT_THROW(execute(transaction, "delete from PASSENGER where PASSENGERNO = " + shared), EVelorDatabaseException);
    // Firebird undoes just the statement that failed, so after both refusals the transaction goes
    // on with the seed intact.
    EXPECT_THROW(execute(transaction, "delete from ADDRESS where ADDRESSNO = " + sole), EVelorDatabaseException);

    // The one deletion the profile needs; the rows counted below go through the database's own
    // rules.
    execute(transaction, "delete from PROFILE where PROFILENO = " + profile);

    struct Remaining
    {
        const char *what;
        QString sql;
        // Rows expected after the deletion: 0 for what goes with the profile, more for what must
        // stay.
        qint64 rows;
    };
    // The counts without a where clause rely on these tables holding nothing but the seed. The
    // special date names both the profile and a traveler, and goes with the profile even though
    // the traveler stays. Attachment 1 has lost its last link and goes; attachment 2 is still
    // named by a res card and stays.
    const Remaining remaining[] = {
        {"addresses of the profile", "select count(*) from ADDRESS where PROFILE_LINKNO = " + profile, 0},
        {"address types", "select count(*) from ADDRINSTANCE", 0},
        {"links of the profile", "select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = " + profile, 0},
        {"link of the other profile", "select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = " + other, 1},
        // Travelers are deleted by the module, never by a cascade.
        {"travelers", "select count(*) from PASSENGER", 2},
        {"traveler addresses", "select count(*) from ADDRESS where ADDRESSNO in (" + sole + ", " + shared + ")", 2},
        {"profile card", "select count(*) from CC where CCNO = 1", 0},
        {"traveler cards", "select count(*) from CC where CCNO in (2, 3)", 2},
        {"profile communication", "select count(*) from COMMUNICATION where COMMNO = 1", 0},
        {"marketing", "select count(*) from MARKETING", 0},
        {"ticked codes", "select count(*) from PROFILEMARKETING", 0},
        {"travel categories", "select count(*) from PROFILETRVLCAT", 0},
        {"client agents", "select count(*) from CLIENTAGENT", 0},
        {"agent rates", "select count(*) from PROFAGENTRATEBYTT", 0},
        {"special dates", "select count(*) from SPECIALDATE", 0},
        {"user-defined values", "select count(*) from PROFMOREFIELD", 0},
        {"profile PNR entry", "select count(*) from PNRENTRY where ENTRYNO = 1", 0},
        {"document remarks", "select count(*) from ITININVREMARKS", 0},
        {"remark documents", "select count(*) from ITININVREMINSTANCE", 0},
        {"supplier codes", "select count(*) from VENDORTIDEWIRE", 0},
        {"provider links", "select count(*) from PROFPROVLINK", 0},
        {"attachment links", "select count(*) from ATTACHMENTPROFILE", 0},
        {"attachment of the profile only", "select count(*) from ATTACHMENT where ATTACHNO = 1", 0},
        {"attachment a res card shares", "select count(*) from ATTACHMENT where ATTACHNO = 2", 1},
        {"the other profile", "select count(*) from PROFILE where PROFILENO = " + other, 1},
    };
    for (const Remaining &r : remaining) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(count(transaction, r.sql), r.rows);
    }

    // The traveler no profile links any more goes with its own rows, then its address.
    execute(transaction, "delete from PASSENGER where PASSENGERNO = " + sole);
    // The same statement was refused above while the traveler named this address. It has to come
    // after the traveler's deletion.
    execute(transaction, "delete from ADDRESS where ADDRESSNO = " + sole);
    EXPECT_EQ(count(transaction, "select count(*) from CC where PASSENGER_LINKNO = " + sole), 0);
    EXPECT_EQ(count(transaction, "select count(*) from COMMUNICATION where PASSENGER_LINKNO = " + sole), 0);
    EXPECT_EQ(count(transaction, "select count(*) from PASPREFVENDOR"), 0);
    // Nothing is left here: entry 1 went with the profile and entry 2 with the traveler.
    EXPECT_EQ(count(transaction, "select count(*) from PNRENTRY"), 0);
    // The other traveler's card shows that the deletion was limited to one traveler.
    EXPECT_EQ(count(transaction, "select count(*) from CC where PASSENGER_LINKNO = " + shared), 1);
    transaction.rollback();
}

// Writes rows with and without an agency and reads back what the triggers filled in. There are two
// sources: the agency set on the transaction, and the owner a row links to. The upper-case shadow
// columns and the generated keys are checked on the same rows.
TEST_F(ProfileSchemaTest, RowsWithoutAnAgencyTakeTheirOwnersAndShadowsFollowTheirValues)
{
    FbTransaction transaction(database());
    // Above 2^32, so an agency passed through a 32-bit variable would not come back the same.
    setAgency(transaction, 5000000000);
    execute(transaction, "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME) values (21, 'I', 'Lund')");
    // Names agency 9 itself, which must win over the transaction's 5000000000. Rows linked to this
    // profile can then show that they follow their owner and not the transaction.
    execute(transaction, "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                         "values (22, 'V', 'Ærø Ferries', 9)");
    execute(transaction, "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE) values (21, 22, 'X')");
    execute(transaction, "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME) "
                         "values (21, 'Øst/Åse', 'Åse', 'Øst')");
    // Its traveler took the transaction's agency, so the card is expected to have 5000000000 as
    // well.
    execute(transaction, "insert into CC (CCNO, PASSENGER_LINKNO) values (21, 21)");
    execute(transaction, "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMVALUE) values (21, 22, 'a@b.no')");
    execute(transaction, "insert into ATTACHMENT (ATTACHNO, AGENCY_LINKNO) values (21, 9)");
    // Written as the profile module writes it: without its agency.
    execute(transaction, "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO) values (21, 22)");
    // The shadow was filled when the row was inserted; this shows that it follows a later change
    // of the name too.
    execute(transaction, "update PROFILE set NAME = 'Lund Family' where PROFILENO = 21");
    // Card-holding rows written without a key, as the key creation's checks may meet them.
    execute(transaction, "insert into CC (PROFILE_LINKNO, CCNUMBER) values (21, 'no key')");
    // Has neither a key nor an owner, so the key comes from the generator and the agency from the
    // transaction.
    execute(transaction, "insert into PAYMENT (CKCCNO) values ('no key')");

    struct Case
    {
        const char *what;
        const char *sql;
        // A QVariant lets one list hold both numbers and texts. The numbers are qlonglong because
        // 5000000000 does not fit an int.
        QVariant value;
    };
    // The names with Æ, Ø and Å check that upper-casing reaches beyond ASCII: "Ærø Ferries" has to
    // become "ÆRØ FERRIES", not "ÆRø FERRIES". The query on ATTACHMENTPROFILE needs no where
    // clause, since one row was written there. The last two cases count rows, because a generated
    // key has no value known beforehand; 1 means that the row exists and its key is above 0.
    const Case cases[] = {
        {"profile from the transaction", "select AGENCY_LINKNO from PROFILE where PROFILENO = 21",
         qlonglong(5000000000)},
        {"child from its profile", "select AGENCY_LINKNO from MARKETING where MARKETINGNO = 21", qlonglong(9)},
        {"traveler card from its traveler", "select AGENCY_LINKNO from CC where CCNO = 21", qlonglong(5000000000)},
        {"attachment link from its attachment", "select AGENCY_LINKNO from ATTACHMENTPROFILE", qlonglong(9)},
        {"profile name shadow after an update", "select NAMEUPPER from PROFILE where PROFILENO = 21",
         QStringLiteral("LUND FAMILY")},
        {"accented profile name", "select NAMEUPPER from PROFILE where PROFILENO = 22",
         QStringLiteral("ÆRØ FERRIES")},
        {"traveler last name", "select LASTNAMEUPPER from PASSENGER where PASSENGERNO = 21", QStringLiteral("ØST")},
        {"traveler first name", "select FIRSTNAMEUPPER from PASSENGER where PASSENGERNO = 21", QStringLiteral("ÅSE")},
        {"communication value", "select COMMVALUEUPPER from COMMUNICATION where COMMNO = 21",
         QStringLiteral("A@B.NO")},
        {"card key from its generator", "select count(*) from CC where CCNUMBER = 'no key' and CCNO > 0",
         qlonglong(1)},
        {"payment key from its generator",
         "select count(*) from PAYMENT where CKCCNO = 'no key' and PAYMENTNO > 0 and AGENCY_LINKNO = 5000000000",
         qlonglong(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scalar(transaction, QString::fromUtf8(c.sql)), c.value);
    }
    transaction.rollback();
}

TEST_F(ProfileSchemaTest, SecondRowOfAUniqueLinkIsRefused)
{
    // The profile apply relies on these inserts failing when the row exists.
    struct Case
    {
        const char *what;
        const char *first;
        // Repeats the link of the first statement. The group of a profile comes with a new
        // MARKETINGNO, so there the refusal has to come from the profile, type and value together
        // and not from the primary key.
        const char *second;
    };
    const Case cases[] = {
        {"ticked marketing code",
         "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED) values (31, 1, 'Y')",
         "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED) values (31, 1, 'Y')"},
        {"group of a profile",
         "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE) "
         "values (31, 31, 1, 'GOLF')",
         "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE) "
         "values (32, 31, 1, 'GOLF')"},
        {"address type held twice by one address",
         "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO) values (31, 2, 31)",
         "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO) values (31, 2, 31)"},
        {"traveler linked twice", "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO) values (31, 31)",
         "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO) values (31, 31)"},
        {"existing traveler inserted again", "insert into PASSENGER (PASSENGERNO, NAME) values (32, 'A')",
         "insert into PASSENGER (PASSENGERNO, NAME) values (32, 'B')"},
        {"preferred vendor in one category",
         "insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO) values (31, 31, 1)",
         "insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO) values (31, 31, 1)"},
        {"travel category", "insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO) values (31, 4)",
         "insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO) values (31, 4)"},
    };
    FbTransaction transaction(database());
    setAgency(transaction, 1);
    // The parents the cases link to. They have to exist, or the first insert of a case would fail
    // on its link.
    execute(transaction, "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE) values (31, 'I')");
    execute(transaction, "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO) values (31, 31)");
    execute(transaction, "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO) values (32, 31)");
    execute(transaction, "insert into PASSENGER (PASSENGERNO) values (31)");
    // The first row of each case stays in the transaction. The update after the loop depends on
    // that: without the PROFILEPASSENGER row from "traveler linked twice" it would touch no row
    // and raise nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must succeed, or the failure of the second insert would say nothing about uniqueness.
        ASSERT_NO_THROW(execute(transaction, QString::fromUtf8(c.first)));
        // Expects the exception for duplicate keys in particular, so a broken link or a failed
        // check does not pass for a duplicate.
        EXPECT_THROW(execute(transaction, QString::fromUtf8(c.second)), DatabaseUniqueKeyError);
    }
    // Flags the apply writes hold only 'Y' or 'N'; a profile type is one of the six letters.
    EXPECT_THROW(execute(transaction, "update PROFILEPASSENGER set ISPRIMARY = 'T'"), EVelorDatabaseException);
    // Number 33 is not taken, so the letter is the one thing that can be refused here.
    EXPECT_THROW(execute(transaction, "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE) values (33, 'X')"),
                 EVelorDatabaseException);
    transaction.rollback();
}

// Asks the database for the plan of each statement and expects it to go through an index. A
// look-up without one reads the whole table, for all agencies together, and slows down as the
// table grows. A statement whose columns change in the program has to change here too.
TEST_F(ProfileSchemaTest, AgencyScopedLookUpsAndReferenceChecksUseAnIndex)
{
    // One table each: the join order of empty tables is the optimizer's guess.
    const char *statements[] = {
        // The profile and its travelers.
        "select PROFILENO from PROFILE where PROFILENO = ? and AGENCY_LINKNO = ?",
        "select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = ? and PROFILE_LINKNO <> ?",
        "select PASSENGER_LINKNO from PROFILEPASSENGER where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        // The detail loads, by their link and the agency.
        "select CCNO from CC where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select CCNO from CC where PASSENGER_LINKNO = ? and AGENCY_LINKNO = ?",
        "select COMMNO from COMMUNICATION where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select COMMNO from COMMUNICATION where PASSENGER_LINKNO = ? and AGENCY_LINKNO = ?",
        "select ADDRESSNO from ADDRESS where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select ADDRESS_LINKNO from ADDRINSTANCE where ADDRESS_LINKNO = ?",
        "select MARKETINGNO from MARKETING where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select CODE_LINKNO from PROFILEMARKETING where PROFILE_LINKNO = ? and AGENCY_LINKNO = ? and CHECKED = 'Y'",
        "select RECNO from CLIENTAGENT where CLIENT_LINKNO = ? and AGENCY_LINKNO = ?",
        "select SPECIALDATENO from SPECIALDATE where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select PROFMOREFIELDNO from PROFMOREFIELD where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select ENTRYNO from PNRENTRY where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select ENTRYNO from PNRENTRY where PASSENGER_LINKNO = ? and AGENCY_LINKNO = ?",
        "select ITININVREMARKSNO from ITININVREMARKS where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select VENDOR_LINKNO from PASPREFVENDOR where PASSENGER_LINKNO = ? and AGENCY_LINKNO = ?",
        "select TIDEWIRE_LINKNO from VENDORTIDEWIRE where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select PROVIDER_LINKNO from PROFPROVLINK where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select TRAVELCATEGORY_LINKNO from PROFILETRVLCAT where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select TRAVELTYPE_LINKNO from PROFAGENTRATEBYTT where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select ATTACHMENT_LINKNO from ATTACHMENTPROFILE where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select NAME from PROFILE_AIRLINE where INTERFACEID = ?",
        // The reference checks of the profile deletion.
        "select PROFILENO from PROFILE where PRIMARYAGENT_LINKNO = ? and AGENCY_LINKNO = ?",
        "select LOGINNAME from USERPROFILE where AGENCY_LINKNO = ? and KSPDEFAGENTPROFILE_LINKNO = ?",
        "select RESERVATIONNO from RESCARDRESERVATION where VENDOR_LINKNO = ? and AGENCY_LINKNO = ?",
        "select PAYMENTNO from PAYMENT where PROFILE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select BOOKINGNO from BOOKING where VENDOR_LINKNO = ? and AGENCY_LINKNO = ?",
        // The primary rules.
        "update COMMUNICATION set ISPRIMARY = 'N' where PROFILE_LINKNO = ? and COMMTYPE_LINKNO = ? "
        "and ISPRIMARY <> 'N' and AGENCY_LINKNO = ? and COMMNO <> ?",
        "update PROFILEPASSENGER set ISPRIMARY = 'N' where PROFILE_LINKNO = ? and ISPRIMARY <> 'N' "
        "and AGENCY_LINKNO = ? and PASSENGER_LINKNO <> ?",
    };
    for (const char *sql : statements) {
        SCOPED_TRACE(sql);
        // The question marks need no values, since it is the plan that is looked at and not a
        // result.
        const QString plan = planOf(QString::fromLatin1(sql));
        EXPECT_TRUE(plan.contains(QLatin1String("INDEX"))) << plan.toStdString();
        // Firebird writes NATURAL for a table read from end to end. The check for INDEX is not
        // enough alone: PROFILE_AIRLINE draws on several tables, and an index on one of them would
        // hide a full read of another.
        EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << plan.toStdString();
    }
}

// Seeds an airline whose preferred values are neither first by key nor first written, and reads it
// through the view. Picking the first row found would therefore give the wrong city and the wrong
// phone.
TEST_F(ProfileSchemaTest, AirlineViewShowsAirlineProfilesWithTheirPrimaryValuesFirst)
{
    FbTransaction transaction(database());
    setAgency(transaction, 1);
    // Address 41 comes first but has type 2, while address 42 has type 1 and must supply the city.
    // The first phone has SORTNO 1 without the primary mark, and the second has SORTNO 2 with it.
    // Profile 42 shares the code 'NX' but has no airline number.
    const char *seed[] = {
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AIRLINENO, RATE1) "
        "values (41, 'V', 'Nordic Air', 'NX', 123, 500)",
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID) values (42, 'V', 'Hotel', 'NX')",
        "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY) values (41, 41, 'Billing town')",
        "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY) values (42, 41, 'Main town')",
        "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO) values (41, 2, 41)",
        "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO) values (41, 1, 42)",
        "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, SORTNO, ISPRIMARY) "
        "values (41, 41, 2, 'second phone', 1, 'N')",
        "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, SORTNO, ISPRIMARY) "
        "values (42, 41, 2, 'primary phone', 2, 'Y')",
        "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE) values (43, 41, 1, 'fax')",
        "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE) values (44, 41, 3, 'mail')",
    };
    for (const char *sql : seed)
        execute(transaction, QString::fromLatin1(sql));

    FbStatement query(database(), transaction,
                      "select NAME, AIRLINENO, CITY, RATE1, PHONE1, PHONE2, FAX, EMAIL from PROFILE_AIRLINE "
                      "where INTERFACEID = 'NX'");
    query.execute(transaction);
    // Stops here if the view gives no row, since the values below are read from the current one.
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value("NAME").toString(), QStringLiteral("Nordic Air"));
    EXPECT_EQ(query.value("AIRLINENO").toLongLong(), 123);
    // The address of type 1 wins over the one with the lower number.
    EXPECT_EQ(query.value("CITY").toString(), QStringLiteral("Main town"));
    EXPECT_EQ(query.value("RATE1").toInt(), 500);
    // The primary mark comes before SORTNO: the phone with SORTNO 2 is PHONE1, and the other one
    // moves to PHONE2.
    EXPECT_EQ(query.value("PHONE1").toString(), QStringLiteral("primary phone"));
    EXPECT_EQ(query.value("PHONE2").toString(), QStringLiteral("second phone"));
    // Type 1 feeds FAX and type 3 feeds EMAIL. Both rows were written without SORTNO or ISPRIMARY
    // and must still appear.
    EXPECT_EQ(query.value("FAX").toString(), QStringLiteral("fax"));
    EXPECT_EQ(query.value("EMAIL").toString(), QStringLiteral("mail"));
    // A profile without an airline number is no airline, whatever its code.
    EXPECT_FALSE(query.next());
    // Closes the cursor before the transaction it was opened in ends.
    query.close();
    transaction.rollback();
}
