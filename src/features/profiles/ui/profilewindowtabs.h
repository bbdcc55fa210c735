#pragma once

#include "features/profiles/ui/tfmprofiledsp.h"

#include <memory>

class TfrBaseRecord;
/**
 * The tabs of a profile window: which show for the profile type, the login's
 * tab rights and whether the profile was saved; each tab's frame, made when
 * the tab is first shown; and going to a tab, a traveler or a payment.
 */
class ProfileWindowTabs final
{
public:
    explicit ProfileWindowTabs(TfmProfileDSP &window) : m_w(window) {}

    /**
     * True puts the first focus on the General tab's first name field once
     * (last name for leisure profiles, else the profile name); false lets
     * the next call place it again.
     */
    void FocusFirstField(bool enable);
    void FreeTabFrames();
    /// Makes the tab of `tab` the active page when it is visible and has a frame; false when nothing was shown.
    bool GoToTab(ProfileTabType tab, int filter = -1);
    void GoToTravelerForm();
    void GotoAndAddPassenger();
    /// The Travelers tab, and traveler `passNo` of another profile opened to be linked to this one.
    void GotoAndLinkPassenger(qint64 passNo);
    void GotoAndOpenPassenger(qint64 passNo);
    void GotoAndOpenPassengerCard(qint64 passNo, qint64 ccNo);
    /// A tab the window shows whose frame is not part of this version stays disabled.
    bool IsTabEnabled(ProfileTabType tab) const;
    bool IsTabVisible(ProfileTabType tab) const;
    void SetAgentTabs();
    void SetCommercialTabs();
    void SetIndividualTabs();
    void SetOtherTabs();
    void SetProfileTabs(ProfileTabTypes value);
    void SetServiceProviderTabs();
    void SetVendorTabs();
    void ShowActiveTabFrame();
    /// While an existing profile loads: the login's default tab of the type, when it can be shown.
    void ShowDefaultTab();
    /// The frame of a tab, nullptr until the tab was first shown.
    TfrBaseRecord *TabFrame(ProfileTabType tab) const;
    /// The pending new-traveler data, handed over once; nullptr when none.
    std::unique_ptr<NewTravelerInfo> TakeNewTraveler();
    void UpdateTabVisibility();
    /// Shows the Payment History tab listing the payments of one invoice number.
    void ViewPaymentsForInvoiceNumber(const QString &invoiceNumber);
    void applyTypeRights(TSecAccessTypes access, bool travelers);
    /// Runs the payment history when its list is not open and the auto-query setting is on.
    void autoQueryPaymentHistory(TfrBaseRecord *frame);
    /// The frame of a shown tab, made now when it was never shown; nullptr when the tab is hidden.
    TfrBaseRecord *ensureFrame(ProfileTabType tab);
    TfrBaseRecord *makeFrame(TfmProfileDSP::Sheet &sheet);
    /// Puts the sheet's tab in its place in the notebook, or takes it out.
    void showSheet(const TfmProfileDSP::Sheet &sheet, bool visible);

private:
    TfmProfileDSP &m_w;
    /// The first focus was put on the General tab's first field; FocusFirstField(false) lets it be placed again.
    bool m_setFocusFirst = false;
    /// While the Payment History tab is shown for one invoice number: its own query is not run on the way.
    bool m_lookingUpPayments = false;
};
