#pragma once

#include "features/security/client/tloginsecurity.h"

#include <QString>

#include <functional>
#include <map>

class DataSet;
class QObject;
class QWidget;
class TDMAppServerClient;
class TKSEnvironment;
class TdmProfileClient;
class TfrBaseRecord;

/**
 * What the tab frames of a profile window ask of the window that hosts them.
 * The profile window implements it; frames reach it through their profile
 * form (TfrBaseProfileDSP::Host(), TfrProfileListView::Host()).
 */
class ProfileFormHost
{
public:
    virtual ~ProfileFormHost() = default;

    /// Refresh the header previews after a tab changed what they show.
    virtual void LoadPreviewPrimaryTraveler() = 0;
    virtual void LoadPreviewCommun() = 0;
    virtual void LoadPreviewGroups() = 0;
    virtual void LoadPreviewMarketingCodes() = 0;
    /// A traveler editor of this profile is open.
    virtual bool TravelerFormsExist() = 0;
    /// Shows the Travelers tab, selects the traveler and opens its card.
    virtual void GotoAndOpenPassengerCard(qint64 passNo, qint64 ccNo) = 0;
    /// Creates a res card for the profile; `sender` is the button that asked (a paste copies one).
    virtual void btnCreateResCardClick(QWidget *sender) = 0;
    /// Opens the attachment `frame` names for editing and tracks changes to its copy.
    virtual void ModifyCurrentAttachmentFile(TfrBaseRecord *frame) = 0;
    /// The profile's res card list and reading it again.
    virtual DataSet *GetRescardsDataSet() = 0;
    virtual void RefreshRescardsDataset() = 0;
    /// Shows the payment history of one invoice number.
    virtual void ViewPaymentsForInvoiceNumber(const QString &invoiceNumber) = 0;
    virtual void SetQuickViewActive(bool active) = 0;
    virtual bool IsTabVisible(ProfileTabType tab) const = 0;
    virtual void SetTabVisible(ProfileTabType tab, bool visible) = 0;
};

/**
 * What a tab another feature adds to a profile form reads of the form: the
 * profile it shows and the login's connection. Both profile forms implement
 * it; a tab finds it among its parents with ProfileFormViewOf().
 */
class ProfileFormView
{
public:
    struct Shown
    {
        /// The form's profile type code ("I", "C", "V", "A", ...).
        QString profileType;
        TdmProfileClient *profile = nullptr;
        TDMAppServerClient *connection = nullptr;
        TLoginSecurity *login = nullptr;
        const TKSEnvironment *environment = nullptr;
    };

    virtual ~ProfileFormView() = default;
    virtual Shown ShownProfile() const = 0;
};

/// The profile form that `widget` is, or sits on through dialogs and frames; nullptr when none.
ProfileFormView *ProfileFormViewOf(QObject *widget);

/// What the profile window asks of its Payment History tab, whichever feature supplies it.
class PaymentHistoryTab
{
public:
    virtual ~PaymentHistoryTab() = default;
    virtual void RunPaymentHistoryQuery() = 0;
    /// Lists the payments of invoice number `InvNum` with the other filters reset.
    virtual void RunKSPayHistoryInvNumQuery(qint32 InvNum) = 0;
    /// The list holds the rows of a run.
    virtual bool PaymentHistoryOpen() const = 0;
};

/**
 * The tab frames a profile window can show, by tab type: each feature that
 * supplies a tab registers how to make it once; the profile window makes the
 * tabs the user may see from here.
 */
class ProfileTabRegistry
{
public:
    using Maker = std::function<TfrBaseRecord *(QWidget *parent)>;

    static ProfileTabRegistry &instance();

    /// Replaces any maker registered for `tab`.
    void Register(ProfileTabType tab, Maker maker);
    bool Has(ProfileTabType tab) const { return m_makers.count(tab) > 0; }
    /// A new frame for `tab` with `parent`; nullptr when none is registered.
    TfrBaseRecord *Make(ProfileTabType tab, QWidget *parent) const;

    /**
     * Keeps the makers registered when it is made and puts them back when it
     * goes, so makers registered meanwhile (which may hold references to
     * objects of that time) do not outlive it.
     */
    class Scope
    {
    public:
        Scope() : m_saved(instance().m_makers) {}
        ~Scope() { instance().m_makers = std::move(m_saved); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        std::map<ProfileTabType, Maker> m_saved;
    };

private:
    std::map<ProfileTabType, Maker> m_makers;
};
