#pragma once

#include "features/rescards/ui/tfmrescard.h"

/**
 * The activities tab of a res card window and its merge commands: merging
 * the res card into a document, an e-mail or labels, and the reminders made
 * from it, with the save each asks for first.
 */
class RescardWindowMerge final
{
public:
    explicit RescardWindowMerge(TfmRescard &window) : m_w(window) {}

    /// The Activities tab (the activities feature's frame), made on first use; nullptr while the window has no
    /// module or connection, or no feature supplies the tab.
    class TfrBaseRecord *ActivitiesTab();
    void CreateBatchedRemindersClick();
    /// The Remind menu's items: the Activities page, then a single reminder or a batch.
    void CreateSingleReminderClick();
    /// Reads the Activities tab's list again when the tab exists.
    void RefreshActivities();
    /**
     * The res card's traveler numbers (PASSENGER_LINKNO of every traveler
     * row, null ones left out with `nonNullOnly`); -1 alone when the
     * travelers have no such column.
     */
    QList<qint64> RescardTravelerNumbers(bool nonNullOnly);
    /// What the tabs other features supply read of the window.
    TfmRescard::Shown ShownRescard();
    /// The Letter, E-mail and Label commands: unsaved changes first, then the merge.
    void btnMergeToDocClick();
    void btnMergeToEmailClick();
    void btnMergeToLabelClick();
    /// Makes the Activities page's frame when the page is first shown; the Remind menu.
    void installActivitiesPage();
    /// The frame another feature registers for `tab` under `name`, placed on its page and told of the window.
    class TfrBaseRecord *makeRegisteredTab(TfmRescard::Tab tab, const char *name);
    /// Shows the Activities page and runs `command` on its tab.
    void runActivitiesCommand(const char *command);
    /// Asks "Save changes to Res Card?" for a changed record; false when a wanted save failed.
    bool saveBeforeMerge();
    /// The Remind button and the merge buttons follow the login and the installed services.
    void updateMergeButtons();

private:
    TfmRescard &m_w;
};
