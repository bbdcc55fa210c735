/*
 * Runs complete XML imports against a Firebird test database and checks the stored rows, the log
 * and the error counters. Small helpers build the documents as text; the fixture resets the tables
 * and builds the session, TdmXml, TdmInserts, TdmUpdates and TdmSax on top of each other. import()
 * then writes the document, runs it and commits, and the tests query the database for the outcome.
 * A test that changes the edition has to do so before it adjusts the settings, because that step
 * builds a new TdmSax with the fixture's settings.
 */
#include "features/xmlimport/server/tdmsax.h"

#include "features/xmlimport/server/importmappinglists.h"
#include "features/xmlimport/server/importvaluebinder.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/timezoneutils.h"
#include "server/sessiontestfixture.h"
#include "util/countrycodetype.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

// Its own namespace: the suite's files are built together.
namespace HistoryImport {

// Keys of rows the fixture inserts. The same values are given to the run as settings, so links in
// imported rows can be compared with them.
constexpr qint64 Agent = 8001;
constexpr qint64 Vendor = 8002;
constexpr qint64 Bank = 81;
constexpr qint64 Branch = 3;

// The value goes in unescaped, so callers must keep '<' and '&' out of it or the document is no
// longer well-formed.
QByteArray leaf(const char *name, const QByteArray &value)
{
    return "<" + QByteArray(name) + ">" + value + "</" + name + ">";
}

/// A client profile of that sender's number and name, with `body` after its general values.
QByteArray profileXml(const char *number, const char *name, const QByteArray &body)
{
    return "<PROFILE><GENERAL>" + leaf("PROFILENO", number) + leaf("PROFILETYPE_LINKCODE", "C") + leaf("NAME", name)
           + "</GENERAL>" + body + "</PROFILE>";
}

QByteArray invoiceXml(const char *number, const char *type, const char *issued, const QByteArray &bookings = {})
{
    return "<INVOICE>" + leaf("INVOICENUMBER", number) + leaf("INVOICETYPE_LINKCODE", type) + leaf("ISSUEDATE", issued)
           + bookings + "</INVOICE>";
}

QByteArray bookingXml(const QByteArray &values, const QByteArray &children = {})
{
    return "<BOOKING>" + values + children + "</BOOKING>";
}

// AMOUNT is fixed at 100.00 for the whole payment, while bookingAmount is the share that falls to
// the enclosing booking. A share of 60.25 therefore gives 10000 in PAYMENT but 6025 in PAYDTL.
QByteArray paymentXml(const char *paymentNo, const char *bookingAmount)
{
    return "<PAYMENT>" + leaf("PAYMENTNO", paymentNo) + leaf("PAYMETHOD_LINKNO", "1") + leaf("AMOUNT", "100.00")
           + leaf("BOOKINGAMOUNT", bookingAmount) + leaf("PROFILETYPE_LINKCODE", "C") + "</PAYMENT>";
}

QByteArray fileText(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so a log that was not written makes a contains()
    // check fail with an empty text instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A KSP database of agency 1 with an agent, a vendor, a bank, branch 3 (next invoice 500, next refund 700), the
// travel types Airline and Cruise and the marketing code Golf/GLF; each case imports a document into it.
class HistoryImportTest : public SessionTestFixture
{
protected:
    // These rows are added once for the suite because SetUp does not clear their tables; inserting
    // them for each test would repeat their keys. The numbers 41, 61 and 62 come back in the
    // mappings or in the links the tests expect.
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(900, 'KSPLUS_ID', 'KSP-1', 1)"));
        run(QStringLiteral("update TABLEVERSION set TABLEVERSIONNO = '2.10.00', KSPTABLEVERSIONNO = '120' "
                           "where ACTIVEVERSION = 'Y'"));
        run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (%1, 'Harbour Bank', 1)").arg(Bank));
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) "
                           "values (41, 1, 'Airline', 1)"));
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) "
                           "values (42, 4, 'Cruise', 1)"));
        run(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION) values (61, 'Golfing')"));
        run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (62, 61, 'GLF')"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Rows that link to others go before the rows they link to, for example PAYDTL before
        // PAYMENT and BOOKING before INVOICE, with PROFILE and BRANCH at the end. A table added
        // here belongs before the tables it refers to.
        for (const char *table : {"PAYDTL", "PAYMENT", "AGENTBKG", "SEGMENTS", "BOOKING", "INVOICE", "ACTDATETIME",
                                  "ACTIVITY", "RESRVTNPASSENGERS", "RESCARDRESERVATION", "RESCARDPASSENGERS", "RESCARD",
                                  "PROFILEMARKETING", "PROFILETRVLCAT", "SPECIALDATE", "CC", "PROFILEPASSENGER",
                                  "PASSENGER", "COMMUNICATION", "ADDRINSTANCE", "ADDRESS", "PROFILE", "BRANCH"})
            run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        run(QStringLiteral("delete from SPECIALDATETYPE"));
        run(QStringLiteral("delete from VELOR_GLOBAL"));
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, "
                           "AGENCY_LINKNO) values (%1, 'Main', 'M', 500, 700, 1)").arg(Branch));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'A', 'Travis, Mary', 1)").arg(Agent));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'V', 'Harbour Cruises', 1)").arg(Vendor));
        setEdition(TCountryCodeType::Ver_US);
    }

    void TearDown() override
    {
        // m_sax was built on the other objects, so it goes first. m_xml is null if the directory
        // check ended SetUp early; otherwise the rollback drops work that was left uncommitted.
        m_sax.reset();
        if (m_xml)
            m_xml->Rollback();
    }

    /// The session's edition; the run's session is made after it.
    void setEdition(TCountryCodeType edition)
    {
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO = 1 and FIELDNO = 39"));
        run(QStringLiteral("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) values "
                           "(1, 39, '39', '%1')").arg(int(edition)));
        // The objects are released in the reverse order of their construction, since m_sax was
        // built on m_updates, m_inserts and m_xml, and m_xml on the session. Replacing m_session
        // first could leave them referring to a session that is gone.
        m_sax.reset();
        m_updates.reset();
        m_inserts.reset();
        m_xml.reset();
        m_session = makeSession(1);
        m_session->SetUserAuthorization(0);
        m_xml = std::make_unique<TdmXml>(*m_session);
        m_inserts = std::make_unique<TdmInserts>(*m_xml);
        m_updates = std::make_unique<TdmUpdates>(*m_xml);
        m_sax = std::make_unique<TdmSax>(*m_session, *m_xml, *m_inserts, *m_updates);
        // The settings belong to the TdmSax just made, so whatever a test had set before calling
        // setEdition is lost.
        TXmlImportSettings &s = m_sax->Settings;
        s.XmlRootFile = m_dir.filePath(QStringLiteral("export.xml"));
        s.LogFile = m_dir.filePath(QStringLiteral("import.log"));
        s.IncludeValues = {TIncludeValue::ivGeneral, TIncludeValue::ivPassenger, TIncludeValue::ivSpecialDate,
                           TIncludeValue::ivCards,   TIncludeValue::ivGroups,    TIncludeValue::ivMarketing,
                           TIncludeValue::ivTravel,  TIncludeValue::ivResCards,  TIncludeValue::ivActivities};
        s.BankNo = QString::number(Bank);
        s.BranchNo = QString::number(Branch);
        s.VendorNo = QString::number(Vendor);
        s.AgentNo = QString::number(Agent);
        s.MapAgent = TMapOption::moConstant;
        // A travel type maps a document name to a database name. Category and code entries also
        // carry the database key in the middle: Golf=61=Golfing ties the document's Golf to
        // category 61.
        s.TravelValues = {QStringLiteral("Air=Airline"), QStringLiteral("Cruise=Cruise")};
        s.CategoryValues = {QStringLiteral("Golf=61=Golfing")};
        s.CodeValues = {QStringLiteral("{Golf}{GLF}=62={Golfing}{GLF}")};
    }

    // True means that the run went through, not that each element was stored: a rejected invoice
    // still gives true and is counted in NumProfilesWithError. Several calls in one test add to
    // the same database, so tests delete rows between them where a repeat would clash.
    bool import(const QByteArray &profiles)
    {
        // Removes the previous document so that the run can't read it again. The settings name
        // export.xml while the document is written as export_1.xml, so the run finds its input by
        // the root name with a suffix.
        for (const QString &file : QDir(m_dir.path()).entryList({QStringLiteral("export*")}, QDir::Files))
            QFile::remove(m_dir.filePath(file));
        QFile document(m_dir.filePath(QStringLiteral("export_1.xml")));
        if (!document.open(QIODevice::WriteOnly))
            return false;
        document.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION>" + profiles
                       + "</VELORDATA>");
        document.close();
        const bool ran = m_sax->RunImport();
        // Commits after a refused run too, so that checks reading in a transaction of their own
        // see the final state in both cases.
        m_xml->Commit();
        return ran;
    }

    QString log() const { return QString::fromUtf8(fileText(m_dir.filePath(QStringLiteral("import.log")))); }
    static QString text(const QString &sql) { return value(sql).toString().trimmed(); }
    static qint64 number(const QString &sql) { return value(sql).toLongLong(); }
    // With no such profile min() gives null, which number() turns into 0, so 0 means not found;
    // with several, the lowest number wins. The name goes into the SQL text as it is and must not
    // hold a single quote.
    static qint64 profileNamed(const char *name)
    {
        return number(QStringLiteral("select min(PROFILENO) from PROFILE where NAME = '%1'").arg(QLatin1String(name)));
    }

    QTemporaryDir m_dir;
    Session m_session;
    std::unique_ptr<TdmXml> m_xml;
    std::unique_ptr<TdmInserts> m_inserts;
    std::unique_ptr<TdmUpdates> m_updates;
    std::unique_ptr<TdmSax> m_sax;
};

TEST_F(HistoryImportTest, TheDocumentsTravelTypesAndCodesAreListedOnceAndEveryOneMustBeMapped)
{
    const QByteArray golf = "<MARKETING><MARKETINGCATEGORY>" + leaf("CATEGORYDESC", "Golf") + leaf("CODEVALUE", "GLF")
                            + "</MARKETINGCATEGORY></MARKETING>";
    // The two types differ only in letter case. The list keeps the first spelling, Air, and the
    // one assignment Air=Airline covers both bookings.
    const QByteArray airAndAIR = invoiceXml("11", "S", "2026-06-01T10:00:00",
                                            bookingXml(leaf("TRAVELTYPE", "Air")) + bookingXml(leaf("TRAVELTYPE", "AIR")));
    const QByteArray rail = invoiceXml("12", "S", "2026-06-01T10:00:00", bookingXml(leaf("TRAVELTYPE", "Rail")));
    // Mapping entries are split at '=', so one inside a category name is replaced: Te=nnis with
    // the code T1 is listed as Te-nnis=T1. CategoryValues has no entry for it, which is why this
    // run is refused.
    const QByteArray badCategory = "<MARKETING><MARKETINGCATEGORY>" + leaf("CATEGORYDESC", "Te=nnis")
                                   + leaf("CODEVALUE", "T1") + "</MARKETINGCATEGORY></MARKETING>";
    const struct
    {
        const char *name;
        QByteArray body;
        bool runs;
        QStringList travelTypes;
        QStringList categoryCodes;
    } cases[] = {
        {"one travel type whatever its letter case", airAndAIR + golf, true, {"Air"}, {"Golf=GLF"}},
        {"a travel type without an assignment", rail, false, {"Rail"}, {}},
        {"a category holding '=' and no assignment", badCategory, false, {}, {"Te-nnis=T1"}},
        {"nothing to map", {}, true, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(import(profileXml("1", "Okafor Ltd", c.body)), c.runs);
        EXPECT_EQ(m_sax->MappingLists().TravelTypes(), c.travelTypes);
        EXPECT_EQ(m_sax->MappingLists().CategoryCodes(), c.categoryCodes);
        if (!c.runs) {
            EXPECT_EQ(m_sax->ErrorMessage, XmlImport::ImportMappingLists::InvalidMappingMessage);
            EXPECT_EQ(m_sax->NumProfilesParsed(), 0) << "refused before any profile";
            EXPECT_EQ(profileNamed("Okafor Ltd"), 0);
        }
        // Removes the case's rows in the order of their links, so the next case starts without the
        // old invoice numbers and profileNamed can't find the profile of an earlier case.
        run(QStringLiteral("delete from BOOKING"));
        run(QStringLiteral("delete from INVOICE"));
        run(QStringLiteral("delete from PROFILE where NAME = 'Okafor Ltd'"));
    }
    EXPECT_EQ(m_sax->MappingLists().TravelMap(), QStringList());
    import(profileXml("1", "Okafor Ltd", airAndAIR));
    // The setting Air=Airline names the travel type, and the run resolves that name to its key,
    // 41. The map was empty after the document with nothing to map, so it reflects the document of
    // the latest run.
    EXPECT_EQ(m_sax->MappingLists().TravelMap(), QStringList{QStringLiteral("Air=41")});
    EXPECT_EQ(number(QStringLiteral("select count(*) from BOOKING where TRAVELTYPE_LINKNO = 41")), 2);
}

TEST_F(HistoryImportTest, AProfilesDetailsAreStoredRowByRow)
{
    m_sax->Settings.IncludeValues.remove(TIncludeValue::ivTravel);
    const QByteArray body =
        "<PROFILETRVLCAT>" + leaf("TRAVELCATEGORY", "Air") + leaf("TRAVELCATEGORY", "serv fee")
        + leaf("TRAVELCATEGORY", "Space") + "</PROFILETRVLCAT>" + "<PASSENGER>" + leaf("NAME", "Okafor, Ada")
        + leaf("PASSPORTNO", "P123") + "</PASSENGER>" + "<SPECIALDATE>" + leaf("SPECIALDATETYPEDESC", "Wedding Day")
        + leaf("PASSENGERNAME", "okafor, ada") + leaf("DESCRIPTION", "First") + "</SPECIALDATE>" + "<SPECIALDATE>"
        + leaf("SPECIALDATETYPEDESC", "WEDDING DAY") + leaf("DESCRIPTION", "Second") + "</SPECIALDATE>" + "<CARD>"
        + leaf("CARDTYPE_LINKNO", "0") + leaf("CCNUMBER", "4111111111111111") + "</CARD>" + "<CARD>"
        + leaf("CARDTYPE_LINKNO", "2") + leaf("CCNUMBER", "4111 1111 1111 1111") + "</CARD>" + "<CARD>"
        + leaf("CARDTYPE_LINKNO", "2") + leaf("CCNUMBER", "4111111111111112") + "</CARD>" + "<PROFILEGROUPS>"
        + leaf("MARKETINGVALUE", "Golfers") + "</PROFILEGROUPS><PROFILEGROUPS>" + leaf("MARKETINGVALUE", "GOLFERS")
        + "</PROFILEGROUPS>" + "<MARKETING><MARKETINGCATEGORY>" + leaf("CATEGORYDESC", "Golf")
        + leaf("CODEVALUE", "GLF") + "</MARKETINGCATEGORY></MARKETING>";
    m_sax->Settings.IncludeValues = {TIncludeValue::ivPassenger, TIncludeValue::ivSpecialDate, TIncludeValue::ivCards,
                                     TIncludeValue::ivGroups, TIncludeValue::ivMarketing};
    ASSERT_TRUE(import(profileXml("1", "Okafor Ltd", body)));
    const qint64 profile = profileNamed("Okafor Ltd");
    ASSERT_GT(profile, 0);
    // Of the three categories two become rows: Air as 1 and serv fee as 9, although its letter
    // case is unusual. Space is left out without failing the import.
    EXPECT_EQ(text(QStringLiteral("select list(TRAVELCATEGORY_LINKNO) from (select TRAVELCATEGORY_LINKNO from "
                                  "PROFILETRVLCAT where PROFILE_LINKNO = %1 order by 1)").arg(profile)),
              u"1,9");
    // The document gives the passenger no number, so the new key is read through PROFILEPASSENGER
    // and then used to check both the passport and the special date.
    const qint64 passenger = number(QStringLiteral("select PASSENGER_LINKNO from PROFILEPASSENGER where "
                                                   "PROFILE_LINKNO = %1").arg(profile));
    EXPECT_EQ(text(QStringLiteral("select PASSPORTNO from PASSENGER where PASSENGERNO = %1").arg(passenger)), u"P123")
        << log().toStdString();
    EXPECT_EQ(number(QStringLiteral("select count(*) from SPECIALDATETYPE")), 1) << "one type for both letter cases";
    EXPECT_EQ(number(QStringLiteral("select count(distinct SPECIALDATETYPE_LINKNO) from SPECIALDATE where "
                                    "PROFILE_LINKNO = %1").arg(profile)), 1);
    // The special date finds its passenger by name without regard to letter case: okafor, ada
    // links to Okafor, Ada.
    EXPECT_EQ(number(QStringLiteral("select PASSENGER_LINKNO from SPECIALDATE where DESCRIPTION = 'First'")), passenger);

    // CCNUMBER shows the first two and last four digits, while NUMBERENCRYPT decrypts to the
    // number as given, spaces included. The third number fails the Luhn check and is still stored,
    // as is the first card with a card type of 0.
    const struct
    {
        const char *given;
        const char *stored;
    } cards[] = {
        {"4111111111111111", "41-XXXX-1111"},
        {"4111 1111 1111 1111", "41-XXXX-1111"},
        {"4111111111111112", "41-XXXX-1112"},
    };
    FbTransaction read(database(), {.readOnly = true});
    // Sorting by CCNO returns the cards in document order, which the loop below relies on when it
    // pairs rows with cases.
    FbStatement query(database(), read,
                      QStringLiteral("select CCNUMBER, NUMBERENCRYPT from CC where PROFILE_LINKNO = %1 order by CCNO")
                          .arg(profile));
    query.execute(read);
    for (const auto &card : cards) {
        SCOPED_TRACE(card.given);
        ASSERT_TRUE(query.next());
        EXPECT_TRUE(query.value(0).toString().trimmed().endsWith(QLatin1String(card.stored)))
            << query.value(0).toString().toStdString();
        EXPECT_EQ(DecryptBlobField(query.value(1), m_xml->AgencyCipherKey()), QLatin1String(card.given));
    }
    EXPECT_FALSE(query.next());
    query.close();
    read.commit();
    EXPECT_EQ(number(QStringLiteral("select count(*) from MARKETING where PROFILE_LINKNO = %1").arg(profile)), 1)
        << "a group whose value differs only in case is not added again";
    EXPECT_EQ(number(QStringLiteral("select CODE_LINKNO from PROFILEMARKETING where PROFILE_LINKNO = %1 and "
                                    "CHECKED = 'Y'").arg(profile)), 62);

    // A code outside the code map is skipped without an error; a code checked already is not added twice.
    m_sax->Settings.CodeValues.clear();
    m_sax->Settings.CategoryValues.clear();
    ASSERT_TRUE(import(profileXml("2", "Ruiz SA", leaf("X", "")))) << m_sax->ErrorMessage.toStdString();
    EXPECT_EQ(m_sax->NumProfilesWithError(), 0);
}

TEST_F(HistoryImportTest, TravelCategoriesAreStoredWhatTheRunIncludes)
{
    // With no include flag set the category is still stored, so PROFILETRVLCAT does not depend on
    // these flags. The lower-case cruise is found as category 4.
    m_sax->Settings.IncludeValues = {};
    ASSERT_TRUE(import(profileXml("1", "Okafor Ltd", "<PROFILETRVLCAT>" + leaf("TRAVELCATEGORY", "cruise")
                                                         + "</PROFILETRVLCAT>")));
    EXPECT_EQ(number(QStringLiteral("select TRAVELCATEGORY_LINKNO from PROFILETRVLCAT where PROFILE_LINKNO = %1")
                         .arg(profileNamed("Okafor Ltd"))),
              4);
}

TEST_F(HistoryImportTest, ATakenInvoiceNumberIsRenumberedOutsideTheUSEdition)
{
    // The invoices are booked to the agent's profile, so deleting Okafor Ltd leaves their numbers
    // taken, and queries for that client don't count them. Keys are offset by 90000: number 42
    // gets 90042, and 701 to 710 get 90701 to 90710.
    const auto takenNumbers = [](qint64 first, int count, const char *type) {
        for (int i = 0; i < count; ++i) {
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PARTPAYAMT, AGENCY_LINKNO) values "
                               "(%1, '2026-01-01', %2, %3, '%4', %5, 0, 1)")
                    .arg(90000 + first + i)
                    .arg(first + i)
                    .arg(Branch)
                    .arg(QLatin1String(type))
                    .arg(Agent));
        }
    };
    const QByteArray refund = profileXml("1", "Okafor Ltd", invoiceXml("42", "R", "2026-06-01T10:00:00"));

    setEdition(TCountryCodeType::Ver_Canada);
    takenNumbers(42, 1, "R");
    ASSERT_TRUE(import(refund));
    // Refund 42 is taken in branch 3, so the invoice gets the branch's next refund number, 700,
    // and the sender's 42 is kept in INVOICEGROUP. The refund counter then moves to 701; the other
    // counter, at 500, plays no part for type R.
    EXPECT_EQ(text(QStringLiteral("select INVOICENUMBER || ' ' || INVOICEGROUP from INVOICE where CLIENT_LINKNO = %1")
                       .arg(profileNamed("Okafor Ltd"))),
              u"700 42");
    EXPECT_EQ(number(QStringLiteral("select KSPREFUNDINVOICENEXTNO from BRANCH where BRANCHNO = %1").arg(Branch)), 701);
    EXPECT_TRUE(log().contains(u"  XML Invoice No 42 Type R is imported as Invoice No 700. Branch 3.")) << log().toStdString();

    // Numbers beyond 32 bits are handed out and moved on as they are.
    run(QStringLiteral("update BRANCH set KSPREFUNDINVOICENEXTNO = 4000000000 where BRANCHNO = %1").arg(Branch));
    // Removes the first import's client so that profileNamed finds the new one. Number 42 is still
    // held by the agent's invoice, so the same document has to be renumbered again.
    run(QStringLiteral("delete from PROFILE where NAME = 'Okafor Ltd'"));
    ASSERT_TRUE(import(refund));
    EXPECT_EQ(number(QStringLiteral("select INVOICENUMBER from INVOICE where CLIENT_LINKNO = %1")
                         .arg(profileNamed("Okafor Ltd"))),
              4000000000LL);
    EXPECT_EQ(number(QStringLiteral("select KSPREFUNDINVOICENEXTNO from BRANCH where BRANCHNO = %1").arg(Branch)),
              4000000001LL);
    run(QStringLiteral("update BRANCH set KSPREFUNDINVOICENEXTNO = 701 where BRANCHNO = %1").arg(Branch));

    // Ten taken numbers from the branch's next one on: the run gives up and says so.
    takenNumbers(701, 10, "R");
    run(QStringLiteral("delete from PROFILE where NAME = 'Okafor Ltd'"));
    ASSERT_TRUE(import(refund));
    EXPECT_TRUE(log().contains(u"  Retry saving XML Invoice No 42 Type R to Branch 3. Check your Branch Next Invoice No."))
        << log().toStdString();
    // The profile counts as faulty although import() returned true: an invoice that can't be saved
    // does not stop the run.
    EXPECT_EQ(m_sax->NumProfilesWithError(), 1);

    // The taken invoices outlast the change of edition, so 42 collides again. In the US edition no
    // other number is used: the insert fails on the unique constraint, the invoice is missing and
    // the log quotes the constraint's name.
    setEdition(TCountryCodeType::Ver_US);
    run(QStringLiteral("delete from PROFILE where NAME = 'Okafor Ltd'"));
    ASSERT_TRUE(import(refund));
    EXPECT_EQ(number(QStringLiteral("select count(*) from INVOICE where CLIENT_LINKNO = %1").arg(profileNamed("Okafor Ltd"))),
              0);
    EXPECT_TRUE(log().contains(u"\"INVOICE_UNIQUEINVNUM\").  Invoice Type = R")) << log().toStdString();
}

TEST_F(HistoryImportTest, InvoicesOfTheClosedPeriodAreLeftOut)
{
    // The period is compared by day, not by moment: 16:00 on 31 March is later than midnight of
    // the EOPDATE but still closed, while midnight on 1 April is open.
    run(QStringLiteral("insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) values ('2026-03-31', 1)"));
    const struct
    {
        const char *name;
        const char *issued;
        qint64 stored;
    } cases[] = {
        {"at the end of the period", "2026-03-31T00:00:00", 0},
        {"on its last day", "2026-03-31T16:00:00", 0},
        {"a day later", "2026-04-01T00:00:00", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from PROFILE where NAME = 'Okafor Ltd'"));
        ASSERT_TRUE(import(profileXml("1", "Okafor Ltd", invoiceXml("51", "S", c.issued))));
        EXPECT_EQ(number(QStringLiteral("select count(*) from INVOICE where CLIENT_LINKNO = %1")
                             .arg(profileNamed("Okafor Ltd"))),
                  c.stored);
        // An invoice left out because of the closed period is not an error of its profile.
        EXPECT_EQ(m_sax->NumProfilesWithError(), 0);
        // Frees invoice number 51 for the next case, which would otherwise collide in the US
        // edition set by SetUp.
        run(QStringLiteral("delete from INVOICE"));
    }
}

TEST_F(HistoryImportTest, OnePaymentNumberIsOnePaymentWithADetailRowPerBooking)
{
    // The same booking, with payment number 77, is placed under two clients. The second occurrence
    // has to reuse the payment stored for the first and add a detail row to it.
    const QByteArray booking = bookingXml(leaf("TRAVELTYPE", "Air") + leaf("TOTALFARE", "1234.50")
                                              + leaf("CLIENTPAYSTATUS_LINKCODE", "C") + leaf("VAVIREZEZCCNO", "5500000000000004"),
                                          paymentXml("77", "60.25"));
    ASSERT_TRUE(import(profileXml("1", "Okafor Ltd", invoiceXml("61", "S", "2026-06-01T10:00:00", booking))
                       + profileXml("2", "Ruiz SA", invoiceXml("62", "S", "2026-06-01T10:00:00", booking))));
    EXPECT_EQ(number(QStringLiteral("select count(*) from PAYMENT")), 1);
    // The join counts detail rows whose link leads to a stored payment, so a detail row pointing
    // nowhere would bring the count below 2.
    EXPECT_EQ(number(QStringLiteral("select count(*) from PAYDTL d join PAYMENT p on p.PAYMENTNO = d.PAYMENT_LINKNO")),
              2);
    // Amounts are stored as whole hundredths: 60.25 becomes 6025, 100.00 becomes 10000 and 1234.50
    // becomes 123450. Taking min() over both rows also catches one that came out lower.
    EXPECT_EQ(number(QStringLiteral("select min(AMOUNT) from PAYDTL")), 6025);
    EXPECT_EQ(number(QStringLiteral("select AMOUNT from PAYMENT")), 10000);
    EXPECT_EQ(number(QStringLiteral("select min(TOTALFARE) from BOOKING")), 123450) << "hundredths, never via a double";
    EXPECT_EQ(number(QStringLiteral("select count(*) from BOOKING where CLIENTPAYSTATUS_LINKCODE = 'C'")), 2)
        << "reopened for the payment, and closed again by its application";
    // The last 12 characters are exactly the mask, 55-XXXX-0004, so a prefix in front of it does
    // not matter here.
    EXPECT_EQ(text(QStringLiteral("select min(VAVIREZEZCCNO) from BOOKING")).right(12), u"55-XXXX-0004");
    EXPECT_EQ(number(QStringLiteral("select count(*) from BOOKING where TRAVELTYPE_LINKNO = 41")), 2);

    // An amount that is no decimal stays out of its column and is the element's error.
    run(QStringLiteral("delete from PROFILE where NAME in ('Okafor Ltd', 'Ruiz SA')"));
    ASSERT_TRUE(import(profileXml("1", "Okafor Ltd", invoiceXml("63", "S", "2026-06-01T10:00:00",
                                                                bookingXml(leaf("TOTALFARE", "1,234.50"))))));
    // number() reads a null as 0, so this check holds whether TOTALFARE is null or zero. The comma
    // is what makes 1,234.50 invalid; 1234.50 is accepted above.
    EXPECT_EQ(number(QStringLiteral("select TOTALFARE from BOOKING b join INVOICE i on i.INVOICENO = b.INVOICE_LINKNO "
                                    "where i.INVOICENUMBER = 63")),
              0);
    EXPECT_TRUE(log().contains(u"Booking element generated an error ('1,234.50' is not a valid amount for TOTALFARE)"));
    EXPECT_EQ(m_sax->NumProfilesWithError(), 1);
}

TEST_F(HistoryImportTest, ActivitiesAreStoredInUTCWithTheirAlarmAsMinutes)
{
    // Toronto is at UTC-4 in May, while the first moment carries -05:00. 09:30-05:00 must become
    // 14:30 UTC; applying the local zone instead would give 13:30, so a mix-up of the two shows.
    TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/Toronto"));
    const auto activity = [](const QByteArray &values, const QByteArray &dateTimes) {
        return "<ACTIVITY>" + leaf("SUBJECT", "Call back") + values + dateTimes + "</ACTIVITY>";
    };
    // Without an alarm the element is left out altogether, not written empty. COMPLETIONDATE
    // carries no offset, which matters because it is expected back unchanged.
    const auto dateTime = [](const QByteArray &moment, const QByteArray &alarm) {
        return "<ACTDATETIME>" + leaf("ACTDATETIMESTAMP", moment)
               + (alarm.isEmpty() ? QByteArray() : leaf("ALARMDATETIME", alarm))
               + leaf("COMPLETIONDATE", "2026-05-02T08:00:00") + "</ACTDATETIME>";
    };
    const QByteArray resCard = "<RESCARD>" + leaf("RESCARDNO", "5") + leaf("TRIPTITLE", "Lagos") + "</RESCARD>";
    // The res card comes before the activity that refers to it by the sender's number, 5. The last
    // activity has a subject but no date-time and should leave no row.
    const QByteArray first = profileXml(
        "1", "Okafor Ltd",
        resCard + activity(leaf("RESCARD_LINKNO", "5"),
                           dateTime("2026-05-01T09:30:00-05:00", "2026-05-01T09:00:00-05:00")
                               + dateTime("2026-05-01T10:00:00Z", "2026-05-01T10:30:00Z")
                               + dateTime("2026-05-01T11:00:00Z", {}))
            + activity({}, {}));
    const QByteArray second = profileXml("2", "Ruiz SA", activity(leaf("RESCARD_LINKNO", "5"), dateTime("2026-05-03T10:00:00Z", {})));
    ASSERT_TRUE(import(first + second));
    // Clears the zone again so that it does not carry over into later tests.
    TimeZoneUtils::SetLocalTimeZone(QTimeZone());
    const qint64 okafor = profileNamed("Okafor Ltd");
    EXPECT_EQ(number(QStringLiteral("select count(*) from ACTIVITY where PROFILE_LINKNO = %1").arg(okafor)), 1)
        << "an activity without a date-time is not stored";
    // arg() replaces both places of %1 with the same profile. The link must hold the key of the
    // stored res card, not simply the sender's 5.
    EXPECT_EQ(number(QStringLiteral("select count(*) from ACTIVITY where PROFILE_LINKNO = %1 and RESCARD_LINKNO = "
                                    "(select RESCARDNO from RESCARD where PROFILE_LINKNO = %1)").arg(okafor)), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) from ACTIVITY where PROFILE_LINKNO = %1 and RESCARD_LINKNO is "
                                    "null").arg(profileNamed("Ruiz SA"))), 1)
        << "the sender's res card number of another profile links nothing";
    FbTransaction read(database(), {.readOnly = true});
    FbStatement query(database(), read,
                      QStringLiteral("select d.ACTDATETIME, d.ALARMMINOFFSET, d.COMPLETIONDATE from ACTDATETIME d join "
                                     "ACTIVITY a on a.ACTIVITYNO = d.ACTIVITY_LINKNO where a.PROFILE_LINKNO = %1 "
                                     "order by d.ACTDATETIME").arg(okafor));
    query.execute(read);
    // The rows are in order of their UTC moment, not of the document: 14:30 was written first and
    // comes last. Both alarms give 30, one set 30 minutes before its moment and one 30 minutes
    // after, so the offset is a plain distance. No alarm gives null.
    const struct
    {
        const char *moment;
        QVariant offset;
    } rows[] = {
        {"2026-05-01T10:00:00", 30},
        {"2026-05-01T11:00:00", QVariant()},
        {"2026-05-01T14:30:00", 30},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.moment);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toDateTime().toString(Qt::ISODate), QLatin1String(row.moment));
        EXPECT_EQ(query.isNull(1), !row.offset.isValid());
        // The number is compared only when one is expected, since a null would convert to 0 and
        // could pass for an alarm at the moment itself.
        if (row.offset.isValid()) {
            EXPECT_EQ(query.value(1).toLongLong(), row.offset.toLongLong());
        }
        // The completion date stays at 08:00; a conversion from Toronto time would have made it
        // 12:00.
        EXPECT_EQ(query.value(2).toDateTime().toString(Qt::ISODate), u"2026-05-02T08:00:00") << "as given";
    }
    EXPECT_FALSE(query.next());
}

TEST_F(HistoryImportTest, ResCardPassengersFindOnlyTheImportedProfilesTravelers)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                       "(8100, 'C', 'Other Client', 1)"));
    // Another client has a passenger whose name equals the document's once that is trimmed and
    // upper-cased, so a search not limited to the imported profile could find 8101.
    run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (8101, 'OKAFOR, ADA', 1)"));
    run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values "
                       "(8100, 8101, 1)"));
    const QByteArray resCard = "<RESCARD>" + leaf("RESCARDNO", "5") + "<RESCARDPASSENGERS>"
                               + leaf("RESCARDPASSENGERNO", "1") + leaf("PASSNAME", " Okafor, Ada ")
                               + "</RESCARDPASSENGERS></RESCARD>";
    ASSERT_TRUE(import(profileXml("1", "Okafor Ltd", resCard)));
    // The imported profile has no passenger of its own, so the res card's row is stored with its
    // name but without a link. The count of 1 also shows that a missing match does not drop the
    // row.
    EXPECT_EQ(number(QStringLiteral("select count(*) from RESCARDPASSENGERS where PASSENGER_LINKNO is null")), 1)
        << "a traveler of another profile is never linked";
    // The document names no agent for the res card, so the one from the settings, 8001, is
    // recorded as its creator.
    EXPECT_EQ(text(QStringLiteral("select CREATEAGENT_LINKNO from RESCARD")), QString::number(Agent));
}

} // namespace HistoryImport
