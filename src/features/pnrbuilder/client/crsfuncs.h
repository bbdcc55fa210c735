#pragma once

#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

/**
 * Names of the reservation systems, field groups and merge fields as the
 * agent sees them and as PNRRULE and PNRSETTING store them. Only Vivaru is
 * stored under another name ("Vivaru Whiz"); merge fields are stored in one
 * fixed English form whatever the edition or translation shows.
 */
namespace CRSFuncs {

/// "Vivaru Whiz" for exactly "Vivaru", any other name unchanged.
QString CRSToStoredName(const QString &shown);
/// "Vivaru" for exactly "Vivaru Whiz", any other name unchanged.
QString StoredNameToCRS(const QString &stored);
/// The key of the system's PNRSETTING row (1 Amadeus ... 6 Vivaru) by shown or stored name; 0 when unknown.
int GdsNumber(const QString &name);
/// The stored name of the settings row `number`; empty for an unknown number.
QString StoredNameOfGdsNumber(int number);
/// The systems the maintenance windows list: "Vivaru" alone in its edition, else the five others.
QStringList MaintenanceGdsNames(TCountryCodeType edition);

/// The field groups of the rule editor, in its order.
const QStringList &FieldGroups();
/// "Traveler Miscellaneous" (any letter case) stored as "Passenger Miscellaneous".
QString FieldGroupToStored(const QString &shown);
QString StoredToFieldGroup(const QString &stored);

/// "«" + name + "»".
QString WrapMergeField(const QString &name);

/// The shown labels that stand in merge-field names (translations with their English default).
QString CityLabel();
QString StateLabel();
/// "Zip" in the US edition, "Zip Code" in every other.
QString ZipLabel(TCountryCodeType edition);
QString GstLabel();
QString CheckCCNoLabel();
QString NumberOfTravelersLabel();

/// A rule text or name format as typed, with its merge fields in the stored form.
QString RuleTextToStored(const QString &text, TCountryCodeType edition);
/// The inverse: a stored text with its merge fields as the editor shows them.
QString StoredToRuleText(const QString &text, TCountryCodeType edition);

} // namespace CRSFuncs
