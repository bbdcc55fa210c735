/*
 * Prints the activity detail report for seeded activities and checks the text that comes out, both
 * from the PDF file and from the pages recorded for the on-screen preview. The first two tests
 * seed rows, write the PDF through the fixture's print(), read it back with the pdftotext program,
 * which must be on the path, and compare strings. Blanks are folded first, so one expected string
 * can span neighbouring fields and prove that a field between them is empty. The last test goes
 * through the print button of the reminder window and catches the preview with an opener of its
 * own.
 */
#include "features/activities/ui/activityopeningfixture.h"
#include "features/activities/ui/tfmactdetailrep.h"
#include "features/activities/ui/tfmreminderdsp.h"

#include "features/reports/ui/recordedreportpreview.h"
#include "features/reports/ui/tfmrpppreview.h"
#include "render/recordedreport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// The text of page `page` of a PDF (0: every page) as pdftotext reads it, blanks folded.
QString pdfText(const QString &file, int page = 0)
{
    // -layout keeps the text in the order it has on the page, which the checks on neighbouring
    // labels and values rely on.
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The dash sends the text to standard output, so there is no text file to clean up.
    arguments << file << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    // A program that can't start, runs over 30 seconds or returns an error gives this marker text,
    // which then shows up in the messages of the failing checks.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    // simplified() also drops the form feed that ends a page, so a page's text can be tested with
    // endsWith("Page 1").
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QString shortDate(const QDate &date)
{
    // Uses the default locale, so the expected dates follow the machine's settings instead of one
    // fixed format.
    return QLocale().toString(date, QLocale::ShortFormat);
}

/// The texts of page `page` (from 1) of recorded pages in drawing order, blanks folded.
QString recordedText(const RecordedReport &report, int page)
{
    QStringList texts;
    // value() yields an empty page when the number is out of range, so the result is then an empty
    // string and not a crash.
    for (const RecordedStep &step : report.Pages.value(page - 1)) {
        if (step.kind == RecordedStep::Kind::Text)
            texts << step.text;
    }
    return texts.join(u' ').simplified();
}

} // namespace

/// The activity detail report of Anna's activities, read back from the PDF (New York time).
class ActivityDetailReport : public ActivityOpeningFixture
{
protected:
    QString print(qint64 activityNo)
    {
        ActivityQueryReportSource source(m_manager.get());
        const QString file = WriteActivityDetailPdf(source, activityNo, QStringLiteral("AGENT1"));
        // Remembered before the checks run, so TearDown() removes the PDF even when a test fails.
        files << file;
        return file;
    }

    void TearDown() override
    {
        for (const QString &file : std::as_const(files))
            QFile::remove(file);
        ActivityOpeningFixture::TearDown();
    }

    QStringList files;
};

TEST_F(ActivityDetailReport, each_kind_of_activity_prints_its_dates_in_local_time_and_the_count)
{
    seedActivity(801, 0, "AGENT1", QStringLiteral("2026-03-10"), "Y");
    // The last two arguments are a column list and a value list that continue the insert, so each
    // starts with a comma and the two must match in number.
    seedActivity(802, 0, "ANN", QStringLiteral("2026-03-10 23:30:00"), "N", QStringLiteral(", REMARKS"),
                 QStringLiteral(", 'Bring the vouchers'"));
    // The alarm is 60 minutes before 23:30 UTC, which is 6:30 PM in New York and so still on 10
    // March.
    run("update ACTDATETIME set ALARMMINOFFSET = 60, COMPLETIONDATE = '2026-03-12' where ACTIVITY_LINKNO = 802");
    run("update ACTIVITY set PRIORITY = 0, PRIVATE = '1' where ACTIVITYNO = 802");
    // Labels that follow each other directly, as in "Time: Comp Date:", show that the first has no
    // value. The second case works out as 23:30 UTC less four hours of summer time, 7:30 PM on the
    // same day.
    const struct
    {
        const char *name;
        qint64 activityNo;
        QStringList shown;
        QStringList absent;
    } cases[] = {
        {"a to-do prints its date and no time",
         801,
         {QStringLiteral("R Profile: Smith, Anna"), QStringLiteral("Date: ") + shortDate(QDate(2026, 3, 10)) + QStringLiteral(" Time: Comp Date:"),
          QStringLiteral("Agent: AGENT1 Priority: Medium Private: N"), QStringLiteral("Subject: Final payment"),
          QStringLiteral("Alarm Date: Remarks: Result Count: 1")},
         {QStringLiteral("Bring the vouchers")}},
        {"a reminder at 23:30 UTC prints the local date and time",
         802,
         {QStringLiteral("Date: ") + shortDate(QDate(2026, 3, 10)) + QStringLiteral(" Time: 7:30 PM Comp Date: ")
              + shortDate(QDate(2026, 3, 12)),
          QStringLiteral("Agent: ANN Priority: High Private: Y"),
          QStringLiteral("Alarm Date: ") + shortDate(QDate(2026, 3, 10)),
          QStringLiteral("Remarks: Bring the vouchers"), QStringLiteral("Result Count: 1")},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = pdfText(print(c.activityNo));
        // The agent in the heading is the one passed to the report, AGENT1, even for activity 802,
        // whose own agent is ANN.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Report: Activity Detail Report Agent: AGENT1 Date/Time: ")))
            << qPrintable(text);
        // Ending the string with " Type" pins the whole number and shows that the activity block
        // follows the filter line.
        EXPECT_TRUE(text.contains(QStringLiteral("Filter: Activity No.=%1 Type").arg(c.activityNo))) << qPrintable(text);
        for (const QString &part : c.shown)
            EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
        for (const QString &part : c.absent)
            EXPECT_FALSE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QStringLiteral("Page 1"))) << qPrintable(text);
    }
}

TEST_F(ActivityDetailReport, remarks_longer_than_the_page_go_on_overleaf_without_the_header_block)
{
    QStringList lines;
    // Ninety lines are more than one page holds but fit on two. The numbers let the test tell
    // exactly which line is lost or doubled.
    for (int i = 1; i <= 90; ++i)
        lines << QStringLiteral("Remark line %1").arg(i);
    seedActivity(803, 1, "AGENT1", QStringLiteral("2026-01-05 14:00:00"), "N", QStringLiteral(", REMARKS"),
                 QStringLiteral(", '%1'").arg(lines.join(QStringLiteral("\r\n"))));
    const QString file = print(803);
    const QString first = pdfText(file, 1);
    const QString second = pdfText(file, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("Report: Activity Detail Report"))) << qPrintable(first);
    EXPECT_TRUE(first.contains(QStringLiteral("Remarks: Remark line 1 Remark line 2"))) << qPrintable(first);
    EXPECT_TRUE(first.endsWith(QStringLiteral("Page 1")));
    EXPECT_FALSE(second.contains(QStringLiteral("Report:"))) << qPrintable(second);
    EXPECT_FALSE(second.contains(QStringLiteral("Filter:")));
    // The second page starts straight with the activity's own labels; the report heading and the
    // filter line stand on the first page only.
    EXPECT_TRUE(second.startsWith(QStringLiteral("Type"))) << qPrintable(second);
    EXPECT_TRUE(second.contains(QStringLiteral("Remark line 90 Result Count: 1"))) << qPrintable(second);
    EXPECT_TRUE(second.endsWith(QStringLiteral("Page 2")));
    // Every line once, none lost at the page break.
    const QString all = pdfText(file);
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(all.count(QStringLiteral("Remark line %1 ").arg(i)), 1) << i;

    // The pages recorded for the preview break where the PDF's do.
    ActivityQueryReportSource source(m_manager.get());
    const std::shared_ptr<const RecordedReport> recorded = RecordActivityDetail(source, 803, QStringLiteral("AGENT1"));
    // These two must stop the test on failure, since the code below dereferences the report and
    // reads its second page.
    ASSERT_NE(recorded, nullptr);
    ASSERT_EQ(recorded->PageCount(), 2);
    const QString firstShown = recordedText(*recorded, 1);
    const QString secondShown = recordedText(*recorded, 2);
    EXPECT_TRUE(firstShown.startsWith(QStringLiteral("Report: Activity Detail Report"))) << qPrintable(firstShown);
    EXPECT_TRUE(firstShown.endsWith(QStringLiteral("Page 1"))) << qPrintable(firstShown);
    EXPECT_FALSE(secondShown.contains(QStringLiteral("Filter:"))) << qPrintable(secondShown);
    EXPECT_TRUE(secondShown.contains(QStringLiteral("Remark line 90 Result Count: 1"))) << qPrintable(secondShown);
    const QString shownAll = firstShown + u' ' + secondShown;
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(shownAll.count(QStringLiteral("Remark line %1 ").arg(i)), 1) << i;
}

TEST_F(ActivityDetailReport, print_detail_asks_to_save_first_then_previews_the_report)
{
    RecordedReportPreview previews;
    // SetInstance() returns the opener it replaces. It is put back at the end because `previews`
    // is a local object and must not stay registered after the test.
    ReportPreviewOpener *previous = ReportPreviewOpener::SetInstance(&previews);
    seedActivity(804, 0, "AGENT1", QStringLiteral("2026-03-10 23:30:00"));
    activityWindows->ShowActivity(804, 0);
    auto *window = qobject_cast<TfmReminderDSP *>(activityWindows->OpenWindow(804));
    ASSERT_NE(window, nullptr);
    // With the record marked as changed, the click may only show the message. Comparing the whole
    // list also proves that nothing else was shown.
    window->SetRecordChanged(true);
    window->btnPrintDetail->click();
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("Please save changes before continuing.")});
    EXPECT_EQ(previews.LastPreview(), nullptr);
    window->SetRecordChanged(false);

    window->btnPrintDetail->click();
    TfmRPPPreview *preview = previews.LastPreview();
    ASSERT_NE(preview, nullptr) << qPrintable(presenter.shown.join(u'\n'));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Activity Detail Report"));
    ASSERT_NE(preview->ReportStream, nullptr);
    EXPECT_EQ(preview->ReportStream->PageCount(), 1);
    EXPECT_TRUE(recordedText(*preview->ReportStream, 1).contains(QStringLiteral("Filter: Activity No.=804")));
    // isVisible() is also false for a child of a hidden window, so this check has meaning only
    // because the preview itself was found visible above.
    EXPECT_FALSE(preview->SBPageSetup->isVisible());
    preview->SBDone->click();
    // Runs the event loop until the preview is gone, so a window that is deleted later, by an
    // event, passes too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return previews.LastPreview() == nullptr; }));
    ReportPreviewOpener::SetInstance(previous);
}


