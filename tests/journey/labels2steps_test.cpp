// The client's mailing label with her ZIP code as a postal barcode: from the Profile Manager's
// Merge To > Labels, the label report's Label Setup turns the barcode option on for this run; the
// preview shows the bars below the address, and the stored layout stays as it was.

#include "agentsday.h"

#include "features/reports/ui/tfmlabelrep.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using namespace journey;

TEST_F(Journey, the_clients_label_shows_her_zip_code_as_a_postal_barcode)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    whenDialog(QStringLiteral("fmLabelDialog"), [](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbSelected")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Labels")});
    auto *report = qobject_cast<TfmLabelRep *>(waitForShown(QStringLiteral("fmLabelRep")));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const auto bars = [report] {
        const QList<RecordedStep> &page = report->ReportFiler1.Stream()->Pages.first();
        return std::count_if(page.begin(), page.end(), [](const RecordedStep &step) {
            return step.kind == RecordedStep::Kind::Rectangle && step.filled;
        });
    };
    EXPECT_EQ(bars(), 0);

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
    // Her ZIP code's five digits and check digit between the two frame bars.
    EXPECT_TRUE(waitUntil([&bars] { return bars() == 32; })) << bars();
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("lLabelCount"))->text(), QStringLiteral("1"));
    EXPECT_EQ(day.messages.seen(), QStringList());
    screenshot(report, QStringLiteral("label_report_postal_barcode"));

    // The option was for this run: the layout keeps no barcode.
    EXPECT_EQ(value(QStringLiteral("select PRINTZIPBC from LABELS where LBLNAME='Avery 5160'")).toString(),
              QStringLiteral("F"));
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}
