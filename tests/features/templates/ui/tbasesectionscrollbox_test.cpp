/*
 * Checks that a scrolled panel shifts element positions by its scroll offset on loading and shifts
 * them back on saving, and that a broken load leaves a usable state behind. Stored bytes are made
 * and reread by separate viewer sections, which show the positions as stored.
 */
#include "features/templates/ui/tbasesectionscrollbox.h"

#include "features/templates/client/sections/sectionreaderror.h"
#include "features/templates/client/sections/tsdshape.h"

#include <QBuffer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

/// A designer panel scrolled 40 pixels right and 25 down over a page larger than itself.
class SectionScrollBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        auto *page = new QWidget;
        page->setFixedSize(2000, 2000);
        // Without a page larger than the panel the scroll bars would have no range, and the values
        // set below would be clamped to 0.
        m_box.setWidget(page);
        m_box.resize(300, 200);
        m_box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_box));
        m_box.horizontalScrollBar()->setValue(40);
        m_box.verticalScrollBar()->setValue(25);
        ASSERT_EQ(m_box.horizontalScrollBar()->value(), 40);
    }
    void TearDown() override { SectionDesigner::SetScreenResolution({}); }

    static QByteArray shapeAt(int left, int top)
    {
        SectionModel design(SectionModel::Role::Viewer);
        TSDElement &shape = design.AddElement(ctShape);
        shape.Left = left;
        shape.Top = top;
        return design.SaveToBytes();
    }

    TBaseSectionScrollBox m_box{SectionModel::Role::Designer};
};

TEST_F(SectionScrollBoxTest, loads_and_saves_through_its_own_scroll_position)
{
    // Stored 106 and 125 become 106 - 40 = 66 and 125 - 25 = 100; saving adds the same offsets
    // again.
    m_box.LoadFromBytes(shapeAt(106, 125));
    ASSERT_EQ(m_box.Section().GetSDControlCount(), 1);
    EXPECT_EQ(m_box.Section().GetSDControls(0)->Left, 66);
    EXPECT_EQ(m_box.Section().GetSDControls(0)->Top, 100);

    QByteArray saved;
    QBuffer buffer(&saved);
    buffer.open(QIODevice::WriteOnly);
    m_box.SaveToStream(buffer);
    SectionModel reread(SectionModel::Role::Viewer);
    reread.LoadFromBytes(saved);
    EXPECT_EQ(reread.GetSDControls(0)->Left, 106);
    EXPECT_EQ(reread.GetSDControls(0)->Top, 125);
}

TEST_F(SectionScrollBoxTest, a_failed_load_keeps_what_was_read_and_reports_the_error)
{
    const QByteArray whole = shapeAt(106, 125);
    // The cut falls five bytes into this keyword, which comes after the shape, so the shape is
    // complete when reading fails.
    const QByteArray truncated = whole.left(whole.indexOf("DESIGNSCREENWIDTH") + 5);
    EXPECT_THROW(m_box.LoadFromBytes(truncated), SectionReadError);
    EXPECT_EQ(m_box.Section().GetSDControlCount(), 1);
    EXPECT_TRUE(m_box.Section().IsDamaged());
}
