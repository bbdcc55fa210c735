#include "features/settings/ui/tfrbaseheaderfooter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/headerfootermergefields.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/branchsettingssources.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/sectiondesignerpane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ReportHeaderFooterCols = SettingsTables::ReportHeaderFooterCols;
namespace ItinInvDefaultsCols = SettingsTables::ItinInvDefaultsCols;
namespace BranchCols = SettingsTables::BranchCols;

namespace {

constexpr double DesignPaperWidthInch = 8.5;
constexpr qint64 OwnAppType = 2000;
constexpr double AddedLeftInch = 0.5;
constexpr double AddedTopInch = 0.5;
const QString HFYes = QStringLiteral("Y");
const QString HFNo = QStringLiteral("N");

/// The design column and the file list of each designer, in the order of TfrBaseHeaderFooter::Design.
struct DesignSlot
{
    ColumnName column;
    HeaderFooterSection section;
    bool header;
};

const DesignSlot DesignSlots[TfrBaseHeaderFooter::DesignCount] = {
    {ReportHeaderFooterCols::Header, HeaderFooterSection::PageHeader, true},
    {ReportHeaderFooterCols::Footer, HeaderFooterSection::PageFooter, false},
    {ReportHeaderFooterCols::ReportHeader, HeaderFooterSection::ReportHeader, true},
    {ReportHeaderFooterCols::ReportFooter, HeaderFooterSection::ReportFooter, false},
};

const char *const BranchMergeFields[] = {"Branch Name",    "Branch Address", "Branch City/State/Zip",
                                         "Branch Phone",   "Branch Email",   "Branch Fax",
                                         "Branch Website", "Page No."};

QDoubleSpinBox *marginEdit(QWidget *parent, const char *name, double value)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDecimals(2);
    edit->setSingleStep(0.1);
    edit->setMaximum(100);
    edit->setValue(value);
    return edit;
}

BranchHeaderFooterSetup headerFooterSetupOf(TdmBranchClient *branch, TdmBranchClient::DocumentKind kind,
                                            QString globalColumn)
{
    BranchHeaderFooterSetup setup;
    setup.dataSet = branch ? &branch->cdsHF(kind) : nullptr;
    setup.setupInd = TdmBranchClient::SetupIndOf(kind);
    setup.globalFieldName = std::move(globalColumn);
    return setup;
}

} // namespace

TfrBaseHeaderFooter::TfrBaseHeaderFooter(QWidget *parent)
    : TfrBaseBranch(parent)
{
    setObjectName(QStringLiteral("frBaseHeaderFooter"));
    buildForm();
}

void TfrBaseHeaderFooter::buildForm()
{
    pcHeaderFooter = Named(new QTabWidget(this), "pcHeaderFooter");
    cbHeaderPrint = Named(new QComboBox(this), "cbHeaderPrint");
    cbFooterPrint = Named(new QComboBox(this), "cbFooterPrint");
    const char *const tabs[] = {QT_TR_NOOP("Page Header"), QT_TR_NOOP("Page Footer"), QT_TR_NOOP("Report Header"),
                                QT_TR_NOOP("Report Footer")};
    std::array<QWidget *, DesignCount> pages{};
    SectionDesignerPanes *panes = SectionDesignerPanes::Instance();
    for (int design = 0; design < DesignCount; ++design) {
        auto *page = new QWidget(pcHeaderFooter);
        auto *pageLayout = new QVBoxLayout(page);
        if (design == PageHeader || design == PageFooter) {
            auto *print = new QHBoxLayout;
            print->addWidget(new QLabel(tr("Print"), page));
            print->addWidget(design == PageHeader ? cbHeaderPrint : cbFooterPrint);
            print->addStretch();
            pageLayout->addLayout(print);
        }
        if (panes) {
            m_designers[design] = panes->Create(page);
            m_designers[design]->setObjectName(QStringLiteral("SectionDesigner%1").arg(design + 1));
            m_designers[design]->OnChange = [this] { changed(); };
            pageLayout->addWidget(m_designers[design], 1);
        } else {
            pageLayout->addWidget(new QLabel(tr("No section designer is available."), page), 1);
        }
        pages[design] = page;
    }
    // The report sections come first, as the page shows them.
    for (const Design design : {ReportHeader, ReportFooter, PageHeader, PageFooter})
        pcHeaderFooter->addTab(pages[design], tr(tabs[design]));

    bAddText = NamedButton(this, "bAddText", tr("Add Text"), ButtonKind::Panel);
    btnAddBmpFile = NamedButton(this, "btnAddBmpFile", tr("Add Picture"), ButtonKind::Panel);
    btnAddRtf = NamedButton(this, "btnAddRtf", tr("Add Rtf"), ButtonKind::Panel);
    edLeft = marginEdit(this, "edLeft", 0.5);
    edRight = marginEdit(this, "edRight", 0.5);
    edTop = marginEdit(this, "edTop", 1.0);
    edBottom = marginEdit(this, "edBottom", 1.0);
    cbHFUseGlobal = Named(new QCheckBox(tr("Use Global Settings"), this), "cbHFUseGlobal");
    cbHFUseGlobal->hide();

    auto *margins = new QGroupBox(tr("Page Margins"), this);
    auto *marginRow = new QHBoxLayout(margins);
    for (const auto &[caption, edit] : {std::pair{tr("Left"), edLeft}, std::pair{tr("Right"), edRight},
                                        std::pair{tr("Top"), edTop}, std::pair{tr("Bottom"), edBottom}}) {
        marginRow->addWidget(new QLabel(caption, margins));
        marginRow->addWidget(edit);
    }
    marginRow->addStretch();
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {bAddText, btnAddBmpFile, btnAddRtf})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(cbHFUseGlobal);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(pcHeaderFooter, 1);
    layout->addWidget(margins);

    connect(bAddText, &QPushButton::clicked, this, [this] {
        if (SectionDesignerPane *designer = visibleDesigner())
            designer->AddText(AddedLeftInch, AddedTopInch);
    });
    connect(btnAddRtf, &QPushButton::clicked, this, [this] {
        if (SectionDesignerPane *designer = visibleDesigner())
            designer->AddRichText(AddedLeftInch, AddedTopInch);
    });
    connect(btnAddBmpFile, &QPushButton::clicked, this, &TfrBaseHeaderFooter::AddPictureControl);
    for (QDoubleSpinBox *edit : {edLeft, edRight, edTop, edBottom})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &TfrBaseHeaderFooter::changed);
    for (QDoubleSpinBox *edit : {edLeft, edRight})
        connect(edit, &QDoubleSpinBox::editingFinished, this, &TfrBaseHeaderFooter::SetPageWidths);
    for (QComboBox *list : {cbHeaderPrint, cbFooterPrint})
        connect(list, &QComboBox::currentIndexChanged, this, &TfrBaseHeaderFooter::changed);
    connect(cbHFUseGlobal, &QCheckBox::toggled, this, &TfrBaseHeaderFooter::changed);
}

void TfrBaseHeaderFooter::changed()
{
    if (!IsLoading())
        SetRecordChanged(true);
}

SectionDesignerPane *TfrBaseHeaderFooter::visibleDesigner() const
{
    QWidget *page = pcHeaderFooter->currentWidget();
    for (SectionDesignerPane *designer : m_designers) {
        if (designer && designer->parentWidget() == page)
            return designer;
    }
    return nullptr;
}

void TfrBaseHeaderFooter::buildMergeFieldList()
{
    QStringList fields;
    for (const char *caption : BranchMergeFields)
        fields << QLatin1String(caption);
    if (const HeaderFooterMergeFields *document = HeaderFooterMergeFields::Instance())
        fields << document->DocumentCaptions(m_setup.setupInd, Sources().edition);
    // Sorted, each caption once.
    fields.sort();
    fields.removeDuplicates();
    m_mergeFieldList = fields;
}

void TfrBaseHeaderFooter::DoOnCreateFrame(QWidget *form)
{
    const LoadingScope loading(*this);
    TfrBaseBranch::DoOnCreateFrame(form);
    m_setup = GetSetupInfo();
    buildMergeFieldList();
    for (SectionDesignerPane *designer : m_designers) {
        if (!designer)
            continue;
        designer->SetFieldNames(designer->FieldNames() + m_mergeFieldList);
        designer->SetImageFieldNames(designer->ImageFieldNames() << QStringLiteral("Primary Agent Logo"));
    }
    const char *const pages[] = {QT_TR_NOOP("On all pages"), QT_TR_NOOP("On first page only"),
                                 QT_TR_NOOP("Skip first page")};
    for (QComboBox *list : {cbHeaderPrint, cbFooterPrint}) {
        list->clear();
        for (int code = 0; code < 3; ++code)
            list->addItem(tr(pages[code]), code);
        list->setCurrentIndex(0);
    }
    if (Sources().syncCopy) {
        for (QPushButton *button : {bAddText, btnAddBmpFile, btnAddRtf})
            button->setEnabled(false);
        for (SectionDesignerPane *designer : m_designers) {
            if (designer)
                designer->setEnabled(false);
        }
    }
    SetRecordChanged(false);
}

void TfrBaseHeaderFooter::selectPrintCode(QComboBox *list, const Field &code)
{
    list->setCurrentIndex(code.isNull() ? -1 : list->findData(code.asInteger()));
}

void TfrBaseHeaderFooter::LoadFrameFromData()
{
    DataSet &row = *m_setup.dataSet;
    if (row.isEmpty())
        return;
    const LoadingScope loading(*this);
    const DataSet &settings = GetdmBranch()->cdsSettings();
    cbHFUseGlobal->setChecked(!settings.isEmpty()
                              && settings.fieldByName(m_setup.globalFieldName).asString() == HFYes);
    edLeft->setValue(row.fieldByName(ReportHeaderFooterCols::LeftMargin).asFloat());
    edTop->setValue(row.fieldByName(ReportHeaderFooterCols::TopMargin).asFloat());
    edRight->setValue(row.fieldByName(ReportHeaderFooterCols::RightMargin).asFloat());
    edBottom->setValue(row.fieldByName(ReportHeaderFooterCols::BottomMargin).asFloat());
    SetPageWidths();
    for (int design = 0; design < DesignCount; ++design) {
        SectionDesignerPane *designer = m_designers[design];
        if (!designer)
            continue;
        const Field &column = row.fieldByName(DesignSlots[design].column);
        if (!designer->LoadDesign(column.isNull() ? QByteArray() : column.value().toByteArray())) {
            MessagePresenter::instance().showInformation(
                this, DesignSlots[design].header ? tr("Error loading Header. Please check for empty text and images.")
                                                 : tr("Error loading Footer. Please check for empty text and images."));
        }
    }
    selectPrintCode(cbHeaderPrint, row.fieldByName(ReportHeaderFooterCols::HeaderPageInd));
    selectPrintCode(cbFooterPrint, row.fieldByName(ReportHeaderFooterCols::FooterPageInd));
}

void TfrBaseHeaderFooter::SetPageWidths()
{
    const double width = DesignPaperWidthInch - edLeft->value() - edRight->value();
    for (SectionDesignerPane *designer : m_designers) {
        if (designer)
            designer->SetPageWidthInch(width);
    }
}

void TfrBaseHeaderFooter::SaveFrameToRecord()
{
    DataSet &row = *m_setup.dataSet;
    if (row.isEmpty())
        row.append();
    else if (row.state() == DataSetState::Browse)
        row.edit();
    WriteFrameToData();
    row.post();
}

void TfrBaseHeaderFooter::WriteFrameToData()
{
    DataSet &settings = GetdmBranch()->cdsSettings();
    if (settings.isEmpty())
        settings.append();
    else if (settings.state() == DataSetState::Browse)
        settings.edit();
    settings.fieldByName(m_setup.globalFieldName).setAsString(cbHFUseGlobal->isChecked() ? HFYes : HFNo);
    settings.post();

    DataSet &row = *m_setup.dataSet;
    row.fieldByName(ReportHeaderFooterCols::SetupInd).setAsInteger(m_setup.setupInd);
    row.fieldByName(ReportHeaderFooterCols::AppType_LinkNo).setAsLargeInt(OwnAppType);
    row.fieldByName(ReportHeaderFooterCols::LeftMargin).setAsFloat(edLeft->value());
    row.fieldByName(ReportHeaderFooterCols::RightMargin).setAsFloat(edRight->value());
    row.fieldByName(ReportHeaderFooterCols::TopMargin).setAsFloat(edTop->value());
    row.fieldByName(ReportHeaderFooterCols::BottomMargin).setAsFloat(edBottom->value());
    std::array<QByteArray, DesignCount> designs;
    for (int design = 0; design < DesignCount; ++design) {
        if (!m_designers[design])
            continue;
        designs[design] = m_designers[design]->SaveDesign();
        row.fieldByName(DesignSlots[design].column).setValue(designs[design]);
    }
    row.fieldByName(ReportHeaderFooterCols::HeaderPageInd).setAsInteger(cbHeaderPrint->currentData().toInt());
    row.fieldByName(ReportHeaderFooterCols::FooterPageInd).setAsInteger(cbFooterPrint->currentData().toInt());
    row.fieldByName(ReportHeaderFooterCols::DocTemp_LinkNo).clear();
    if (m_designers[PageHeader])
        m_unappliedDesigns = designs;
}

void TfrBaseHeaderFooter::AfterApply()
{
    if (m_unappliedDesigns)
        RefreshCachedDesigns(*m_unappliedDesigns);
    m_unappliedDesigns.reset();
}

void TfrBaseHeaderFooter::RefreshCachedDesigns(const std::array<QByteArray, DesignCount> &designs)
{
    TdmReportHeaderFooterClient *files = Sources().headerFooters;
    if (!files)
        return;
    const Field &branch = GetdmBranch()->GetMainQueryDataset().fieldByName(BranchCols::BranchNo);
    const qint64 branchNo = branch.isNull() ? -1 : branch.asLargeInt();
    // The next print of a branch document reads them.
    for (int design = 0; design < DesignCount; ++design)
        files->SaveDesignFile(m_setup.setupInd, branchNo, DesignSlots[design].section, designs[design]);
}

void TfrBaseHeaderFooter::AddPictureControl()
{
    if (SectionDesignerPane *designer = visibleDesigner())
        designer->AddPicture(AddedLeftInch, AddedTopInch, 1.0, 1.0);
}

void TfrBaseHeaderFooter::SetControlsReadOnly(bool readOnly)
{
    for (SectionDesignerPane *designer : m_designers) {
        if (designer)
            designer->SetReadOnly(readOnly);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{cbHFUseGlobal, bAddText, btnAddBmpFile, btnAddRtf,
                                                             cbHeaderPrint, cbFooterPrint, edLeft, edRight, edTop,
                                                             edBottom})
        control->setEnabled(!readOnly);
}

void TfrBaseHeaderFooter::SetColors(const QColor &)
{
    // The designs keep their white pages.
}

BranchHeaderFooterSetup TfrBranchInvHF::GetSetupInfo() const
{
    return headerFooterSetupOf(GetdmBranch(), TdmBranchClient::Invoice, ItinInvDefaultsCols::INVUSEGLOBALHEADER);
}

BranchHeaderFooterSetup TfrBranchItinHF::GetSetupInfo() const
{
    return headerFooterSetupOf(GetdmBranch(), TdmBranchClient::Itinerary, ItinInvDefaultsCols::ITINUSEGLOBALHEADER);
}

BranchHeaderFooterSetup TfrBranchTripStmtHF::GetSetupInfo() const
{
    return headerFooterSetupOf(GetdmBranch(), TdmBranchClient::TripStatement,
                               ItinInvDefaultsCols::TRIPSTMTUSEGLOBALHEADER);
}

BranchHeaderFooterSetup TfrBranchRcptHF::GetSetupInfo() const
{
    return headerFooterSetupOf(GetdmBranch(), TdmBranchClient::Receipt, ItinInvDefaultsCols::RCPTUSEGLOBALHEADER);
}

BranchHeaderFooterSetup TfrBranchPropHF::GetSetupInfo() const
{
    return headerFooterSetupOf(GetdmBranch(), TdmBranchClient::Proposal,
                               ItinInvDefaultsCols::TRIPPROPUSEGLOBALHEADER);
}
