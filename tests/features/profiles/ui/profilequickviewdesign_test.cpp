/*
 * Opens profile 1 in a real profile window, clicks the quick view button and checks what the
 * section viewer makes of the stored design. SetUp installs the viewer and the frame setup
 * process-wide and seeds the profile with two cards; TearDown takes all of that back. Each test
 * starts with openWithQuickView, then looks at the panel through viewerOf, ElementText and List.
 * Actions that can rebuild the design are followed by a new lookup of the viewer, not by use of an
 * earlier pointer.
 */
#include "features/profiles/ui/profilequickviewpanel.h"

#include "features/templates/ui/sectionviewerpanes.h"
#include "profilewindowfixture.h"
#include "ui/screenshot.h"
#include "ui/sectionviewerpane.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace profilewindowfixture;

// The quick view as the program shows it: the stored design in the section viewer the templates
// feature installs, merged with the profile.
class ProfileQuickViewDesign : public ProfileWindowFixture
{
protected:
    void SetUp() override
    {
        ProfileWindowFixture::SetUp();
        // Has to happen before a quick view is opened, since the viewer is what displays the
        // stored design.
        InstallSectionViewerPanes();
        ProfileQuickViewPanel::SetFrameSetup([this](TfrProfQuickView &frame) { frame.Environment = &environment; });
        // The extra columns and values pair up by position, SALUTATION with 'Dear Ann' and
        // INTERFACEID with 'IF-77'; both strings start with a comma because they continue existing
        // lists.
        seed(1, "I", QStringLiteral("SMITH/ANN"), QStringLiteral(", SALUTATION, INTERFACEID"),
             QStringLiteral(", 'Dear Ann', 'IF-77'"));
        run("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (11, 1, 1, 'FF1', 1)");
        run("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (12, 1, 1, 'FF2', 1)");
    }

    void TearDown() override
    {
        // The setup is static and its lambda captures this fixture, so it must be removed before
        // the fixture is destroyed.
        ProfileQuickViewPanel::SetFrameSetup({});
        SectionViewerPanes::SetInstance(nullptr);
        // The cards refer to the profile, so they go before the base class cleans up.
        run("delete from CC");
        ProfileWindowFixture::TearDown();
    }

    WindowProbe *openWithQuickView()
    {
        WindowProbe *window = open(1);
        window->resize(1000, 700);
        window->show();
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->ToolBar()->button(ProfileToolBar::Button::QuickViewTool), Qt::LeftButton);
        return window;
    }

    // Finds the viewer by object name and gives null when the panel has none, so tests assert on
    // it before use.
    static SectionViewerPane *viewerOf(ProfileQuickViewPanel &panel)
    {
        return panel.findChild<SectionViewerPane *>(QStringLiteral("svQuickViewDesign"));
    }

    // Captions of the columns that are not hidden, in the list's own column order.
    static QStringList shownColumns(const QTreeWidget &list)
    {
        QStringList captions;
        for (int column = 0; column < list.columnCount(); ++column)
            if (!list.isColumnHidden(column))
                captions << list.headerItem()->text(column);
        return captions;
    }
};

TEST_F(ProfileQuickViewDesign, the_stored_design_shows_the_profiles_merged_texts)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    ASSERT_TRUE(window->QuickViewActive());
    SectionViewerPane *viewer = viewerOf(*panel);
    ASSERT_NE(viewer, nullptr) << "the stored design is shown by the section viewer";
    EXPECT_TRUE(viewer->isVisibleTo(panel));
    // A lower bound, so that small changes to the design do not break the test.
    EXPECT_GT(viewer->ElementCount(), 30);

    // Elements are looked up by their text in the design, which still identifies them after
    // merging: «Salutation» is the key and "Dear Ann" the text shown. For plain captions both are
    // the same.
    const struct
    {
        const char *design;
        QString shown;
    } texts[] = {
        {"«Salutation»", QStringLiteral("Dear Ann")},
        {"«InterfaceID»", QStringLiteral("IF-77")},
        {"«ProfileNo»", QStringLiteral("1")},
        // Captions are fixed after loading by the profile's type.
        {"Primary Traveler", QStringLiteral("Primary Traveler")},
        {"Salutation", QStringLiteral("Salutation")},
    };
    for (const auto &text : texts) {
        SCOPED_TRACE(text.design);
        EXPECT_EQ(panel->ElementText(QString::fromUtf8(text.design)), text.shown);
    }
    // The lookups above go through the panel; this asks the viewer itself what it shows, so that a
    // merge that never reached the display would be noticed.
    const QStringList shown = viewer->ShownTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("Dear Ann")));
    EXPECT_FALSE(shown.contains(QStringLiteral("\u00ABSalutation\u00BB"))) << "no field stays unmerged";
    // Without a credit limit the credit box and its texts are hidden.
    for (const SectionPaneElement &element : viewer->Elements()) {
        if (element.tag == 100) {
            EXPECT_FALSE(element.visible) << element.designText.toStdString();
        }
    }
}

TEST_F(ProfileQuickViewDesign, the_stored_designs_list_views_are_filled_from_the_profile)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    ASSERT_NE(viewerOf(*panel), nullptr);

    // Empty columns and a row count of -1 mean "not checked", so Travelers just has to exist.
    // Cards expects the two rows from SetUp, and LastXInvoices must show its headers even with no
    // rows.
    const struct
    {
        const char *list;
        QStringList columns;
        int rows;
    } lists[] = {
        {"Cards", {"Type", "Number"}, 2},
        {"LastXInvoices", {"Issue Date", "Invoice Number", "Vendor", "Total Fare"}, 0},
        {"Travelers", {}, -1},
    };
    for (const auto &expected : lists) {
        SCOPED_TRACE(expected.list);
        QTreeWidget *list = panel->List(QLatin1String(expected.list));
        ASSERT_NE(list, nullptr);
        if (!expected.columns.isEmpty()) {
            EXPECT_EQ(shownColumns(*list), expected.columns);
        }
        if (expected.rows >= 0) {
            EXPECT_EQ(list->topLevelItemCount(), expected.rows);
        }
    }
    QTreeWidget *cards = panel->List(QStringLiteral("Cards"));
    QStringList numbers;
    for (int row = 0; row < cards->topLevelItemCount(); ++row)
        numbers << cards->topLevelItem(row)->text(1);
    // The test makes no demand on the order of the cards, so the numbers from column 1 are sorted
    // before comparing.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("FF1"), QStringLiteral("FF2")}));
}

TEST_F(ProfileQuickViewDesign, refresh_merges_the_design_again_with_the_profiles_new_values)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    ASSERT_NE(viewerOf(*panel), nullptr);
    // Both changes go straight to the database, behind the open window, so the new values can
    // appear only if the refresh reads the profile again. Deleting card 12 leaves one of the two
    // cards.
    run("update PROFILE set SALUTATION = 'Hello Ann' where PROFILENO = 1");
    run("delete from CC where CCNO = 12");

    QTest::mouseClick(panel->SpeedButton1, Qt::LeftButton);

    // Looked up again because the refresh may have replaced the viewer and its lists.
    ASSERT_NE(viewerOf(*panel), nullptr);
    EXPECT_EQ(panel->ElementText(QStringLiteral("«Salutation»")), QStringLiteral("Hello Ann"));
    ASSERT_NE(panel->List(QStringLiteral("Cards")), nullptr);
    EXPECT_EQ(panel->List(QStringLiteral("Cards"))->topLevelItemCount(), 1);
}

TEST_F(ProfileQuickViewDesign, a_click_on_a_linked_text_of_the_design_leaves_for_its_part_of_the_profile)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    SectionViewerPane *viewer = viewerOf(*panel);
    ASSERT_NE(viewer, nullptr);
    const QList<SectionPaneElement> elements = viewer->Elements();
    // The click callback takes the element's position in Elements(), so the index is kept and not
    // the element; -1 means the field is not in the design.
    int groups = -1;
    for (int index = 0; index < elements.size(); ++index)
        if (elements.at(index).designText == QStringLiteral("«ProfGroups»"))
            groups = index;
    ASSERT_GE(groups, 0);
    ASSERT_TRUE(viewer->ElementClicked);

    // Calls the handler directly, which spares the test from working out where the element lies on
    // the screen.
    viewer->ElementClicked(groups);

    EXPECT_FALSE(window->QuickViewActive());
    ASSERT_NE(window->TabFrame(ProfileTabType::ptGroups), nullptr);
    // The notebook's page is the parent of the tab's frame, so that parent is what must be
    // current.
    EXPECT_EQ(window->Notebook()->currentWidget(), window->TabFrame(ProfileTabType::ptGroups)->parentWidget());
}

TEST_F(ProfileQuickViewDesign, fit_to_screen_stretches_the_design_from_its_design_screen)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    // Fetches the viewer on each call, so it also works after the design is rebuilt. It does not
    // check for null, hence the assertion before each use; -1 means no element has that design
    // text.
    const auto leftOf = [panel](const QString &design) {
        for (const SectionPaneElement &element : viewerOf(*panel)->Elements())
            if (element.designText == design)
                return element.left;
        return -1;
    };
    const QString salutation = QStringLiteral("\u00ABSalutation\u00BB");
    ASSERT_NE(viewerOf(*panel), nullptr);
    EXPECT_EQ(leftOf(salutation), 165) << "as designed";

    QTest::mouseClick(panel->cbExpand, Qt::LeftButton);

    ASSERT_NE(viewerOf(*panel), nullptr);
    // The design was made on a screen 1024 pixels wide.
    const int screenWidth = QGuiApplication::primaryScreen()->size().width();
    // On a screen 1920 pixels wide, 165 becomes 309.375. Positions are whole pixels, so a
    // difference of up to 1 is allowed for rounding. At 1024 pixels the position stays 165.
    EXPECT_NEAR(leftOf(salutation), 165.0 * screenWidth / 1024, 1.0);
    // Stretching must not lose the merged texts.
    EXPECT_EQ(panel->ElementText(salutation), QStringLiteral("Dear Ann"));
}

TEST_F(ProfileQuickViewDesign, screenshot_of_the_stored_design_in_the_quick_view)
{
    WindowProbe *window = openWithQuickView();
    // Makes sure the picture shows the quick view; the image itself is not compared with anything
    // here.
    ASSERT_TRUE(window->QuickViewActive());
    saveScreenshot(window, QStringLiteral("profile-quick-view-design"));
}
