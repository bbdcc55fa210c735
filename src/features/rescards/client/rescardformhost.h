#pragma once

#include <QString>

#include <functional>
#include <map>

class DataSet;
class QObject;
class QWidget;
class TDMAppServerClient;
class TKSGlobalSettings;
class TLoginSecurity;
class TResInvSettings;
class TdmKSPLookupItemsClient;
class TdmRescardClient;
class TfrBaseRecord;
struct RescardInvoiceSource;

/**
 * What a tab another feature adds to a res card window reads of the window:
 * the res card it shows, the login's connection and whether the res card is
 * new or holds unsaved changes. The res card window implements it; a tab
 * finds it among its parents with RescardFormViewOf().
 */
class RescardFormView
{
public:
    struct Shown
    {
        /// The window's res card module (its res card number, its datasets).
        TdmRescardClient *rescard = nullptr;
        /// The res card's profile; below 1 without one.
        qint64 profileNo = -1;
        TDMAppServerClient *connection = nullptr;
        const TLoginSecurity *login = nullptr;
        /// The agency's settings (close date, multi-currency, agency currency); may be null.
        const TKSGlobalSettings *globalSettings = nullptr;
        /// The agency's lookup items (reminder types, subjects, ...).
        TdmKSPLookupItemsClient *lookupItems = nullptr;
        /// The create, trip start and trip end date as the window shows them.
        QString createDate, startDate, returnDate;
        /// Asks the main window to count the user's due reminder alarms again; may be empty.
        std::function<void()> checkForActiveAlarms;
    };

    virtual ~RescardFormView() = default;
    virtual Shown ShownRescard() = 0;
    /// The res card is not saved yet.
    virtual bool RescardIsNew() const = 0;
    /// The window holds changes not saved yet.
    virtual bool RescardChanged() = 0;
};

/// The res card window that `widget` is, or sits on through frames; nullptr when none.
RescardFormView *RescardFormViewOf(QObject *widget);

/**
 * What the Invoices tab another feature adds to a res card window asks of
 * the window besides RescardFormView: the invoice list the window reads, the
 * print defaults and invoice source for re-printing, the checks before a
 * merge to PNR, and the totals per currency. The res card window implements
 * it next to RescardFormView.
 */
class RescardInvoicesView
{
public:
    virtual ~RescardInvoicesView() = default;
    /// The res card's invoices as the Invoices tab lists them; nullptr while no feature supplies invoices.
    virtual DataSet *InvoiceList() = 0;
    /// Reads the res card's invoices again, then the totals band and the Invoices tab.
    virtual void RefreshResInvoices(qint64 rescardNo) = 0;
    /// What the invoice windows work with for this window.
    virtual RescardInvoiceSource InvoiceSource() = 0;
    /// The res card tracks foreign currencies.
    virtual bool GetResTrackForeignCurr() const = 0;
    /// Fills `settings` with the print defaults of document kind `setupInd` for the res card.
    virtual void GetReportDefaults(int setupInd, TResInvSettings &settings) = 0;
    /// The profile type of the res card's profile as a reservation gets it.
    virtual QString RescardProfileType() = 0;
    /// Asks about an exceeded credit limit; answers whether to go on.
    virtual bool CreditLimitAllowsContinue() = 0;
    /// Whether the travelers dialog is open with unsaved changes.
    virtual bool RescardPassengersOpenedAndEdited() = 0;
    /// The modal list of every currency row of the res card's totals, in the invoice columns.
    virtual void ShowInvoiceTotalsByCurrency() = 0;
};

/// What the res card window asks of a tab another feature supplies (the tab frame implements it too).
class RescardHostedTab
{
public:
    virtual ~RescardHostedTab() = default;
    /// Reads the tab's rows again.
    virtual void RefreshTab() = 0;
    /// After the res card was saved.
    virtual void RescardSaved() {}
    /// Runs the window command `command` on the tab; false when the tab has no such command.
    virtual bool RunTabCommand(const QString &command)
    {
        (void)command;
        return false;
    }
};

/**
 * The tab frames other features supply to a res card window, by tab name:
 * each feature registers how to make its tab once; the res card window makes
 * a tab from here when it is first shown. Without a maker the page stays
 * empty.
 */
class RescardTabRegistry
{
public:
    using Maker = std::function<TfrBaseRecord *(QWidget *parent)>;

    /// The tab names.
    static constexpr const char *Activities = "Activities";
    static constexpr const char *Invoices = "Invoices";
    /// The Activities tab's commands (the Remind menu).
    static constexpr const char *CreateSingleReminder = "CreateSingleReminder";
    static constexpr const char *CreateBatchedReminders = "CreateBatchedReminders";

    static RescardTabRegistry &instance();

    /// Replaces any maker registered for `tab`; an empty maker removes it.
    void Register(const QString &tab, Maker maker);
    bool Has(const QString &tab) const { return m_makers.count(tab) > 0; }
    /// A new frame for `tab` with `parent`; nullptr when none is registered.
    TfrBaseRecord *Make(const QString &tab, QWidget *parent) const;

    /**
     * Keeps the makers registered when it is made and puts them back when it
     * goes, so makers registered meanwhile do not outlive it.
     */
    class Scope
    {
    public:
        Scope() : m_saved(instance().m_makers) {}
        ~Scope() { instance().m_makers = std::move(m_saved); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        std::map<QString, Maker> m_saved;
    };

private:
    std::map<QString, Maker> m_makers;
};
