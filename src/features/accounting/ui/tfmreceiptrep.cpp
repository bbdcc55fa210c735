#include "features/accounting/ui/tfmreceiptrep.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "data/numberformat.h"
#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/nameaddresslines.h"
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
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>

#include <memory>
#include <tuple>

namespace {

constexpr double ReceiptPageWidth = 8.5;
constexpr double ReceiptPageHeight = 11.0;
constexpr int ReceiptDpi = 300;

QString reportText(const char *source)
{
    return QCoreApplication::translate("TfmReceiptRep", source);
}

/// A file name made of the title: letters, digits, blanks and a few marks only.
QString fileNameOf(const QString &title)
{
    QString name;
    for (const QChar c : title)
        name += c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' ? c : u'_';
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("Receipt") : name) + QStringLiteral(".pdf");
}

/// The report's four sections, made by the caller's maker or as plain text.
struct Sections
{
    std::unique_ptr<ReportPageSection> header, footer, repHeader, repFooter;
};

/// Draws the body lines page by page, keeping the position in inches.
class ReceiptPage
{
public:
    ReceiptPage(QPdfWriter &writer, QPainter &painter, Sections &sections,
                const TDMLocalKSInvoicePrint::PageLayout &layout, std::function<QString(const QString &, int)> field,
                std::function<QImage(const QString &)> image)
        : m_writer(writer)
        , m_painter(painter)
        , m_sections(sections)
        , m_layout(layout)
        , m_field(std::move(field))
        , m_image(std::move(image))
        , m_font(QStringLiteral("Arial"), 10)
    {
        m_bottom = layout.B + sections.footer->MaxHeight() + sections.repFooter->MaxHeight() + 0.25;
        m_painter.setFont(m_font);
        m_lineHeight = QFontMetricsF(m_font, &m_writer).lineSpacing() / ReceiptDpi;
        beginPage();
    }

    int page() const { return m_page; }
    double left() const { return m_layout.L; }
    double right() const { return ReceiptPageWidth - m_layout.R; }

    void newLine()
    {
        m_y += m_lineHeight;
    }
    /// Draws one line of text at `x` inches, `width` inches wide, on the current line.
    void drawText(double x, double width, const QString &line)
    {
        ensureRoom();
        m_painter.setFont(m_font);
        m_painter.drawText(QRectF(x * ReceiptDpi, m_y * ReceiptDpi, width * ReceiptDpi, m_lineHeight * ReceiptDpi),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    }
    /// A memo between `x1` and `x2` inches: wrapped lines, continued on the next page when the column is full.
    void drawMemo(double x1, double x2, const QString &memo)
    {
        const QFontMetricsF metrics(m_font, &m_writer);
        const double width = (x2 - x1) * ReceiptDpi;
        for (const QString &paragraph : memo.split(u'\n')) {
            for (const QString &line : wrap(metrics, paragraph, width)) {
                drawText(x1, x2 - x1, line);
                newLine();
            }
        }
    }
    void finish()
    {
        endPage(true);
    }

private:
    bool allowed(int indicator) const
    {
        return indicator == 0 || (indicator == 1 && m_page == 1) || (indicator == 2 && m_page > 1);
    }
    void ensureRoom()
    {
        if (m_y + m_lineHeight <= ReceiptPageHeight - m_bottom + 1e-9 || m_y <= m_bodyTop + 1e-9)
            return;
        endPage(false);
        m_writer.newPage();
        ++m_page;
        beginPage();
    }
    void drawSection(ReportPageSection &section, double top)
    {
        SectionCanvas canvas;
        canvas.painter = &m_painter;
        canvas.dpi = ReceiptDpi;
        canvas.page = m_page;
        const int page = m_page;
        canvas.field = [this, page](const QString &name) { return m_field(name, page); };
        canvas.image = m_image;
        section.Draw(canvas, m_layout.L, top);
    }
    void beginPage()
    {
        m_y = m_layout.T;
        if (m_page == 1) {
            drawSection(*m_sections.repHeader, m_layout.T);
            m_y += m_sections.repHeader->MaxHeight();
        }
        if (allowed(m_layout.HeaderPageInd)) {
            drawSection(*m_sections.header, m_y);
            m_y += m_sections.header->MaxHeight();
        }
        m_painter.setFont(m_font);
        newLine();
        m_bodyTop = m_y;
    }
    void endPage(bool last)
    {
        const double footerTop = ReceiptPageHeight - m_bottom + 0.25;
        if (allowed(m_layout.FooterPageInd)) {
            drawSection(*m_sections.footer, footerTop);
            // Printed on the first page only: the later pages use its room.
            if (m_layout.FooterPageInd == 1)
                m_bottom -= m_sections.footer->MaxHeight();
        }
        if (last) {
            const double top = m_layout.FooterPageInd == 1 ? ReceiptPageHeight - m_bottom + 0.25
                                                           : footerTop + m_sections.footer->MaxHeight();
            drawSection(*m_sections.repFooter, top);
        }
        m_painter.setFont(m_font);
    }
    static QStringList wrap(const QFontMetricsF &metrics, const QString &paragraph, double width)
    {
        if (paragraph.isEmpty())
            return {QString()};
        QStringList lines;
        QString line;
        for (const QString &word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
        return lines;
    }

    QPdfWriter &m_writer;
    QPainter &m_painter;
    Sections &m_sections;
    TDMLocalKSInvoicePrint::PageLayout m_layout;
    std::function<QString(const QString &, int)> m_field;
    std::function<QImage(const QString &)> m_image;
    QFont m_font;
    double m_lineHeight = 0;
    double m_bottom = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    int m_page = 1;
};

} // namespace

struct TfmReceiptRep::BranchInfo
{
    QString name, address, cityStateZip, phone, fax, email, website, businessNo;
};

QString TfmReceiptRep::AgentLogoField()
{
    return QCoreApplication::translate("ReportCaptions", "Primary Agent Logo");
}

TfmReceiptRep::TfmReceiptRep(Sources sources)
    : m_sources(std::move(sources))
{
}

TfmReceiptRep::~TfmReceiptRep() = default;

QString TfmReceiptRep::AlwaysIncludedRemarks(DataSet *remarks)
{
    if (!remarks || !remarks->isActive())
        return {};
    QStringList lines;
    DataSet copy;
    copy.cloneCursor(*remarks, true);
    for (copy.first(); !copy.eof(); copy.next())
        if (copy.fieldByName(QStringLiteral("ALWAYSINCLUDE")).asString() == QLatin1String("Y"))
            lines << copy.fieldByName(QStringLiteral("REMARKS")).asString().trimmed();
    return lines.join(u'\n');
}

void TfmReceiptRep::SetReceipt(qint64 ProfNoKey, qint64 BranchNo, qint64 ReceiptNumber, const QString &Group,
                               const QString &ProfABN, const QString &Amount, const QString &PayType,
                               const QString &PayNo, const QString &Remarks, const QString &BankCurrency,
                               const QString &BankAmount, const QDateTime &ReceiptDate, ReceiptTexts::Mode Mode,
                               DataSet *cdsClientRem, DataSet *cdsAgentRem)
{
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
    if (m_sources.connection) {
        auto select = CreateClientDM<TdmSelectInvoiceClient>(m_sources.connection);
        select->GetReceipt(PayNoKey, receiptNumber, group, payMethod, payNo, invoiceRemarks, payRemarks, currency,
                           issueDate, equivAmount, amount, branchNo);
    }
    bool known = false;
    const int method = payMethod.toInt(&known);
    const QString remarks = invoiceRemarks.trimmed().isEmpty() ? payRemarks.trimmed() : invoiceRemarks.trimmed();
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
            branch.businessNo = value("MISC1");
        }
        row.close();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Receipt report: branch %1 not read: %2").arg(m_branchNo).arg(messageOf(error)));
    }
}

void TfmReceiptRep::loadClient()
{
    m_client.clear();
    m_billTo.clear();
    m_shipTo.clear();
    if (!m_sources.connection || m_profNoKey <= 0)
        return;
    try {
        auto profiles = CreateClientDM<TdmSelectProfileClient>(m_sources.connection);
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
    ReportInvoiceRec invoice;
    invoice.InvoiceNumber = m_receiptNumber > 0 ? QString::number(m_receiptNumber) : QString();
    invoice.IssueDate = m_receiptDate;
    invoice.InvGroup = m_group;
    invoice.Misc1 = branch.businessNo;
    QString value;
    if (ReportCaptions::VATCaptionValue(name, m_profABN, branch.businessNo, value)
        || ReportCaptions::HeaderCaptionValue(page, m_title, agentName, name, value)
        || ReportCaptions::ReceiptCaptionValue(branch.businessNo, m_billTo, m_shipTo, m_sources.userLoginName, name,
                                               value)
        || ReportCaptions::InvoiceCaptionValue(m_client, name, invoice, {}, m_loginAgent, {}, value))
        return value;
    return {};
}

int TfmReceiptRep::RenderPdf(const QString &fileName)
{
    const QApplication *gui = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack
    {
        bool on;
        ~CursorBack()
        {
            if (on)
                QApplication::restoreOverrideCursor();
        }
    } cursorBack{gui != nullptr};

    Sections sections;
    for (auto *section : {&sections.header, &sections.footer, &sections.repHeader, &sections.repFooter}) {
        *section = m_sources.makeSection ? m_sources.makeSection() : nullptr;
        if (!*section)
            *section = std::make_unique<TextPageSection>(QStringList{AgentLogoField()});
    }
    TDMLocalKSInvoicePrint::PageLayout layout;
    layout.L = 0.5;
    layout.T = 1.0;
    layout.R = 0.5;
    layout.B = 1.0;
    if (m_sources.connection)
        TDMLocalKSInvoicePrint::CacheReceiptHeaderFooter(*m_sources.connection, m_branchNo, *sections.header,
                                                         *sections.footer, *sections.repHeader, *sections.repFooter,
                                                         layout);
    BranchInfo branch;
    loadBranch(branch);
    loadClient();
    loadLoginAgent();

    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(ReceiptDpi);
    writer.setTitle(m_title);
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(QStringLiteral("Unable to create file \"") + fileName + u'"');

    ReceiptPage page(
        writer, painter, sections, layout,
        [this, &branch](const QString &name, int number) { return fieldValue(name, number, branch); },
        [this](const QString &name) {
            return name == AgentLogoField() ? m_sources.agentLogo : QImage();
        });
    const double tab = page.left() + 0.5;
    page.newLine();
    page.drawText(tab, 2, reportText("Receipt Total") + QStringLiteral(": "));
    const QString sign = ReceiptTexts::CurrencySign(m_sources.edition, m_sources.agencyCurrency, m_bankCurrency);
    page.drawText(tab + 2, 5.5,
                  ReceiptTexts::TotalText(sign, m_amount, m_sources.agencyCurrency, m_bankCurrency, m_bankAmount));
    page.newLine();
    page.drawText(tab, 7.5, ReceiptTexts::PaidByText(m_payType, m_payNo));
    page.newLine();
    page.newLine();
    const double memoRight = page.right() - 0.5;
    for (const QString *block : {&m_branchRemarks, &m_clientRemarks, &m_agentRemarks}) {
        if (block->isEmpty())
            continue;
        page.drawMemo(tab, memoRight, *block);
        page.newLine();
    }
    page.finish();
    const int pages = page.page();
    painter.end();
    return pages;
}

void TfmReceiptRep::Preview()
{
    // The folder lives until the viewer is done with the file (or the program ends).
    auto folder = std::make_shared<PrivateTempDir>(QStringLiteral("CS"));
    const auto removeFolder = [folder] { folder->remove(); };
    QString file;
    try {
        file = folder->createFile(fileNameOf(m_title));
        RenderPdf(file);
    } catch (...) {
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
    sources.connection = &cache.DMAppServerClient();
    sources.edition = GlobalConstsCountryEdition;
    sources.agencyCurrency = cache.GlobalSettings().AgencyCurrCode();
    sources.agentName = cache.MyLogin().UserName();
    sources.userLoginName = cache.MyLogin().LoginName();
    sources.loginAgentNo = cache.MyLogin().DefAgentProfile_LinkNo();
    sources.agentLogo = cache.MyLogin().AgentLogo();
    sources.showPdf = [](const QString &pdf, const TfmReceiptRep::PreviewButtons &buttons,
                         std::function<void()> done) {
        ReceiptPdfViewer *viewer = ReceiptPdfViewer::Instance();
        if (!viewer) {
            OpenPdfWithDesktop(pdf, std::move(done));
            return;
        }
        viewer->Show(pdf, QFileInfo(pdf).completeBaseName(), buttons, std::move(done));
    };
    return sources;
}

void OpenPdfWithDesktop(const QString &pdf, std::function<void()> done)
{
    const DesktopHandler handler = FindDesktopHandler(pdf);
    if (handler.command.isEmpty()) {
        done();
        throw Exception(QStringLiteral("Unable to open \"") + pdf + QStringLiteral("\": no program opens PDF files."));
    }
    auto *process = new QProcess(QCoreApplication::instance());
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
    process->start(handler.command.first(), handler.command.mid(1));
    if (!process->waitForStarted()) {
        finish();
        process->deleteLater();
        throw Exception(QStringLiteral("Unable to open \"") + pdf + QStringLiteral("\""));
    }
}
