// The activity user statistics recorded over counted rows: the lines by type with their shares, by subject with
// a user of no total, and by day with to-dos on their stored day and the others on their local day.

#include "features/activities/ui/tfmactsummaryrep.h"
#include "features/activities/ui/tfmactuserstats.h"
#include "platform/timezoneutils.h"
#include "render/recordedreport.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

/// The lines of the recorded pages below the heading block, each its texts left to right joined by " | ".
QStringList statLines(const RecordedReport &report)
{
    // A text with its place, used only for sorting, so the page stays counted from 0.
    struct Placed
    {
        int page;
        double x, y;
        QString text;
    };
    QList<Placed> texts;
    for (int page = 0; page < report.PageCount(); ++page)
        for (const RecordedStep &step : report.Pages.at(page))
            if (step.kind == RecordedStep::Kind::Text && !step.text.trimmed().isEmpty())
                texts << Placed{page, step.box.left(), step.box.top(), step.text};
    // Reading order: page, then height, then left edge. Heights less than 0.01 apart count as one
    // line, so tiny differences don't break a line up. Texts at the same place keep their recorded
    // order.
    std::stable_sort(texts.begin(), texts.end(), [](const Placed &a, const Placed &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::abs(a.y - b.y) >= 0.01)
            return a.y < b.y;
        return a.x < b.x;
    });
    QStringList lines;
    // The outer loop has no step of its own. The inner one takes at least one text each time,
    // because the first text matches itself, so the loop ends.
    for (qsizetype at = 0; at < texts.size();) {
        QStringList line;
        // The reference stays good while the line is gathered, as the list is no longer changed
        // after sorting.
        const Placed &first = texts.at(at);
        for (; at < texts.size() && texts.at(at).page == first.page && std::abs(texts.at(at).y - first.y) < 0.01; ++at)
            line << texts.at(at).text;
        lines << line.join(QStringLiteral(" | "));
    }
    // The block of page 1 and the page numbers are the report base's.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &line) {
                                   // Lines are dropped by how they begin, so test data must not
                                   // use a user or subject that starts with one of these words.
                                   return line.startsWith(QStringLiteral("Report:")) || line.startsWith(QStringLiteral("Agent:"))
                                       || line.startsWith(QStringLiteral("Date/Time:")) || line.startsWith(QStringLiteral("Filter:"))
                                       || line.startsWith(QStringLiteral("Page "));
                               }),
                lines.end());
    return lines;
}

// Records the statistics and returns their lines. The totals are keyed by user name; the breakdown
// by type goes without them, since its rows bring the total along.
QStringList statsOf(const QList<ActivityStatRow> &rows, ActivityStatBreakdown breakdown,
                    const QHash<QString, qint64> &totals = {})
{
    ActivityListRecorder recorder;
    return statLines(*recorder.RecordUserStats(rows, totals, breakdown,
                                               {TfmActUserStats::ReportTitle(), QString(), QStringLiteral("AGENT1")}));
}

// A counted row of the breakdown by type. As the test below shows, part 1 is the user's total with
// type -1, part 2 all of a type, 3 the open, 4 the open with alarms and 5 the closed.
ActivityStatRow typeRow(const QString &user, int part, int type, qint64 count)
{
    ActivityStatRow row;
    row.userName = user;
    row.part = part;
    row.actType = type;
    row.count = count;
    return row;
}

// A counted row of the breakdown by day. The time is passed on unconverted in UTC; the report has
// to find the day.
ActivityStatRow dayRow(const QString &user, const QDateTime &at, bool toDo, qint64 count = 1)
{
    ActivityStatRow row;
    row.userName = user;
    row.actDateTime = at;
    row.isToDo = toDo;
    row.count = count;
    return row;
}

// The heading line that opens each user's block, in the joined form of statLines.
QString band(const QString &user)
{
    return user + QStringLiteral(" | Query Results | Matches | % of Results");
}

} // namespace

class ActivityUserStats : public ::testing::Test
{
protected:
    // Keeps a zone set by one test from reaching the next.
    void TearDown() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }
};

TEST_F(ActivityUserStats, by_type_each_part_is_counted_against_the_users_total)
{
    // ANN: 40 activities, 25 reminders (10 open, 4 with alarms, 15 closed), 15 notes; BOB: 2 notes only.
    const QStringList lines = statsOf({typeRow(QStringLiteral("ANN"), 1, -1, 40), typeRow(QStringLiteral("ANN"), 2, 0, 25),
                                       typeRow(QStringLiteral("ANN"), 2, 1, 15), typeRow(QStringLiteral("ANN"), 3, 0, 10),
                                       typeRow(QStringLiteral("ANN"), 4, 0, 4), typeRow(QStringLiteral("ANN"), 5, 0, 15),
                                       typeRow(QStringLiteral("BOB"), 1, -1, 2), typeRow(QStringLiteral("BOB"), 2, 1, 2)},
                                      ActivityStatBreakdown::Type);
    // The part 1 row prints no line of its own but supplies the 40 in each of ANN's: 25 of 40 is
    // 62.50%, 4 of 40 is 10.00%. BOB has no rows for reminders, so no lines of zeros appear for
    // him.
    EXPECT_EQ(lines, (QStringList{band(QStringLiteral("ANN")),
                                  QStringLiteral("All Reminders | 40 | 25 | 62.50%"),
                                  QStringLiteral("All Notes | 40 | 15 | 37.50%"),
                                  QStringLiteral("Open Reminders | 40 | 10 | 25.00%"),
                                  QStringLiteral("Open Reminders with Alarms | 40 | 4 | 10.00%"),
                                  QStringLiteral("Closed Reminders | 40 | 15 | 37.50%"),
                                  band(QStringLiteral("BOB")),
                                  QStringLiteral("All Notes | 2 | 2 | 100.00%")}));
}

TEST_F(ActivityUserStats, by_subject_a_user_without_a_total_shows_no_share_and_nameless_users_are_one)
{
    ActivityStatRow call;
    call.userName = QStringLiteral("ANN");
    call.subject = QStringLiteral("Call back");
    call.count = 3;
    // Copied from the first row, so the count of 3 carries over to both nameless rows.
    ActivityStatRow nameless = call;
    nameless.userName = QString();
    nameless.subject = QStringLiteral("Brochure");
    ActivityStatRow alsoNameless = nameless;
    alsoNameless.subject = QStringLiteral("Visa");
    // The totals come from outside the rows here: 8 for the empty name, so 3 of 8 is 37.50%, and 0
    // for ANN, whose share then prints as a bare "0%".
    const QStringList lines = statsOf({nameless, alsoNameless, call}, ActivityStatBreakdown::Subject,
                                      {{QString(), 8}, {QStringLiteral("ANN"), 0}});
    // A nameless user's heading has no name text, so mid(3) cuts the leading separator of three
    // characters. One heading for both rows shows that they form a single group.
    EXPECT_EQ(lines, (QStringList{QStringLiteral(" | Query Results | Matches | % of Results").mid(3),
                                  QStringLiteral("Brochure | 8 | 3 | 37.50%"), QStringLiteral("Visa | 8 | 3 | 37.50%"),
                                  band(QStringLiteral("ANN")), QStringLiteral("Call back | 0 | 3 | 0%")}));
}

TEST_F(ActivityUserStats, by_activity_day_a_to_do_counts_on_its_stored_day_and_others_on_their_local_day)
{
    // On 1 March in UTC and New York, but already 2 March in Tokyo.
    const QDateTime late(QDate(2024, 3, 1), QTime(23, 30), Qt::UTC);
    const struct
    {
        const char *name;
        const char *zone;
        QList<ActivityStatRow> rows;
        // The full expected output. Rows that fall on the same day merge into one line, even when
        // their times differ.
        QStringList lines;
    } cases[] = {
        {"three reminders of one local day (9:00, 14:00 and 16:30 in New York)", "America/New_York",
         {dayRow(QStringLiteral("ANN"), QDateTime(QDate(2024, 3, 1), QTime(14, 0), Qt::UTC), false),
          dayRow(QStringLiteral("ANN"), QDateTime(QDate(2024, 3, 1), QTime(19, 0), Qt::UTC), false),
          dayRow(QStringLiteral("ANN"), QDateTime(QDate(2024, 3, 1), QTime(21, 30), Qt::UTC), false)},
         {band(QStringLiteral("ANN")), QStringLiteral("Mar 01, 2024 | 6 | 3 | 50.00%")}},
        {"a to-do and a note at 23:30 UTC behind UTC", "America/New_York",
         {dayRow(QStringLiteral("ANN"), late, true, 2), dayRow(QStringLiteral("ANN"), late, false)},
         {band(QStringLiteral("ANN")), QStringLiteral("Mar 01, 2024 | 6 | 3 | 50.00%")}},
        {"a to-do and a note at 23:30 UTC ahead of UTC", "Asia/Tokyo",
         {dayRow(QStringLiteral("ANN"), late, true, 2), dayRow(QStringLiteral("ANN"), late, false)},
         {band(QStringLiteral("ANN")), QStringLiteral("Mar 01, 2024 | 6 | 2 | 33.33%"),
          QStringLiteral("Mar 02, 2024 | 6 | 1 | 16.67%")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TimeZoneUtils::SetLocalTimeZone(QTimeZone(c.zone));
        // ANN's total is fixed at 6, more than the three activities listed, so the shares show
        // that it is used: 3 of 6 is 50.00%, 2 of 6 is 33.33% and 1 of 6 is 16.67%.
        EXPECT_EQ(statsOf(c.rows, ActivityStatBreakdown::ActivityDate, {{QStringLiteral("ANN"), 6}}), c.lines);
    }
}

// Calls the share function directly, without recording a report.
TEST_F(ActivityUserStats, a_share_is_two_decimals_with_halves_away_from_zero_and_none_is_nought)
{
    const struct
    {
        qint64 matches, total;
        QString share;
    } shares[] = {{25, 40, QStringLiteral("62.50%")}, {1, 3, QStringLiteral("33.33%")}, {2, 3, QStringLiteral("66.67%")},
                  {1, 8, QStringLiteral("12.50%")}, {0, 40, QStringLiteral("0%")}, {3, 0, QStringLiteral("0%")}};
    for (const auto &c : shares) {
        SCOPED_TRACE(c.share.toStdString());
        // 1 of 3 rounds down to 33.33% and 2 of 3 up to 66.67%. No matches print as "0%" without
        // decimals, and so does a total of 0, which can't be divided by.
        EXPECT_EQ(TfmActUserStats::Share(c.matches, c.total), c.share);
    }
}
