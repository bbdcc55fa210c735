/*
 * Checks where rulers paint their ticks and numbers, and how a scroll offset in pixels relates to
 * a position in inches or centimeters. Ticks are read from a grabbed image along one line at a
 * chosen depth: the deeper the line, the fewer ticks are long enough to cross it. The last test
 * attaches two rulers to a designer and follows a change of unit and of scrolling from the
 * designer to both.
 */
#include "features/templates/ui/sections/tsectionruler.h"

#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/tsectiondesigner.h"

#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

/// Rulers on a 96-pixel-per-inch screen, read from what they paint.
class SectionRulerTest : public ::testing::Test
{
protected:
    void SetUp() override { SectionDesigner::SetScreenResolution([](bool) { return 96; }); }
    void TearDown() override { SectionDesigner::SetScreenResolution({}); }

    /// The places along the ruler where the painted line `depth` pixels in from its tick edge is black.
    static std::vector<int> blackAt(TSectionRuler &ruler, int depth)
    {
        const QImage image = ruler.grab().toImage();
        const bool horizontal = ruler.RulerType() == TSecRulerType::rtHorizontal;
        std::vector<int> places;
        const int length = horizontal ? image.width() : image.height();
        for (int at = 0; at < length; ++at) {
            // Ticks grow from the bottom edge of a horizontal ruler and from the right edge of a
            // vertical one. In a ruler 14 pixels thick, depth 10 reads row or column 3.
            const QPoint pixel = horizontal ? QPoint(at, image.height() - 1 - depth) : QPoint(image.width() - 1 - depth, at);
            if (qGray(image.pixel(pixel)) < 128)
                places.push_back(at);
        }
        return places;
    }
    // The end is exclusive: every(5, 6, 200) gives 5, 11 and so on up to 197.
    static std::vector<int> every(int first, int step, int below)
    {
        std::vector<int> places;
        for (int at = first; at < below; at += step)
            places.push_back(at);
        return places;
    }
};

TEST_F(SectionRulerTest, inch_and_centimeter_ticks_at_96_pixels_per_inch_scrolled_by_37_pixels)
{
    struct RulerCase
    {
        const char *name;
        TSecRulerType type;
        TScaleType scale;
        int startAtPix;
        // Expected places at depth 0, 6 and 10. An empty `all` means that only the number of ticks
        // at depth 0 is checked.
        std::vector<int> all, long8, units;
    };
    // Scrolling by 37 moves the inch ticks from 96 and 192 to 59 and 155. The first 6-pixel tick
    // still in view is 42, seen at 5, and the first quarter is 48, seen at 11. A centimeter is 96
    // / 2.54 = 37.8 pixels, so its ticks round to 38, 76, 113 and so on.
    const RulerCase cases[] = {
        {"inches", TSecRulerType::rtHorizontal, TScaleType::stInches, 0, every(0, 6, 200), every(0, 24, 200),
         {0, 96, 192}},
        {"inches scrolled", TSecRulerType::rtHorizontal, TScaleType::stInches, 37, every(5, 6, 200), every(11, 24, 200),
         {59, 155}},
        {"vertical inches scrolled", TSecRulerType::rtVertical, TScaleType::stInches, 37, every(5, 6, 200),
         every(11, 24, 200), {59, 155}},
        {"centimeters", TSecRulerType::rtHorizontal, TScaleType::stCentimeters, 0, {}, {}, {0, 38, 76, 113, 151, 189}},
        {"centimeters scrolled", TSecRulerType::rtHorizontal, TScaleType::stCentimeters, 37, {}, {},
         {1, 39, 76, 114, 152, 190}},
    };
    for (const RulerCase &rulerCase : cases) {
        TSectionRuler ruler;
        ruler.SetRulerType(rulerCase.type);
        ruler.SetScaleType(rulerCase.scale);
        // Digits are dark as well and would be read as ticks.
        ruler.SetShowNumerics(false);
        ruler.resize(rulerCase.type == TSecRulerType::rtHorizontal ? QSize(200, 14) : QSize(14, 200));
        ruler.SetStartAtPix(rulerCase.startAtPix);
        // Unit ticks are 12 pixels long, quarter ticks 8 and the others 4.
        EXPECT_EQ(blackAt(ruler, 10), rulerCase.units) << rulerCase.name;
        // In centimeters, ticks 0 to 52 are in view unscrolled and ticks 10 to 62 when scrolled by
        // 37, which makes 53 both times.
        if (!rulerCase.all.empty()) {
            EXPECT_EQ(blackAt(ruler, 0), rulerCase.all) << rulerCase.name;
            EXPECT_EQ(blackAt(ruler, 6), rulerCase.long8) << rulerCase.name;
        } else {
            // Ten parts to the centimeter, 3.78 pixels apart: 53 ticks in 200 pixels either way.
            EXPECT_EQ(blackAt(ruler, 0).size(), 53u) << rulerCase.name;
        }
    }
}

TEST_F(SectionRulerTest, numbers_stand_two_pixels_after_their_unit_and_start_converts_between_pixels_and_units)
{
    TSectionRuler ruler;
    ruler.resize(200, 14);
    ruler.SetStartAtPix(48);
    EXPECT_EQ(ruler.StartAt(), 0.5);
    // Unit 0 stands at 0 - 48 + 2 = -46 and is listed although it starts left of the ruler; units
    // 1 and 2 follow at 50 and 146, and unit 3 at 242 is past the width of 200.
    const std::vector<TSectionRuler::Number> numbers = ruler.Numbers();
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0].at, QPoint(-46, 0));
    EXPECT_EQ(numbers[1].at, QPoint(50, 0));
    EXPECT_EQ(numbers[1].text, QStringLiteral("1"));

    ruler.SetStartAt(1.5);
    EXPECT_EQ(ruler.StartAtPix(), 144);
    ruler.SetScaleType(TScaleType::stCentimeters);
    EXPECT_EQ(ruler.PartsPerUnit(), 10);
    ruler.SetStartAt(2.54);
    EXPECT_EQ(ruler.StartAtPix(), 96);
}

TEST_F(SectionRulerTest, the_designers_rulers_take_its_unit_and_follow_its_scrolling)
{
    // The rulers above and beside the designer, as the windows that host one place them.
    QWidget host;
    // Widgets added to this layout become children of the host, which deletes them when it goes
    // out of scope.
    auto *grid = new QGridLayout(&host);
    grid->setSpacing(0);
    auto *horizontal = new TSectionRuler;
    auto *vertical = new TSectionRuler;
    vertical->SetRulerType(TSecRulerType::rtVertical);
    horizontal->setFixedHeight(14);
    vertical->setFixedWidth(14);
    auto *designer = new TSectionDesigner;
    grid->addWidget(horizontal, 0, 1);
    grid->addWidget(vertical, 1, 0);
    grid->addWidget(designer, 1, 1);
    host.resize(640, 260);
    // The page of 720 by 288 pixels is larger than the host of 640 by 260, which gives both scroll
    // bars a range; a scroll bar clamps its value to that range.
    designer->SetMaxWidthInch(7.5);
    designer->SetMaxHeightInch(3);
    designer->SetHorzRuler(horizontal);
    designer->SetVertRuler(vertical);
    static_cast<TSDText *>(designer->AddControl(TScaleType::stInches, ctText, 0.25, 0.25, 2, 0.25))->Caption =
        QStringLiteral("\u00ABAgency Name\u00BB");
    designer->AddControl(TScaleType::stInches, ctShape, 0.2, 0.2, 2.5, 0.4);
    // The unit changes only after the rulers are attached, so their new scale must have come from
    // the designer.
    designer->SetScaleType(TScaleType::stCentimeters);
    EXPECT_EQ(horizontal->ScaleType(), TScaleType::stCentimeters);
    EXPECT_EQ(vertical->ScaleType(), TScaleType::stCentimeters);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    designer->horizontalScrollBar()->setValue(37);
    designer->verticalScrollBar()->setValue(20);
    EXPECT_EQ(horizontal->StartAtPix(), 37);
    EXPECT_EQ(vertical->StartAtPix(), 20);
    const QString folder = QDir::temp().filePath(QStringLiteral("kestrovane-section-designer"));
    QDir().mkpath(folder);
    // The picture stays in the temporary folder; the test checks only that it could be written,
    // not what it shows.
    EXPECT_TRUE(host.grab().save(folder + QStringLiteral("/designer-with-rulers.png")));
}
