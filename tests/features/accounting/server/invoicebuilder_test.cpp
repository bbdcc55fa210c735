/*
 * Runs the same invoice, two bookings and an agent row through both invoice server modules and
 * checks that each leaves the same data behind. A table of callbacks hides their different method
 * names, so one loop body drives both. Each pass opens a transaction, inserts invoice, bookings
 * and agent in that order, commits and reads the tables back with plain SQL. The order matters
 * because keys chosen by one insert are needed by the next. A separate test covers the rounding of
 * a rate applied to an amount.
 */
#include "features/accounting/server/invoicebuilder.h"
#include "features/accounting/server/tdmserverinvoice.h"
#include "features/accounting/server/tdmservernewinvoice.h"

#include "server/recordmoduletest.h"

#include <QDate>

#include <functional>

namespace {

const qint64 BuildingAgency = 1;

/// One invoice server module behind the builders' calls.
struct BuildingModule
{
    const char *name;
    std::function<void(SessionTestFixture::Session &)> bind;
    std::function<void()> start;
    // Not const: the module writes the key and the invoice number it stored back into the row.
    std::function<void(InvoiceBuilder::InvoiceRow &)> insertInvoice;
    std::function<void(InvoiceBuilder::BookingRow &)> insertBooking;
    std::function<void(const InvoiceBuilder::AgentRow &)> insertAgent;
    std::function<void()> commit;
};

} // namespace

class InvoiceBuilderTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        // Rows that point at others go first, profiles and branches last.
        for (const char *table : {"AGENTBKG", "BOOKING", "INVOICE", "PROFILE", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const auto &[no, type] : {std::pair{101, "I"}, {102, "V"}, {103, "A"}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, '%2', 'Someone', 1)")
                    .arg(no)
                    .arg(QLatin1String(type)));
        // The counter starts at 700, as does expectedNumber in the test; change both together.
        run(QStringLiteral("insert into BRANCH (BRANCHNO, AGENCY_LINKNO, KSPINVOICENEXTNO) values (1, 1, 700)"));
        m_session = makeSession(BuildingAgency);
    }

    static QVariant bookingColumn(qint64 bookingNo, const char *column)
    {
        return value(QStringLiteral("select %1 from BOOKING where BOOKINGNO = %2 and AGENCY_LINKNO = 1")
                         .arg(QLatin1String(column))
                         .arg(bookingNo));
    }

    // Declared before the modules, which are given its raw pointer, so that it is destroyed after
    // them.
    SessionTestFixture::Session m_session;
    TdmServerInvoice m_provider;
    TdmServerNewInvoice m_fieldDefined;
};

TEST_F(InvoiceBuilderTest, BothServerModulesBuildTheSameStoredInvoice)
{
    const BuildingModule modules[] = {
        {"provider-style", [this](auto &s) { m_provider.SetDatabaseDM(s.get()); },
         [this] { m_provider.StartTransaction(QStringLiteral("RecNo")); },
         [this](auto &row) { m_provider.InsertInvoice(row); }, [this](auto &row) { m_provider.InsertBookingFull(row); },
         [this](const auto &row) { m_provider.InsertAgentBooking(row); }, [this] { m_provider.CommitTransaction(); }},
        {"field-defined", [this](auto &s) { m_fieldDefined.SetDatabaseDM(s.get()); },
         [this] { m_fieldDefined.StartEditTransaction(); },
         [this](auto &row) { m_fieldDefined.InsertInvoice(row); },
         [this](auto &row) { m_fieldDefined.InsertBookingFull(row); },
         [this](const auto &row) { m_fieldDefined.InsertAgentBooking(row); },
         [this] { m_fieldDefined.CommitEditTransaction(); }},
    };
    // Outside both loops because the branch counter carries on from the first module, which gets
    // 700, to the second, which gets 701.
    int expectedNumber = 700;
    for (const BuildingModule &module : modules) {
        SCOPED_TRACE(module.name);
        module.bind(m_session);
        // Key 0 and number -1 let the module choose; key 17 and number 4242 are given and must be
        // kept.
        for (const qint64 givenKey : {qint64(0), qint64(17)}) {
            SCOPED_TRACE(givenKey);
            // The second module inserts key 17 again, so the rows of the pass before have to go.
            run(QStringLiteral("delete from AGENTBKG"));
            run(QStringLiteral("delete from BOOKING"));
            run(QStringLiteral("delete from INVOICE"));
            module.start();
            InvoiceBuilder::InvoiceRow invoice;
            invoice.invoiceRecNo = givenKey;
            invoice.clientNo = 101;
            invoice.issueDate = QDateTime(QDate(2026, 5, 4), QTime());
            invoice.branchNo = 1;
            invoice.payStatus = QStringLiteral("O");
            invoice.invoiceType = QStringLiteral("S");
            invoice.invoiceNo = givenKey == 17 ? 4242 : -1;
            module.insertInvoice(invoice);
            if (givenKey == 17)
                EXPECT_EQ(invoice.invoiceRecNo, 17);
            else
                EXPECT_GT(invoice.invoiceRecNo, 0);
            // expectedNumber++ is evaluated only for key 0, so a given number uses none up.
            EXPECT_EQ(invoice.invoiceNo, givenKey == 17 ? 4242 : expectedNumber++);

            InvoiceBuilder::BookingRow supplier;
            // Takes the invoice's key, not its number, so it can be set only after insertInvoice.
            supplier.invoiceNo = invoice.invoiceRecNo;
            supplier.vendorNo = 102;
            supplier.indexNo = 1;
            supplier.submitTo = QStringLiteral("S");
            supplier.startTicketNo = QStringLiteral("1111111111");
            supplier.endTicketNo = QStringLiteral("1111111112");
            supplier.clientPayStatus = supplier.vendorPayStatus = QStringLiteral("O");
            supplier.intlInd = QStringLiteral("D");
            supplier.totalFare = 15000;
            supplier.convTax3Amt = 333;
            supplier.itinerary = QStringLiteral("osl/lis");
            module.insertBooking(supplier);
            InvoiceBuilder::BookingRow airline = supplier;
            // The copy took over the key that insertBooking wrote into supplier; 0 asks for a new
            // one.
            airline.bookingNo = 0;
            airline.indexNo = 2;
            airline.submitTo = QStringLiteral("A");
            airline.ticketTypeNo = 3;
            module.insertBooking(airline);
            InvoiceBuilder::AgentRow agent;
            agent.agentNo = 103;
            agent.amount = 250;
            agent.rate = 500;
            agent.agentStatus = QStringLiteral("I");
            module.insertAgent(agent);
            module.commit();

            EXPECT_EQ(value(QStringLiteral("select INVOICENUMBER from INVOICE where INVOICENO = %1")
                                .arg(invoice.invoiceRecNo))
                          .toLongLong(),
                      invoice.invoiceNo);
            // The submit-to code decides what is kept of the ticket: for S the ticket numbers
            // become NULL and the type 1, for A the number and type 3 stay. CONVTAX2AMT was never
            // set and is stored as 0; the itinerary is stored in capitals.
            const struct
            {
                qint64 booking;
                const char *column;
                QVariant expected;
            } stored[] = {
                {supplier.bookingNo, "STARTINGTICKETNO", QVariant()},
                {supplier.bookingNo, "ENDINGTICKETNO", QVariant()},
                {supplier.bookingNo, "TICKETTYPE_LINKNO", 1},
                {supplier.bookingNo, "CONVTAX3AMT", 333},
                {supplier.bookingNo, "CONVTAX2AMT", 0},
                {supplier.bookingNo, "TOTALFARE", 15000},
                {supplier.bookingNo, "ITINERARY", QStringLiteral("OSL/LIS")},
                {supplier.bookingNo, "CCDATAMASKED", QStringLiteral("N")},
                {supplier.bookingNo, "INVOICE_LINKNO", invoice.invoiceRecNo},
                {airline.bookingNo, "STARTINGTICKETNO", QStringLiteral("1111111111")},
                {airline.bookingNo, "TICKETTYPE_LINKNO", 3},
            };
            for (const auto &s : stored) {
                SCOPED_TRACE(s.column);
                const QVariant got = bookingColumn(s.booking, s.column);
                // toString() makes NULL and an empty text look alike, so a null expectation needs
                // its own check.
                if (s.expected.isNull())
                    EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
                else
                    EXPECT_EQ(got.toString().trimmed(), s.expected.toString());
            }
            // The agent row names neither booking nor invoice; it must be tied to the booking
            // inserted last.
            EXPECT_EQ(value(QStringLiteral("select count(*) from AGENTBKG where BOOKING_LINKNO = %1 and INVOICE_LINKNO = "
                                           "%2 and AMOUNT = 250 and RATE = 500 and AGENT_LINKNO = 103")
                                .arg(airline.bookingNo)
                                .arg(invoice.invoiceRecNo))
                          .toLongLong(),
                      1);
        }
    }
}

TEST(InvoiceBuilderRate, AmountOfARateRoundsHalvesAwayFromZero)
{
    // A rate of 10000 is the whole amount: 5000 x 3 gives 1.5 and rounds to 2, -1.5 rounds to -2,
    // and 3333 x 1 gives 0.3333 and rounds to 0. The last product is about 1.2e15 and needs 64-bit
    // arithmetic.
    const struct
    {
        qint64 rate, amount, expected;
    } cases[] = {{5000, 3, 2}, {5000, -3, -2}, {1000, 5000, 500}, {1000, -5000, -500}, {0, 12345, 0},
                 {3333, 1, 0}, {1, 5000, 1}, {10000, 123456789012, 123456789012}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.rate).arg(c.amount).toStdString());
        EXPECT_EQ(InvoiceBuilder::amountOfRate(c.rate, c.amount), c.expected);
    }
}
