#pragma once

#include "util/registeredservice.h"

#include <functional>

class QWidget;
class TDMBaseLocalDatasnap;
class TfmBaseQueryL2;
class TfrBaseFilterLevel1;
class TLoginSecurity;
struct ProfQueryL1Sources;

/// What a profile finder box tells the screen it sits on.
struct ProfileFinderHooks
{
    /// Find was pressed.
    std::function<void()> find;
    /// Enter in the name or profile-number edit.
    std::function<void()> openCurrent;
    /// A typed or chosen value changed.
    std::function<void()> criteriaChanged;
    /// The field chooser changed.
    std::function<void()> fieldChosen;
};

/// A one-line profile finder box (the dashboard's "Find A Profile").
class ProfileFinder
{
public:
    /// The box's frame: its widget, its chosen field and value, its read-only mode.
    virtual TfrBaseFilterLevel1 &Frame() = 0;
    /// The profile look-up module its agent edit searches; nullptr when none.
    virtual TDMBaseLocalDatasnap *AgentLookup() const = 0;
    /// The primary-agent edit is shown and holds no known agent once its typed text is searched.
    virtual bool AgentInvalid() = 0;
    /// The agent edit's list of matches is down, waiting for the user's choice.
    virtual bool AgentChoosing() const = 0;
    /// Shows the value controls of the field just chosen.
    virtual void ApplyChosenField() = 0;

protected:
    ~ProfileFinder() = default;
};

/**
 * The profile filter windows for the screens of other features (the
 * dashboard's profile finder). The profile windows install them; while none is
 * installed there is no profile filter to run.
 */
class ProfileFilterForms : public RegisteredService<ProfileFilterForms>
{
public:
    virtual ~ProfileFilterForms() = default;
    /// A new level-2 profile filter dialog owned by `parent`, restricted as `login` is.
    virtual TfmBaseQueryL2 *NewLevel2Form(QWidget *parent, const TLoginSecurity *login) = 0;
    /**
     * A new finder box owned by `parent`, made and reset, reading `sources` (the application cache's when
     * null) and calling `hooks`.
     */
    virtual ProfileFinder *NewFinder(QWidget *parent, const ProfQueryL1Sources *sources,
                                     const ProfileFinderHooks &hooks) = 0;
};
