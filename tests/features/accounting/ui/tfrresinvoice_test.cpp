/*
 * Runs the Invoices tab of the res card window against a database seeded with plain SQL, and
 * checks what the tab lists, totals and voids. The fixture registers the tab, clears the
 * accounting tables and stores a res card with two reservations. A test then adds payments or
 * settings, opens the window, and reads the widgets or the stored invoice. Messages go to a
 * recorder that holds the answer in advance, so the answer must be set before the click that asks.
 */
#include "features/accounting/ui/tfrresinvoice.h"

#include "features/accounting/ui/accountingwindowsregistration.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/ui/rescardwindowfixture.h"
#include "features/rescards/ui/tfmrescardcurrview.h"
#include "ui/cdslistview.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The agency's own confirmed reservation, which invoice 9001 is booked on. It is inserted without
// a vendor currency, and the totals count it under USD.
constexpr qint64 Reservation = 8001;

} // namespace

/**
 * The Invoices tab of a saved res card with one confirmed reservation: invoice 9001 (sale, number 700,
 * issued 10 March 2026, 100.00 with 10.00 commission, outside agent only) and another agency's invoice on the
 * same reservation.
 */
class ResInvoiceTabTest : public RescardWindowFixture
{
protected:
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // The res card window's Invoices tab as the accounting feature registers it in the program.
        RegisterRescardInvoicesTab();
        // Rows that point at others go first: AGENTBKG, PAYDTL and BOOKING name an invoice, and
        // PAYDTL also names a payment and a booking. The numbers inserted below are fixed, so rows
        // left over from an earlier test could clash with them.
        for (const char *table : {"AGENTBKG", "PAYDTL", "PAYMENT", "BOOKING", "INVOICE", "VELOR_SETTINGS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        m_rescardNo = savedRescard();
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
                           "ALLOWMULTICURRENCY, CALCTOTALAFTERADJUST, AGENCY_LINKNO) values (%1, %2, 1, 2, 'N', 30000, 1)")
                .arg(Reservation)
                .arg(m_rescardNo));
        // Amounts are whole hundredths: 10000 is listed as 100.00 and the commission of 1000 as
        // 10.00.
        addInvoice(9001, 1, "2026-03-10", 700, "S", "O", Reservation, 10000, 1000);
        run("insert into AGENTBKG (AGENTBKGNO, INVOICE_LINKNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, AGENCY_LINKNO) "
            "values (9201, 9001, 300, 'O', 1)");
        // Another agency's invoice on its own reservation under the same res card number.
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, "
                           "RESCONFSTATUS_LINKNO, AGENCY_LINKNO) values (8009, %1, 9, 2, 2)")
                .arg(m_rescardNo));
        // Hangs on the same res card but belongs to agency 2. A listing or total that went by the
        // res card number alone would show two rows, or 600.00 in place of 100.00.
        addInvoice(9002, 2, "2026-03-11", 701, "S", "O", 8009, 50000, 0);
    }

    // Stores an invoice with exactly one booking. `status` goes into both the invoice's pay status
    // and the booking's client pay status, while the vendor's pay status stays 'O'.
    void addInvoice(qint64 invoiceNo, int agency, const char *issued, int number, const char *type,
                    const char *status, qint64 reservationNo, int fare, int commission)
    {
        // Chained arg() calls fill the lowest placeholder number still left, so their order has to
        // follow the numbering in the text.
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, PAYSTATUS_LINKCODE, CLIENT_LINKNO, REMARKS, AGENCY_LINKNO) values "
                           "(%1, '%2', %3, 5, '%4', '%5', 100, 'Window seats', %6)")
                .arg(invoiceNo)
                .arg(QLatin1String(issued))
                .arg(number)
                .arg(QLatin1String(type), QLatin1String(status))
                .arg(agency));
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, "
                           "TOTALFARE, COMMAMT, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE, INDEXNO, "
                           "AGENCY_LINKNO) values (%1, %2, %3, 'S', %4, %5, '%6', 'O', 1, %7)")
                .arg(invoiceNo + 100)
                .arg(invoiceNo)
                .arg(reservationNo)
                .arg(fare)
                .arg(commission)
                .arg(QLatin1String(status))
                .arg(agency));
    }

    /// A payment of `amount` on invoice `invoiceNo`, by check.
    void pay(qint64 invoiceNo, int amount)
    {
        // Payment and detail both take the invoice number plus 300, and the detail points at the
        // booking made by addInvoice(): pay(9001, 4000) writes 9301 against booking 9101. The
        // number depends on the invoice alone, so a second call for the same invoice would repeat
        // it.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, CONVRATE, AGENCY_LINKNO) values "
                           "(%1, 2, 10000, 1)")
                .arg(invoiceNo + 300));
        run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %1, %2, %3, %4, 'I', 1)")
                .arg(invoiceNo + 300)
                .arg(invoiceNo)
                .arg(invoiceNo + 100)
                .arg(amount));
    }

    /// The res card window on its Invoices tab.
    TfrResInvoice *openTab()
    {
        // m_form is set even when no tab comes back. Without a registered tab the result is null,
        // as qobject_cast passes a null pointer through.
        m_form = open(m_rescardNo);
        m_form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::Invoices));
        return qobject_cast<TfrResInvoice *>(m_form->InvoicesTab());
    }

    /// The first listed invoice selected.
    void selectFirst(TfrResInvoice *tab)
    {
        // ASSERT_TRUE returns only from this helper; the calling test carries on after it.
        tab->listview->selectRow(0);
        ASSERT_TRUE(tab->HasSelectedRecord());
    }

    /// Every listed invoice as its column texts joined by "|".
    static QStringList listed(TfrResInvoice *tab)
    {
        // Walks the data set and asks the tab for the texts of the current record, so the result
        // holds the displayed form (100.00) and not the stored one (10000). The data set is left
        // at its end.
        QStringList rows;
        DataSet *data = tab->GetDataSet();
        for (data->first(); !data->eof(); data->next()) {
            QStringList cells;
            for (int column = 0; column < tab->listview->QueryColFields().Count(); ++column) {
                QString text;
                tab->GetFieldText(column, text);
                cells << text;
            }
            rows << cells.join(u'|');
        }
        return rows;
    }

    // One currency's line of the totals, in the order code, invoiced, paid, commission, open. Row
    // 0 is the first currency and row 1 the second.
    static QStringList totalsRow(TfrResInvoice *tab, int row)
    {
        return {tab->lCurrCode[row]->text(), tab->lbInvoice[row]->text(), tab->lbPaidInvoice[row]->text(),
                tab->lbCommTrackInvoice[row]->text(), tab->lbOpenInvoice[row]->text()};
    }

    // Reads the database and not the tab, so the answer does not depend on the list having been
    // refreshed. A missing row arrives as a null value and is reported as "<deleted>"; a null
    // status would read the same.
    QString invoiceStatus(qint64 invoiceNo)
    {
        const QVariant status =
            value(QStringLiteral("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = %1").arg(invoiceNo));
        return status.isNull() ? QStringLiteral("<deleted>") : status.toString();
    }

    // The tab makers registered meanwhile go with the test.
    RescardTabRegistry::Scope m_registeredTabs;
    qint64 m_rescardNo = 0;
    // Turns null by itself when the window is destroyed, so it never dangles between one window
    // and the next.
    QPointer<TfmRescard> m_form;
    RecordingMessagePresenter m_messages;
};

TEST_F(ResInvoiceTabTest, lists_only_the_agencys_invoices_with_their_texts_and_totals)
{
    pay(9001, 4000);
    TfrResInvoice *tab = openTab();
    ASSERT_NE(tab, nullptr);
    // The other agency's invoice on the same reservation is never listed; no inside agent: the outside one.
    EXPECT_EQ(listed(tab), QStringList{QStringLiteral(
                               "10 Mar 2026|700|Sale|100.00|10.00|Open|5|Window seats|AGENT/AMY|9001")});
    // 4000 paid is 40.00, and 100.00 less 40.00 leaves 60.00 open.
    EXPECT_EQ(totalsRow(tab, 0), (QStringList{"", "100.00", "40.00", "0.00", "60.00"}));
    // One currency needs neither the second row nor the button for more. isHidden() looks at the
    // widget's own state, so the check does not depend on its parents being on screen.
    EXPECT_TRUE(tab->lCurrCode[1]->isHidden());
    EXPECT_TRUE(tab->bMoreCurr->isHidden());
    EXPECT_FALSE(tab->bVoidInv->isEnabled()) << "nothing selected";
    selectFirst(tab);
    EXPECT_TRUE(tab->bVoidInv->isEnabled());
    if (QWidget *frame = m_form->parentWidget())
        frame->resize(1150, 780);
    // Lets the new size reach the layout before the picture is taken.
    QCoreApplication::processEvents();
    saveScreenshot(m_form, QStringLiteral("rescard-invoices-tab"));
}

TEST_F(ResInvoiceTabTest, without_the_invoices_feature_the_tab_lists_nothing_and_the_totals_hold_no_invoice)
{
    pay(9001, 4000);
    // The invoices feature's maker is put back however the test ends.
    struct Reinstall
    {
        // SetMaker() hands back the maker it replaces, so this initializer both takes the feature
        // out and keeps it for the destructor, which also runs when an ASSERT leaves the test
        // early.
        RescardInvoices::Maker maker = RescardInvoices::SetMaker({});
        ~Reinstall() { RescardInvoices::SetMaker(std::move(maker)); }
    } reinstall;
    TfrResInvoice *tab = openTab();
    // The tab is still made, because its registration is separate from the maker of the invoices;
    // it merely has no list behind it.
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(m_form->InvoiceList(), nullptr);
    EXPECT_EQ(m_form->Invoices(), nullptr);
    EXPECT_EQ(tab->listview->ItemCount(), 0);
    // Nothing invoiced; the payments are the res card's own reading.
    EXPECT_EQ(totalsRow(tab, 0), (QStringList{"", "0.00", "40.00", "0.00", "-40.00"}));
    EXPECT_FALSE(tab->bVoidInv->isEnabled());
    // An explicit refresh has to cope with the missing list as well, without reporting an error.
    m_form->RefreshResInvoices(m_rescardNo);
    EXPECT_TRUE(m_messages.errors.isEmpty()) << qPrintable(m_messages.errors.join(u'\n'));
}

TEST_F(ResInvoiceTabTest, three_currencies_fill_two_rows_and_offer_the_rest)
{
    // The program setting and the res card's own flag are both turned on before the window opens.
    settings.values.resEnableMultiCurr = true;
    run(QStringLiteral("update RESCARD set ALLOWTRACKFOREIGNCURR = 'Y' where RESCARDNO = %1").arg(m_rescardNo));
    // Neither reservation gets an invoice. %1 stands twice in the text and arg() fills both
    // places, so the reservation number is also the sort number, which puts EUR (8002) ahead of
    // GBP (8003).
    for (const auto &[no, currency] : {std::pair{8002, "EUR"}, std::pair{8003, "GBP"}})
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, "
                           "RESCONFSTATUS_LINKNO, ALLOWMULTICURRENCY, VENDORCURRENCY, VENDORBASEAMT, AGENCY_LINKNO) "
                           "values (%1, %2, %1, 2, 'Y', '%3', 20000, 1)")
                .arg(no)
                .arg(m_rescardNo)
                .arg(QLatin1String(currency)));
    TfrResInvoice *tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(totalsRow(tab, 0), (QStringList{"USD", "100.00", "0.00", "0.00", "100.00"}));
    // A currency without invoices still takes its row, with zeros. GBP finds no row left, which is
    // why the button for more appears.
    EXPECT_EQ(totalsRow(tab, 1), (QStringList{"EUR", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_FALSE(tab->lCurrCode[1]->isHidden());
    EXPECT_FALSE(tab->bMoreCurr->isHidden());
    // "..." shows every currency in the invoice columns of the totals dialog.
    QString shownCaption;
    // Stays -1 if no dialog comes up or it opens in another mode, which tells those cases from a
    // dialog that lists nothing.
    int shownRows = -1;
    // Queued before the click because click() does not return while the modal dialog is open. The
    // timer fires inside the dialog's event loop, reads it and closes it with reject().
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<TfmRescardCurrView *>(QApplication::activeModalWidget())) {
            shownCaption = dialog->windowTitle();
            if (dialog->RescardCurrentViewMode() == TResCurrentViewMode::rcvmInvoice)
                shownRows = dialog->CurrViewFrame()->listview->ItemCount();
            dialog->reject();
        }
    });
    tab->bMoreCurr->click();
    EXPECT_EQ(shownCaption, QStringLiteral("Invoice Totals"));
    // USD, EUR and GBP: the dialog repeats the two currencies that the tab already shows.
    EXPECT_EQ(shownRows, 3);
}

TEST_F(ResInvoiceTabTest, the_window_makes_the_tab_only_from_the_registration)
{
    // Takes back what SetUp() registered, before the window is opened.
    UnregisterRescardInvoicesTab();
    m_form = open(m_rescardNo);
    m_form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::Invoices));
    EXPECT_EQ(m_form->InvoicesTab(), nullptr);
    EXPECT_EQ(m_form->findChild<TfrResInvoice *>(), nullptr);
    // Reading the invoices again finds no tab to refresh and fails nothing.
    m_form->RefreshResInvoices(m_rescardNo);
    EXPECT_TRUE(m_messages.errors.isEmpty()) << qPrintable(m_messages.errors.join(u'\n'));

    // Registered again, the tab is made on the Invoices page on first use and reads the window's invoices.
    RegisterRescardInvoicesTab();
    // The same window answered null a moment ago, so a failed lookup must not be remembered: the
    // registry is asked again.
    auto *tab = qobject_cast<TfrResInvoice *>(m_form->InvoicesTab());
    ASSERT_NE(tab, nullptr);
    // A second call returns the tab already made and does not build another.
    EXPECT_EQ(m_form->InvoicesTab(), tab);
    EXPECT_EQ(tab->parentWidget(), m_form->pcRescard->widget(int(TfmRescard::Tab::Invoices)));
    EXPECT_EQ(tab->RescardForm(), static_cast<RescardFormView *>(m_form));
    EXPECT_EQ(tab->GetDataSet(), m_form->InvoiceList());
    EXPECT_EQ(tab->listview->ItemCount(), 1);
}

// The steps share invoice 9001 and depend on their order. The first two cases leave it 'O',
// tracking makes it 'V', the next loop first keeps and then reopens it, and the last step deletes
// it.
TEST_F(ResInvoiceTabTest, void_asks_track_or_delete_and_respects_the_closed_period)
{
    struct Case
    {
        const char *what;
        // The last closed day, inclusive: 10 March bars an invoice issued that day, 9 March does
        // not. A null date closes nothing.
        QDate closedUntil;
        // The answer held ready for the question. In the closed-period case it is Yes, so a
        // question asked there after all would turn the status to 'V' and fail the check.
        QMessageBox::StandardButton answer;
        QStringList shown;
        const char *status;
    };
    const QString question = QStringLiteral("Track voided invoice?");
    const Case cases[] = {
        {"issued on the close date", QDate(2026, 3, 10), QMessageBox::Yes,
         {"Cannot void an Invoice in a closed period"}, "O"},
        {"issued the day after, cancelled", QDate(2026, 3, 9), QMessageBox::Cancel, {question}, "O"},
        {"tracked", QDate(), QMessageBox::Yes, {question}, "V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.shown.clear();
        m_messages.answer = c.answer;
        // The last case leaves a null date here, so the reopening and deleting steps below run
        // without a closed period.
        globalSettings.GlobalJEDate = c.closedUntil;
        TfrResInvoice *tab = openTab();
        selectFirst(tab);
        tab->bVoidInv->click();
        EXPECT_EQ(m_messages.shown, c.shown);
        EXPECT_EQ(invoiceStatus(9001), QLatin1String(c.status));
        m_form->close();
    }
    // A void invoice is offered back; No keeps it void, Yes reopens it.
    for (const auto &[answer, status] : {std::pair{QMessageBox::No, "V"}, std::pair{QMessageBox::Yes, "O"}}) {
        m_messages.shown.clear();
        m_messages.answer = answer;
        TfrResInvoice *tab = openTab();
        selectFirst(tab);
        tab->bVoidInv->click();
        EXPECT_EQ(m_messages.shown,
                  QStringList{QStringLiteral("Invoice has already been voided. Do you wish to Unvoid?")});
        EXPECT_EQ(invoiceStatus(9001), QLatin1String(status));
        m_form->close();
    }
    // No at the question deletes the invoice instead of tracking it; the list is read again.
    m_messages.answer = QMessageBox::No;
    TfrResInvoice *tab = openTab();
    selectFirst(tab);
    tab->bVoidInv->click();
    EXPECT_EQ(invoiceStatus(9001), QStringLiteral("<deleted>"));
    // With 9001 gone the agency has no invoice left on this res card, and the other agency's 9002
    // must still not appear.
    EXPECT_TRUE(listed(tab).isEmpty());
}

TEST_F(ResInvoiceTabTest, a_paid_invoice_or_a_login_without_the_void_right_changes_nothing)
{
    pay(9001, 4000);
    // Shared with the back office or not, the paid check runs.
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        // Starts both rounds without the setting, so that only the second one has it.
        run("delete from VELOR_SETTINGS");
        if (shared)
            run("insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values (1038, 'VQZ', 1)");
        m_messages.shown.clear();
        TfrResInvoice *tab = openTab();
        selectFirst(tab);
        tab->bVoidInv->click();
        // The refusal is recorded under `shown` and not under `errors`; the count of exactly one
        // error further down relies on that.
        EXPECT_EQ(m_messages.shown, QStringList{QStringLiteral("Invoice has been paid. Void payment(s) first.")});
        EXPECT_EQ(invoiceStatus(9001), QStringLiteral("O"));
        m_form->close();
    }
    // The server refuses a login barred from voiding even when the window offers the button.
    run("delete from PAYDTL");
    // With the payment detail gone, the paid check no longer stops the void. Only the session's
    // permission changes here and the login flag does not, so the button stays enabled and the
    // click reaches the server.
    m_session->KSUserPermissions().SetDisableVoidInvResCard(true);
    m_messages.shown.clear();
    TfrResInvoice *tab = openTab();
    selectFirst(tab);
    ASSERT_TRUE(tab->bVoidInv->isEnabled());
    tab->bVoidInv->click();
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_EQ(invoiceStatus(9001), QStringLiteral("O"));
    // Lifted again so that the disabled button below can come only from the login flag.
    m_session->KSUserPermissions().SetDisableVoidInvResCard(false);
    // The window bars the button for such a login too.
    login.SetFlag(TLoginSecurity::Restriction::DisableVoidInvResCard, true);
    m_form->close();
    tab = openTab();
    selectFirst(tab);
    EXPECT_FALSE(tab->bVoidInv->isEnabled());
}
