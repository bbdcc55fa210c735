/*
 * Tests the payment history tab of a profile: how profile type and filters become query values,
 * how the dialog is set up and reset, what the list shows, and when a receipt may be reprinted.
 * The first test calls static functions on plain values. The others share database rows seeded
 * once for the suite; openTab builds a host form and frame on top of them, and most tests then run
 * the query and pick a row by payment number before checking a cell or a button. Messages, PDFs
 * and log lines are collected in lists that the tests compare.
 */
#include "features/accounting/ui/tfrprofpayhistorydsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/accounting/ui/tfmreceiptrep.h"
#include "ui/tvlprofileedit.h"
#include "ui/cdslistview.h"
#include "ui/veloredits.h"

#include "common/settingssandbox.h"
#include "features/profiles/ui/profiletabhost.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// These fixed numbers are the keys of the seeded rows, so the tests can address a profile or
// payment directly.
constexpr qint64 Corporate = 4201;
constexpr qint64 Vendor = 4202;
constexpr qint64 Other = 4203;
constexpr qint64 InvoicedClient = 4204;
constexpr qint64 IssuedHere = 4211;   ///< received cash with its voucher
constexpr qint64 Made = 4212;         ///< a payment made
constexpr qint64 ReceivedCard = 4213; ///< received by credit card (method 3)
constexpr qint64 UnknownType = 4214;  ///< a pay type no list knows

// A file-level list, because the log listener is a plain function and has no object to store lines
// in. The test that uses it clears it first.
QStringList g_logged;
void listen(const QString &line)
{
    g_logged << line;
}

} // namespace

TEST(PayHistoryQueryValues, FromTheProfileTypeAndTheFilters)
{
    PayHistoryFilter filters;
    filters.invoiceClientNo = InvoicedClient;
    filters.payFrom = QDate(2026, 3, 1);
    filters.payTo = QDate(2026, 3, 31);
    filters.ckCcNo = QStringLiteral("1250");
    filters.amountFrom = 1050;
    filters.amountTo = 99900;
    filters.payType = 2;
    filters.payMethod = 5;
    filters.invoiceNumber = 77;
    PayHistoryFilter noClient = filters;
    noClient.invoiceClientNo = 0;
    const struct
    {
        const char *name;
        const char *type;
        PayHistoryFilter filter;
        qint64 invoiceClient;
    } cases[] = {
        {"a client's history never asks for an invoice client", "C", filters, -1},
        {"an individual likewise", "I", filters, -1},
        {"another profile likewise", "O", filters, -1},
        {"a vendor with an invoiced client", "V", filters, InvoicedClient},
        {"a vendor without one runs for any client", "V", noClient, 0},
        {"a service provider like a vendor", "S", filters, InvoicedClient},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PayHistoryQueryValues values = TfrProfPayHistoryDSP::QueryValues(c.type, 4200, c.filter);
        // The profile number comes from the second argument; the filter's own client and vendor
        // fields are not set here.
        EXPECT_EQ(values.profileNo, 4200);
        EXPECT_EQ(values.invoiceClientNo, c.invoiceClient);
        // Both date bounds are expected as midnight at the start of the given day, so payTo is
        // 2026-03-31 00:00.
        EXPECT_EQ(values.payFrom, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        EXPECT_EQ(values.payTo, QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        EXPECT_EQ(values.ckCcNo, "1250");
        EXPECT_EQ(values.amountFrom, 1050);
        EXPECT_EQ(values.amountTo, 99900);
        EXPECT_EQ(values.payType, 2);
        EXPECT_EQ(values.payMethod, 5);
        EXPECT_EQ(values.invoiceNumber, 77);
    }
    // An unset date has to stay invalid instead of becoming some real midnight, and an unset pay
    // type stays 0.
    const PayHistoryQueryValues empty = TfrProfPayHistoryDSP::QueryValues("C", 4200, PayHistoryFilter());
    EXPECT_FALSE(empty.payFrom.isValid());
    EXPECT_EQ(empty.payType, 0);
    EXPECT_EQ(TfmPayHistoryQuery::AmountCents(""), 0);
    // Amounts are whole hundredths: a single decimal digit counts as tenths, so 12.5 gives 1250
    // and not 125.
    EXPECT_EQ(TfmPayHistoryQuery::AmountCents("12.5"), 1250);
    EXPECT_EQ(TfmPayHistoryQuery::AmountCents("1234.56"), 123456);
}

class PaymentHistoryTabTest : public ProfileTabFixture
{
protected:
    // Runs once for the whole suite, so the tests share these rows. A payment added for Corporate
    // changes the record count that the listing test expects.
    static void SetUpTestSuite()
    {
        ProfileTabFixture::SetUpTestSuite();
        // Payment details are deleted before the payments and invoices they refer to. Emptying
        // CHANGELOG also lets the reprint test count from zero.
        for (const char *table : {"PAYDTL", "PAYMENT", "INVOICE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedProfile(Corporate, "C", "Corp Travel");
        seedProfile(Vendor, "V", "Sky Air");
        seedProfile(Other, "O", "Someone Else");
        seedProfile(InvoicedClient, "I", "Ivy Client");
        // Invoice 4220 is the voucher that all four payments link to. Its visible number, 88, is
        // what the search by invoice number uses later.
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, INVOICEGROUP, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values "
                           "(4220, '2026-03-05', 88, 'MAIN', 0, 'V', %1, 'O', 1)")
                .arg(Corporate));
        // Each row differs in what a test needs: a line break in the remarks, a number with a
        // slash suffix under methods 2 and 3, and type 9, which has no text.
        const struct
        {
            qint64 no;
            const char *type;
            int method;
            const char *number;
            const char *remarks;
        } payments[] = {
            {IssuedHere, "1", 1, "", "first line\nsecond line"},
            {Made, "2", 2, "1250/0927", ""},
            {ReceivedCard, "1", 3, "XXXXXXXXXXXX1111/0927", ""},
            {UnknownType, "9", 4, "", ""},
        };
        // The last arg call passes number and remarks together, so both are filled in one pass and
        // a percent sign in the number could not be taken for a marker. The amount 123450 is in
        // hundredths and is listed as 1,234.50.
        for (const auto &p : payments)
            run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, "
                               "AMOUNT, EQUIVAMOUNT, CONVRATE, PAYMENTDATE, CKCCNO, REMARKS, VOUCHER_LINKNO, "
                               "AGENCY_LINKNO) values (%1, %2, %3, %4, 123450, 123450, 10000, '2026-03-05 10:00:00', "
                               "'%5', '%6', 4220, 1)")
                    .arg(p.no)
                    .arg(QLatin1String(p.type))
                    .arg(p.method)
                    .arg(Corporate)
                    .arg(QLatin1String(p.number), QLatin1String(p.remarks)));
        // Each detail row reuses the payment's number as its own key, since %1 appears twice. Made
        // and UnknownType get no detail row.
        for (const qint64 payment : {IssuedHere, ReceivedCard})
            run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
                               "values (%1, %1, 4220, 123450, 1)")
                    .arg(payment));
    }

    // The form is destroyed before the base class tears down. Left to the member's destructor, it
    // would outlive that step, because the fixture object is destroyed after TearDown returns.
    void TearDown() override
    {
        form.reset();
        ProfileTabFixture::TearDown();
    }

    // Builds the tab without running the query; a test does that itself. The frame is created on
    // the form held in this fixture, so the returned pointer must not be used after form is reset
    // or openTab is called again.
    TfrProfPayHistoryDSP *openTab(const char *type, qint64 profileNo)
    {
        form = hostFor(type, profileNo);
        auto *frame = new TfrProfPayHistoryDSP(form.get());
        // The report factory is replaced before the frame is initialised, so a reprint works on
        // the test connection.
        frame->Sources.makeReport = [this] {
            TfmReceiptRep::Sources sources;
            sources.connection = m_manager.get();
            sources.agencyCurrency = QStringLiteral("USD");
            // Stands in for the preview: it records the PDF and calls done at once, so the report
            // continues as if the preview had been finished, with no window to close.
            sources.showPdf = [this](const QString &pdf, const TfmReceiptRep::PreviewButtons &,
                                     std::function<void()> done) {
                shownPdfs << pdf;
                done();
            };
            return std::make_unique<TfmReceiptRep>(sources);
        };
        frame->DoOnCreateFrame(form.get());
        frame->LoadFrameFromData();
        return frame;
    }

    /// Selects the row of payment `paymentNo`.
    static void select(TfrProfPayHistoryDSP &tab, qint64 paymentNo)
    {
        DataSet &rows = *tab.GetDataSet();
        // The index found in the data set is used directly as the list row, so the two must be in
        // the same order.
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.valueAt(row, rows.fieldByName("PAYMENTNO")).toLongLong() == paymentNo) {
                tab.listview->SelectRow(row);
                return;
            }
        // FAIL returns from this function alone. The calling test goes on with whatever row was
        // selected before, so later failures may just follow from this one.
        FAIL() << "payment " << paymentNo << " not listed";
    }

    // Returns the text the tab supplies for a column of the given payment. The selection is synced
    // to the record first, so that the text belongs to the row just selected.
    static QString cell(TfrProfPayHistoryDSP &tab, qint64 paymentNo, const char *field)
    {
        select(tab, paymentNo);
        tab.SyncSelectionToRecord();
        // Field names are matched without regard to case, as the tests write both PAYMETHOD_LINKNO
        // and PayType_LinkNo.
        for (int i = 0; i < tab.listview->DefinedColumns().Count(); ++i)
            if (tab.listview->DefinedColumns().Items(i).FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                QString text;
                tab.GetFieldText(i, text);
                return text;
            }
        // A marker instead of an empty string, because an empty cell is a valid result for the
        // unknown pay type and a missing column must not pass for it.
        return QStringLiteral("<no column>");
    }

    static qint64 reprintLogRows(qint64 paymentNo)
    {
        return value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'Payment' and LOGACTION = 'View' "
                                    "and DESCRIPTION = 'Reprint' and RECNO = %1 and AGENCY_LINKNO = 1")
                         .arg(paymentNo))
            .toLongLong();
    }

    SettingsSandbox sandbox;
    std::unique_ptr<TabHostForm> form;
    // GoogleTest creates a new fixture object for each test, so this list starts out empty every
    // time.
    QStringList shownPdfs;
};

TEST_F(PaymentHistoryTabTest, TheDialogFollowsTheProfileTypeAndResetKeepsTheFixedProfile)
{
    const struct
    {
        const char *type;
        qint64 profile;
        bool vendorSide;
        const char *clientCaption;
    } cases[] = {
        {"C", Corporate, false, "Paid by Client"},
        {"I", InvoicedClient, false, "Paid by Client"},
        {"O", Other, false, "Paid by Other"},
        {"V", Vendor, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        TfrProfPayHistoryDSP *tab = openTab(c.type, c.profile);
        TfmPayHistoryQuery &dialog = *tab->dialog();
        EXPECT_EQ(dialog.windowTitle(), "Payment History Query");
        // isHidden tells whether a widget itself was hidden, which works although the dialog has
        // not been shown; isVisible would be false for both groups here.
        EXPECT_EQ(dialog.gbClient->isHidden(), c.vendorSide);
        EXPECT_EQ(dialog.gbVendor->isHidden(), !c.vendorSide);
        EXPECT_EQ(dialog.edInvocedToClient->isHidden(), !c.vendorSide);
        EXPECT_EQ(tab->btnReprint->isHidden(), !(QLatin1String(c.type) == "C" || QLatin1String(c.type) == "I"));
        TVLProfileEdit *fixed = c.vendorSide ? dialog.edVendor : dialog.edClient;
        // The vendor case has no caption to compare, and its null pointer must not reach the
        // comparison.
        if (c.clientCaption) {
            EXPECT_EQ(dialog.gbClient->title(), c.clientCaption);
        }
        EXPECT_EQ(fixed->Value(), c.profile);
        EXPECT_FALSE(fixed->isEnabled());

        dialog.edCkCcNo->setText("1250");
        dialog.edAmountFrom->setText("10.50");
        // For these entries the combo box index is also the filter value: index 2 gives pay type
        // 2, and index 6 below gives method 6.
        dialog.cbPayType->setCurrentIndex(2);
        dialog.cbPayMethod->setCurrentIndex(6);
        dialog.neInvoiceNum->setText("77");
        dialog.dePayFrom->SetDate(QDate(2026, 3, 1));
        const PayHistoryFilter filter = dialog.Filter();
        EXPECT_EQ(filter.amountFrom, 1050);
        EXPECT_EQ(filter.payType, 2);
        EXPECT_EQ(filter.payMethod, 6);
        EXPECT_EQ(filter.invoiceNumber, 77);
        // The fixed profile lands in vendorNo or clientNo, depending on which side the dialog
        // shows.
        EXPECT_EQ(c.vendorSide ? filter.vendorNo : filter.clientNo, c.profile);

        dialog.Reset();
        const PayHistoryFilter reset = dialog.Filter();
        EXPECT_EQ(fixed->Value(), c.profile) << "the fixed profile stays";
        EXPECT_TRUE(reset.ckCcNo.isEmpty());
        EXPECT_EQ(reset.amountFrom, 0);
        EXPECT_EQ(reset.payType, 0);
        EXPECT_EQ(reset.payMethod, 0);
        EXPECT_EQ(reset.invoiceNumber, 0);
        EXPECT_FALSE(reset.payFrom.isValid());
        // The text is checked as well, since a parsed amount of 0 would not distinguish an emptied
        // field from one reading 0.
        EXPECT_TRUE(dialog.edAmountFrom->text().isEmpty());
        // Drops this case's form and tab before the next profile type opens its own.
        form.reset();
    }
}

TEST_F(PaymentHistoryTabTest, AnInvoicedClientThatIsNoProfileKeepsTheDialogOpen)
{
    TfrProfPayHistoryDSP *tab = openTab("V", Vendor);
    TfmPayHistoryQuery &dialog = *tab->dialog();
    RecordingMessagePresenter messages;
    dialog.show();
    // This is a name without a profile number behind it, so accept has to report the error and
    // leave the dialog open.
    dialog.edInvocedToClient->SetText("Nobody at all");
    dialog.accept();
    EXPECT_EQ(messages.errors, QStringList{"Invoiced to Client is Invalid"});
    EXPECT_TRUE(dialog.isVisible());
    // A result of 0 equals QDialog::Rejected, so the visibility check above is what shows that the
    // dialog did not close.
    EXPECT_EQ(dialog.result(), 0);
    dialog.edInvocedToClient->SetProfileNameAndNo("Ivy Client", InvoicedClient);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible()) << "closing hides the dialog for the next run";
    tab->RunPaymentHistoryQuery();
    EXPECT_EQ(tab->LastQueryValues().invoiceClientNo, InvoicedClient);
    EXPECT_EQ(tab->LastQueryValues().profileNo, Vendor);
}

TEST_F(PaymentHistoryTabTest, ListsThePaymentsWithTheirTextsAndAnUnknownTypeLeavesItsCellEmpty)
{
    g_logged.clear();
    // Registered before the tab is opened, so that lines logged while it loads are collected too.
    DebugLog().RegisterListener(&listen);
    TfrProfPayHistoryDSP *tab = openTab("C", Corporate);
    tab->RunPaymentHistoryQuery();
    ASSERT_TRUE(tab->PaymentHistoryOpen());
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 4);
    EXPECT_EQ(tab->LastQueryValues().invoiceClientNo, -1);
    EXPECT_EQ(cell(*tab, IssuedHere, "PAYMETHOD_LINKNO"), "Cash");
    EXPECT_EQ(cell(*tab, IssuedHere, "PayType_LinkNo"), "Received");
    EXPECT_EQ(cell(*tab, IssuedHere, "REMARKS"), "first line second line");
    EXPECT_EQ(cell(*tab, IssuedHere, "AMOUNT"), "1,234.50");
    // The check number is stored as 1250/0927 and shown without the part after the slash, while
    // the credit card payment below keeps its suffix.
    EXPECT_EQ(cell(*tab, Made, "CKCCNO"), "1250");
    EXPECT_EQ(cell(*tab, Made, "PayType_LinkNo"), "Made");
    EXPECT_EQ(cell(*tab, ReceivedCard, "CKCCNO"), "XXXXXXXXXXXX1111/0927");
    EXPECT_EQ(cell(*tab, ReceivedCard, "PAYMETHOD_LINKNO"), "Credit Card");
    EXPECT_EQ(cell(*tab, UnknownType, "PayType_LinkNo"), "");
    // Asked for twice on purpose: together with the painting below, the same unknown type is
    // looked up repeatedly, yet the log may hold just one line about it.
    EXPECT_EQ(cell(*tab, UnknownType, "PayType_LinkNo"), "");
    tab->listview->viewport()->grab(); // every cell is painted
    // Passing true removes the listener, so lines from later tests do not end up in the list.
    DebugLog().RegisterListener(&listen, true);
    EXPECT_EQ(g_logged.filter(QStringLiteral("PayType of \"9\" is unknown.")).size(), 1);

    // The payments of one invoice number: the other filters are reset first.
    tab->dialog()->edCkCcNo->setText("nothing matches this");
    tab->RunKSPayHistoryInvNumQuery(88);
    EXPECT_EQ(tab->LastQueryValues().invoiceNumber, 88);
    EXPECT_TRUE(tab->LastQueryValues().ckCcNo.isEmpty());
}

TEST_F(PaymentHistoryTabTest, ReprintsOnlyReceiptsIssuedHereAndLogsTheReprint)
{
    RecordingMessagePresenter messages;
    TfrProfPayHistoryDSP *tab = openTab("C", Corporate);
    tab->RunPaymentHistoryQuery();
    const QString refused =
        "Can only reprint receipts that created vouchers (receipts issued through Kestrovane).";
    // Made is refused as a payment of type 2. ReceivedCard is type 1 with a voucher and a detail
    // row, just like IssuedHere, but is refused with method 3 where IssuedHere has method 1.
    for (const qint64 payment : {Made, ReceivedCard}) {
        SCOPED_TRACE(payment);
        select(*tab, payment);
        // The button stays enabled for these rows; the refusal comes as a message after the click.
        ASSERT_TRUE(tab->btnReprint->isEnabled());
        // The recorder keeps messages across the loop, so it is cleared to compare this payment's
        // message alone.
        messages.informations.clear();
        tab->ReprintClick();
        EXPECT_EQ(messages.informations, QStringList{refused});
        EXPECT_EQ(reprintLogRows(payment), 0);
    }
    EXPECT_TRUE(shownPdfs.isEmpty());

    select(*tab, IssuedHere);
    messages.informations.clear();
    tab->ReprintClick();
    EXPECT_TRUE(messages.informations.isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(shownPdfs.size(), 1);
    // One reprint writes one log row. The count relies on CHANGELOG being emptied for the suite
    // and on no other test reprinting this payment.
    EXPECT_EQ(reprintLogRows(IssuedHere), 1);
}

TEST_F(PaymentHistoryTabTest, AUserWhoMayNotIssueReceiptsNeverGetsTheReprint)
{
    // The restriction is set before the tab is opened, so it is already in force when the tab is
    // built.
    login.SetFlag(TLoginSecurity::Restriction::DisableAbilitytoIssueReceipt, true);
    TfrProfPayHistoryDSP *tab = openTab("C", Corporate);
    tab->RunPaymentHistoryQuery();
    // IssuedHere is the telling case: without the restriction it can be reprinted, and here both
    // the button and the menu item are disabled for it.
    for (const qint64 payment : {IssuedHere, Made, ReceivedCard}) {
        select(*tab, payment);
        EXPECT_FALSE(tab->btnReprint->isEnabled());
        EXPECT_FALSE(tab->miReprint->isEnabled());
    }
    login.SetFlag(TLoginSecurity::Restriction::DisableAbilitytoIssueReceipt, false);
}
