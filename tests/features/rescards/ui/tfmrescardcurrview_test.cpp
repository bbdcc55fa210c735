/*
 * Checks a totals dialog from the outside: which title, columns and widths a mode gives, how
 * amounts read, and when its list frame is built or kept. Before each test the fixture fills an
 * in-memory dataset with a CAD and a USD row. The tests hand it to a local dialog by pointer, set
 * a mode, then read the results back through the frame. Dialog and test share one dataset, so
 * moving its cursor changes which record the cell checks read.
 */
#include "features/rescards/ui/tfmrescardcurrview.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/numberformat.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

/// A totals dataset of two currencies; the second has no invoice total yet (null).
class RescardCurrViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add("CURRCODE", ftString, 80);
        for (const char *column : {"RESTOT", "RESCOMMTOT", "NETTOT", "INVTOT", "INVOUTTOT", "BALANCE", "INVLESSCOMMT",
                                   "PAIDINV", "VAVIREZEZINV", "OPENINV"})
            defs.add(column, ftLargeint);
        // The field definitions must be in place before createDataSet builds the dataset from
        // them.
        totals.setFieldDefs(defs);
        totals.createDataSet();
        addRow("CAD", 123456, 100000);
        addRow("USD", -5000, std::nullopt);
        // The appends leave the cursor on USD, so it is moved back to CAD, giving each test the
        // same start.
        totals.first();
    }

    void addRow(const char *currency, qint64 resTotal, std::optional<qint64> invoiced)
    {
        totals.append();
        totals.fieldByName("CURRCODE").setAsString(QString::fromLatin1(currency));
        totals.fieldByName("RESTOT").setAsLargeInt(resTotal);
        // Skipping the assignment leaves INVTOT null, which differs from storing 0. The columns
        // not set here stay null too.
        if (invoiced)
            totals.fieldByName("INVTOT").setAsLargeInt(*invoiced);
        totals.post();
    }

    QStringList captions(TfrListView &frame)
    {
        QStringList list;
        for (int c = 0; c < frame.listview->VisibleColumnCount(); ++c)
            if (!frame.listview->isColumnHidden(c))
                list << frame.listview->VisibleColumnCaption(c);
        return list;
    }

    // GoogleTest makes a new fixture for each test, so edits and cursor moves don't carry over.
    // Being a member, it also outlives the dialogs local to the test bodies.
    DataSet totals;
};

TEST_F(RescardCurrViewTest, each_mode_shows_its_title_and_column_set)
{
    struct Case
    {
        TResCurrentViewMode mode;
        const char *title;
        QStringList columns;
        int minimumWidth;
    };
    const Case cases[] = {
        {TResCurrentViewMode::rcvmRescard, "Res Card Totals",
         {"Currency", "Res Total", "Invoiced in KS", "Invoiced Outside KS", "Balance"}, 500},
        {TResCurrentViewMode::rcvmReservation, "Reservation Totals",
         {"Currency", "Res Total", "Invoice Total", "Balance", "Comm Total"}, 451},
        {TResCurrentViewMode::rcvmInvoice, "Invoice Totals",
         {"Currency", "Invoice", "Paid Invoice", "Comm Track Invoice", "Open Invoice"}, 451},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        TfmRescardCurrView dialog;
        dialog.SetDataSet(&totals);
        dialog.SetRescardCurrentViewMode(c.mode);
        // ASSERT ends the test here on null, since the checks below dereference the frame.
        ASSERT_NE(dialog.CurrViewFrame(), nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(captions(*dialog.CurrViewFrame()), c.columns);
        EXPECT_EQ(dialog.CurrViewFrame()->minimumWidth(), c.minimumWidth);
        // The panel needs at least 16 more than the frame: 516 for a frame minimum of 500, 467 for
        // 451.
        EXPECT_GE(dialog.pnlView->minimumWidth(), c.minimumWidth + 16);
        EXPECT_FALSE(dialog.CurrViewFrame()->miAdd->isVisible());
    }
}

TEST_F(RescardCurrViewTest, amounts_show_as_money_and_a_null_amount_as_an_empty_cell)
{
    TfmRescardCurrView dialog;
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmRescard);
    dialog.SetDataSet(&totals);
    TfrListView &frame = *dialog.CurrViewFrame();
    // Reads from the dataset's current record, so the same column number gives another row's text
    // after next().
    auto cell = [&frame](int column) {
        QString text;
        frame.GetFieldText(column, text);
        return text;
    };
    totals.first();
    EXPECT_EQ(cell(0), QStringLiteral("CAD"));
    EXPECT_EQ(cell(1), FormatCents(123456));
    EXPECT_EQ(cell(2), FormatCents(100000));
    totals.next();
    EXPECT_EQ(cell(1), FormatCents(-5000));
    EXPECT_EQ(cell(2), QString());
    EXPECT_EQ(frame.listview->model()->rowCount(), 2);
}

TEST_F(RescardCurrViewTest, the_frame_is_built_once_and_kept_for_the_same_mode)
{
    TfmRescardCurrView dialog;
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmInvoice);
    TfrListView *first = dialog.CurrViewFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->listview->VisibleColumnCount(), 0); // no dataset yet: not set up
    dialog.SetDataSet(&totals);
    // Read through the pointer taken before the dataset arrived, so the existing frame must gain
    // the five columns.
    EXPECT_EQ(first->listview->VisibleColumnCount(), 5);
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmInvoice);
    EXPECT_EQ(dialog.CurrViewFrame(), first);
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmRescard);
    // After a real mode change only a non-null frame is required; first is not used again.
    EXPECT_NE(dialog.CurrViewFrame(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Res Card Totals"));
}

TEST_F(RescardCurrViewTest, an_unknown_mode_raises)
{
    TfmRescardCurrView dialog;
    try {
        // 7 matches none of the three modes used above, and the cast gets it past the compiler.
        dialog.SetRescardCurrentViewMode(static_cast<TResCurrentViewMode>(7));
        // Reached only if nothing was thrown; without it a silent return would pass.
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("RescardCurrentViewMode type is unknown"));
    }
}

} // namespace
