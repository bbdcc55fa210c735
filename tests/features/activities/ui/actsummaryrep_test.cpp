// The activity summary recorded over activity rows: a to-do's stored date and any other activity's local date
// and time in zones behind and ahead of UTC, the private and priority columns, remarks wrapped under their row
// and going on overleaf, and the count at the end.

#include "features/activities/ui/tfmactsummaryrep.h"
#include "platform/timezoneutils.h"
#include "render/recordedreport.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// One printed text with its place on the pages. The tests go by place because the recording holds
// drawing steps, not rows.
struct SummaryText
{
    // Counts from 1, unlike the index into the recording's pages, so it compares directly with
    // PageCount().
    int page;
    double x, y;
    QString text;
};

// Flattens all pages into one list in the order of recording. Blank texts are dropped, so an empty
// column leaves no entry and the expected lines are shorter by it.
QList<SummaryText> summaryTexts(const RecordedReport &report)
{
    QList<SummaryText> texts;
    for (int page = 0; page < report.PageCount(); ++page)
        for (const RecordedStep &step : report.Pages.at(page))
            if (step.kind == RecordedStep::Kind::Text && !step.text.trimmed().isEmpty())
                texts << SummaryText{page + 1, step.box.left(), step.box.top(), step.text};
    return texts;
}

/// The texts of the line holding the first `text`, left to right.
QStringList summaryLine(const QList<SummaryText> &texts, const QString &text)
{
    // Takes the first match as recorded, so the text asked for should occur once, such as a row's
    // subject.
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const SummaryText &t) { return t.text == text; });
    if (found == texts.end())
        return {};
    QList<SummaryText> line;
    // The page must match too, since the same height recurs on each page. Heights are doubles and
    // so are compared within 0.01.
    for (const SummaryText &other : texts)
        if (other.page == found->page && std::abs(other.y - found->y) < 0.01)
            line << other;
    // Columns may be recorded in another order than they stand on the paper, so the left edge
    // decides.
    std::sort(line.begin(), line.end(), [](const SummaryText &a, const SummaryText &b) { return a.x < b.x; });
    QStringList words;
    for (const SummaryText &word : line)
        words << word.text;
    return words;
}

// A row with the values the tests share. Priority 1 prints as "Medium"; a test that needs the
// private mark or remarks sets them on the returned row.
ActivityReportRow activity(int type, const QString &subject, const QDateTime &at, bool toDo = false)
{
    ActivityReportRow row;
    row.name = QStringLiteral("Smith, Anna");
    row.actType = type;
    row.isToDo = toDo;
    row.actDateTime = at;
    row.userName = QStringLiteral("ANN");
    row.priority = 1;
    row.subject = subject;
    return row;
}

// Records the rows under a fixed title, filter text and login name. The pages are shared, so they
// outlive the local recorder.
std::shared_ptr<const RecordedReport> summaryOf(const QList<ActivityReportRow> &rows)
{
    ActivityListRecorder recorder;
    return recorder.RecordSummary(rows, {TfmActSummaryRep::ReportTitle(), QStringLiteral("Type = Reminder"),
                                         QStringLiteral("AGENT1")});
}

// Formats with the default locale, so the expected date follows the machine's settings.
QString shortDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

class ActivitySummaryReport : public ::testing::Test
{
protected:
    // The zone is set through a static call and would last beyond the test, so each test ends by
    // putting a default-constructed zone in its place.
    void TearDown() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }
};

// The same two rows are printed in three zones: the to-do's line must stay the same while the
// note's date and time move.
TEST_F(ActivitySummaryReport, a_to_do_prints_its_stored_day_and_any_other_activity_its_local_day_and_time)
{
    // Close enough to midnight for the zones to disagree on the day. New York is five hours
    // behind, giving 18:30 on 1 March; Tokyo is nine ahead, giving 8:30 on 2 March.
    const QDateTime lateEvening(QDate(2024, 3, 1), QTime(23, 30), Qt::UTC);
    const struct
    {
        const char *zone;
        QString noteDate, noteTime;
    } zones[] = {
        {"America/New_York", shortDate(2024, 3, 1), QStringLiteral("6:30 PM")},
        {"Asia/Tokyo", shortDate(2024, 3, 2), QStringLiteral("8:30 AM")},
        {"UTC", shortDate(2024, 3, 1), QStringLiteral("11:30 PM")},
    };
    for (const auto &c : zones) {
        SCOPED_TRACE(c.zone);
        TimeZoneUtils::SetLocalTimeZone(QTimeZone(c.zone));
        const QList<SummaryText> texts = summaryTexts(*summaryOf(
            {activity(0, QStringLiteral("Final payment"), lateEvening, true), activity(1, QStringLiteral("Called"), lateEvening)}));
        // Seven texts, one fewer than the note's: a to-do prints no time. "R" stands for type 0
        // and the later "N" for not private.
        EXPECT_EQ(summaryLine(texts, QStringLiteral("Final payment")),
                  (QStringList{QStringLiteral("R"), QStringLiteral("Smith, Anna"), QStringLiteral("ANN"), shortDate(2024, 3, 1),
                               QStringLiteral("Final payment"), QStringLiteral("N"), QStringLiteral("Medium")}));
        // The first "N" is the type and the one after the subject is the private column.
        EXPECT_EQ(summaryLine(texts, QStringLiteral("Called")),
                  (QStringList{QStringLiteral("N"), QStringLiteral("Smith, Anna"), QStringLiteral("ANN"), c.noteDate,
                               c.noteTime, QStringLiteral("Called"), QStringLiteral("N"), QStringLiteral("Medium")}));
    }
}

TEST_F(ActivitySummaryReport, a_private_note_is_marked_a_mailer_never_and_blank_remarks_print_no_paragraph)
{
    const QDateTime at(QDate(2024, 5, 2), QTime(12, 0), Qt::UTC);
    ActivityReportRow note = activity(1, QStringLiteral("Private note"), at);
    note.isPrivate = true;
    note.remarks = QStringLiteral("  Wants a window seat  ");
    // Type 2 is flagged private just as the note is, yet must print no "Y".
    ActivityReportRow mailer = activity(2, QStringLiteral("Spring mailer"), at);
    mailer.isPrivate = true;
    mailer.priority = 2;
    mailer.remarks = QStringLiteral("   ");
    const std::shared_ptr<const RecordedReport> pages = summaryOf({note, mailer});
    const QList<SummaryText> texts = summaryTexts(*pages);
    const QStringList noteLine = summaryLine(texts, QStringLiteral("Private note"));
    ASSERT_FALSE(noteLine.isEmpty());
    // The private mark and the priority are the last two texts of a line, whatever stands before
    // them.
    EXPECT_EQ(noteLine.mid(noteLine.size() - 2), (QStringList{QStringLiteral("Y"), QStringLiteral("Medium")}));
    EXPECT_EQ(summaryLine(texts, QStringLiteral("Spring mailer")).last(), QStringLiteral("Low"));
    EXPECT_FALSE(summaryLine(texts, QStringLiteral("Spring mailer")).contains(QStringLiteral("Y")));
    // The priority stays in its column: its left edge is the column's, as the caption's.
    const auto xOf = [&texts](const QString &text) {
        return std::find_if(texts.begin(), texts.end(), [&](const SummaryText &t) { return t.text == text; })->x;
    };
    EXPECT_NEAR(xOf(QStringLiteral("Low")), xOf(QStringLiteral("Priority")), 0.01);
    // The remarks print trimmed, from an inch right of the margin, on the line below their row.
    const auto remark = std::find_if(texts.begin(), texts.end(),
                                     [](const SummaryText &t) { return t.text == u"Wants a window seat"; });
    ASSERT_NE(remark, texts.end());
    // Positions are in inches, so 1.0 is the inch of indent.
    EXPECT_NEAR(remark->x, TfmBaseActivityRep::LeftMargin + 1.0, 0.01);
    // Both rows, the remark, the headings, the block and the count: nothing for the mailer's blanks.
    const QStringList mailerFollowers = [&] {
        const auto mailerText = std::find_if(texts.begin(), texts.end(),
                                             [](const SummaryText &t) { return t.text == u"Spring mailer"; });
        QStringList after;
        // Begins behind the mailer's subject and keeps what stands lower on the same page; the
        // rest of the mailer's own line is at the same height and falls out.
        for (auto it = mailerText + 1; it != texts.end(); ++it)
            if (it->y > mailerText->y + 0.01 && it->page == mailerText->page)
                after << it->text;
        return after;
    }();
    // A paragraph printed for the blanks would come first here. value(0) gives an empty string
    // when nothing follows, so the check fails without reading past the end.
    EXPECT_EQ(mailerFollowers.value(0), QStringLiteral("Result Count: 2"));
}

TEST_F(ActivitySummaryReport, a_remark_longer_than_the_page_goes_on_overleaf_and_the_count_closes_the_report)
{
    const QDateTime at(QDate(2024, 5, 2), QTime(12, 0), Qt::UTC);
    QList<ActivityReportRow> rows;
    // Nine short rows take up room on the first page, and with the long note they make the ten of
    // the final count.
    for (int i = 1; i <= 9; ++i)
        rows << activity(0, QStringLiteral("Call %1").arg(i), at);
    ActivityReportRow longOne = activity(1, QStringLiteral("Long note"), at);
    QStringList words;
    // Numbered words let the test find the end of the remark: word899 occurs once, in the last
    // wrapped line.
    for (int i = 0; i < 900; ++i)
        words << QStringLiteral("word%1").arg(i);
    longOne.remarks = words.join(u' ');
    rows << longOne;
    const std::shared_ptr<const RecordedReport> pages = summaryOf(rows);
    ASSERT_GE(pages->PageCount(), 2);
    const QList<SummaryText> texts = summaryTexts(*pages);
    // Looks for a part of the text, since a wrapped line holds several words.
    const auto last = std::find_if(texts.begin(), texts.end(), [](const SummaryText &t) { return t.text.contains(u"word899"); });
    ASSERT_NE(last, texts.end());
    EXPECT_GT(last->page, 1) << "the remark went on at the top of the next page";
    const auto count = std::find_if(texts.begin(), texts.end(), [](const SummaryText &t) { return t.text.startsWith(u"Result Count: "); });
    ASSERT_NE(count, texts.end());
    EXPECT_EQ(count->text, QStringLiteral("Result Count: 10"));
    // The count must stand on the last page, after the remark's overflow.
    EXPECT_EQ(count->page, pages->PageCount());
    // The headings head every page; the block of the report only the first.
    for (int page = 1; page <= pages->PageCount(); ++page) {
        SCOPED_TRACE(page);
        // Exactly one per page: zero would mean a page without headings, two a heading repeated
        // for a row.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [page](const SummaryText &t) { return t.page == page && t.text == u"Comp Date"; }),
                  1);
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [page](const SummaryText &t) { return t.page == page && t.text == u"Report:"; }),
                  page == 1 ? 1 : 0);
    }
}
