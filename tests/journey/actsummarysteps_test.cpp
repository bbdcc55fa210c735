// The activity summary from the Reports menu over the activities the activity manager found: the activity report
// dialog kept on the current results, the summary in the report preview and its pages saved as a PDF.

#include "agentsday.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace journey;

namespace {

// The texts of the result's column whose heading holds `caption`.
QStringList summaryColumnTexts(const QAbstractItemView *results, const QString &caption)
{
    // The heading is matched as a substring and only the first matching column is read, because
    // the loop stops there. The list holds one entry per row in model order, blank cells included,
    // and stays empty when no heading matches.
    QStringList texts;
    const QAbstractItemModel *model = results->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!model->headerData(column, Qt::Horizontal).toString().contains(caption))
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        break;
    }
    return texts;
}

} // namespace

TEST_F(Journey, the_activity_summary_of_the_activity_managers_results_lists_them_and_their_count_in_its_saved_pdf)
{
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frActivityManager"));
    ASSERT_NE(manager, nullptr);
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    // The view may have no model until the refresh has run, so the model is tested before its rows
    // are counted.
    ASSERT_TRUE(waitUntil([results] { return results->model() && results->model()->rowCount() > 0; }))
        << day.messages.seen().join(u'\n').toStdString();
    // Taken before the report runs. With 3 rows found, the saved PDF must say "Result Count: 3".
    const int found = results->model()->rowCount();
    QStringList subjects = summaryColumnTexts(results, QStringLiteral("Subject"));
    // Every text contains the empty string, so blank subjects would pass the PDF check without
    // proving anything. The assert then makes sure that at least one real subject is left to look
    // for.
    subjects.removeAll(QString());
    ASSERT_FALSE(subjects.isEmpty()) << "the found activities have subjects";

    bool keptCurrent = false;
    // Registered before the menu choice that brings the dialog up. keptCurrent starts false, so a
    // handler that did not run fails the check below as well.
    whenDialog(QStringLiteral("fmActivityDialog"), [&keptCurrent](QWidget *options) {
        keptCurrent = child<QRadioButton>(options, QStringLiteral("rbCurrentView"))->isChecked();
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(), QStringLiteral("Activity Summary Report"));
        click(child<QPushButton>(options, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Activity Reports"), QStringLiteral("Lists"),
                       QStringLiteral("Summary")});
    QWidget *preview = waitForShown(QStringLiteral("fmRPPPreview"));
    ASSERT_NE(preview, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(keptCurrent) << "the dialog offers the current results first";
    // QMdiArea wraps each window it holds in a QMdiSubWindow, so the parent's type tells an
    // embedded preview from a free-standing one, whose cast gives null.
    EXPECT_NE(qobject_cast<QMdiSubWindow *>(preview->parentWidget()), nullptr) << "the preview opens in the main window's area";
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Activity Summary Report"));
    screenshot(day.main, QStringLiteral("activity_summary_report"));

    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-journey-activity-summary.pdf"));
    // A file left by an earlier run would satisfy the wait for a non-empty file at once, and its
    // old text would be checked.
    QFile::remove(pdf);
    whenDialog(QStringLiteral("dlgSave"), [pdf](QWidget *dialog) {
        child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"))->setText(pdf);
        static_cast<QDialog *>(dialog)->accept();
    });
    click(child<QToolButton>(preview, QStringLiteral("sbSave")));
    // A missing file has size 0, so one condition covers both existence and content. Each poll
    // builds a new QFileInfo, so no cached size is used.
    ASSERT_TRUE(waitUntil([pdf] { return QFileInfo(pdf).size() > 0; }));
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Activity Summary Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Result Count: %1").arg(found))) << text.toStdString();
    // Only the first 12 characters are looked for, so text cut or wrapped after them still
    // matches. "Seat by the window" is searched as "Seat by the ", and a shorter subject is
    // compared whole.
    for (const QString &subject : std::as_const(subjects))
        EXPECT_TRUE(text.contains(subject.left(12))) << subject.toStdString() << "\n" << text.toStdString();

    click(child<QToolButton>(preview, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRPPPreview")));
}
