/*
 * Checks a grid element's column headers, its lower limit for the row count, and its drawing as an
 * empty white box with a black frame. The drawing is tested by painting on a red image and
 * searching its pixels.
 */
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/tsdgrid.h"
#include "sectiontestsupport.h"

#include <QPainter>

using GridElementTest = Screen96Test;

TEST_F(GridElementTest, a_grid_heads_its_columns_from_its_fields_stores_no_negative_row_count_and_draws_an_empty_box)
{
    TSDGrid grid;
    EXPECT_EQ(grid.Caption, QStringLiteral("GRID"));
    ASSERT_EQ(grid.ColumnCount(), 5);
    const struct
    {
        const char *fields;
        QStringList headers;
    } cases[] = {
        {"NAME;PHONE;CITY", {"NAME", "PHONE", "CITY", "", ""}},
        {"A;B;C;D;E;F;G", {"A", "B", "C", "D", "E"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        grid.SetFields(QString::fromLatin1(c.fields));
        EXPECT_EQ(grid.ColumnHeaders, c.headers);
    }
    grid.SetMaxRows(-3);
    EXPECT_EQ(grid.MaxRows, 0);

    // 96 x 48 pixels at (96, 48) on a 96 ppi screen, drawn at 300 ppi with offsets of half an inch and an inch.
    grid.Left = 96;
    grid.Top = 48;
    grid.Width = 96;
    grid.Height = 48;
    QImage canvas(800, 700, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        painter.setPen(Qt::green);
        painter.setBrush(Qt::blue);
        SectionModel section;
        SectionOutput(section).DrawElementToCanvas(grid, painter, 300, 300, 0.5, 1.0);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::green)) << "the canvas's pen and brush come back";
        EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
    }
    // Grows from a null rectangle to the bounds of the black pixels.
    QRect black;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) == qRgb(0, 0, 0))
                black |= QRect(x, y, 1, 1);
        }
    }
    // Left is 96 / 96 + 0.5 = 1.5 inches, so 450 pixels; top is 0.5 + 1 inches, also 450. The size
    // is 300 by 150, so the last pixels are 749 and 599.
    EXPECT_EQ(black, QRect(QPoint(450, 450), QPoint(749, 599)));
    EXPECT_EQ(canvas.pixel(600, 520), qRgb(255, 255, 255)) << "an empty white box";
}
