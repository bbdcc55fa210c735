#pragma once

#include "features/settings/client/tresinvsettings.h"
#include "util/registeredservice.h"

#include <QString>

class QWidget;
class TDMAppServerClient;
class TRescardMoreFieldsCats;
class TdmRescardClient;

/// The res card window an invoice window works for.
struct RescardInvoiceSource
{
    /// The res card window: the invoice windows' parent.
    QWidget *window = nullptr;
    /// The window's res card module.
    TdmRescardClient *rescard = nullptr;
    TDMAppServerClient *connection = nullptr;
    /// The res card more-field categories (the invoice's UDID lines).
    const TRescardMoreFieldsCats *moreFieldCats = nullptr;
    qint64 rescardNo = 0;
};

/**
 * Opens the invoice window of a res card window. Without one registered the
 * Invoice button stays disabled.
 */
class RescardInvoiceOpener : public RegisteredService<RescardInvoiceOpener>
{
public:
    struct Request
    {
        qint64 branchNo = 0;    ///< branch of the invoice
        qint64 resBranchNo = 0; ///< branch of the res card
        qint64 profileNo = 0;
        QString clientName;
        bool trackForeignCurr = false;
        TResInvSettings settings;
    };
    /// What the invoice window did.
    struct Outcome
    {
        bool savedInvoice = false;
        bool attachedDocument = false;
    };

    virtual ~RescardInvoiceOpener() = default;
    /// Shows the invoice window of the res card modally.
    virtual Outcome ShowInvoiceForm(const RescardInvoiceSource &source, const Request &request) = 0;
    /**
     * The invoice print settings window over `settings` for the res card's
     * saved invoices; true (and `settings` changed) on OK.
     */
    virtual bool EditInvoiceSettings(const RescardInvoiceSource &source, TResInvSettings &settings,
                                     bool showMultiCurrency) = 0;
    /// Prints or previews saved invoice `invoiceNo` of the res card again with `settings`.
    virtual void PrintInvoice(const RescardInvoiceSource &source, qint64 invoiceNo, const TResInvSettings &settings) = 0;
};
