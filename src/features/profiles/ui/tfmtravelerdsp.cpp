/*
 * Edits one traveler of a profile in a window, working on the data sets of m_clone and on the
 * profile client they are cloned from. LoadTraveler takes save points, appends or copies a row
 * when the traveler is new, and fills the controls; saving writes the controls back, and declining
 * to save restores the save points. m_recordNo names the edited row, and ScrollToTravelerRecord
 * returns to it before the row is used, because the cursor can move. Each window is listed in
 * TravelerEditors from construction to destruction, which lets the duplicate check see that a
 * traveler is already open. RegisterTravelerEditor must run before the first window is built,
 * since the constructor asks the installed provider for its sources.
 */
#include "features/profiles/ui/tfmtravelerdsp.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/tdmselecttravelerclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/client/travelerrows.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/travelereditors.h"
#include "features/profiles/ui/quickentrytravelersearch.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelersearch.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrproftravelerdsp.h"
#include "features/profiles/ui/tfmcreditcard.h"
#include "features/profiles/ui/tfmpnrentry.h"
#include "features/profiles/ui/tfrtravelercards.h"
#include "features/profiles/ui/tfrtravelerheader.h"
#include "features/profiles/ui/tfrtravelergeneraltab.h"
#include "features/profiles/ui/tfrtravelercommunications.h"
#include "features/profiles/ui/tfrtravpreferences.h"
#include "features/profiles/ui/tfrtravelerpnrs.h"
#include "features/profiles/ui/tfrtravelerprofiles.h"
#include "features/profiles/client/rescardtravelersreturn.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"
#include "util/smartcap.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString PassengerNoCol = QStringLiteral("PASSENGERNO");

// The static lives inside the function, so it exists by the first call whatever the initialisation
// order. It is returned by reference so that SetSourcesProvider can replace it, and it is empty
// until then.
std::function<TravelerFormSources()> &travelerSourcesProvider()
{
    static std::function<TravelerFormSources()> provider;
    return provider;
}

} // namespace

TfmTravelerDSP::TfmTravelerDSP(QMdiArea *mdiArea, QMenu *windowsMenu)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu)
    , m_clone(std::make_unique<TdmTravelerClone>())
{
    setObjectName(QStringLiteral("fmTravelerDSP"));
    setWindowTitle(QStringLiteral("Traveler/Contact"));
    // Without a provider m_sources keeps its default values, and SetSources can supply them later.
    if (travelerSourcesProvider())
        m_sources = travelerSourcesProvider()();
    buildForm();
    // Each resize restarts this single-shot timer, so the header is arranged once the size has
    // settled: resizes at 0, 10 and 20 ms give one arrangement at about 45 ms.
    m_tmResize = new QTimer(this);
    m_tmResize->setSingleShot(true);
    m_tmResize->setInterval(25);
    connect(m_tmResize, &QTimer::timeout, this, &TfmTravelerDSP::ArrangeHeaderPanels);
    loadLists();
    TravelerEditors::Add(this);
}

TfmTravelerDSP::~TfmTravelerDSP()
{
    // Leaves the list first, so that TravelerEditors no longer refers to a window being torn down.
    TravelerEditors::Remove(this);
    m_lists->Destroy();
    // A profile window opened only to show this traveler goes with it.
    if (m_profileForm && m_profileForm->GotoPassengerNoAfterLoad() != 0)
        QTimer::singleShot(0, m_profileForm.data(), &QWidget::close);
}

void TfmTravelerDSP::SetSourcesProvider(std::function<TravelerFormSources()> provider)
{
    travelerSourcesProvider() = std::move(provider);
}

// The constructor has already loaded the lists once, so new sources must be passed to the
// preferences frame and the lists loaded again.
void TfmTravelerDSP::SetSources(const TravelerFormSources &sources)
{
    m_sources = sources;
    m_lists->travelPrefs->SetSources(m_sources.travelPrefs);
    loadLists();
}

TfmProfileDSP *TfmTravelerDSP::ProfileForm() const
{
    return m_profileForm;
}

// Without a profile window the values are blue and the form is read-only. The buttons are updated
// last because they depend on the read-only mode.
void TfmTravelerDSP::SetProfileForm(TfmProfileDSP *form)
{
    m_profileForm = form;
    m_header->SetValueColour(form ? form->HeaderColor() : QColor(Qt::blue));
    SetReadOnlyMode(form ? form->ReadOnlyMode() : true);
    updateButtons();
}

// Gives -1 when there is no row to read. The cast is needed because finding the right row moves
// the cursor, and that step throws if m_recordNo is no longer in the data set.
qint64 TfmTravelerDSP::ProfileNo() const
{
    DataSet &rows = m_clone->dsPassengerCLONE();
    if (!rows.isActive() || rows.isEmpty())
        return -1;
    const_cast<TfmTravelerDSP *>(this)->ScrollToTravelerRecord();
    return rows.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt();
}

// Null until the first LoadTraveler has created m_selectAssocProf, which owns the data set.
DataSet *TfmTravelerDSP::AssociatedProfilesDataSet() const
{
    return m_selectAssocProf ? &m_selectAssocProf->GetMainQueryDataset() : nullptr;
}

// Does nothing before a record number is set or while the data set is inactive. Otherwise it
// either leaves the cursor on m_recordNo or throws, so code after it can rely on the current row.
void TfmTravelerDSP::ScrollToTravelerRecord()
{
    DataSet &rows = m_clone->dsPassengerCLONE();
    if (!rows.isActive() || m_recordNo < 0)
        return;
    if (!rows.isEmpty() && rows.fieldByName(PassengerNoCol).asLargeInt() == m_recordNo)
        return;
    if (!rows.locate(PassengerNoCol, {m_recordNo}))
        throw Exception(QStringLiteral("RecordNo does not exist in passenger dataset."));
}

// The names come from the edit controls, so typing that has not been saved is included. The caller
// owns the result.
std::unique_ptr<TPassengerInfo> TfmTravelerDSP::GetCCPassInfoItem() const
{
    auto info = std::make_unique<TPassengerInfo>();
    info->SetRecordNo(m_recordNo);
    info->SetFirstName(m_general->edFirstName->text());
    info->SetMiddleName(m_general->edMiddleInit->text());
    info->SetLastName(m_general->edLastName->text());
    info->SetIsNew(m_isNewRecord);
    return info;
}

QString TfmTravelerDSP::RecordWord() const
{
    const QString type = m_clone->dsProfileCLONE().isActive()
                             ? m_clone->dsProfileCLONE().fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString()
                             : QString();
    return type == u"I" || type == u"C" ? LookupString(QStringLiteral("TRAVELERTEXT"), QStringLiteral("Traveler"))
                                        : LookupString(QStringLiteral("CONTACTTEXT"), QStringLiteral("Contact"));
}

QString TfmTravelerDSP::GetFormStateRegKey()
{
    return m_profileForm && m_profileForm->Context().environment
               ? m_profileForm->Context().environment->GetTRAVELERFORMREGKEY()
               : QString();
}

QString TfmTravelerDSP::GetDefaultMenuItemText()
{
    return windowTitle();
}

// --- opening ---------------------------------------------------------------------------------

void TfmTravelerDSP::ShowNewRecord(TdmProfileClient *dmProfileData, qint64 CopyFromNo,
                                   std::unique_ptr<NewTravelerInfo> info)
{
    LoadTraveler(dmProfileData, true, nullptr, std::move(info), CopyFromNo);
}

void TfmTravelerDSP::LoadFromDataSet(TdmProfileClient *dmProfileData)
{
    LoadTraveler(dmProfileData, false, nullptr, nullptr, -1);
}

void TfmTravelerDSP::TakeSavePoints()
{
    m_savePoints.Take(*m_profileData);
}

void TfmTravelerDSP::RestoreSavePoints()
{
    m_savePoints.Restore(*m_profileData);
}

// Serves four cases: opening the current traveler, a blank new one, a copy of CopyFromNo, and a
// link to an existing traveler, which is a copy with DefaultsDataSet. A CopyFromNo of -1 means no
// copy. The row must be complete before the controls are filled from it.
void TfmTravelerDSP::LoadTraveler(TdmProfileClient *dmProfileData, bool IsNew, DataSet *DefaultsDataSet,
                                  std::unique_ptr<NewTravelerInfo> info, qint64 CopyFromNo)
{
    m_profileData = dmProfileData;
    {
        // This scope ends at the closing brace, before SetRecordChanged, so the final changed
        // state is set outside it.
        const LoadingScope loading(*this);
        SetIsNewRecord(IsNew);
        // Taken before any row is added, so that restoring them also removes a new traveler.
        TakeSavePoints();
        // Only a blank new traveler is checked for duplicates. The link made by
        // CheckDuplicateTravelers comes back here with defaults and a copy number, so it does not
        // start another check.
        m_scanForDupes = IsNew && CopyFromNo == -1 && !info && !DefaultsDataSet;
        qint64 newNo = -1;
        if (IsNew) {
            m_clone->CloneCurrentTraveler(*dmProfileData);
            // Read before the row is added, so the new row does not count towards its own sort
            // number.
            const int sortNo = dmProfileData->GetNextTravelerSortNo();
            DataSet &row = m_clone->dsPassengerCLONE();
            if (CopyFromNo == -1) {
                const TKSGlobalSettings *agency = m_sources.agency;
                TravelerRows::AppendNew(row, m_clone->dsPassCommunCLONE(), sortNo, info.get(),
                                        agency ? agency->DefPhoneMarkPerm() : 0, agency ? agency->DefEmailMarkPerm() : 0);
                // Kept because the data is cloned again below and the cursor must then be put back
                // on this row.
                newNo = row.fieldByName(PassengerNoCol).asLargeInt();
                info.reset();
                const auto *general =
                    m_profileForm ? qobject_cast<TfrProfGenInfoDSP *>(m_profileForm->TabFrame(ProfileTabType::ptGeneral))
                                  : nullptr;
                // Index 0 and -1 do not count as a chosen code; from index 1 on, the text shown in
                // the profile window is copied to the traveler.
                if (general && general->cmbPCC && general->cmbPCC->currentIndex() > 0) {
                    row.edit();
                    row.fieldByName(ProfilesTables::PassengerCols::PCC).setAsString(general->cmbPCC->currentText());
                    row.post();
                }
            } else {
                auto origin = CreateClientDM<TdmProfileClient>(&dmProfileData->DMAppServerClient());
                const qint64 copied = dmProfileData->CopyPassenger(*origin, CopyFromNo);
                origin.reset();
                // The copy was made through the profile client, so the clone is refreshed before
                // the copied row is looked up in it. The reference taken above is used again
                // afterwards, which requires dsPassengerCLONE to keep returning the same object.
                m_clone->CloneCurrentTraveler(*dmProfileData);
                m_clone->dsPassengerCLONE().locate(PassengerNoCol, {copied});
                newNo = copied;
                row.edit();
                // Replaces the sort number that came with the copied row.
                row.fieldByName(QStringLiteral("SORTNO")).setAsInteger(sortNo);
                row.post();
            }
        }
        m_clone->CloneCurrentTraveler(*dmProfileData);
        if (newNo != -1)
            m_clone->dsPassengerCLONE().locate(PassengerNoCol, {newNo});
        // Must come before ProfileNo, which scrolls to m_recordNo. For an existing traveler the
        // number is that of the row the clone stands on.
        SetRecordNo(m_clone->dsPassengerCLONE().fieldByName(PassengerNoCol).asLargeInt());
        setProperty("ParentProfileNo", ProfileNo());
        // Fills only empty fields, so stored values win over typed ones, and does so before the
        // controls are filled, so that the result is shown.
        if (DefaultsDataSet)
            TravelerRows::FillEmptyFields(m_clone->dsPassengerCLONE(), *DefaultsDataSet);
        if (!m_selectAssocProf)
            m_selectAssocProf = CreateClientDM<TdmSelectProfileClient>(&dmProfileData->DMAppServerClient());
        DoAssignControlValues();
        ArrangeForProfileType();
        // Copied and linked travelers keep their own values instead of taking the profile's.
        if (IsNew && CopyFromNo == -1)
            DefaultWithProfFields();
        m_lists->Prepare(this, ReadOnlyMode());
        m_lists->Load(m_clone.get());
    }
    // A new traveler counts as changed at once, so unless the form is read-only OK is visible and
    // closing asks about saving even if nothing was typed.
    SetRecordChanged(IsNew);
    CommChanged = false;
    updateButtons();
    LinkMenuItem(m_profileForm ? m_profileForm->WindowsMenu() : nullptr, windowTitle(), 32);
    SetIsModal(false);
    // Inside an MDI area the parent is the subwindow, which has to be shown as well as the form.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->show();
    show();
    openChildOnShow();
}

void TfmTravelerDSP::openChildOnShow()
{
    // m_childNoToGoToOnShow is a COMMNO or a CCNO depending on the section; with any other section
    // no row is opened.
    if (m_goToChildNoOnShow == gsCommunications) {
        showTab(tabCommunications);
        m_lists->OpenRowWithKey(tabCommunications, m_lists->communications, m_clone->dsPassCommunCLONE(),
                                QStringLiteral("COMMNO"), m_childNoToGoToOnShow);
    } else if (m_goToChildNoOnShow == gsCards) {
        showTab(tabCCFF);
        m_lists->OpenRowWithKey(tabCCFF, m_lists->cards, m_clone->dsPassCCFFCLONE(), QStringLiteral("CCNO"),
                                m_childNoToGoToOnShow);
    }
}

// --- duplicates ------------------------------------------------------------------------------

bool TfmTravelerDSP::CheckDuplicateTravelers()
{
    // The result tells SaveAndClose whether to stop: true halts the save, false lets it go on. The
    // flag is cleared first, so if the user turns the matches down and saves again without
    // changing the criteria, the search is not repeated.
    m_dupeSearchCriteraHasChanged = false;
    QuickEntryTravelerSearch *search = QuickEntryTravelerSearch::Instance();
    if (!search)
        return false;
    QuickEntryTravelerSearch::Criteria criteria;
    criteria.firstName = m_general->edFirstName->text().trimmed();
    criteria.middleName = m_general->edMiddleInit->text().trimmed();
    criteria.lastName = m_general->edLastName->text().trimmed();
    criteria.useCommunications = true;
    criteria.communications = TdmSelectTravelerClient::ReadCommunications(m_clone->dsPassCommunCLONE());
    if (!search->SearchParametersAreValid(criteria))
        return false;
    qint64 chosen = -1;
    const QuickEntryTravelerSearch::Answer answer = search->ShowSimilarTravelers(this, criteria, chosen);
    if (answer == QuickEntryTravelerSearch::Answer::NotFound)
        return false;
    // Any answer other than a link or no match returns to the form without saving.
    if (answer != QuickEntryTravelerSearch::Answer::Link)
        return true;
    // A traveler open in another window cannot be linked. The flag is set again so that the next
    // save repeats the search.
    if (TravelerEditors::Find(chosen)) {
        m_dupeSearchCriteraHasChanged = true;
        MessagePresenter::instance().showError(
            this, QStringLiteral("%1 is currently opened in another profile. Please close it before linking to this "
                                 "profile.")
                      .arg(SmartCapEdit::CapitalizeWords(RecordWord())));
        return true;
    }
    // The typed values fill the empty fields of the chosen traveler.
    DataSet typed;
    // The typed values are collected in a separate row before the save points are restored,
    // because the restore removes the new row. LoadTraveler then takes fresh save points from data
    // without it.
    TravelerRows::MakeBlankRowLike(typed, m_clone->dsPassengerCLONE());
    WritePassengerFields(typed);
    WriteProfileLinkFields(typed);
    WriteAddressFields(typed);
    RestoreSavePoints();
    LoadTraveler(m_profileData, true, &typed, nullptr, chosen);
    // Set after the load, which updates the buttons itself.
    btnOk->setText(LookupString(QStringLiteral("LINK"), QStringLiteral("Link")));
    return true;
}

// --- saving and closing ---------------------------------------------------------------------

void TfmTravelerDSP::DoAssignFieldValues()
{
    // The writers below work on the current row, so the cursor is placed first. The own address is
    // linked once its fields are written, and the single-primary rules run last, on the final
    // values.
    ScrollToTravelerRecord();
    DataSet &row = m_clone->dsPassengerCLONE();
    WritePassengerFields(row);
    WriteProfileLinkFields(row);
    WriteAddressFields(row);
    m_lists->travelPrefs->WriteFrameToData();
    TravelerRows::LinkOwnAddress(row);
    EnforceSinglePrimaryCommunication();
    EnforceSinglePrimaryTraveler();
}

void TfmTravelerDSP::EnforceSinglePrimaryCommunication()
{
    TravelerRows::KeepFirstPrimaryCommunication(m_clone->dsPassCommunCLONE());
}

void TfmTravelerDSP::EnforceSinglePrimaryTraveler()
{
    // The rule covers the other travelers too, so the cursor is placed on this one before it and
    // again after it.
    ScrollToTravelerRecord();
    TravelerRows::KeepOnePrimaryTraveler(m_clone->dsPassengerCLONE(), m_recordNo);
    ScrollToTravelerRecord();
}

// Returns true only when the form may close. With no changes, or in read-only mode, nothing is
// written but the mandatory fields are still checked.
bool TfmTravelerDSP::SaveAndClose()
{
    bool result = false;
    if (!ReadOnlyMode() && RecordChanged()) {
        if (m_scanForDupes && m_dupeSearchCriteraHasChanged && CheckDuplicateTravelers())
            return false;
        result = SaveRecord();
    } else {
        result = ProcessMandatoryFields();
    }
    if (!result)
        return false;
    m_clone->ApplyTravelerCommCCToProfCommCC();
    if (m_profileForm) {
        // A nonzero number marks a profile window opened just for this traveler, which the
        // destructor would close. If that window has changes of its own, the number is reset to
        // keep it open. The test must come before SetRecordChanged(true), which would make it true
        // every time.
        if (m_profileForm->RecordChanged() && m_profileForm->GotoPassengerNoAfterLoad() != 0)
            m_profileForm->SetGotoPassengerNoAfterLoad(0);
        m_profileForm->SetRecordChanged(true);
    }
    // Moves the profile client's own cursor to the saved traveler before the profile window
    // refreshes its previews and focuses the current row.
    DataSet &travelers = m_profileData->dsPassenger();
    if (!travelers.locate(PassengerNoCol, {m_recordNo}))
        throw Exception(QString::number(m_recordNo) + QStringLiteral(" does not exist in ") + travelers.name());
    if (m_profileForm) {
        m_profileForm->LoadPreviewPrimaryTraveler();
        m_profileForm->LoadPreviewCommun();
        if (auto *tab = qobject_cast<TfrProfTravelerDSP *>(m_profileForm->TabFrame(ProfileTabType::ptTravelers)))
            tab->SetFocusToCurrentRecord();
    }
    // When FormCloseQuery made this call, m_closing is already true and that close goes on by
    // itself. Otherwise the changed state is cleared first, so the close started here does not ask
    // about saving.
    if (!m_closing) {
        m_closing = true;
        SetRecordChanged(false);
        close();
    }
    return true;
}

bool TfmTravelerDSP::FormCloseQuery()
{
    if (!RecordChanged())
        return true;
    BringFormToFront();
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // A window opened to go straight to a communication or a card saves without asking.
    if (m_goToChildNoOnShow != gsCommunications && m_goToChildNoOnShow != gsCards)
        answer = MessagePresenter::instance().askYesNoCancel(
            this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")));
    if (answer == QMessageBox::Yes) {
        // SaveAndClose must see m_closing as true so that it does not start a second close. The
        // old value returns if the save fails or throws, and the window stays open.
        const bool wasClosing = m_closing;
        m_closing = true;
        try {
            if (SaveAndClose())
                return true;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
        m_closing = wasClosing;
        return false;
    }
    if (answer == QMessageBox::No) {
        // Undoes all edits since loading, including the added row of a new traveler. Cancel
        // restores nothing and keeps the window open with its edits.
        RestoreSavePoints();
        return true;
    }
    return false;
}

void TfmTravelerDSP::FormClose()
{
    m_closing = true;
    SaveFormState();
    TfmBaseTransactionRecord::FormClose();
    TravelerEditors::Closed(m_profileForm, m_goToChildNoOnShow);
}

void TfmTravelerDSP::updateButtons()
{
    updateButtonsFor(RecordChanged());
}

// Takes the state as a parameter because RecordChangedColors runs before RecordChanged returns the
// new value.
void TfmTravelerDSP::updateButtonsFor(bool changed)
{
    const bool editing = changed && !ReadOnlyMode();
    btnOk->setVisible(editing);
    btnCancel->setText(editing ? LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel"))
                               : LookupString(QStringLiteral("CLOSE"), QStringLiteral("Close")));
}

void TfmTravelerDSP::RecordChangedColors(bool changed)
{
    TfmBaseTransactionRecord::RecordChangedColors(changed);
    // The changed state is stored after the colours are set: the buttons follow the state being set.
    if (btnOk)
        updateButtonsFor(changed);
}

void TfmTravelerDSP::resizeEvent(QResizeEvent *event)
{
    TfmBaseTransactionRecord::resizeEvent(event);
    // The timer is created late in the constructor, so a resize before that is ignored here.
    if (m_tmResize)
        m_tmResize->start();
}

// The functions stored here hold the cache by reference and outlive this call, so the cache must
// live as long as traveler windows can be opened.
void RegisterTravelerEditor(TKSCache &cache, std::function<bool()> exportCommandEnabled)
{
    RegisterPNREntryDialog(cache);
    RegisterCardDialog(cache);
    TfmTravelerDSP::SetSourcesProvider([&cache] { return TravelerFormSources::fromCache(cache); });
    // The pseudo-city codes of the profile synchronisation, empty when it is off.
    TravelerEditors::Install([&cache] { return cache.dmVelorSettings().TeskarPseudoCityList(); },
                            std::move(exportCommandEnabled));
}
