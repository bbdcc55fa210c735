/*
 * Holds the helpers activity windows use to fill and read time boxes, load lookup lists, check
 * field rules before a save and ask about calendar e-mails. The time functions depend on each
 * other: FillTimeList stores minutes since midnight as item data, and SelectClosestTime and
 * ListedTime calculate from that data, never from the shown text.
 */
#include "features/activities/ui/activityformparts.h"

#include "features/activities/client/batchreminders.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/comboboxfuncs.h"
#include "ui/mandatoryfieldchecks.h"
#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLocale>
#include <QStringList>

namespace ActivityFormParts {

namespace {

QString calendarQuestionText(const char *text)
{
    return QCoreApplication::translate("TfmReminderDSP", text);
}

} // namespace

void FillTimeList(QComboBox *box, int stepMinutes)
{
    box->clear();
    // The step has to be positive or the loop never ends; a step of 30 gives 48 entries, the last
    // at 23:30.
    for (int minutes = 0; minutes < 24 * 60; minutes += stepMinutes) {
        const QTime time = QTime(0, 0).addSecs(qint64(minutes) * 60);
        // The C locale keeps the AM/PM form the same whatever language the workstation uses.
        box->addItem(QLocale::c().toString(time, QStringLiteral("h:mm AP")), minutes);
    }
}

void SelectClosestTime(QComboBox *box, const QTime &time)
{
    // The step is derived from the first two entries, so a shorter list gives nothing to calculate
    // with and its selection stays as it is.
    if (box->count() < 2)
        return;
    const int step = box->itemData(1).toInt() - box->itemData(0).toInt();
    const int minutes = time.isValid() ? time.hour() * 60 + time.minute() : 12 * 60;
    // Adding half a step rounds to the nearest entry, and the modulo wraps past midnight. With
    // 30-minute steps 13:50 is 830, (830 + 15) / 30 = 28, which is 2:00 PM; 23:50 is 1430, which
    // gives 48 and wraps to entry 0, midnight.
    box->setCurrentIndex(((minutes + step / 2) / step) % box->count());
}

QTime ListedTime(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return QTime(0, 0);
    return QTime(0, 0).addSecs(qint64(box->currentData().toInt()) * 60);
}

void LoadLookupCombo(TdmKSPLookupItemsClient &items, QComboBox *box, const LookupList &list, qint64 category)
{
    // Taken before the reload, since the box's items are replaced below.
    const QString kept = box->currentText();
    QStringList texts = list.texts();
    texts.sort(Qt::CaseInsensitive);
    ComboBoxFuncs::LoadComboItems(box, texts, items.GetKSPLookupCatMaxLen(category),
                                  items.GetKSPLookupCatIsFreeFlow(category));
    ComboBoxFuncs::SetComboTextByItem(box, kept, true);
}

bool FieldRulesPass(QWidget *window, const QString &recordKind, std::initializer_list<FieldRule> rules)
{
    for (const FieldRule &rule : rules) {
        // A control inside a hidden part of the window has no rule to meet.
        if (!rule.control->isVisibleTo(window))
            continue;
        // Text of blanks only counts as empty. The first rule that fails ends the check, so the
        // user gets no questions about the later ones.
        if (!ManditoryFieldGUIFuncs::CheckFieldRule(rule.caption, recordKind, rule.control, rule.flag,
                                                    rule.text.trimmed().isEmpty(),
                                                    ManditoryFieldGUIFuncs::FocusWhen::Always, window))
            return false;
    }
    return true;
}

CalendarChoice AskCalendarChoice(QWidget *window, ReminderCalendarMailer &mailer, const QStringList &logins,
                                 const QString &currentLogin)
{
    static const QString CrLf = QStringLiteral("\r\n");
    const QString continueText = CrLf + CrLf + calendarQuestionText("Do you wish to continue?");
    MessagePresenter &messages = MessagePresenter::instance();
    QString reasons;
    // With an invalid connection the addresses are not looked at: the answer alone decides between
    // going on without calendars and stopping.
    if (!mailer.ConnectionValid(reasons))
        return messages.askYesNo(window, calendarQuestionText("Your E-mail connection settings are invalid.") + CrLf
                                             + calendarQuestionText("Reason: ") + reasons + continueText)
                   ? CalendarChoice::WithoutCalendar
                   : CalendarChoice::Stop;
    QStringList without;
    for (const QString &login : logins)
        if (login.trimmed().isEmpty() || mailer.LoginEmail(login).isEmpty())
            without << login;
    QString question;
    if (without.size() == 1) {
        const QString &login = without.front();
        question = (login.compare(currentLogin, Qt::CaseInsensitive) == 0 ? calendarQuestionText("You do")
                                                                          : login + calendarQuestionText(" does"))
                   + calendarQuestionText(" not have an E-mail address in User Settings.");
    } else if (without.size() > 1) {
        question = calendarQuestionText("The following users do not have an E-mail address in User Settings.") + CrLf + CrLf
                   + without.join(CrLf);
    }
    // A yes here still gives WithCalendar, so the caller can meet logins that have no address.
    if (!question.isEmpty() && !messages.askYesNo(window, question + continueText))
        return CalendarChoice::Stop;
    return CalendarChoice::WithCalendar;
}

} // namespace ActivityFormParts
