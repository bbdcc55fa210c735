/*
 * Drives the invoice module end to end against a Firebird database: a test loads an editable
 * DataSet, changes it, applies the logged changes as a delta, then checks the tables with plain
 * SQL. The fixture clears the invoice tables and seeds two agencies' profiles before each test,
 * and it holds the session and module that most tests share. One builder makes the nested sample
 * invoice for both this module and the provider-style one, so their results can be compared. A
 * module needs its session set before it can load or apply, and modules made inside a test are
 * detached again before that session goes away.
 */
#include "data/currency.h"
#include "data/dataset/datasetcopy.h"
#include "data/tabledeclaration.h"
#include "data/userpermissions.h"
#include "data/velorfielddefs.h"
#include "features/accounting/server/tdmservernewinvoice.h"
#include "features/accounting/server/tdmserverinvoice.h"

#include "common/failureof.h"
#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <QDate>

#include <functional>

namespace {

// The SQL and the sample rows also spell these out as literals: agency 1 appears as "AGENCY_LINKNO
// = 1" and in the profile numbers 101 to 103, agency 2 in 201 to 203. Changing a value here means
// changing those as well.
const qint64 SavingAgency = 1;
const qint64 StrangerAgency = 2;
const QString WholeCardNumber = QStringLiteral("4111111111111111");
// What failureOf is expected to return when the call throws nothing. Tables of cases use it to say
// "this step must succeed", so it has to stay equal to that helper's own text.
const QString Unrefused = QStringLiteral("(no failure)");

// Takes a count of hundredths, not a decimal amount: 123456 stands for 1234.56. Whole numbers keep
// the expected totals exact.
QVariant hundredths(qint64 value)
{
    return QVariant::fromValue(Currency::fromCents(value));
}

/// The field-defined and the provider-style spelling of one nested table or column.
struct Names
{
    // Such as "booking", the spelling TdmServerNewInvoice gives its nested columns.
    const char *fieldDefined;
    // Such as "BookingQuery", the spelling TdmServerInvoice uses for the same nested rows.
    const char *providerStyle;
};

} // namespace

// Fixture for one agency's session with the module attached to it. The helpers here cover the
// load, fill, apply and count steps, and the static ones take the module as an argument so that a
// test can run them under another login.
class TdmServerNewInvoiceTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        // Several tests query without naming an invoice, for example "where INDEXNO = 1", and rely
        // on finding no rows from an earlier test. JE, JEDTL and GL are not in this list; the
        // payment test empties them itself.
        for (const char *table : {"INVOICE", "BOOKING", "SEGMENTS", "AGENTBKG", "UDIDS", "TAXDETAIL", "CITYPAIR",
                                  "ATTACHMENTINVOICE", "PAYDTL", "PAYMENT", "PROFILE", "VELOR_GLOBAL",
                                  "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Profile numbers are agency * 100 + offset, so agency 2's vendor is 2 * 100 + 2 = 202.
        // The deletion test writes those numbers into agency 2's invoice.
        for (const qint64 agency : {SavingAgency, StrangerAgency}) {
            // Client, vendor and agent of each agency: 101, 102, 103 and 201, 202, 203.
            for (const auto &[offset, type, name] :
                 {std::tuple{1, "I", "Ann Client"}, {2, "V", "Sky Air"}, {3, "A", "Bob Agent"}})
                run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                   "values (%1, '%2', '%3', %4)")
                        .arg(agency * 100 + offset)
                        .arg(QLatin1String(type), QLatin1String(name))
                        .arg(agency));
        }
        // The module is handed a plain pointer while m_session keeps ownership, so the session has
        // to exist first and outlive its use by the module.
        m_session = makeSession(SavingAgency);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// An editable copy of invoice `recNo` (an invalid value: no "recNo", the empty shape) as `module` loads it.
    static void load(TdmServerNewInvoice &module, DataSet &rows, const QVariant &recNo = {})
    {
        Params params = module.GetParams();
        Param &key = params.paramByName(QStringLiteral("recNo"));
        // Without a number the key is cleared explicitly, so the module receives a null "recNo"
        // and not a value left in the parameter.
        if (recNo.isValid())
            key.setValue(recNo);
        else
            key.clear();
        // Closing first lets a test load into a DataSet it has already used, as the voucher test
        // does when it reloads an invoice it has just saved.
        rows.close();
        CopyToClientDataset(module.GetData(&params), rows);
        // Logging is switched on after the copy, so that the delta is built from the edits a test
        // makes and not from the loaded rows. It has to be on before the first edit.
        rows.setLogChanges(true);
    }
    void load(DataSet &rows, const QVariant &recNo = {}) { load(m_module, rows, recNo); }

    // Builds the delta in a DataSet of its own, so `rows` is left as it was and still holds its
    // temporary keys after a save. To go on editing a saved invoice, load it again by the returned
    // number.
    static qint64 apply(TdmServerNewInvoice &module, const DataSet &rows)
    {
        DataSet delta;
        delta.loadDelta(rows);
        return module.ApplyUpdates(delta);
    }
    qint64 apply(const DataSet &rows) { return apply(m_module, rows); }

    /**
     * A new invoice of two bookings with every kind of detail row, in either
     * module's spelling; temporary keys throughout. The second booking's client
     * status is closed.
     */
    static void fillNewInvoice(DataSet &rows, int number, const char *type, bool fieldDefined)
    {
        // The two modules differ in the names of the nested columns alone; the field names inside
        // the rows are the same for both, so one builder serves either.
        const auto pick = [fieldDefined](Names names) { return fieldDefined ? names.fieldDefined : names.providerStyle; };
        // The bookings point at this row through Invoice_LinkNo = -1. Saving must replace the key
        // and those links together.
        add(rows, {{"InvoiceNo", -1},
                   {"IssueDate", QDate(2026, 3, 1)},
                   {"InvoiceNumber", number},
                   {"Branch_LinkNo", 1},
                   {"InvoiceType_LinkCode", type},
                   {"Client_LinkNo", 101},
                   {"PayStatus_LinkCode", "O"},
                   {"Remarks", "Window seats"}});
        auto bookings = nested(rows, pick({"booking", "BookingQuery"}));
        for (int b = 0; b < 2; ++b) {
            // Each booking gets a block of ten negative keys: the first is -10 with -11 and -12
            // for segments, -13 for the agent and -14 for the tax row, the second -20 to -24. The
            // blocks overlap neither each other nor the invoice's -1, and the payment test adds
            // its own rows from -3 to -9 in the gap.
            const qint64 temp = -10 * (b + 1);
            // IndexNo is how tests find a booking again once its temporary key has been replaced.
            // The two rows also differ in fare, 1234.56 against 1234.57, and in ticket number, so
            // a mix-up between them shows.
            add(*bookings, {{"BookingNo", temp},
                            {"Invoice_LinkNo", -1},
                            {"Vendor_LinkNo", 102},
                            {"IndexNo", b + 1},
                            {"SubmitTo_LinkCode", "A"},
                            {"StartingTicketNo", QString::number(1000000000 + b)},
                            {"ClientPayStatus_LinkCode", b == 0 ? "O" : "C"},
                            {"VendorPayStatus_LinkCode", "O"},
                            {"TotalFare", hundredths(123456 + b)},
                            {"CommRate", 1000},
                            {"PassengerName", "SMITH/ANN"},
                            {"VaviRezezCCNo", WholeCardNumber}});
            // Fetched after the booking has been added, because a nested dataset belongs to the
            // row its parent stands on. The two legs, OSL to LIS and back, give two city pairs for
            // each booking.
            auto segments = nested(*bookings, pick({"segment", "SegmentQuery"}));
            add(*segments, {{"SegmentNo", temp - 1}, {"Booking_LinkNo", temp}, {"IndexNo", 1},
                            {"DepartCity", "OSL"}, {"ArriveCity", "LIS"}, {"Fare", hundredths(5000)}});
            add(*segments, {{"SegmentNo", temp - 2}, {"Booking_LinkNo", temp}, {"IndexNo", 2},
                            {"DepartCity", "LIS"}, {"ArriveCity", "OSL"}, {"Fare", hundredths(5001)}});
            add(*nested(*bookings, pick({"agentBkg", "AgentBkgQuery"})),
                {{"AgentBkgNo", temp - 3}, {"Booking_LinkNo", temp}, {"Agent_LinkNo", 103},
                 {"AgentStatus_LinkCode", "I"}, {"Amount", hundredths(999)}, {"Rate", 500}});
            // UDIDNo is an ordinary number here and not a temporary key: both bookings carry 7,
            // and a later test expects a changed number to be stored as given.
            add(*nested(*bookings, pick({"UDID", "UDIDQuery"})),
                {{"UDIDNo", 7}, {"Booking_LinkNo", temp}, {"UDID", "PROJECT X"}});
            // The row links to its booking and carries no invoice number, which is why rowsBelow
            // reaches tax details through BOOKING.
            add(*nested(*bookings, pick({"taxDetail", "TaxDetailQuery"})),
                {{"RecNo", temp - 4}, {"Booking_LinkNo", temp}, {"Code", "US"}, {"Amount", hundredths(1234)}});
        }
    }

    // Saves the sample invoice through the fixture's module and returns its new key. Tests that
    // save several pass a different number for each.
    qint64 saveNewInvoice(int number = 1001, const char *type = "S")
    {
        DataSet rows;
        load(rows);
        fillNewInvoice(rows, number, type, true);
        return apply(rows);
    }

    // A null result converts to 0, so callers that look up a key this way check that it is greater
    // than 0 before using it.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    /// How many rows each table holds for invoice `invoiceNo` (tax details through their bookings).
    static QList<qint64> rowsBelow(qint64 invoiceNo, qint64 agency = SavingAgency)
    {
        QList<qint64> counts;
        // The order of the tables fixes the order of the returned counts, with tax details last.
        // The whole sample invoice gives 1, 2, 4, 2, 2, 4, 2. INVOICE is matched by its own key,
        // the other tables by their link to it.
        for (const char *table : {"INVOICE", "BOOKING", "SEGMENTS", "AGENTBKG", "UDIDS", "CITYPAIR"})
            counts << count(QStringLiteral("select count(*) from %1 where %2 = %3 and AGENCY_LINKNO = %4")
                                .arg(QLatin1String(table),
                                     QLatin1String(qstrcmp(table, "INVOICE") == 0 ? "INVOICENO" : "INVOICE_LINKNO"))
                                .arg(invoiceNo)
                                .arg(agency));
        counts << count(QStringLiteral("select count(*) from TAXDETAIL T where T.BOOKING_LINKNO in (select BOOKINGNO "
                                       "from BOOKING where INVOICE_LINKNO = %1)")
                            .arg(invoiceNo));
        return counts;
    }

    // Turns a booking's stable IndexNo into the key the save gave it. The test with a payment adds
    // a booking with index 3 to the usual 1 and 2.
    static qint64 bookingOfIndex(qint64 invoiceNo, int index)
    {
        return count(QStringLiteral("select BOOKINGNO from BOOKING where INVOICE_LINKNO = %1 and INDEXNO = %2")
                         .arg(invoiceNo)
                         .arg(index));
    }

    // Declared before m_module on purpose: members are destroyed in reverse order, so the module
    // goes while its session still exists.
    SessionTestFixture::Session m_session;
    TdmServerNewInvoice m_module;
};

// Compares the module's tree of field definitions with the declared tables and with the database's
// own catalogue. A misspelt column or a wrong type or size shows up here by name, before a load or
// save would trip over it.
TEST_F(TdmServerNewInvoiceTest, EveryDefinitionNamesAColumnItsTableHasWithACompatibleType)
{
    m_module.BuildVelorFieldDefs();
    int checked = 0;
    // A std::function and not a plain lambda, because the walk calls itself for nested
    // definitions. Returning void is also what allows ASSERT_NE inside it.
    std::function<void(const TVelorFieldDefs &)> walk = [&](const TVelorFieldDefs &defs) {
        const TableDecl *table = defs.DeclaredTable();
        for (int i = 0; i < defs.count(); ++i) {
            const TVelorFieldDef &def = defs.at(i);
            // A definition with children stands for a nested dataset and has no column of its own
            // to check, so the walk goes down into it and moves on.
            if (def.ChildDefs()) {
                walk(*def.ChildDefs());
                continue;
            }
            // Columns read from other tables, or never read or written.
            if (!table || (def.Flags() & (tffSelectOnly | tffCalculated)))
                continue;
            SCOPED_TRACE((defs.TableName() + u'.' + def.Name()).toStdString());
            const ColumnDecl *column = table->find(def.Name());
            // A failed assertion leaves this level of the walk alone; the levels above carry on.
            // It has to stop here because the next lines read through `column`.
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(def.DataType(), column->fieldType());
            // The size is compared for strings alone; for other types the data type and the money
            // unit are what must agree.
            if (def.DataType() == ftString) {
                EXPECT_EQ(def.Size(), column->size);
            }
            EXPECT_EQ(def.moneyUnit(), column->unit);
            // Firebird stores unquoted names in upper case, so both names are raised before the
            // lookup. Exactly one hit means the column exists in the database as well as in the
            // declaration.
            EXPECT_EQ(count(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' "
                                           "and RDB$FIELD_NAME = '%2'")
                                .arg(defs.TableName().toUpper(), def.Name().toUpper())),
                      1);
            ++checked;
        }
    };
    walk(m_module.VelorFieldDefs());
    // Keeps the test from passing on nothing: if tables had no declaration or the tree came back
    // nearly empty, the loop would skip its way through without a failure.
    EXPECT_GT(checked, 100);
}

// Saves the sample, looks at the raw rows, then loads it into a fresh DataSet. The first half
// shows that keys and links were replaced, the second that the nested shape comes back complete.
TEST_F(TdmServerNewInvoiceTest, ANewInvoiceTakesGeneratorKeysForEveryRowAndLoadsNested)
{
    const qint64 invoiceNo = saveNewInvoice();
    ASSERT_GT(invoiceNo, 0);
    // Invoice, bookings, segments, agents, user-defined values, city pairs (one per segment), tax details.
    EXPECT_EQ(rowsBelow(invoiceNo), (QList<qint64>{1, 2, 4, 2, 2, 4, 2}));
    // The join finds a segment only if its link equals a booking's stored key. A segment still
    // pointing at -10 or -20 would drop out and the count would fall below 4.
    EXPECT_EQ(count("select count(*) from SEGMENTS S join BOOKING B on B.BOOKINGNO = S.BOOKING_LINKNO where "
                    "S.SEGMENTNO > 0 and B.BOOKINGNO > 0 and B.INVOICE_LINKNO = " + QString::number(invoiceNo)),
              4)
        << "every segment hangs under its booking's new key";
    // Tax rows went in with keys -14 and -24; any left at or below zero would mean a temporary key
    // had been stored.
    EXPECT_EQ(count("select count(*) from TAXDETAIL where RECNO <= 0"), 0);
    // The readable column must hold the masked form. The whole number was sent in this same field,
    // so the save has to mask it on the way in.
    EXPECT_EQ(value("select VAVIREZEZCCNO from BOOKING where INDEXNO = 1").toString(),
              m_session->MaskNo(WholeCardNumber, true));

    DataSet again;
    load(again, invoiceNo);
    ASSERT_EQ(again.recordCount(), 1);
    EXPECT_EQ(text(again, "remarks"), "Window seats");
    EXPECT_EQ(number(again, "invoiceNumber"), 1001);
    auto bookings = nested(again, "booking");
    ASSERT_EQ(bookings->recordCount(), 2);
    bookings->first();
    EXPECT_EQ(bookings->fieldByName("totalFare").asCurrency(), Currency::fromCents(123456));
    // The vendor's name was never filled in by the test; it can only come from profile 102 through
    // the booking's link. The agent's name below comes from profile 103 in the same way.
    EXPECT_EQ(text(*bookings, "vendorName"), "Sky Air");
    EXPECT_EQ(text(*bookings, "vaviRezezCCNo"), m_session->MaskNo(WholeCardNumber, true));
    EXPECT_TRUE(bookings->fieldByName("vaviRezezCCNoEncrypt").isNull()) << "the cipher never leaves the server";
    EXPECT_EQ(column(*nested(*bookings, "segment"), "departCity"), (QStringList{"OSL", "LIS"}));
    EXPECT_EQ(column(*nested(*bookings, "agentBkg"), "name"), QStringList{"Bob Agent"});
    EXPECT_EQ(column(*nested(*bookings, "UDID"), "UDID"), QStringList{"PROJECT X"});
    EXPECT_EQ(nested(*bookings, "taxDetail")->fieldByName("amount").asCurrency(), Currency::fromCents(1234));
    // The nested column must be there with no rows in it, since nothing has been paid.
    EXPECT_EQ(nested(again, "partPay")->recordCount(), 0);
}

// Entering a new invoice begins with an empty load, so that load must work for a login which may
// not view invoices. The same login is refused as soon as it names an existing one.
TEST_F(TdmServerNewInvoiceTest, ANullRecNoGivesTheEmptyShapeWithoutAskingForRights)
{
    const qint64 invoiceNo = saveNewInvoice();
    auto stranger = makeSession(SavingAgency, 5);
    stranger->SetUserAuthorization(1);
    TdmServerNewInvoice module;
    module.SetDatabaseDM(stranger.get());
    DataSet rows;
    load(module, rows);
    EXPECT_TRUE(rows.isEmpty());
    // The nested columns must be present even with no rows, as fillNewInvoice puts its bookings
    // into them.
    EXPECT_NE(rows.findField(QStringLiteral("booking")), nullptr);
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { load(module, rows, invoiceNo); }),
              "No permission to view invoices.");
    module.SetDatabaseDM(nullptr);
}

// For each login the test tries a load, then a save, then, where a refusal is expected, a delete.
// The exception type is checked as well as the text, because callers can tell the three refusals
// apart by type.
TEST_F(TdmServerNewInvoiceTest, LoginsWithoutTheRightAreRefusedWithTheirOwnException)
{
    const qint64 invoiceNo = saveNewInvoice();
    struct RightCase
    {
        const char *why;
        int appType;
        int invoiceLevel;
        int authorization;
        bool disableGenerate;
        bool disableVoid;
        QString viewFailure;   ///< EViewPermissionException of a load
        QString insertFailure; ///< EInsertUpdatePermissionException of an apply
        QString applyViewFailure; ///< EViewPermissionException of an apply
        QString deleteFailure; ///< EDeletePermissionException of a delete by a login that may write
    };
    const QString view = QStringLiteral("No permission to view invoices.");
    const QString write = QStringLiteral("No permission to insert/update invoices.");
    const QString remove = QStringLiteral("No permission to void invoices.");
    // In the last case the save is refused with the view exception but carries the insert/update
    // text. That is why the load's and the save's view failures have separate columns.
    const RightCase cases[] = {
        {"this program, invoices barred", 2000, 0, 0, true, false, Unrefused, write, Unrefused, Unrefused},
        {"this program, voiding barred", 2000, 0, 0, false, true, Unrefused, Unrefused, Unrefused, remove},
        {"back office level 3 sees nothing", 1, 3, 0, false, false, view, write, Unrefused, Unrefused},
        {"back office level 1 writes but may not delete", 1, 1, 0, false, false, Unrefused, Unrefused, Unrefused,
         remove},
        {"another program, no administrator", 5, 0, 1, false, false, view, Unrefused, write, Unrefused},
    };
    for (const RightCase &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a new session, so that rights set for one login cannot carry over to the
        // next.
        auto login = makeSession(SavingAgency, c.appType);
        login->SetUserAuthorization(c.authorization);
        login->VQZUserPermissions().SetInvoicePermissions(c.invoiceLevel);
        login->KSUserPermissions().SetDisableGenerateInvoice(c.disableGenerate);
        login->KSUserPermissions().SetDisableVoidInvResCard(c.disableVoid);
        TdmServerNewInvoice module;
        module.SetDatabaseDM(login.get());
        DataSet rows;
        EXPECT_EQ(failureOf<EViewPermissionException>([&] { load(module, rows, invoiceNo); }), c.viewFailure);
        // The empty shape is loaded through the fixture's module and not through the login under
        // test. A login that may not view can then still reach the save, and what is caught below
        // comes from the save itself.
        DataSet fresh;
        load(fresh);
        fillNewInvoice(fresh, 2002, "S", true);
        // Two catches are nested because a save can be refused with either type. An insert/update
        // refusal passes through the inner one to the outer, and the inner comparison is then not
        // reached; a view refusal is compared inside and leaves the outer result at "no failure".
        EXPECT_EQ(failureOf<EInsertUpdatePermissionException>([&] {
                      EXPECT_EQ(failureOf<EViewPermissionException>([&] { apply(module, fresh); }),
                                c.applyViewFailure);
                  }),
                  c.insertFailure);
        // Logins that may write leave invoice 2002 behind, so it is removed before the next case
        // saves the same number.
        run("delete from INVOICE where INVOICENUMBER = 2002");
        // Deleting is tried only where it must be refused, which lets one saved invoice serve all
        // the cases. The count after it confirms that the invoice is still there.
        if (c.deleteFailure != Unrefused) {
            EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.DeleteRecord(invoiceNo); }), c.deleteFailure);
        }
        EXPECT_EQ(rowsBelow(invoiceNo).front(), 1);
        module.SetDatabaseDM(nullptr);
    }
}

// The pay status shows whether a save touched the invoice. The first booking is open, so working
// the status out again turns the "N" sent by the test into "O"; an "N" that survives means the
// invoice was left alone.
TEST_F(TdmServerNewInvoiceTest, ANewVoucherInvoiceIsLeftUntouchedAndAChangedOneIsTouched)
{
    // Saved as having nothing to collect while a booking is open: a touched invoice turns open.
    const struct
    {
        const char *why;
        const char *type;
        bool change;
        const char *status;
    } cases[] = {
        {"a new sale is touched", "S", false, "O"},
        {"a new voucher is not", "V", false, "N"},
        {"a changed voucher is", "V", true, "O"},
    };
    int number = 3000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        DataSet rows;
        load(rows);
        fillNewInvoice(rows, ++number, c.type, true);
        // Replaces the "O" from the builder before anything is saved, so the delta still describes
        // one new invoice, now with status "N".
        rows.first();
        rows.edit();
        set(rows, "payStatus_LinkCode", "N");
        rows.post();
        const qint64 invoiceNo = apply(rows);
        if (c.change) {
            // The reload gives the row its real key, so the next save is a change to an existing
            // invoice. Changing the remark alone is enough to have the status worked out again.
            load(rows, invoiceNo);
            rows.edit();
            set(rows, "remarks", "Aisle");
            rows.post();
            apply(rows);
        }
        EXPECT_EQ(value(QStringLiteral("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = %1").arg(invoiceNo))
                      .toString(),
                  c.status);
    }
}

// The cases run one after another on the same saved invoice. The second one does close booking 1's
// client side, which the check after the loop and the steps behind it build on.
TEST_F(TdmServerNewInvoiceTest, BookingSavesKeepClosedStatusesAndOtherSessionsChanges)
{
    const qint64 invoiceNo = saveNewInvoice();
    const struct
    {
        const char *why;
        int index;
        const char *field;
        QVariant newValue;
        const char *meanwhile; ///< run by "another session" after the load
        QString failure;
    } cases[] = {
        {"a closed client status stays closed", 2, "clientPayStatus_LinkCode", "O", "",
         "Error updating booking: Client Pay Status Cannot be changed once closed."},
        {"an open client status may close", 1, "clientPayStatus_LinkCode", "C", "", Unrefused},
        {"statuses changed since the load", 2, "passengerName", "DOE/JOHN",
         "update BOOKING set VENDORPAYSTATUS_LINKCODE = 'C' where INDEXNO = 2", "Error Updating Booking"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        DataSet rows;
        load(rows, invoiceNo);
        auto bookings = nested(rows, "booking");
        ASSERT_TRUE(bookings->locate("indexNo", {c.index}));
        bookings->edit();
        set(*bookings, c.field, c.newValue);
        bookings->post();
        // Runs after the load and the edit but before the save, so the statuses the DataSet
        // remembers are out of date. The edit itself changes only the passenger's name; the
        // refusal comes from the vendor status having moved from "O" to "C".
        if (*c.meanwhile)
            run(QString::fromLatin1(c.meanwhile));
        const QString failure = failureOf<Exception>([&] { apply(rows); });
        if (c.failure == Unrefused) {
            EXPECT_EQ(failure, Unrefused);
        } else {
            EXPECT_THAT(failure.toStdString(), ::testing::HasSubstr(c.failure.toStdString()));
        }
        // The refused third case must not have stored its new name; the other two cases never
        // write it.
        EXPECT_EQ(count("select count(*) from BOOKING where PASSENGERNAME = 'DOE/JOHN'"), 0);
    }
    EXPECT_EQ(value("select CLIENTPAYSTATUS_LINKCODE from BOOKING where INDEXNO = 1").toString(), "C");

    // A value moved to another number is written anew under it.
    const qint64 first = bookingOfIndex(invoiceNo, 1);
    DataSet rows;
    load(rows, invoiceNo);
    auto bookings = nested(rows, "booking");
    ASSERT_TRUE(bookings->locate("indexNo", {1}));
    auto udids = nested(*bookings, "UDID");
    // The number is part of what identifies the row, so going from 7 to 9 has to leave one row
    // under 9 with the old text and its invoice link, and none under 7. The second count covers
    // the latter.
    udids->edit();
    set(*udids, "UDIDNo", 9);
    udids->post();
    apply(rows);
    EXPECT_EQ(count(QStringLiteral("select count(*) from UDIDS where BOOKING_LINKNO = %1 and UDIDNO = 9 and "
                                   "UDID = 'PROJECT X' and INVOICE_LINKNO = %2")
                        .arg(first)
                        .arg(invoiceNo)),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from UDIDS where BOOKING_LINKNO = %1").arg(first)), 1);
}

// City pairs are derived from segments and the test never edits them directly. One save carries a
// change in one booking and a removal in the other, and both sets of pairs must follow.
TEST_F(TdmServerNewInvoiceTest, ChangedSegmentsRebuildTheCityPairsOfTheirBookings)
{
    const qint64 invoiceNo = saveNewInvoice();
    DataSet rows;
    load(rows, invoiceNo);
    auto bookings = nested(rows, "booking");
    // Two segments of the first booking changed, one of the second removed.
    ASSERT_TRUE(bookings->locate("indexNo", {1}));
    auto segments = nested(*bookings, "segment");
    for (segments->first(); !segments->eof(); segments->next()) {
        segments->edit();
        set(*segments, "arriveCity", "MAD");
        segments->post();
    }
    // Moving the parent to booking 2 comes before fetching its segments; the dataset fetched above
    // belongs to booking 1.
    ASSERT_TRUE(bookings->locate("indexNo", {2}));
    auto second = nested(*bookings, "segment");
    // The last segment is LIS to OSL, so OSL to LIS is the one pair that should remain for this
    // booking.
    second->last();
    second->deleteRow();
    apply(rows);
    const auto pairsOf = [&](int index) {
        QStringList pairs;
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction,
                          QStringLiteral("select DEPARTCITY || '-' || ARRIVECITY from CITYPAIR where BOOKING_LINKNO = "
                                         "%1 order by DEPARTCITY")
                              .arg(bookingOfIndex(invoiceNo, index)));
        query.execute(transaction);
        while (query.next())
            pairs << query.value(0).toString();
        return pairs;
    };
    // Sorted by departure city, LIS comes before OSL. Both arrivals were changed to MAD, so
    // neither of the old pairs may be left.
    EXPECT_EQ(pairsOf(1), (QStringList{"LIS-MAD", "OSL-MAD"}));
    EXPECT_EQ(pairsOf(2), QStringList{"OSL-LIS"});
}

// Runs three ways of deleting against the same expectations while a second agency's invoice of the
// same shape stands by. The later parts cover access across agencies, a failure halfway through
// and an invoice that has been paid.
TEST_F(TdmServerNewInvoiceTest, DeletingAnInvoiceRemovesEverythingBelowItAndNothingOfAnotherAgency)
{
    const struct
    {
        const char *why;
        std::function<void(qint64 invoiceNo)> remove;
    } ways[] = {
        {"a deleted invoice row in an apply", [this](qint64 invoiceNo) {
             DataSet rows;
             load(rows, invoiceNo);
             rows.deleteRow();
             apply(rows);
         }},
        {"DeleteRecord", [this](qint64 invoiceNo) { m_module.DeleteRecord(invoiceNo); }},
        {"the provider-style module's VoidInvoice 2", [this](qint64 invoiceNo) {
             TdmServerInvoice provider;
             provider.SetDatabaseDM(m_session.get());
             provider.VoidInvoice(invoiceNo, 2, false);
             provider.SetDatabaseDM(nullptr);
         }},
    };
    // Agency 2's invoice, saved by its own session, with the same shape.
    auto other = makeSession(StrangerAgency);
    TdmServerNewInvoice otherModule;
    otherModule.SetDatabaseDM(other.get());
    DataSet foreign;
    load(otherModule, foreign);
    fillNewInvoice(foreign, 1001, "S", true);
    // Agency 2's rows have agency 2's profiles.
    auto bookings = nested(foreign, "booking");
    // The builder fills in agency 1's profile numbers, so vendor 102, agent 103 and client 101 are
    // replaced with 202, 203 and 201 before the first save.
    for (bookings->first(); !bookings->eof(); bookings->next()) {
        bookings->edit();
        set(*bookings, "vendor_LinkNo", 202);
        bookings->post();
        auto agents = nested(*bookings, "agentBkg");
        agents->edit();
        set(*agents, "agent_LinkNo", 203);
        agents->post();
    }
    foreign.edit();
    set(foreign, "client_LinkNo", 201);
    foreign.post();
    const qint64 foreignNo = apply(otherModule, foreign);
    DataSet foreignCopy;
    // Loaded by its rightful owner and kept for later, when agency 1's module is given the edited
    // copy. Agency 1 could not get these rows through a load of its own.
    load(otherModule, foreignCopy, foreignNo);
    otherModule.SetDatabaseDM(nullptr);
    const QList<qint64> whole{1, 2, 4, 2, 2, 4, 2};
    ASSERT_EQ(rowsBelow(foreignNo, StrangerAgency), whole);

    int number = 4000;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.why);
        const qint64 invoiceNo = saveNewInvoice(++number);
        ASSERT_EQ(rowsBelow(invoiceNo), whole);
        way.remove(invoiceNo);
        EXPECT_EQ(rowsBelow(invoiceNo), (QList<qint64>{0, 0, 0, 0, 0, 0, 0}));
        // Checked after each way, so that a delete reaching past its own invoice or agency is
        // pinned to the way that caused it.
        EXPECT_EQ(rowsBelow(foreignNo, StrangerAgency), whole);
    }
    // Agency 1 can neither read, change nor remove agency 2's invoice.
    DataSet rows;
    load(rows, foreignNo);
    EXPECT_TRUE(rows.isEmpty());
    foreignCopy.edit();
    set(foreignCopy, "remarks", "Taken over");
    foreignCopy.post();
    // The booking is edited along with the invoice, so that the refusal has to hold for both
    // levels; the two counts below look for each change separately.
    auto foreignBookings = nested(foreignCopy, "booking");
    foreignBookings->edit();
    set(*foreignBookings, "passengerName", "DOE/JOHN");
    foreignBookings->post();
    EXPECT_NE(failureOf<Exception>([&] { apply(foreignCopy); }), Unrefused);
    EXPECT_EQ(count("select count(*) from INVOICE where REMARKS = 'Taken over'"), 0);
    EXPECT_EQ(count("select count(*) from BOOKING where PASSENGERNAME = 'DOE/JOHN'"), 0);
    // Another agency's invoice is answered as if it did not exist, so the caller learns nothing
    // about it.
    EXPECT_EQ(failureOf<Exception>([&] { m_module.DeleteRecord(foreignNo); }), "Record Not Found.");
    EXPECT_EQ(rowsBelow(foreignNo, StrangerAgency), whole);

    // A failure in the last step keeps everything: the bookings and their rows go with the invoice or not at all.
    const qint64 kept = saveNewInvoice(++number);
    // The division by zero makes Firebird reject the delete of the INVOICE row itself. If the rows
    // below it had been deleted in a transaction of their own, they would be missing from the
    // final count.
    run(QStringLiteral("create trigger TEST_FAIL_INVOICE_DELETE for INVOICE before delete as "
                       "declare variable refused integer; begin refused = 1 / 0; end"));
    const QString failure = failureOf<Exception>([&] { m_module.DeleteRecord(kept); });
    // Dropped before anything is compared. Left in place, the trigger would make later deletes
    // from INVOICE fail, including the one in SetUp.
    run(QStringLiteral("drop trigger TEST_FAIL_INVOICE_DELETE"));
    EXPECT_NE(failure, Unrefused);
    EXPECT_EQ(rowsBelow(kept), whole);

    // A paid invoice is refused whole.
    const qint64 paid = saveNewInvoice(++number);
    // The payment and its detail are written with plain SQL, so the refusal depends on the stored
    // PAYDTL row that names the invoice and not on how the payment came about.
    run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) values (77, 101, 100, 1)"));
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) values "
                       "(78, 77, %1, 100, 1)")
            .arg(paid));
    EXPECT_EQ(failureOf<Exception>([&] { m_module.DeleteRecord(paid); }),
              "Invoice Has Been Paid -- Void Payment(s) First.");
    EXPECT_EQ(rowsBelow(paid), whole);
}

// Saves the same content once through each module, then compares the stored rows table by table.
// Values that are bound to differ, such as the generated keys and the invoice numbers 5001 and
// 5002, are left out of the queries.
TEST_F(TdmServerNewInvoiceTest, TheSameInvoiceSavedThroughEitherModuleLeavesEqualRows)
{
    const qint64 fieldDefined = saveNewInvoice(5001);

    TdmServerInvoice provider;
    provider.SetDatabaseDM(m_session.get());
    DataSet rows;
    // The parameters are passed on as they come, with no invoice number set, to get the empty
    // shape that the builder fills.
    Params params = provider.GetProviderParams();
    provider.GetRecords(params, rows);
    fillNewInvoice(rows, 5002, "S", false);
    DataSet delta;
    delta.loadDelta(rows);
    const qint64 providerStyle = provider.ApplyUpdates(delta);
    provider.SetDatabaseDM(nullptr);

    // Subtracting the invoice's own key turns a correct link into 0 for both invoices, so links
    // can be compared although the keys differ. Rows are ordered by index or code position and not
    // by key, and for the encrypted card number only its presence is compared.
    const QString columns[] = {
        "select ISSUEDATE, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, PARTPAYAMT, "
        "REMARKS from INVOICE where INVOICENO = %1",
        "select INDEXNO, VENDOR_LINKNO, SUBMITTO_LINKCODE, STARTINGTICKETNO, CLIENTPAYSTATUS_LINKCODE, "
        "VENDORPAYSTATUS_LINKCODE, TOTALFARE, COMMRATE, PASSENGERNAME, VAVIREZEZCCNO, CCDATAMASKED, "
        "VAVIREZEZCCNOENCRYPT is not null from BOOKING where INVOICE_LINKNO = %1 order by INDEXNO",
        "select B.INDEXNO, S.INDEXNO, S.DEPARTCITY, S.ARRIVECITY, S.FARE, S.INVOICE_LINKNO - %1 from SEGMENTS S join "
        "BOOKING B on B.BOOKINGNO = S.BOOKING_LINKNO where B.INVOICE_LINKNO = %1 order by 1, 2",
        "select B.INDEXNO, A.AGENT_LINKNO, A.AGENTSTATUS_LINKCODE, A.AMOUNT, A.RATE, A.INVOICE_LINKNO - %1 from "
        "AGENTBKG A join BOOKING B on B.BOOKINGNO = A.BOOKING_LINKNO where B.INVOICE_LINKNO = %1 order by 1",
        "select B.INDEXNO, U.UDIDNO, U.UDID, U.INVOICE_LINKNO - %1 from UDIDS U join BOOKING B on B.BOOKINGNO = "
        "U.BOOKING_LINKNO where B.INVOICE_LINKNO = %1 order by 1",
        "select B.INDEXNO, T.CODE, T.AMOUNT from TAXDETAIL T join BOOKING B on B.BOOKINGNO = T.BOOKING_LINKNO where "
        "B.INVOICE_LINKNO = %1 order by 1",
        "select B.INDEXNO, C.DEPARTCITY, C.ARRIVECITY, C.INVOICE_LINKNO - %1 from CITYPAIR C join BOOKING B on "
        "B.BOOKINGNO = C.BOOKING_LINKNO where B.INVOICE_LINKNO = %1 order by 1, 2",
    };
    // arg() replaces each occurrence of %1, so the key goes into both the subtraction and the
    // condition. Each row becomes one line joined with "|", which makes a mismatch easy to read in
    // the failure text.
    const auto rowsOf = [](const QString &sql, qint64 invoiceNo) {
        QStringList lines;
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction, sql.arg(invoiceNo));
        query.execute(transaction);
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.columnCount(); ++i)
                row << query.value(i).toString();
            lines << row.join(u'|');
        }
        return lines;
    };
    for (const QString &sql : columns) {
        SCOPED_TRACE(sql.toStdString());
        const QStringList expected = rowsOf(sql, providerStyle);
        // Two empty results would be equal, so the reference side must have rows for the
        // comparison to mean anything.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(rowsOf(sql, fieldDefined), expected);
    }
}

// A normal load gives back the masked number; this checks the separate read that returns the whole
// one. It needs a right of its own, stays within the agency and leaves a log entry.
TEST_F(TdmServerNewInvoiceTest, TheWholeCardNumberComesOnlyFromTheCardReadForALoginWithTheRight)
{
    const qint64 invoiceNo = saveNewInvoice();
    const qint64 booking = bookingOfIndex(invoiceNo, 1);
    // A booking of agency 2, written directly with keys of its own choosing. It exists in the
    // table, so the later answer "does not exist" must come from the agency check.
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, SUBMITTO_LINKCODE, VAVIREZEZCCNO, AGENCY_LINKNO) values "
        "(991, 990, 'A', '4111', 2)");
    const auto read = [](TdmServerNewInvoice &module, qint64 bookingNo) {
        return module.ViewEncryptedField({}, {}, bookingNo, 0, {}, {});
    };
    EXPECT_EQ(failureOf<Exception>([&] { read(m_module, booking); }), "No Permission To View Full CC Number");

    // Two rights are set: one to see whole card numbers, the other to read invoices at all in this
    // kind of program.
    auto clerk = makeSession(SavingAgency, 1);
    clerk->VQZUserPermissions().SetEnableViewFullCCNo(true);
    // The back office's clerk reads the records whose numbers it sees.
    clerk->VQZUserPermissions().SetInvoicePermissions(1);
    TdmServerNewInvoice module;
    module.SetDatabaseDM(clerk.get());
    EXPECT_EQ(read(module, booking), WholeCardNumber);
    EXPECT_EQ(failureOf<Exception>([&] { read(module, 991); }), "The booking does not exist.");
    // The refused read above asked for the same booking, so a count of exactly 1 shows that the
    // successful read was logged and the refused one was not.
    EXPECT_EQ(count("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field' and TABLENAME = "
                    "'BOOKING' and RECNO = " + QString::number(booking)),
              1);
    module.SetDatabaseDM(nullptr);
}

// Saves an invoice, a booking and the payment for that booking in one delta, through each module
// in turn. The payment's rows name the booking by its temporary key, so they can only be stored
// correctly once the booking has its real one. A second save with a refused payment must leave no
// trace.
TEST_F(TdmServerNewInvoiceTest, APaymentSavedWithTheInvoiceAppliesToItsNewBookingsGeneratorKeyOrLeavesNothing)
{
    // SetUp does not clear these three. Entry lines go first and accounts last, so rows are
    // removed before the ones they point to.
    for (const char *table : {"JEDTL", "JE", "GL"})
        run(QStringLiteral("delete from ") + QLatin1String(table));
    // The account numbers are larger than a 32-bit integer can hold, so a key narrowed anywhere on
    // the way would no longer match its account.
    for (const qint64 account : {5000000011, 5000000012})
        run(QStringLiteral("insert into GL (GLNO, AGENCY_LINKNO) values (%1, 1)").arg(account));
    TdmServerInvoice provider;
    provider.SetDatabaseDM(m_session.get());
    // Hides how each module hands out its empty shape; `save` below does the same for applying.
    // The test body can then run unchanged for both.
    const auto loadEmpty = [&](bool fieldDefined, DataSet &rows) {
        if (fieldDefined) {
            load(rows);
        } else {
            Params params = provider.GetProviderParams();
            provider.GetRecords(params, rows);
        }
    };
    const auto save = [&](bool fieldDefined, const DataSet &rows) {
        if (fieldDefined)
            return apply(rows);
        DataSet delta;
        delta.loadDelta(rows);
        return provider.ApplyUpdates(delta);
    };
    /// A new invoice with a third booking (-3) paid whole by card, and the payment's journal entry.
    const auto invoiceWithPayment = [&](bool fieldDefined, DataSet &rows, int number, const char *payeeType) {
        const auto pick = [fieldDefined](Names names) { return fieldDefined ? names.fieldDefined : names.providerStyle; };
        loadEmpty(fieldDefined, rows);
        fillNewInvoice(rows, number, "S", fieldDefined);
        add(*nested(rows, pick({"booking", "BookingQuery"})),
            {{"BookingNo", -3}, {"Invoice_LinkNo", -1}, {"Vendor_LinkNo", 102}, {"IndexNo", 3},
             {"SubmitTo_LinkCode", "S"}, {"ClientPayStatus_LinkCode", "O"}, {"VendorPayStatus_LinkCode", "O"},
             {"TotalFare", hundredths(20000)}});
        auto payments = nested(rows, pick({"Payment", "PaymentQuery"}));
        add(*payments, {{"PaymentNo", -5}, {"PayType_LinkNo", 1}, {"PayMethod_LinkNo", 3}, {"Profile_LinkNo", 101},
                        {"ProfileType_LinkCode", payeeType}, {"Amount", hundredths(20000)},
                        {"EquivAmount", hundredths(20000)}, {"PaymentDate", QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
                        {"CkCCNo", WholeCardNumber}});
        // This row holds three temporary links at once: payment -5, invoice -1 and booking -3.
        // Each has to be replaced by the matching new key.
        add(*nested(*payments, pick({"payDtl", "PayDtlQuery"})),
            {{"PayDetailNo", -6}, {"Payment_LinkNo", -5}, {"Invoice_LinkNo", -1}, {"Booking_LinkNo", -3},
             {"Amount", hundredths(20000)}});
        // The entry is nested in the payment and the payment row carries no link to it. The test
        // expects the save to fill in that link.
        auto entries = nested(*payments, pick({"JE", "JEQuery"}));
        add(*entries, {{"JERecordNo", -7}, {"JEType_LinkNo", 1}, {"CreationDate", QDate(2026, 3, 1)},
                       {"Remarks", "Card receipt"}});
        auto lines = nested(*entries, pick({"JEDtl", "JEDtlQuery"}));
        // The debit and the credit are both 200.00, the amount of the payment, so the entry
        // balances.
        add(*lines, {{"JEDetailNo", -8}, {"JERecord_LinkNo", -7}, {"IndexNo", 0}, {"GL_LinkNo", qint64(5000000011)},
                     {"DebitAmount", hundredths(20000)}});
        add(*lines, {{"JEDetailNo", -9}, {"JERecord_LinkNo", -7}, {"IndexNo", 1}, {"GL_LinkNo", qint64(5000000012)},
                     {"CreditAmount", hundredths(20000)}});
    };
    // Folds six table counts into one text that can be compared in a single step; with one invoice
    // of three bookings it starts "1/3/". RDB$DATABASE holds exactly one row, which makes it the
    // usual source for selecting plain values in Firebird.
    const QString everything = QStringLiteral(
        "select (select count(*) from INVOICE) || '/' || (select count(*) from BOOKING) || '/' || "
        "(select count(*) from PAYMENT) || '/' || (select count(*) from PAYDTL) || '/' || "
        "(select count(*) from JE) || '/' || (select count(*) from JEDTL) from RDB$DATABASE");
    const struct
    {
        const char *module;
        bool fieldDefined;
        int number;
    } cases[] = {{"field-defined", true, 7001}, {"provider-style", false, 7002}};
    // The second case runs on top of the rows the first one left, so the refusal below is judged
    // by counts before and after and not by fixed numbers.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.module);
        DataSet rows;
        // Payee type "I" is the type profile 101 was seeded with.
        invoiceWithPayment(c.fieldDefined, rows, c.number, "I");
        const qint64 invoiceNo = save(c.fieldDefined, rows);
        ASSERT_GT(invoiceNo, 0);
        const qint64 bookingNo = bookingOfIndex(invoiceNo, 3);
        ASSERT_GT(bookingNo, 0);
        // Searches by the booking's and the invoice's new keys. A detail row still naming -3 or -1
        // would not be found, and the result would not be above 0.
        const qint64 paymentNo = count(QStringLiteral("select PAYMENT_LINKNO from PAYDTL where BOOKING_LINKNO = %1 and "
                                                      "INVOICE_LINKNO = %2 and AGENCY_LINKNO = 1")
                                           .arg(bookingNo)
                                           .arg(invoiceNo));
        ASSERT_GT(paymentNo, 0) << "the application names the booking's generator key";
        // Paid by card, and the application closed the booking's client side.
        EXPECT_EQ(value(QStringLiteral("select CLIENTPAIDBYCC || CLIENTPAYSTATUS_LINKCODE from BOOKING where "
                                       "BOOKINGNO = %1")
                            .arg(bookingNo))
                      .toString(),
                  "YC");
        const qint64 jeNo =
            count(QStringLiteral("select JERECORD_LINKNO from PAYMENT where PAYMENTNO = %1 and AGENCY_LINKNO = 1")
                      .arg(paymentNo));
        ASSERT_GT(jeNo, 0) << "the payment points at its journal entry";
        EXPECT_EQ(count(QStringLiteral("select count(*) from JEDTL where JERECORD_LINKNO = %1 and AGENCY_LINKNO = 1")
                            .arg(jeNo)),
                  2);

        // A payment refused by its rules takes the invoice, its bookings and the journal entry with it.
        const QString before = value(everything).toString();
        DataSet refused;
        // The same invoice under a number ten higher, 7011 or 7012, with only the payee type
        // changed. The invoice and bookings are therefore acceptable in themselves, and the
        // payment is what stops the save.
        invoiceWithPayment(c.fieldDefined, refused, c.number + 10, "");
        EXPECT_THAT(failureOf<Exception>([&] { save(c.fieldDefined, refused); }).toStdString(),
                    ::testing::HasSubstr("Payment ProfileType_LinkCode Not Specified"));
        // Equal counts in the six tables show that the invoice, the bookings, the payment and its
        // journal entry are stored together or not at all.
        EXPECT_EQ(value(everything).toString(), before);
    }
    provider.SetDatabaseDM(nullptr);
}
