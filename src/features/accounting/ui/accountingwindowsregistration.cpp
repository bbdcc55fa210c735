/*
 * Hooks the accounting windows and tabs into the desktop through one DesktopFeature made of
 * callbacks. Registering only stores them; the tabs and print dialogs are set up when install
 * runs, and the invoice and receipt windows when login runs. The object returned by login holds
 * those windows for as long as it lives, while uninstall takes off the Invoices tab and the
 * dialogs.
 */
#include "features/accounting/ui/accountingwindowsregistration.h"

#include "features/accounting/ui/invoicewindows.h"
#include "features/accounting/ui/receiptwindows.h"
#include "features/accounting/ui/tfminvoice.h"
#include "features/accounting/ui/tfmreceipt.h"
#include "features/accounting/ui/tfrprofpayhistorydsp.h"
#include "features/accounting/ui/tfrresinvoice.h"
#include "features/accounting/ui/tripdocumentdialogsoffeature.h"
#include "features/rescards/client/rescardformhost.h"
#include "client/tkscache.h"
#include "ui/desktopfeatures.h"

namespace {

// The contexts are passed as functions, so each call reads the cache as it is then, not as it was
// at login.
class AccountingWindowsOfLogin final : public DesktopLoginPart
{
public:
    explicit AccountingWindowsOfLogin(DesktopHost &host)
        : m_invoices([] { return InvoiceFormContext::FromCache(*Cache()); })
        , m_receipts([] { return ReceiptFormContext::FromCache(*Cache()); }, &Cache()->DMAppServerClient(),
                     host.MdiArea(), host.WindowsMenu())
    {
        m_invoices.Install();
        m_receipts.Install();
    }

private:
    // Released in the reverse order: the receipts, then the invoices.
    InvoiceWindows m_invoices;
    ReceiptWindows m_receipts;
};

} // namespace

void RegisterRescardInvoicesTab()
{
    RescardTabRegistry::instance().Register(QLatin1String(RescardTabRegistry::Invoices),
                                            [](QWidget *parent) -> TfrBaseRecord * { return new TfrResInvoice(parent); });
}

// An empty factory registered under the same key replaces the real one.
void UnregisterRescardInvoicesTab()
{
    RescardTabRegistry::instance().Register(QLatin1String(RescardTabRegistry::Invoices), {});
}

void RegisterAccountingWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("accounting");
    feature.install = [](DesktopHost &) {
        RegisterPaymentHistoryTab(*Cache());
        // The res card window's Invoices tab.
        RegisterRescardInvoicesTab();
        // The print dialogs of the res card's trip documents.
        static TripDocumentDialogsOfFeature tripDocumentDialogs;
        // The registry gets a bare pointer. The object is static, so it outlives this callback and
        // is built once even if install runs again.
        TripDocumentDialogs::SetInstance(&tripDocumentDialogs);
    };
    feature.uninstall = [] {
        // Clears the pointer so that the dialogs are no longer reached through it after
        // uninstalling.
        TripDocumentDialogs::SetInstance(nullptr);
        UnregisterRescardInvoicesTab();
    };
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<AccountingWindowsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
