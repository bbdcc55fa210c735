/*
 * Runs InvoiceReportDocument against a small seeded database and checks which window each request
 * opens, what its PDF says and which errors are told. Each test makes a document object, sets its
 * BeforeShow hooks, and then calls preview, print, reprint or proposal. A hook copies what it sees
 * of the viewer into locals and, where a window is expected, queues a click that closes it, so
 * that the call can return and the locals can be checked. A RecordingMessagePresenter made
 * beforehand collects the errors. Settings, the desktop handler and the installed hand-offs
 * outlive a single call, so they are set before it and cleared afterwards.
 */
#include "features/reports/ui/invoicereportdocument.h"
#include "features/reports/client/reportemailform.h"
#include "features/reports/ui/reportdocumenthandoffs.h"
#include "features/reports/ui/tinvoicerepviewer.h"
#include "features/reports/ui/tvqzinvoicereprintviewer.h"

#include "client/clientmodulefixture.h"
#include "data/debuglog.h"
#include "platform/desktopopen.h"
#include "ui/recordingmessagepresenter.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const qint64 ResCard = 5000040401;
const qint64 Invoice = 5000041001;

// Rows that others refer to come first: the profile and the branch, then the res card and the
// invoice that carry their numbers. removeSeed() deletes in the opposite direction. The invoice
// row gives no amounts, which is why its reprint shows totals of 0.00, and the header row sets
// margins of 0.5 that the page setup test reads back.
const char *const Seed[] = {
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000040101, 'C', 'Ada Client', 1)",
    "insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (928, 'Quay Branch', 1)",
    "insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5000040001, 928, 1)",
    "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5000040401, 5000040101, 928, 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "AGENCY_LINKNO) values (5000041001, '2026-05-02', 91, 928, 'S', 5000040101, 1)",
    "insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, HEADER, FOOTER, REPORTHEADER, REPORTFOOTER, "
    "LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, FOOTERPAGEIND, APPTYPE_LINKNO, AGENCY_LINKNO) values "
    "(5000041201, 928, 0, '«Report Title» «Branch Name»', null, null, null, 0.5, 0.5, 0.5, 0.5, 0, 0, 2000, 1)",
};

} // namespace

class InvoiceReportDocumentTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Clears rows left by a run that was broken off; inserting the same keys again would
        // otherwise fail.
        removeSeed();
        // The header text contains « and », so the statements must be read as UTF-8.
        for (const char *sql : Seed)
            run(QString::fromUtf8(sql));
        connectClient(1);
        // Reset comes before the two assignments, which it would otherwise wipe out. Options that
        // a test does not set, such as PreviewBeforePrint, keep the values Reset leaves.
        m_settings.Reset();
        m_settings.HeaderFooterBranch = 928;
        m_settings.Language = 1;
    }
    void TearDown() override
    {
        disconnectClient();
        removeSeed();
        // One test installs its own PDF handler; an empty override keeps it from reaching the
        // tests that follow.
        SetDesktopHandlerOverride(QString());
    }
    static void removeSeed()
    {
        // Covers the seeded keys from 5000040001 to 5000041201. A new seed row needs a key inside
        // this range, or its own delete like the branch, whose number 928 lies outside it.
        const QString range = QStringLiteral(" between 5000040000 and 5000041999");
        for (const auto &[table, key] :
             {std::pair{"REPORTHEADERFOOTER", "HEADERFOOTERNO"}, {"INVOICE", "INVOICENO"}, {"RESCARD", "RESCARDNO"},
              {"ITININVDEFAULTS", "ITININVDEFNO"}, {"PROFILE", "PROFILENO"}, {"CHANGELOG", "RECNO"}})
            run(QStringLiteral("delete from %1 where %2").arg(QLatin1String(table), QLatin1String(key)) + range);
        run(QStringLiteral("delete from BRANCH where BRANCHNO = 928"));
    }
    // The manager is fetched through the lambda when the document asks for it, not when the
    // document is made. The agent number is 0, which the proposal test finds again in the log as
    // "LogAgentNo:0".
    InvoiceReportDocument document()
    {
        return InvoiceReportDocument([this] { return m_manager.get(); }, [] { return qint64(0); });
    }
    // The defaults name the seeded invoice and res card. Tests pass -1 for an invoice not yet
    // saved or for an invoice without a res card. The settings are taken over here, so a later
    // change to m_settings has to be assigned to the request again.
    InvoiceDocumentRequest request(qint64 invoiceNo = Invoice, qint64 rescardNo = ResCard)
    {
        InvoiceDocumentRequest r;
        r.invoiceNo = invoiceNo;
        r.rescardNo = rescardNo;
        r.settings = m_settings;
        r.issueDate = QDateTime(QDate(2026, 5, 3), QTime());
        return r;
    }
    TResInvSettings m_settings;
};

TEST_F(InvoiceReportDocumentTest, previews_and_prints_before_printing_show_the_document_in_report_preview)
{
    struct Case
    {
        bool preview;
        const char *title;
    };
    // The preview asks for an unsaved invoice and must be marked a draft; the print asks for the
    // saved one and must carry the name of the seeded branch.
    for (const Case &c : {Case{true, "DRAFT COPY"}, Case{false, "Quay Branch"}}) {
        SCOPED_TRACE(c.title);
        RecordingMessagePresenter messages;
        InvoiceReportDocument invoices = document();
        QString shownTitle;
        QString shownText;
        // Starts at 0, and the strings start empty, so the checks below fail if no viewer was
        // shown.
        int pages = 0;
        invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
            shownTitle = viewer.windowTitle();
            pages = viewer.PageCount();
            shownText = viewer.findChild<QPdfDocument *>()->getAllText(0).text();
            // The click waits for the event loop because the window is not open yet while the hook
            // runs. With the viewer as context, the click is dropped if the viewer is destroyed
            // first.
            QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
        };
        QWidget parent;
        if (c.preview)
            invoices.PreviewInvoice(&parent, request(-1));
        else
            invoices.PrintInvoice(&parent, request());
        EXPECT_EQ(messages.errors, QStringList());
        EXPECT_EQ(shownTitle, QStringLiteral("Report Preview"));
        EXPECT_EQ(pages, 1);
        EXPECT_TRUE(shownText.contains(QString::fromLatin1(c.title))) << shownText.toStdString();
    }
}

// A reprint of an invoice of one of the agency's res cards shows the agency's own invoice document again,
// marked a duplicate, in "Report Preview", whatever the options say about previewing; the back-office
// reprint window is not used for it.
TEST_F(InvoiceReportDocumentTest, a_reprint_with_a_res_card_shows_the_agencys_own_invoice_as_a_duplicate)
{
    // Runs with the option off and on, since neither value may change which window a reprint
    // opens.
    for (const bool previewBeforePrint : {false, true}) {
        SCOPED_TRACE(previewBeforePrint);
        m_settings.PreviewBeforePrint = previewBeforePrint;
        RecordingMessagePresenter messages;
        InvoiceReportDocument invoices = document();
        bool reprintViewerShown = false;
        invoices.BeforeShowReprintViewer = [&](TVQZInvoiceReprintViewer &) { reprintViewerShown = true; };
        QString shownTitle;
        QString shownText;
        invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
            shownTitle = viewer.windowTitle();
            shownText = viewer.findChild<QPdfDocument *>()->getAllText(0).text();
            QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
        };
        QWidget parent;
        static_cast<InvoiceDocument &>(invoices).ReprintInvoice(&parent, request());
        EXPECT_EQ(messages.errors, QStringList());
        EXPECT_FALSE(reprintViewerShown);
        EXPECT_EQ(shownTitle, QStringLiteral("Report Preview"));
        EXPECT_TRUE(shownText.contains(QStringLiteral("DUPLICATE COPY"))) << shownText.toStdString();
        EXPECT_TRUE(shownText.contains(QStringLiteral("Quay Branch"))) << shownText.toStdString();
    }
}

// A reprint of an invoice without a res card (one of the back-office product) shows the stored invoice's
// back-office reprint in its own window; the invoice's own preview window is not used for it.
TEST_F(InvoiceReportDocumentTest, a_reprint_without_a_res_card_shows_the_stored_invoice_in_the_reprint_window)
{
    for (const bool previewBeforePrint : {false, true}) {
        SCOPED_TRACE(previewBeforePrint);
        m_settings.PreviewBeforePrint = previewBeforePrint;
        RecordingMessagePresenter messages;
        InvoiceReportDocument invoices = document();
        bool invoiceViewerShown = false;
        invoices.BeforeShowViewer = [&](TInvoiceRepViewer &) { invoiceViewerShown = true; };
        QString shownTitle;
        QString shownText;
        // Starts true, the opposite of what is expected, so the check also fails if the reprint
        // window did not appear.
        bool saveShown = true;
        invoices.BeforeShowReprintViewer = [&](TVQZInvoiceReprintViewer &viewer) {
            shownTitle = viewer.windowTitle();
            shownText = viewer.Document()->getAllText(0).text();
            // isVisibleTo tells whether a button will show once its window does. isVisible would
            // be false for every button here, as the window is not open yet.
            saveShown = viewer.sbSave->isVisibleTo(&viewer) || viewer.sbPrint->isVisibleTo(&viewer);
            QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
        };
        QWidget parent;
        InvoiceDocumentRequest reprint = request(Invoice, -1);
        // The later reprints without a res card leave this flag alone and still take the
        // back-office path, so the res card number of -1 is enough to choose it.
        reprint.reprint = true;
        static_cast<InvoiceDocument &>(invoices).ReprintInvoice(&parent, reprint);
        EXPECT_EQ(messages.errors, QStringList());
        EXPECT_FALSE(invoiceViewerShown);
        EXPECT_EQ(shownTitle, QStringLiteral("VQZ Invoice Reprint"));
        EXPECT_FALSE(saveShown) << "the reprint prints through its report buttons only";
        EXPECT_TRUE(shownText.contains(QStringLiteral("Invoice Total 0.00"))) << shownText.toStdString();
        EXPECT_TRUE(shownText.contains(QStringLiteral("Balance Due 0.00"))) << shownText.toStdString();
    }
    // An invoice the agency does not hold is not found, and nothing is shown.
    RecordingMessagePresenter messages;
    InvoiceReportDocument invoices = document();
    bool shown = false;
    invoices.BeforeShowReprintViewer = [&](TVQZInvoiceReprintViewer &) { shown = true; };
    QWidget parent;
    // Invoice + 1 is 5000041002, which the seed does not contain. The whole error list is
    // compared, so a second message would fail the test as well.
    static_cast<InvoiceDocument &>(invoices).ReprintInvoice(&parent, request(Invoice + 1, -1));
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Invoice Not Found")});
}

// The invoice window's preview offers "Generate Invoice"; pressing it closes the preview first and then
// generates; a saved invoice's print offers nothing of the kind.
TEST_F(InvoiceReportDocumentTest, generate_invoice_is_offered_only_by_a_preview_that_can_generate)
{
    struct Case
    {
        bool preview;
        bool canGenerate;
        bool offered;
    };
    // Generating is offered when a preview has a callback. A preview without one, and a print that
    // has one, must both hide the button.
    for (const Case &c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.preview << c.canGenerate);
        RecordingMessagePresenter messages;
        InvoiceReportDocument invoices = document();
        int generated = 0;
        bool viewerOpenWhenGenerated = true;
        // Begins as the opposite of the expected value, so a hook that did not run cannot pass.
        bool offered = !c.offered;
        TInvoiceRepViewer *shown = nullptr;
        invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
            shown = &viewer;
            offered = viewer.sbGenerate->isVisibleTo(&viewer);
            // Clicks whichever button ends this case: Generate where it is offered, otherwise
            // Done. Either one has to close the window, or the call would not return.
            QTimer::singleShot(0, &viewer, [&viewer, &offered] {
                (offered ? viewer.sbGenerate : viewer.SBDone)->click();
            });
        };
        InvoiceDocumentRequest asked = request(c.preview ? -1 : Invoice);
        m_settings.PreviewBeforePrint = true;
        // request() took the settings before PreviewBeforePrint was switched on, so they are
        // assigned again.
        asked.settings = m_settings;
        if (c.canGenerate) {
            asked.generate = [&] {
                ++generated;
                // Records whether the window was still open at the moment of generating. shown is
                // a plain pointer, so the viewer object must still exist here even though it is
                // already hidden.
                viewerOpenWhenGenerated = shown && shown->isVisible();
            };
        }
        QWidget parent;
        if (c.preview)
            invoices.PreviewInvoice(&parent, asked);
        else
            invoices.PrintInvoice(&parent, asked);
        EXPECT_EQ(messages.errors, QStringList());
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(generated, c.offered ? 1 : 0);
        // The flag is written by the generate callback alone and keeps its initial true when
        // nothing was generated, so it is checked just for the case that generates.
        if (c.offered) {
            EXPECT_FALSE(viewerOpenWhenGenerated);
        }
    }
}

// Installs a small shell script as the PDF program. It writes the first four bytes of the file it
// is given to handed.txt, which proves that a real PDF reached it without opening a program on the
// desktop.
TEST_F(InvoiceReportDocumentTest, with_the_default_pdf_program_the_kept_file_is_handed_to_it)
{
    QTemporaryDir folder;
    const QString handler = folder.filePath(QStringLiteral("viewer.sh"));
    const QString handed = folder.filePath(QStringLiteral("handed.txt"));
    QFile script(handler);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The %1 is filled in by arg() with the path of handed.txt, while "$1" is left for the shell
    // and becomes the file handed over.
    script.write(QStringLiteral("#!/bin/sh\nhead -c 4 \"$1\" > '%1'\n").arg(handed).toUtf8());
    // Closing writes out the buffered text; a system may also refuse to run a file that is still
    // open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SetDesktopHandlerOverride(handler);
    m_settings.PreviewPrintInDefaultPDF = true;

    RecordingMessagePresenter messages;
    InvoiceReportDocument invoices = document();
    bool viewerShown = false;
    // Done is queued even though no viewer is expected, so a viewer shown by mistake fails the
    // check below instead of holding up the test.
    invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
        viewerShown = true;
        QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
    };
    QWidget parent;
    invoices.PrintInvoice(&parent, request());
    EXPECT_FALSE(viewerShown);
    EXPECT_EQ(messages.errors, QStringList());
    QFile result(handed);
    // The script runs as its own process and may finish after PrintInvoice returns. The shell
    // creates the file empty before head writes to it, so the wait is for four bytes rather than
    // for the file to exist.
    EXPECT_TRUE(QTest::qWaitFor([&result] { return result.size() >= 4; }, 10000));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("%PDF"));
}

TEST_F(InvoiceReportDocumentTest, an_unknown_res_card_is_told_and_nothing_is_shown)
{
    RecordingMessagePresenter messages;
    InvoiceReportDocument invoices = document();
    bool viewerShown = false;
    invoices.BeforeShowViewer = [&](TInvoiceRepViewer &) { viewerShown = true; };
    QWidget parent;
    // The invoice number is a seeded one, so the error can come from nothing but the res card 999.
    invoices.PrintInvoice(&parent, request(Invoice, 999));
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Rescard No 999 not found.")});
    EXPECT_FALSE(viewerShown);
}

TEST_F(InvoiceReportDocumentTest, the_res_cards_proposal_is_previewed_in_the_invoice_style)
{
    RecordingMessagePresenter messages;
    InvoiceReportDocument invoices = document();
    int pages = 0;
    invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
        pages = viewer.PageCount();
        QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
    };
    QWidget parent;
    // The proposal takes the res card number and the settings directly instead of a request, yet
    // it arrives in the same viewer and through the same hook as an invoice.
    static_cast<TripProposalDocument &>(invoices).ShowTripProposal(&parent, ResCard, m_settings);
    EXPECT_EQ(messages.errors, QStringList());
    EXPECT_EQ(pages, 1);
    // For the seeded card the line sought ends in "ResNo:5000040401,LogAgentNo:0".
    EXPECT_TRUE(DebugLog().LogList().contains(QStringLiteral("[INV]PrintTripProposal. ResNo:%1,LogAgentNo:0").arg(ResCard)));
}

// Page Setup of the invoice preview lays the invoice out again on the page chosen, starting from the
// branch's margins; the back-office reprint is laid out on the default printer's paper, Letter without a
// printer.
TEST_F(InvoiceReportDocumentTest, page_setup_lays_the_previewed_invoice_out_again_and_the_reprint_is_on_letter)
{
    RecordingMessagePresenter messages;
    InvoiceReportDocument invoices = document();
    double leftMargin = 0;
    QSizeF portrait, landscape;
    invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
        leftMargin = viewer.LeftMargin;
        portrait = viewer.Document()->pagePointSize(0);
        // The hook sets the orientation and calls PageSetup itself, so no dialog is needed. The
        // page size is read before and after, and Document() is asked again to get the newly laid
        // out pages.
        viewer.Orientation = 1;
        ASSERT_TRUE(viewer.PageSetup);
        viewer.PageSetup(viewer);
        landscape = viewer.Document()->pagePointSize(0);
        QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
    };
    QWidget parent;
    invoices.PreviewInvoice(&parent, request(-1));
    EXPECT_EQ(messages.errors, QStringList());
    EXPECT_DOUBLE_EQ(leftMargin, 0.5);
    // PDF sizes are in points, 72 to the inch: 612 by 792 is 8.5 by 11 inches, and landscape swaps
    // the two. toSize() rounds away small fractions.
    EXPECT_EQ(portrait.toSize(), QSize(612, 792));
    EXPECT_EQ(landscape.toSize(), QSize(792, 612));

    QSizeF reprintPaper;
    invoices.BeforeShowReprintViewer = [&](TVQZInvoiceReprintViewer &viewer) {
        reprintPaper = viewer.Document()->pagePointSize(0);
        QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
    };
    static_cast<InvoiceDocument &>(invoices).ReprintInvoice(&parent, request(Invoice, -1));
    EXPECT_EQ(reprintPaper.toSize(), QSize(612, 792));
}

namespace {

/// The merge side as a test installs it: what it was handed.
class RecordedHandOffs final : public ReportDocumentHandOffs
{
public:
    void ViewInWord(QWidget *, const QByteArray &pdf, const QString &title) override { viewed << title + u':' + pdfStart(pdf); }
    void AttachToRescard(QWidget *, qint64 rescardNo, const QByteArray &pdf, const QString &) override
    {
        attached << QString::number(rescardNo) + u':' + pdfStart(pdf);
    }
    // Five bytes are enough to recognise a PDF by its "%PDF-" mark, and left() copes with shorter
    // data.
    static QString pdfStart(const QByteArray &pdf) { return QString::fromLatin1(pdf.left(5)); }
    QStringList viewed, attached;
};

} // namespace

// View, E-mail and Attach are offered but disabled until the merge side is installed; then they hand the
// document shown on.
TEST_F(InvoiceReportDocumentTest, view_email_and_attach_wait_for_the_merge_side_and_then_hand_the_document_on)
{
    struct State
    {
        bool view, email, attach;
        bool operator==(const State &) const = default;
    };
    // Previews an unsaved invoice with a new document and returns which of the three buttons were
    // enabled. Their state is read before clicks runs, so the clicks cannot change the result. The
    // buttons must be visible in both rounds, whether enabled or not.
    const auto shownState = [&](qint64 rescardNo, const std::function<void(TInvoiceRepViewer &)> &clicks = {}) {
        RecordingMessagePresenter messages;
        InvoiceReportDocument invoices = document();
        State state{};
        invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
            EXPECT_TRUE(viewer.sbView->isVisibleTo(&viewer) && viewer.sbEmailInv->isVisibleTo(&viewer) &&
                        viewer.sbAttach->isVisibleTo(&viewer));
            state = {viewer.sbView->isEnabled(), viewer.sbEmailInv->isEnabled(), viewer.sbAttach->isEnabled()};
            if (clicks)
                clicks(viewer);
            QTimer::singleShot(0, &viewer, [&viewer] { viewer.SBDone->click(); });
        };
        QWidget parent;
        invoices.PreviewInvoice(&parent, request(-1, rescardNo));
        EXPECT_EQ(messages.errors, QStringList());
        return state;
    };
    // The extra parentheses keep the commas inside State{...} from being read as separate macro
    // arguments.
    EXPECT_TRUE((shownState(ResCard) == State{false, false, false}));

    RecordedHandOffs handOffs;
    ReportDocumentHandOffs::SetInstance(&handOffs);
    // The factory returns no form, so the click on E-mail has nothing to show; the test checks
    // only that the button is enabled and that no error is told.
    ReportEmailForms::SetFactory([] { return std::unique_ptr<ReportEmailForm>(); });
    EXPECT_TRUE((shownState(ResCard, [](TInvoiceRepViewer &viewer) {
                     viewer.sbView->click();
                     viewer.sbAttach->click();
                     viewer.sbEmailInv->click();
                 }) == State{true, true, true}));
    // Uninstalled before handOffs goes out of scope, since the instance is held as a pointer to
    // this local. Other tests, and the first round of this one, also count on nothing being
    // installed.
    ReportDocumentHandOffs::SetInstance(nullptr);
    ReportEmailForms::SetFactory({});
    // One entry in each list means that each click handed the document on exactly once.
    EXPECT_EQ(handOffs.viewed, QStringList{QStringLiteral("Invoice:%PDF-")});
    EXPECT_EQ(handOffs.attached, QStringList{QString::number(ResCard) + QStringLiteral(":%PDF-")});
}
