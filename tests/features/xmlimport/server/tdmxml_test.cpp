/*
 * Checks TdmXml against a database in which two agencies keep nearly identical rows, so that a
 * query without its agency condition would return a wrong row or one too many. The suite inserts
 * those rows once; a test then works through its own TdmXml for agency 1, and some open a second
 * one for agency 2 to see the other side. Keys arrive as text from the document, and the tests pin
 * what happens when that text is no number. Uncommitted work is rolled back after each test, while
 * committed rows and generator values have to be put back by the test itself.
 */
#include "features/xmlimport/server/tdmxml.h"

#include "data/currency.h"
#include "data/firebird/fbtransaction.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/tdmserverinvoice.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/settings/model/settingscolumns.h"
#include "features/xmlimport/server/tdminserts.h"

#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace ProfilesTables;

// Agency 1 and agency 2 each keep a profile, a branch 1, a bank and two settings; every look-up of agency 1's
// import must find its own rows only.
class TdmXmlTest : public SessionTestFixture
{
public:
    static constexpr qint64 OwnAgency = 1;
    static constexpr qint64 OtherAgency = 2;
    static constexpr qint64 OwnProfile = 5001;
    static constexpr qint64 OtherProfile = 5002;

    // The base class goes first, since the inserts below need the database. These rows are shared
    // by the tests of the suite, so a test that commits a change to them has to restore it.
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        for (const qint64 agency : {OwnAgency, OtherAgency}) {
            const qint64 profile = agency == OwnAgency ? OwnProfile : OtherProfile;
            // Both profiles have the same name, so a search by name finds the right one through
            // the agency alone. The second argument fills %2 in three places: agency 1 gets IF1,
            // web1 and the link number 1.
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, WEBID, "
                               "AGENCY_LINKNO) values (%1, 'I', 'Okafor, Adaeze', 'IF%2', 'web%2', %2)")
                    .arg(profile)
                    .arg(agency));
            // Branch number 1 exists in both agencies, so a branch is identified by its number
            // together with its agency. The next invoice number is 700 and the next refund number
            // 800.
            run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, KSPINVOICENEXTNO, "
                               "KSPREFUNDINVOICENEXTNO, AGENCY_LINKNO) values (1, 'Main Office', 'Main', 700, 800, %1)")
                    .arg(agency));
            // The numbers tell the agencies apart: bank 41 and ARC number 10000000 belong to
            // agency 1, bank 42 and 20000000 to agency 2.
            run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (%1, 'Bank %1', %2)")
                    .arg(agency + 40)
                    .arg(agency));
            run(QStringLiteral("insert into ARCBRANCH (ARCNO, NAME, AGENCY_LINKNO) values (%1, 'ARC', %2)")
                    .arg(agency * 10'000'000)
                    .arg(agency));
            // The text names both the setting and the agency, so a value read from the wrong row
            // shows at once. Setting 47 is read back as the agency GUID and 48 as the cipher test.
            for (const int setting : {47, 48})
                run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values "
                                   "(%1, 'setting %1 of %2', %2)")
                        .arg(setting)
                        .arg(agency));
        }
        // Number, ID and name of this branch occur in agency 2 alone. An import of agency 1 that
        // finds it by one of the three has left out the agency.
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values "
                           "(7, 'Harbour Desk', 'HARB', 2)"));
    }

protected:
    // ConnectToDB has to succeed before the look-ups, so a failure ends the test here.
    void SetUp() override
    {
        m_session = makeSession(OwnAgency);
        m_xml = std::make_unique<TdmXml>(*m_session);
        ASSERT_TRUE(m_xml->ConnectToDB());
    }

    // The rollback needs the TdmXml, which in turn was built on the session; so it is rolled back,
    // then destroyed, while the session still exists.
    void TearDown() override
    {
        m_xml->Rollback();
        m_xml.reset();
    }

    Session m_session;
    std::unique_ptr<TdmXml> m_xml;
};

TEST_F(TdmXmlTest, LookUpsBindTheDocumentsKeysAndFindNothingForTextThatIsNoKey)
{
    // Text that is no whole number gives an empty result, not an exception and not a partial
    // match: neither the trailing condition nor the leading space is cut off. 99999999999999999999
    // is above the 64-bit limit of 9223372036854775807 and is treated the same way. For a text key
    // such as the interface ID, the quotes are part of the value searched for.
    const struct
    {
        const char *name;
        ColumnName key;
        const char *value;
        const char *expected;
    } cases[] = {
        {"the agency's profile by its number", ProfileCols::ProfileNo, "5001", "Okafor, Adaeze"},
        {"a number no profile has", ProfileCols::ProfileNo, "999", ""},
        {"a number with a condition after it", ProfileCols::ProfileNo, "1 OR 1=1", ""},
        {"a number with spaces", ProfileCols::ProfileNo, " 5001", ""},
        {"a number beyond 64 bits", ProfileCols::ProfileNo, "99999999999999999999", ""},
        {"another agency's profile", ProfileCols::ProfileNo, "5002", ""},
        {"the agency's profile by its interface ID", ProfileCols::InterfaceID, "IF1", "Okafor, Adaeze"},
        {"an interface ID with a quoted condition", ProfileCols::InterfaceID, "IF1' or '1'='1", ""},
        {"another agency's interface ID", ProfileCols::InterfaceID, "IF2", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_xml->GetValueFromTable(Profile, ProfileCols::Name, c.key, QLatin1String(c.value)),
                  QLatin1String(c.expected));
    }
    // The counterpart from agency 2: profile 5002 does exist and its own agency finds it, so the
    // empty result above comes from the agency condition and not from a missing row.
    auto other = makeSession(OtherAgency);
    TdmXml otherXml(*other);
    ASSERT_TRUE(otherXml.ConnectToDB());
    EXPECT_EQ(otherXml.GetValueFromTable(Profile, ProfileCols::Name, ProfileCols::ProfileNo, QStringLiteral("5002")),
              u"Okafor, Adaeze");
    EXPECT_EQ(otherXml.FindProfile(TdmXml::ProfileMatch::ProfileNo, QStringLiteral("5001")), QString());
}

TEST_F(TdmXmlTest, BranchBankAndProfileFindersSeeOnlyTheAgencysRows)
{
    using Match = TdmXml::BranchMatch;
    using Profiles = TdmXml::ProfileMatch;
    // The finders run while this table is being filled, before the loop starts, so an exception
    // from one of them would appear without the name of its case.
    const struct
    {
        const char *name;
        QString found;
        // The key of the row found, or empty. IDs and names match in either case and without outer
        // spaces, whereas numbers must be exact: 1e7 equals 10000000 as a floating-point number
        // and is still refused. With a type given, a profile of the right name but another type is
        // not found.
        const char *expected;
    } cases[] = {
        {"branch by number", m_xml->FindBranch(Match::BranchNo, QStringLiteral("1")), "1"},
        {"branch by a number that is no number", m_xml->FindBranch(Match::BranchNo, QStringLiteral("1;")), ""},
        {"branch by ID in any case", m_xml->FindBranch(Match::BranchId, QStringLiteral(" main ")), "1"},
        {"branch by name in any case", m_xml->FindBranch(Match::Name, QStringLiteral("MAIN office")), "1"},
        {"another agency's branch by number", m_xml->FindBranch(Match::BranchNo, QStringLiteral("7")), ""},
        {"another agency's branch by ID", m_xml->FindBranch(Match::BranchId, QStringLiteral("HARB")), ""},
        {"another agency's branch by name", m_xml->FindBranch(Match::Name, QStringLiteral("Harbour Desk")), ""},
        {"no value finds no branch", m_xml->FindBranch(Match::Name, QString()), ""},
        {"the agency's bank", m_xml->FindBank(QStringLiteral("41")), "41"},
        {"another agency's bank", m_xml->FindBank(QStringLiteral("42")), ""},
        {"a bank number that is no number", m_xml->FindBank(QStringLiteral("41 or 1=1")), ""},
        {"the agency's ARC number", m_xml->FindArc(QStringLiteral("10000000")), "10000000"},
        {"another agency's ARC number", m_xml->FindArc(QStringLiteral("20000000")), ""},
        {"an ARC number that is no number", m_xml->FindArc(QStringLiteral("1e7")), ""},
        {"profile by interface ID", m_xml->FindProfile(Profiles::InterfaceId, QStringLiteral("IF1")), "5001"},
        {"profile by web ID", m_xml->FindProfile(Profiles::WebId, QStringLiteral("web1")), "5001"},
        {"profile by name in any case", m_xml->FindProfile(Profiles::Name, QStringLiteral(" okafor, adaeze")), "5001"},
        {"profile of the type asked for",
         m_xml->FindProfile(Profiles::Name, QStringLiteral("Okafor, Adaeze"), QStringLiteral("I")), "5001"},
        {"no profile of another type",
         m_xml->FindProfile(Profiles::Name, QStringLiteral("Okafor, Adaeze"), QStringLiteral("A")), ""},
        {"another agency's web ID", m_xml->FindProfile(Profiles::WebId, QStringLiteral("web2")), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found, QLatin1String(c.expected));
    }
}

TEST_F(TdmXmlTest, AddressAndCommunicationTypesOfAProfileAreReadAndReplacedForTheAgencyOnly)
{
    // Gives both profiles address types 1 and 3 and communication types 2 and 4. The two sets
    // share no number, so a query on the wrong table would show. The keys come from the profile
    // number: 5001 and type 3 give 50013, which serves as address and as communication number.
    for (const auto &[profile, agency] : {std::pair{OwnProfile, OwnAgency}, {OtherProfile, OtherAgency}}) {
        for (const int type : {1, 3}) {
            const qint64 address = profile * 10 + type;
            run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %2, %3)")
                    .arg(address)
                    .arg(profile)
                    .arg(agency));
            run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, "
                               "AGENCY_LINKNO) values (%1, %2, %3, %4)")
                    .arg(profile)
                    .arg(type)
                    .arg(address)
                    .arg(agency));
            run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, "
                               "COMMVALUE, AGENCY_LINKNO) values (%1, %2, 'Y', %3, 'x', %4)")
                    .arg(address)
                    .arg(profile)
                    .arg(type + 1)
                    .arg(agency));
        }
    }
    const QString own = QString::number(OwnProfile);
    EXPECT_EQ(m_xml->GetAddrTypes(own), (QSet<qint64>{1, 3}));
    EXPECT_EQ(m_xml->GetAddrTypes(QString::number(OtherProfile)), QSet<qint64>());
    EXPECT_EQ(m_xml->GetAddrTypes(QStringLiteral("5001 or 1=1")), QSet<qint64>());
    EXPECT_EQ(m_xml->GetCommTypes(own), (QSet<qint64>{2, 4}));
    EXPECT_EQ(m_xml->GetCommTypes(QString::number(OtherProfile)), QSet<qint64>());

    // Success means that the statement could run, not that a row was there: for the other agency's
    // profile nothing matches and the result is still true. Text that is no key gives false, and
    // the remaining types 3 and 4 show that it changed nothing.
    EXPECT_TRUE(m_xml->DeleteAddrInstance(own, QStringLiteral("1")));
    EXPECT_TRUE(m_xml->ReplaceCommType(own, QStringLiteral("2")));
    EXPECT_TRUE(m_xml->DeleteAddrInstance(QString::number(OtherProfile), QStringLiteral("1")))
        << "deleting nothing succeeds";
    EXPECT_FALSE(m_xml->DeleteAddrInstance(own, QStringLiteral("1 or 1=1")));
    EXPECT_FALSE(m_xml->ReplaceCommType(QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_EQ(m_xml->GetAddrTypes(own), QSet<qint64>{3});
    EXPECT_EQ(m_xml->GetCommTypes(own), QSet<qint64>{4});
    // The counts below check agency 2's rows after the changes have become permanent; both of its
    // address rows and both primary communications must still be there.
    m_xml->Commit();
    EXPECT_EQ(value("select count(*) from ADDRINSTANCE where PROFILE_LINKNO = 5002").toInt(), 2);
    EXPECT_EQ(value("select count(*) from COMMUNICATION where PROFILE_LINKNO = 5002 and ISPRIMARY = 'Y'").toInt(), 2);
    // ADDRINSTANCE goes before ADDRESS, because its rows refer to addresses.
    for (const char *table : {"ADDRINSTANCE", "COMMUNICATION", "ADDRESS"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}

TEST_F(TdmXmlTest, GeneratorKeysGoBeyond32BitsAndOnlyTheImportsGeneratorsAreNamed)
{
    // 2147483653, just above the largest signed 32-bit number 2147483647. The next two keys are
    // 2147483654 and 2147483655; a key cut to 32 bits would come out negative.
    const qint64 beyond = (qint64(1) << 31) + 5;
    m_xml->SetGeneratorId(QStringLiteral("PROFILENO_GENERATOR"), beyond);
    EXPECT_EQ(m_xml->GetNextId(QStringLiteral("PROFILENO_GENERATOR")), beyond + 1);
    // The same generator in another spelling: case does not matter, and the count goes on from the
    // key before.
    EXPECT_EQ(m_xml->GetNextId(QStringLiteral("ProfileNo_Generator")), beyond + 2);
    // A generator name is part of the SQL text and cannot be bound like a value, so names outside
    // the known ones have to raise an exception, be it a table, a name with SQL behind it or a
    // generator that does not exist.
    for (const char *name : {"RDB$DATABASE", "PROFILENO_GENERATOR, 1) from RDB$DATABASE --", "NO_SUCH_GEN"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(m_xml->GetNextId(QLatin1String(name)), std::exception);
    }
    EXPECT_EQ(m_xml->GetHighestKey(Profile), OwnProfile) << "the other agency's profile 5002 is not counted";
    // Firebird generators stand outside transactions, so the rollback in TearDown would not take
    // back the large value set above.
    EXPECT_TRUE(m_xml->ResetGenerators(true, QStringLiteral("2.00.00"), QString()));
    m_xml->Commit();
}

TEST_F(TdmXmlTest, InvoiceCountersRoundTripBeyond32BitsAndNumberAnInvoiceThatKeepsIt)
{
    // Above 2147483647, so a counter held in a signed 32-bit number would overflow on the way in
    // or out.
    const qint64 next = 2'999'999'998;
    EXPECT_EQ(m_xml->GetInvoiceNum(1, false), 700);
    // The flag selects the counter of the branch: false the one for invoices, true the one for
    // refunds. A branch the agency does not have gives 0, and an update of it returns false.
    EXPECT_EQ(m_xml->GetInvoiceNum(1, true), 800);
    EXPECT_EQ(m_xml->GetInvoiceNum(7, false), 0) << "agency 2's branch 7 is no branch of agency 1";
    EXPECT_TRUE(m_xml->UpdateInvoiceNo(next, 1, false));
    EXPECT_TRUE(m_xml->UpdateInvoiceNo(next + 1, 1, true));
    EXPECT_FALSE(m_xml->UpdateInvoiceNo(5, 7, false));
    EXPECT_EQ(m_xml->GetInvoiceNum(1, false), next);
    EXPECT_EQ(m_xml->GetInvoiceNum(1, true), next + 1);
    // Agency 2 has a branch 1 too, and its counter must still be the 700 it started with.
    EXPECT_EQ(value("select KSPINVOICENEXTNO from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 2").toLongLong(), 700);

    // The invoice module numbers from that counter, and the import's insert stores that number as it is.
    TdmServerInvoice module;
    module.SetDatabaseDM(m_session.get());
    // The module hands out the stored number and moves the counter on by one: it returns
    // 2999999998, and 2999999999 is next. The import and the invoice module thus share one
    // counter.
    const qint64 number = module.GetNextInvoiceNumber(QStringLiteral("S"), 1);
    module.SetDatabaseDM(nullptr);
    EXPECT_EQ(number, next);
    EXPECT_EQ(m_xml->GetInvoiceNum(1, false), next + 1);

    TdmInserts inserts(*m_xml);
    inserts.ResetInvoice();
    ImportStatement &invoice = *inserts.qInvoice();
    // INVOICENO is the key of the row and comes from a generator, while INVOICENUMBER is the
    // number taken from the branch counter above. The insert must store the latter unchanged.
    invoice.bindValue(QStringLiteral("INVOICENO"), m_xml->GetNextId(QStringLiteral("INVOICENO_GENERATOR")));
    invoice.bindValue(QStringLiteral("CLIENT_LINKNO"), OwnProfile);
    invoice.bindValue(QStringLiteral("ISSUEDATE"), QDate(2026, 12, 1));
    invoice.bindValue(QStringLiteral("BRANCH_LINKNO"), 1);
    invoice.bindValue(QStringLiteral("INVOICETYPE_LINKCODE"), QStringLiteral("S"));
    invoice.bindValue(QStringLiteral("INVOICENUMBER"), number);
    invoice.execute();
    m_xml->Commit();
    EXPECT_EQ(value("select INVOICENUMBER from INVOICE where CLIENT_LINKNO = 5001 and AGENCY_LINKNO = 1").toLongLong(),
              next);
    run("delete from INVOICE");
    // Without an agency condition this sets branch 1 of both agencies, which is right because both
    // started with 700 and 800.
    run("update BRANCH set KSPINVOICENEXTNO = 700, KSPREFUNDINVOICENEXTNO = 800 where BRANCHNO = 1");
}

TEST_F(TdmXmlTest, SynchronisationCountsOnlyWithTheAgencysCopyRow)
{
    EXPECT_FALSE(m_xml->CheckSyncEnabled()) << "a new database takes part in no synchronisation";
    EXPECT_FALSE(m_xml->CheckIsSyncPrimaryDatabase());
    // The generator holds the number of this copy, and the row with the same number, 7, completes
    // it. Either the generator still at 0 or the absent row leaves synchronisation off.
    run("set generator SYNCDBGUIDNO_PTR to 7");
    EXPECT_FALSE(m_xml->CheckSyncEnabled()) << "the copy generator alone, without the copy's row";
    run("insert into SYNCDBGUID (SYNCDBGUIDNO, DBGUID, ISACTIVE, ISPRIMARY, AGENCY_LINKNO) values (7, 'g', 'Y', 'N', 1)");
    EXPECT_TRUE(m_xml->CheckSyncEnabled());
    EXPECT_FALSE(m_xml->CheckIsSyncPrimaryDatabase());
    // Taking part and being the primary database are separate answers: the same row first gives
    // true and false, and after this update true for both.
    run("update SYNCDBGUID set ISPRIMARY = 'Y'");
    EXPECT_TRUE(m_xml->CheckIsSyncPrimaryDatabase());
    auto other = makeSession(OtherAgency);
    TdmXml otherXml(*other);
    ASSERT_TRUE(otherXml.ConnectToDB());
    EXPECT_FALSE(otherXml.CheckSyncEnabled()) << "agency 2 has no copy row";
    EXPECT_FALSE(otherXml.CheckIsSyncPrimaryDatabase());
    run("delete from SYNCDBGUID");
    // No rollback resets a generator, so it is set back by hand; a later test would otherwise
    // start with the copy number 7.
    run("set generator SYNCDBGUIDNO_PTR to 0");
}

TEST_F(TdmXmlTest, ListsSettingsAndColumnDefinitionsComeFromTheDatabase)
{
    // The category contains an equals sign and the code has outer spaces. In the list line the
    // equals sign separates key and text, so the one in the category turns into a dash, and the
    // code is trimmed: 12={Sport-Leisure}{GLF}.
    run("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION) values (3, 'Sport=Leisure')");
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (12, 3, ' GLF ')");
    using namespace SettingsTables;
    EXPECT_EQ(m_xml->PrepareCodeList(), QStringList{QStringLiteral("12={Sport-Leisure}{GLF}")});
    // Both agencies have a branch 1 named Main Office, so a list without the agency condition
    // would have two lines.
    EXPECT_EQ(m_xml->PrepareList(Branch, BranchCols::BranchNo, BranchCols::Name, BranchCols::Name),
              QStringList{QStringLiteral("1=Main Office")});
    EXPECT_EQ(m_xml->PrepareList1(Bank, BankCols::BankNo, BankCols::Name, BankCols::Name),
              (QList<TdmXml::ListItem>{{QStringLiteral("Bank 41"), 41}}));
    EXPECT_EQ(TdmXml::PairLine(QStringLiteral(" 7 "), QStringLiteral(" GOLF ")), u"7=GOLF");
    EXPECT_EQ(m_xml->GetAgencyGUID(), u"setting 47 of 1");
    EXPECT_EQ(m_xml->GetCipherTest(), u"setting 48 of 1");

    const QList<FbColumn> &columns = m_xml->GetFieldDefs(Profile);
    // Compares addresses, not contents: the second call must return the same list object, so the
    // definitions are not read from the database again.
    EXPECT_EQ(&columns, &m_xml->GetFieldDefs(Profile)) << "read once per run";
    // Column names are found whatever their case; an unknown one gives a null pointer, which
    // callers have to check.
    const FbColumn *name = m_xml->FieldDef(Profile, QStringLiteral("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->charLength, 150);
    EXPECT_EQ(m_xml->FieldDef(Profile, QStringLiteral("NOSUCHCOLUMN")), nullptr);

    const struct
    {
        FbType type;
        QVariant value;
        // Dates are written as timestamps at midnight, binary data as Base64 and null as empty
        // text. Currency keeps four decimals in its raw number: 1234567 is 123.4567 and is rounded
        // to 123.46, while -4000 is -0.4, without trailing zeros.
        const char *expected;
    } values[] = {
        {FbType::Timestamp, QDateTime(QDate(2020, 6, 1), QTime(10, 5, 7, 250)), "2020-06-01T10:05:07.250"},
        {FbType::Date, QDate(2020, 6, 1), "2020-06-01T00:00:00.000"},
        {FbType::BinaryBlob, QByteArray("foo"), "Zm9v"},
        {FbType::Varchar, QStringLiteral("Ève"), "Ève"},
        {FbType::Bigint, qint64(2'999'999'998), "2999999998"},
        {FbType::Varchar, QVariant(), ""},
        {FbType::Bigint, QVariant::fromValue(Currency::fromRaw(1234567)), "123.46"},
        {FbType::Bigint, QVariant::fromValue(Currency::fromRaw(-1200000)), "-120"},
        {FbType::Bigint, QVariant::fromValue(Currency::fromRaw(-4000)), "-0.4"},
    };
    for (const auto &v : values) {
        SCOPED_TRACE(v.expected);
        FbColumn column;
        column.type = v.type;
        // The expected text is read as UTF-8, because the È in one of the cases takes two bytes;
        // read as Latin-1 it would become two characters.
        EXPECT_EQ(TdmXml::FieldValueAsString(column, v.value), QString::fromUtf8(v.expected));
    }
    // Codes go before their category, since each refers to it through CATEGORY_LINKNO.
    run("delete from MARKETINGCODE");
    run("delete from MARKETINGCATEGORY");
}

TEST_F(TdmXmlTest, ASessionWithoutItsConnectionIsNoDatabaseToImportInto)
{
    // Calls the base fixture's makeSession directly to get a session that has no connection.
    auto loggedOut = ServerModuleFixture::makeSession(OwnAgency, QStringLiteral("/out"));
    TdmXml xml(*loggedOut);
    // The two calls report the same state differently: ConnectToDB returns false, while Database
    // throws, as it has no connection to return.
    EXPECT_FALSE(xml.ConnectToDB());
    EXPECT_THROW(xml.Database(), std::exception);
}
