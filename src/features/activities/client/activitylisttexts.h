#pragma once

#include "data/userpermissions.h"

#include <QString>

#include <set>

class DataSet;
class TLoginSecurity;

/// What the activity lists of the profile and res card windows show, filter and allow alike.
namespace ActivityListTexts {

/// The filter choices, by the code each carries.
enum class Filter { All = 1, Notes = 2, Reminders = 3, OpenReminders = 4, Mailers = 5 };

/**
 * The text of column `fieldName` (any case) on the current row of `rows`:
 * the type letter, the priority and privacy words, an activity date-time in
 * local time (a to-do's bare date), the alarm date-time. False for a column
 * shown as its field's own text.
 */
bool FieldText(const DataSet &rows, const QString &fieldName, QString &text);

/// The filter choices in the order the lists' radio groups show them.
inline constexpr Filter FilterChoices[] = {Filter::All, Filter::Mailers, Filter::Notes, Filter::Reminders,
                                           Filter::OpenReminders};

/// The caption of a choice: the agency's own wording of "All Activities", "Reminders" and "Open Reminders".
QString FilterCaption(Filter filter);

/// Told when the activity windows are not installed.
QString WindowsNotAvailableText();

/// The dataset filter of a choice; empty for All.
QString FilterText(Filter filter);

/// The caption of the reminder/mailer type column under a choice; empty: the column is hidden (Notes).
QString TypeColumnCaption(Filter filter);

/**
 * Shows the reminder/mailer type column, number `column` of a list, under
 * `filter`: out of `excluded` with its `caption`, or into `excluded` (Notes),
 * its caption kept.
 */
void ApplyTypeColumn(Filter filter, int column, std::set<int> &excluded, QString &caption);

/// Whether `login` holds `right` on activities of type `actType` (0 reminder, 1 note, 2 mailer).
bool HasRight(const TLoginSecurity *login, int actType, TSecAccessType right);
/// Whether `login` holds `right` on at least one of the three types.
bool HasAnyRight(const TLoginSecurity *login, TSecAccessType right);
/// Whether `login` holds `right` on all three types.
bool HasAllRights(const TLoginSecurity *login, TSecAccessType right);
/// Whether `login` may add a reminder, a note or a mailer.
bool MayAddAny(const TLoginSecurity *login);

} // namespace ActivityListTexts
