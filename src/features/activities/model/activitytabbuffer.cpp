/*
 * Holds the criteria of the activity filter tab, describes them as summary text, and saves and
 * restores them. The values are all registered in m_values, and cbMainFilterType decides over
 * them: 0 leaves the tab out, 1 asks for records with activities, 2 for records without any. Where
 * AlwaysInclude holds, the tab takes part whatever that value is, and the value is neither saved
 * nor read. Criteria travel in two forms: dataset rows found again by tag, and a stream whose
 * order alone tells the values apart.
 */
#include "features/activities/model/activitytabbuffer.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"

#include "platform/exception.h"

namespace {

// The one resolver passed to every date summary here, so that a date expression is worked out the
// same way in each line.
QDate resolveActivityDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

} // namespace

// Each value is registered with a name and a tag, and the members refer to the registered objects.
// ReadControlsFromDataSet finds a value by its tag, so tags must stay unique and unchanged for
// saved rows to be matched again. The numbers 7, 8 and 20 are not in use here. A new value also
// has to be added by hand to the lists in IsInitialState and in the save, write and read methods.
TActivityTabBuffer2::TActivityTabBuffer2(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      chReminder(m_values.add<TabValues::Check>(QStringLiteral("CHREMINDER"), 1)),
      chNotes(m_values.add<TabValues::Check>(QStringLiteral("CHNOTES"), 2)),
      chMailer(m_values.add<TabValues::Check>(QStringLiteral("CHMAILER"), 3)),
      deFromActDate(m_values.add<TabValues::Date>(QStringLiteral("DEFROMACTDATE"), 4)),
      deToActDate(m_values.add<TabValues::Date>(QStringLiteral("DETOACTDATE"), 5)),
      cbTimeless(m_values.add<TabValues::Index>(QStringLiteral("CBTIMELESS"), 6)),
      icActDurationFrom(m_values.add<TabValues::Interval>(QStringLiteral("ICACTDURATIONFROM"), 9)),
      icActDurationTo(m_values.add<TabValues::Interval>(QStringLiteral("ICACTDURATIONTO"), 10)),
      cbUserName(m_values.add<TabValues::OpCombo>(QStringLiteral("CBUSERNAME"), 11)),
      cbPriority(m_values.add<TabValues::CheckList>(
          QStringLiteral("CBPRIORITY"), 12,
          QStringList{QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")})),
      cbPrivate(m_values.add<TabValues::Index>(QStringLiteral("CBPRIVATE"), 13)),
      cbReminderType(m_values.add<TabValues::OpCombo>(QStringLiteral("CBREMINDERTYPE"), 14)),
      deActFromCreateDate(m_values.add<TabValues::Date>(QStringLiteral("DEACTFROMCREATEDATE"), 15)),
      deActToCreateDate(m_values.add<TabValues::Date>(QStringLiteral("DEACTTOCREATEDATE"), 16)),
      cbDescription(m_values.add<TabValues::OpCombo>(QStringLiteral("CBDESCRIPTION"), 17)),
      cbReservation(m_values.add<TabValues::RecordNo>(QStringLiteral("CBRESERVATION"), 18)),
      cbAlarmSet(m_values.add<TabValues::Index>(QStringLiteral("CBALARMSET"), 19)),
      cbCompleted(m_values.add<TabValues::Index>(QStringLiteral("CBCOMPLETED"), 21)),
      deCompletedDateFrom(m_values.add<TabValues::Date>(QStringLiteral("DECOMPLETEDDATEFROM"), 22)),
      deCompletedDateTo(m_values.add<TabValues::Date>(QStringLiteral("DECOMPLETEDDATETO"), 23)),
      fbActDate(m_values.add<TabValues::Op>(QStringLiteral("FBACTDATE"), 24)),
      fbActDuration(m_values.add<TabValues::Op>(QStringLiteral("FBACTDURATION"), 25)),
      fbUserName(m_values.add<TabValues::Op>(QStringLiteral("FBUSERNAME"), 26)),
      fbCreateDate(m_values.add<TabValues::Op>(QStringLiteral("FBCREATEDATE"), 27)),
      fbReminderType(m_values.add<TabValues::Op>(QStringLiteral("FBREMINDERTYPE"), 28)),
      fbDescription(m_values.add<TabValues::Op>(QStringLiteral("FBDESCRIPTION"), 29)),
      fbReservation(m_values.add<TabValues::Op>(QStringLiteral("FBRESERVATION"), 30)),
      cbMainFilterType(m_values.add<TabValues::Index>(QStringLiteral("CBACTMAINFILTERTYPE"), 31)),
      cbActivityType(m_values.add<TabValues::Index>(QStringLiteral("CBACTIVITYTYPE"), 32)),
      fbMailerID(m_values.add<TabValues::Op>(QStringLiteral("FBMAILERID"), 33)),
      edMailerID(m_values.add<TabValues::Text>(QStringLiteral("EDMAILERID"), 34)),
      fbCreateUser(m_values.add<TabValues::Op>(QStringLiteral("FBCREATEUSER"), 35)),
      cbCreateUser(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCREATEUSER"), 36)),
      fbMailerType(m_values.add<TabValues::Op>(QStringLiteral("FBMAILERTYPE"), 37)),
      cbMailerType(m_values.add<TabValues::OpCombo>(QStringLiteral("CBMAILERTYPE"), 38))
{
    // Gives cbMainFilterType its starting value. Inside a constructor this runs this class's own
    // Reset, even if a derived class overrides it.
    Reset();
}

void TActivityTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
    // Must follow ResetAll, which resets this value along with the others. A tab that is always
    // included starts as "Does Have Activity Records".
    cbMainFilterType.value = AlwaysInclude() ? 1 : 0;
}

bool TActivityTabBuffer2::takesPart() const
{
    return cbMainFilterType.value > 0 || AlwaysInclude();
}

TOriginalManagerType TActivityTabBuffer2::managerType() const
{
    // A tab without a query buffer around it counts as belonging to the profile manager.
    return QueryL3Buffer() ? QueryL3Buffer()->GetMyManagerType() : omtProfile;
}

// One end of the range is enough. The entered text is tested, not the resolved date, so an
// expression that gives no date still counts as set.
bool TActivityTabBuffer2::completedDateSet() const
{
    return !deCompletedDateFrom.text.isEmpty() || !deCompletedDateTo.text.isEmpty();
}

// Under "Does NOT Have" a "not equal" criterion would be a double negative, so it is reported as
// invalid. Type 2 with fbUserName on foNotEqual gives true; the same operator under type 1 gives
// false.
bool TActivityTabBuffer2::GetHasInvalidFieldOp() const
{
    if (cbMainFilterType.value != 2)
        return false;
    for (const TabValues::Op *op : {&fbUserName, &fbCreateUser, &fbReminderType, &fbMailerType, &fbDescription,
                                    &fbReservation, &fbCreateDate, &fbActDate, &fbActDuration, &fbMailerID})
        if (op->op == foNotEqual)
            return true;
    return false;
}

// ---- summary

bool TActivityTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    // Stays -1 when no line is added, so a caller can tell that from a line at position 0.
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Activity Filter Type: Does Have Activity Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Activity Filter Type: Does NOT Have Any Activity Records");
    else
        return false;
    // Taken before the append, the count is the position of the new line: with three lines present
    // it is 3.
    index = int(lines.count());
    lines.append(text);
    return true;
}

// Appends one indented line per criterion that is set. The filter type itself is not mentioned
// here, as AddFilterTypeLine writes it.
void TActivityTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const QString completed = cbCompleted.value == 1   ? QStringLiteral("Completed/Responded")
                              : cbCompleted.value == 2 ? QStringLiteral("Not Completed/Not Responded")
                                                       : QStringLiteral("All");
    const QString reminders = QStringLiteral("Reminders");
    // Reminders and mailers share the same two completion dates; only the caption differs,
    // "Completed Date" or "Responded Date".
    const auto completedRange = [&](const QString &caption) {
        return TabBufferFuncs::DateRangeSummary(caption, deCompletedDateFrom.text, deCompletedDateTo.text,
                                                resolveActivityDate);
    };
    const auto remindersPart = [&] { return reminders + QStringLiteral(" {") + completed + QStringLiteral("} "); };
    const auto mailersPart = [&] { return QStringLiteral("Mailers") + QStringLiteral(" (") + completed + QStringLiteral(") "); };

    QString types;
    // A chosen cbActivityType takes precedence, and the check boxes are looked at only when it is
    // none of 1 to 3. With type 1, cbCompleted 2 and no dates, the line reads "Reminders {Not
    // Completed/Not Responded}", the trailing blank having been trimmed.
    switch (cbActivityType.value) {
    case 1: types = (remindersPart() + (completedDateSet() ? completedRange(QStringLiteral("Completed Date")) : QString())).trimmed(); break;
    case 2: types = QStringLiteral("Notes"); break;
    case 3: types = (mailersPart() + (completedDateSet() ? completedRange(QStringLiteral("Responded Date")) : QString())).trimmed(); break;
    default:
        if (anyTypeChecked()) {
            if (chReminder.checked)
                types += remindersPart()
                    + (completedDateSet() ? completedRange(QStringLiteral("Completed Date")) + QStringLiteral(", ")
                                          : QStringLiteral(", "));
            if (chNotes.checked)
                types += QStringLiteral("Notes") + QStringLiteral(", ");
            if (chMailer.checked)
                types += mailersPart()
                    + (completedDateSet() ? completedRange(QStringLiteral("Responded Date")) + QStringLiteral(", ")
                                          : QStringLiteral(", "));
            // Each part above ends in a comma and a blank, so the last two characters go: "Notes,
            // " becomes "Notes".
            types.chop(2);
        }
    }
    if (!types.isEmpty())
        lines.append(indent + types);
    if (fbActDate.IsSet())
        lines.append(indent
                     + fbActDate.SummarizeRange(QStringLiteral("Activity Date"),
                                                TabBufferFuncs::DateValueText(deFromActDate.text, resolveActivityDate),
                                                QStringLiteral("to"),
                                                TabBufferFuncs::DateValueText(deToActDate.text, resolveActivityDate)));
    if (chReminder.checked && fbActDuration.IsSet())
        lines.append(indent
                     + fbActDuration.SummarizeRange(QStringLiteral("Duration"), icActDurationFrom.text,
                                                    QStringLiteral("to"), icActDurationTo.text));
    if (chReminder.checked && cbTimeless.value == 1)
        lines.append(indent + QStringLiteral("Is a To Do"));
    else if (chReminder.checked && cbTimeless.value == 2)
        lines.append(indent + QStringLiteral("Is NOT a To Do"));
    // An operator that is not set suppresses the line, even if its combo box still holds a value.
    const auto quoted = [&](const TabValues::Op &op, const QString &caption, const TabValues::OpCombo &value) {
        if (op.IsSet())
            lines.append(indent + caption + u' ' + op.Caption() + QStringLiteral(" \"") + value.Text() + u'"');
    };
    quoted(fbUserName, QStringLiteral("Login Name"), cbUserName);
    quoted(fbCreateUser, QStringLiteral("Create User"), cbCreateUser);
    // For reminders with every priority checked the values are shown joined by slashes. Otherwise
    // the checked names are listed, so High and Low give "Priority [High,Low]".
    if (chReminder.checked && cbPriority.AllChecked()) {
        lines.append(indent + QStringLiteral("Priority") + u' ' + cbPriority.SlashText());
    } else if (cbPriority.SomethingChecked()) {
        QStringList names;
        for (int i = 0; i < cbPriority.checked.size(); ++i)
            if (cbPriority.checked.at(i))
                names << cbPriority.Items().at(i);
        lines.append(indent + QStringLiteral("Priority") + u' ' + u'[' + names.join(u',') + u']');
    }
    // Any value but 1 and 2 means no restriction and adds no line; cbAlarmSet below follows the
    // same rule.
    if (cbPrivate.value == 1 || cbPrivate.value == 2)
        lines.append(indent + QStringLiteral("Reminder") + u' '
                     + (cbPrivate.value == 1 ? QStringLiteral("Is Private") : QStringLiteral("Is NOT Private")));
    if (fbCreateDate.IsSet())
        lines.append(indent
                     + fbCreateDate.SummarizeRange(QStringLiteral("Activity Create Date"),
                                                   TabBufferFuncs::DateValueText(deActFromCreateDate.text, resolveActivityDate),
                                                   QStringLiteral("to"),
                                                   TabBufferFuncs::DateValueText(deActToCreateDate.text, resolveActivityDate)));
    if (chReminder.checked)
        quoted(fbReminderType, QStringLiteral("Reminder Type"), cbReminderType);
    if (chMailer.checked)
        quoted(fbMailerType, QStringLiteral("Mailer Type"), cbMailerType);
    quoted(fbDescription, QStringLiteral("Subject"), cbDescription);
    if (fbMailerID.IsSet())
        lines.append(indent + fbMailerID.Summarize(QStringLiteral("Mailer ID"), edMailerID.text));
    if (cbAlarmSet.value == 1 || cbAlarmSet.value == 2)
        lines.append(indent + QStringLiteral("Reminder") + u' '
                     + (cbAlarmSet.value == 1 ? QStringLiteral("Has Alarm") : QStringLiteral("Does NOT have Alarm")));
}

// With ignoreMainFilterType only the criteria are compared. The filter type is also passed over
// for an always included tab, because Reset itself sets it to 1 there. The order of the list does
// not affect the result.
bool TActivityTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !AlwaysInclude() && !cbMainFilterType.IsInitialState())
        return false;
    const TabValues::Value *order[] = {
        &deCompletedDateTo, &deCompletedDateFrom, &deFromActDate, &deToActDate,    &deActFromCreateDate,
        &deActToCreateDate, &cbPriority,          &cbActivityType, &chReminder,    &chMailer,
        &chNotes,           &cbCompleted,         &icActDurationFrom, &icActDurationTo, &cbUserName,
        &cbCreateUser,      &cbReminderType,      &cbMailerType,  &cbDescription,  &cbReservation,
        &cbPrivate,         &cbTimeless,          &cbAlarmSet,    &fbUserName,     &fbCreateUser,
        &fbReminderType,    &fbMailerType,        &fbDescription, &fbReservation,  &fbCreateDate,
        &fbActDate,         &fbActDuration,       &fbMailerID};
    for (const TabValues::Value *value : order)
        if (!value->IsInitialState())
            return false;
    return true;
}

// ---- persistence

void TActivityTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    const auto save = [&](const TabValues::Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    if (!AlwaysInclude()) {
        save(cbMainFilterType);
        // A tab that is left out saves just this one row, and its criteria are dropped from the
        // saved filter.
        if (cbMainFilterType.value == 0)
            return;
    }
    save(cbActivityType);
    // Operands are saved only when their operator is set, so a leftover date or name behind an
    // unset operator is not stored. The operators themselves are handed to save further down in
    // any case.
    if (fbActDate.IsSet()) {
        save(deFromActDate);
        save(deToActDate);
    }
    save(cbTimeless);
    if (fbActDuration.IsSet()) {
        save(icActDurationFrom);
        save(icActDurationTo);
    }
    if (fbUserName.IsSet())
        save(cbUserName);
    if (fbCreateUser.IsSet())
        save(cbCreateUser);
    save(cbPriority);
    save(cbPrivate);
    if (fbReminderType.IsSet())
        save(cbReminderType);
    if (fbMailerType.IsSet())
        save(cbMailerType);
    if (fbCreateDate.IsSet()) {
        save(deActFromCreateDate);
        save(deActToCreateDate);
    }
    if (fbDescription.IsSet())
        save(cbDescription);
    if (fbReservation.IsSet())
        save(cbReservation);
    for (const TabValues::Value *value : std::initializer_list<const TabValues::Value *>{
             &cbAlarmSet, &cbCompleted, &deCompletedDateFrom, &deCompletedDateTo})
        save(*value);
    for (const TabValues::Op *op : {&fbActDate, &fbActDuration, &fbUserName, &fbCreateUser, &fbCreateDate,
                                    &fbReminderType, &fbMailerType, &fbDescription, &fbReservation, &fbMailerID})
        save(*op);
    save(edMailerID);
}

// Values without a row keep what they held before, so a buffer already in use needs a Reset first
// if old criteria must not remain.
void TActivityTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        // Tags of 0 or below are not looked up, and a tag that no value is registered under is
        // passed over.
        if (TabValues::Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
    // The check boxes travel only in the stream; a row of one chooses its activity type.
    if (chReminder.checked)
        cbActivityType.value = 1;
    else if (chNotes.checked)
        cbActivityType.value = 2;
    else if (chMailer.checked)
        cbActivityType.value = 3;
    // Criteria that arrive without a filter type imply "Does Have". If only a row for
    // deFromActDate was read, the type goes from 0 to 1; left at 0, the tab would not take part
    // and the next save would discard the date.
    if (cbMainFilterType.value == 0 && !AlwaysInclude() && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

// Unlike the dataset form, this writes all values, the check boxes and the operands of unset
// operators included, even when the filter type is 0. A reader therefore always finds the same
// number of entries.
void TActivityTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    if (!AlwaysInclude())
        cbMainFilterType.Write(writer);
    // This order is the stream format: ReadControlsFromStream must list the same 34 values in the
    // same order, or each later value is read into the wrong member.
    const TabValues::Value *order[] = {
        &cbActivityType, &chReminder,     &chNotes,        &chMailer,       &deFromActDate,       &deToActDate,
        &cbTimeless,     &icActDurationFrom, &icActDurationTo, &cbUserName, &cbCreateUser,        &cbPriority,
        &cbPrivate,      &cbReminderType, &cbMailerType,   &deActFromCreateDate, &deActToCreateDate, &cbDescription,
        &cbReservation,  &cbAlarmSet,     &cbCompleted,    &deCompletedDateFrom, &deCompletedDateTo, &fbActDate,
        &fbActDuration,  &fbUserName,     &fbCreateUser,   &fbCreateDate,   &fbReminderType,      &fbMailerType,
        &fbDescription,  &fbReservation,  &fbMailerID,     &edMailerID};
    for (const TabValues::Value *value : order)
        value->Write(writer);
}

void TActivityTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    // Writer and reader must agree on AlwaysInclude. If only one side had it, the reading would be
    // off by one value from the start.
    if (!AlwaysInclude())
        cbMainFilterType.Read(reader);
    TabValues::Value *order[] = {
        &cbActivityType, &chReminder,     &chNotes,        &chMailer,       &deFromActDate,       &deToActDate,
        &cbTimeless,     &icActDurationFrom, &icActDurationTo, &cbUserName, &cbCreateUser,        &cbPriority,
        &cbPrivate,      &cbReminderType, &cbMailerType,   &deActFromCreateDate, &deActToCreateDate, &cbDescription,
        &cbReservation,  &cbAlarmSet,     &cbCompleted,    &deCompletedDateFrom, &deCompletedDateTo, &fbActDate,
        &fbActDuration,  &fbUserName,     &fbCreateUser,   &fbCreateDate,   &fbReminderType,      &fbMailerType,
        &fbDescription,  &fbReservation,  &fbMailerID,     &edMailerID};
    for (TabValues::Value *value : order)
        value->Read(reader);
}


// Covers the criteria on columns of the Activity table, such as user, subject and creation date;
// HasActDateTimeCriteria covers those on ActDateTime. The filter type is not consulted here.
bool TActivityTabBuffer2::HasActivityCriteria() const
{
    for (const TabValues::Value *value : std::initializer_list<const TabValues::Value *>{
             &cbActivityType, &chReminder, &chNotes, &chMailer, &cbPriority,
          &fbUserName, &fbCreateUser, &fbReminderType, &fbMailerType, &fbDescription, &fbReservation, &fbMailerID})
        if (!value->IsInitialState())
            return true;
    // Duration and creation date do not count under foNotEqual: a tab with only fbCreateDate set
    // that way gives false. The operators in the list above count as soon as they leave their
    // initial state.
    return cbTimeless.value > 0 || cbPrivate.value >= 1
        || (fbActDuration.IsSet() && fbActDuration.op != foNotEqual)
        || (fbCreateDate.IsSet() && fbCreateDate.op != foNotEqual);
}

// Covers due date, alarm and completion, which are kept in ActDateTime. A tab that is left out
// never has such criteria, whatever its values hold.
bool TActivityTabBuffer2::HasActDateTimeCriteria() const
{
    if (cbMainFilterType.value == 0 && !AlwaysInclude())
        return false;
    // An activity date under foNotEqual does not count by itself, while a completion date with
    // just one end filled in does.
    return (fbActDate.IsSet() && fbActDate.op != foNotEqual) || cbAlarmSet.value > 0 || cbCompleted.value > 0
        || completedDateSet();
}

TActivityTabBuffer2 &TActivityTabBuffer2::Of(TManagerQueryBuffer &filter)
{
    // The cast turns both a missing tab and one of another type into null, so callers get either a
    // usable reference or the exception. The filter keeps the tab; the reference must not outlive
    // it.
    auto *tab = dynamic_cast<TActivityTabBuffer2 *>(filter.GetTabBufferByClass(QStringLiteral("TActivityTabBuffer2")));
    if (!tab)
        throw Exception(QStringLiteral("Activity Buffer is missing"));
    return *tab;
}
