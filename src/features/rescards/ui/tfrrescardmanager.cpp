/*
 * Fits the generic query manager out for res cards: it supplies the filter frames and forms of
 * three levels, the client module and the query buffer, and adds, opens and deletes res cards.
 * Login, settings and profile look-up come from SetSources, or login() fills what it can from the
 * application cache on first use. Res card windows are reached through the callbacks in
 * RescardManagerWindows, and an action whose callback is not set opens or closes nothing.
 */
#include "features/rescards/ui/tfrrescardmanager.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/client/managerview.h"
#include "features/rescards/client/tdmrescardmanagerclient.h"
#include "features/profiles/client/profilequerysetup.h"
#include "features/query/ui/queryviewsframes.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmrescardqueryl2.h"
#include "features/rescards/ui/tfmresqueryl3.h"
#include "features/rescards/ui/tfrrescardquerylevel1.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "ui/velorctl.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace RescardCols = RescardsTables::RescardCols;

namespace {

// One set of callbacks serves all manager frames of the process. Callers test a callback before
// using it, since it is empty until SetRescardWindows has run.
RescardManagerWindows &rescardManagerWindows()
{
    static RescardManagerWindows windows;
    return windows;
}


} // namespace

// The profile look-up is not filled in here, so with these sources resCardSources() returns
// nothing.
RescardManagerSources RescardManagerSources::fromCache(TKSCache &cache)
{
    RescardManagerSources sources;
    sources.login = &cache.MyLogin();
    sources.globalSettings = &cache.GlobalSettings();
    return sources;
}

TfrRescardManager::TfrRescardManager(QWidget *parent) : TfrQueryManager(parent)
{
    setObjectName(QStringLiteral("frRescardManager"));
    lblHeader->setText(tr("Res Cards"));
    SetTopPanelConstraints();
    // Switching the filter level clears profile names that were typed but never matched to a
    // profile, so they do not linger as criteria.
    connect(pcFilterLevels, &QTabWidget::currentChanged, this, [this] { dropUnresolvedProfiles(); });
}

TfrRescardManager::~TfrRescardManager() = default;

void TfrRescardManager::SetRescardWindows(RescardManagerWindows windows)
{
    rescardManagerWindows() = std::move(windows);
}

const RescardManagerWindows &TfrRescardManager::RescardWindows()
{
    return rescardManagerWindows();
}

// Setting the flag stops login() from replacing these sources with the cache's, even when their
// login is null.
void TfrRescardManager::SetSources(const RescardManagerSources &sources)
{
    m_sources = sources;
    m_sourcesSet = true;
}

QueryManagerTab TfrRescardManager::Tab(const RescardManagerSources &sources)
{
    QueryManagerTab tab;
    // Captures the sources by value, because the frame is created later, when the caller's struct
    // may be gone.
    tab.createFrame = [sources](QWidget *parent) -> TfrQueryManager * {
        auto *frame = new TfrRescardManager(parent);
        // With no login given but a cache present, the sources are left unset so that login()
        // reads the cache on first use. Without a cache they are set even if they are empty.
        if (sources.login || !Cache())
            frame->SetSources(sources);
        return frame;
    };
    tab.createViews = [](QWidget *sheet) -> TfrQueryViews * { return new TfrResCardViews(sheet); };
    tab.newRecord = [](TfrQueryManager &frame) {
        if (auto *rescards = qobject_cast<TfrRescardManager *>(&frame))
            rescards->NewRescard();
    };
    return tab;
}

void TfrRescardManager::RegisterTab()
{
    ManagerTabs::Register(TManager::mResCard,
                          [](TKSCache &cache) { return Tab(RescardManagerSources::fromCache(cache)); });
}

// Registers an empty factory under the same manager, replacing the one from RegisterTab.
void TfrRescardManager::UnregisterTab()
{
    ManagerTabs::Register(TManager::mResCard, {});
}

// Fills the sources on first use, which is why a const method casts its constness away. While
// there is no cache the flag stays false, so a later call tries again; until then the result is
// nullptr.
const TLoginSecurity *TfrRescardManager::login() const
{
    if (!m_sourcesSet) {
        if (TKSCache *cache = Cache()) {
            auto *self = const_cast<TfrRescardManager *>(this);
            self->m_sources = RescardManagerSources::fromCache(*cache);
            self->m_sourcesSet = true;
        }
    }
    return m_sources.login;
}

void TfrRescardManager::Translate()
{
    LoadTranslations(QStringLiteral("frRescardManager"));
    TfrQueryManager::Translate();
}

void TfrRescardManager::InitControls()
{
    TfrQueryManager::InitControls();
    const ViewsTitleColors colors = TfrResCardViews::TitleColors();
    SetHeaderGradient(colors.gradientStart, colors.gradientEnd);
    gResults->setStyleSheet(QStringLiteral("background: #CCDDD1;"));
}

void TfrRescardManager::CloseRecordForm(qint64 recordNo)
{
    if (const RescardManagerWindows &windows = RescardWindows(); windows.close)
        windows.close(recordNo);
}

QString TfrRescardManager::GetColumnsRegPath()
{
    return LevelColumnsRegPath({&TKSEnvironment::GetRESMANCOL1REGKEY, &TKSEnvironment::GetRESMANCOL2REGKEY,
                                &TKSEnvironment::GetRESMANCOL3REGKEY});
}

TfrBaseFilterLevel1 *TfrRescardManager::CreateQueryFrameLevel1()
{
    auto *frame = new TfrResCardQueryLevel1;
    // Called before the test below because it may fill m_sources and set m_sourcesSet.
    const TLoginSecurity *user = login();
    if (m_sourcesSet || !Cache()) {
        ResCardQueryL1Sources sources = Cache() ? ResCardQueryL1Sources::fromCache(*Cache()) : ResCardQueryL1Sources();
        // An injected look-up wins over the cache's, and a missing one must not overwrite it with
        // null.
        if (m_sources.profileLookup)
            sources.profileLookup = m_sources.profileLookup;
        // Carries the user's own-cards and agent limits into the filter frame; without a user the
        // defaults of the sources stay.
        if (user) {
            sources.viewOwnResCardsOnly = user->ViewOwnResCardsOnly();
            sources.multipleAgentsAllowed = user->HasMultipleAgentsAllowed();
            sources.singleAgentAllowedValue = user->SingleAgentAllowedValue();
        }
        frame->SetSources(sources);
    }
    return frame;
}

// Starts from the cache's lists, if there is a cache, and swaps in the injected profile look-up.
// Without an injected look-up it returns nothing, and the level 2 and level 3 forms are created
// with nullptr for their sources.
std::optional<ResCardFilterSources> TfrRescardManager::resCardSources() const
{
    if (!m_sources.profileLookup)
        return std::nullopt;
    ResCardFilterSources sources = Cache() ? ResCardFilterSources::fromCache(*Cache()) : ResCardFilterSources();
    sources.profileLookup = m_sources.profileLookup;
    return sources;
}

TfmBaseQueryL2 *TfrRescardManager::CreateQueryFormLevel2()
{
    const std::optional<ResCardFilterSources> sources = resCardSources();
    // The pointer refers to a local that dies when this method returns, so the form may use it
    // during construction but must not keep it.
    return new TfmResCardQueryL2(this, login(), sources ? &*sources : nullptr);
}

// As at level 2, the form gets a pointer that is valid only while its constructor runs.
TfmBaseQueryL3 *TfrRescardManager::CreateQueryFormLevel3()
{
    const std::optional<ResCardFilterSources> sources = resCardSources();
    return new TfmResQueryL3(this, login(), sources ? &*sources : nullptr);
}

std::unique_ptr<TdmManagerClient> TfrRescardManager::CreateManagerDM()
{
    return CreateClientDM<TdmRescardManagerClient>(AppServerClient());
}

void TfrRescardManager::InitManagerDM(TdmManagerClient &dm)
{
    TfrQueryManager::InitManagerDM(dm);
    // The cast relies on CreateManagerDM having made this module; a change of type there must be
    // followed here. Without a cache no categories are passed.
    if (TKSCache *cache = Cache())
        static_cast<TdmRescardManagerClient &>(dm).SetResCardMoreFieldCategories(RescardMoreFieldCategories(*cache));
}

std::unique_ptr<TManagerQueryBuffer> TfrRescardManager::CreateQueryBuffer()
{
    return NewRescardManagerQueryBuffer(login());
}

// Maps the dialog numbers to filter levels, for example 2002 to level 2. Other numbers are left to
// the base class.
TTabLevel TfrRescardManager::TabLevelOfDialogID(int dialogID)
{
    switch (dialogID) {
    case 2001:
        return ptLevel1;
    case 2002:
        return ptLevel2;
    case 2003:
        return ptLevel3;
    default:
        return TfrQueryManager::TabLevelOfDialogID(dialogID);
    }
}

// --- level 1 ----------------------------------------------------------------------------------

void TfrRescardManager::LinkQueryFrameLevel1()
{
    auto *frame = static_cast<TfrResCardQueryLevel1 *>(QueryFrameLevel1());
    if (!frame)
        return;
    for (QLineEdit *edit : {frame->edResFilter1, frame->edResFilter2}) {
        connect(edit, &QLineEdit::returnPressed, this, [this] { HandleResultsEnterKey(); });
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnLevel1QuickQueryChange(edit); });
    }
    for (QComboBox *list : {static_cast<QComboBox *>(frame->cbResFilter1), static_cast<QComboBox *>(frame->cbResFilter2)}) {
        // QComboBox sends activated even when the user picks the entry already shown, while
        // currentTextChanged also covers typing and changes made by code. Picking a new entry can
        // therefore call the handler twice.
        connect(list, &QComboBox::activated, this, [this, list] { OnLevel1QuickQueryChange(list); });
        connect(list, &QComboBox::currentTextChanged, this, [this, list] { OnLevel1QuickQueryChange(list); });
    }
    connect(frame, &TfrResCardQueryLevel1::ListEnterPressed, this, [this] { HandleResultsEnterKey(); });
    for (TNumEdit *number : {frame->neFrom1, frame->neTo1, frame->neFrom2, frame->neTo2}) {
        connect(number, &QLineEdit::textChanged, this, [this, number] { OnLevel1QuickQueryChange(number); });
        // Each keystroke goes to the quick query handler, but the level is marked as changed only
        // once the edit is finished.
        connect(number, &QLineEdit::editingFinished, this, [this] { MarkLevel1Changed(); });
    }
    for (TVLProfileEdit *edit : frame->ProfileEdits()) {
        connect(edit, &TVLProfileEdit::OnValueChanged, this, [this, edit] { OnLevel1QuickQueryChange(edit); });
        // QLineEdit sends textEdited for the user's typing and not for setText(), so filling the
        // edit from code does not count as an edit through this connection.
        connect(edit, &QLineEdit::textEdited, this, [this] { OnLevel1ValueChange(); });
    }
    for (QComboBox *fields : {static_cast<QComboBox *>(frame->cbResField1), static_cast<QComboBox *>(frame->cbResField2)})
        connect(fields, &QComboBox::currentIndexChanged, this, [this, fields] { OnLevel1FilterChange(fields); });
    connect(frame->btnResRefresh, &QPushButton::clicked, this, [this] { OnLevel1FindClick(); });
    connect(frame->btnResetFilters, &QPushButton::clicked, this, [this] { OnLevel1ResetClick(); });
}

// Holds the query back while a profile filter in use contains a name that has not been matched to
// a profile. Without a level 1 frame only the base class decides.
bool TfrRescardManager::CanRunLevel1Query()
{
    if (!TfrQueryManager::CanRunLevel1Query())
        return false;
    auto *frame = static_cast<TfrResCardQueryLevel1 *>(QueryFrameLevel1());
    if (!frame)
        return true;
    using L1 = TfrResCardQueryLevel1;
    const struct
    {
        L1::Field field;
        TVLProfileEdit *edit1;
        TVLProfileEdit *edit2;
        const char *notFound;
    } checks[] = {
        {L1::fAgentName, frame->edAgent1, frame->edAgent2, "No Matching Agent Profiles Found."},
        {L1::fClient, frame->edClient1, frame->edClient2, "No Matching Client Profiles Found."},
        {L1::fVendor, frame->edVendor1, frame->edVendor2, "No Matching Vendor Profiles Found."},
    };
    for (const auto &check : checks) {
        // Pairs each field chooser with its own edit. Only the edit of the chosen field counts:
        // with fClient chosen in cbResField1, an unresolved edClient1 stops the query, while a
        // leftover name in edAgent1 is ignored.
        for (const auto &[chooser, edit] : {std::pair{frame->cbResField1, check.edit1}, {frame->cbResField2, check.edit2}}) {
            if (chooser->currentIndex() != check.field || !edit->Unresolved())
                continue;
            // While the user is still choosing a profile the query is refused without a message,
            // as it is too early to say that none was found.
            if (!edit->Choosing())
                MessagePresenter::instance().showError(this, tr(check.notFound));
            return false;
        }
    }
    return true;
}

// Clears an edit that has text but no valid profile behind it, so "Smi" with value 0 is emptied
// and a name with value 1234 stays. Read-only edits keep their text whatever their value.
void TfrRescardManager::dropUnresolvedProfiles()
{
    auto *frame = static_cast<TfrResCardQueryLevel1 *>(QueryFrameLevel1());
    if (!frame)
        return;
    for (TVLProfileEdit *edit : frame->ProfileEdits())
        if (!edit->text().isEmpty() && (edit->IsInvalid() || edit->Value() <= 0) && !edit->isReadOnly())
            edit->SetText(QString());
}

// --- record actions --------------------------------------------------------------------------------

bool TfrRescardManager::CreditLimitExceeded(qint64 creditLimit, qint64 openBalance)
{
    // A limit of zero or less means there is no limit. Using the limit up exactly is still
    // allowed: with limit 1000, a balance of 1000 returns false and 1001 returns true.
    return creditLimit > 0 && creditLimit - openBalance < 0;
}

// Creates a res card for the current row of the manager in front, which need not be this one. A
// front manager that is not a query manager raises an exception, and one without result rows gets
// the message at the end.
void TfrRescardManager::AddRecord(int typeID, DataSet *dataset)
{
    Q_UNUSED(typeID);
    Q_UNUSED(dataset);
    TfrManager *front = CurrentManagerFrame();
    if (!front)
        front = this;
    auto *manager = qobject_cast<TfrQueryManager *>(front);
    if (!manager)
        throw Exception(ManagerView::ManagerCaption(front->Manager()) + tr(" cannot add rescards."));
    DataSet *rows = manager->CurrentDataSet();
    if (rows && rows->isActive() && !rows->isEmpty()) {
        // findField is used because the manager in front may show rows without profile columns; in
        // that case nothing is created.
        const Field *type = rows->findField(ProfilesTables::ProfileCols::ProfileType_LinkCode);
        const Field *profileNo = rows->findField(ProfilesTables::ProfileCols::ProfileNo);
        // Only the profile type codes I, L and C can get a res card; a row with any other code is
        // passed over silently.
        const QString code = type ? type->asString().trimmed() : QString();
        if (profileNo && (code == QLatin1String("I") || code == QLatin1String("L") || code == QLatin1String("C")))
            CreateRescardForProfile(profileNo->asLargeInt());
        return;
    }
    MessagePresenter::instance().showInformation(
        this, ManagerView::ManagerCaption(manager->Manager()) + u' '
                  + LookupString(QStringLiteral("NOOPENQRYFORMERGE"),
                                 QStringLiteral("has no active query. You must first run a query that return "
                                                "record results.")));
}

bool TfrRescardManager::CreateRescardForProfile(qint64 profileNo)
{
    // Called for its side effect of filling m_sources from the cache. Without it the settings
    // could still be null and the credit check would be skipped.
    login();
    if (m_sources.globalSettings && m_sources.globalSettings->CreditLimitPrompting()) {
        bool ask = false;
        {
            // The inner block releases the profile module before the question is shown, so it is
            // not held while the user decides.
            std::unique_ptr<TdmProfileClient> profile = CreateClientDM<TdmProfileClient>(AppServerClient());
            ask = CreditLimitExceeded(profile->GetProfileCreditLimit(profileNo),
                                      profile->GetProfileOpenBalance(profileNo));
        }
        if (ask && !MessagePresenter::instance().askYesNo(this, tr("This profile has exceeded their credit limit.")
                                                                   + QStringLiteral("\r\n") + tr("Continue?")))
            return false;
    }
    const RescardManagerWindows &windows = RescardWindows();
    // Returns false when no window callback is set, just as when the user declines the credit
    // question.
    return windows.createNew && windows.createNew(profileNo);
}

void TfrRescardManager::ModifyRecord(DataSet *dataset)
{
    if (!dataset || !dataset->isActive() || dataset->isEmpty())
        return;
    FQueuedOpenedSelected = false;
    const bool inFront = CurrentManagerFrame() == nullptr || CurrentManagerFrame() == this;
    // The condition groups as (inFront or RESCARDNO found). Rows of another manager that carry no
    // RESCARDNO are opened through RESCARD_LINKNO instead.
    const QString keyField =
        inFront || dataset->findField(RescardCols::RESCARDNO) ? RescardCols::RESCARDNO
            : QStringLiteral("RESCARD_LINKNO");
    const qint64 rescardNo = dataset->fieldByName(keyField).asLargeInt();
    if (const RescardManagerWindows &windows = RescardWindows(); windows.open)
        windows.open(rescardNo);
}

// Deletes the marked res cards one by one after checking the right and asking once for all of
// them. A failure is reported and the loop goes on, so part of the selection can be deleted.
void TfrRescardManager::DeleteRecord()
{
    if (!ResultHasRows())
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    const TLoginSecurity *user = login();
    // No known user counts as having no right to delete.
    if (!user || !user->ResCardAccess().testFlag(TSecAccessType::atDelete)) {
        messages.showInformation(this, tr("You do not have adequate rights to delete this record."));
        return;
    }
    if (gResults->focusPolicy() != Qt::NoFocus && gResults->isVisible())
        gResults->setFocus();
    // Lets the current row stand in when nothing is marked, so the count below covers it.
    SelectCurrentRowIfNone();
    QList<int> marked;
    for (const QModelIndex &index : gResults->selectionModel()->selectedRows())
        marked << index.row();
    // The selection model gives no guaranteed order, so sorting makes the cards go in grid order.
    std::sort(marked.begin(), marked.end());
    const int count = int(marked.size());
    if (count == 0 || !messages.askYesNo(this, tr("Delete %1 Res Card(s)?").arg(count)))
        return;

    DataSet *rows = gResults->DataSource();
    // The tag of this dataset is used as the record count, which is lowered for each deleted card.
    DataSet *counted = CurrentDataSet();
    const Field &key = rows->fieldByName(RescardCols::RESCARDNO);
    QItemSelectionModel *selection = gResults->selectionModel();
    std::unique_ptr<TdmRescardClient> module = CreateClientDM<TdmRescardClient>(AppServerClient());
    int deleted = 0;
    // The row numbers were collected before the loop, so nothing inside it may remove or reorder
    // grid rows, or later numbers would point at other cards.
    for (const int row : std::as_const(marked)) {
        const qint64 rescardNo = rows->valueAt(row, key).toLongLong();
        try {
            // The card's window is closed before the card is deleted, so it does not stay open on
            // a record that is gone. If closing throws, the deletion is skipped.
            CloseRecordForm(rescardNo);
            module->DeleteRescard(rescardNo);
        } catch (const std::exception &error) {
            messages.showError(this, messageOf(error));
            continue;
        }
        // Reached only after a successful deletion, so cards that failed remain selected and can
        // be tried again.
        selection->select(gResults->model()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        MarkRecordDeleted(RescardCols::RESCARDNO, rescardNo);
        ++deleted;
        // The test keeps the count from falling below zero.
        if (counted && counted->tag() > 0)
            counted->setTag(counted->tag() - 1);
    }
    if (deleted > 0)
        UpdateCountDisplay();
    // A single successful deletion needs no summary, and when none succeeded the error messages
    // have said enough. With three marked and one failed, it reports 2 of 3.
    if (deleted > 0 && (count > 1 || deleted < count))
        messages.showInformation(this, tr("%1 of %2 Res Cards were deleted.").arg(deleted).arg(count));
}
