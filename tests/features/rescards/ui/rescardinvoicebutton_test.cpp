/*
 * Clicks the Invoice button of an open res card window and checks which messages it raises and
 * whether an invoice window follows. The button is first looked at before Install() has run, then
 * clicked once per case on a newly opened window of the same saved res card. A hook that runs
 * before the invoice is shown notes its profile and queues its closing, so the test does not wait
 * for a user.
 */
#include "features/accounting/ui/invoicewindows.h"

#include "rescardwindowfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

/// The res card window's Invoice button with the invoice window installed, as at login.
class RescardInvoiceButtonTest : public RescardWindowFixture
{
protected:
    InvoiceWindows m_invoices{[] { return InvoiceFormContext(); }};
    RecordingMessagePresenter m_messages;
};

TEST_F(RescardInvoiceButtonTest, the_button_checks_the_res_card_then_opens_the_invoice_window_on_its_module)
{
    const qint64 rescardNo = savedRescard();
    {
        // Without an invoice window the button stays disabled.
        TfmRescard *form = open(rescardNo);
        EXPECT_FALSE(form->btnInvoice->isEnabled());
        form->close();
    }
    m_invoices.Install();
    struct Case
    {
        const char *what;
        bool changed;
        QStringList messages;
        bool invoiceShown;
    };
    const Case cases[] = {
        {"unsaved changes", true, {"Apply changes to Res Card before generating Invoice."}, false},
        // A res card without reservations has nothing to invoice, refunds included.
        {"saved", false, {"Res Card Balance is zero. No amount to invoice."}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.shown.clear();
        TfmRescard *form = open(rescardNo);
        ASSERT_TRUE(form->btnInvoice->isEnabled());
        form->SetRecordChanged(c.changed);
        QString shownTitle;
        qint64 shownProfile = 0;
        // Set anew in each round because it captures that round's locals by reference.
        m_invoices.BeforeShow = [&](TfmInvoice &invoice) {
            shownProfile = invoice.ProfileNo;
            // The queued call runs once an event loop turns, while click() below is still at work,
            // so the title is filled in and the window closed before the expectations read them.
            QTimer::singleShot(0, &invoice, [&invoice, &shownTitle] {
                shownTitle = invoice.windowTitle();
                invoice.btnClose->click();
            });
        };
        form->btnInvoice->click();
        EXPECT_EQ(m_messages.shown, c.messages);
        EXPECT_EQ(shownTitle, c.invoiceShown ? QStringLiteral("Invoice") : QString());
        EXPECT_EQ(shownProfile, c.invoiceShown ? Client : 0);
        form->SetRecordChanged(false);
        form->close();
    }
}
