/*
 * Puts a grid over a one-row dataset into a probe form and checks that its columns share the
 * viewport width and that header clicks and title texts reach the right column. The fixture builds
 * the dataset, then the form, then the grid between them. Each test shows the form itself and
 * waits for exposure, because widths and click positions mean little before the layout has run.
 */
#include "ui/vldbgrid.h"

#include "probeforms.h"

#include "data/dataset/dataset.h"
#include "ui/formtexts.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HeaderGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 40);
        defs.add("CITY", ftString, 20);
        m_rows.setFieldDefs(defs);
        m_rows.createDataSet();
        m_rows.append();
        m_rows.fieldByName("ID").setAsLargeInt(1);
        m_rows.fieldByName("NAME").setAsString("Ann");
        m_rows.post();
        m_rows.mergeChangeLog();
        m_form = std::make_unique<ProbeForm>();
        m_grid = new TVLDBGrid(m_rows, m_form.get());
        m_grid->setObjectName("gResults");
        m_form->layout()->addWidget(m_grid);
    }

    int columnsWidth() const
    {
        int sum = 0;
        for (int i = 0; i < m_grid->horizontalHeader()->count(); ++i)
            sum += m_grid->columnWidth(i);
        return sum;
    }

    // Starts from INT_MAX so that the first column replaces it.
    int narrowest() const
    {
        int least = INT_MAX;
        for (int i = 0; i < m_grid->horizontalHeader()->count(); ++i)
            least = qMin(least, m_grid->columnWidth(i));
        return least;
    }

    // Declared before the form, so it is destroyed after it: the grid goes with the form while its
    // rows still exist.
    DataSet m_rows;
    std::unique_ptr<ProbeForm> m_form;
    // Owned by the form, its Qt parent.
    TVLDBGrid *m_grid = nullptr;
};

TEST_F(HeaderGrid, columns_fill_the_width_after_every_resize_and_none_gets_under_five_pixels)
{
    // Uneven widths, 40 : 120 : 60, make it visible whether the spread keeps proportions.
    m_grid->setColumnWidth(0, 40);
    m_grid->setColumnWidth(1, 120);
    m_grid->setColumnWidth(2, 60);
    m_form->resize(400, 200);
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    EXPECT_TRUE(m_grid->AutoResize());
    EXPECT_EQ(columnsWidth(), m_grid->viewport()->width());
    EXPECT_GT(m_grid->columnWidth(1), m_grid->columnWidth(2)); // proportions kept

    // Ends by widening from 30 to 500, so columns squeezed to their minimum have to grow again.
    for (int width : {700, 250, 60, 30, 500}) {
        SCOPED_TRACE(width);
        m_form->resize(width, 200);
        QCoreApplication::processEvents();
        EXPECT_GE(narrowest(), TVLDBGrid::MinColumnWidth);
        // Below three minimum widths the columns cannot fit, so the minimum wins and the sum is
        // not checked.
        if (m_grid->viewport()->width() >= 3 * TVLDBGrid::MinColumnWidth) {
            EXPECT_EQ(columnsWidth(), m_grid->viewport()->width());
        }
    }

    // Dragging a section keeps that width and re-spreads the others.
    m_grid->horizontalHeader()->resizeSection(0, 100);
    EXPECT_EQ(m_grid->columnWidth(0), 100);
    EXPECT_EQ(columnsWidth(), m_grid->viewport()->width());
}

TEST_F(HeaderGrid, section_clicks_are_reported_and_a_title_row_renames_its_column)
{
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    QSignalSpy clicks(m_grid, &TVLDBGrid::OnHeaderSectionClick);
    QHeaderView *header = m_grid->horizontalHeader();
    // Centre of the third section in viewport coordinates, which the click below expects.
    const QPoint inThird(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inThird);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);

    // The row matches the grid by name whatever the case, and its 2 counts columns from 1, so
    // section 1 is renamed.
    EXPECT_TRUE(FormTexts::ApplyRow(m_form.get(), {"GRESULTS", "TITLE.CAPTION", 2, "Nom"}, "fmProbe"));
    EXPECT_EQ(m_grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nom"));
}

} // namespace
