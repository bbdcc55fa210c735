#pragma once

#include "features/rescards/ui/tfmrescard.h"

/**
 * The save of a res card window: the mandatory fields and more-field rules,
 * the header values written into the res card row, Apply and what follows
 * it, and the res card of a PNR import.
 */
class RescardWindowSave final
{
public:
    explicit RescardWindowSave(TfmRescard &window) : m_w(window) {}

    /// ApplyChanges and the after-apply steps (the Apply button).
    bool ApplyAndRefresh();
    /// SaveRecord, then the cached reminders; whether it saved.
    bool ApplyChanges();
    /**
     * Before a merge into a PNR: for a saved res card while the agency asks for
     * credit-limit prompts, a profile whose open balance exceeds its credit
     * limit asks "This profile has exceeded their credit limit." and
     * "Continue?"; answers whether to go on.
     */
    bool CreditLimitAllowsContinue();
    void DoAssignFieldValues();
    bool ProcessMandatoryFields();
    /**
     * Writes an imported booking into the res card: the header, the booking's
     * locator into an empty locator, its agent remarks after the res card's,
     * its user-defined values into the linked more fields, its travelers
     * matched by name and its reservations matched by vendor, category,
     * confirmation and locator. Nothing is saved; the window ends up changed.
     * `DefResPass` puts every traveler on every reservation; `TravelersMatched`:
     * the agent tied the imported travelers to the res card's. The booking is
     * landed by the res card's booking service and the window shows what it
     * wrote, without reading the res card again.
     */
    void SavePNR(struct TPnrRescard &P, bool DefResPass, bool TravelersMatched = false);
    /// Saves through the module; false when a check refused. A server failure throws.
    bool SaveRecord();
    bool checkMoreFieldRules();
    bool checkRule(QWidget *control, const QString &caption, const QString &rule, bool hasValue);
    void doAfterApplyChanges();
    /// The linked profile window's res card list, read again after a save.
    void refreshProfileRescards();
    void replayCommissionTrack();
    /// The header controls both a save and an imported booking write into the res card row (put in edit), so
    /// that filling the header again from the row shows what the window showed.
    void writeHeaderControls(DataSet &row);
    /// The window's edits of the header and tabs into the res card row, before a booking lands in it.
    void writePnrHeader();

private:
    TfmRescard &m_w;
};
