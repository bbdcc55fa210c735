#pragma once

#include "features/suppliers/client/tidewireposts.h"
#include "features/suppliers/client/tidewirerequests.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

/// One line of a supplier-data selection tree: what it says, whether it is ticked, what it carries.
struct TidewireSelectionNode
{
    QString Text;
    bool Checked = false;
    QVariant Data;
    /// The card of a card line; the tree holds masked numbers only.
    std::optional<TidewireRequests::CCInfo> Card;
    QList<TidewireSelectionNode> Children;
};

/// The five trees of what may leave the agency.
struct TidewireSelectionTrees
{
    QList<TidewireSelectionNode> Profile;
    QList<TidewireSelectionNode> Passengers;
    QList<TidewireSelectionNode> Branch;
    QList<TidewireSelectionNode> Rescard;
    QList<TidewireSelectionNode> Reservation;
};

/// One line of the summary; card lines carry their card.
struct TidewireSummaryLine
{
    QString Text;
    std::optional<TidewireRequests::CCInfo> Card;
};

/// The trip frame's values as the summary lists them; empty values are left out.
struct TidewireTripSummary
{
    QString Vendor;
    QString Destination;
    QString TripCost;
    qint64 TripCostCents = 0;
    QString Airline;
    QString CarRental;
    QString DepartDate;
    QString ReturnDate;
    QString DepositDate;
    QString FinalPaymentDate;
};

namespace TidewireSummary {

/// The trip lines of the res card tree: group, region and the trip dates (carried as dates).
QList<TidewireSelectionNode> RescardNodes(const QString &Group, const QString &Region, const QDateTime &Start,
                                          const QDateTime &End);
/// The branch's phone and fax lines.
QList<TidewireSelectionNode> BranchNodes(const QString &Phone, const QString &Fax);

/**
 * The lines the agent is shown of what the ticked nodes send, section by
 * section; `FullCardShown` tells whether a full card number is among them.
 * The trip section is written only when `Trip` is given.
 */
QList<TidewireSummaryLine> BuildSelectionSummary(const TidewireSelectionTrees &Trees, bool &FullCardShown,
                                                 const TidewireTripSummary *Trip = nullptr);

/// The checked lines of a res card or reservation tree, as the post builders read them.
QList<TidewireCheckedNode> CheckedNodes(const QList<TidewireSelectionNode> &nodes);

} // namespace TidewireSummary
