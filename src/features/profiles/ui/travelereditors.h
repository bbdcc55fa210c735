#pragma once

#include "features/profiles/client/newtravelerinfo.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class QString;
class TfmProfileDSP;
class TfmTravelerDSP;

/// The open traveler windows: opening one for a profile window, finding and raising the one of a traveler.
class TravelerEditors
{
public:
    /**
     * Opens the traveler window of `profileForm`: a new traveler (`isNew`;
     * `passengerNo` -1 a blank one, else a copy of that traveler of another
     * profile) or the profile's current traveler. An editor already open for
     * the traveler under this profile comes to the front; under another
     * profile ERecordAlreadyOpen "Traveler already opened" is raised. A
     * profile without travelers shows "No traveler selected!". `gotoSection`
     * (a TfmTravelerDSP::GotoSection) opens communication or card `childNo`.
     * Answers the window shown, or nullptr.
     */
    static TfmTravelerDSP *Show(TfmProfileDSP *profileForm, bool isNew, qint64 passengerNo, int gotoSection,
                                qint64 childNo, std::unique_ptr<NewTravelerInfo> newTravSearchInfo = {});
    /// The open window of traveler `passengerNo` that is not closing (its profile in `parentProfileNo`).
    static TfmTravelerDSP *Find(qint64 passengerNo, qint64 *parentProfileNo = nullptr);
    /// Brings the profile window and then the traveler's editor to the front.
    static void BringToFront(qint64 passengerNo, qint64 parentProfileNo);
    /// The traveler open under the profile window; -1 when none.
    static qint64 OpenTravelerOf(const TfmProfileDSP *profile);
    static void Add(TfmTravelerDSP *form);
    static void Remove(TfmTravelerDSP *form);
    /**
     * The traveler window of `profile` closed: the profile window shows its
     * Communications or Cards tab when the window was opened for one of them
     * (`gotoSection`), else a res card's travelers waiting for the profile
     * hear whether its changes were applied.
     */
    static void Closed(TfmProfileDSP *profile, int gotoSection);
    /// Makes the Travelers and Communications tabs of profile windows open travelers in traveler windows; the
    /// Travelers tab also asks the profile synchronisation's pseudo-city codes and the main window's Export
    /// command state through the two given (empty: none).
    static void Install(std::function<QString()> profileSyncPCCs = {}, std::function<bool()> exportCommandEnabled = {});
};
