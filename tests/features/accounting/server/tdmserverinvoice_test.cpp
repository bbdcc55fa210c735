/*
 * Runs TdmServerInvoice against a real Firebird database and checks what it stored with plain SQL.
 * A test builds an invoice as a tree of nested data sets under negative temporary keys, sends it
 * through apply or applyFailure, then counts rows or loads the invoice again. The fixture empties
 * the invoice tables first, which is why many counts need no where clause. Session permissions and
 * the close date in VELOR_GLOBAL are changed in the middle of tests, so the steps within a test
 * depend on their order.
 */
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/userpermissions.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/tdmserverinvoice.h"

#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <QDate>

namespace {

// The session under test belongs to agency 1. Agency 2 is there so that a test can offer keys that
// exist in the database but lie outside that session's agency.
const qint64 OwnAgency = 1;
const qint64 ForeignAgency = 2;
// Sent whole with both bookings of newInvoice. The tests expect it back masked from the table and
// from a load, and whole from DecryptCCNo alone.
const QString FullCard = QStringLiteral("4111111111111111");

// Takes whole hundredths, the unit the money columns hold too: cents(123456) is 1234.56 and is
// stored as 123456. The Currency is wrapped in a QVariant so that it can stand in a field list
// beside texts and dates.
QVariant cents(qint64 value)
{
    return QVariant::fromValue(Currency::fromCents(value));
}

} // namespace

// Gives each test two agencies with three profiles each, no invoices, and a module bound to a
// session of the own agency. The helpers build or save one standard invoice, which tests then
// alter before or after the save.
class TdmServerInvoiceTest : public RecordModuleTest<TdmServerInvoice>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // Rows of an earlier test would upset the counts over whole tables, and the profiles
        // inserted below use fixed numbers that must be free.
        for (const char *table : {"INVOICE", "BOOKING", "SEGMENTS", "AGENTBKG", "UDIDS", "TAXDETAIL", "CITYPAIR",
                                  "ATTACHMENTINVOICE", "ATTACHMENT", "PAYDTL", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // No agency starts with a closed period. The standard issue date of 1 March 2026 therefore
        // passes until a test closes one itself.
        run(QStringLiteral("update VELOR_GLOBAL set EOPDATE = null"));
        for (const qint64 agency : {OwnAgency, ForeignAgency}) {
            // Client, vendor and agent of each agency: 101, 102, 103 and 201, 202, 203.
            for (const auto &[offset, type, name] :
                 {std::tuple{1, "I", "Ann Client"}, {2, "V", "Sky Air"}, {3, "A", "Bob Agent"}})
                run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                   "values (%1, '%2', '%3', %4)")
                        .arg(agency * 100 + offset)
                        .arg(QLatin1String(type), QLatin1String(name))
                        .arg(agency));
        }
        // The module receives a bare pointer while m_session keeps ownership, so the session has
        // to live as long as the module uses it.
        m_session = makeSession(OwnAgency);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// A new sale invoice of two bookings with every kind of detail row and an attachment.
    void newInvoice(DataSet &rows, int number)
    {
        // The load comes first because it gives rows the fields and nested sets that the lines
        // below fill.
        load(rows);
        // The key -1 is temporary. The bookings repeat it in Invoice_LinkNo, and the save has to
        // replace both with the same generated number.
        add(rows, {{"InvoiceNo", -1},
                   {"IssueDate", QDate(2026, 3, 1)},
                   {"InvoiceNumber", number},
                   {"Branch_LinkNo", 1},
                   {"InvoiceType_LinkCode", "S"},
                   {"Client_LinkNo", 101},
                   {"PayStatus_LinkCode", "O"},
                   {"Remarks", "Window seats"}});
        auto bookings = nested(rows, "BookingQuery");
        for (int b = 0; b < 2; ++b) {
            // Booking keys are -10 and -20, and their details count down from there: -11 and -12
            // for segments, -13 for the agent row, -14 for the tax row, then -21 to -24 for the
            // second booking. The gap of ten keeps the keys of one tree distinct.
            const qint64 temp = -10 * (b + 1);
            // The two bookings differ on purpose: the first is open for the client and the second
            // closed, so the invoice as a whole stays open. Their fares are 1234.56 and 1234.57,
            // which lets a test tell them apart by amount.
            add(*bookings, {{"BookingNo", temp},
                            {"Invoice_LinkNo", -1},
                            {"Vendor_LinkNo", 102},
                            {"IndexNo", b + 1},
                            {"SubmitTo_LinkCode", "A"},
                            {"StartingTicketNo", QString::number(1000000000 + b)},
                            {"ClientPayStatus_LinkCode", b == 0 ? "O" : "C"},
                            {"VendorPayStatus_LinkCode", "O"},
                            {"TotalFare", cents(123456 + b)},
                            {"CommRate", 1000},
                            {"PassengerName", "SMITH/ANN"},
                            {"VaviRezezCCNo", FullCard}});
            // Detail sets belong to the current booking, here the one just added, so they are
            // fetched again in each pass of the loop.
            auto segments = nested(*bookings, "SegmentQuery");
            add(*segments, {{"SegmentNo", temp - 1}, {"Booking_LinkNo", temp}, {"IndexNo", 1},
                            {"DepartCity", "OSL"}, {"ArriveCity", "LIS"}, {"Fare", cents(5000)}});
            add(*segments, {{"SegmentNo", temp - 2}, {"Booking_LinkNo", temp}, {"IndexNo", 2},
                            {"DepartCity", "LIS"}, {"ArriveCity", "OSL"}, {"Fare", cents(5001)}});
            add(*nested(*bookings, "AgentBkgQuery"), {{"AgentBkgNo", temp - 3}, {"Booking_LinkNo", temp},
                                                      {"Agent_LinkNo", 103}, {"AgentStatus_LinkCode", "I"},
                                                      {"Amount", cents(999)}, {"Rate", 500}});
            // UDIDNo is a number chosen by the user, not a temporary key. Both bookings send 7,
            // and it is stored as sent.
            add(*nested(*bookings, "UDIDQuery"), {{"UDIDNo", 7}, {"Booking_LinkNo", temp}, {"UDID", "PROJECT X"}});
            add(*nested(*bookings, "TaxDetailQuery"),
                {{"RecNo", temp - 4}, {"Booking_LinkNo", temp}, {"Code", "US"}, {"Amount", cents(1234)}});
        }
        // Attachments hang on the invoice and not on a booking, so this row is added once, outside
        // the loop.
        add(*nested(rows, "AttachmentQuery"), {{"AttachNo", -99}, {"FileName", "ticket.pdf"}});
    }

    // Returns the result of apply, which the tests use as the stored invoice key. A second save in
    // the same test needs another number, because a number already in use is refused.
    qint64 saveNewInvoice(int number = 1001)
    {
        DataSet rows;
        newInvoice(rows, number);
        return apply(rows);
    }

    // Stored keys come from generators, so a test finds a booking by its IndexNo, 1 or 2. The
    // helper count returns the number in the first column, which serves for a key as well as for a
    // count(*).
    static qint64 bookingOfIndex(qint64 invoiceNo, int index)
    {
        return count(QStringLiteral("select BOOKINGNO from BOOKING where INVOICE_LINKNO = %1 and INDEXNO = %2")
                         .arg(invoiceNo)
                         .arg(index));
    }
};

// Follows one tree through a save and back. Two bookings with two segments each must give 2
// BOOKING and 4 SEGMENTS rows, and one city pair for each segment.
TEST_F(TdmServerInvoiceTest, AWholeNewInvoiceIsSavedOnceWithGeneratorKeysAndLoadsAsSaved)
{
    const qint64 invoiceNo = saveNewInvoice();
    ASSERT_GT(invoiceNo, 0);
    // A key above zero shows that the temporary one was replaced. For CITYPAIR the column checked
    // is BOOKING_LINKNO, so there it shows that the new booking key was passed down.
    const struct
    {
        const char *table;
        const char *key;
        qint64 rows;
    } stored[] = {{"BOOKING", "BOOKINGNO", 2}, {"SEGMENTS", "SEGMENTNO", 4}, {"AGENTBKG", "AGENTBKGNO", 2},
                  {"UDIDS", "UDIDNO", 2},      {"CITYPAIR", "BOOKING_LINKNO", 4}};
    for (const auto &s : stored) {
        SCOPED_TRACE(s.table);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where INVOICE_LINKNO = %2 and %3 > 0 and "
                                       "AGENCY_LINKNO = 1")
                            .arg(QLatin1String(s.table))
                            .arg(invoiceNo)
                            .arg(QLatin1String(s.key))),
                  s.rows);
    }
    // Tax rows are reached through their booking. The join finds them only if BOOKING_LINKNO holds
    // the generated key and no longer -10 or -20.
    EXPECT_EQ(count("select count(*) from TAXDETAIL T join BOOKING B on B.BOOKINGNO = T.BOOKING_LINKNO where "
                    "T.RECNO > 0 and B.INVOICE_LINKNO = " + QString::number(invoiceNo)),
              2);
    EXPECT_EQ(count("select count(*) from ATTACHMENTINVOICE where INVOICE_LINKNO = " + QString::number(invoiceNo)), 1);
    // A positive key does not tell where it came from, so these tables are also checked against
    // the generator in their declaration. UDIDS is left out because its number is the user's own.
    for (const TableDecl *table : {&AccountingTables::Invoice, &AccountingTables::Booking, &AccountingTables::Segments,
                                   &AccountingTables::AgentBkg, &AccountingTables::TaxDetail})
        expectNewestKeyFromDeclaredGenerator(*table);
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE").toString(), "O") << "one booking is still open";
    EXPECT_EQ(count("select TOTALFARE from BOOKING where INDEXNO = 2"), 123457) << "money in whole hundredths";
    // The expected text comes from the session's own MaskNo, so this ties the column to that mask
    // without repeating its format here.
    EXPECT_EQ(value("select VAVIREZEZCCNO from BOOKING where INDEXNO = 1").toString(),
              m_session->MaskNo(FullCard, true));

    // Reads the tree back through the module. Names such as Sky Air and Bob Agent were not sent
    // with the invoice: they must come from profiles 102 and 103.
    DataSet again;
    load(again, invoiceNo);
    EXPECT_EQ(text(again, "Remarks"), "Window seats");
    EXPECT_EQ(number(again, "InvoiceNumber"), 1001);
    auto bookings = nested(again, "BookingQuery");
    ASSERT_EQ(bookings->recordCount(), 2);
    bookings->first();
    EXPECT_EQ(bookings->fieldByName("TotalFare").asCurrency(), Currency::fromCents(123456));
    EXPECT_EQ(text(*bookings, "VendorName"), "Sky Air");
    EXPECT_EQ(text(*bookings, "VaviRezezCCNo"), m_session->MaskNo(FullCard, true));
    EXPECT_TRUE(bookings->fieldByName("VaviRezezCCNoEncrypt").isNull()) << "the cipher never leaves the server";
    // The order counts here: the segment with IndexNo 1 leaves OSL and the one with IndexNo 2
    // leaves LIS.
    EXPECT_EQ(column(*nested(*bookings, "SegmentQuery"), "DepartCity"), (QStringList{"OSL", "LIS"}));
    EXPECT_EQ(column(*nested(*bookings, "AgentBkgQuery"), "Name"), QStringList{"Bob Agent"});
    EXPECT_EQ(column(*nested(*bookings, "UDIDQuery"), "UDID"), QStringList{"PROJECT X"});
    EXPECT_EQ(nested(*bookings, "TaxDetailQuery")->fieldByName("Amount").asCurrency(), Currency::fromCents(1234));
    EXPECT_EQ(column(*nested(again, "AttachmentQuery"), "FileName"), QStringList{"ticket.pdf"});

    // The check above looked at the cipher of the first booking only. This load sets the third
    // argument of load and then walks both bookings.
    DataSet withoutCards;
    load(withoutCards, invoiceNo, true);
    auto plain = nested(withoutCards, "BookingQuery");
    for (plain->first(); !plain->eof(); plain->next())
        EXPECT_TRUE(plain->fieldByName("VaviRezezCCNoEncrypt").isNull());
}

// The steps build on each other. Invoice 1001 has to remain the only one through every refusal
// until the last step adds a second, so each count also shows that the refusal before it left
// nothing behind.
TEST_F(TdmServerInvoiceTest, SaveFailuresWriteNothingAndSayWhy)
{
    saveNewInvoice(1001);
    const qint64 before = count("select count(*) from BOOKING");
    // A complete tree whose invoice number is taken. Bookings are counted as well as invoices,
    // since a refusal that came too late could leave bookings without an invoice.
    DataSet duplicate;
    newInvoice(duplicate, 1001);
    EXPECT_THAT(applyFailure(duplicate).toStdString(), ::testing::HasSubstr("Invoice Number Already Exists."));
    EXPECT_EQ(count("select count(*) from INVOICE"), 1);
    EXPECT_EQ(count("select count(*) from BOOKING"), before);

    // INVOICE holds a single row at this point, so the select needs no filter and count returns
    // that row's key.
    const qint64 invoiceNo = count("select INVOICENO from INVOICE");
    // In the first case booking 2 was saved as C and is set back to O. In the second, booking 1 is
    // loaded with vendor status O and the table is turned to C before the save, so even an edit of
    // the passenger name is refused.
    const struct
    {
        const char *name;
        int index;
        const char *field;
        const char *newValue;
        const char *meanwhile; ///< run by "another session" after the load
        const char *message;
    } cases[] = {
        {"a closed client status stays closed", 2, "ClientPayStatus_LinkCode", "O", "",
         "Error updating booking: Client Pay Status Cannot be changed once closed."},
        {"statuses changed since the load", 1, "PassengerName", "DOE/JOHN",
         "update BOOKING set VENDORPAYSTATUS_LINKCODE = 'C' where INDEXNO = 1", "changed by another user"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, invoiceNo);
        auto bookings = nested(rows, "BookingQuery");
        // The edit acts on the current row, so a failed locate would change another booking and
        // the case would test something else.
        ASSERT_TRUE(bookings->locate("IndexNo", {c.index}));
        bookings->edit();
        set(*bookings, c.field, c.newValue);
        bookings->post();
        // This has to happen between the load and the save: earlier, the load would already see
        // the new status. The first case has an empty text and skips it.
        if (*c.meanwhile)
            run(QString::fromLatin1(c.meanwhile));
        EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr(c.message));
        EXPECT_EQ(count("select count(*) from BOOKING where PASSENGERNAME = 'DOE/JOHN'"), 0);
    }

    // Part payments are a read-only view; payments are sent as new payments of the invoice.
    DataSet withPayment;
    load(withPayment, invoiceNo);
    add(*nested(withPayment, "PartPayQuery"), {{"PaymentNo", -5}, {"Amount", cents(100)}});
    EXPECT_THAT(applyFailure(withPayment).toStdString(),
                ::testing::HasSubstr("Part payments are read only"));

    // An attachment link another session removed meanwhile fails the save rather than pass unnoticed.
    DataSet withoutAttachment;
    load(withoutAttachment, invoiceNo);
    auto bookings = nested(withoutAttachment, "BookingQuery");
    // This edit would be accepted on its own. That it is missing after the save shows that the
    // failed attachment delete took the booking change back with it.
    bookings->edit();
    set(*bookings, "PassengerDept", "SALES");
    bookings->post();
    nested(withoutAttachment, "AttachmentQuery")->deleteRow();
    // The link is already marked as deleted in the data set. Once the row is gone from the table
    // too, the module's own delete finds nothing to remove.
    run("delete from ATTACHMENTINVOICE");
    EXPECT_THAT(applyFailure(withoutAttachment).toStdString(), ::testing::HasSubstr("Error Deleting Attachment."));
    EXPECT_EQ(count("select count(*) from BOOKING where PASSENGERDEPT = 'SALES'"), 0);

    // The right is changed on the session the module already holds, so it must count at the time
    // of the save and not when the session was bound.
    m_session->KSUserPermissions().SetDisableGenerateInvoice(true);
    DataSet barred;
    newInvoice(barred, 2002);
    EXPECT_EQ(failureOf<EInsertUpdatePermissionException>([&] { apply(barred); }),
              "No permission to insert/update invoices.");
    EXPECT_EQ(count("select count(*) from INVOICE"), 1);

    // A login barred from refunds may still invoice sales, but no refund invoice is written.
    m_session->KSUserPermissions().SetDisableGenerateInvoice(false);
    // The general bar is lifted just before this, or it would refuse the refund first and the
    // refund rule would not be reached.
    m_session->KSUserPermissions().SetDisableRefundInvResCard(true);
    DataSet refund;
    newInvoice(refund, 2003);
    // newInvoice builds a sale, so the type is turned to R on the row while it is still unsaved.
    refund.first();
    refund.edit();
    set(refund, "InvoiceType_LinkCode", "R");
    refund.post();
    EXPECT_THAT(applyFailure(refund).toStdString(),
                ::testing::HasSubstr("No permission to insert/update refund invoices."));
    EXPECT_EQ(count("select count(*) from INVOICE"), 1);
    // The refund bar is still in force here. A sale passes under it and the count goes from 1 to
    // 2.
    DataSet sale;
    newInvoice(sale, 2004);
    apply(sale);
    EXPECT_EQ(count("select count(*) from INVOICE"), 2);
}

// The close date itself belongs to the closed period. With the standard issue date of 1 March,
// closing on 1 March refuses the invoice and closing on 28 February lets it through.
TEST_F(TdmServerInvoiceTest, AnIssueDateInAClosedPeriodIsRefusedUnlessEveryBookingOnlyTracksCommission)
{
    // Matching on the agency updates its row if there is one and inserts it otherwise. An empty
    // text becomes null, which means no closed period; a date is put in quotes.
    const auto closePeriodOn = [](const QString &date) {
        run(QStringLiteral("update or insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) values (%1, %2) "
                           "matching (AGENCY_LINKNO)")
                .arg(date.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + date + QLatin1Char('\''))
                .arg(OwnAgency));
    };
    // Gives both bookings SubmitTo C and client status N in place of what newInvoice sets. The
    // loop covers the whole set because one ordinary booking is meant to be enough for a refusal.
    const auto trackingOnly = [](DataSet &rows) {
        auto bookings = nested(rows, "BookingQuery");
        for (bookings->first(); !bookings->eof(); bookings->next()) {
            bookings->edit();
            set(*bookings, "SubmitTo_LinkCode", "C");
            set(*bookings, "ClientPayStatus_LinkCode", "N");
            bookings->post();
        }
    };
    const QString refusal = QStringLiteral(
        "End of Period has been generated for Invoice Date.  Cannot generate an invoice within this period.");

    // An invoice saved before the period closed; its issue date is 1 March.
    const qint64 earlier = saveNewInvoice(3000);
    // Closing has to follow the save above, which carries the same issue date and would otherwise
    // be refused too.
    closePeriodOn(QStringLiteral("2026-03-01"));

    DataSet sale;
    newInvoice(sale, 3001);
    EXPECT_THAT(applyFailure(sale).toStdString(), ::testing::HasSubstr(refusal.toStdString()));
    EXPECT_EQ(count("select count(*) from INVOICE"), 1);
    EXPECT_EQ(count("select count(*) from BOOKING"), 2);

    // A plain copy of a closed invoice only tracks commission, and passes.
    DataSet copy;
    newInvoice(copy, 3002);
    trackingOnly(copy);
    apply(copy);
    EXPECT_EQ(count("select count(*) from INVOICE"), 2);

    // Changing an invoice's remarks is no new issue date; moving it within the closed period is.
    DataSet rows;
    load(rows, earlier);
    rows.edit();
    set(rows, "Remarks", "Aisle seats");
    rows.post();
    apply(rows);
    // A fresh load drops the remarks edit already saved, so the next save carries the date change
    // alone.
    load(rows, earlier);
    rows.edit();
    set(rows, "IssueDate", QDate(2026, 2, 27));
    rows.post();
    EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr(refusal.toStdString()));
    EXPECT_EQ(value(QStringLiteral("select ISSUEDATE from INVOICE where INVOICENO = %1").arg(earlier)).toDate(),
              QDate(2026, 3, 1));

    // The day after the close date is open again, and so is an agency without one.
    closePeriodOn(QStringLiteral("2026-02-28"));
    DataSet nextDay;
    newInvoice(nextDay, 3003);
    apply(nextDay);
    // The empty text sets EOPDATE to null, so the next save meets no close date at all.
    closePeriodOn({});
    DataSet unclosed;
    newInvoice(unclosed, 3004);
    apply(unclosed);
    // The four are 3000, saved before closing, the tracking copy 3002, and then 3003 and 3004. The
    // refused sale 3001 is not among them.
    EXPECT_EQ(count("select count(*) from INVOICE"), 4);
}

// City pairs and the invoice's pay status are both derived data. The test changes only what they
// derive from, saves once, and reads the results from the tables.
TEST_F(TdmServerInvoiceTest, CityPairsFollowSegmentEditsAndABookingChangeRecomputesThePayStatus)
{
    const qint64 invoiceNo = saveNewInvoice();
    const qint64 first = bookingOfIndex(invoiceNo, 1);
    DataSet rows;
    load(rows, invoiceNo);
    auto bookings = nested(rows, "BookingQuery");
    ASSERT_TRUE(bookings->locate("BookingNo", {first}));
    // Only the booking changes: closing it closes the invoice.
    bookings->edit();
    set(*bookings, "ClientPayStatus_LinkCode", "C");
    bookings->post();
    // The booking starts with OSL-LIS and LIS-OSL. The first becomes OSL-MAD, the second is
    // deleted and MAD-OSL is added, so one save has to handle an update, a delete and an insert in
    // the same detail set.
    auto segments = nested(*bookings, "SegmentQuery");
    segments->first();
    segments->edit();
    set(*segments, "ArriveCity", "MAD");
    segments->post();
    segments->last();
    segments->deleteRow();
    add(*segments, {{"SegmentNo", -5}, {"Booking_LinkNo", first}, {"IndexNo", 3}, {"DepartCity", "MAD"},
                    {"ArriveCity", "OSL"}});
    // A UDID moved to another number is stored under it.
    auto udids = nested(*bookings, "UDIDQuery");
    udids->edit();
    set(*udids, "UDIDNo", 8);
    udids->post();
    apply(rows);

    // Booking 2 was closed from the start and booking 1 is closed now, so the status turns from O
    // to C although the invoice row was not edited.
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE").toString(), "C");
    // Opened after apply, so that the transaction sees the rows the save committed.
    FbTransaction read(database(), {.readOnly = true});
    QStringList pairs;
    FbStatement query(database(), read,
                      QStringLiteral("select DEPARTCITY || '-' || ARRIVECITY from CITYPAIR where BOOKING_LINKNO = %1 "
                                     "order by DEPARTCITY")
                          .arg(first));
    query.execute(read);
    while (query.next())
        pairs << query.value(0).toString();
    EXPECT_EQ(pairs, (QStringList{"MAD-OSL", "OSL-MAD"}));
    EXPECT_EQ(count(QStringLiteral("select UDIDNO from UDIDS where BOOKING_LINKNO = %1").arg(first)), 8);

    // A new voucher invoice keeps the status it was saved with: the database is not asked to recompute it.
    DataSet voucher;
    newInvoice(voucher, 3003);
    voucher.edit();
    set(voucher, "InvoiceType_LinkCode", "V");
    voucher.post();
    // Booking 2 is closed already, and closing booking 1 leaves no open one. A recomputed status
    // would be C, so the O found below shows that none was made.
    auto voucherBookings = nested(voucher, "BookingQuery");
    voucherBookings->first();
    voucherBookings->edit();
    set(*voucherBookings, "ClientPayStatus_LinkCode", "C");
    voucherBookings->post();
    const qint64 voucherNo = apply(voucher);
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = " + QString::number(voucherNo)).toString(),
              "O");
}

// The foreign invoice and booking are inserted by SQL with the fixed keys 900 and 901, past the
// module. The test then tries to read that invoice and to link to that agency's vendor.
TEST_F(TdmServerInvoiceTest, AnotherAgencysInvoiceIsNeverReadNorChanged)
{
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, AGENCY_LINKNO) values (900, '2026-01-01', 5, 1, 'S', 201, 2)");
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, PASSENGERNAME, AGENCY_LINKNO) "
        "values (901, 900, 202, 'OTHER/ONE', 2)");
    DataSet rows;
    load(rows, qint64(900));
    // A key of another agency gives an empty set and not an error, just as an unknown key would.
    EXPECT_TRUE(rows.isEmpty());

    // A new booking of this agency may not join the other agency's invoice, nor name its vendor.
    DataSet own;
    newInvoice(own, 4004);
    auto bookings = nested(own, "BookingQuery");
    // One foreign link is enough: only the first booking names vendor 202, yet the whole invoice
    // must be refused.
    bookings->first();
    bookings->edit();
    set(*bookings, "Vendor_LinkNo", 202);
    bookings->post();
    EXPECT_THAT(applyFailure(own).toStdString(), ::testing::HasSubstr("The linked record does not exist."));
    EXPECT_EQ(count("select count(*) from INVOICE where AGENCY_LINKNO = 1"), 0);
    EXPECT_EQ(value("select PASSENGERNAME from BOOKING where BOOKINGNO = 901").toString(), "OTHER/ONE");
}

// Asks for the same booking's number twice, first with a session that lacks the right and then
// with one that has it.
TEST_F(TdmServerInvoiceTest, OnlyTheCardServiceGivesTheWholeNumberToAUserWithTheRight)
{
    const qint64 invoiceNo = saveNewInvoice();
    const qint64 booking = bookingOfIndex(invoiceNo, 1);
    EXPECT_EQ(failureOf<Exception>([&] { m_module.DecryptCCNo(booking); }), "No Permission To View Full CC Number");

    auto clerk = makeSession(OwnAgency, 1);
    clerk->VQZUserPermissions().SetEnableViewFullCCNo(true);
    // The back office's clerk reads the records whose numbers it sees.
    clerk->VQZUserPermissions().SetInvoicePermissions(1);
    TdmServerInvoice module;
    module.SetDatabaseDM(clerk.get());
    EXPECT_EQ(module.DecryptCCNo(booking), FullCard);
    // Exactly one entry after two requests: the granted view is logged under this action, and the
    // refused one added nothing to it.
    EXPECT_EQ(count("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field' and TABLENAME = "
                    "'BOOKING' and RECNO = " + QString::number(booking)),
              1);
    module.SetDatabaseDM(nullptr);
}

// What the invoice window sends when the invoice was paid on it: the invoice, its booking, and the payment of the
// whole amount applied to that booking, all under temporary keys. The save stores them together, so the invoice
// is closed as soon as it exists; a payment that fails takes the invoice with it.
TEST_F(TdmServerInvoiceTest, AnInvoicePaidOnItsWindowIsStoredClosedWithItsPaymentOrNotAtAll)
{
    // The keys are -1 for the invoice, -10 for the booking, -5 for the payment and -6 for its
    // detail. The detail names the other three, so the save must know all their new keys before
    // writing it. Fare, payment and detail are all 1299.70, which leaves nothing open on the
    // booking.
    const auto paidInvoice = [&](DataSet &rows, int number, int payMethod, const char *reference) {
        load(rows);
        add(rows, {{"InvoiceNo", -1},
                   {"IssueDate", QDate(2026, 3, 1)},
                   {"InvoiceNumber", number},
                   {"Branch_LinkNo", 1},
                   {"InvoiceType_LinkCode", "S"},
                   {"Client_LinkNo", 101},
                   {"PayStatus_LinkCode", "O"}});
        add(*nested(rows, "BookingQuery"), {{"BookingNo", -10},
                                            {"Invoice_LinkNo", -1},
                                            {"Vendor_LinkNo", 102},
                                            {"IndexNo", 1},
                                            {"SubmitTo_LinkCode", "S"},
                                            {"ClientPayStatus_LinkCode", "O"},
                                            {"VendorPayStatus_LinkCode", "O"},
                                            {"TotalFare", cents(129970)}});
        auto payments = nested(rows, "PaymentQuery");
        add(*payments, {{"PaymentNo", -5},
                        {"PayType_LinkNo", 1},
                        {"PayMethod_LinkNo", payMethod},
                        {"Profile_LinkNo", 101},
                        {"ProfileType_LinkCode", "I"},
                        {"Amount", cents(129970)},
                        {"EquivAmount", cents(129970)},
                        {"PaymentDate", QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                        {"CkCCNo", reference},
                        {"Remarks", QStringLiteral("Pymt for Inv #%1").arg(number)},
                        {"Branch_LinkNo", 1}});
        add(*nested(*payments, "PayDtlQuery"), {{"PayDetailNo", -6},
                                                 {"Payment_LinkNo", -5},
                                                 {"Invoice_LinkNo", -1},
                                                 {"Booking_LinkNo", -10},
                                                 {"Amount", cents(129970)}});
    };
    // Puts the fields of four joined tables into one text, so a missing link between them gives no
    // row at all. CKCCNO goes through coalesce because a null operand would make the whole
    // concatenation null.
    const QString stored = QStringLiteral(
        "select I.PAYSTATUS_LINKCODE || ' ' || B.CLIENTPAYSTATUS_LINKCODE || ' ' || P.PAYMETHOD_LINKNO || ' ' || "
        "P.AMOUNT || ' ' || coalesce(P.CKCCNO, '-') || ' ' || D.AMOUNT || ' ' || P.REMARKS from INVOICE I "
        "join BOOKING B on B.INVOICE_LINKNO = I.INVOICENO join PAYDTL D on D.INVOICE_LINKNO = I.INVOICENO and "
        "D.BOOKING_LINKNO = B.BOOKINGNO join PAYMENT P on P.PAYMENTNO = D.PAYMENT_LINKNO where I.INVOICENO = %1");
    // The cash case sends an empty reference and expects the dash, so it must be stored as null:
    // coalesce would leave an empty text as it is.
    const struct
    {
        const char *form;
        int payMethod;
        const char *reference;
        const char *expected;
    } cases[] = {
        {"cash", 1, "", "C C 1 129970 - 129970 Pymt for Inv #5001"},
        {"check", 2, "1234567", "C C 2 129970 1234567 129970 Pymt for Inv #5002"},
    };
    // Raised before each use, so the cases get 5001 and 5002, the numbers that appear in the
    // expected remarks.
    int number = 5000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        DataSet rows;
        paidInvoice(rows, ++number, c.payMethod, c.reference);
        const qint64 invoiceNo = apply(rows);
        ASSERT_GT(invoiceNo, 0);
        EXPECT_EQ(value(stored.arg(invoiceNo)).toString(), QString::fromLatin1(c.expected));
    }

    // The application fails after the invoice and its booking were written: none of them is kept. (The refusal
    // is met by a session attached after it was put in place.)
    const QString everything = QStringLiteral(
        "select (select count(*) from INVOICE) || '/' || (select count(*) from BOOKING) || '/' || "
        "(select count(*) from PAYMENT) || '/' || (select count(*) from PAYDTL) from RDB$DATABASE");
    // Compares with the state before the attempt and not with fixed numbers, because SetUp does
    // not list PAYMENT among the tables it empties.
    const QString before = value(everything).toString();
    // The division by zero makes each insert into PAYDTL fail inside the database. The error text
    // names the trigger, which is how the test knows that this failure and no other stopped the
    // save.
    run(QStringLiteral("create trigger TEST_FAIL_PAYDTL for PAYDTL before insert as "
                       "declare variable refused integer; begin refused = 1 / 0; end"));
    auto other = makeSession(OwnAgency);
    TdmServerInvoice workstation;
    workstation.SetDatabaseDM(other.get());
    DataSet refused;
    paidInvoice(refused, 5100, 1, "");
    DataSet delta;
    delta.loadDelta(refused);
    // The exception is caught here so that the trigger can be dropped before anything is asserted.
    // The starting text makes a save that wrongly succeeds easy to recognise.
    std::string failure = "(no failure)";
    try {
        workstation.ApplyUpdates(delta);
    } catch (const std::exception &error) {
        failure = error.what();
    }
    workstation.SetDatabaseDM(nullptr);
    // Left in place, the trigger would make later saves of payment details fail as well.
    run(QStringLiteral("drop trigger TEST_FAIL_PAYDTL"));
    EXPECT_THAT(failure, ::testing::HasSubstr("TEST_FAIL_PAYDTL"));
    EXPECT_EQ(value(everything).toString(), before);
    EXPECT_EQ(count("select count(*) from INVOICE where INVOICENUMBER = 5100"), 0);
}
