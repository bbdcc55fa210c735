/*
 * Keeps one list of traveler windows for the whole process, so that a traveler already being
 * edited is raised or refused instead of opened twice. Show consults that list before it builds a
 * window and links the new window to its profile window; Closed removes the link and moves the
 * profile window on. Install connects the Travelers and Communications tabs to these functions
 * through callbacks. The list changes only through Add and Remove, so a window has to be added
 * before the lookups can find it.
 */
#include "features/profiles/ui/travelereditors.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/rescardtravelersreturn.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/tfmtravelersearch.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrproftravelerdsp.h"
#include "remote/serverexceptions.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QApplication>
#include <QList>
#include <QPointer>

namespace {

const QString EditorsPassengerNo = QStringLiteral("PASSENGERNO");

// The list is built on the first call. A QPointer turns null when its window is destroyed, so a
// window deleted without Remove leaves a null entry, which the loops below skip, and not a
// dangling pointer.
QList<QPointer<TfmTravelerDSP>> &openTravelerForms()
{
    static QList<QPointer<TfmTravelerDSP>> forms;
    return forms;
}

/// The profile window the Travelers tab belongs to.
TfmProfileDSP *profileWindowOf(QWidget *frame)
{
    // The walk starts at the frame itself; a null frame skips the loop and gives nullptr.
    for (QWidget *at = frame; at; at = at->parentWidget())
        if (auto *form = qobject_cast<TfmProfileDSP *>(at))
            return form;
    return nullptr;
}

// The destructor restores the cursor on a return and on an exception alike. Qt stacks override
// cursors, so each set needs exactly one restore; a copy would restore twice and is therefore
// forbidden.
class TravelerWaitCursor
{
public:
    TravelerWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TravelerWaitCursor() { QApplication::restoreOverrideCursor(); }
    TravelerWaitCursor(const TravelerWaitCursor &) = delete;
    TravelerWaitCursor &operator=(const TravelerWaitCursor &) = delete;
};

} // namespace

void TravelerEditors::Add(TfmTravelerDSP *form)
{
    openTravelerForms() << QPointer<TfmTravelerDSP>(form);
}

void TravelerEditors::Remove(TfmTravelerDSP *form)
{
    openTravelerForms().removeAll(QPointer<TfmTravelerDSP>(form));
    // A default QPointer is null, so this also drops the entries of windows that have been
    // destroyed.
    openTravelerForms().removeAll(QPointer<TfmTravelerDSP>());
}

TfmTravelerDSP *TravelerEditors::Find(qint64 passengerNo, qint64 *parentProfileNo)
{
    for (const QPointer<TfmTravelerDSP> &form : std::as_const(openTravelerForms())) {
        // A closing window doesn't count as open, so its traveler can be opened again meanwhile.
        if (!form || form->IsClosing() || form->RecordNo() != passengerNo)
            continue;
        // Written only on a match; otherwise the caller's value stays as it was.
        if (parentProfileNo)
            *parentProfileNo = form->property("ParentProfileNo").toLongLong();
        return form;
    }
    return nullptr;
}

void TravelerEditors::BringToFront(qint64 passengerNo, qint64 parentProfileNo)
{
    for (const QPointer<TfmTravelerDSP> &form : std::as_const(openTravelerForms())) {
        if (!form || form->RecordNo() != passengerNo
            || form->property("ParentProfileNo").toLongLong() != parentProfileNo)
            continue;
        // The profile is raised first so that the editor, raised last, ends up on top.
        if (TfmProfileDSP *profile = form->ProfileForm())
            profile->BringFormToFront();
        form->BringFormToFront();
        return;
    }
}

qint64 TravelerEditors::OpenTravelerOf(const TfmProfileDSP *profile)
{
    // The test of `profile` keeps a null argument from matching a window that has no profile form;
    // the answer is then -1.
    for (const QPointer<TfmTravelerDSP> &form : std::as_const(openTravelerForms()))
        if (form && profile && form->ProfileForm() == profile)
            return form->RecordNo();
    return -1;
}

TfmTravelerDSP *TravelerEditors::Show(TfmProfileDSP *profileForm, bool isNew, qint64 passengerNo, int gotoSection,
                                      qint64 childNo, std::unique_ptr<NewTravelerInfo> newTravSearchInfo)
{
    TdmProfileClient *data = profileForm ? profileForm->dmProfile() : nullptr;
    if (!data)
        return nullptr;
    DataSet &travelers = data->dsPassenger();
    // Only an existing traveler needs a row to work on; a new one may be added to an empty list.
    if (!isNew && (!travelers.isActive() || travelers.isEmpty())) {
        MessagePresenter::instance().showInformation(
            profileForm, LookupString(QStringLiteral("NOTRAVELERSELECTEDMSG"), QStringLiteral("No traveler selected!")));
        return nullptr;
    }
    const qint64 profileNo = data->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
    const auto alreadyOpen = [] {
        return ERecordAlreadyOpen(
            LookupString(QStringLiteral("TRAVELERALREADYOPENED"), QStringLiteral("Traveler already opened")));
    };
    qint64 openParent = 0;
    // A blank traveler (-1) can't be open yet, so only a numbered one is looked up. Copying
    // traveler 70 into profile 5 while 70 is open under profile 9 sets openParent to 9, which
    // differs from 5, and throws.
    if (isNew && passengerNo != -1 && Find(passengerNo, &openParent)) {
        if (openParent != profileNo)
            throw alreadyOpen();
        profileForm->BringFormToFront();
        if (!travelers.isEmpty())
            BringToFront(travelers.fieldByName(EditorsPassengerNo).asLargeInt(),
                         travelers.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt());
        return nullptr;
    }
    // Here the parent to compare comes from the current row's PROFILE_LINKNO, not from the
    // profile's main query as in the branch above.
    if (!isNew && !travelers.eof()) {
        const qint64 current = travelers.fieldByName(EditorsPassengerNo).asLargeInt();
        const qint64 parent = travelers.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt();
        if (Find(current, &openParent)) {
            if (openParent != parent)
                throw alreadyOpen();
            BringToFront(current, parent);
            return nullptr;
        }
    }

    // Set only after the checks, so the message and the exceptions above appear with the normal
    // cursor.
    const TravelerWaitCursor wait;
    // If the window is destroyed while it loads or closes, the QPointer reads null: the delete
    // below does nothing, close is skipped and the caller gets nullptr.
    QPointer<TfmTravelerDSP> form = new TfmTravelerDSP(profileForm->MdiArea(), profileForm->WindowsMenu());
    try {
        // The profile window and the targets are in place before either load call runs, so loading
        // can rely on them.
        form->SetProfileForm(profileForm);
        form->SetGoToChildNoOnShow(gotoSection);
        form->SetChildNoToGoToOnShow(childNo);
        if (isNew)
            form->ShowNewRecord(data, passengerNo, std::move(newTravSearchInfo));
        else
            form->LoadFromDataSet(data);
    } catch (...) {
        delete form.data();
        throw;
    }
    // The link is set before the close below. Set afterwards, it would undo the reset to null that
    // Closed makes.
    profileForm->SetTravelerForm(form);
    if (form && (gotoSection == TfmTravelerDSP::gsCommunications || gotoSection == TfmTravelerDSP::gsCards))
        form->close();
    return form;
}

void TravelerEditors::Closed(TfmProfileDSP *profile, int gotoSection)
{
    if (!profile)
        return;
    profile->SetTravelerForm(nullptr);
    if (gotoSection == TfmTravelerDSP::gsCommunications) {
        profile->GoToTab(ProfileTabType::ptCommunications);
        return;
    }
    if (gotoSection == TfmTravelerDSP::gsCards) {
        profile->GoToTab(ProfileTabType::ptCards);
        return;
    }
    // The res card is answered only when no passenger is still to be shown, a record number is
    // waiting and the form to return to matches. The early returns above leave that request
    // pending.
    if (profile->GotoPassengerNoAfterLoad() == 0 && profile->GotoRecordNoAfterClose() != 0
        && profile->GotoFormAfterClose() == QLatin1String("TfmResCardPassengers")) {
        // ApplyChanges runs only for a changed profile; an unchanged one reports false.
        const bool applied = profile->RecordChanged() && profile->ApplyChanges();
        if (RescardTravelersReturn *travelers = RescardTravelersReturn::Instance())
            travelers->ReturnToRescardTravelers(profile->GotoRecordNoAfterClose(), applied);
        // Zero marks the request as answered, so the next close doesn't report it again.
        profile->SetGotoRecordNoAfterClose(0);
    }
}

void TravelerEditors::Install(std::function<QString()> profileSyncPCCs, std::function<bool()> exportCommandEnabled)
{
    TfrProfTravelerDSP::SetHooksInstaller([profileSyncPCCs, exportCommandEnabled](TfrProfTravelerDSP &tab) {
        // The hooks hold a QPointer because they may run after the tab is gone; each then finds no
        // profile window.
        QPointer<TfrProfTravelerDSP> frame(&tab);
        tab.Hooks.profileSyncPCCs = profileSyncPCCs;
        tab.Hooks.exportCommandEnabled = exportCommandEnabled;
        tab.Hooks.openTravelerEditor = [frame](qint64 passNo, int gotoSection, qint64 childNo) {
            TfmProfileDSP *profile = frame ? profileWindowOf(frame) : nullptr;
            if (!profile || !profile->dmProfile())
                return;
            // A successful locate also moves the dataset to the traveler's row. Show then works on
            // that current row, which is why it is given -1 instead of the number.
            DataSet &travelers = profile->dmProfile()->dsPassenger();
            // A traveler of this profile opens; any other number is linked as a new traveler.
            if (passNo != -1 && travelers.isActive() && travelers.locate(EditorsPassengerNo, {passNo}))
                Show(profile, false, -1, gotoSection, childNo, {});
            else
                Show(profile, true, passNo, TfmTravelerDSP::gsNone, -1, profile->TakeNewTraveler());
        };
        if (TravelerSearchIsRegistered()) {
            tab.Hooks.searchTraveler = [frame](qint64 &passNo) {
                TfmProfileDSP *profile = frame ? profileWindowOf(frame) : nullptr;
                if (!profile || !profile->dmProfile())
                    return false;
                std::optional<NewTravelerInfo> newTraveler;
                // The criteria are stored only when the search succeeds; openTravelerEditor later
                // takes them from the profile window for the new traveler.
                if (!SearchTravelerForProfile(profile, profile->dmProfile(), profile->ProfileType(), passNo,
                                              newTraveler))
                    return false;
                // A new traveler starts with the criteria the search was given.
                profile->SetNewTraveler(std::move(newTraveler));
                return true;
            };
        }
        tab.Hooks.openTravelerNo = [frame]() -> qint64 {
            return OpenTravelerOf(frame ? profileWindowOf(frame) : nullptr);
        };
        tab.Hooks.haveTravelerOpen = [](qint64 passNo) { return Find(passNo) != nullptr; };
    });
    TfrProfCommunications::SetTravelerCommOpener([](ProfileFormHost *host, qint64 passNo, qint64 commNo) {
        auto *profile = dynamic_cast<TfmProfileDSP *>(host);
        // The switch to the Travelers tab must succeed before its frame is fetched.
        if (!profile || !profile->GoToTab(ProfileTabType::ptTravelers))
            return;
        auto *tab = qobject_cast<TfrProfTravelerDSP *>(profile->TabFrame(ProfileTabType::ptTravelers));
        DataSet &travelers = profile->dmProfile()->dsPassenger();
        // The two calls below take no traveler number, so the dataset has to stand on the right
        // row first.
        if (!tab || !travelers.locate(EditorsPassengerNo, {passNo}))
            return;
        tab->SetFocusToCurrentRecord();
        tab->ModifyPassengerAndOpenComm(commNo);
    });
}
