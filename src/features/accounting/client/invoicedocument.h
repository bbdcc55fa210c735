#pragma once

#include "features/rescards/model/rescardinvoicerecords.h"
#include "features/settings/client/tresinvsettings.h"
#include "util/registeredservice.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

/// The invoice a document is asked for: a saved one (printed or re-printed) or an unsaved preview.
struct InvoiceDocumentRequest
{
    /// The saved invoice; -1 for a preview.
    qint64 invoiceNo = -1;
    qint64 rescardNo = 0;
    /// A saved invoice printed again ("DUPLICATE COPY").
    bool reprint = false;
    /// The print options; none takes those of the res card's branch.
    std::optional<TResInvSettings> settings;
    /// Payments printed on a saved invoice without being recorded as its payments.
    std::vector<TResCardInvoicePayment> payOverride;
    // A preview: the invoice the save would write.
    QDateTime issueDate;
    QString remarks;
    std::vector<TResCardInvoiceBooking> bookings;
    /// A preview's "Generate Invoice": when set, the preview offers it and runs it once the preview has closed.
    std::function<void()> generate;
};

/// What became of a saved invoice's document.
struct InvoiceDocumentOutcome
{
    enum class Kind {
        Shown,      ///< a window showed it, or the user was told why it could not
        Printed,    ///< printed at once on `printer`
        Opened,     ///< handed to the desktop's PDF program
        NotPrinted, ///< it could not be made or printed; the user was told why
    };
    Kind kind = Kind::Shown;
    QString printer;
};

/**
 * Where a generated invoice goes: printed, previewed or opened as a document.
 * The program installs the document builder at login; while none is installed
 * the action says that it is not available.
 */
class InvoiceDocument : public RegisteredService<InvoiceDocument>
{
public:
    virtual ~InvoiceDocument();
    /// Prints, previews or opens the document of a saved invoice, as its settings say; answers which it did.
    virtual InvoiceDocumentOutcome PrintInvoice(QWidget *parent, const InvoiceDocumentRequest &request) = 0;
    /// Shows the document of the unsaved invoice `request` describes.
    virtual void PreviewInvoice(QWidget *parent, const InvoiceDocumentRequest &request) = 0;
    /// Shows a saved invoice printed again for another screen (a profile's Travel History); by default as PrintInvoice.
    virtual void ReprintInvoice(QWidget *parent, const InvoiceDocumentRequest &request) { PrintInvoice(parent, request); }
};
