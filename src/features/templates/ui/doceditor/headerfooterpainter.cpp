/*
 * Finds the text and pictures for header and footer fields and draws the four designs in the
 * margins of one page. The painter gives each section a canvas whose callbacks ask
 * HeaderFooterFields for a value or an image by caption, so the fields must already hold the
 * letter's record when a page is painted. SetRecord only notes the branch number, and the branch
 * is loaded when a "Profile Branch" field first needs it. The painter keeps references to the
 * designs and the fields, so both must outlive it.
 */
#include "features/templates/ui/doceditor/headerfooterpainter.h"

#include "data/dataset/dataset.h"
#include "features/reports/client/headerfooterfuncs.h"
#include "features/reports/client/rppfuncs.h"
#include "features/templates/ui/doceditor/doctempeditorsources.h"
#include "features/templates/ui/doceditor/templatedesigns.h"
#include "render/reportpagesection.h"

namespace {

constexpr double TwipsPerInch = 1440;
const QString ProfileBranchPrefix = QStringLiteral("Profile Branch ");

} // namespace

HeaderFooterFields::HeaderFooterFields(const DocumentMergeSources &sources)
    : m_sources(sources)
    , m_userBranch(std::make_unique<DataSet>())
    , m_recordBranch(std::make_unique<DataSet>())
{
}

HeaderFooterFields::~HeaderFooterFields() = default;

void HeaderFooterFields::LoadUserBranch()
{
    // A new data set replaces the old one, so no values of an earlier branch remain even without a
    // loader. The agent's name is dropped too and is asked for again by the next field.
    m_userBranch = std::make_unique<DataSet>();
    m_agentName.reset();
    if (m_sources.loadBranch)
        m_sources.loadBranch(m_sources.userBranchNo, *m_userBranch);
}

void HeaderFooterFields::SetRecord(qint64 branchNo, const TPrimAgentInfo &primaryAgent)
{
    m_recordBranchNo = branchNo;
    m_primaryAgentName = primaryAgent.Name;
}

QString HeaderFooterFields::Value(const QString &caption, int page)
{
    QString value;
    // The same variable goes through the branch lookup, the report lookup, the page number and
    // then the record's own fields, so a later step can replace what an earlier one left. A branch
    // that is not active is passed as null.
    HeaderFooterFuncs::GetBranchFieldValue(m_userBranch->isActive() ? m_userBranch.get() : nullptr, caption, value);
    RPPFuncs::GetHeaderFooterFieldValue(nullptr, QString(), caption, value, agentName());
    // The lookups above are not given the page, so the number is filled in here from the page
    // being painted.
    if (caption == u"Page No.")
        value = QString::number(page);
    return profileBranchValue(caption, value);
}

const QString &HeaderFooterFields::agentName()
{
    // Read once: every field of every page asks for it, and it is a query.
    if (!m_agentName)
        m_agentName = m_sources.agentName ? m_sources.agentName() : QString();
    return *m_agentName;
}

QString HeaderFooterFields::profileBranchValue(const QString &caption, const QString &value)
{
    if (caption == u"Primary Agent Name")
        return m_primaryAgentName;
    if (!caption.startsWith(ProfileBranchPrefix))
        return value;
    // The two numbers start as -2 and -1, so the first such field loads even if no record was set.
    // Afterwards letters for branches 7, 7 and 9 cause two loads, not three.
    if (m_recordBranchLoaded != m_recordBranchNo) {
        m_recordBranch = std::make_unique<DataSet>();
        if (m_sources.loadBranch)
            m_sources.loadBranch(m_recordBranchNo, *m_recordBranch);
        // Noted even when there was no loader or the load gave nothing, so that a failed branch is
        // not tried again for every field.
        m_recordBranchLoaded = m_recordBranchNo;
    }
    // "Profile Branch Name" reads as the record's branch answers "Branch Name".
    QString branchValue = value;
    const QString branchCaption = QStringLiteral("Branch ") + caption.mid(ProfileBranchPrefix.size());
    HeaderFooterFuncs::GetBranchFieldValue(m_recordBranch->isActive() ? m_recordBranch.get() : nullptr, branchCaption,
                                           branchValue);
    // A lookup that leaves the placeholder «Branch Name» would show a caption the template never
    // used, so it is turned back into «Profile Branch Name».
    return branchValue == u'«' + branchCaption + u'»' ? u'«' + caption + u'»' : branchValue;
}

QImage HeaderFooterFields::Image(const QString &caption) const
{
    QImage picture;
    HeaderFooterFuncs::ProcessLogoImageField(caption, picture, m_sources.agentLogo ? m_sources.agentLogo() : QImage());
    return picture;
}

HeaderFooterPainter::HeaderFooterPainter(const TemplateDesigns &designs, HeaderFooterFields &fields)
    : m_designs(designs)
    , m_fields(fields)
{
}

void HeaderFooterPainter::Paint(QPainter &painter, int page, int pageCount, double dpi,
                                const RtfCodec::PageLayout &layout, const Choices &choices, bool toPrinter) const
{
    SectionCanvas canvas;
    canvas.painter = &painter;
    canvas.dpi = dpi;
    canvas.page = page;
    canvas.field = [this, page](const QString &caption) { return m_fields.Value(caption, page); };
    canvas.image = [this](const QString &caption) { return m_fields.Image(caption); };
    // Positions are inches from the paper's corner. A left margin of 720 twips is 0.5 inch and
    // becomes 0.35 when printing.
    const double edge = toPrinter ? PrinterEdgeInch : 0;
    const double left = layout.marginLeft / TwipsPerInch - edge;
    const double top = layout.marginTop / TwipsPerInch - edge;
    const double bottomEdge = layout.paperHeight / TwipsPerInch - layout.marginBottom / TwipsPerInch - edge;
    const double pageHeader = m_designs.MaxHeightInch(TemplateDesigns::PageHeader);
    const double reportHeader = m_designs.MaxHeightInch(TemplateDesigns::ReportHeader);
    const double pageFooter = m_designs.MaxHeightInch(TemplateDesigns::PageFooter);
    // The header designs are stacked upwards from the text. With the top margin at 2 inches, a
    // page header of 0.5 and a report header of 0.75, they start at 1.5 and 0.75. The page
    // header's room is kept on page 1 even when its indicator leaves it out there.
    if (choices.includeHeader) {
        if (page == 1)
            m_designs.Section(TemplateDesigns::ReportHeader).Draw(canvas, left, top - pageHeader - reportHeader);
        if (RPPFuncs::SectionOnPage(choices.headerInd, page))
            m_designs.Section(TemplateDesigns::PageHeader).Draw(canvas, left, top - pageHeader);
    }
    if (choices.includeFooter) {
        if (RPPFuncs::SectionOnPage(choices.footerInd, page))
            m_designs.Section(TemplateDesigns::PageFooter).Draw(canvas, left, bottomEdge);
        // Stands below the page footer's full height, whether or not that footer is drawn on this
        // page.
        if (page == pageCount)
            m_designs.Section(TemplateDesigns::ReportFooter).Draw(canvas, left, bottomEdge + pageFooter);
    }
}
