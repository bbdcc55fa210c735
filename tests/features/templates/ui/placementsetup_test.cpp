/*
 * Checks the placement dialog of a section element by driving it with real clicks and keystrokes,
 * and then reads the element back in pixels. Most tests pass a function to setup(), which runs it
 * inside the open dialog and cancels if the function has not closed the dialog itself. The same
 * designer and element serve every setup() call of a test, so what one OK changes is the starting
 * point of the next. The last two tests also build the dialog directly, without setup().
 */
#include "features/templates/ui/sections/placementsetup.h"

#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/ui/sections/tfmcompalign.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "ui/velorctl.h"

#include <QButtonGroup>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QAction>
#include <QLabel>
#include <QGroupBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

/// The placement set-up of a shape 96 x 48 pixels at design (96, 48) in a designer on a 96 ppi screen.
class PlacementSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the element is added, because AddControl turns inches into pixels: 1 inch
        // becomes 96 and 0.5 becomes 48.
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        m_designer = std::make_unique<TSectionDesigner>();
        m_designer->resize(800, 300);
        m_element = m_designer->AddControl(TScaleType::stInches, ctShape, 1, 0.5, 1, 0.5);
    }
    void TearDown() override
    {
        // The designer goes while the resolution function still stands. m_element is a plain
        // pointer that the fixture does not delete.
        m_designer.reset();
        SectionDesigner::SetScreenResolution({});
    }

    /// Opens the set-up, lets `act` work on the shown dialog, and answers what the set-up answered.
    bool setup(const std::function<void(TfmElementSetup &)> &act)
    {
        // The callback gets the dialog before it is on screen, so the work is put into a zero
        // timer that fires once the dialog's event loop runs. Capturing `act` by reference holds
        // because this call returns only after the dialog has closed.
        return ShowPlacementSetup(*m_element, m_designer.get(), false, m_designer.get(), [&act](TfmElementSetup &dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, &act] {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                act(dialog);
                // An `act` that clicked OK has already hidden the dialog. Otherwise Cancel closes
                // it here, or the call would wait for ever; setup() then answers false.
                if (dialog.isVisible())
                    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
            });
        });
    }
    static QString shown(TDecimalEdit *edit) { return edit->text(); }
    /// A click on a radio button's circle, where a person clicks it.
    static void choose(QAbstractButton *button)
    {
        // A radio button reacts to clicks on its circle and caption, so a click in the middle of a
        // stretched button could miss both. The circle is at the left end, hence 6 pixels in at
        // half height.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }
    // No Tab follows the text, so the edit keeps the focus and the value is still unread when the
    // next step begins.
    static void type(TDecimalEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<TSectionDesigner> m_designer;
    TSDElement *m_element = nullptr;
};

TEST_F(PlacementSetupTest, shows_the_place_in_the_designers_unit_with_two_decimals_and_switches_units)
{
    struct UnitCase
    {
        TScaleType scale;
        QString left, width, unit;
    };
    for (const UnitCase &unitCase : {UnitCase{TScaleType::stInches, "1.00", "1.00", "Inches"},
                                     UnitCase{TScaleType::stCentimeters, "2.54", "2.54", "Cm"}}) {
        m_designer->SetScaleType(unitCase.scale);
        // The function does not press OK, so the dialog is cancelled and the second unit starts
        // from the same place as the first.
        setup([&unitCase](TfmElementSetup &dialog) {
            TPlacementPanel &panel = dialog.Placement();
            EXPECT_EQ(shown(panel.edLeft), unitCase.left);
            EXPECT_EQ(shown(panel.edWidth), unitCase.width);
            EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("lbWidthScale"))->text(), unitCase.unit);
            // 1 inch is 2.54 cm and 0.5 inch is 1.27 cm; going back to inches must give 1.00 and
            // 0.50 again.
            choose(panel.rbCm);
            EXPECT_EQ(shown(panel.edWidth), QStringLiteral("2.54"));
            EXPECT_EQ(shown(panel.edTop), QStringLiteral("1.27"));
            choose(panel.rbInches);
            EXPECT_EQ(shown(panel.edWidth), QStringLiteral("1.00"));
            EXPECT_EQ(shown(panel.edHeight), QStringLiteral("0.50"));
            // A value typed and not read yet is lost when the unit changes.
            type(panel.edLeft, QStringLiteral("3.00"));
            // The edit shows the element's 1 inch as 2.54, not the typed 3 inches, which would be
            // 7.62.
            choose(panel.rbCm);
            EXPECT_EQ(shown(panel.edLeft), QStringLiteral("2.54"));
        });
    }
}

TEST_F(PlacementSetupTest, ok_takes_the_typed_place_in_pixels_and_cancel_changes_nothing)
{
    // A value unlike the default, to show that neither Cancel nor OK touches the tag.
    m_element->Tag = 7;
    const bool cancelled = setup([](TfmElementSetup &dialog) {
        TPlacementPanel &panel = dialog.Placement();
        type(panel.edLeft, QStringLiteral("4.00"));
        type(panel.edWidth, QStringLiteral("3.00"));
        choose(panel.alignButtons->button(paRight));
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(QRect(m_element->Left, m_element->Top, m_element->Width, m_element->Height), QRect(96, 48, 96, 48));
    EXPECT_EQ(m_element->PageAlign, paNone);
    EXPECT_EQ(m_element->Tag, 7);

    const bool confirmed = setup([](TfmElementSetup &dialog) {
        TPlacementPanel &panel = dialog.Placement();
        // The unit is chosen before typing, because a change of unit discards text that has not
        // been read yet.
        choose(panel.rbCm);
        type(panel.edWidth, QStringLiteral("1.50"));
        type(panel.edTop, QStringLiteral("2.54"));
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(m_element->Width, 57) << "Round(1.5 / 2.54 x 96)";
    // 2.54 cm is exactly 1 inch, so 96 pixels.
    EXPECT_EQ(m_element->Top, 96);
    EXPECT_EQ(m_element->Tag, 7);
}

TEST_F(PlacementSetupTest, page_alignment_places_the_element_on_a_page_seven_and_a_half_inches_wide)
{
    // 7.5 inches are 720 pixels and the element is 96 wide, so the centre is (720 - 96) / 2 = 312
    // and the right edge gives 720 - 96 = 624.
    m_designer->SetPageWidthInch(7.5);
    struct AlignCase
    {
        TPageAlign align;
        int left;
    };
    for (const AlignCase &alignCase : {AlignCase{paLeft, 0}, {paCenter, 312}, {paRight, 624}}) {
        const bool confirmed = setup([&alignCase](TfmElementSetup &dialog) {
            choose(dialog.Placement().alignButtons->button(alignCase.align));
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(m_element->PageAlign, alignCase.align);
        EXPECT_EQ(m_element->Left, alignCase.left) << int(alignCase.align);
        EXPECT_EQ(m_element->Top, 48);
    }
}

TEST_F(PlacementSetupTest, a_read_only_set_up_locks_the_place_and_the_alignment)
{
    TfmElementSetup dialog;
    dialog.SetReadOnly(true);
    TPlacementPanel &panel = dialog.Placement();
    EXPECT_TRUE(panel.edLeft->isReadOnly());
    EXPECT_FALSE(panel.rgScale->isEnabled());
    EXPECT_FALSE(panel.gbConAlign->isEnabled());
    // The dialog is not shown in this test, so isVisible() would be false for every field;
    // isHidden() tells whether this one was hidden explicitly.
    EXPECT_TRUE(panel.edTag->isHidden());
    dialog.SetReadOnly(false);
    EXPECT_FALSE(panel.edHeight->isReadOnly());
    EXPECT_TRUE(panel.gbConAlign->isEnabled());
}

TEST_F(PlacementSetupTest, the_set_up_and_the_align_palette_fit_the_screen_and_are_grabbed_for_a_look)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("kestrovane-section-designer"));
    QDir().mkpath(folder);
    TfmElementSetup dialog;
    dialog.Placement().SetDimAsIn(1, 0.5, 1, 0.5);
    dialog.Placement().SetPageAlign(paCenter);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The limits stand for a screen of 1280 x 800 pixels.
    EXPECT_LE(dialog.width(), 1280);
    EXPECT_LE(dialog.height(), 800);
    // The pictures are for a person to look at: the test checks that they can be saved, not what
    // they show.
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/placement.png")));

    m_designer->ShowAlignPalette();
    TfmCompAlign *palette = m_designer->AlignPalette();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_EQ(palette->windowTitle(), QStringLiteral("Align"));
    EXPECT_EQ(palette->Button(QStringLiteral("btnSpaceVert"))->toolTip(), QStringLiteral("Space equally, vertically"));
    EXPECT_TRUE(palette->grab().save(folder + QStringLiteral("/align-palette.png")));
    // Triggering the menu item once switches the hints off, and the button's tooltip becomes
    // empty.
    palette->ShowHintsItem()->trigger();
    EXPECT_TRUE(palette->Button(QStringLiteral("btnSpaceVert"))->toolTip().isEmpty());
}
