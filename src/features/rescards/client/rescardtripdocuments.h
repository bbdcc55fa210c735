#pragma once

#include "features/settings/client/tresinvsettings.h"
#include "util/registeredservice.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TdmRescardClient;

/// The res card a trip document is printed from, as its window holds it.
struct TripDocumentSource
{
    QWidget *window = nullptr;
    /// The window's module: its reservations, providers, travelers, remark rows and attachments.
    TdmRescardClient *module = nullptr;
    qint64 rescardNo = 0;
    qint64 profileNo = 0;
    QString profileName;
    qint64 branchNo = 0;
    QString agentName;
    /// The traveler names of the res card, as its traveler list shows them.
    QStringList passengers;
    bool trackForeignCurr = false;
    /// The window shows its attachments and counts itself changed after the editor attached the document.
    std::function<void()> attached;
};

/// What the trip statement's dialog chooses besides the print settings.
struct TripStatementOptions
{
    /// The balance's due date; none when invalid.
    QDate dueDate;
    /// List the receipts behind the voucher balance.
    bool listReceipts = false;
    /// The voucher of the voucher balance; 0 for all.
    qint64 voucherNo = 0;
    /// The invoice group of the voucher balance; empty for all.
    QString groupName;
};

/**
 * The print dialogs of the res card's Itinerary, Proposal and Statement commands, over the res
 * card's remark rows. The accounting windows install them with their settings windows; while none
 * are installed the commands say that their document is not available.
 */
class TripDocumentDialogs : public RegisteredService<TripDocumentDialogs>
{
public:
    virtual ~TripDocumentDialogs() = default;
    /// "Print Itinerary" over `settings`: the chosen format on OK (settings take the dialog's), empty on Cancel.
    virtual QString ChooseItineraryFormat(const TripDocumentSource &source, TResInvSettings &settings) = 0;
    /// "Print Trip Proposal", as ChooseItineraryFormat.
    virtual QString ChooseProposalFormat(const TripDocumentSource &source, TResInvSettings &settings) = 0;
    /// "Trip Statement" over `settings`: true on OK (settings and `options` take the dialog's).
    virtual bool ChooseStatementOptions(const TripDocumentSource &source, TResInvSettings &settings,
                                        TripStatementOptions &options) = 0;
};

/**
 * The itineraries of the res card ("Itinerary No Pricing" and the two day-by-day orderings), its
 * client quote ("Client Quote") and its trip statement written into the document editor. The
 * documents feature installs it.
 */
class RescardTripDocuments : public RegisteredService<RescardTripDocuments>
{
public:
    virtual ~RescardTripDocuments() = default;
    /// Writes the document `format` with `settings` and opens it in the editor.
    virtual void ShowItineraryDocument(const TripDocumentSource &source, const QString &format,
                                       const TResInvSettings &settings) = 0;
    /// Writes the trip statement with `settings` and `options` and opens it in the editor as "Trip Statement".
    virtual void ShowTripStatement(const TripDocumentSource &source, const TResInvSettings &settings,
                                   const TripStatementOptions &options) = 0;
};

/// The format texts of the print dialogs.
namespace TripDocumentFormats {
inline const QString ItineraryNoPricing = QStringLiteral("Itinerary No Pricing");
inline const QString DayByDayDepartArrive = QStringLiteral("Day-by-day Sorted by Depart and Arrive");
inline const QString DayByDayDepartOnly = QStringLiteral("Day-by-day Sorted by Depart Only");
inline const QString ClientQuote = QStringLiteral("Client Quote");
inline const QString ClientQuoteInvoiceStyle = QStringLiteral("Client Quote Invoice Style");
} // namespace TripDocumentFormats
