/*
 * Checks when a res card's document commands go on, stop with a message or turn into adding
 * insurance, and that an invoice can be printed again through the installed invoice windows. Each
 * case sets flags and rows, opens a window, calls the command's handler directly and compares the
 * recorded messages or the invoice about to be shown. Modal dialogs block the handler, so whatever
 * answers them is set up before the call. Window closing and deferred deletion are carried out by
 * hand between cases, so that one case's windows do not reach the next.
 */
#include "features/profiles/client/invoicereprinter.h"
#include "features/accounting/client/invoicedocument.h"
#include "features/accounting/ui/invoicewindows.h"
#include "features/accounting/ui/tfminvoice.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/rescards/ui/tinsurancepromptdialog.h"

#include "rescardwindowfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Answers the insurance prompt once it is shown: Accept or Decline; records that it was shown.
class InsuranceAnswer
{
public:
    // Polls every 5 ms instead of firing once, because the prompt may appear only after other
    // work. Other modal widgets are passed over and polling goes on. Create it before the command;
    // since the timer is a member, polling ends with the object.
    explicit InsuranceAnswer(bool accept) : m_accept(accept)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<TInsurancePromptDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            // Stopped before the click, since the click can run further code and events in which
            // another tick would find the dialog again.
            m_timer.stop();
            (m_accept ? dialog->btnAccept : dialog->btnDecline)->click();
        });
        m_timer.start();
    }
    // Stays false when no prompt came up, which is what the cases without a prompt check.
    bool shown = false;

private:
    bool m_accept;
    QTimer m_timer;
};

} // namespace

/// The document commands of the res card window's tool bar.
class RescardDocumentsTest : public RescardWindowFixture
{
protected:
    // Must equal the PROFILENO written out in the insert in SetUp.
    static constexpr qint64 InsuranceVendor = 450;

    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        context.insurance.waiverMessage = QStringLiteral("Insurance declined by the client.");
        context.insurance.defaultVendor = InsuranceVendor;
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (450, 'V', 'SAFE "
            "TRIP INSURANCE', 1)");
    }

    /// A saved res card with one reservation of `category`, and an itemized amount of `amountCategory` when above 0.
    qint64 rescardWithReservation(int category, int amountCategory = 0)
    {
        const qint64 no = savedRescard();
        // Derived from the res card number so that each card gets its own: card 12 gives
        // reservation 7012. The amount row uses the same number as its own key and as its link.
        const qint64 reservationNo = 7000 + no;
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "AGENCY_LINKNO) values (%1, %2, %3, 1)")
                .arg(reservationNo)
                .arg(no)
                .arg(category));
        if (amountCategory > 0)
            run(QStringLiteral("insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, TRAVELCATEGORY_LINKNO, "
                               "AGENCY_LINKNO) values (%1, %1, %2, 1)")
                    .arg(reservationNo)
                    .arg(amountCategory));
        return no;
    }

    // The lambda reads saveAllInvoicesToBranch whenever it is called, so a test can change the
    // value after Install.
    InvoiceWindows m_invoices{[this] {
        InvoiceFormContext invoiceContext;
        invoiceContext.SaveAllInvoicesToBranch = saveAllInvoicesToBranch;
        return invoiceContext;
    }};
    // With -1 the invoice stays in the res card's branch; with 7 it goes to branch 7.
    qint64 saveAllInvoicesToBranch = -1;
    RecordingMessagePresenter m_messages;
};

TEST_F(RescardDocumentsTest, each_command_refuses_a_changed_res_card_or_a_blank_branch_in_its_words)
{
    m_invoices.Install();
    const qint64 no = savedRescard();
    using Command = void (TfmRescard::*)();
    struct Case
    {
        const char *what;
        Command command;
        bool changed;
        bool blankBranch;
        const char *message;
    };
    // The rows for one command differ in a single condition, so the message tells which check
    // stopped it. A passing itinerary or proposal is recognized by its "not available" message,
    // which comes after the checks. The invoice's passing path is covered by a later test.
    const Case cases[] = {
        {"invoice, changed", &TfmRescard::btnNewInvoiceClick, true, false,
         "Apply changes to Res Card before generating Invoice."},
        {"itinerary, changed", &TfmRescard::bPrintItinClick, true, false,
         "Apply changes to Res Card before generating Itinerary."},
        {"proposal, changed", &TfmRescard::btnTripProposalClick, true, false,
         "Apply changes to Res Card before generating Trip Proposal."},
        {"invoice, no branch", &TfmRescard::btnNewInvoiceClick, false, true, "Branch No cannot be blank."},
        {"itinerary, no branch", &TfmRescard::bPrintItinClick, false, true, "Branch No cannot be blank."},
        {"proposal, no branch", &TfmRescard::btnTripProposalClick, false, true, "Branch No cannot be blank."},
        // The trip statement prints from a changed res card without a branch.
        {"statement, changed, no branch", &TfmRescard::bTripStmntClick, true, true,
         "The trip statement is not available."},
        {"itinerary, passing", &TfmRescard::bPrintItinClick, false, false, "The itinerary is not available."},
        {"proposal, passing", &TfmRescard::btnTripProposalClick, false, false, "The trip proposal is not available."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list is compared below, so a message left from the previous case would fail
        // this one. It also means each command must show exactly one message.
        m_messages.shown.clear();
        TfmRescard *form = open(no);
        if (c.blankBranch)
            form->edBranchNo->setCurrentIndex(-1);
        // Set after the branch is blanked, so the case's value holds whatever that edit did to the
        // flag.
        form->SetRecordChanged(c.changed);
        bool invoiceShown = false;
        // Should an invoice open against expectation, the hook records it and closes it, so the
        // test fails instead of waiting on the window.
        m_invoices.BeforeShow = [&invoiceShown](TfmInvoice &invoice) {
            invoiceShown = true;
            QTimer::singleShot(0, &invoice, [&invoice] { invoice.btnClose->click(); });
        };
        (form->*c.command)();
        EXPECT_EQ(m_messages.shown, QStringList{QLatin1String(c.message)});
        EXPECT_FALSE(invoiceShown);
        // Cleared so that close meets an unchanged record.
        form->SetRecordChanged(false);
        form->close();
    }
}

TEST_F(RescardDocumentsTest, the_insurance_flag_decides_between_prompt_waiver_and_nothing)
{
    enum class Answer { None, Accept, Decline };
    struct Case
    {
        const char *what;
        const char *flag;
        int category;       // of the res card's one reservation
        int amountCategory; // of an itemized amount on it; 0 none
        Answer answer;
        const char *waiver; // printed on the document
        bool goesOn;
    };
    const char *waiver = "Insurance declined by the client.";
    // Flag Y prompts only if neither the reservation nor an itemized amount has category 8. The
    // fourth row has reservation category 1 and amount category 8, and that amount alone prevents
    // the prompt.
    const Case cases[] = {
        {"N: no prompt, no waiver", "N", 1, 0, Answer::None, "", true},
        {"other value: no prompt, the waiver", "X", 1, 0, Answer::None, waiver, true},
        {"Y with an insurance reservation", "Y", 8, 0, Answer::None, "", true},
        {"Y with an itemized insurance amount", "Y", 1, 8, Answer::None, "", true},
        {"Y without insurance, declined", "Y", 1, 0, Answer::Decline, waiver, true},
        {"Y without insurance, accepted", "Y", 1, 0, Answer::Accept, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.shown.clear();
        context.insurance.promptOnItinerary = QLatin1String(c.flag);
        const qint64 no = rescardWithReservation(c.category, c.amountCategory);
        // A QPointer, because accepting insurance destroys the window and the pointer must then
        // read as null.
        QPointer<TfmRescard> form = open(no);
        // For Answer::None this would decline an unexpected prompt, so the check on shown fails
        // and the test does not hang.
        InsuranceAnswer answer(c.answer == Answer::Accept);
        form->bPrintItinClick();
        EXPECT_EQ(answer.shown, c.answer != Answer::None);
        EXPECT_EQ(m_messages.shown,
                  c.goesOn ? QStringList{QStringLiteral("The itinerary is not available.")} : QStringList());
        if (c.goesOn) {
            // The next line dereferences the window, so the test stops here if it is gone.
            ASSERT_TRUE(form);
            EXPECT_EQ(form->InvSettings().InsDeclineMsg, QLatin1String(c.waiver));
            form->close();
            continue;
        }
        // Accepting opens a new insurance reservation of the default vendor in the editor instead.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form);
        // findChild returns a single match, so an editor left over from an earlier case could be
        // mistaken for the new one. The cleanup below prevents that.
        auto *editor = mdi.findChild<TfmReservation *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->frResGeneral()->GetReservationTravelCategoryNo(), TfrResvtnGeneral::Insurance);
        EXPECT_GE(editor->dmRes->ResvnSavePointBeforeAddInsurance(), 0);
        editor->SetRecordChanged(false);
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closes the res card windows present once the editor is gone, so the next case starts
        // without them.
        for (TfmRescard *reopened : mdi.findChildren<TfmRescard *>())
            reopened->close();
    }
}

TEST_F(RescardDocumentsTest, accepting_insurance_stops_the_invoice_and_the_invoice_takes_the_agency_branch)
{
    m_invoices.Install();
    context.insurance.promptOnInvoice = QStringLiteral("Y");
    const qint64 no = rescardWithReservation(1);
    {
        QPointer<TfmRescard> form = open(no);
        bool invoiceShown = false;
        // Refers to a local of this block, so the hook must be replaced before another invoice
        // opens, as the loop below does.
        m_invoices.BeforeShow = [&invoiceShown](TfmInvoice &) { invoiceShown = true; };
        InsuranceAnswer accept(true);
        form->btnNewInvoiceClick();
        EXPECT_TRUE(accept.shown);
        EXPECT_FALSE(invoiceShown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (TfmReservation *editor : mdi.findChildren<TfmReservation *>()) {
            editor->SetRecordChanged(false);
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (TfmRescard *reopened : mdi.findChildren<TfmRescard *>())
            reopened->close();
    }
    // Declined, the invoice opens: in the agency's invoice branch (setting 2044), else the res card's.
    context.insurance.promptOnInvoice = QStringLiteral("N");
    struct Case
    {
        qint64 setting;
        qint64 branch;
    };
    for (const Case &c : {Case{-1, AgentBranch}, Case{7, 7}}) {
        SCOPED_TRACE(c.setting);
        saveAllInvoicesToBranch = c.setting;
        QPointer<TfmRescard> form = open(no);
        qint64 shownBranch = 0;
        // A placeholder no invoice would carry: if the hook never runs, the comparison with an
        // empty text fails instead of passing by accident. The branch starts at 0 for the same
        // reason.
        QString waiverShown = QStringLiteral("<not shown>");
        m_invoices.BeforeShow = [&](TfmInvoice &invoice) {
            shownBranch = invoice.BranchNo;
            waiverShown = invoice.InvSettings.InsDeclineMsg;
            // The hook runs before the invoice is shown, so the click is put off until events are
            // processed. With the invoice as the timer's context, the click is dropped if the
            // invoice is destroyed first.
            QTimer::singleShot(0, &invoice, [&invoice] { invoice.btnClose->click(); });
        };
        form->btnNewInvoiceClick();
        EXPECT_EQ(shownBranch, c.branch);
        EXPECT_EQ(waiverShown, QString());
        form->close();
    }
}

namespace {

/// The invoice document that keeps which invoices it was asked for, over which window.
class RecordingInvoiceDocument final : public InvoiceDocument
{
public:
    // Keeps the parent and both numbers and returns a default outcome, so nothing is printed.
    InvoiceDocumentOutcome PrintInvoice(QWidget *parent, const InvoiceDocumentRequest &request) override
    {
        printed << std::pair{parent, request.invoiceNo};
        resCards << request.rescardNo;
        return {};
    }
    // Records nothing, so a preview in place of a print would leave the lists empty and fail the
    // test.
    void PreviewInvoice(QWidget *, const InvoiceDocumentRequest &) override {}
    QList<qint64> resCards;
    QList<std::pair<QWidget *, qint64>> printed;
};

} // namespace

TEST(TravelHistoryReprint, the_invoice_windows_print_a_profiles_invoice_again_through_their_document)
{
    // Declared outside the block because the windows' context holds only its address; it has to
    // live longer than they do.
    RecordingInvoiceDocument document;
    QWidget history;
    {
        InvoiceWindows windows([&document] {
            InvoiceFormContext context;
            context.Document = &document;
            return context;
        });
        windows.Install();
        InvoiceReprinter *reprint = InvoiceReprinter::Instance();
        ASSERT_NE(reprint, nullptr) << "installed with the invoice windows";
        // The invoice number comes first and the res card number second: 4711 must arrive as
        // invoiceNo and 815 as rescardNo.
        reprint->ReprintInvoice(&history, 4711, 815);
        EXPECT_EQ(document.printed, (QList<std::pair<QWidget *, qint64>>{{&history, 4711}}));
        EXPECT_EQ(document.resCards, QList<qint64>{815});
    }
    // The block's end destroyed the windows, and that must also withdraw the instance that Install
    // made available.
    EXPECT_EQ(InvoiceReprinter::Instance(), nullptr) << "gone with the invoice windows";
}
