/*
 * Runs the invoice print module against seeded database rows and checks what it returns and what
 * it writes. The fixture removes and reinserts the seed, opens a session for one agency and
 * attaches the module to it. Most checks then go through the fixture's print call, which fills a
 * dataset whose nested dataset fields hold reservations, bookings, payments and the like. One test
 * flattens that tree into indented text and compares it whole, while others count nested rows,
 * read agent details or look at the change log. Nested data belongs to the parent's current row,
 * so a parent has to be positioned before its nested rows are read.
 */
#include "features/accounting/server/tdmserverksinvoiceprint.h"

#include "printseed.h"
#include "server/recordmoduletest.h"

#include <QStringList>

namespace {

// Record numbers here, such as 5000009401, do not fit in 32 bits, so they are held as qint64, also
// when wrapped in a QVariant.
const qint64 PrintAgency = printseed::Agency;
const qint64 PrintOtherAgency = printseed::OtherAgency;
const qint64 PrintedResCard = printseed::ResCard;
const qint64 OtherAgencysResCard = printseed::OtherAgencysResCard;
const qint64 PrintedInvoice = printseed::Invoice;
const qint64 TheLoginAgent = printseed::LoginAgent;

/// The rows of `rows` (and of their nested datasets) as indented lines of `Field=value` for `shown`.
void renderPrint(DataSet &rows, const QString &indent, QStringList &out,
            const QList<QPair<QString, QStringList>> &shown, const QString &level)
{
    // A level that `shown` does not list keeps an empty field list. Its rows still produce a line
    // with just the level name, so an unlisted nested dataset that has rows shows up in the
    // comparison instead of vanishing.
    QStringList fields;
    for (const auto &[name, list] : shown)
        if (name == level)
            fields = list;
    // Starts from the first row wherever the cursor was, and leaves the dataset at its end. An
    // empty dataset adds no line at all.
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const QString &f : fields)
            values << f + u'=' + rows.fieldByName(f).asString();
        out << indent + level + u' ' + values.join(u' ');
        // Nested datasets are followed in field order, straight after their parent row's line, so
        // the text fixes field order and row order as well as values.
        for (int i = 0; i < rows.fieldCount(); ++i) {
            Field &field = rows.field(i);
            if (field.dataType() != ftDataSet)
                continue;
            // The child is bound anew for each parent row, because the nested rows belong to the
            // row the cursor is on.
            DataSet child;
            child.setDataSetField(&field);
            // The field's name becomes the next level's label and the key into `shown`, so the
            // names in that list must match the dataset field names exactly.
            renderPrint(child, indent + QStringLiteral("  "), out, shown, field.fieldName());
        }
    }
}

} // namespace

// Gives each test a freshly inserted seed and a module attached to a session of PrintAgency. Tests
// may therefore add or delete rows in the seeded number range without affecting one another.
class TdmServerKSInvoicePrintTest : public RecordModuleTest<TdmServerKSInvoicePrint>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // Clears rows left behind by a run that stopped before its TearDown, which would otherwise
        // clash with the fixed record numbers inserted next.
        removeSeed();
        for (const char *sql : printseed::Rows)
            run(QString::fromLatin1(sql));
        for (const QString &sql : printseed::settingStatements())
            run(sql);
        m_session = makeSession(PrintAgency);
        // Who prints reads the res card and its profiles.
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override
    {
        // Detaches the module from the session first, so it no longer points at it while the seed
        // is removed.
        m_module.SetDatabaseDM(nullptr);
        removeSeed();
    }

    static void removeSeed()
    {
        for (const QString &sql : printseed::removalStatements())
            run(sql);
    }

    // Fills `rows` with the print of one res card. Without an `invoice` the InvoiceNo parameter is
    // left as the module supplied it, which is how the tests ask for a proposal; logView is
    // likewise only touched when true.
    void print(DataSet &rows, qint64 resCard, const QVariant &invoice = {}, bool logView = false)
    {
        Params params = m_module.GetProviderParams();
        params.paramByName(QStringLiteral("ResCardNo")).setValue(resCard);
        params.paramByName(QStringLiteral("LoginAgentProfileNo")).setValue(TheLoginAgent);
        if (invoice.isValid())
            params.paramByName(QStringLiteral("InvoiceNo")).setValue(invoice);
        if (logView)
            params.paramByName(QStringLiteral("logView")).setValue(true);
        m_module.GetRecords(params, rows);
    }

    // Adds `count` remarks to branch 907, numbered from 5000009321. A count of 3 gives 5000009321
    // to 5000009323 with the texts remark 1 to remark 3, and 0 adds nothing. Calling it twice
    // without a delete in between would reuse the same numbers.
    static void addRemarks(int count)
    {
        for (int i = 1; i <= count; ++i)
            run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, ALWAYSINCLUDE, REMARKS, SORTNO, "
                               "SETUPIND, AGENCY_LINKNO) values (%1, 907, 'Y', 'remark %2', %2, 6, 1)")
                    .arg(5000009320 + i)
                    .arg(i));
    }
};

TEST_F(TdmServerKSInvoicePrintTest, PrintDataOfAResCardIsTheWholeNestedSet)
{
    addRemarks(1);
    // A remark of the invoice setup is not a proposal remark.
    run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, ALWAYSINCLUDE, REMARKS, SORTNO, SETUPIND, "
                       "AGENCY_LINKNO) values (5000009329, 907, 'Y', 'invoice remark', 9, 0, 1)"));
    DataSet rows;
    print(rows, PrintedResCard, PrintedInvoice);

    // Picks the fields to print for each level, in the order they appear on the line. The nesting
    // itself comes from the data, not from this list.
    const QList<QPair<QString, QStringList>> shown = {
        {QStringLiteral("Main"),
         {"ResCardNo", "Name", "Misc1", "PA_Address1", "PA_City", "Phone", "CreditLimit", "RAP_Name", "LAP_Name",
          "LAA_Filename", "LAA_Data", "CurrencyCode", "CountryCode", "MultiCurrency", "Branch_LinkNo"}},
        {QStringLiteral("BranchRemarksQuery"), {"AlwaysInclude", "Remarks"}},
        {QStringLiteral("ResQuery"), {"ReservationNo", "VendorName", "TotalBase", "ResSortNo"}},
        {QStringLiteral("ResProviderQuery"), {"ProviderNo", "ServiceProviderName", "Base"}},
        {QStringLiteral("ResProvPassQuery"), {"Passenger_LinkNo", "PassLastName", "LastName", "AirMealPref", "SeatNo"}},
        {QStringLiteral("ResProvItinQuery"), {"ResCardSegmentNo", "StartCity"}},
        {QStringLiteral("ResPassQuery"), {"Passenger_LinkNo", "FirstName", "StartTicketNumber", "Base"}},
        {QStringLiteral("ResAmtQuery"), {"AmountNo", "Description", "Qty", "Base"}},
        {QStringLiteral("ResMoreFieldQuery"), {"Category", "FieldValue"}},
        {QStringLiteral("BookingQuery"), {"BookingNo", "InvoiceNo", "InvoiceNumber", "TotalFare", "Misc1", "InvoiceGroup",
                                          "FirstInsideAgentBkg_LinkNo"}},
        {QStringLiteral("AgentQuery"), {"AgentBkgNo", "Agent_Linkno", "Name", "PA_Address1", "Email", "Misc1"}},
        {QStringLiteral("PaymentQuery"), {"PaymentNo", "PayMethod_LinkNo", "BookingNo", "CKCCNo", "PAmount", "SAmount"}},
        {QStringLiteral("MoreFieldQuery"), {"Category", "FieldValue"}},
        {QStringLiteral("PassengerQuery"), {"Passenger_LinkNo", "PassLastName", "FirstName"}},
    };
    QStringList actual;
    renderPrint(rows, {}, actual, shown, QStringLiteral("Main"));
    // Each nesting level adds two spaces: AgentQuery sits under BookingQuery, ResQuery and Main,
    // so its line starts with six. An empty value still prints its name, as in `VendorName=`.
    // Reservation 5000009701 comes before 5000009702 although their ResSortNo values are 2 and 1.
    const QStringList expected = {
        "Main ResCardNo=5000009401 Name=Ada Client Misc1=BR-907 PA_Address1=1 Main PA_City=Oslo Phone=555-0101 "
        "CreditLimit=250000 RAP_Name=Bo Maker LAP_Name=Cy Login LAA_Filename=logo.png LAA_Data=PNGDATA "
        "CurrencyCode=USD CountryCode=47 MultiCurrency=Y Branch_LinkNo=907",
        "  BranchRemarksQuery AlwaysInclude=Y Remarks=remark 1",
        "  ResQuery ReservationNo=5000009701 VendorName=Vend Air TotalBase=10000 ResSortNo=2",
        "    ResProviderQuery ProviderNo=5000009801 ServiceProviderName=Air One Base=9000",
        "      ResProvPassQuery Passenger_LinkNo=5000009601 PassLastName=DOE LastName=Doe AirMealPref=VGML SeatNo=1A",
        "    ResPassQuery Passenger_LinkNo=5000009601 FirstName=Jo StartTicketNumber=T-1 Base=5000",
        "    ResAmtQuery AmountNo=5000009961 Description=Fee Qty=2 Base=12.3456",
        "    ResMoreFieldQuery Category=Active FieldValue=res printed",
        "    BookingQuery BookingNo=5000010101 InvoiceNo=5000010001 InvoiceNumber=77 TotalFare=10000 Misc1=BR-907 "
        "InvoiceGroup=IG FirstInsideAgentBkg_LinkNo=5000010201",
        "      AgentQuery AgentBkgNo=5000010201 Agent_Linkno=5000009105 Name=Di Seller PA_Address1=9 Side "
        "Email=di@agency.test Misc1=BR-907",
        "      PaymentQuery PaymentNo=5000010301 PayMethod_LinkNo=3 BookingNo=5000010101 CKCCNo=XXXX-1111 PAmount=10000 "
        "SAmount=6000",
        "  ResQuery ReservationNo=5000009702 VendorName= TotalBase=5000 ResSortNo=1",
        "    ResProviderQuery ProviderNo=5000009802 ServiceProviderName=Rail Two Base=0",
        "      ResProvItinQuery ResCardSegmentNo=5000009901 StartCity=OSL",
        "  MoreFieldQuery Category=Active FieldValue=card printed",
        "  PassengerQuery Passenger_LinkNo=5000009601 PassLastName=DOE FirstName=Jo",
    };
    // Comparing one joined string, not two lists, lets a failure show the differing lines of the
    // whole tree.
    EXPECT_EQ(actual.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

namespace {

// Counts only the rows under the parent's current row, so the caller positions `parent` first.
int printNestedCount(DataSet &parent, const char *name)
{
    return nested(parent, name)->recordCount();
}

/// The rows of the nested `name` under every row of `parent`, added up.
int printCountUnder(DataSet &parent, const char *name)
{
    // Walks `parent` from its first row to its end and leaves the cursor there; an empty parent
    // gives 0.
    int total = 0;
    for (parent.first(); !parent.eof(); parent.next())
        total += printNestedCount(parent, name);
    return total;
}

} // namespace

TEST_F(TdmServerKSInvoicePrintTest, WhatThePrintLeavesOut)
{
    struct Case
    {
        const char *why;
        int remarks;
        // An invalid QVariant means that no invoice is passed.
        QVariant invoice;
        int branchRemarks;
        // Expected payments summed over the bookings of reservation 5000009701.
        int payments;
    };
    const Case cases[] = {
        {"no remark rows, a proposal: no payments", 0, QVariant(), 0, 0},
        {"three remark rows; the invoice's client payment, never the vendor's", 3, PrintedInvoice, 3, 1},
        {"payments of another invoice are not this print's", 0, qint64(5000010002), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case reuses the same remark numbers, so the previous case's rows must go first.
        // Without this, the third case would still find the three remarks of the second.
        run(QStringLiteral("delete from ITININVREMARKS where ITININVREMARKSNO between 5000009000 and 5000010999"));
        addRemarks(c.remarks);
        DataSet rows;
        print(rows, PrintedResCard, c.invoice);
        // An ASSERT, because the nested reads below need a current row to work from.
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(printNestedCount(rows, "BranchRemarksQuery"), c.branchRemarks);
        auto reservations = nested(rows, "ResQuery");
        ASSERT_EQ(reservations->recordCount(), 2);
        // Moves to the reservation that has the booking; the nested bookings read next are those
        // of this row.
        ASSERT_TRUE(reservations->locate(QStringLiteral("ReservationNo"), {qint64(5000009701)}));
        auto bookings = nested(*reservations, "BookingQuery");
        EXPECT_EQ(column(*bookings, "BookingNo"), QStringList{"5000010101"}) << "the booking of a missing branch is left out";
        EXPECT_EQ(printCountUnder(*bookings, "PaymentQuery"), c.payments);
    }
}

TEST_F(TdmServerKSInvoicePrintTest, AnUnknownOrAnotherAgencysResCardPrintsNothing)
{
    // The first res card exists but belongs to the other agency, the second number is unknown.
    // Both must give an empty set, so a caller cannot tell them apart.
    for (const qint64 resCard : {OtherAgencysResCard, qint64(5000009499)}) {
        SCOPED_TRACE(resCard);
        DataSet rows;
        print(rows, resCard, PrintedInvoice);
        EXPECT_EQ(rows.recordCount(), 0);
    }
    // Agency 2 sees its own res card, and none of agency 1's rows.
    auto other = makeSession(PrintOtherAgency);
    grantEveryRecordRight(*other);
    // Declared after `other`, so it is destroyed before the session it uses, even when an ASSERT
    // leaves the test early.
    TdmServerKSInvoicePrint module;
    module.SetDatabaseDM(other.get());
    // The same two agencies seen from the other side: its own card gives one row, the card that
    // prints for agency 1 gives none.
    for (const auto &[resCard, expected] : {std::pair{OtherAgencysResCard, 1}, {PrintedResCard, 0}}) {
        Params params = module.GetProviderParams();
        params.paramByName(QStringLiteral("ResCardNo")).setValue(resCard);
        // The login agent stays agency 1's on purpose, so that the empty LAP_Name below shows the
        // agency limit applies to the joined agent too.
        params.paramByName(QStringLiteral("LoginAgentProfileNo")).setValue(TheLoginAgent);
        DataSet rows;
        module.GetRecords(params, rows);
        ASSERT_EQ(rows.recordCount(), expected);
        if (expected) {
            EXPECT_EQ(text(rows, "Name"), "Elsewhere");
            EXPECT_EQ(text(rows, "LAP_Name"), "") << "agency 1's agent is not joined";
            EXPECT_EQ(text(rows, "CurrencyCode"), "") << "agency 1's settings are not read";
            EXPECT_EQ(nested(*nested(rows, "ResQuery"), "ResProviderQuery")->recordCount(), 0);
        }
    }
    module.SetDatabaseDM(nullptr);
}

TEST_F(TdmServerKSInvoicePrintTest, InvoiceAgentInfoOfAKnownAndAnUnknownAgent)
{
    const TdmServerKSInvoicePrint::AgentInfo known = m_module.GetInvoiceAgentInfo(5000009105);
    EXPECT_EQ(known.name, "Di Seller");
    // The two trailing spaces are part of the result: the separators between the address parts
    // stay when the later parts are empty.
    EXPECT_EQ(known.address, "9 Side  ");
    EXPECT_EQ(known.city, "Bergen VL 5003");
    EXPECT_EQ(known.email, "di@agency.test");
    EXPECT_EQ(known.phone, "");

    // With all parts filled the same joining gives `1 Main Floor 2 B`. The phone equals the one in
    // the Main row of the full print.
    const TdmServerKSInvoicePrint::AgentInfo client = m_module.GetInvoiceAgentInfo(5000009101);
    EXPECT_EQ(client.address, "1 Main Floor 2 B");
    EXPECT_EQ(client.phone, "555-0101");

    for (const qint64 unknown : {qint64(5000009199), qint64(5000009191)}) {
        SCOPED_TRACE(unknown);
        const TdmServerKSInvoicePrint::AgentInfo none = m_module.GetInvoiceAgentInfo(unknown);
        EXPECT_EQ(none.name, "");
        // An agent that is not found yields empty fields rather than an error, and the joined ones
        // shrink to their two separators.
        EXPECT_EQ(none.address, "  ");
        EXPECT_EQ(none.city, "  ");
        EXPECT_EQ(none.web, "");
    }
}

TEST_F(TdmServerKSInvoicePrintTest, AViewedPrintWritesTheReprintRows)
{
    // Joins the log rows of the seeded number range into one string. The descending sort puts
    // RESCARD before INVOICE, and with no rows the value reads as an empty string.
    const QString rowsOf = QStringLiteral(
        "select list(TABLENAME || ' ' || LOGACTION || ' ' || RECNO || ' ' || DESCRIPTION, '; ') from "
        "(select * from CHANGELOG where RECNO between 5000009000 and 5000010999 and AGENCY_LINKNO = 1 "
        "order by TABLENAME desc)");
    DataSet rows;
    print(rows, PrintedResCard, PrintedInvoice);
    EXPECT_EQ(value(rowsOf).toString(), "") << "nothing without logView";
    // Without an invoice only the res card is logged.
    print(rows, PrintedResCard, {}, true);
    EXPECT_EQ(value(rowsOf).toString(), "RESCARD View 5000009401 Reprint");
    // Drops the row just logged, so that the next expectation holds only what the last print
    // writes; otherwise the RESCARD entry would appear twice.
    run(QStringLiteral("delete from CHANGELOG where RECNO between 5000009000 and 5000010999"));
    print(rows, PrintedResCard, PrintedInvoice, true);
    EXPECT_EQ(value(rowsOf).toString(), "RESCARD View 5000009401 Reprint; INVOICE View 5000010001 Reprint");
}
