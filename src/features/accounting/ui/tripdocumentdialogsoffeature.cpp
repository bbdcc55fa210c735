/*
 * Runs the modal print dialogs for a trip document and hands the user's choices back to the
 * caller. Each method builds its dialog on the stack, prepareDialog gives it the remark rows and
 * settings sources, and Edit then shows it. The settings are passed by reference and change only
 * when the dialog is accepted.
 */
#include "features/accounting/ui/tripdocumentdialogsoffeature.h"

#include "features/accounting/ui/tripprintdialogs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/client/tdmgroupsclient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "client/tkscache.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

namespace {

TKSCache &cacheOfLogin()
{
    // Without a login there is no cache; throwing here lets the callers use the reference without
    // a test.
    TKSCache *cache = Cache();
    if (!cache)
        throw Exception(QObject::tr("Nobody is logged in."));
    return *cache;
}

/// The dialog reads the res card's remark rows and the login's print settings sources.
void prepareDialog(TripPrintDialog &dialog, const TripDocumentSource &source)
{
    TdmRescardClient &module = *source.module;
    // These are pointers into the source's module, so it must be set and must outlive the dialog.
    dialog.Remarks = {&module.cdsBranchRemarks(), &module.cdsAgentRemarks(), &module.cdsVendorRemarks(),
                      &module.cdsClientRemarks()};
    dialog.Sources = PrintSettingsSources::FromCache(cacheOfLogin());
}

QString chooseFormat(TripFormatDialog &dialog, const TripDocumentSource &source, TResInvSettings &settings)
{
    prepareDialog(dialog, source);
    // An empty string tells the caller that the dialog was cancelled.
    return dialog.Edit(settings) ? dialog.Format() : QString();
}

} // namespace

QString TripDocumentDialogsOfFeature::ChooseItineraryFormat(const TripDocumentSource &source, TResInvSettings &settings)
{
    TfmPrintItininerary dialog(source.window);
    return chooseFormat(dialog, source, settings);
}

QString TripDocumentDialogsOfFeature::ChooseProposalFormat(const TripDocumentSource &source, TResInvSettings &settings)
{
    TfmPrintTripProposal dialog(source.window);
    return chooseFormat(dialog, source, settings);
}

bool TripDocumentDialogsOfFeature::ChooseStatementOptions(const TripDocumentSource &source, TResInvSettings &settings,
                                                          TripStatementOptions &options)
{
    LookupList groups;
    // Read before the dialog is built, because its constructor takes the group names.
    cacheOfLogin().dmGroups().GetZRDGroups(groups, {TGroupType::gtInvoice, TGroupType::gtInvoicePayment});
    TfmPrintTripStatement dialog(groups.texts(), source.window);
    prepareDialog(dialog, source);
    if (!dialog.Edit(settings))
        return false;
    // Starts from the defaults, so without the voucher balance its fields carry no leftovers from
    // the caller. On cancel the options are not touched at all.
    options = TripStatementOptions();
    options.dueDate = dialog.dtBalDue->date();
    // The voucher's number and group count only with the voucher balance.
    if (settings.IncludeVoucher) {
        options.listReceipts = dialog.cListReceipts->isChecked();
        // Gives 0 when the field is empty.
        options.voucherNo = dialog.eVoucherNo->text().toLongLong();
        options.groupName = dialog.eGroupName->currentText().trimmed();
    }
    return true;
}
