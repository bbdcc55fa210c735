#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include <initializer_list>

class QComboBox;

class LookupList;
class QWidget;
class ReminderCalendarMailer;
class TdmKSPLookupItemsClient;

/// The time lists and field rules that the reminder, note and mailer windows share.
namespace ActivityFormParts {

/// Fills `box` with the times of one day at `stepMinutes` steps, shown on a 12-hour clock ("1:30 PM").
void FillTimeList(QComboBox *box, int stepMinutes);
/// Selects the listed time closest to `time` (noon when invalid).
void SelectClosestTime(QComboBox *box, const QTime &time);
/// The selected listed time; midnight when none is selected.
QTime ListedTime(const QComboBox *box);

/**
 * Fills `box` with the sorted texts of lookup `list` (category `category` of
 * `items`: its length and whether free text is allowed), keeping the text
 * the box showed.
 */
void LoadLookupCombo(TdmKSPLookupItemsClient &items, QComboBox *box, const LookupList &list, qint64 category);

/// One field rule checked before a save: the rule's flag ("M", "O" or none) on a control.
struct FieldRule
{
    QString flag;
    QWidget *control = nullptr;
    QString caption;
    QString text;
};

/**
 * Checks the rules in order on the visible empty controls: a mandatory one
 * refuses with "<caption> field is mandatory and must be completed before
 * saving this record.", an optional one asks "<caption> field is not
 * completed. Save <recordKind> anyway?". False when the save is to stop.
 */
bool FieldRulesPass(QWidget *window, const QString &recordKind, std::initializer_list<FieldRule> rules);

/// What the user chose before reminders are e-mailed to their users' calendars.
enum class CalendarChoice { Stop, WithoutCalendar, WithCalendar };

/**
 * The question before calendar e-mails to `logins`: an invalid connection
 * asks whether to go on without them ("Your E-mail connection settings are
 * invalid."); logins without an address ("You do" for `currentLogin`) ask
 * whether to go on with them. No answers Stop.
 */
CalendarChoice AskCalendarChoice(QWidget *window, ReminderCalendarMailer &mailer, const QStringList &logins,
                                 const QString &currentLogin);

} // namespace ActivityFormParts
