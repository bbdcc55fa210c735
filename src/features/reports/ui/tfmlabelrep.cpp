/*
 * Runs mailing labels into the report preview, and runs them again when the layout, the sheet's
 * orientation or the outlines change. OpenLabelReport loads the default layout, checks it and
 * starts Preview; ReportFiler1 reaches printLabels through OnPrint, which gets the address rows,
 * draws the labels and spools each finished page. A run reads CurrLabelRec, m_request and
 * m_outlines, and leaves m_rows for the mailer and m_labelCount for the toolbar. GetDefaultLabel
 * has to come first: it fills the layout that SetLabelShell checks and keeps the connection that
 * Label Setup needs.
 */
#include "features/reports/ui/tfmlabelrep.h"

#include "data/dataset/dataset.h"
#include "features/activities/client/activitywindows.h"
#include "features/reports/client/mailercreator.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reports/client/labelsheet.h"
#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/tfmlabelsetup.h"
#include "platform/exception.h"
#include "render/pagespool.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

TfmLabelRep::TfmLabelRep(QWidget *parent)
    : TfmRPPBasePrevRep(parent)
{
    setObjectName(QStringLiteral("fmLabelRep"));
    SBLabelSetup = new QToolButton(ToolBar1);
    SBLabelSetup->setObjectName(QStringLiteral("SBLabelSetup"));
    SBLabelSetup->setText(tr("Label Setup"));
    SBLabelSetup->setToolTip(tr("Label Setup"));
    connect(SBLabelSetup, &QToolButton::clicked, this, &TfmLabelRep::labelSetup);
    ToolBar1->addWidget(SBLabelSetup);
    // A mailer for one profile's labels opens in the activity window; a manager's many profiles get one
    // mailer each, described once in the mailer dialog.
    SBCreateMailer = new QToolButton(ToolBar1);
    SBCreateMailer->setObjectName(QStringLiteral("SBCreateMailer"));
    SBCreateMailer->setText(tr("Create Mailer"));
    // Stays off until Preview has made a run, since a manager's mailers are taken from the rows of
    // that run.
    SBCreateMailer->setEnabled(false);
    connect(SBCreateMailer, &QToolButton::clicked, this, &TfmLabelRep::CreateMailer);
    ToolBar1->addWidget(SBCreateMailer);
    ToolBar1->addWidget(new QLabel(tr("Label Count:"), ToolBar1));
    lLabelCount = new QLabel(ToolBar1);
    lLabelCount->setObjectName(QStringLiteral("lLabelCount"));
    // Room for seven digits, so that the label keeps its width as counts change.
    lLabelCount->setMinimumWidth(lLabelCount->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    ToolBar1->addWidget(lLabelCount);
    dlgProgress = new QProgressDialog(this);
    dlgProgress->setObjectName(QStringLiteral("dlgLabelProgress"));
    dlgProgress->setWindowTitle(tr("Label"));
    dlgProgress->setWindowModality(Qt::ApplicationModal);
    // Without this the dialog would reset itself on reaching its maximum; printLabels ends it
    // instead.
    dlgProgress->setAutoReset(false);
    // A new QProgressDialog starts a timer that would show it unasked; the reset stops that until
    // a run begins.
    dlgProgress->reset();

    // Labels fill the whole sheet: no designed headers or footers.
    ReportFiler1.Bands = {};
    ReportFiler1.OnPrint = [this](ReportCanvas &canvas) { printLabels(canvas); };
    // Connections from this button to the window go before the new one is made; otherwise one
    // click would run both handlers. Print and Save are treated the same way.
    SBPageSetup->disconnect(this);
    connect(SBPageSetup, &QToolButton::clicked, this, &TfmLabelRep::pageSetup);
    SBPrint->disconnect(this);
    connect(SBPrint, &QToolButton::clicked, this, &TfmLabelRep::printWithMailer);
    // Just this one connection is cut, so that other signals of the preview to this window stay
    // connected.
    disconnect(ScrollBox1, &ReportPreviewBox::PrintRequested, this, &TfmLabelRep::ShowPrintDialog);
    connect(ScrollBox1, &ReportPreviewBox::PrintRequested, this, &TfmLabelRep::printWithMailer);
    SBSave->disconnect(this);
    connect(SBSave, &QToolButton::clicked, this, &TfmLabelRep::saveWithoutOutlines);
}

bool TfmLabelRep::GetDefaultLabel(TDMAppServerClient &connection)
{
    // Kept as a bare pointer for labelSetup, so the connection has to outlive this window.
    m_connection = &connection;
    const std::unique_ptr<TdmLabelClient> labels = CreateClientDM<TdmLabelClient>(&connection);
    labels->PrepareQuery();
    labels->ParamByName(ReferenceTables::LabelsCols::DEFAULTLBL).setAsString(QStringLiteral("T"));
    labels->RunQuery();
    if (labels->GetMainQueryDataset().isEmpty())
        return false;
    labels->LoadLabelRecord(labels->DefaultLabelNo(), CurrLabelRec);
    return true;
}

void TfmLabelRep::SetLabelShell()
{
    // Built for its check alone: the constructor throws for a layout that cannot be placed, before
    // the orientation is touched.
    const LabelSheet sheet(CurrLabelRec);
    ReportFiler1.Orientation = CurrLabelRec.IsLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void TfmLabelRep::SetSinglePassNo(qint64 passengerNo)
{
    m_request.passengerNos = {passengerNo};
}

qint64 TfmLabelRep::GetSinglePassNo() const
{
    if (m_request.passengerNos.size() > 1)
        throw Exception(QStringLiteral("GetSinglePassNo: FPassNoList.Count>1"));
    return m_request.passengerNos.isEmpty() ? -1 : m_request.passengerNos.first();
}

void TfmLabelRep::printLabels(ReportCanvas &canvas)
{
    // The request is derived anew at each run, because Label Setup may have changed the address
    // choice or the fields since the last one.
    m_request.addressType = LabelRun::AddressTypeCode(CurrLabelRec.UseAddr);
    m_request.monthColumn = LabelRun::MonthColumnName(QDate::currentDate());
    m_request.switches = LabelSwitches::Of(CurrLabelRec.LFields);
    m_request.sortBy = SortBy();
    // Rows handed in by SetAddressRows are used again as they are; otherwise each run asks anew,
    // so a changed address choice takes effect.
    if (!m_haveRows) {
        LabelAddresses *addresses = LabelAddresses::Instance();
        if (!addresses)
            throw Exception(tr("Mailing label addresses are not available in this version."));
        m_rows = addresses->Rows(m_request);
    }
    const LabelSheet sheet(CurrLabelRec);
    // 50 rows with 2 copies ask for the pages of 100 labels, and a copy count of 0 counts as 1. At
    // least one page is assumed even without rows, as a range of 0 to 0 would turn the dialog into
    // a busy indicator.
    const int pages = std::max(1, sheet.PagesFor(int(m_rows.size()) * std::max(CurrLabelRec.NoOfCopies, 1)));
    // The result file of the last run goes; this run's pages take its place as they are finished.
    if (!ResultFileName.isEmpty())
        QFile::remove(ResultFileName);
    PageSpool spool(ResultFileName);
    // Also clears a Cancel left from an earlier run, which would otherwise stop this one at its
    // first page.
    dlgProgress->reset();
    dlgProgress->setRange(0, pages);
    dlgProgress->setValue(0);
    LabelRun::Options options;
    options.outlines = m_outlines;
    // The page is spooled before it is counted, so a cancelled run may already hold pages; Discard
    // below drops them. The callback refers to locals of this method and must not be kept after
    // Print returns.
    options.progress = [&](int page) {
        if (!ResultFileName.isEmpty())
            spool.Add(canvas.Recorded(), page);
        return pageDone(page, pages);
    };
    bool cancelled = false;
    m_labelCount = LabelRun::Print(canvas, CurrLabelRec, m_rows, options, cancelled);
    // The reset clears the dialog's own cancel flag, so the outcome is read from `cancelled`.
    dlgProgress->reset();
    if (cancelled) {
        m_labelCount = 0;
        spool.Discard();
        throw Exception(tr("Report Cancelled. Click on Exit."));
    }
    spool.Finish();
}

// For a run of 3 pages the dialog gets the values 1, 2 and 2. As the dialog is modal, setValue
// also processes events, which lets a click on Cancel arrive before wasCanceled is read.
bool TfmLabelRep::pageDone(int page, int pages)
{
    dlgProgress->setLabelText(tr("Page") + u' ' + QString::number(page) + u' ' + tr("of") + u' '
                              + QString::number(pages));
    // Below the last page: the dialog closes with the run, not with its last page.
    dlgProgress->setValue(std::min(page, pages - 1));
    return !dlgProgress->wasCanceled();
}

void TfmLabelRep::showLabelCount()
{
    lLabelCount->setText(QString::number(m_labelCount));
}

void TfmLabelRep::Preview()
{
    SetRepTitle(tr("Label"));
    TfmRPPBasePrevRep::Preview();
    showLabelCount();
    SBCreateMailer->setEnabled(CanCreateMailer());
}

bool TfmLabelRep::CanCreateMailer() const
{
    if (!LabelRights::MailersAllowed())
        return false;
    // One profile or res card needs the activity window; anything else needs the mailer dialog and
    // at least one profile to write to.
    if (m_request.singleProfNo > 0 || m_request.singleResNo > 0)
        return ActivityWindowOpener::Instance() != nullptr;
    return MailerCreator::Instance() && !mailerTargets().isEmpty();
}

void TfmLabelRep::CreateMailer()
{
    // Asked again here because the method is public; it also ensures that the Instance() pointers
    // used below are not null.
    if (!CanCreateMailer())
        return;
    if (m_request.singleProfNo > 0 || m_request.singleResNo > 0) {
        ActivityWindowOpener::Instance()->CreateNewMailer(m_request.singleProfNo,
                                                          m_request.singleResNo > 0 ? m_request.singleResNo : -1);
        return;
    }
    MailerCreator::Instance()->CreateMailers(this, mailerTargets());
}

QList<MailerTarget> TfmLabelRep::mailerTargets() const
{
    // One mailer per profile labelled, in label order: the travelers' labels of a profile share its mailer.
    QList<qint64> profileNos;
    for (const LabelAddressRow &row : m_rows) {
        const qint64 profileNo = row.value(QStringLiteral("PROFILENO")).toLongLong();
        // A missing or non-numeric PROFILENO reads as 0 and is skipped: 7, 7, 0, 9 gives mailers
        // for 7 and 9.
        if (profileNo > 0 && !profileNos.contains(profileNo))
            profileNos << profileNo;
    }
    if (profileNos.isEmpty())
        profileNos = m_request.profileNos;
    QList<MailerTarget> targets;
    for (qint64 profileNo : std::as_const(profileNos))
        targets << MailerTarget{profileNo, -1};
    return targets;
}

void TfmLabelRep::printWithMailer()
{
    if (CanCreateMailer()
        && MessagePresenter::instance().askYesNo(this, tr("Do you want to track by creating a mailer?")))
        CreateMailer();
    ShowPrintDialog();
}

// The old pages are cleared first, so a failed run leaves the preview empty. The error is passed
// on after ReportCancelled is set, which keeps pageSetup from turning a report that is not there;
// the callers here show the message.
void TfmLabelRep::RunAgain()
{
    ScrollBox1->Clear();
    SetLabelShell();
    ReportCancelled = false;
    try {
        WaitCursorScope wait;
        ReportFiler1.Execute();
    } catch (...) {
        ReportCancelled = true;
        showLabelCount();
        throw;
    }
    ScrollBox1->SetReport(ReportFiler1.Stream());
    showLabelCount();
}

void TfmLabelRep::labelSetup()
{
    if (!m_connection)
        return;
    // A number in the window that cannot be read throws in UpdateLabelRec before CurrLabelRec is
    // changed, so the report keeps its layout.
    try {
        TfmLabelSetup setup(*m_connection, LabelRights::MayChange(), this);
        setup.ShowLabelRec(CurrLabelRec);
        if (setup.exec() != QDialog::Accepted || !setup.ReRunLabel())
            return;
        // The window's values are for this report's runs; layouts are saved only by the set-up's own buttons.
        setup.UpdateLabelRec(CurrLabelRec);
        RunAgain();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmLabelRep::pageSetup()
{
    if (ReportCancelled)
        return;
    // The orientation chosen here is copied back to the layout, as SetLabelShell sets ReportFiler1
    // from it and would turn the sheet back at the next run.
    PageSetupClick();
    // The turned sheet is for this window's runs only: the stored layout keeps its orientation.
    CurrLabelRec.IsLandscape = ReportFiler1.Orientation == QPageLayout::Landscape;
    showLabelCount();
}

void TfmLabelRep::saveWithoutOutlines()
{
    if (m_outlines) {
        // The flag is not set again, so the preview also shows no outlines from here on. If the
        // new run fails or is cancelled, nothing is saved.
        m_outlines = false;
        try {
            RunAgain();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
            return;
        }
    }
    SaveAsPDF();
}

TfmLabelRep *OpenLabelReport(QWidget *parent, TDMAppServerClient &connection, const LabelAddressRequest &request,
                             bool reportMissingDefault)
{
    auto *report = new TfmLabelRep(parent);
    if (!report->GetDefaultLabel(connection)) {
        delete report;
        if (reportMissingDefault)
            MessagePresenter::instance().showError(
            parent, TfmLabelRep::tr("Default Label not found. Please set-up default Label at Global Defaults - Label Setup."));
        return nullptr;
    }
    report->Request() = request;
    // printLabels overwrites the request's sortBy with SortBy(), so the order asked for has to be
    // set on the window as well.
    report->SetSortBy(request.sortBy);
    try {
        report->SetLabelShell();
    } catch (...) {
        delete report;
        throw;
    }
    report->Preview();
    return report;
}
