/*
 * Turns the values of one receipt into a drawn report and brings it to the screen. SetReceipt
 * stores the values, either straight from its caller or from a payment that LoadDuplicate reads
 * back, and Preview then needs them in place, because the title, the file name and the buttons
 * come from them. Preview offers a job to the program's report preview first and otherwise renders
 * a PDF into a private temporary folder. Both routes go through PrepareFiler, which reads branch,
 * client and login agent from the database and hangs the drawing callbacks on the report writer.
 * Those callbacks share one heap-allocated run state, since they are called after PrepareFiler has
 * returned.
 */
#include "features/accounting/ui/tfmreceiptrep.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "data/numberformat.h"
#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/nameaddresslines.h"
#include "features/settings/model/settingscolumns.h"
#include "render/pagesectionmaker.h"
#include "render/recordedreport.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmbranchclient.h"
#include "client/tkscache.h"
#include "platform/desktopopen.h"
#include "platform/exception.h"
#include "util/commonstrings.h"
#include "util/privatetempdir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QProcess>

#include <memory>
#include <tuple>

namespace {

// The class is no QObject and has no tr() of its own, so the context is named here by hand.
QString reportText(const char *source)
{
    return QCoreApplication::translate("TfmReceiptRep", source);
}

/// A file name made of the title: letters, digits, blanks and a few marks only.
QString fileNameOf(const QString &title)
{
    // Letters and digits are judged by Unicode, so a translated title keeps its accented letters.
    // "Receipt: A/B" becomes "Receipt_ A_B.pdf".
    QString name;
    for (const QChar c : title)
        name += c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' ? c : u'_';
    // A title that is empty or made of blanks ends up as "Receipt.pdf"; one made of other marks
    // does not, as these have already become underscores.
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("Receipt") : name) + QStringLiteral(".pdf");
}

/// The report's four sections, made by the caller's maker or as plain text.
struct Sections
{
    // PrepareFiler fills all four before it installs the callbacks, which therefore use them
    // without a null check.
    std::unique_ptr<ReportPageSection> header, footer, repHeader, repFooter;
};

/// Whether a section with page indicator `indicator` prints on page `page`.
bool sectionOnPage(int indicator, int page)
{
    // 0 prints on every page, 1 on the first page, 2 from the second page on; with another value
    // the section prints nowhere.
    return indicator == 0 || (indicator == 1 && page == 1) || (indicator == 2 && page > 1);
}

/// What one run of the receipt draws with: its sections, their layout and the canvas being drawn.
struct ReceiptRun
{
    Sections sections;
    TDMLocalKSInvoicePrint::PageLayout layout;
    // Null until the report header or page header band has run; field values asked for before that
    // count as page 1.
    ReportCanvas *canvas = nullptr;
    /// Where the page footer stands, as the page that ends had it.
    double footerTop = 0;
};

} // namespace

struct TfmReceiptRep::BranchInfo
{
    // Filled once per PrepareFiler. An empty string stands both for an empty column and for a
    // branch that was not read.
    QString name, address, cityStateZip, phone, fax, email, website, businessNo;
};

QString TfmReceiptRep::AgentLogoField()
{
    // The translated caption is itself the key: ImageValue compares field names with it, so
    // sections must name the field through this function.
    return QCoreApplication::translate("ReportCaptions", "Primary Agent Logo");
}

TfmReceiptRep::TfmReceiptRep(Sources sources)
    : m_sources(std::move(sources))
{
}

TfmReceiptRep::~TfmReceiptRep() = default;

QString TfmReceiptRep::AlwaysIncludedRemarks(DataSet *remarks)
{
    // A missing or closed data set counts as one without remarks.
    if (!remarks || !remarks->isActive())
        return {};
    QStringList lines;
    DataSet copy;
    // The loop moves through a clone, so the caller's own data set stays on its current row.
    copy.cloneCursor(*remarks, true);
    for (copy.first(); !copy.eof(); copy.next())
        if (copy.fieldByName(SettingsTables::ItinInvRemarksCols::AlwaysInclude).asString() == QLatin1String("Y"))
            lines << copy.fieldByName(SettingsTables::ItinInvRemarksCols::Remarks).asString().trimmed();
    // A marked row with a blank remark still adds an empty line.
    return lines.join(u'\n');
}

void TfmReceiptRep::SetReceipt(qint64 ProfNoKey, qint64 BranchNo, qint64 ReceiptNumber, const QString &Group,
                               const QString &ProfABN, const QString &Amount, const QString &PayType,
                               const QString &PayNo, const QString &Remarks, const QString &BankCurrency,
                               const QString &BankAmount, const QDateTime &ReceiptDate, ReceiptTexts::Mode Mode,
                               DataSet *cdsClientRem, DataSet *cdsAgentRem)
{
    // Amounts arrive as finished text and are printed as given. The client and agent data are not
    // touched here; they are read when the report runs.
    m_profNoKey = ProfNoKey;
    m_branchNo = BranchNo;
    m_receiptNumber = ReceiptNumber;
    m_group = Group;
    m_profABN = ProfABN;
    m_amount = Amount;
    m_payType = PayType;
    m_payNo = PayNo;
    m_branchRemarks = Remarks;
    m_bankCurrency = BankCurrency;
    m_bankAmount = BankAmount;
    m_receiptDate = ReceiptDate;
    m_mode = Mode;
    m_title = ReceiptTexts::Title(Mode);
    // The remark sets are turned into text at once and not kept, so the caller may close them
    // after this call, even if the report is laid out again later.
    m_clientRemarks = AlwaysIncludedRemarks(cdsClientRem);
    m_agentRemarks = AlwaysIncludedRemarks(cdsAgentRem);
}

void TfmReceiptRep::PreviewReceipt(qint64 ProfNoKey, qint64 BranchNo, qint64 ReceiptNumber, const QString &Group,
                                   const QString &ProfABN, const QString &Amount, const QString &PayType,
                                   const QString &PayNo, const QString &Remarks, const QString &BankCurrency,
                                   const QString &BankAmount, const QDateTime &ReceiptDate, ReceiptTexts::Mode Mode,
                                   DataSet *cdsClientRem, DataSet *cdsAgentRem)
{
    SetReceipt(ProfNoKey, BranchNo, ReceiptNumber, Group, ProfABN, Amount, PayType, PayNo, Remarks, BankCurrency,
               BankAmount, ReceiptDate, Mode, cdsClientRem, cdsAgentRem);
    Preview();
}

void TfmReceiptRep::LoadDuplicate(qint64 ProfNoKey, qint64 PayNoKey, const QString &ProfABN,
                                  DataSet *cdsClientRem, DataSet *cdsAgentRem)
{
    qint64 receiptNumber = 0;
    QString group, payMethod, payNo, invoiceRemarks, payRemarks, currency;
    QDateTime issueDate;
    qint64 equivAmount = 0;
    qint64 amount = 0;
    qint64 branchNo = 0;
    // Without a connection the locals keep their starting values, which gives a duplicate with
    // number 0, zero amounts and no date.
    if (m_sources.connection) {
        auto select = CreateClientDM<TdmSelectInvoiceClient>(m_sources.connection);
        select->GetReceipt(PayNoKey, receiptNumber, group, payMethod, payNo, invoiceRemarks, payRemarks, currency,
                           issueDate, equivAmount, amount, branchNo);
    }
    // The form of payment comes back as a number in text form. Empty or non-numeric text leaves
    // `known` false, and the payment type is then printed empty instead of as method 0.
    bool known = false;
    const int method = payMethod.toInt(&known);
    // The invoice remarks win; the payment's own remarks are used when the invoice has none or
    // just blanks.
    const QString remarks = invoiceRemarks.trimmed().isEmpty() ? payRemarks.trimmed() : invoiceRemarks.trimmed();
    // Mind the order of the two sums: equivAmount becomes the receipt total, amount the sum in the
    // bank's currency.
    SetReceipt(ProfNoKey, branchNo, receiptNumber, group, ProfABN, FormatCents(equivAmount),
               known ? ReceiptTexts::PayMethodCaption(method) : QString(), payNo, remarks, currency,
               FormatCents(amount), issueDate, ReceiptTexts::Mode::Duplicate, cdsClientRem, cdsAgentRem);
}

void TfmReceiptRep::ReprintReceipt(qint64 ProfNoKey, qint64 PayNoKey, const QString &ProfABN,
                                   DataSet *cdsClientRem, DataSet *cdsAgentRem)
{
    LoadDuplicate(ProfNoKey, PayNoKey, ProfABN, cdsClientRem, cdsAgentRem);
    Preview();
}

TfmReceiptRep::PreviewButtons TfmReceiptRep::Buttons() const
{
    PreviewButtons buttons;
    // A draft can be looked at but not printed, mailed or opened as a file.
    const bool draft = m_mode == ReceiptTexts::Mode::Draft;
    buttons.print = !draft;
    buttons.email = !draft;
    buttons.view = !draft;
    buttons.attach = false;
    return buttons;
}

void TfmReceiptRep::loadBranch(BranchInfo &branch) const
{
    if (!m_sources.connection || m_branchNo <= 0)
        return;
    // A branch that cannot be read prints empty branch fields.
    try {
        auto module = CreateClientDM<TdmBranchClient>(m_sources.connection);
        module->LoadBranch(m_branchNo);
        DataSet &row = module->GetMainQueryDataset();
        if (!row.isEmpty()) {
            // A column absent from the row yields an empty text instead of an error. The lambda
            // refers to `row`, so it is used before the row is closed.
            const auto value = [&row](const char *name) {
                const Field *field = row.findField(QLatin1String(name));
                return field ? field->asString() : QString();
            };
            branch.name = value("NAME");
            branch.address = value("ADDRESS");
            branch.cityStateZip = value("CITYSTZIP");
            branch.phone = value("PHONE");
            branch.fax = value("FAX");
            branch.email = value("EMAIL");
            branch.website = value("WEBSITE");
            // The branch's business number is kept in the MISC1 column; fieldValue also passes it
            // on as Misc1 of the invoice record.
            branch.businessNo = value("MISC1");
        }
        row.close();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Receipt report: branch %1 not read: %2").arg(m_branchNo).arg(messageOf(error)));
    }
}

void TfmReceiptRep::loadClient()
{
    // Cleared first because the same object may run several times, and a failed read must not
    // leave the previous run's client on the receipt.
    m_client.clear();
    m_billTo.clear();
    m_shipTo.clear();
    if (!m_sources.connection || m_profNoKey <= 0)
        return;
    try {
        auto profiles = CreateClientDM<TdmSelectProfileClient>(m_sources.connection);
        // Stored before the addresses are queried: if that query fails, the client's fields still
        // print and just the address blocks stay empty.
        m_client = profiles->GetProfileTexts(m_profNoKey);
        TBillShipAddresses addresses;
        profiles->QueryBillShipAddresses(m_profNoKey, addresses);
        m_billTo = NameAddressLines::BillToBlock(addresses);
        m_shipTo = NameAddressLines::ShipToBlock(addresses);
    } catch (const std::exception &error) {
        DebugLog().Add(
            QStringLiteral("Receipt report: profile %1 not read: %2").arg(m_profNoKey).arg(messageOf(error)));
    }
}

void TfmReceiptRep::loadLoginAgent()
{
    // Reset before the early return, so that a login without an agent leaves AgentName empty and
    // fieldValue falls back to the user's name.
    m_loginAgent = ReportAgentRec();
    if (!m_sources.connection || m_sources.loginAgentNo <= 0)
        return;
    try {
        auto print = CreateClientDM<TDMLocalKSInvoicePrint>(m_sources.connection);
        m_loginAgent = print->GetAgentRec(m_sources.loginAgentNo);
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Receipt report: login agent %1 not read: %2")
                           .arg(m_sources.loginAgentNo)
                           .arg(messageOf(error)));
    }
}

QString TfmReceiptRep::fieldValue(const QString &name, int page, const BranchInfo &branch) const
{
    // Names are compared with the translated captions, so a design's fields must carry the
    // captions of the current language. Branch fields are tried first.
    const std::pair<const char *, QString> branchFields[] = {
        {"Branch Name", branch.name},       {"Branch Address", branch.address},
        {"Branch City/State/Zip", branch.cityStateZip}, {"Branch Phone", branch.phone},
        {"Branch Fax", branch.fax},         {"Branch Email", branch.email},
        {"Branch Website", branch.website},
    };
    for (const auto &[fieldName, value] : branchFields)
        if (name == QCoreApplication::translate("ReportCaptions", fieldName))
            return value;
    // The login agent's name; a login without an agent profile prints its user's name.
    const QString agentName = m_loginAgent.AgentName.isEmpty() ? m_sources.agentName : m_loginAgent.AgentName;
    // The receipt borrows an invoice record so that the invoice captions for number, date and
    // group can serve it too.
    ReportInvoiceRec invoice;
    // A draft has number 0 and prints no number; 10250 prints as "10250".
    invoice.InvoiceNumber = m_receiptNumber > 0 ? QString::number(m_receiptNumber) : QString();
    invoice.IssueDate = m_receiptDate;
    invoice.InvGroup = m_group;
    invoice.Misc1 = branch.businessNo;
    QString value;
    // The first look-up that recognises the name ends the chain, so the order decides when two of
    // them know the same caption. A name unknown to all of them prints empty.
    if (ReportCaptions::VATCaptionValue(name, m_profABN, branch.businessNo, value)
        || ReportCaptions::HeaderCaptionValue(page, m_title, agentName, name, value)
        || ReportCaptions::ReceiptCaptionValue(branch.businessNo, m_billTo, m_shipTo, m_sources.userLoginName, name,
                                               value)
        || ReportCaptions::InvoiceCaptionValue(m_client, name, invoice, {}, m_loginAgent, {}, value))
        return value;
    return {};
}

void TfmReceiptRep::PrepareFiler(ReportFiler &filer)
{
    // A fresh state for each preparation, held by the band callbacks and the field callback, so it
    // lives as long as the report writer keeps them.
    auto run = std::make_shared<ReceiptRun>();
    Sections &sections = run->sections;
    for (auto *section : {&sections.header, &sections.footer, &sections.repHeader, &sections.repFooter}) {
        *section = m_sources.makeSection ? m_sources.makeSection() : nullptr;
        if (!*section)
            *section = std::make_unique<TextPageSection>(QStringList{AgentLogoField()});
    }
    TDMLocalKSInvoicePrint::PageLayout &layout = run->layout;
    // Starting margins, which stay in force without a connection; the call below receives the
    // layout to fill in the branch's own.
    layout.L = 0.5;
    layout.T = 1.0;
    layout.R = 0.5;
    layout.B = 1.0;
    if (m_sources.connection)
        TDMLocalKSInvoicePrint::CacheReceiptHeaderFooter(*m_sources.connection, m_branchNo, *sections.header,
                                                         *sections.footer, *sections.repHeader, *sections.repFooter,
                                                         layout);
    auto branch = std::make_shared<BranchInfo>();
    loadBranch(*branch);
    loadClient();
    loadLoginAgent();

    filer.LeftMargin = layout.L;
    filer.TopMargin = layout.T;
    filer.RightMargin = layout.R;
    // The section heights count, so the designs must be loaded by now. With a margin of 1.0, a
    // footer of 0.5 and a report footer of 0.25, the body ends 1.0 + 0.5 + 0.25 + 0.25 = 2.0 above
    // the page's lower edge, the last 0.25 being the gap above the footers.
    filer.BottomMargin = layout.B + sections.footer->MaxHeight() + sections.repFooter->MaxHeight() + 0.25;
    filer.Orientation = QPageLayout::Portrait;
    // Holds a plain `this`, as OnPrint does, so this object must outlive the run of the report
    // writer. ReportJob meets that with a copy of its own.
    filer.FieldValue = [this, run, branch](const QString &name) {
        return fieldValue(name, run->canvas ? run->canvas->CurrentPage() : 1, *branch);
    };
    filer.ImageValue = [logo = m_sources.agentLogo](const QString &name) {
        return name == AgentLogoField() ? logo : QImage();
    };
    const auto bodyFont = [](ReportCanvas &c) { c.SetFont(QStringLiteral("Arial"), 10); };
    filer.Bands.reportHeader = [run](ReportCanvas &c) {
        // Set before drawing, since the fields inside the section ask for the current page.
        run->canvas = &c;
        run->sections.repHeader->DrawTo(c, c.LeftMargin, c.TopMargin);
        // Moving YPos down makes the page header of the first page start below the report header.
        c.YPos += run->sections.repHeader->MaxHeight();
    };
    filer.Bands.pageHeader = [run, bodyFont](ReportCanvas &c) {
        run->canvas = &c;
        if (sectionOnPage(run->layout.HeaderPageInd, c.CurrentPage())) {
            run->sections.header->DrawTo(c, c.LeftMargin, c.YPos);
            c.YPos += run->sections.header->MaxHeight();
        }
        // The section may have left another font behind, so the body font is set again before the
        // line advance.
        bodyFont(c);
        c.NewLine();
    };
    filer.Bands.pageFooter = [run, bodyFont](ReportCanvas &c) {
        // Taken before the margin changes below. On a page 11 high with a bottom margin of 2.0,
        // the footer starts at 11 - 2.0 + 0.25 = 9.25.
        run->footerTop = c.PageHeight() - c.BottomMargin + 0.25;
        if (sectionOnPage(run->layout.FooterPageInd, c.CurrentPage())) {
            run->sections.footer->DrawTo(c, c.LeftMargin, run->footerTop);
            // Printed on the first page only: the later pages use its room.
            if (run->layout.FooterPageInd == 1)
                c.BottomMargin -= run->sections.footer->MaxHeight();
        }
        bodyFont(c);
    };
    filer.Bands.reportFooter = [run, bodyFont](ReportCanvas &c) {
        // Needs the page footer of this page to have run. With a 0.5 footer on the first page
        // alone, the margin has already shrunk from 2.0 to 1.5, so 11 - 1.5 + 0.25 = 9.75 is right
        // on every page; adding the footer height again would put later pages too low. Otherwise
        // the margin is unchanged and 9.25 + 0.5 gives the same 9.75.
        const double top = run->layout.FooterPageInd == 1 ? c.PageHeight() - c.BottomMargin + 0.25
                                                          : run->footerTop + run->sections.footer->MaxHeight();
        run->sections.repFooter->DrawTo(c, c.LeftMargin, top);
        bodyFont(c);
    };
    filer.OnPrint = [this, bodyFont](ReportCanvas &c) {
        bodyFont(c);
        // The top of the body on the first page, below the headers.
        const double bodyTop = c.YPos;
        // A line that no longer fits above the footers goes to the next page.
        const auto line = [&c, bodyTop](double x, const QString &text) {
            // The comparison with bodyTop stops a line at the very top of the body from asking for
            // yet another page; the tiny tolerance absorbs rounding in the positions.
            if (c.LinesLeft() < 1 && c.YPos > bodyTop + 1e-9)
                c.NewPage();
            c.TextAt(x, c.YPos, text);
        };
        const double tab = c.LeftMargin + 0.5;
        c.NewLine();
        line(tab, reportText("Receipt Total") + QStringLiteral(": "));
        const QString sign = ReceiptTexts::CurrencySign(m_sources.edition, m_sources.agencyCurrency, m_bankCurrency);
        // `line` does not advance, so label and total share one line until NewLine; the total
        // stands 2 to the right of the label.
        line(tab + 2, ReceiptTexts::TotalText(sign, m_amount, m_sources.agencyCurrency, m_bankCurrency, m_bankAmount));
        c.NewLine();
        line(tab, ReceiptTexts::PaidByText(m_payType, m_payNo));
        c.NewLine();
        c.NewLine();
        // Keeps the remarks 0.5 inside the right margin, matching the indent on the left.
        const double memoRight = c.PageWidth() - c.RightMargin - 0.5;
        // Branch, client, agent is the printed order. An empty block is skipped together with its
        // blank line, so no gap shows.
        for (const QString *block : {&m_branchRemarks, &m_clientRemarks, &m_agentRemarks}) {
            if (block->isEmpty())
                continue;
            c.PrintMemo(*block, TabJustify::Left, tab, memoRight, true);
            c.NewLine();
        }
    };
}

std::function<void(ReportFiler &)> TfmReceiptRep::ReportJob() const
{
    // The preview lays the receipt out again (page set-up) after this form has gone: a copy of its values does.
    const std::shared_ptr<TfmReceiptRep> copy(new TfmReceiptRep(*this));
    // PrepareFiler runs on the copy, so the `this` in its callbacks is the copy's. The returned
    // function owns it and must be kept until the report writer has finished.
    return [copy](ReportFiler &filer) { copy->PrepareFiler(filer); };
}

int TfmReceiptRep::RenderPdf(const QString &fileName)
{
    // Without a GUI application there is no cursor to change, and the report still renders.
    const QApplication *gui = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack
    {
        // The destructor puts the cursor back even when preparing, running or saving the report
        // throws.
        bool on;
        ~CursorBack()
        {
            if (on)
                QApplication::restoreOverrideCursor();
        }
    } cursorBack{gui != nullptr};

    ReportFiler filer;
    PrepareFiler(filer);
    // Execute calls the bands and the body; the stream holds the pages to save and count after
    // that.
    filer.Execute();
    filer.Stream()->SaveAsPdf(fileName);
    return filer.Stream()->PageCount();
}

void TfmReceiptRep::Preview()
{
    // When showReport accepts the receipt, no file is made here. An unset or declining showReport
    // leads on to the PDF.
    if (m_sources.showReport && m_sources.showReport(m_title, Buttons(), ReportJob()))
        return;
    // The folder lives until the viewer is done with the file (or the program ends).
    auto folder = std::make_shared<PrivateTempDir>(QStringLiteral("CS"));
    // Holds the folder by shared pointer, so the folder object survives this function for as long
    // as a viewer keeps the callback.
    const auto removeFolder = [folder] { folder->remove(); };
    QString file;
    try {
        file = folder->createFile(fileNameOf(m_title));
        RenderPdf(file);
    } catch (...) {
        // No viewer will get to call the clean-up after a failure, so the folder goes here and the
        // error travels on unchanged.
        removeFolder();
        throw;
    }
    if (m_sources.showPdf)
        m_sources.showPdf(file, Buttons(), removeFolder);
    else
        OpenPdfWithDesktop(file, removeFolder);
}

TfmReceiptRep::Sources ReceiptReportSources(TKSCache &cache)
{
    TfmReceiptRep::Sources sources;
    // Borrowed from the cache, which must therefore outlive the report and the copies made by
    // ReportJob.
    sources.connection = &cache.DMAppServerClient();
    sources.edition = GlobalConstsCountryEdition;
    sources.agencyCurrency = cache.GlobalSettings().AgencyCurrCode();
    sources.agentName = cache.MyLogin().UserName();
    sources.userLoginName = cache.MyLogin().LoginName();
    sources.loginAgentNo = cache.MyLogin().DefAgentProfile_LinkNo();
    sources.agentLogo = cache.MyLogin().AgentLogo();
    sources.makeSection = PageSectionMaker::Hook({TfmReceiptRep::AgentLogoField()});
    sources.showReport = [](const QString &title, const TfmReceiptRep::PreviewButtons &buttons,
                            std::function<void(ReportFiler &)> run) {
        // Looked up at each preview, not when the sources are built, so a viewer installed later
        // is still found.
        ReceiptPdfViewer *viewer = ReceiptPdfViewer::Instance();
        if (!viewer)
            return false;
        viewer->ShowReport(title, buttons, std::move(run));
        return true;
    };
    // Without the report preview (no reports feature installed) the desktop's PDF program shows the file.
    sources.showPdf = [](const QString &pdf, const TfmReceiptRep::PreviewButtons &, std::function<void()> done) {
        // The desktop's program cannot be told which buttons to offer, so they are dropped on this
        // path.
        OpenPdfWithDesktop(pdf, std::move(done));
    };
    return sources;
}

void OpenPdfWithDesktop(const QString &pdf, std::function<void()> done)
{
    const DesktopHandler handler = FindDesktopHandler(pdf);
    if (handler.command.isEmpty()) {
        // Called before throwing, so the caller's clean-up happens even though nothing was opened.
        done();
        throw Exception(QStringLiteral("Unable to open \"") + pdf + QStringLiteral("\": no program opens PDF files."));
    }
    // Owned by the application, because the process has to outlive this function.
    auto *process = new QProcess(QCoreApplication::instance());
    // Both the program's end and the application's end may call `finish`. The shared function is
    // emptied after its first call, so `done` runs once: if the viewer closes first, quitting
    // finds nothing left to do.
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    const auto finish = [shared] {
        if (*shared) {
            (*shared)();
            *shared = nullptr;
        }
    };
    // A launcher hands the file on and ends at once: the file is then kept until the program ends.
    if (handler.waitable)
        QObject::connect(process, &QProcess::finished, process, [process, finish] {
            finish();
            process->deleteLater();
        });
    else
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // Whatever the program does, the folder goes when this program ends.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                     finish);
    // Started after the connections are made, so that a program which ends at once is still
    // noticed. The first part of the command is the program, the rest its arguments.
    process->start(handler.command.first(), handler.command.mid(1));
    // A process that fails to start does not emit `finished`, so the clean-up and the deletion are
    // done by hand here.
    if (!process->waitForStarted()) {
        finish();
        process->deleteLater();
        throw Exception(QStringLiteral("Unable to open \"") + pdf + QStringLiteral("\""));
    }
}
