#pragma once

#include <QString>

/**
 * The captions the invoice report prints per reservation kind (1 air,
 * 2 hotel, 3 car, 4 cruise, 5 tour, 6 rail, 7 transportation, 8 insurance,
 * 9 service fee, 10 miscellaneous) in the print languages 1 English,
 * 2 French and 3 Spanish. A kind or language outside these answers empty
 * text.
 */
namespace PrintLabels {

/// The kind's heading; kind 9 answers the service-fee label of `Text`.
QString ReservationKindHeading(int Kind, int Language, const QString &Text);
/// The kind's short name; kind 9 answers the service-fee label of `Text`.
QString ReservationKindName(int Kind, int Language, const QString &Text);
/// The kind's short name; kind 9 answers the fixed "Service Fee" label.
QString ReservationKindLabel(int Kind, int Language);
/// The segment label of air (1) and rail (6); empty for other kinds.
QString SegmentKindLabel(int Kind, int Language);
/// "Service Fee" and "Agency Fee" in the language; an agency's own label as it is.
QString ServiceFeeLabel(const QString &Text, int Language);

} // namespace PrintLabels
