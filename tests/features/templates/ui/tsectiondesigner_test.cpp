/*
 * Drives a section designer with simulated mouse, key and menu events and checks the outcome in
 * the elements' fields, in their widgets on the page, and in the selection with its sizers. An
 * element's Left and Top count from the visible area while its widget keeps the design position,
 * so the two agree only while the designer is not scrolled. Where a test writes element fields
 * directly, a call of Changed or RealignSizers usually follows, because such a write bypasses the
 * designer. The expected pixel numbers rest on the 96 pixels per inch that the fixture sets before
 * it creates the designer.
 */
#include "features/templates/ui/sections/tsectiondesigner.h"

#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/placementsetup.h"
#include "features/templates/ui/sections/tfmcompalign.h"
#include "ui/velorctl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

/// A designer of 800 x 300 pixels on a 96-pixel-per-inch screen, shown offscreen.
class SectionDesignerTest : public ::testing::Test
{
protected:
    // The resolution is set before the designer exists, so nothing is ever measured with the
    // machine's own one; half an inch is then 48 pixels everywhere. The window must be exposed
    // before mouse events and screenshots make sense, and a failure here skips the test body.
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        m_designer = std::make_unique<TSectionDesigner>();
        m_designer->resize(800, 300);
        m_designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_designer.get()));
    }
    void TearDown() override
    {
        // The designer goes first, so it never lives on with the resolution function taken away.
        m_designer.reset();
        SectionDesigner::SetScreenResolution({});
    }

    // Places an element in inches; a width or height of -1 keeps the size the kind has by itself.
    // The designer owns the result and selects it alone, so tests that need an empty selection
    // must deselect afterwards.
    TSDElement *add(TChildControl kind, double left, double top, double width, double height)
    {
        return m_designer->AddControl(TScaleType::stInches, kind, left, top, width, height);
    }
    QWidget *view(const TSDElement *element) const { return m_designer->ElementView(element); }
    // Read from the element's fields, not from its widget, so the left and top shift when the
    // designer scrolls.
    static QRect box(const TSDElement *element)
    {
        return QRect(element->Left, element->Top, element->Width, element->Height);
    }
    void click(const TSDElement *element, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The point (3, 3) belongs to the element's widget, so whatever lies above that spot on
        // the page does not matter to where the event is sent.
        QTest::mouseClick(view(element), Qt::LeftButton, modifiers, QPoint(3, 3));
    }
    /// Presses at (3, 3) of the element, moves by `by` and releases there.
    void drag(QWidget *widget, QPoint by)
    {
        // The points are relative to the widget at the time of each call. The distance therefore
        // equals `by` only if the widget stays put until the release, as the resize by exactly
        // (30, 20) further down confirms.
        const QPoint from(3, 3);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(widget, from + by / 2);
        QTest::mouseMove(widget, from + by);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, from + by);
    }
    // The point (700, 250) has to stay free of elements in each test that uses it; an element
    // placed there would be covered by the page click without the test noticing.
    void clickEmptyPage() { QTest::mouseClick(m_designer->Page(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 250)); }
    void rightClick(const TSDElement *element)
    {
        // Sends the context menu event itself rather than a right-button click. It is handled
        // before sendEvent returns, so the menu has to open without blocking for the caller to go
        // on and pick an item.
        QWidget *widget = view(element);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), widget->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(widget, &event);
    }
    // Compares the whole text exactly and gives null when no item has it.
    QAction *menuItem(const QString &text) const
    {
        for (QAction *action : m_designer->PopupMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // Picks an item of the open menu with a real click and waits until the menu has closed, so
    // that later keys and clicks reach the designer again. A failed assertion leaves this helper
    // only; the calling test continues.
    void chooseFromMenu(const QString &text)
    {
        QMenu *menu = m_designer->PopupMenu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction *action = menuItem(text);
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
    // Writes to a fixed folder under the temporary directory, where a later run overwrites the
    // pictures of the same step. The number in front of the step name keeps them in order.
    void screenshot(const QString &step)
    {
        const QString folder = QDir::temp().filePath(QStringLiteral("kestrovane-section-designer"));
        QDir().mkpath(folder);
        EXPECT_TRUE(m_designer->grab().save(folder + QLatin1Char('/') + step + QStringLiteral(".png")));
    }

    std::unique_ptr<TSectionDesigner> m_designer;
};

TEST_F(SectionDesignerTest, adds_elements_at_their_inches_in_either_unit_and_nothing_of_an_unknown_kind)
{
    // 0.5 inch x 96 = 48 pixels. The centimeter call gives the same box because 1.27 / 2.54 = 0.5
    // and 2.54 / 2.54 = 1.
    const TSDElement *inches = add(ctGraphic, 0.5, 0.5, 1, 1);
    EXPECT_EQ(box(inches), QRect(48, 48, 96, 96));
    const TSDElement *cm = m_designer->AddControl(TScaleType::stCentimeters, ctGraphic, 1.27, 1.27, 2.54, 2.54);
    EXPECT_EQ(box(cm), QRect(48, 48, 96, 96));
    // With -1 for both sizes the position is still taken, 1 inch being 96 pixels. The size is
    // compared with a fresh TSDShape, so a new default size needs no change here.
    const TSDElement *ownSize = add(ctShape, 1, 1, -1, -1);
    EXPECT_EQ(box(ownSize), QRect(96, 96, TSDShape().Width, TSDShape().Height));
    ASSERT_EQ(m_designer->Selection().size(), 1u) << "a new element is selected alone";
    EXPECT_EQ(m_designer->Selection().front(), ownSize);
    EXPECT_EQ(m_designer->Sizers().Count(), 8);

    // Kinds just outside the accepted range on both sides give null and leave the section at the
    // three elements added above.
    EXPECT_EQ(m_designer->AddControl(TScaleType::stInches, 8, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(m_designer->AddControl(TScaleType::stInches, -1, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(m_designer->Section().GetSDControlCount(), 3);
}

// One long session in which each step starts from what the step before left behind: positions,
// list order and the closed palette are all reused, so moving or dropping a step changes the
// numbers expected later.
TEST_F(SectionDesignerTest, a_person_places_drags_resizes_aligns_restacks_and_deletes_and_read_only_refuses_it)
{
    QSignalSpy changes(m_designer.get(), &TSectionDesigner::OnChange);
    auto *text = static_cast<TSDText *>(add(ctText, 1, 0.5, 1, 0.25));
    text->Caption = QStringLiteral("Agency name");
    TSDElement *shape = add(ctShape, 3, 0.5, 1, 0.5);
    auto *picture = static_cast<TSDImage *>(add(ctGraphic, 5, 0.5, 0.5, 0.5));
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::red);
    picture->Picture.setBitmap(logo);
    // The caption and the picture were written straight into the elements, so the designer is told
    // before the screenshot is taken.
    m_designer->Changed();
    screenshot(QStringLiteral("1-added"));

    // The text dragged 200 pixels left stops at the section's left edge; its top stays.
    drag(view(text), QPoint(-200, 0));
    // The text starts at 96, and 96 - 200 = -104 is held at 0.
    EXPECT_EQ(box(text), QRect(0, 48, 96, 24));
    EXPECT_EQ(view(text)->pos(), QPoint(0, 48));
    screenshot(QStringLiteral("2-dragged"));

    // The shape alone selected, its bottom-right sizer dragged by (30, 20).
    click(shape);
    // The shape has to be the lone selection, as a sizer resizes nothing when several elements are
    // selected.
    ASSERT_EQ(m_designer->Selection(), std::vector<TSDElement *>{shape});
    drag(m_designer->Sizers().Find(view(shape), TSizerType::szSE), QPoint(30, 20));
    // The left edge stays at 3 x 96 = 288, the width becomes 96 + 30 = 126 and the height 48 + 20
    // = 68. The next check shows that the sizer follows to the new corner.
    EXPECT_EQ(box(shape), QRect(288, 48, 126, 68));
    EXPECT_EQ(m_designer->Sizers().Find(view(shape), TSizerType::szSE)->pos(), QPoint(288 + 126 - 1, 48 + 68 - 1));
    screenshot(QStringLiteral("3-resized"));

    // All three selected, the text first: each button of the Align palette lines them up on it.
    click(text);
    // The order of the clicks matters: the selection keeps it, and the element selected first is
    // the one the others are lined up on.
    click(shape, Qt::ControlModifier);
    click(picture, Qt::ControlModifier);
    ASSERT_EQ(m_designer->Selection(), (std::vector<TSDElement *>{text, shape, picture}));
    m_designer->ShowAlignPalette();
    TfmCompAlign *palette = m_designer->AlignPalette();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    // Expected top-left corners after one button. On the text, btnRightEdges gives 20 + 96 = 116,
    // so the shape goes to 116 - 126 = -10 and the picture to 116 - 48 = 68. btnVertCenters takes
    // 30 + 12 = 42, so the shape goes to 42 - 34 = 8. Unlike a drag, aligning may leave an element
    // at a negative position.
    struct AlignCase
    {
        const char *button;
        QPoint shape, picture, text;
    };
    // Before each: text (20, 30) 96 x 24, shape (200, 60) 126 x 68, picture (500, 10) 48 x 48.
    const AlignCase cases[] = {
        {"btnLeftEdges", {20, 60}, {20, 10}, {20, 30}},   {"btnTops", {200, 30}, {500, 30}, {20, 30}},
        {"btnRightEdges", {-10, 60}, {68, 10}, {20, 30}}, {"btnBottoms", {200, -14}, {500, 6}, {20, 30}},
        {"btnHorizCenters", {5, 60}, {44, 10}, {20, 30}}, {"btnVertCenters", {200, 8}, {500, 18}, {20, 30}},
        {"btnSpaceHoriz", {260, 60}, {500, 10}, {20, 30}}, {"btnSpaceVert", {200, 60}, {500, 10}, {20, 35}},
    };
    // The two spacing buttons do not use the text as the anchor but order the elements by position
    // and move the middle one. Horizontally that is the shape, at (20 + 500) / 2 = 260; vertically
    // the tops are 10, 30 and 60, so the text itself moves to (10 + 60) / 2 = 35.
    for (const AlignCase &alignCase : cases) {
        // Each button starts from the same positions, otherwise it would work on the result of the
        // one before. The sizes are left over from the drag and resize steps above.
        text->Left = 20, text->Top = 30;
        shape->Left = 200, shape->Top = 60;
        picture->Left = 500, picture->Top = 10;
        m_designer->RealignSizers();
        QToolButton *button = palette->Button(QLatin1String(alignCase.button));
        ASSERT_NE(button, nullptr) << alignCase.button;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(QPoint(shape->Left, shape->Top), alignCase.shape) << alignCase.button;
        EXPECT_EQ(QPoint(picture->Left, picture->Top), alignCase.picture) << alignCase.button;
        EXPECT_EQ(QPoint(text->Left, text->Top), alignCase.text) << alignCase.button;
        // Nothing is scrolled here, so the widget's position must equal the element's Left and
        // Top.
        EXPECT_EQ(view(shape)->pos(), alignCase.shape) << alignCase.button;
        screenshot(QStringLiteral("4-") + QLatin1String(alignCase.button));
    }
    palette->close();

    // The shape to the back and the text to the front through their pop-up menus; the pop-up keeps a
    // selection it is part of, so the page is clicked first and then each alone.
    clickEmptyPage();
    click(shape);
    rightClick(shape);
    ASSERT_EQ(m_designer->Selection(), std::vector<TSDElement *>{shape});
    chooseFromMenu(QStringLiteral("Send To Back"));
    // Index 0 of the section is the back and the highest index the front, so the order is now
    // shape, text, picture.
    EXPECT_EQ(m_designer->Section().GetSDControls(0), shape);
    clickEmptyPage();
    // Nothing is selected at this point, so the context menu event itself has to select the text
    // for the menu command to act on it.
    rightClick(text);
    chooseFromMenu(QStringLiteral("Send To Front"));
    EXPECT_EQ(m_designer->Section().GetSDControls(2), text);
    // Qt draws later children of a widget above earlier ones, so the index among the page's
    // children tells which view is on top.
    EXPECT_EQ(m_designer->Page()->children().indexOf(view(text)) > m_designer->Page()->children().indexOf(view(picture)),
              true)
        << "texts stay above pictures";
    screenshot(QStringLiteral("5-restacked"));

    // The picture deleted with the Delete key: the last element is selected after it.
    click(picture);
    // The key goes to the designer, not to the element's widget, and works on the selection.
    QTest::keyClick(m_designer.get(), Qt::Key_Delete);
    ASSERT_EQ(m_designer->Section().GetSDControlCount(), 2);
    // The picture has been deleted, so its pointer may be compared from here on but not followed.
    EXPECT_EQ(m_designer->Section().IndexOf(picture), -1);
    // The list was shape, picture, text after the restacking, which makes the text the last one
    // left.
    EXPECT_EQ(m_designer->Selection(), std::vector<TSDElement *>{text});
    screenshot(QStringLiteral("6-deleted"));

    // Read-only: nothing is selected, moved, resized, aligned, restacked or deleted, and nothing changes.
    m_designer->SetReadOnly(true);
    EXPECT_TRUE(m_designer->Selection().empty());
    EXPECT_EQ(m_designer->Sizers().Count(), 0);
    // Counted after the switch to read-only, so that a signal from earlier steps does not enter
    // the comparison at the end.
    const qsizetype changesBefore = changes.size();
    const QRect textBefore = box(text);
    const QRect shapeBefore = box(shape);
    click(text);
    click(shape, Qt::ControlModifier);
    EXPECT_TRUE(m_designer->Selection().empty());
    drag(view(text), QPoint(40, 40));
    EXPECT_EQ(box(text), textBefore);
    m_designer->ShowAlignPalette();
    EXPECT_FALSE(palette->isVisible());
    EXPECT_FALSE(palette->Button(QStringLiteral("btnLeftEdges"))->isEnabled());
    // Calls the methods directly, since the disabled palette buttons alone would not show that the
    // designer itself refuses the work.
    m_designer->SelectAllCtrls();
    m_designer->CompAlignLeftEdges();
    EXPECT_EQ(box(shape), shapeBefore);
    rightClick(shape);
    EXPECT_FALSE(menuItem(QStringLiteral("Delete"))->isEnabled());
    // The menu still opens in a read-only designer. Choosing an item also closes it before the key
    // presses below.
    chooseFromMenu(QStringLiteral("Send To Back"));
    EXPECT_EQ(m_designer->Section().GetSDControls(0), shape);
    EXPECT_EQ(m_designer->Section().GetSDControls(1), text);
    QTest::keyClick(m_designer.get(), Qt::Key_Delete);
    QTest::keyClick(m_designer.get(), Qt::Key_Up);
    EXPECT_EQ(m_designer->Section().GetSDControlCount(), 2);
    EXPECT_TRUE(m_designer->Selection().empty());
    EXPECT_EQ(changes.size(), changesBefore);
    screenshot(QStringLiteral("7-read-only"));
}

TEST_F(SectionDesignerTest, up_and_down_arrows_add_the_previous_and_the_next_element_wrapping_round_the_list)
{
    TSDElement *first = add(ctShape, 0, 0, 0.5, 0.5);
    TSDElement *second = add(ctShape, 1, 0, 0.5, 0.5);
    TSDElement *third = add(ctShape, 2, 0, 0.5, 0.5);
    // Adding leaves the newest element selected, which would change where the first arrow key
    // starts.
    m_designer->DeselectAllCtrls();
    QTest::keyClick(m_designer.get(), Qt::Key_Down);
    EXPECT_EQ(m_designer->Selection(), std::vector<TSDElement *>{first}) << "an empty selection takes the first";
    QTest::keyClick(m_designer.get(), Qt::Key_Up);
    EXPECT_EQ(m_designer->Selection(), (std::vector<TSDElement *>{first, third})) << "before the first is the last";

    m_designer->DeselectAllCtrls();
    click(second);
    QTest::keyClick(m_designer.get(), Qt::Key_Down);
    EXPECT_EQ(m_designer->Selection(), (std::vector<TSDElement *>{second, third}));
    // The step is taken from the third element, the one selected last, and wraps to the first.
    // Already selected elements stay selected, so three elements show 3 x 8 = 24 sizers.
    QTest::keyClick(m_designer.get(), Qt::Key_Down);
    EXPECT_EQ(m_designer->Selection(), (std::vector<TSDElement *>{second, third, first})) << "after the last, the first";
    EXPECT_EQ(m_designer->Sizers().Count(), 24);
}

TEST_F(SectionDesignerTest, deleting_and_restacking_an_empty_selection_change_nothing)
{
    TSDElement *first = add(ctShape, 0, 0, 0.5, 0.5);
    TSDElement *second = add(ctText, 1, 0, 0.5, 0.5);
    m_designer->DeselectAllCtrls();
    // Created after the two elements are added, so the count covers only the calls that follow.
    QSignalSpy changes(m_designer.get(), &TSectionDesigner::OnChange);
    m_designer->DeleteSelectedCtrls();
    QTest::keyClick(m_designer.get(), Qt::Key_Delete);
    m_designer->SendToFrontClick();
    m_designer->SendToBackClick();
    m_designer->CompAlignSpaceHoriz();
    EXPECT_EQ(m_designer->Section().GetSDControlCount(), 2);
    EXPECT_EQ(m_designer->Section().GetSDControls(0), first);
    EXPECT_EQ(m_designer->Section().GetSDControls(1), second);
    EXPECT_TRUE(m_designer->Selection().empty());
    EXPECT_EQ(changes.size(), 0);

    // Deleting the last element leaves an empty selection and still tells of the change.
    click(first);
    click(second, Qt::ControlModifier);
    m_designer->DeleteSelectedCtrls();
    EXPECT_TRUE(m_designer->IsEmpty());
    EXPECT_TRUE(m_designer->Selection().empty());
    // One signal covers the whole deletion, not one for each element, and the two selecting clicks
    // add none.
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(SectionDesignerTest, ctrl_click_toggles_an_element_and_shift_click_and_right_button_select_nothing)
{
    TSDElement *first = add(ctShape, 0, 0, 0.5, 0.5);
    TSDElement *second = add(ctShape, 1, 0, 0.5, 0.5);
    m_designer->DeselectAllCtrls();
    // Starts from an empty selection, so a shift-click or right-button click that selected
    // something would show up here.
    click(first, Qt::ShiftModifier);
    QTest::mouseClick(view(second), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(m_designer->Selection().empty());
    click(first);
    click(second, Qt::ControlModifier);
    click(first, Qt::ControlModifier);
    EXPECT_EQ(m_designer->Selection(), std::vector<TSDElement *>{second});
    EXPECT_EQ(m_designer->Sizers().Count(), 8);

    // A click on an empty part of the page deselects everything.
    clickEmptyPage();
    EXPECT_TRUE(m_designer->Selection().empty());
}

TEST_F(SectionDesignerTest, a_sizer_resizes_only_a_lone_selection_and_turns_an_element_over_past_its_far_edge)
{
    // The size is written by hand in whole pixels, which gives the box (96, 96, 50, 40) for the
    // sums below.
    TSDElement *element = add(ctShape, 1, 1, 0, 0);
    element->Width = 50;
    element->Height = 40;
    m_designer->RealignSizers();
    // The west handle dragged 80 pixels right: 30 wide, its old right edge now its left.
    drag(m_designer->Sizers().Find(view(element), TSizerType::szW), QPoint(80, 0));
    // The right edge is at 96 + 50 = 146. The left edge moves to 96 + 80 = 176, which is 30 past
    // it, so the box turns over to start at 146 with a width of 30.
    EXPECT_EQ(box(element), QRect(146, 96, 30, 40));
    // The north-west handle dragged past the section's corner stops the element at (0, 0).
    drag(m_designer->Sizers().Find(view(element), TSizerType::szNW), QPoint(-400, -300));
    // Only the position is held at 0; the size takes the whole drag, 30 + 400 = 430 and 40 + 300 =
    // 340.
    EXPECT_EQ(QPoint(element->Left, element->Top), QPoint(0, 0));
    EXPECT_EQ(QSize(element->Width, element->Height), QSize(430, 340));

    // Released with Ctrl held, the resize leaves the element as it was.
    const QRect before = box(element);
    TControlSizer *east = m_designer->Sizers().Find(view(element), TSizerType::szE);
    // Written out instead of using drag, because the modifier has to differ between the press and
    // the release: the keys held at the release decide.
    QTest::mousePress(east, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseMove(east, QPoint(40, 2));
    QTest::mouseRelease(east, Qt::LeftButton, Qt::ControlModifier, QPoint(40, 2));
    EXPECT_EQ(box(element), before);

    // With two selected no handle resizes.
    TSDElement *other = add(ctShape, 6, 0, 0.5, 0.5);
    click(element);
    click(other, Qt::ControlModifier);
    drag(m_designer->Sizers().Find(view(element), TSizerType::szE), QPoint(30, 0));
    EXPECT_EQ(box(element), before);
}

TEST_F(SectionDesignerTest, spacing_moves_the_middle_elements_to_equal_steps_between_the_outer_ones)
{
    // Both lists are in the order the elements are added, which need not be their order on the
    // page. In the first case the lefts sort to 10, 40, 70, 100 and are already evenly spaced, so
    // nothing moves. In the last, 25 / 2 = 12.5 ends as 12.
    struct SpaceCase
    {
        std::vector<int> lefts;
        std::vector<int> spaced;
    };
    const SpaceCase cases[] = {
        {{10, 100, 40, 70}, {10, 100, 40, 70}},
        {{10, 20, 100}, {10, 55, 100}},
        {{0, 30, 50}, {0, 25, 50}},
        {{0, 3, 25}, {0, 12, 25}},
    };
    for (const SpaceCase &spaceCase : cases) {
        // The designer is shared by the cases, and elements left from one would be selected and
        // spaced along with the next.
        m_designer->Clear();
        std::vector<TSDElement *> elements;
        for (const int left : spaceCase.lefts) {
            TSDElement *element = add(ctShape, 0, 0, 0.1, 0.1);
            element->Left = left;
            elements.push_back(element);
        }
        m_designer->SelectAllCtrls();
        m_designer->CompAlignSpaceHoriz();
        for (std::size_t index = 0; index < elements.size(); ++index)
            EXPECT_EQ(elements[index]->Left, spaceCase.spaced[index]) << "element " << index;
    }
}

TEST_F(SectionDesignerTest, scrolling_keeps_design_positions_and_page_alignment_follows_the_page_width)
{
    m_designer->SetMaxWidthInch(20);
    // 20 inches x 96 = 1920, plus 8 pixels. The same 8 appear below in 7.5 x 96 + 8 = 728, but not
    // for a width of 0, where the range is 0.
    EXPECT_EQ(m_designer->HorzScrollRange(), 1928);
    TSDElement *element = add(ctShape, 2, 0, 1, 0.5);
    m_designer->horizontalScrollBar()->setValue(100);
    // A scroll bar limits its value to its range, so this confirms that the page is wide enough
    // before the sums with 100 are trusted.
    ASSERT_EQ(m_designer->horizontalScrollBar()->value(), 100);
    EXPECT_EQ(element->Left, 92) << "relative to the visible area";
    EXPECT_EQ(view(element)->pos().x(), 192) << "the design position stays";

    // The page is 7.25 x 96 = 696 pixels wide. Centered, the element is at (696 - 96) / 2 = 300,
    // less the scrolled 100 gives 200; on the right it is 600 - 100 = 500. paNone comes last to
    // show that it leaves the element where paRight put it.
    struct AlignCase
    {
        TPageAlign align;
        int left;
    };
    // At 96 pixels per inch, a page 7.25 inches wide, scrolled by 100, an element 96 wide.
    for (const AlignCase &alignCase : {AlignCase{paLeft, -100}, {paCenter, 200}, {paRight, 500}, {paNone, 500}}) {
        element->PageAlign = alignCase.align;
        m_designer->Changed();
        EXPECT_EQ(element->Left, alignCase.left) << int(alignCase.align);
    }
    element->PageAlign = paRight;
    m_designer->SetPageWidthInch(8.5);
    // 8.5 x 96 = 816, and 816 - 96 - 100 = 620. Setting the page width is enough to align again,
    // without a call of Changed.
    EXPECT_EQ(element->Left, 620);

    m_designer->SetMaxWidthInch(7.5);
    EXPECT_EQ(m_designer->HorzScrollRange(), 728);
    m_designer->SetMaxWidthInch(-3);
    EXPECT_EQ(m_designer->MaxWidthInch(), 0);
    EXPECT_EQ(m_designer->HorzScrollRange(), 0);
}

TEST_F(SectionDesignerTest, the_automatic_maximum_width_follows_the_rightmost_element)
{
    m_designer->SetAutoCalcMaxWidth(true);
    m_designer->SetMaxWidthInch(2);
    // The width set by hand has no effect while the automatic one is on; with no elements it is 0.
    // The shape below then ends at 4 + 1 = 5 inches.
    EXPECT_EQ(m_designer->MaxWidthInch(), 0);
    add(ctShape, 4, 0, 1, 0.5);
    EXPECT_EQ(m_designer->MaxWidthInch(), 5);
}

TEST_F(SectionDesignerTest, copies_its_elements_as_component_text_and_finds_a_text)
{
    auto *text = static_cast<TSDText *>(add(ctText, 0, 0, 1, 0.25));
    text->Caption = QStringLiteral("Dear \u00ABFirst Name\u00BB");
    add(ctShape, 1, 0, 1, 0.25);
    m_designer->SendComponentsToClipboard();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, m_designer->Section().ComponentText().join(QStringLiteral("\r\n")));
    // The shape was added second but its text comes first in the copy, so the copied order is not
    // the order of adding.
    EXPECT_LT(copied.indexOf(QStringLiteral("SDShape1")), copied.indexOf(QStringLiteral("SDText0")));
    EXPECT_TRUE(m_designer->TextExist(QStringLiteral("First Name")));
    EXPECT_FALSE(m_designer->TextExist(QStringLiteral("first name")));
}

TEST_F(SectionDesignerTest, a_loaded_design_shows_each_element_at_its_design_position_without_telling_of_a_change)
{
    // A separate model writes the file, so the designer sees the design for the first time when it
    // loads it.
    SectionModel saved(SectionModel::Role::Viewer);
    TSDElement &shape = saved.AddElement(ctShape);
    shape.Left = 106;
    shape.Top = 125;
    auto &text = static_cast<TSDText &>(saved.AddElement(ctTextExt));
    text.Caption = QStringLiteral("Dear \u00ABFirst Name\u00BB");
    auto &rich = static_cast<TSDRtfText &>(saved.AddElement(ctRtfText));
    // In ANSI rich text \'ab and \'bb are the codes of the same field marks that the caption above
    // writes as Unicode characters.
    rich.Rtf = QByteArrayLiteral("{\\rtf1\\ansi\\pard Terms for \\'abCity\\'bb}");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("header.sec"));
    saved.SaveToFile(file);

    // The page is made wide first, because the scroll bar could not reach 40 without a range.
    m_designer->SetMaxWidthInch(20);
    m_designer->horizontalScrollBar()->setValue(40);
    QSignalSpy changes(m_designer.get(), &TSectionDesigner::OnChange);
    m_designer->LoadFromFile1(file);
    EXPECT_EQ(changes.size(), 0);
    ASSERT_EQ(m_designer->Section().GetSDControlCount(), 3);
    const TSDElement *loaded = m_designer->Section().GetSDControls(0);
    // 106 - 40 = 66 from the visible area, while the widget below stays at 106 on the page.
    EXPECT_EQ(loaded->Left, 66);
    ASSERT_NE(view(loaded), nullptr);
    EXPECT_EQ(view(loaded)->geometry(), QRect(106, 125, shape.Width, shape.Height));
    EXPECT_EQ(m_designer->GetShapeCount(), 1);
    EXPECT_EQ(m_designer->GetTextCount(), 1);
    EXPECT_EQ(m_designer->GetRtfTextCount(), 1);

    // The handler changes the value in place. The plain text keeps the field marks, the merged
    // text replaces marks and name together, and the shape has no text to give.
    m_designer->Section().OnProcessField = [](const QString &name, QString &value) { value = name.toUpper(); };
    EXPECT_EQ(m_designer->GetSDControlPlainText(1), QStringLiteral("Dear \u00ABFirst Name\u00BB"));
    EXPECT_EQ(m_designer->GetSDControlPlainMergeText(1), QStringLiteral("Dear FIRST NAME"));
    EXPECT_EQ(m_designer->GetSDControlPlainMergeText(2), QStringLiteral("Terms for CITY"));
    EXPECT_TRUE(m_designer->GetSDControlPlainText(0).isEmpty());

    // An element asks for the selection's deletion; it happens once the events under way are handled.
    m_designer->SelectAllCtrls();
    m_designer->RequestDeleteSelected();
    EXPECT_EQ(m_designer->Section().GetSDControlCount(), 3);
    // qWaitFor handles events while it waits, which lets the postponed deletion run.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_designer->IsEmpty(); }));
}

TEST_F(SectionDesignerTest, a_double_click_opens_the_placement_set_up_read_only_in_a_read_only_designer)
{
    TSDElement *element = add(ctShape, 1, 0.5, 1, 0.5);
    for (const bool readOnly : {false, true}) {
        m_designer->SetReadOnly(readOnly);
        bool seen = false;
        // Queued before the double click, because the modal dialog keeps mouseDClick from
        // returning until it is closed. The timer fires inside the dialog's event loop, checks it
        // and cancels it; without that click the test would hang.
        QTimer::singleShot(0, m_designer.get(), [&seen, readOnly] {
            auto *dialog = qobject_cast<TfmElementSetup *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->Placement().edLeft->isReadOnly(), readOnly);
            EXPECT_EQ(dialog->Placement().edLeft->text(), QStringLiteral("1.00"));
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        });
        QTest::mouseDClick(view(element), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_TRUE(seen) << readOnly;
        EXPECT_EQ(box(element), QRect(96, 48, 96, 48));
    }
}
