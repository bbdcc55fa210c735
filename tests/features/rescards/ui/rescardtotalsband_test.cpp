/*
 * Feeds a totals band with a small in-memory data set of one row per currency and checks what it
 * shows: heights, visible labels, figures, positions and the dialog with the full list. Amounts go
 * in as whole cents and are compared as formatted text. The number of rows decides the layout, and
 * the second argument of ShowTotals() decides whether the outside column takes part. No database
 * or session is needed.
 */
#include "features/rescards/ui/rescardtotalsband.h"
#include "features/rescards/ui/tfmrescardcurrview.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/numberformat.h"
#include "ui/cdslistview.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

/// Totals rows: CAD 1,234.56 / balance 1,000.00, then USD, EUR ... as many as asked.
void makeTotals(DataSet &totals, int currencies)
{
    FieldDefs defs;
    defs.add("CURRCODE", ftString, 80);
    for (const char *column : {"RESTOT", "INVTOT", "INVOUTTOT", "BALANCE"})
        defs.add(column, ftLargeint);
    totals.setFieldDefs(defs);
    totals.createDataSet();
    // Three codes are all there is, so a caller may ask for at most three currencies.
    const char *codes[] = {"CAD", "USD", "EUR"};
    for (int i = 0; i < currencies; ++i) {
        totals.append();
        totals.fieldByName("CURRCODE").setAsString(QString::fromLatin1(codes[i]));
        totals.fieldByName("RESTOT").setAsLargeInt(123456 * (i + 1));
        totals.fieldByName("INVTOT").setAsLargeInt(23456);
        totals.fieldByName("INVOUTTOT").setAsLargeInt(0);
        // The first row adds up, 123456 - 23456 = 100000. Later rows carry a balance of their own,
        // 200000 and 300000, which tells them apart in the expectations.
        totals.fieldByName("BALANCE").setAsLargeInt(100000 * (i + 1));
        totals.post();
    }
}

TEST(RescardTotalsBandTest, layout_and_figures_for_none_to_three_currencies)
{
    struct Case
    {
        int currencies;
        bool multi;
        int header, toolBar;
        bool more;
        const char *code1;
    };
    // The second currency row makes the header and the tool bar 27 pixels taller each (158 to 185,
    // 52 to 79). A third currency adds no height, only the button that leads to the full list.
    const Case cases[] = {
        {0, false, 158, 52, false, ""},
        {1, false, 158, 52, false, "CAD"},
        {2, true, 185, 79, false, "CAD"},
        {3, true, 185, 79, true, "CAD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currencies);
        DataSet totals;
        makeTotals(totals, c.currencies);
        RescardTotalsBand band;
        // isVisible() is false for every child of a widget that is not shown itself, so the band
        // has to be on screen before the visibility checks mean anything.
        band.show();
        band.ShowTotals(&totals, false);
        EXPECT_EQ(band.MultiCurrencyLayout(), c.multi);
        EXPECT_EQ(band.HeaderHeight(), c.header);
        EXPECT_EQ(band.ToolBarHeight(), c.toolBar);
        EXPECT_EQ(band.bMoreCurr->isVisible(), c.more);
        EXPECT_EQ(band.lCurrCode1->isVisible(), c.multi);
        EXPECT_EQ(band.lbResTotal2->isVisible(), c.multi);
        EXPECT_EQ(band.lCurrCode1->text(), QString::fromLatin1(c.code1));
        EXPECT_EQ(band.lbResTotal->text(), c.currencies ? FormatCents(123456) : FormatCents(0));
        EXPECT_EQ(band.lbUnInvTotal->text(), c.currencies ? FormatCents(100000) : FormatCents(0));
        if (c.multi) {
            EXPECT_EQ(band.lCurrCode2->text(), QStringLiteral("USD"));
            EXPECT_EQ(band.lbResTotal2->text(), FormatCents(246912));
        }
    }
}

TEST(RescardTotalsBandTest, the_invoiced_outside_column_moves_the_balance_and_renames_the_invoiced_caption)
{
    DataSet totals;
    makeTotals(totals, 2);
    RescardTotalsBand band;
    band.show();
    // On, off and on again: the shift of the balance column must be undone and applied afresh, not
    // added up from call to call.
    for (bool outside : {true, false, true}) {
        SCOPED_TRACE(outside);
        band.ShowTotals(&totals, outside);
        EXPECT_EQ(band.lbInvOutKSP->isVisible(), outside);
        EXPECT_EQ(band.lbInvOutKSP2->isVisible(), outside);
        const int balanceLeft = band.lInvOutKSP->x() + (outside ? RescardTotalsBand::BalanceShift : 0);
        for (QLabel *label : {band.lUnInvTotal, band.lbUnInvTotal, band.lbUnInvTotal2})
            EXPECT_EQ(label->x(), balanceLeft);
        // QRect::right() is the last pixel inside the label, so an offset of 3 leaves two free
        // pixels before the button.
        EXPECT_EQ(band.bMoreCurr->x(), band.lbUnInvTotal2->geometry().right() + 3);
        EXPECT_EQ(band.lInvoiceTotal->text(), outside ? QStringLiteral("Invoiced in KS") : QStringLiteral("Invoiced Total"));
    }
    // With one currency the second row's outside figure stays hidden.
    DataSet single;
    makeTotals(single, 1);
    band.ShowTotals(&single, true);
    EXPECT_TRUE(band.lbInvOutKSP->isVisible());
    EXPECT_FALSE(band.lbInvOutKSP2->isVisible());

    if (const QString folder = qEnvironmentVariable("KV_SCREENSHOT_DIR", QCoreApplication::applicationDirPath());
        QDir(folder).exists()) {
        band.ShowTotals(&totals, true);
        band.resize(band.minimumSize());
        EXPECT_TRUE(band.grab().save(QDir(folder).filePath(QStringLiteral("rescard_totals_two_currencies.png"))));
    }
}

TEST(RescardTotalsBandTest, more_currencies_lists_every_row_in_the_res_card_totals_dialog)
{
    DataSet totals;
    makeTotals(totals, 3);
    RescardTotalsBand band;
    band.show();
    band.ShowTotals(&totals, false);
    QString title;
    // Stays -1 if the dialog never came up, which an empty list (0) could not tell.
    int rows = -1;
    // Queued before the click because the click returns only after the modal dialog has closed;
    // reject() is what ends it.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<TfmRescardCurrView *>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            rows = dialog->CurrViewFrame()->listview->model()->rowCount();
            dialog->reject();
        }
    });
    QTest::mouseClick(band.bMoreCurr, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Res Card Totals"));
    EXPECT_EQ(rows, 3);
}

} // namespace
