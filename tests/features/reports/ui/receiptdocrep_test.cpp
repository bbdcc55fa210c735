#include "features/reports/ui/receiptreportviewer.h"
#include "features/reports/ui/tfmreceiptdocrep.h"

#include "client/clientmodulefixture.h"
#include "features/accounting/ui/tfmreceiptrep.h"
#include "render/recordedreport.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmrpppreview.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

/// A receipt of the agency's client shown through the program's receipt viewer, in an MDI area as the main window holds it.
class ReceiptDocRepTest : public ClientModuleFixture
{
protected:
    static constexpr qint64 Client = 5000061101;

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from PROFILE where PROFILENO = %1").arg(Client));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'C', 'Ann Client', 1)")
                .arg(Client));
        connectClient(1);
        area.resize(900, 700);
        area.show();
        windowSources.mdiArea = &area;
        windowSources.windowsMenu = &windowsMenu;
        windowSources.mayViewInWord = [] { return true; };
        ReportWindowSources::SetCurrent(&windowSources);
    }

    void TearDown() override
    {
        ReportWindows::CloseAll();
        ReportWindowSources::SetCurrent(nullptr);
        disconnectClient();
        run(QStringLiteral("delete from PROFILE where PROFILENO = %1").arg(Client));
    }

    /// The receipt shown as the program shows it: through the installed viewer; PDFs handed on are counted.
    std::unique_ptr<TfmReceiptRep> receipt(ReceiptTexts::Mode mode)
    {
        TfmReceiptRep::Sources s;
        s.connection = m_manager.get();
        s.agencyCurrency = QStringLiteral("USD");
        s.showPdf = [this](const QString &, const TfmReceiptRep::PreviewButtons &, std::function<void()> done) {
            ++pdfsShown;
            done();
        };
        s.showReport = [this](const QString &title, const TfmReceiptRep::PreviewButtons &buttons,
                              std::function<void(ReportFiler &)> run) {
            viewer.ShowReport(title, buttons, std::move(run));
            return true;
        };
        auto report = std::make_unique<TfmReceiptRep>(s);
        report->SetReceipt(Client, 0, 77, QStringLiteral("MAIN"), QString(), QStringLiteral("10.00"),
                           QStringLiteral("Cash"), QString(), QStringLiteral("Thank you"), QString(), QString(),
                           QDateTime(QDate(2026, 3, 5), QTime(0, 0)), mode, nullptr, nullptr);
        return report;
    }

    TfmRPPPreview *shownPreview() const { return area.findChild<TfmRPPPreview *>(); }

    /// The report's text with every run of blanks and line breaks as one blank.
    static QString textOf(const std::shared_ptr<const RecordedReport> &report)
    {
        return report ? report->TextLines().join(u'\n').simplified() : QString();
    }

    /// Whether the preview's tool bar offers `button`.
    static bool offered(const QToolButton *button)
    {
        if (const auto *action = button->property("toolBarAction").value<QAction *>())
            return action->isVisible();
        return !button->isHidden();
    }

    QMdiArea area;
    QMenu windowsMenu;
    ReportWindowSources windowSources;
    ReceiptReportViewer viewer;
    int pdfsShown = 0;
};

// An issued receipt opens in "Report Preview" as a document report: saved, printed, mailed and viewed from
// there, never attached to a res card; no PDF goes to another program.
TEST_F(ReceiptDocRepTest, AnIssuedReceiptShowsInTheReportPreviewWithItsButtons)
{
    receipt(ReceiptTexts::Mode::Print)->Preview();
    TfmRPPPreview *preview = shownPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(pdfsShown, 0);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report Preview"));
    ASSERT_NE(preview->WindowMenuItem(), nullptr);
    EXPECT_EQ(preview->WindowMenuItem()->text(), QStringLiteral("Payment Receipt"));
    const QString text = textOf(preview->ReportStream);
    for (const char *part : {"Receipt Total: $ 10.00", "Paid by Cash", "Thank you"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " not in: " << text.toStdString();
    EXPECT_TRUE(offered(preview->sbSave));
    EXPECT_FALSE(offered(preview->sbAttach));
    EXPECT_TRUE(preview->SBPrint->isEnabled());
    EXPECT_TRUE(preview->sbView->isEnabled());
}

// A draft is only looked at: Print, E-mail and View are disabled.
TEST_F(ReceiptDocRepTest, ADraftPrintsMailsAndViewsNothing)
{
    receipt(ReceiptTexts::Mode::Draft)->Preview();
    TfmRPPPreview *preview = shownPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(textOf(preview->ReportStream).contains(QStringLiteral("Receipt Total: $ 10.00")));
    EXPECT_FALSE(preview->SBPrint->isEnabled());
    EXPECT_FALSE(preview->SBEmail->isEnabled());
    EXPECT_FALSE(preview->sbView->isEnabled());
    EXPECT_FALSE(offered(preview->sbAttach));
}

// The preview lays the receipt out again (as Page Setup does) after the receipt that opened it has gone, and
// its report form goes with the preview.
TEST_F(ReceiptDocRepTest, ThePreviewOutlivesTheReceiptAndTakesItsFormAlong)
{
    receipt(ReceiptTexts::Mode::Print)->Preview();
    TfmRPPPreview *preview = shownPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Regenerate);
    EXPECT_TRUE(textOf(preview->Regenerate()).contains(QStringLiteral("Paid by Cash")));
    QPointer<QWidget> form = preview->ReportForm;
    ASSERT_FALSE(form.isNull());
    preview->SBDone->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(shownPreview(), nullptr);
}
