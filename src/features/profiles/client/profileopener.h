#pragma once

#include "features/profiles/client/newtravelerinfo.h"
#include "util/registeredservice.h"

#include <QString>

#include <optional>

class DataSet;
class QWidget;

/**
 * How other screens open a profile in its window. The profile windows install
 * one opener once a user is logged in; a screen whose command opens profiles keeps
 * that command disabled while IsAvailable() is false.
 */
class ProfileOpener : public RegisteredService<ProfileOpener>
{
public:
    virtual ~ProfileOpener() = default;

    struct Request
    {
        qint64 profileNo = -1;
        /// The profile manager's result set the window walks; nullptr from elsewhere.
        DataSet *managerDataSet = nullptr;
        /// The window to return to after closing ("TfmTravelerDSP", "TfmResCardPassengers" or empty).
        QString gotoFormAfterClose;
        /// That window's record number; 0 for no return target.
        qint64 gotoRecordNoAfterClose = 0;
        /// 0 nothing, -1 add a traveler, above 0 open that traveler.
        qint64 gotoPassengerNo = 0;
        /// Above 0: that traveler (of another profile) opens to be linked to this one, as a traveler search's Link does.
        qint64 linkPassengerNo = 0;
        /// What the new traveler starts with (a traveler search's criteria); kept by the window until its next Add.
        std::optional<NewTravelerInfo> newTraveler;
    };

    /**
     * Brings an open window of the profile to the front (unreloaded) or opens
     * a new one; answers the window, or nullptr when none was opened. A number
     * below 0 says "No profile selected!"; refusals and a missing profile throw.
     */
    virtual QWidget *ShowProfileForm(const Request &request) = 0;
    /**
     * True when a window of the profile is open with unsaved changes; that
     * window comes to the front with "Please save changes to profile before
     * continuing.". `form` receives the open window (nullptr when none).
     */
    virtual bool ProfileHasUnsavedChanges(qint64 profileNo, QWidget **form = nullptr) = 0;
    /// The open window of the profile (nothing comes forward, nothing is said); nullptr when none.
    virtual QWidget *OpenProfileForm(qint64 /*profileNo*/) { return nullptr; }
    /// Unlinks every open profile window from the manager's result set (before the manager queries again).
    virtual void DisableAllProfileParentDataSets() {}

    static bool IsAvailable() { return Instance() != nullptr; }

    /**
     * ShowProfileForm() with no traveler, no return target and the Close
     * buttons of profile windows ignored while it runs. Throws "The profile
     * window is not available in this version." without an opener.
     */
    static QWidget *OpenProfile(qint64 profileNo, DataSet *managerDataSet = nullptr);
    /// Whether the Close button of profile windows acts (false while OpenProfile() runs).
    static bool CloseButtonEnabled();

private:
    static bool s_closeButtonEnabled;
};
