/*
 * Checks how an adapter turns one activity row, with its profile and res card rows, into the lines
 * of an iCalendar text. rowsOf fills in-memory data sets from an Activity, prepare sets up the
 * adapter for a kind of send, and calendarOf pushes the row and collects the lines. stampless then
 * replaces the one line that depends on the clock, so that whole calendars can be compared with
 * fixed text. Parsed and readingErrors give the unchanged lines to libical as an independent
 * reader. The adapter works on the data sets through pointers, so a test has to keep its Rows
 * alive, and can still alter them, until the push.
 */
#include "features/activities/client/activitytoicalendaradapter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "kestrovaneversion.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <libical/ical.h>

#include <memory>

namespace {

// The 250 milliseconds have no place in an iCalendar time: the expected DTSTART is
// 20260115T150000Z, and DTEND, 30 minutes later, is 20260115T153000Z.
const QDateTime Start(QDate(2026, 1, 15), QTime(15, 0, 0, 250), Qt::UTC);

/// One activity row as the activity module answers it.
struct Activity
{
    // With 0 the push adds an event; the test of notes sets 1 and gets no component at all.
    qint64 type = 0;
    QString isToDo = QStringLiteral("N");
    // A QVariant, so that a case can leave the column null. Null and 1 both come out as
    // PRIORITY:5.
    QVariant priority = 1;
    QString privateFlag = QStringLiteral("0");
    QString subject = QStringLiteral("Call about the cruise");
    QString remarks = QStringLiteral("Ask about cabins");
    QDateTime at = Start;
    // Minutes after the start. Null makes DTEND equal to DTSTART, and a to-do ignores it because
    // it is written as a whole day.
    QVariant duration = 30;
    // Minutes before the start: 15 becomes TRIGGER:-PT15M. Zero still gives an alarm, at the start
    // itself, while null gives none.
    QVariant alarmMinOffset = 15;
    // Null means not completed; any date here suppresses the alarm.
    QVariant completionDate;
    // Has to equal the ProfileNo that rowsOf writes, 501, or the push is refused.
    qint64 profile = 501;
    // Null leaves the res card out of the description, and then no res card data set is needed. To
    // link one, use 7007, the number that rowsOf writes.
    QVariant rescard;
    // Null is written as SEQUENCE:0 in a cancellation. An attached calendar has no SEQUENCE line
    // whatever the value.
    QVariant sequence;
};

// Holds the data sets of one test on the heap, so the addresses given to the adapter stay the same
// when the unique_ptr is moved.
struct Rows
{
    DataSet activity;
    DataSet profile;
    DataSet rescard;
};

// Opens an empty data set with the given columns. It has to run before the first append, because
// fieldByName can only find columns defined here. Strings get a length of 200 and other types 0,
// so longer test texts belong in the memo column Remarks.
void define(DataSet &dataSet, const std::vector<std::pair<const char *, FieldType>> &fields)
{
    FieldDefs defs;
    for (const auto &[name, type] : fields)
        defs.add(QLatin1String(name), type, type == ftString ? 200 : 0);
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
}

// Each data set gets a single row and stays on it after post, which is the row the adapter reads;
// one next() therefore reaches the end, as the refusal cases use. Only the activity varies: the
// profile is always 501 and the res card always 7007.
std::unique_ptr<Rows> rowsOf(const Activity &a)
{
    auto rows = std::make_unique<Rows>();
    define(rows->activity, {{"ActivityNo", ftLargeint}, {"ActType_LinkNo", ftLargeint}, {"IsToDo", ftString},
                            {"ICalUID", ftString},      {"Priority", ftInteger},         {"Private", ftString},
                            {"Subject", ftString},      {"Remarks", ftMemo},             {"ActDateTime", ftDateTime},
                            {"Duration", ftInteger},    {"AlarmMinOffset", ftInteger},   {"CompletionDate", ftDateTime},
                            {"Profile_LinkNo", ftLargeint}, {"ResCard_LinkNo", ftLargeint}, {"ICalSequence", ftInteger}});
    DataSet &row = rows->activity;
    row.append();
    row.fieldByName("ActivityNo").setAsLargeInt(9001);
    row.fieldByName("ActType_LinkNo").setAsLargeInt(a.type);
    row.fieldByName("IsToDo").setAsString(a.isToDo);
    row.fieldByName("ICalUID").setAsString(QStringLiteral("kv-reminder-9001@kestrovane"));
    // setValue carries an invalid QVariant into the column as null, which a typed setter such as
    // setAsLargeInt could not express. The same goes for the other columns that a case may leave
    // out.
    row.fieldByName("Priority").setValue(a.priority);
    row.fieldByName("Private").setAsString(a.privateFlag);
    row.fieldByName("Subject").setAsString(a.subject);
    row.fieldByName("Remarks").setAsString(a.remarks);
    row.fieldByName("ActDateTime").setAsDateTime(a.at);
    row.fieldByName("Duration").setValue(a.duration);
    row.fieldByName("AlarmMinOffset").setValue(a.alarmMinOffset);
    row.fieldByName("CompletionDate").setValue(a.completionDate);
    row.fieldByName("Profile_LinkNo").setAsLargeInt(a.profile);
    row.fieldByName("ResCard_LinkNo").setValue(a.rescard);
    row.fieldByName("ICalSequence").setValue(a.sequence);
    row.post();

    define(rows->profile, {{"ProfileNo", ftLargeint}, {"Name", ftString}});
    rows->profile.append();
    rows->profile.fieldByName("ProfileNo").setAsLargeInt(501);
    // The comma makes the name a test of escaping: calendar text must hold "Smith\, John", while
    // the e-mail subject line keeps the plain form.
    rows->profile.fieldByName("Name").setAsString(QStringLiteral("Smith, John"));
    rows->profile.post();

    define(rows->rescard, {{"RESCARDNO", ftLargeint}, {"TRIPTITLE", ftString}});
    rows->rescard.append();
    rows->rescard.fieldByName("RESCARDNO").setAsLargeInt(7007);
    // The semicolon is a second character that TEXT values must escape, giving "Caribbean\; 7
    // nights".
    rows->rescard.fieldByName("TRIPTITLE").setAsString(QStringLiteral("Caribbean; 7 nights"));
    rows->rescard.post();
    return rows;
}

// The kinds of send differ by METHOD: PUBLISH for Attached, REQUEST for Embedded and CANCEL for
// Removal. The last two also name the organizer and the attendee and carry a SEQUENCE.
enum class Send { Attached, Embedded, Removal };

// The order counts: ResetCalendar starts the new calendar from the flags, so it must come after
// them. A removal sets both flags, since a cancellation also travels as the body of the mail. The
// addresses are given for an attached calendar too, where the expected text shows that they are
// not written.
void prepare(TKSActivityToiCalendarAdapter &adapter, Send send)
{
    adapter.SetIsEmailEmebbed(send != Send::Attached);
    adapter.SetIsRemoval(send == Send::Removal);
    adapter.setOrganizerEmail(QStringLiteral("agent@agency.example"));
    adapter.setAttendeeEmail(QStringLiteral("amy@agency.example"));
    adapter.ResetCalendar();
}

/// The calendar lines of `a`, its DTSTAMP checked to be now in UTC.
QStringList calendarOf(const Activity &a, Send send)
{
    // Declared before the adapter and so destroyed after it, which keeps the adapter's pointers
    // valid for its whole life.
    auto rows = rowsOf(a);
    TKSActivityToiCalendarAdapter adapter;
    prepare(adapter, send);
    adapter.SetActivityDataSet(&rows->activity);
    adapter.SetProfileDataSet(&rows->profile);
    adapter.SetResCardDataSet(&rows->rescard);
    // A second of slack on both sides of the push, because the stamp is cut to whole seconds.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    adapter.PushCurrentDataToiCalendarComponent();
    QStringList lines;
    adapter.GetData(lines);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    // Whether a DTSTAMP line exists at all is decided by the golden comparison, which expects
    // "DTSTAMP:now"; here only its time is judged.
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("DTSTAMP:")))
            continue;
        // Skips the 8 characters of "DTSTAMP:". The T and Z are quoted as literals, so the Z does
        // not tell Qt the zone and the result counts as local time.
        const QDateTime read = QDateTime::fromString(line.mid(8), QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        // Takes the same date and clock time as UTC. Converting with toUTC instead would shift the
        // stamp by the offset of the machine.
        const QDateTime stamp(read.date(), read.time(), Qt::UTC);
        // The lower bound loses its milliseconds as the stamp did. A push at 10:00:05.700 writes
        // 10:00:05; the bound of 10:00:04.700 becomes 10:00:04.000, and the stamp lies within it.
        EXPECT_TRUE(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after) << line.toStdString();
    }
    return lines;
}

/// `lines` with the DTSTAMP line, whose time is the moment of writing, as "DTSTAMP:now".
QStringList stampless(QStringList lines)
{
    // Works on a copy, so the caller keeps the real stamp for libical, which could not read "now"
    // as a time.
    for (QString &line : lines) {
        if (line.startsWith(QLatin1String("DTSTAMP:")))
            line = QStringLiteral("DTSTAMP:now");
    }
    return lines;
}

// Owns the component tree that libical builds from the lines. Use it as a local and do not copy
// it, because each destructor frees the tree it points to.
struct Parsed
{
    // GetData gives lines without their ends, so CR LF is put between them and after the last, as
    // the format asks. The temporary byte array lives until the parser has returned.
    Parsed(const QStringList &lines)
        : calendar(icalparser_parse_string(lines.join(QStringLiteral("\r\n")).toUtf8().append("\r\n").constData()))
    {
    }
    ~Parsed() { icalcomponent_free(calendar); }
    // The result is borrowed from the tree and must not be used after Parsed is gone. It is null
    // when the calendar has no event.
    icalcomponent *event() const { return icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); }
    icalcomponent *calendar;
};

/// The errors libical finds reading `lines` and, for a request or cancellation, against RFC 5546's rules.
QStringList readingErrors(const QStringList &lines, bool checkMethod)
{
    Parsed parsed(lines);
    // Returned as an entry of its own, so that unreadable text fails the comparison with an empty
    // list and the tree is not used below.
    if (!parsed.calendar)
        return {QStringLiteral("not read")};
    // Both the parser and this check record a problem as an X-LIC-ERROR property inside the tree,
    // so writing the tree out again collects the findings of both.
    if (checkMethod)
        icalrestriction_check(parsed.calendar);
    QStringList errors;
    // The _r form returns a buffer that belongs to the caller, hence the free once the lines have
    // been copied into QStrings.
    char *text = icalcomponent_as_ical_string_r(parsed.calendar);
    for (const QString &line : QString::fromUtf8(text).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("X-LIC-ERROR")))
            errors << line;
    }
    icalmemory_free_buffer(text);
    return errors;
}

// The five lines that open an expected calendar. PRODID is built from the version macros, so a new
// program version needs no change here; only METHOD differs between sends.
QStringList header(const char *method)
{
    return {QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
            QStringLiteral("PRODID:-//VELOR Inc//Kestrovane %1.%2//EN")
                .arg(KESTROVANE_VERSION_MAJOR)
                .arg(KESTROVANE_VERSION_MINOR),
            QStringLiteral("CALSCALE:GREGORIAN"), QStringLiteral("METHOD:") + QLatin1String(method)};
}

// Shared by all golden cases, which leave subject and profile at their defaults. The backslash is
// doubled for C++ only; the calendar line holds one.
const QString Summary = QStringLiteral("SUMMARY:Kestrovane Reminder: [Smith\\, John] Call about the cruise");
// Each "\\n" is a backslash followed by the letter n, the iCalendar form of a line break. The text
// ends with one more break after the remarks.
const QString Description = QStringLiteral("DESCRIPTION:Profile\\nSmith\\, John\\n\\nAsk about cabins\\n");
// Expected between DTSTAMP and SEQUENCE in requests and cancellations.
const QStringList Participants = {QStringLiteral("ORGANIZER:MAILTO:agent@agency.example"),
                                  QStringLiteral("ATTENDEE:MAILTO:amy@agency.example")};

// An empty result is how a case proves that a line is absent. Continuations of folded lines begin
// with a blank and so are not found by these prefixes; the caller adds them.
QStringList linesStartingWith(const QStringList &lines, const QString &prefix)
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

} // namespace

// Compares complete calendars, so the order of the lines matters as much as their content, and any
// added line needs a change in each case it touches.
TEST(ActivityToiCalendarAdapter, GoldenCalendarsOfEachSendReadWithoutErrors)
{
    Activity timed;
    Activity request = timed;
    // In a request, zero becomes an absolute trigger, the start time with VALUE=DATE-TIME. The
    // same offset in an attached calendar is written as PT0M.
    request.alarmMinOffset = 0;
    request.sequence = 2;
    Activity todo;
    todo.isToDo = QStringLiteral("Y");
    // A to-do becomes an all-day event whose DTEND is the day after, as the end is exclusive.
    // Starting on 31 January makes that step cross a month: 20260131 to 20260201.
    todo.at = QDateTime(QDate(2026, 1, 31), QTime(0, 0), Qt::UTC);
    // "1" adds CLASS:PRIVATE; the default "0" writes no CLASS line.
    todo.privateFlag = QStringLiteral("1");
    todo.priority = 0;

    // Some lines follow from combinations. The cancelled reminder keeps its times but loses the
    // alarm although the offset is still 15. The to-do has neither STATUS nor alarm and ignores
    // the duration of 30 minutes, even when it is cancelled.
    const struct
    {
        const char *name;
        Activity activity;
        Send send;
        QStringList expected;
    } cases[] = {
        {"a timed reminder attached only", timed, Send::Attached,
         header("PUBLISH")
             + QStringList{QStringLiteral("BEGIN:VEVENT"), QStringLiteral("UID:kv-reminder-9001@kestrovane"),
                           QStringLiteral("DTSTAMP:now"), QStringLiteral("PRIORITY:5"), Summary, Description,
                           QStringLiteral("DTSTART:20260115T150000Z"), QStringLiteral("DTEND:20260115T153000Z"),
                           QStringLiteral("STATUS:CONFIRMED"), QStringLiteral("BEGIN:VALARM"),
                           QStringLiteral("ACTION:DISPLAY"), QStringLiteral("TRIGGER:-PT15M"),
                           QStringLiteral("DESCRIPTION:Call about the cruise"), QStringLiteral("END:VALARM"),
                           QStringLiteral("END:VEVENT"), QStringLiteral("END:VCALENDAR")}},
        {"a timed reminder as the calendar body, alarm at the start", request, Send::Embedded,
         header("REQUEST") + QStringList{QStringLiteral("BEGIN:VEVENT"), QStringLiteral("UID:kv-reminder-9001@kestrovane"),
                                         QStringLiteral("DTSTAMP:now")}
             + Participants
             + QStringList{QStringLiteral("SEQUENCE:2"), QStringLiteral("PRIORITY:5"), Summary, Description,
                           QStringLiteral("DTSTART:20260115T150000Z"), QStringLiteral("DTEND:20260115T153000Z"),
                           QStringLiteral("STATUS:CONFIRMED"), QStringLiteral("BEGIN:VALARM"),
                           QStringLiteral("ACTION:DISPLAY"), QStringLiteral("TRIGGER;VALUE=DATE-TIME:20260115T150000Z"),
                           QStringLiteral("DESCRIPTION:Call about the cruise"), QStringLiteral("END:VALARM"),
                           QStringLiteral("END:VEVENT"), QStringLiteral("END:VCALENDAR")}},
        {"the removal of a timed reminder", timed, Send::Removal,
         header("CANCEL") + QStringList{QStringLiteral("BEGIN:VEVENT"), QStringLiteral("UID:kv-reminder-9001@kestrovane"),
                                        QStringLiteral("DTSTAMP:now")}
             + Participants
             + QStringList{QStringLiteral("SEQUENCE:0"), QStringLiteral("PRIORITY:5"), Summary, Description,
                           QStringLiteral("DTSTART:20260115T150000Z"), QStringLiteral("DTEND:20260115T153000Z"),
                           QStringLiteral("STATUS:CANCELLED"), QStringLiteral("END:VEVENT"),
                           QStringLiteral("END:VCALENDAR")}},
        {"a private to-do of high priority", todo, Send::Attached,
         header("PUBLISH")
             + QStringList{QStringLiteral("BEGIN:VEVENT"), QStringLiteral("UID:kv-reminder-9001@kestrovane"),
                           QStringLiteral("DTSTAMP:now"), QStringLiteral("PRIORITY:1"), QStringLiteral("CLASS:PRIVATE"),
                           Summary, Description, QStringLiteral("DTSTART;VALUE=DATE:20260131"),
                           QStringLiteral("X-MICROSOFT-CDO-ALLDAYEVENT:TRUE"), QStringLiteral("DTEND;VALUE=DATE:20260201"),
                           QStringLiteral("END:VEVENT"), QStringLiteral("END:VCALENDAR")}},
        {"the removal of a to-do", todo, Send::Removal,
         header("CANCEL") + QStringList{QStringLiteral("BEGIN:VEVENT"), QStringLiteral("UID:kv-reminder-9001@kestrovane"),
                                        QStringLiteral("DTSTAMP:now")}
             + Participants
             + QStringList{QStringLiteral("SEQUENCE:0"), QStringLiteral("PRIORITY:1"), QStringLiteral("CLASS:PRIVATE"),
                           Summary, Description, QStringLiteral("DTSTART;VALUE=DATE:20260131"),
                           QStringLiteral("X-MICROSOFT-CDO-ALLDAYEVENT:TRUE"), QStringLiteral("DTEND;VALUE=DATE:20260201"),
                           QStringLiteral("END:VEVENT"), QStringLiteral("END:VCALENDAR")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = calendarOf(c.activity, c.send);
        EXPECT_EQ(stampless(lines), c.expected);
        // A published calendar is only parsed; the check of method rules is for the sends that
        // name participants.
        EXPECT_EQ(readingErrors(lines, c.send != Send::Attached), QStringList());
    }
}

// Changes one field at a time and compares only the lines under the given prefix, yet still lets
// libical read the whole calendar.
TEST(ActivityToiCalendarAdapter, PrioritiesAlarmsAndResCardsChangeTheirLinesOnly)
{
    auto with = [](auto change) {
        Activity a;
        change(a);
        return a;
    };
    // Offsets are cut into the largest units that fit: 90 minutes are 1H30M, 1440 are one day and
    // 10080, 7 times 1440, are one week. 11535 is 8 times 1440 plus 15, and comes out as P8DT15M
    // because weeks cannot stand beside other units.
    const struct
    {
        const char *name;
        Activity activity;
        Send send;
        QString prefix;
        // Empty when no such line may exist. In the res card case the first line reaches 75 octets
        // just after a backslash, so the fold separates it from its n, and the continuation starts
        // with a blank and that n.
        QStringList expected;
    } cases[] = {
        {"priority 0 is high", with([](Activity &a) { a.priority = 0; }), Send::Attached, "PRIORITY",
         {"PRIORITY:1"}},
        {"priority 1 is normal", with([](Activity &a) { a.priority = 1; }), Send::Attached, "PRIORITY",
         {"PRIORITY:5"}},
        {"no priority is normal", with([](Activity &a) { a.priority = QVariant(); }), Send::Attached, "PRIORITY",
         {"PRIORITY:5"}},
        {"priority 2 is low", with([](Activity &a) { a.priority = 2; }), Send::Attached, "PRIORITY", {"PRIORITY:9"}},
        {"priority 7 is none", with([](Activity &a) { a.priority = 7; }), Send::Attached, "PRIORITY", {}},
        {"an alarm at the start of an attached calendar", with([](Activity &a) { a.alarmMinOffset = 0; }),
         Send::Attached, "TRIGGER", {"TRIGGER:PT0M"}},
        {"90 minutes before", with([](Activity &a) { a.alarmMinOffset = 90; }), Send::Attached, "TRIGGER",
         {"TRIGGER:-PT1H30M"}},
        {"a day before", with([](Activity &a) { a.alarmMinOffset = 1440; }), Send::Attached, "TRIGGER",
         {"TRIGGER:-P1D"}},
        {"a week before", with([](Activity &a) { a.alarmMinOffset = 10080; }), Send::Attached, "TRIGGER",
         {"TRIGGER:-P1W"}},
        {"eight days and a quarter before", with([](Activity &a) { a.alarmMinOffset = 11535; }), Send::Attached,
         "TRIGGER", {"TRIGGER:-P8DT15M"}},
        {"a completed reminder has no alarm",
         with([](Activity &a) { a.completionDate = QDateTime(QDate(2026, 1, 14), QTime(9, 0), Qt::UTC); }),
         Send::Attached, "BEGIN:VALARM", {}},
        {"a reminder without alarm offset has none", with([](Activity &a) { a.alarmMinOffset = QVariant(); }),
         Send::Attached, "BEGIN:VALARM", {}},
        {"no duration ends at the start", with([](Activity &a) { a.duration = QVariant(); }), Send::Attached,
         "DTEND", {"DTEND:20260115T150000Z"}},
        {"a res card adds its number and trip title", with([](Activity &a) { a.rescard = 7007; }), Send::Attached,
         "DESCRIPTION:Profile",
         {"DESCRIPTION:Profile\\nSmith\\, John\\n\\nRes Card\\n[7007] Caribbean\\; 7 nights\\",
          " n\\nAsk about cabins\\n"}},
        {"a second send raises nothing itself", with([](Activity &a) { a.sequence = 5; }), Send::Embedded,
         "SEQUENCE", {"SEQUENCE:5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = calendarOf(c.activity, c.send);
        QStringList found = linesStartingWith(lines, c.prefix);
        // A folded line is followed by its continuation.
        if (!found.isEmpty()) {
            const qsizetype at = lines.indexOf(found.first());
            // Continuations are collected behind the first match only, which suffices because each
            // case with a result expects one matching property.
            for (qsizetype i = at + 1; i < lines.size() && lines[i].startsWith(u' '); ++i)
                found << lines[i];
        }
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(readingErrors(lines, c.send != Send::Attached), QStringList());
    }
}

// Checks the way back: what libical reads after unfolding and unescaping has to be the text that
// went in.
TEST(ActivityToiCalendarAdapter, CalendarProgramsReadBackTheTextsAsTheyWere)
{
    Activity a;
    a.rescard = 7007;
    // Combines the characters that need care: accented letters of two octets each, double quotes,
    // a colon, a comma and a semicolon.
    a.subject = QStringLiteral("Réservation: \"Zürich, Genève\"; billets");
    a.remarks = QStringLiteral("Line one, with a comma\r\nLine two; with \\ a backslash\nand a very long third line "
                               "that goes well past seventy-five octets so that it must be folded twice over");
    const QStringList lines = calendarOf(a, Send::Embedded);
    // The limit counts UTF-8 octets, not characters, so the accented letters weigh double.
    for (const QString &line : lines)
        EXPECT_LE(line.toUtf8().size(), 75) << line.toStdString();
    Parsed parsed(lines);
    ASSERT_NE(parsed.calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(parsed.calendar), 0);
    icalcomponent *event = parsed.event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(QString::fromUtf8(icalcomponent_get_summary(event)),
              QStringLiteral("Kestrovane Reminder: [Smith, John] ") + a.subject);
    QString remarks = a.remarks;
    // CR LF and a lone LF are both written as \n, so the difference cannot come back and the
    // expected text uses LF throughout.
    remarks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(QString::fromUtf8(icalcomponent_get_description(event)),
              QStringLiteral("Profile\nSmith, John\n\nRes Card\n[7007] Caribbean; 7 nights\n\n") + remarks + u'\n');
    EXPECT_EQ(icalcomponent_get_sequence(event), 0);
}

// Each case begins with a set-up that would be accepted and spoils one thing, so the message can
// only come from that.
TEST(ActivityToiCalendarAdapter, RefusesDataSetsThatAreMissingEmptyOrNotLinked)
{
    const struct
    {
        const char *name;
        // Runs after the data sets are linked and before the push, and so shows that rows are
        // checked at the push and not when they are assigned.
        std::function<void(Rows &, TKSActivityToiCalendarAdapter &)> spoil;
        // Compared letter for letter, spelling included, so a change of wording in the adapter has
        // to be repeated here.
        const char *message;
    } cases[] = {
        {"no activity rows", [](Rows &, TKSActivityToiCalendarAdapter &a) { a.SetActivityDataSet(nullptr); },
         "Activty DataSet not assigned"},
        {"no profile rows", [](Rows &, TKSActivityToiCalendarAdapter &a) { a.SetProfileDataSet(nullptr); },
         "Profile DataSet not assigned"},
        {"activity at its end", [](Rows &r, TKSActivityToiCalendarAdapter &) { r.activity.next(); },
         "Activty DataSet is empty"},
        {"profile at its end", [](Rows &r, TKSActivityToiCalendarAdapter &) { r.profile.next(); },
         "Profile DataSet is empty"},
        {"another profile",
         [](Rows &r, TKSActivityToiCalendarAdapter &) {
             r.profile.edit();
             r.profile.fieldByName("ProfileNo").setAsLargeInt(502);
             r.profile.post();
         },
         "Profile record does not link to Activity Record."},
        {"no res card rows", [](Rows &, TKSActivityToiCalendarAdapter &a) { a.SetResCardDataSet(nullptr); },
         "Res Card DataSet not assigned"},
        {"res card at its end", [](Rows &r, TKSActivityToiCalendarAdapter &) { r.rescard.next(); },
         "Res Card DataSet is empty"},
        {"another res card",
         [](Rows &r, TKSActivityToiCalendarAdapter &) {
             r.rescard.edit();
             r.rescard.fieldByName("RESCARDNO").setAsLargeInt(7008);
             r.rescard.post();
         },
         "Res Card record does not link to Activity Record."},
        {"a request without addresses", [](Rows &, TKSActivityToiCalendarAdapter &a) {
             // Addresses are asked for only when the calendar is a request or a cancellation, so
             // the attached set-up is first turned into a request and the calendar started again
             // with that flag.
             a.SetIsEmailEmebbed(true);
             a.setAttendeeEmail(QString());
             a.ResetCalendar();
         },
         "A calendar request or cancellation needs the organizer's and the attendee's e-mail addresses."},
    };
    Activity linked;
    // Without a linked res card the adapter would not look at that data set, and the res card
    // cases would be accepted.
    linked.rescard = 7007;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = rowsOf(linked);
        TKSActivityToiCalendarAdapter adapter;
        prepare(adapter, Send::Attached);
        adapter.SetActivityDataSet(&rows->activity);
        adapter.SetProfileDataSet(&rows->profile);
        adapter.SetResCardDataSet(&rows->rescard);
        c.spoil(*rows, adapter);
        // The calendar type is caught first, so that an exception fitting both handlers is
        // reported as the wrong kind: these refusals must come from the adapter's own checks, not
        // from the calendar model.
        try {
            adapter.PushCurrentDataToiCalendarComponent();
            ADD_FAILURE() << "accepted";
        } catch (const EVlCalendarExceptionError &error) {
            ADD_FAILURE() << "a calendar refusal: " << error.what();
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), QLatin1String(c.message));
        }
        // The checks have to finish before the event is created; otherwise a refused push would
        // leave half an event in the calendar.
        EXPECT_EQ(adapter.Calendar().componentCount(), 0) << "nothing is added";
    }
}

TEST(ActivityToiCalendarAdapter, NotesAddNothingAndACalendarWithoutReminderIsRefused)
{
    Activity note;
    note.type = 1;
    auto rows = rowsOf(note);
    TKSActivityToiCalendarAdapter adapter;
    prepare(adapter, Send::Attached);
    adapter.SetActivityDataSet(&rows->activity);
    adapter.SetProfileDataSet(&rows->profile);
    // Returns without an exception: a note is passed over, not refused. The calendar then stays
    // without a component, which GetData does refuse.
    adapter.PushCurrentDataToiCalendarComponent();
    QStringList lines;
    try {
        adapter.GetData(lines);
        ADD_FAILURE() << "written";
    } catch (const EVlCalendarExceptionError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("\"VCALENDAR\" must have at least one component."));
    }
    // The first line was written before the refusal, so a caller must discard the list when
    // GetData raises.
    EXPECT_EQ(lines, QStringList{QStringLiteral("BEGIN:VCALENDAR")});
    // The subject line comes from the rows and not from the calendar, so it exists without an
    // event, and its comma is not escaped.
    EXPECT_EQ(adapter.GetEmailSubjectLine(), QStringLiteral("Kestrovane Reminder: [Smith, John] Call about the cruise"));
}

TEST(ActivityToiCalendarAdapter, ResetCalendarStartsOverWithTheFlagsSetBeforeIt)
{
    auto rows = rowsOf(Activity{});
    TKSActivityToiCalendarAdapter adapter;
    prepare(adapter, Send::Attached);
    adapter.SetActivityDataSet(&rows->activity);
    adapter.SetProfileDataSet(&rows->profile);
    adapter.PushCurrentDataToiCalendarComponent();
    adapter.PushCurrentDataToiCalendarComponent();
    EXPECT_EQ(adapter.Calendar().componentCount(), 2) << "each push adds an event";
    // Setting the flag does not alter the calendar already begun; it takes effect with the reset
    // that follows.
    adapter.SetIsRemoval(true);
    adapter.ResetCalendar();
    EXPECT_EQ(adapter.Calendar().componentCount(), 0);
    // METHOD is readable without another push, so it is set by the reset itself.
    EXPECT_EQ(iCalValueAs<TVlVDTText>(adapter.Calendar().ComponentPropertyByName(QStringLiteral("METHOD"))).Text(),
              QStringLiteral("CANCEL"));
}

TEST(ActivityToiCalendarAdapterList, KeepsOneAdapterPerLoginWhateverItsCase)
{
    TKSActivityToiCalendarAdapterList list;
    // The trailing blank is trimmed and case is ignored when names are compared, so "AMY" finds
    // the same adapter.
    TKSActivityToiCalendarAdapter &amy = list.GetAdapterByUserName(QStringLiteral("amy "));
    EXPECT_EQ(&list.GetAdapterByUserName(QStringLiteral("AMY")), &amy);
    EXPECT_NE(&list.GetAdapterByUserName(QStringLiteral("BOB")), &amy);
    EXPECT_EQ(list.Count(), 2);
    // The name is kept trimmed but in the case of the first request, not in upper case.
    EXPECT_EQ(list.GetItem(0).UserName(), QStringLiteral("amy"));
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
}
