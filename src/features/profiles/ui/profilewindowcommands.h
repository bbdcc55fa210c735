#pragma once

#include "features/profiles/ui/profiletoolbar.h"

#include <QtGlobal>

class QWidget;

class TfmProfileDSP;

/**
 * The toolbar of a profile window: which buttons show and are enabled, and
 * what each command does (with the save it asks for first and the credit
 * limit it checks).
 */
class ProfileWindowCommands final
{
public:
    explicit ProfileWindowCommands(TfmProfileDSP &window) : m_w(window) {}

    /// Whether the login may see the quick view of this profile's type.
    bool IsQuickViewAllowed() const;
    /// Runs a toolbar command; `sender` is the button (or the Res Cards tab's Paste button).
    void RunToolCommand(ProfileToolBar::Button which, QWidget *sender = nullptr);
    /// Shows the buttons the profile type and the login's tabs allow, then packs them.
    void UpdateToolbarVisibility();
    /// Hands the profile to the registered res card creator; a paste copies the res card on the clipboard.
    void btnCreateResCardClick(QWidget *sender);
    bool creditLimitAllowsContinue();
    void enableToolButtons();
    qint64 profilePassengerNo() const;
    bool refuseNewProfile();
    /// Asks "Save changes to profile?" when the record changed; false when the command must stop.
    bool saveBeforeCommand();

private:
    TfmProfileDSP &m_w;
};
