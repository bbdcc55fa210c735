/*
 * Shows one branch as a tree of setting pages and moves its data between the page frames and a
 * client data module. The four public Show methods share one path: reset, load or create the
 * module's row, rebuild the tree, load the frames, then link the menu entry and raise the window.
 * Other frames are made when their node is first selected, so code that walks the pages has to
 * allow for null frame pointers. Saving runs the other way, from frames to dataset to one apply,
 * and the changed flags are cleared only after that apply succeeds.
 */
#include "features/settings/ui/tfmbranchsettings.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/tfrbasebranchremarks.h"
#include "features/settings/ui/tfrbaseheaderfooter.h"
#include "features/settings/ui/tfrbranchformatsettings.h"
#include "features/settings/ui/tfrbranchgeneral.h"
#include "features/settings/ui/tfrbranchpnrentry.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>

namespace BranchCols = SettingsTables::BranchCols;

namespace {

/// A document's group node and its three pages.
struct DocumentNodes
{
    // The literal is only marked for translation here; BuildSettingTree passes it through tr() at
    // run time, so the table can stay constexpr.
    const char *caption;
    int headerFooter;
    int remarks;
    int format;
    TdmBranchClient::DocumentKind kind;
};

// The proposal stands between the invoice and the itinerary.
constexpr DocumentNodes TreeDocuments[] = {
    {QT_TRANSLATE_NOOP("TfmBranchSettings", "Invoice Settings"), TfmBranchSettings::InvHF, TfmBranchSettings::InvRem,
     TfmBranchSettings::InvSetting, TdmBranchClient::Invoice},
    {QT_TRANSLATE_NOOP("TfmBranchSettings", "Trip Proposal Settings"), TfmBranchSettings::PropHF,
     TfmBranchSettings::PropRem, TfmBranchSettings::PropSetting, TdmBranchClient::Proposal},
    {QT_TRANSLATE_NOOP("TfmBranchSettings", "Itinerary Settings"), TfmBranchSettings::ItinHF,
     TfmBranchSettings::ItinRem, TfmBranchSettings::ItinSetting, TdmBranchClient::Itinerary},
    {QT_TRANSLATE_NOOP("TfmBranchSettings", "Trip Statement Settings"), TfmBranchSettings::TripHF,
     TfmBranchSettings::TripRem, TfmBranchSettings::TripSetting, TdmBranchClient::TripStatement},
    {QT_TRANSLATE_NOOP("TfmBranchSettings", "Receipt Settings"), TfmBranchSettings::RecHF, TfmBranchSettings::RecRem,
     TfmBranchSettings::RecSetting, TdmBranchClient::Receipt},
};

/// The document kind whose page of `page` (a member of DocumentNodes) `code` is; -1 for another page.
int kindOf(int code, int DocumentNodes::*page)
{
    // The member pointer picks which column of the table is compared. Code 8 (ItinRem) looked up
    // through `remarks` gives Itinerary, while the same code looked up through `format` gives -1.
    for (const DocumentNodes &document : TreeDocuments) {
        if (document.*page == code)
            return document.kind;
    }
    return -1;
}

// The default case serves the proposal, so a kind added to the enum needs its own case here and in
// the two factories below.
TfrBaseHeaderFooter *newHeaderFooterFrame(int kind, QWidget *page)
{
    switch (kind) {
    case TdmBranchClient::Invoice: return new TfrBranchInvHF(page);
    case TdmBranchClient::Itinerary: return new TfrBranchItinHF(page);
    case TdmBranchClient::TripStatement: return new TfrBranchTripStmtHF(page);
    case TdmBranchClient::Receipt: return new TfrBranchRcptHF(page);
    default: return new TfrBranchPropHF(page);
    }
}

TfrBaseBranchRemarks *newRemarksFrame(int kind, QWidget *page)
{
    switch (kind) {
    case TdmBranchClient::Invoice: return new TfrBranchInvRem(page);
    case TdmBranchClient::Itinerary: return new TfrBranchItinRem(page);
    case TdmBranchClient::TripStatement: return new TfrBranchTripStmtRem(page);
    case TdmBranchClient::Receipt: return new TfrBranchRcptRem(page);
    default: return new TfrBranchPropRem(page);
    }
}

/// The remarks page code of a document kind.
int remarksCodeOf(int kind)
{
    // This is the reverse of kindOf for the remarks column: Receipt gives 16.
    for (const DocumentNodes &document : TreeDocuments) {
        if (document.kind == kind)
            return document.remarks;
    }
    return -1;
}

/// The kinds in the order the window asks and loads its document pages.
constexpr TdmBranchClient::DocumentKind AskingOrder[] = {TdmBranchClient::Invoice, TdmBranchClient::Itinerary,
                                                         TdmBranchClient::TripStatement, TdmBranchClient::Receipt,
                                                         TdmBranchClient::Proposal};

TfrBaseBranchSetting *newFormatFrame(int kind, QWidget *page)
{
    switch (kind) {
    case TdmBranchClient::Invoice: return new TfrBranchInvSetting(page);
    case TdmBranchClient::Itinerary: return new TfrBranchItinSetting(page);
    case TdmBranchClient::TripStatement: return new TfrBranchTripStmtSetting(page);
    case TdmBranchClient::Receipt: return new TfrBranchRecptSetting(page);
    default: return new TfrBranchPropSetting(page);
    }
}

} // namespace

TfmBranchSettings::TfmBranchSettings(BranchSettingsSources sources, QWidget *parent)
    : TfmBaseSettings(parent)
    , m_sources(std::move(sources))
{
    setWindowTitle(tr("Branch Settings"));
    tvSetting->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resize(900, 640);
}

TfmBranchSettings::~TfmBranchSettings()
{
    // The action was added to the main window's menu, so it would outlive this window if it were
    // not deleted here. If the menu went first, the QPointer is already null and the delete does
    // nothing.
    delete m_menuItem.data();
}

TdmBranchClient &TfmBranchSettings::GetdmBranch()
{
    // The module is created on the first call and reused, so each later load or new branch works
    // on the same instance.
    if (!m_dmBranch)
        m_dmBranch = CreateClientDM<TdmBranchClient>(m_sources.connection);
    return *m_dmBranch;
}

qint64 TfmBranchSettings::BranchNo()
{
    DataSet &main = GetdmBranch().GetMainQueryDataset();
    // The row's own number wins. A closed or empty dataset, or a null number, falls back to the
    // number given to the Show method, which is -1 after ResetForm.
    if (main.isActive() && !main.isEmpty()) {
        const Field &field = main.fieldByName(BranchCols::BranchNo);
        if (!field.isNull())
            return field.asLargeInt();
    }
    return m_branchNo;
}

QString TfmBranchSettings::GetDefaultMenuItemText()
{
    return tr("Branch") + u' ' + QString::number(BranchNo());
}

bool TfmBranchSettings::RecordChanged() const
{
    // The window's own flag covers new and pasted branches, where no page has been edited yet;
    // otherwise one edited frame is enough.
    if (m_recordChanged)
        return true;
    for (TfrBaseBranch *frame : existingFrames()) {
        if (frame->RecordChanged())
            return true;
    }
    return false;
}

std::vector<TfrBaseBranch *> TfmBranchSettings::existingFrames() const
{
    std::vector<TfrBaseBranch *> frames;
    if (frGeneral)
        frames.push_back(frGeneral);
    if (frPNREnt)
        frames.push_back(frPNREnt);
    for (const TdmBranchClient::DocumentKind kind : AskingOrder) {
        // The explicit element type converts three different frame classes to their common base.
        // The document kind serves directly as the array index.
        for (TfrBaseBranch *frame : std::initializer_list<TfrBaseBranch *>{frHeaderFooters[kind], frRemarks[kind],
                                                                          frSettings[kind]}) {
            if (frame)
                frames.push_back(frame);
        }
    }
    return frames;
}

QTreeWidgetItem *TfmBranchSettings::NodeOf(int code) const
{
    for (QTreeWidgetItemIterator it(tvSetting); *it; ++it) {
        // A group node carries the same code as its header/footer child and is visited first, so
        // only leaves count. Code 3 is held by "Invoice Settings" and by its "Header and Footer";
        // the second is returned.
        if ((*it)->data(0, Qt::UserRole).toInt() == code && (*it)->childCount() == 0)
            return *it;
    }
    return nullptr;
}

void TfmBranchSettings::BuildSettingTree()
{
    // Clearing and filling the tree would emit selection signals while nodes are half built, so
    // they are blocked until the tree is complete.
    const QSignalBlocker quiet(tvSetting);
    tvSetting->clear();
    AddSettingNode(nullptr, tr("General"), General);
    AddSettingNode(nullptr, tr("Branch PNR Entries"), PNREntries);
    for (const DocumentNodes &document : TreeDocuments) {
        // The group node shows its document's header/footer page.
        QTreeWidgetItem *group = AddSettingNode(nullptr, tr(document.caption), document.headerFooter);
        AddSettingNode(group, tr("Header and Footer"), document.headerFooter);
        AddSettingNode(group, tr("Remarks"), document.remarks);
        AddSettingNode(group, tr("Format Settings"), document.format);
    }
    tvSetting->expandAll();
}

void TfmBranchSettings::ResetForm()
{
    // Only the window's own state is reset. Frames made for an earlier branch stay and are loaded
    // again by DoAssignControlValues.
    m_recordChanged = false;
    m_branchNo = -1;
}

void TfmBranchSettings::DoPrepareViewRecord(qint64 recNo)
{
    m_branchNo = recNo;
    BuildSettingTree();
    {
        const QSignalBlocker quiet(tvSetting);
        // The first node is General. With signals blocked the selection does not switch the page,
        // so the page is set explicitly afterwards.
        tvSetting->setCurrentItem(tvSetting->topLevelItem(0));
    }
    pcSetting->setCurrentWidget(Page(General));
    m_recordChanged = false;
    // The frame is made once and reused when the window shows another branch. It has to exist
    // before DoAssignControlValues, which uses it without a null check.
    if (!frGeneral) {
        frGeneral = new TfrBranchGeneral(Page(General));
        placeFrame(frGeneral, General);
    }
}

void TfmBranchSettings::DoAssignControlValues()
{
    // The caption reads the number through BranchNo(), so the module's row must already be loaded
    // or created.
    setWindowTitle(tr("Branch Settings") + QStringLiteral(":  ") + tr("Branch") + u' ' + QString::number(BranchNo()));
    frGeneral->SetBranchNo(BranchNo());
    for (TfrBaseBranch *frame : existingFrames()) {
        // The PNR entries frame gets its data in placeFrame, when it is made, and is left out of
        // this reload.
        if (frame == frPNREnt)
            continue;
        const TfrBase::LoadingScope loading(*frame);
        frame->LoadFrameFromData();
    }
}

void TfmBranchSettings::placeFrame(TfrBaseBranch *frame, int code)
{
    QWidget *page = Page(code);
    // The page must already have a layout. The frame is given its window and its read-only mode
    // before it loads, and both loading scopes are held during the load, so IsLoading() is true
    // and filling controls can be told apart from user edits.
    page->layout()->addWidget(frame);
    frame->DoOnCreateFrame(this);
    frame->show();
    frame->SetReadOnlyMode(m_sources.syncCopy);
    const LoadingScope loadingForm(*this);
    const TfrBase::LoadingScope loading(*frame);
    frame->LoadFrameFromData();
}

void TfmBranchSettings::createSettingFrame(int code)
{
    if (code == PNREntries) {
        // The pointer is stored before placeFrame runs, so existingFrames already includes the
        // frame while it loads; the document pages below follow the same order.
        if (!frPNREnt) {
            frPNREnt = new TfrBranchPNREntry(Page(code));
            placeFrame(frPNREnt, code);
        }
        return;
    }
    // A code belongs to at most one of the three columns, so at most one of these blocks runs.
    // Code 9 gives Itinerary here and -1 in the other two. Testing kind >= 0 first keeps -1 from
    // being cast to size_t and used as an index.
    if (const int kind = kindOf(code, &DocumentNodes::format); kind >= 0 && !frSettings[size_t(kind)]) {
        frSettings[size_t(kind)] = newFormatFrame(kind, Page(code));
        placeFrame(frSettings[size_t(kind)], code);
    }
    if (const int kind = kindOf(code, &DocumentNodes::headerFooter); kind >= 0 && !frHeaderFooters[size_t(kind)]) {
        frHeaderFooters[size_t(kind)] = newHeaderFooterFrame(kind, Page(code));
        placeFrame(frHeaderFooters[size_t(kind)], code);
    }
    if (const int kind = kindOf(code, &DocumentNodes::remarks); kind >= 0 && !frRemarks[size_t(kind)]) {
        frRemarks[size_t(kind)] = newRemarksFrame(kind, Page(code));
        placeFrame(frRemarks[size_t(kind)], code);
    }
}

void TfmBranchSettings::ShowSelectedSetting()
{
    // An edited remark is asked about before its page is left; Cancel keeps the page and its node.
    for (const TdmBranchClient::DocumentKind kind : AskingOrder) {
        const int remarksCode = remarksCodeOf(kind);
        TfrBaseBranchRemarks *remarks = frRemarks[kind];
        // The tree selection has already moved when this runs, but the page has not. Only a
        // remarks page that is still showing while another code is selected needs to be asked; at
        // most one page can be in that position.
        if (!remarks || CurrentPage() != Page(remarksCode) || SelectedCode() == remarksCode)
            continue;
        QTreeWidgetItem *chosen = tvSetting->currentItem();
        // Consent ends the search and lets the base class switch the page.
        if (remarks->CanSaveFrame())
            break;
        // On refusal the selection goes back to the remarks node. Signals are blocked so that this
        // does not start another selection change, and returning before the base call keeps the
        // page where it is.
        const QSignalBlocker quiet(tvSetting);
        if (QTreeWidgetItem *own = NodeOf(remarksCode); own && own != chosen)
            tvSetting->setCurrentItem(own);
        return;
    }
    TfmBaseSettings::ShowSelectedSetting();
    const int code = SelectedCode();
    // The frame is made only if the base class really switched to the selected page; a negative
    // code or a missing page makes nothing.
    if (code >= 0 && CurrentPage() && CurrentPage() == Page(code))
        createSettingFrame(code);
}

void TfmBranchSettings::markBranchChanged()
{
    // This has to run after DoPrepareViewRecord, which clears the window's flag, and after the
    // general frame exists. With it set, OK saves a new or pasted branch even if the user edits
    // nothing.
    m_recordChanged = true;
    if (frGeneral)
        frGeneral->SetRecordChanged(true);
}

void TfmBranchSettings::ShowRecord(qint64 recNo)
{
    ResetForm();
    {
        // The scope ends before the window is shown. If loading throws, its destructor still
        // lowers the count, and neither the menu entry nor the window is touched.
        const LoadingScope loading(*this);
        GetdmBranch().LoadBranch(recNo);
        DoPrepareViewRecord(recNo);
        DoAssignControlValues();
    }
    linkMenuItem();
    showWindow();
}

void TfmBranchSettings::ShowNewRecord(qint64 branchNo, qint64 sortNo)
{
    ResetForm();
    {
        const LoadingScope loading(*this);
        GetdmBranch().NewBranch(branchNo, sortNo);
        DoPrepareViewRecord(branchNo);
        DoAssignControlValues();
    }
    markBranchChanged();
    linkMenuItem();
    showWindow();
}

void TfmBranchSettings::pasteFrom(qint64 copyBranchNo)
{
    // The source branch is read into a temporary module that lives only for this call. The target
    // row must already be loaded or created in the window's own module, since the paste goes into
    // it.
    auto copy = CreateClientDM<TdmBranchClient>(m_sources.connection);
    copy->LoadBranch(copyBranchNo);
    GetdmBranch().PasteBranchRecord(*copy);
}

// The source number comes first here but second in ShowNewPastedRecord. Both are qint64, so the
// compiler does not notice swapped arguments.
void TfmBranchSettings::ShowPastedBranchRecord(qint64 copyBranchNo, qint64 pasteBranchNo)
{
    ResetForm();
    {
        const LoadingScope loading(*this);
        GetdmBranch().LoadBranch(pasteBranchNo);
        pasteFrom(copyBranchNo);
        DoPrepareViewRecord(pasteBranchNo);
        DoAssignControlValues();
    }
    markBranchChanged();
    linkMenuItem();
    showWindow();
}

void TfmBranchSettings::ShowNewPastedRecord(qint64 newBranchNo, qint64 copyBranchNo, qint64 sortNo)
{
    ResetForm();
    {
        const LoadingScope loading(*this);
        // The new row comes first, the paste then fills it, and the frames load last so that they
        // show the pasted values.
        GetdmBranch().NewBranch(newBranchNo, sortNo);
        pasteFrom(copyBranchNo);
        DoPrepareViewRecord(newBranchNo);
        DoAssignControlValues();
    }
    markBranchChanged();
    linkMenuItem();
    showWindow();
}

void TfmBranchSettings::linkMenuItem()
{
    // Set before the early return, so the window carries its number even when there is no Windows
    // menu.
    setProperty("BranchNo", BranchNo());
    if (!m_sources.windowsMenu)
        return;
    // One action serves the window for its whole life; a later Show call only updates its text and
    // number. It is made again if the menu has deleted it.
    if (!m_menuItem) {
        m_menuItem = m_sources.windowsMenu->addAction(QString());
        connect(m_menuItem, &QAction::triggered, this, [this] {
            showNormal();
            raise();
            activateWindow();
        });
    }
    m_menuItem->setText(GetDefaultMenuItemText());
    m_menuItem->setData(BranchNo());
    // The main window finds the branch's window by it.
    setProperty("BranchNo", BranchNo());
}

void TfmBranchSettings::showWindow()
{
    show();
    raise();
    activateWindow();
}

void TfmBranchSettings::DoAssignFieldValues()
{
    if (frGeneral) {
        DataSet &main = GetdmBranch().GetMainQueryDataset();
        // A row already being inserted or edited must stay in that state, so edit() is called only
        // from Browse. The post then completes either case.
        if (main.state() == DataSetState::Browse)
            main.edit();
        frGeneral->WriteFrameToData();
        main.post();
    }
    // Header/footer and format frames write themselves. Remarks and PNR entries are not written in
    // this method.
    for (const TdmBranchClient::DocumentKind kind : AskingOrder) {
        if (frHeaderFooters[kind])
            frHeaderFooters[kind]->SaveFrameToRecord();
    }
    for (TfrBaseBranchSetting *frame : frSettings) {
        if (frame)
            frame->SaveFrameToRecord();
    }
}

bool TfmBranchSettings::SaveRecord()
{
    TdmBranchClient &branch = GetdmBranch();
    // Writing the frames sits inside the try as well, so a failure there and one in the apply
    // reach the caller as the same kind of error.
    try {
        DoAssignFieldValues();
        branch.ApplyUpdates(tr("Branch"));
    } catch (const std::exception &error) {
        // The module's own message is preferred; the caught exception's text is used only when
        // that is empty. The throw skips the flag resets below, so RecordChanged() stays true and
        // the user can try again.
        QString reason = branch.GetExceptionMsg();
        if (reason.isEmpty())
            reason = messageOf(error);
        throw Exception(tr("Error Saving") + QStringLiteral(" changes.  Reason: ") + reason);
    }
    // The branch is stored: printing may now read its new designs.
    for (const TdmBranchClient::DocumentKind kind : AskingOrder) {
        if (frHeaderFooters[kind])
            frHeaderFooters[kind]->AfterApply();
    }
    m_recordChanged = false;
    for (TfrBaseBranch *frame : existingFrames())
        frame->SetRecordChanged(false);
    return true;
}

bool TfmBranchSettings::CanSaveFrames()
{
    // Pages are asked in turn and the first refusal stops the rest. A page that was never shown
    // has no frame and cannot refuse.
    if (frGeneral && !frGeneral->CanSaveFrame())
        return false;
    for (const TdmBranchClient::DocumentKind kind : AskingOrder) {
        if (frRemarks[kind] && !frRemarks[kind]->CanSaveFrame())
            return false;
    }
    return !frPNREnt || frPNREnt->CanCloseFrame();
}

bool TfmBranchSettings::CanCloseFrames()
{
    // Unlike CanSaveFrames, this does not ask the general page, and it puts the closing question
    // to the remarks pages instead of the saving one.
    for (const TdmBranchClient::DocumentKind kind : AskingOrder) {
        if (frRemarks[kind] && !frRemarks[kind]->CanCloseFrame())
            return false;
    }
    return !frPNREnt || frPNREnt->CanCloseFrame();
}

void TfmBranchSettings::CloseWithoutAsking()
{
    // The flag must be set before close(), because FormCloseQuery tests it ahead of every
    // question.
    m_closeWithoutAsking = true;
    close();
}

bool TfmBranchSettings::Validate()
{
    // The pages are asked even when nothing has changed. An unchanged branch then returns true
    // without an apply and without telling the opener, while an error from SaveRecord leaves this
    // method as an exception.
    if (!CanSaveFrames())
        return false;
    if (!RecordChanged())
        return true;
    SaveRecord();
    try {
        if (OnBranchChange)
            OnBranchChange();
        else if (m_sources.reloadBranches)
            m_sources.reloadBranches();
    } catch (const std::exception &) {
        // The branch is saved; a list that did not load again is loaded by its next use.
    }
    return true;
}

bool TfmBranchSettings::FormCloseQuery()
{
    if (m_closeWithoutAsking)
        return true;
    // The pages can refuse before the save question appears, so a refusal there costs the user no
    // second prompt.
    if (!CanCloseFrames())
        return false;
    if (!RecordChanged())
        return true;
    raise();
    switch (MessagePresenter::instance().askYesNoCancel(this, tr("Save changes before closing?"))) {
    case QMessageBox::Yes:
        // A failed save is shown and keeps the window open with its edits. SaveRecord has already
        // turned other standard exceptions into Exception, which is why this one type is caught.
        try {
            return SaveRecord();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return false;
        }
    case QMessageBox::No: return true;
    // Cancel, or any answer other than Yes and No, keeps the window open.
    default: return false;
    }
}
