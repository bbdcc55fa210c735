/*
 * Holds the activity criteria of a query tab and turns them into summary lines, saved rows, a
 * value stream and SQL. The main filter type steers it: 0 switches the criteria off unless
 * activities are always included, 1 asks for matching activities and 2 for profiles without any.
 * BuildFromJoin1 adds joins whose aliases BuildWhere then filters on, while BuildFromJoin3 puts
 * the criteria into the join itself, so that the same join can also find missing activities. Both
 * ways share the small helpers and take the login's rights from MyLogin, which therefore has to be
 * filled before SQL is built.
 */
#include "features/query/server/activitytabbuffer.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlfuncs.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "server/sessionrights.h"
#include "util/stringfuncs.h"

namespace {

// Longest date range, in days, for which BuildFromJoin1 writes the plain spelling of the date
// table join; exactly 90 days still counts.
constexpr int MaxDaysForPlainDatesJoin = 90;

QDate resolveActivityDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

// An invalid time stands for an open end of a range, so it passes through unconverted and the end
// stays open.
QDateTime toUTC(const QDateTime &local)
{
    return local.isValid() ? TimeZoneUtils::LocalToUTC(local) : local;
}

/// The to-date of a range at the end of its day; invalid for an empty text.
QDateTime activityEndOfDay(const TabValues::Date &date)
{
    return date.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(date.DateValue());
}

// Needs both ends, so a range open at one side never counts as short. The end day itself is not
// added: from the 1st to the 31st of a month is 30 days.
bool withinDays(const TabValues::Date &from, const TabValues::Date &to, int days)
{
    if (from.text.isEmpty() || to.text.isEmpty())
        return false;
    return from.DateValue().daysTo(to.DateValue()) <= days;
}

QString flattened(TKSPlusSQLGenerator &g)
{
    g.Evaluate();
    return StringFuncs::FlattenStrings(g.SQL()).trimmed();
}

} // namespace

// Takes the session's rights once, for use while the SQL is built. The name is upper-cased because
// user criteria are compared in upper case.
ActivityLogin ActivityLogin::FromSession(TBaseDatabaseDataModule &session)
{
    ActivityLogin login;
    login.loginName = session.Username().toUpper();
    login.viewOwnActivitiesOnly = session.KSUserPermissions().ViewOwnActivitiesOnly();
    login.administrator = SessionRights::IsAdministrator(session);
    return login;
}

// Each criterion is registered in m_values under a name and a tag, so m_values has to be
// constructed before these members. ReadControlsFromDataSet finds values by tag; a tag that is
// reused or renumbered would send stored rows to the wrong control.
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
    Reset();
}

void TActivityTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
    // Has to follow ResetAll, which covers this value too. Where activities are always included
    // the filter starts at 1, does have, so later tests for a value above 0 succeed without a
    // choice by the user.
    cbMainFilterType.value = AlwaysInclude() ? 1 : 0;
}

bool TActivityTabBuffer2::takesPart() const
{
    return cbMainFilterType.value > 0 || AlwaysInclude();
}

TOriginalManagerType TActivityTabBuffer2::managerType() const
{
    return QueryL3Buffer() ? QueryL3Buffer()->GetMyManagerType() : omtProfile;
}

bool TActivityTabBuffer2::completedDateSet() const
{
    return !deCompletedDateFrom.text.isEmpty() || !deCompletedDateTo.text.isEmpty();
}

// Only filter type 2, does not have, is checked. It already negates the criteria, so a not-equal
// operator below it would be a second negation; one such operator makes the whole tab invalid.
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
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Activity Filter Type: Does Have Activity Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Activity Filter Type: Does NOT Have Any Activity Records");
    else
        return false;
    index = int(lines.count());
    lines.append(text);
    return true;
}

void TActivityTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const QString completed = cbCompleted.value == 1   ? QStringLiteral("Completed/Responded")
                              : cbCompleted.value == 2 ? QStringLiteral("Not Completed/Not Responded")
                                                       : QStringLiteral("All");
    const QString reminders = QStringLiteral("Reminders");
    const auto completedRange = [&](const QString &caption) {
        return TabBufferFuncs::DateRangeSummary(caption, deCompletedDateFrom.text, deCompletedDateTo.text,
                                                resolveActivityDate);
    };
    const auto remindersPart = [&] { return reminders + QStringLiteral(" {") + completed + QStringLiteral("} "); };
    const auto mailersPart = [&] { return QStringLiteral("Mailers") + QStringLiteral(" (") + completed + QStringLiteral(") "); };

    QString types;
    // A single type chosen here wins over the check boxes, which are read only for other values.
    // Notes carry no completion state, so case 2 shows neither the state nor the dates.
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
    const auto quoted = [&](const TabValues::Op &op, const QString &caption, const TabValues::OpCombo &value) {
        if (op.IsSet())
            lines.append(indent + caption + u' ' + op.Caption() + QStringLiteral(" \"") + value.Text() + u'"');
    };
    quoted(fbUserName, QStringLiteral("Login Name"), cbUserName);
    quoted(fbCreateUser, QStringLiteral("Create User"), cbCreateUser);
    // The slash form needs a checked reminder box; without it a full set falls to the branch below
    // and is listed as [High,Medium,Low]. High and Low alone give [High,Low].
    if (chReminder.checked && cbPriority.AllChecked()) {
        lines.append(indent + QStringLiteral("Priority") + u' ' + cbPriority.SlashText());
    } else if (cbPriority.SomethingChecked()) {
        QStringList names;
        for (int i = 0; i < cbPriority.checked.size(); ++i)
            if (cbPriority.checked.at(i))
                names << cbPriority.Items().at(i);
        lines.append(indent + QStringLiteral("Priority") + u' ' + u'[' + names.join(u',') + u']');
    }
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

bool TActivityTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    // Reset gives this filter the value 1 where activities are always included, so there it says
    // nothing about a choice by the user and is passed over.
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
    // An always included tab has no filter type to store. For the others the type goes first, and
    // with type 0 nothing else is written, so the remaining criteria are dropped from the saved
    // query.
    if (!AlwaysInclude()) {
        save(cbMainFilterType);
        if (cbMainFilterType.value == 0)
            return;
    }
    save(cbActivityType);
    // The two dates are stored only while their operator is set, so a leftover entry is not saved.
    // The same holds for the other values guarded by an IsSet test below; the operators themselves
    // are handed over in every case.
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

void TActivityTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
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
    // Rows may hold criteria but no filter type. Without this step takesPart would stay false and
    // the criteria would be ignored; a query with just a subject criterion therefore loads as type
    // 1, does have.
    if (cbMainFilterType.value == 0 && !AlwaysInclude() && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

void TActivityTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    if (!AlwaysInclude())
        cbMainFilterType.Write(writer);
    // ReadControlsFromStream walks the same values in the same order, so a value that is added,
    // moved or removed here needs the same change there, and streams written before would no
    // longer line up.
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
    // Has to match the writer's test: if the two sides disagree on AlwaysInclude, each later read
    // is one value off.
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

// ---- SQL

QString TActivityTabBuffer2::loginLiteral() const
{
    return SQLFuncs::QuotedStr(MyLogin.loginName.toUpper());
}

// Adds the joins whose aliases BuildWhere uses. The answer is false when nothing was needed; true
// also covers the case where the date table was left out.
bool TActivityTabBuffer2::BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                         const QString &d, bool forceAct, bool forceActDates) const
{
    const bool ownByAgent = managerType() == omtActivity && !MyLogin.administrator
        && MyLogin.viewOwnActivitiesOnly == 2;
    if (!forceAct && !forceActDates && !takesPart() && !ownByAgent)
        return false;
    // The activity manager gets no join to ACTIVITY here, so its statement has to bring the alias
    // itself.
    if (managerType() != omtActivity)
        g.From().AddItem(QStringLiteral("LEFT JOIN ACTIVITY ") + a + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + a + QStringLiteral(".PROFILE_LINKNO"));
    // The date table is joined only when a criterion reads it or the caller asks for it; several
    // date rows of one activity would otherwise multiply its result rows.
    if (!forceActDates && cbAlarmSet.value == 0 && cbCompleted.value == 0 && !completedDateSet() && !fbActDate.IsSet())
        return true;
    // Chooses between two spellings of the join; in SQL both are left outer joins. An activity
    // range from the 1st to the 31st spans 30 days and takes the plain spelling; one with an open
    // end takes the marked spelling unless another test holds.
    const bool narrow = cbAlarmSet.value > 0
        || (cbCompleted.value == 1 && withinDays(deCompletedDateFrom, deCompletedDateTo, MaxDaysForPlainDatesJoin))
        || (fbActDate.IsSet() && withinDays(deFromActDate, deToActDate, MaxDaysForPlainDatesJoin));
    const QString on = QStringLiteral(" ") + d + QStringLiteral(" ON ") + a + QStringLiteral(".ACTIVITYNO=") + d
        + QStringLiteral(".ACTIVITY_LINKNO");
    g.From().AddItem((narrow ? QStringLiteral("LEFT JOIN ACTDATETIME") : QStringLiteral("LEFT /*OVERRIDE*/ OUTER JOIN ACTDATETIME"))
                     + on);
    return true;
}

// The choice counts from 1 while the stored type counts from 0: choice 3 gives ACTTYPE_LINKNO+0=2.
// With choice 0 the boxes decide, and reminders plus mailers give IN (0,2). No box means no
// condition, so every type matches. The +0 makes the column an expression, which a plain index on
// it does not serve.
void TActivityTabBuffer2::addTypes(TWhereClause &w, const QString &a) const
{
    QStringList types;
    if (cbActivityType.value >= 1 && cbActivityType.value <= 3) {
        types << QString::number(cbActivityType.value - 1);
    } else if (cbActivityType.value == 0) {
        if (chReminder.checked)
            types << QStringLiteral("0");
        if (chNotes.checked)
            types << QStringLiteral("1");
        if (chMailer.checked)
            types << QStringLiteral("2");
    }
    if (types.size() > 1)
        w.AddItem(a + QStringLiteral(".ACTTYPE_LINKNO+0 IN (") + types.join(u',') + u')');
    else if (types.size() == 1)
        w.AddItem(a + QStringLiteral(".ACTTYPE_LINKNO+0=") + types.first());
}

// None or all checked adds nothing, so activities with a null priority pass too. Otherwise the
// list position is the stored number: High and Low give 0,2, so the order of the names in the
// constructor must not change.
void TActivityTabBuffer2::addPriority(TWhereClause &w, const QString &a) const
{
    if (!cbPriority.SomethingChecked() || cbPriority.AllChecked())
        return;
    QStringList indexes;
    for (int i = 0; i < cbPriority.checked.size(); ++i)
        if (cbPriority.checked.at(i))
            indexes << QString::number(i);
    w.FieldIn(a + QStringLiteral(".PRIORITY"), indexes.join(u','), true);
}

// A null counts as not private, hence the second half of the test for 2; a plain comparison with
// '0' would drop those rows. Value 0 sets no condition.
void TActivityTabBuffer2::addPrivateChoice(TWhereClause &w, const QString &a) const
{
    if (cbPrivate.value == 1)
        w.FieldEqualStr(a + QStringLiteral(".PRIVATE"), QStringLiteral("1"), true, false, false);
    else if (cbPrivate.value == 2)
        w.AddItem(QStringLiteral("(") + a + QStringLiteral(".PRIVATE='0' OR ") + a + QStringLiteral(".PRIVATE IS NULL)"));
}

// Combines the user criterion with the rules on what this login may see. BuildWhere passes
// joinForm false; BuildFromJoin3 passes true when it writes into a join condition. The two forms
// differ for a criterion on other users: the first still admits the login's own private
// activities, the second admits only activities that are not private.
void TActivityTabBuffer2::addUserAndPrivate(TWhereClause &w, const QString &a, bool joinForm) const
{
    const TFieldOperation u = fbUserName.op;
    const QString ut = cbUserName.Text().toUpper();
    const QString userField = a + QStringLiteral(".USERNAME");
    const QString login = loginLiteral();
    const QString notPrivate = a + QStringLiteral(".PRIVATE='0' OR ") + a + QStringLiteral(".PRIVATE IS NULL");
    const bool ownLogin = u == foEqual && ut == MyLogin.loginName.toUpper();
    // No visibility rule is needed here: an administrator sees all, and a search for one's own
    // name can find no one else's activities.
    if (MyLogin.administrator || (!joinForm && ownLogin)) {
        w.BuildExpStr(u, userField, ut, u != foNoOp, false, true);
        addPrivateChoice(w, a);
        return;
    }
    if (u != foNoOp) {
        if (joinForm && ownLogin) {
            w.AddItem(userField + u'=' + login);
        } else if (MyLogin.viewOwnActivitiesOnly == 1) {
            // Setting 1 keeps a login to its own activities. A user criterion other than its own
            // name with the equal operator, so also a not-equal one, ends the build with this
            // exception instead of an empty result.
            throw Exception(AccessDenied);
        } else {
            const QString criterion = FieldOpSQLFuncs::StrCriterionStr(u, userField, ut, false);
            if (joinForm) {
                w.AddItem(u'(' + criterion + QStringLiteral(" AND (") + notPrivate + QStringLiteral("))"));
            } else {
                w.AddItem(criterion);
                // The operator may match the login's own name as well, for instance not equal to
                // someone else, and then its private activities stay visible.
                w.AddItem(u'(' + notPrivate + QStringLiteral(" OR ") + userField + u'=' + login + u')');
            }
        }
    } else if (joinForm || takesPart()) {
        // Every manager, not only the activity manager: another login's private
        // activity, or any other login's for a login kept to its own, never
        // decides which profiles a filter finds.
        if (MyLogin.viewOwnActivitiesOnly == 1)
            w.AddItem(userField + u'=' + login);
        else if (MyLogin.viewOwnActivitiesOnly != 2)
            w.AddItem(joinForm ? u'(' + userField + u'=' + login + QStringLiteral(" OR (") + userField + QStringLiteral("<>")
                          + login + QStringLiteral(" AND (") + notPrivate + QStringLiteral(")))")
                               : u'(' + notPrivate + QStringLiteral(" OR ") + userField + u'=' + login + u')');
    }
    // Comes on top of the visibility rule: with setting 0, no user criterion and the choice
    // private, the rule allows other logins' activities that are not private and this condition
    // removes them, so only the login's own private ones remain.
    addPrivateChoice(w, a);
}

void TActivityTabBuffer2::addActivityColumns(TWhereClause &w, const QString &a) const
{
    const QString subCategory = a + QStringLiteral(".SUBCATEGORY");
    // Reminder type and mailer type share the SUBCATEGORY column, so with both set an activity has
    // to meet both conditions.
    w.BuildExpStr(fbReminderType.op, subCategory, cbReminderType.Text(), fbReminderType.IsSet(), true, true);
    w.BuildExpStr(fbMailerType.op, subCategory, cbMailerType.Text(), fbMailerType.IsSet(), true, true);
    w.BuildExpStr(fbMailerID.op, a + QStringLiteral(".MAILERID"), edMailerID.text, fbMailerID.IsSet(), false, true);
    w.BuildExpStr(fbCreateUser.op, a + QStringLiteral(".CREATEUSER"), cbCreateUser.Text().toUpper(),
                  fbCreateUser.IsSet(), false, true);
    // Runs from the start of the first day to the end of the last, so equal dates cover one whole
    // day. The times are not shifted to UTC.
    if (fbCreateDate.IsSet())
        w.BuildExpDateTimeRange(fbCreateDate.op, a + QStringLiteral(".CREATEDATE"), deActFromCreateDate.StartOfDay(),
                                activityEndOfDay(deActToCreateDate), deActFromCreateDate.text, deActToCreateDate.text, true, 0);
    w.BuildExpStr(fbDescription.op, a + QStringLiteral(".SUBJECTUPPER"), cbDescription.Text().toUpper(),
                  fbDescription.IsSet(), false, true);
    if (cbReservation.recordNo > 0)
        w.FieldEqualInt(a + QStringLiteral(".RESCARD_LINKNO"), cbReservation.recordNo, true);
}

void TActivityTabBuffer2::addActionDate(TWhereClause &w, const QString &a, const QString &d) const
{
    if (!fbActDate.IsSet())
        return;
    const QString field = d + QStringLiteral(".ACTDATETIME");
    const QDateTime from = deFromActDate.StartOfDay();
    const QDateTime to = activityEndOfDay(deToActDate);
    const auto range = [&](const QDateTime &f, const QDateTime &t) {
        w.BuildExpDateTimeRange(fbActDate.op, field, f, t, deFromActDate.text, deToActDate.text, true, 0);
    };
    if (cbTimeless.value == 0) {
        // To-dos keep a local date, the other activities a UTC time: one range, two bounds,
        // whatever the filter type.
        const auto part = [&](const QDateTime &f, const QDateTime &t) {
            // AND binds tighter than OR, so a criterion with OR in it needs its own parentheses;
            // without them the ISTODO test would guard just its first half.
            const QString text = FieldOpSQLFuncs::DateTimeRangeCriterionStr(fbActDate.op, field, deFromActDate.text, f,
                                                                             t, deToActDate.text);
            return text.contains(QStringLiteral(" OR ")) ? u'(' + text + u')' : text;
        };
        const QString local = part(from, to);
        // In a zone five hours behind UTC, a one-day range runs here from 05:00 that day to
        // shortly before 05:00 on the next.
        const QString utc = part(toUTC(from), toUTC(to));
        if (!local.isEmpty())
            w.AddItem(QStringLiteral("((") + a + QStringLiteral(".ISTODO='Y' AND ") + local + QStringLiteral(") OR (") + a
                      + QStringLiteral(".ISTODO='N' AND ") + utc + QStringLiteral("))"));
        return;
    }
    // The callers add the ISTODO condition for values 1 and 2, so a single range is enough: local
    // time for to-dos, UTC for the others.
    if (cbTimeless.value == 1)
        range(from, to);
    else
        range(toUTC(from), toUTC(to));
}

void TActivityTabBuffer2::addCompletion(TWhereClause &w, const QString &a, const QString &d) const
{
    // Completion applies to reminders and mailers. With notes as the single type, or no type
    // chosen at all, nothing is added, so a caller must be ready for an empty clause.
    if (!(cbActivityType.value == 1 || cbActivityType.value == 3 || anyTypeChecked()))
        return;
    // Notes are never completed: with notes checked they match whatever the completion.
    const QString notesOr = chNotes.checked ? a + QStringLiteral(".ACTTYPE_LINKNO=1 OR ") : QString();
    const QString field = d + QStringLiteral(".COMPLETIONDATE");
    if (cbCompleted.value == 1 && completedDateSet()) {
        const int index = w.BuildExpDateTimeRange(foEqual, field, deCompletedDateFrom.StartOfDay(),
                                                  activityEndOfDay(deCompletedDateTo), deCompletedDateFrom.text,
                                                  deCompletedDateTo.text, true, 0);
        // The range is already in the clause, so it is replaced in place by the notes test OR the
        // range. With a negative index the clause is left alone.
        if (index >= 0 && !notesOr.isEmpty())
            w.SetItem(index, u'(' + notesOr + w.Item(index) + u')');
    } else if (cbCompleted.value == 1) {
        w.AddItem(u'(' + notesOr + field + QStringLiteral(" IS NOT NULL)"));
    } else if (cbCompleted.value == 2) {
        w.AddItem(field + QStringLiteral("+0 IS NULL"));
    }
}

// Adds the criteria as plain conditions on the aliases given, which the same statement has to
// join: BuildFromJoin1 does this for a query, and BuildFromJoin3 calls this method with its own M_
// aliases for the inner select. False means nothing was added.
bool TActivityTabBuffer2::BuildWhere(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                     const QString &d) const
{
    Q_UNUSED(p);
    if (!takesPart())
        return false;
    TWhereClause &w = g.Where();
    // Under a left join a profile without activities has a null here and fails the test, so the
    // outer join then acts as an inner one.
    w.AddItem(a + QStringLiteral(".ACTIVITYNO+0>0"));
    addTypes(w, a);
    if (cbAlarmSet.value == 1)
        w.AddItem(d + QStringLiteral(".ALARMMINOFFSET IS NOT NULL"));
    else if (cbAlarmSet.value == 2)
        w.AddItem(d + QStringLiteral(".ALARMMINOFFSET IS NULL"));
    addActionDate(w, a, d);
    if (cbTimeless.value == 1)
        w.AddItem(a + QStringLiteral(".ISTODO='Y'"));
    else if (cbTimeless.value == 2)
        w.AddItem(a + QStringLiteral(".ISTODO='N'"));
    if (fbActDuration.IsSet())
        w.BuildExpIntRange(fbActDuration.op, a + QStringLiteral(".DURATION"), icActDurationFrom.Minutes(),
                           icActDurationTo.Minutes(), icActDurationFrom.text, icActDurationTo.text, true);
    addPriority(w, a);
    addUserAndPrivate(w, a, false);
    addActivityColumns(w, a);
    addCompletion(w, a, d);
    return true;
}

// Tells BuildFromJoin3 whether to write a full condition on the activity or only the visibility
// rules. Duration and create date under a not-equal operator do not count by themselves, but are
// written once another criterion does.
bool TActivityTabBuffer2::HasActivityCriteria() const
{
    for (const TabValues::Value *value : std::initializer_list<const TabValues::Value *>{
             &cbActivityType, &chReminder, &chNotes, &chMailer, &cbPriority,
          &fbUserName, &fbCreateUser, &fbReminderType, &fbMailerType, &fbDescription, &fbReservation, &fbMailerID})
        if (!value->IsInitialState())
            return true;
    return cbTimeless.value > 0 || cbPrivate.value >= 1
        || (fbActDuration.IsSet() && fbActDuration.op != foNotEqual)
        || (fbCreateDate.IsSet() && fbCreateDate.op != foNotEqual);
}

// Tells BuildFromJoin3 whether the date table needs an EXISTS test. A not-equal activity date
// alone does not count here either.
bool TActivityTabBuffer2::HasActDateTimeCriteria() const
{
    if (cbMainFilterType.value == 0 && !AlwaysInclude())
        return false;
    return (fbActDate.IsSet() && fbActDate.op != foNotEqual) || cbAlarmSet.value > 0 || cbCompleted.value > 0
        || completedDateSet();
}

// Joins ACTIVITY with the criteria inside the join condition and leaves one test for the where
// clause. True comes back only from the TopX form; the other form adds its join and test too but
// answers false, as does a call that adds nothing.
bool TActivityTabBuffer2::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                         const QString &d, bool forceAct, bool forceActDates) const
{
    const bool ownByAgent = managerType() == omtActivity && !MyLogin.administrator
        && MyLogin.viewOwnActivitiesOnly == 2;
    if (!forceAct && !forceActDates && !takesPart() && !ownByAgent)
        return false;
    const bool exclude = HasExcludeFilters();
    const QString joinHead = (exclude ? QStringLiteral("LEFT /* OUTER EXCLUDE */ JOIN ACTIVITY ")
                                      : QStringLiteral("LEFT JOIN ACTIVITY "))
        + a + QStringLiteral(" ON ") + p + QStringLiteral(".PROFILENO=") + a + QStringLiteral(".PROFILE_LINKNO");
    // Works because the criteria sit in the join. Take a profile that has only notes and a filter
    // for reminders: the left join finds no match and ACTIVITYNO is null, so the exclude test
    // keeps the profile and the include test drops it. The same criteria in the where clause would
    // drop it both times.
    const QString whereItem = exclude ? a + QStringLiteral(".ACTIVITYNO IS NULL") : a + QStringLiteral(".ACTIVITYNO+0>0");
    if (QueryL3Buffer() && QueryL3Buffer()->TopXInUse()) {
        TKSPlusSQLGenerator s;
        const QString ma = QStringLiteral("M_") + a;
        const QString md = QStringLiteral("M_") + d;
        // One activity stands for the profile, so the join adds at most one row. If activities 15
        // and 20 match and 12 does not, 15 is joined; if none matches, MIN gives null, the
        // comparison fails and the outer ACTIVITYNO stays null.
        s.Select().Add(QStringLiteral("MIN(") + ma + QStringLiteral(".ACTIVITYNO)+0"));
        s.From().Add(QStringLiteral("ACTIVITY ") + ma);
        const bool actDateRange = fbActDate.IsSet() && fbActDate.op != foNotEqual;
        if (forceActDates
            || (cbMainFilterType.value > 0 && (cbAlarmSet.value > 0 || cbCompleted.value > 0 || completedDateSet() || actDateRange))) {
            const bool inner = cbAlarmSet.value > 0 || completedDateSet() || actDateRange;
            s.From().Add((inner ? QStringLiteral("LEFT JOIN ACTDATETIME ") : QStringLiteral("LEFT OUTER JOIN ACTDATETIME "))
                         + md + QStringLiteral(" ON ") + ma + QStringLiteral(".ACTIVITYNO=") + md
                         + QStringLiteral(".ACTIVITY_LINKNO"));
        }
        s.Where().Add(ma + QStringLiteral(".PROFILE_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        BuildWhere(s, p, ma, md);
        g.From().AddItem(joinHead + QStringLiteral(" AND ") + a + QStringLiteral(".ACTIVITYNO=(") + flattened(s) + u')');
        g.Where().AddItem(whereItem);
        return true;
    }
    // The date criteria go into an EXISTS with this alias, so an activity with several date rows
    // still gives one result row.
    const QString z = QStringLiteral("Z_") + d;
    QString cond;
    if (HasActivityCriteria() && takesPart()) {
        TKSPlusSQLGenerator s1;
        TWhereClause &w = s1.Where();
        w.AddItem(a + QStringLiteral(".ACTIVITYNO+0>0"));
        addTypes(w, a);
        if (cbTimeless.value == 1)
            w.AddItem(a + QStringLiteral(".ISTODO='Y'"));
        else if (cbTimeless.value == 2)
            w.AddItem(a + QStringLiteral(".ISTODO='N'"));
        if (fbActDuration.IsSet())
            w.BuildExpIntRange(fbActDuration.op, a + QStringLiteral(".DURATION"), icActDurationFrom.Minutes(),
                               icActDurationTo.Minutes(), icActDurationFrom.text, icActDurationTo.text, true);
        addPriority(w, a);
        addUserAndPrivate(w, a, true);
        addActivityColumns(w, a);
        s1.Evaluate();
        QString text = StringFuncs::FlattenText(w.EvaluatedStr()).trimmed();
        // The leading keyword, six characters with its blank, has to go because the text continues
        // a condition: "WHERE X>0" becomes " AND X>0".
        if (text.startsWith(QStringLiteral("WHERE ")))
            text = text.mid(6).trimmed();
        if (!text.isEmpty())
            cond += QStringLiteral(" AND ") + text;
    } else if (takesPart() || ownByAgent) {
        // No criterion on the activity itself: the visibility rules still hold.
        TKSPlusSQLGenerator s1;
        addUserAndPrivate(s1.Where(), a, true);
        s1.Evaluate();
        QString text = StringFuncs::FlattenText(s1.Where().EvaluatedStr()).trimmed();
        if (text.startsWith(QStringLiteral("WHERE ")))
            text = text.mid(6).trimmed();
        if (!text.isEmpty())
            cond += QStringLiteral(" AND ") + text;
    }
    if (HasActDateTimeCriteria()) {
        TKSPlusSQLGenerator s2;
        TWhereClause &w = s2.Where();
        if (cbAlarmSet.value == 1)
            w.AddItem(z + QStringLiteral(".ALARMMINOFFSET IS NOT NULL"));
        else if (cbAlarmSet.value == 2)
            w.AddItem(z + QStringLiteral(".ALARMMINOFFSET IS NULL"));
        // The ISTODO test reads the outer activity and the date test the inner date row, so this
        // clause works only inside the correlated EXISTS.
        addActionDate(w, a, z);
        addCompletion(w, a, z);
        s2.Evaluate();
        QString text = StringFuncs::FlattenText(w.EvaluatedStr()).trimmed();
        if (text.startsWith(QStringLiteral("WHERE ")))
            text = text.mid(6).trimmed();
        // The clause can be empty, for example with a completion choice while notes are the single
        // type; an EXISTS ending in a bare AND would not be valid SQL.
        if (!text.isEmpty())
            cond += QStringLiteral(" AND EXISTS(SELECT ") + z + QStringLiteral(".ACTDATETIMENO FROM ACTDATETIME ") + z
                + QStringLiteral(" WHERE ") + z + QStringLiteral(".ACTIVITY_LINKNO=") + a + QStringLiteral(".ACTIVITYNO AND ")
                + text + u')';
    }
    g.From().AddItem(joinHead + cond);
    // Stays outside the join: inside it, the test could not remove a profile, because a left join
    // keeps its left-hand row.
    g.Where().AddItem(whereItem);
    return false;
}
