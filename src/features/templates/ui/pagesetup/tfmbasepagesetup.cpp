/*
 * Runs a dialog that edits the four designs and two print lists of one header/footer row.
 * BranchNo, SetupInd and DocTempNo must be set first; Prepare queries the row by them and
 * loadDesign feeds its bytes to the designers. Edits raise m_recordChanged for the row and
 * m_designChanged per design, and OK and the close paths use the former to decide whether
 * SaveSetup runs. SaveSetup moves data from controls to dataset, then through ApplyUpdates, and
 * last to the design files. One index, 0 to 3, selects a design in the enum, the tabs and the
 * per-design arrays, so their orders must match.
 */
#include "features/templates/ui/pagesetup/tfmbasepagesetup.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/client/headerfooterfuncs.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Cols = SettingsTables::ReportHeaderFooterCols;

namespace {

// Prepare passes this value as a query parameter and WriteFormToDataSet stores it in the row. The
// two uses have to agree, or a saved row would not be found again.
constexpr qint64 OwnAppType = 2000;
// Text, rich text and pictures are all added at this same offset, so two elements added in a row
// start at the same spot.
constexpr double AddedInch = 0.5;
// This and ReportsKind are SetupInd values and match positions in the word list of KindWord: 3
// gives "Document Template", 4 gives "Reports". Reordering that list means changing these too.
constexpr int DocumentTemplateKind = 3;
constexpr int ReportsKind = 4;

// The section of each design, in the order of TfmBasePageSetup::Design.
constexpr HeaderFooterSection DesignSections[TfmBasePageSetup::DesignCount] = {
    HeaderFooterSection::ReportHeader, HeaderFooterSection::ReportFooter, HeaderFooterSection::PageHeader,
    HeaderFooterSection::PageFooter};

bool isHeader(int design)
{
    return design == TfmBasePageSetup::ReportHeader || design == TfmBasePageSetup::PageHeader;
}

// The index is not checked, so callers must pass 0 to DesignCount - 1. Reading, writing and the
// file refresh all get their column here, which keeps a design tied to one column.
QString columnOf(int design)
{
    return TdmReportHeaderFooterClient::SectionColumn(DesignSections[design]);
}

const char *const BranchCaptions[] = {"Branch Name",  "Branch Address", "Branch City/State/Zip", "Branch Phone",
                                      "Branch Email", "Branch Fax",     "Branch Website"};

// The context has to be the one used by the QT_TRANSLATE_NOOP markers in KindWord; with another
// one the lookup misses and the English source text comes back.
QString pageSetupTr(const char *text)
{
    return QCoreApplication::translate("TfmBasePageSetup", text);
}

} // namespace

TfmBasePageSetup::TfmBasePageSetup(PageSetupSources sources, QWidget *parent)
    : TfmBasePageSetup(parent, std::move(sources), true)
{
}

TfmBasePageSetup::TfmBasePageSetup(QWidget *parent, PageSetupSources sources, bool withModule)
    : QDialog(parent), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmBasePageSetup"));
    setWindowTitle(tr("Page Setup"));
    // The test reads m_sources because the sources parameter has already been moved from. Without
    // a connection, or when withModule is false, m_module stays null, and Prepare and SaveSetup
    // then skip their work on the row.
    if (withModule && m_sources.connection)
        m_module = CreateClientDM<TdmReportHeaderFooterClient>(m_sources.connection);
    for (const char *caption : BranchCaptions)
        m_mergeFieldList << QLatin1String(caption);
    buildForm();
}

// Defined here, where the included header makes TdmReportHeaderFooterClient complete: the
// unique_ptr needs the full type to delete it, and the class header only forward-declares it.
TfmBasePageSetup::~TfmBasePageSetup() = default;

QString TfmBasePageSetup::KindWord(int setupInd)
{
    static const char *const words[] = {QT_TRANSLATE_NOOP("TfmBasePageSetup", "Invoice"),
                                        QT_TRANSLATE_NOOP("TfmBasePageSetup", "Itinerary"),
                                        QT_TRANSLATE_NOOP("TfmBasePageSetup", "Trip Statement"),
                                        QT_TRANSLATE_NOOP("TfmBasePageSetup", "Document Template"),
                                        QT_TRANSLATE_NOOP("TfmBasePageSetup", "Reports"),
                                        QT_TRANSLATE_NOOP("TfmBasePageSetup", "Receipt"),
                                        QT_TRANSLATE_NOOP("TfmBasePageSetup", "Trip Proposal")};
    // A kind outside 0 to 6 gives an empty string instead of reading past the array; Prepare then
    // falls back to the plain "Page Setup" caption.
    return setupInd >= 0 && setupInd < int(std::size(words)) ? pageSetupTr(words[setupInd]) : QString();
}

void TfmBasePageSetup::buildForm()
{
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    cbHeaderPrint = Named(new QComboBox(this), "cbHeaderPrint");
    cbFooterPrint = Named(new QComboBox(this), "cbFooterPrint");
    const char *const tabs[] = {QT_TR_NOOP("Report Header"), QT_TR_NOOP("Report Footer"), QT_TR_NOOP("Page Header"),
                                QT_TR_NOOP("Page Footer")};
    const char *const pageNames[] = {"tsReportHeader", "tsReportFooter", "tsHeader", "tsFooter"};
    // The designers are numbered as the page header's is 1: page header, page footer, report header, footer.
    const int designerNumbers[] = {3, 4, 1, 2};
    // Tabs are added in enum order, so a tab's index equals its Design value; visibleDesigner
    // relies on this.
    for (int design = 0; design < DesignCount; ++design) {
        auto *page = Named(new QWidget(PageControl1), pageNames[design]);
        auto *pageLayout = new QVBoxLayout(page);
        if (design == PageHeader || design == PageFooter) {
            auto *print = new QHBoxLayout;
            print->addWidget(new QLabel(tr("Print"), page));
            print->addWidget(design == PageHeader ? cbHeaderPrint : cbFooterPrint);
            print->addStretch();
            pageLayout->addLayout(print);
        }
        auto *designer = new RuledSectionDesignerPane(page);
        designer->setObjectName(QStringLiteral("SectionDesigner%1").arg(designerNumbers[design]));
        designer->Designer()->Section().SetDefaultFont(SectionFont{QStringLiteral("Arial"), 10, clWindowText, {}});
        designer->SetPageWidthInch(7.25);
        // Loading a design can fire this too, so m_loading mutes it; otherwise just opening the
        // window would count as an edit. The loop index is captured by value, so each designer
        // flags its own entry.
        designer->OnChange = [this, design] {
            if (m_loading)
                return;
            m_designChanged[design] = true;
            m_recordChanged = true;
        };
        // The array only borrows the pointer: the page is the designer's parent and the tab widget
        // the page's, so Qt deletes them along with the dialog.
        m_designers[design] = designer;
        pageLayout->addWidget(designer, 1);
        PageControl1->addTab(page, tr(tabs[design]));
    }
    const char *const pages[] = {QT_TR_NOOP("On all pages"), QT_TR_NOOP("On first page only"),
                                 QT_TR_NOOP("Skip first page")};
    for (QComboBox *list : {cbHeaderPrint, cbFooterPrint}) {
        // The code, 0 to 2, is kept as item data and is what the row stores. Reading looks items
        // up by code and writing takes currentData(), so the captions can be translated freely.
        for (int code = 0; code < 3; ++code)
            list->addItem(tr(pages[code]), code);
        list->setCurrentIndex(0);
        // activated fires only when the user picks an item, not on setCurrentIndex, so filling the
        // lists from the row does not mark it as changed.
        connect(list, &QComboBox::activated, this, [this] { m_recordChanged = true; });
    }
    bAddText = NamedButton(this, "bAddText", tr("Add Text"), ButtonKind::Panel);
    btnAddBmpFile = NamedButton(this, "btnAddBmpFile", tr("Add Picture"), ButtonKind::Panel);
    btnAddRtf = NamedButton(this, "btnAddRtf", tr("Add Rtf"), ButtonKind::Panel);
    bOK = NamedButton(this, "bOK", tr("OK"));
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));

    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {bAddText, btnAddBmpFile, btnAddRtf})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(bOK);
    commands->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(commands);
    resize(900, 560);

    connect(bAddText, &QPushButton::clicked, this, [this] {
        if (RuledSectionDesignerPane *designer = visibleDesigner())
            designer->AddText(AddedInch, AddedInch);
    });
    connect(btnAddRtf, &QPushButton::clicked, this, [this] {
        if (RuledSectionDesignerPane *designer = visibleDesigner())
            designer->AddRichText(AddedInch, AddedInch);
    });
    connect(btnAddBmpFile, &QPushButton::clicked, this, [this] {
        if (RuledSectionDesignerPane *designer = visibleDesigner())
            designer->AddPicture(AddedInch, AddedInch, 1.0, 1.0);
    });
    connect(bOK, &QPushButton::clicked, this, &TfmBasePageSetup::okClicked);
    connect(bCancel, &QPushButton::clicked, this, [this] {
        // A window without a row of its own (the template's designs) only closes.
        m_askOnClose = m_module != nullptr;
        reject();
    });
}

RuledSectionDesignerPane *TfmBasePageSetup::visibleDesigner() const
{
    const int page = PageControl1->currentIndex();
    // currentIndex() is -1 when the tab widget has no current page, hence the lower bound; callers
    // must expect a null result.
    return page >= 0 && page < DesignCount ? m_designers[page] : nullptr;
}

QStringList TfmBasePageSetup::KindFieldCaptions() const
{
    QStringList captions;
    if (SetupInd == DocumentTemplateKind)
        HeaderFooterFuncs::GetProfileHeaderFieldCaptions(captions);
    return captions;
}

void TfmBasePageSetup::fillFieldNames()
{
    // The merged list replaces the member, so a later Prepare starts from captions already in it;
    // removing duplicates keeps them from being listed twice.
    QStringList fields = m_mergeFieldList + KindFieldCaptions();
    fields.sort();
    fields.removeDuplicates();
    m_mergeFieldList = fields;
    for (RuledSectionDesignerPane *designer : m_designers) {
        designer->SetFieldNames(m_mergeFieldList);
        designer->SetImageFieldNames({QStringLiteral("Primary Agent Logo")});
    }
}

void TfmBasePageSetup::LockForSyncCopy()
{
    // The list type is spelled out because buttons and combo boxes mix here and no common element
    // type could be deduced. bCancel is left enabled as the way out.
    for (QWidget *control : std::initializer_list<QWidget *>{bAddText, btnAddBmpFile, btnAddRtf, cbHeaderPrint,
                                                             cbFooterPrint, bOK})
        control->setEnabled(false);
    for (RuledSectionDesignerPane *designer : m_designers)
        designer->setEnabled(false);
}

// The key members must hold their final values before this runs, since the caption, the query and
// the field list all depend on them. For example, SetupInd 0 gives the untranslated caption
// "Invoice Page Setup".
void TfmBasePageSetup::Prepare()
{
    const QString word = KindWord(SetupInd);
    setWindowTitle(word.isEmpty() ? tr("Page Setup") : word + u' ' + tr("Page Setup"));
    m_askOnClose = true;
    if (m_module) {
        m_module->PrepareQuery();
        m_module->ParamByName(QStringLiteral("GETALLAPP")).clear();
        // -1 means "no key" in the members, while the query expects null for it, so the parameter
        // is cleared rather than set to -1.
        const auto keyOrNull = [this](const QString &name, qint64 key) {
            if (key == -1)
                m_module->ParamByName(name).clear();
            else
                m_module->ParamByName(name).setValue(key);
        };
        keyOrNull(QStringLiteral("BRANCH_LINKNO"), BranchNo);
        m_module->ParamByName(QStringLiteral("SETUPIND")).setValue(SetupInd);
        keyOrNull(QStringLiteral("DOCTEMP_LINKNO"), DocTempNo);
        m_module->ParamByName(QStringLiteral("APPTYPE_LINKNO")).setValue(OwnAppType);
        m_module->RunQuery();
        // An empty result makes this a new row: nothing is loaded, and SaveSetup will insert
        // instead of edit.
        m_newRow = m_module->GetMainQueryDataset().isEmpty();
        if (!m_newRow)
            ReadDataSetToForm();
    }
    // Cleared after the row has been read, so whatever loading did to the flags is dropped and
    // only later edits count.
    m_recordChanged = false;
    m_designChanged = {};
    if (m_sources.syncCopy)
        LockForSyncCopy();
    fillFieldNames();
}

// The result is also true when the user closes the window and answers Yes to saving, because
// reject() then ends with Accepted.
bool TfmBasePageSetup::ShowSetup()
{
    Prepare();
    return exec() == QDialog::Accepted;
}

void TfmBasePageSetup::loadDesign(Design design, const QByteArray &bytes)
{
    // The previous value is put back rather than a plain false, so a load nested inside another
    // loading phase does not switch change tracking on too early.
    const bool wasLoading = std::exchange(m_loading, true);
    // The result is kept per design because mayReplace needs it at save time, long after the
    // message has been closed.
    m_damaged[design] = !m_designers[design]->LoadDesign(bytes);
    m_loading = wasLoading;
    if (m_damaged[design]) {
        MessagePresenter::instance().showInformation(
            this, isHeader(design) ? tr("Error loading Header. Please check for empty text and images.")
                                             : tr("Error loading Footer. Please check for empty text and images."));
    }
}

void TfmBasePageSetup::ReadDataSetToForm()
{
    const DataSet &row = m_module->GetMainQueryDataset();
    for (int design = 0; design < DesignCount; ++design) {
        const Field &column = row.fieldByName(columnOf(design));
        loadDesign(Design(design), column.isNull() ? QByteArray() : column.value().toByteArray());
    }
    const auto select = [](QComboBox *list, const Field &code) {
        // A null code selects nothing, and so does a code not in the list, because findData
        // returns -1 for it.
        list->setCurrentIndex(code.isNull() ? -1 : list->findData(code.asInteger()));
    };
    select(cbHeaderPrint, row.fieldByName(Cols::HeaderPageInd));
    select(cbFooterPrint, row.fieldByName(Cols::FooterPageInd));
}

// Asks only for a design marked damaged. WriteFormToDataSet calls it last in its condition, so the
// question appears only for a design that is about to be written.
bool TfmBasePageSetup::mayReplace(Design design)
{
    if (!m_damaged[design])
        return true;
    return MessagePresenter::instance().askYesNo(this, tr("The stored design could not be read. Replace it?"));
}

std::array<QByteArray, TfmBasePageSetup::DesignCount> TfmBasePageSetup::savedDesigns()
{
    std::array<QByteArray, DesignCount> designs;
    for (int design = 0; design < DesignCount; ++design)
        designs[design] = m_designers[design]->SaveDesign();
    return designs;
}

void TfmBasePageSetup::WriteFormToDataSet()
{
    DataSet &row = m_module->GetMainQueryDataset();
    if (BranchNo == -1)
        row.fieldByName(Cols::Branch_LinkNo).clear();
    else
        row.fieldByName(Cols::Branch_LinkNo).setAsLargeInt(BranchNo);
    row.fieldByName(Cols::SetupInd).setAsInteger(SetupInd);
    row.fieldByName(Cols::AppType_LinkNo).setAsLargeInt(OwnAppType);
    // The template link is set only on insert; an existing row keeps the link it already has.
    if (DocTempNo != -1 && m_newRow)
        row.fieldByName(Cols::DocTemp_LinkNo).setAsLargeInt(DocTempNo);
    // Example: on an existing row where only the page footer was edited, m_designChanged is true
    // at index 3 alone, so one design column is set. On a new row the flags do not matter and all
    // four are candidates.
    const std::array<QByteArray, DesignCount> designs = savedDesigns();
    for (int design = 0; design < DesignCount; ++design) {
        // Only what changed is written: the other designs stay byte for byte, a damaged one too unless the
        // user replaces it.
        if ((m_newRow || m_designChanged[design]) && mayReplace(Design(design)))
            row.fieldByName(columnOf(design)).setValue(designs[design]);
    }
    // The print codes are written on every save, changed or not. With nothing selected,
    // currentData() is an invalid QVariant and toInt() gives 0, the code for "On all pages".
    row.fieldByName(Cols::HeaderPageInd).setAsInteger(cbHeaderPrint->currentData().toInt());
    row.fieldByName(Cols::FooterPageInd).setAsInteger(cbFooterPrint->currentData().toInt());
}

void TfmBasePageSetup::SaveSetup()
{
    if (!m_module)
        return;
    DataSet &row = m_module->GetMainQueryDataset();
    // The row must be in insert or edit state before WriteFormToDataSet sets its fields; m_newRow,
    // set by Prepare, decides which.
    if (m_newRow)
        m_module->InsertReportHeaderFooter();
    else
        row.edit();
    try {
        WriteFormToDataSet();
        // Filling and posting share one try block, so an exception from either cancels the pending
        // row before it travels on to the caller.
        row.post();
    } catch (...) {
        row.cancel();
        throw;
    }
    try {
        m_module->ApplyUpdates(windowTitle());
    } catch (const std::exception &error) {
        // The module's own message is preferred, and the exception's text is used only when that
        // is empty. The error is thrown on as one Exception for okClicked and reject to show.
        const QString reason = m_module->GetExceptionMsg().isEmpty() ? messageOf(error) : m_module->GetExceptionMsg();
        throw Exception(tr("Error Saving") + tr(" changes.  Reason: ") + reason);
    }
    // The row is stored: printing may now read the new designs.
    std::array<QByteArray, DesignCount> designs;
    // The bytes come from the row, not from the designers: if the user chose to keep a damaged
    // design, its file must get the stored bytes and not what the designer holds. A null column
    // becomes an empty array.
    for (int design = 0; design < DesignCount; ++design) {
        const Field &column = row.fieldByName(columnOf(design));
        designs[design] = column.isNull() ? QByteArray() : column.value().toByteArray();
    }
    RefreshDesignFiles(designs);
    // Reached only when nothing above has thrown. The row now exists, so another save edits it
    // instead of inserting a second one.
    m_newRow = false;
    m_recordChanged = false;
    m_designChanged = {};
    m_damaged = {};
}

void TfmBasePageSetup::RefreshDesignFiles(const std::array<QByteArray, DesignCount> &designs)
{
    TdmReportHeaderFooterClient *files = m_sources.designFiles;
    // Rows that belong to a template have no files to refresh here, and neither does a window
    // without a design file cache.
    if (!files || DocTempNo != -1)
        return;
    // Template and report kinds use the global files even when a branch is set. With BranchNo 12,
    // SetupInd 0 goes to the files of branch 12, while SetupInd 4 goes to the global ones.
    const bool global = SetupInd == DocumentTemplateKind || SetupInd == ReportsKind || BranchNo == -1;
    for (int design = 0; design < DesignCount; ++design) {
        if (global)
            files->SaveGlobalDesignFile(SetupInd, DesignSections[design], designs[design]);
        else
            files->SaveDesignFile(SetupInd, BranchNo, DesignSections[design], designs[design]);
    }
}

void TfmBasePageSetup::okClicked()
{
    m_askOnClose = false;
    // Without changes OK closes at once and writes nothing. After a failed save the early return
    // skips accept(), so the window stays open with the user's edits.
    if (m_recordChanged) {
        try {
            SaveSetup();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
            return;
        }
    }
    accept();
}

// QDialog sends Escape and the close box through this virtual, so one override covers them along
// with Cancel. The dialog stays open on any path that calls neither QDialog::reject() nor done().
void TfmBasePageSetup::reject()
{
    if (!m_askOnClose || !m_recordChanged) {
        QDialog::reject();
        return;
    }
    raise();
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        try {
            SaveSetup();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
            return;
        }
        // Ends as Accepted because the changes are stored, so ShowSetup reports the same result as
        // for OK.
        done(QDialog::Accepted);
        break;
    case QMessageBox::No:
        QDialog::reject();
        break;
    default:
        // Cancel keeps the window open.
        break;
    }
}
