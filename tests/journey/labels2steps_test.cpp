// The client's mailing label with her ZIP code as a postal barcode: from the Profile Manager's
// Merge To > Labels, the label report's Label Setup turns the barcode option on for this run; the
// preview shows the bars below the address, and the stored layout stays as it was.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using namespace journey;

TEST_F(Journey, the_clients_label_shows_her_zip_code_as_a_postal_barcode)
{
    Day day;
    QWidget *report = openClientsLabelReport(day);
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const QString plain = saveReportAsPdf(report, QStringLiteral("kv-journey-label-plain"));
    ASSERT_FALSE(plain.isEmpty());
    const qsizetype plainInk = pdfInkOfFirstPage(plain);

    bool shown = false;
    whenDialog(QStringLiteral("fmLabelSetup"), [&shown](QWidget *setup) {
        shown = true;
        chooseTab(child<QTabWidget>(setup, QStringLiteral("pcLabel")), QStringLiteral("Options"));
        click(child<QCheckBox>(setup, QStringLiteral("cbPrintBarcode")));
        click(child<QPushButton>(setup, QStringLiteral("bOK")));
    });
    click(child<QToolButton>(report, QStringLiteral("SBLabelSetup")));
    ASSERT_TRUE(waitUntil([&shown] { return shown; }));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmLabelSetup")));
    // Her ZIP code as bars below the address: the same texts, more ink on the label.
    const QString barred = saveReportAsPdf(report, QStringLiteral("kv-journey-label-barcode"));
    ASSERT_FALSE(barred.isEmpty());
    EXPECT_EQ(pdfText(barred), pdfText(plain));
    EXPECT_GT(pdfInkOfFirstPage(barred), plainInk) << plainInk;
    QFile::remove(plain);
    QFile::remove(barred);
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("lLabelCount"))->text(), QStringLiteral("1"));
    EXPECT_EQ(day.messages.seen(), QStringList());
    screenshot(report, QStringLiteral("label_report_postal_barcode"));

    // The option was for this run: the layout keeps no barcode.
    EXPECT_EQ(value(QStringLiteral("select PRINTZIPBC from LABELS where LBLNAME='Avery 5160'")).toString(),
              QStringLiteral("F"));
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}

// Merge To > Labels over the Profile Manager: once the label dialog has gone, the label report is the window in
// front and has the keyboard; the manager the agent came from stays behind it, as it does for every report.
TEST_F(Journey, the_label_report_merged_from_the_profile_manager_comes_to_the_front_with_the_keyboard)
{
    Day day;
    auto *area = day.main->findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    ASSERT_NE(area, nullptr);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // The agent works in the Profile Manager: the keyboard is in its result grid when she merges.
        ASSERT_TRUE(activate(day.main));
        QWidget *manager = profileManager();
        ASSERT_NE(manager, nullptr);
        clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), findClientInLevel1(manager));
        // OK is one press: the dialog goes and the report opens before the program handles anything else, as
        // under a window system.
        whenDialog(QStringLiteral("fmLabelDialog"), [](QWidget *dialog) {
            click(child<QRadioButton>(dialog, QStringLiteral("rbSelected")));
            QAbstractButton *ok = child<QAbstractButton>(dialog, QStringLiteral("bOK"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Labels")});
        QWidget *report = waitForShown(QStringLiteral("fmLabelRep"));
        ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
        settle();
        QMdiSubWindow *front = area->activeSubWindow();
        EXPECT_EQ(front ? front->widget() : nullptr, report);
        EXPECT_TRUE(report->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        click(child<QToolButton>(report, QStringLiteral("SBDone")));
        ASSERT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
    }
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// Merge To > Labels of the Profile Manager's current results: one label for every client its query found, read
// by the query itself, and the client the agent looked for among them.
TEST_F(Journey, the_current_results_labels_of_the_profile_manager_cover_every_client_it_found)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    auto *grid = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    ASSERT_GE(findClientInLevel1(manager), 0);
    const int found = grid->model()->rowCount();
    whenDialog(QStringLiteral("fmLabelDialog"), [](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbCurrentView")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Labels")});
    QWidget *report = waitForShown(QStringLiteral("fmLabelRep"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const int clients = value(QStringLiteral("select count(*) from PROFILE where upper(LASTNAME) starting with upper('%1')")
                                  .arg(Client.lastName.left(4)))
                            .toInt();
    EXPECT_EQ(clients, found);
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("lLabelCount"))->text(), QString::number(clients));
    const QString saved = saveReportAsPdf(report, QStringLiteral("kv-journey-labels-of-current-results"));
    const QString printed = pdfText(saved);
    QFile::remove(saved);
    EXPECT_TRUE(printed.contains(Client.firstName + u' ' + Client.lastName)) << printed.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}
