/*
 * Drives the quick view of a real profile window through mouse clicks and direct calls, and checks
 * what it covers, shows, remembers and opens. The fixture stores one individual profile with two
 * cards, and the panel takes its texts and lists from that database. A window has to be shown and
 * exposed before the tool button that opens the quick view is clicked. A hook shared by the whole
 * process gives the quick view's frames the environment of the running fixture, so it is set
 * before a window opens and removed when the test ends.
 */
#include "features/profiles/ui/profilequickviewpanel.h"

#include "features/profiles/ui/profileheaderpanel.h"
#include "profilewindowfixture.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace profilewindowfixture;

class ProfileQuickView : public ProfileWindowFixture
{
protected:
    // The base SetUp goes first: it empties PROFILE, so that profile 1 can be inserted again for
    // the next test, and it prepares the context the windows are built with.
    void SetUp() override
    {
        ProfileWindowFixture::SetUp();
        // The hook is static and captures this fixture. TearDown clears it, because a frame made
        // after the fixture is gone would otherwise be given a dangling pointer to `environment`.
        ProfileQuickViewPanel::SetFrameSetup([this](TfrProfQuickView &frame) { frame.Environment = &environment; });
        // The last two strings are spliced into the column list and the value list. Both start
        // with a comma and must name the same number of items: SALUTATION gets 'Dear Ann' and
        // CREDITLIMIT gets 50000.
        seed(1, "I", QStringLiteral("SMITH/ANN"), QStringLiteral(", SALUTATION, CREDITLIMIT"),
             QStringLiteral(", 'Dear Ann', 50000"));
        run("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (11, 1, 1, 'FF1', 1)");
        run("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (12, 1, 1, 'FF2', 1)");
    }

    void TearDown() override
    {
        ProfileQuickViewPanel::SetFrameSetup({});
        // CC is not among the tables the base SetUp empties. Without this line cards 11 and 12
        // would still be there when the next test inserts them again.
        run("delete from CC");
        ProfileWindowFixture::TearDown();
    }

    // Opens profile 1 and clicks the tool button. A second call makes a second window, which the
    // restart test relies on. The wait is an EXPECT because the ASSERT macros return without a
    // value and so do not compile in a function that returns a pointer.
    WindowProbe *openWithQuickView()
    {
        WindowProbe *window = open(1);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->ToolBar()->button(ProfileToolBar::Button::QuickViewTool), Qt::LeftButton);
        return window;
    }
};

TEST_F(ProfileQuickView, opening_covers_header_and_tabs_and_closing_gives_them_back)
{
    seed(2, "V", QStringLiteral("A VENDOR"), QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'N'"));
    // isHidden is asked because this window was not shown: isVisible would be false for every
    // button in it, while isHidden tells whether the button itself is hidden.
    EXPECT_TRUE(open(2)->ToolBar()->button(ProfileToolBar::Button::QuickViewTool)->isHidden()) << "a vendor";

    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    ASSERT_TRUE(window->QuickViewActive());
    EXPECT_TRUE(panel->isVisible());
    // Disabled widgets take neither mouse nor keyboard input, so the fields under the panel cannot
    // be edited while it covers them.
    EXPECT_FALSE(window->Header()->isEnabled());
    EXPECT_FALSE(window->Notebook()->isEnabled());
    // geometry() is relative to the parent widget, so comparing the edges means something only
    // while panel, header and notebook share one parent.
    EXPECT_EQ(panel->geometry().top(), window->Header()->geometry().top());
    EXPECT_EQ(panel->geometry().bottom(), window->Notebook()->geometry().bottom());
    EXPECT_EQ(panel->ElementText(QStringLiteral("«Salutation»")), QStringLiteral("Dear Ann"));
    ASSERT_NE(panel->List(QStringLiteral("Cards")), nullptr);
    EXPECT_EQ(panel->List(QStringLiteral("Cards"))->topLevelItemCount(), 2);

    QTest::mouseClick(panel->btnQuickView2, Qt::LeftButton);
    EXPECT_FALSE(window->QuickViewActive());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(window->Header()->isEnabled());
    EXPECT_TRUE(window->Notebook()->isEnabled());
    EXPECT_EQ(panel->btnQuickView2->toolTip(), QStringLiteral("Open Quick View"));
}

TEST_F(ProfileQuickView, each_value_stands_beside_its_caption_and_each_list_under_its_title)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    QStringList lines;
    for (const QLabel *value : panel->findChildren<QLabel *>()) {
        // Value labels are known by an object name that starts with «. isVisibleTo leaves out
        // labels hidden somewhere between themselves and the panel.
        if (!value->objectName().startsWith(u'«') || !value->isVisibleTo(panel))
            continue;
        // The search stops at the direct children of the value's parent, so the caption of a
        // nested value cannot be taken for this one's.
        const auto *caption = value->parentWidget()->findChild<QLabel *>(QStringLiteral("qvCaption"),
                                                                        Qt::FindDirectChildrenOnly);
        // A hidden caption counts as missing. The line then reads `(none)=Dear Ann`, which the
        // loop below rejects just as it rejects a visible value without text.
        lines << (caption && caption->isVisibleTo(panel) ? caption->text() : QStringLiteral("(none)")) + u'='
                     + value->text();
    }
    // The credit box shows with a limit and the agency's prompting only; empty values take no line.
    EXPECT_TRUE(lines.contains(QStringLiteral("Salutation=Dear Ann"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Profile No=1"))) << lines.join(u'|').toStdString();
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("(none)")) || line.endsWith(u'=')) << line.toStdString();

    QStringList titles;
    // Section titles are told from captions and values by their bold font, so a change of font in
    // the panel changes what is collected here.
    for (const QLabel *label : panel->findChildren<QLabel *>())
        if (label->font().bold() && label->isVisibleTo(panel))
            titles << label->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("FF#'s and Credit Cards"))) << titles.join(u'|').toStdString();
    QTreeWidget *cards = panel->List(QStringLiteral("Cards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->headerItem()->text(0), QStringLiteral("Type"));
    EXPECT_EQ(cards->headerItem()->text(1), QStringLiteral("Number"));
    QTreeWidget *history = panel->List(QStringLiteral("LastXInvoices"));
    ASSERT_NE(history, nullptr);
    QStringList historyTitles;
    // Hidden columns are skipped, and the order is that of the column indexes, not the order a
    // user may have dragged the headers into.
    for (int column = 0; column < history->columnCount(); ++column)
        if (!history->isColumnHidden(column))
            historyTitles << history->headerItem()->text(column);
    EXPECT_EQ(historyTitles, QStringList({"Issue Date", "Invoice Number", "Vendor", "Total Fare"}));
}

// A second window in the same process stands for the restart. The two share no widgets, so the
// check mark and the sort order can reach the second one only through what was stored outside the
// first.
TEST_F(ProfileQuickView, fit_to_screen_and_a_lists_sort_survive_a_restart)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    EXPECT_FALSE(panel->cbExpand->isChecked());
    QTest::mouseClick(panel->cbExpand, Qt::LeftButton);
    EXPECT_TRUE(panel->cbExpand->isChecked());
    panel->List(QStringLiteral("Cards"))->sortByColumn(1, Qt::DescendingOrder);
    window->close();

    WindowProbe *again = openWithQuickView();
    ProfileQuickViewPanel *restored = again->QuickViewPanel();
    EXPECT_TRUE(restored->cbExpand->isChecked());
    QTreeWidget *cards = restored->List(QStringLiteral("Cards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(cards->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Descending by number puts FF2 above FF1. This shows that the rows themselves were sorted and
    // that not just the header arrow came back.
    EXPECT_EQ(cards->topLevelItem(0)->text(1), QStringLiteral("FF2"));
}

TEST_F(ProfileQuickView, clicks_route_by_linked_table_and_token_and_credit_values_do_nothing)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    QWidget *shown = window->Notebook()->currentWidget();
    for (const char *token : {"«CreditLimit»", "«CreditBalance»", "«AvailCredit»"}) {
        SCOPED_TRACE(token);
        // The guillemets are outside ASCII and take two bytes each in UTF-8, so the token needs
        // fromUtf8; read as Latin-1 it would turn into other characters and match no token.
        panel->TextClicked({}, QString::fromUtf8(token));
        EXPECT_TRUE(window->QuickViewActive());
        EXPECT_EQ(window->Notebook()->currentWidget(), shown);
    }

    // A row gives either a linked table or a token and leaves the other empty: `cards` alone leads
    // to ptCards, «ProfGroups» alone to ptGroups.
    const struct
    {
        const char *link;
        const char *token;
        ProfileTabType tab;
    } routes[] = {
        {"cards", "", ProfileTabType::ptCards},
        {"", "«ProfGroups»", ProfileTabType::ptGroups},
        {"", "«PrimaryAgent»", ProfileTabType::ptGeneral},
        {"MarkCodes", "", ProfileTabType::ptMarketing},
    };
    for (const auto &route : routes) {
        SCOPED_TRACE(route.token);
        // A click that finds its tab closes the quick view, so it is opened again before the next
        // route. On the first pass it is still open.
        if (!window->QuickViewActive())
            panel->SetActive(true);
        panel->TextClicked(QLatin1String(route.link), QString::fromUtf8(route.token));
        EXPECT_FALSE(window->QuickViewActive());
        ASSERT_NE(window->TabFrame(route.tab), nullptr);
        // The frame sits inside a notebook page, and currentWidget returns the page, hence the
        // comparison with the frame's parent.
        EXPECT_EQ(window->Notebook()->currentWidget(), window->TabFrame(route.tab)->parentWidget());
    }
}

TEST_F(ProfileQuickView, refresh_with_unsaved_changes_asks_to_save_first)
{
    WindowProbe *window = openWithQuickView();
    ProfileQuickViewPanel *panel = window->QuickViewPanel();
    // The row changes behind the window's back, so the panel keeps `Dear Ann` until a refresh
    // reads the database again.
    run("update PROFILE set SALUTATION = 'Hello Ann' where PROFILENO = 1");
    window->SetRecordChanged(true);
    QTest::mouseClick(panel->SpeedButton1, Qt::LeftButton);
    // Comparing with a list of one item also shows that no second box appeared.
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("Please save changes to profile before continuing.")});
    EXPECT_EQ(panel->ElementText(QStringLiteral("«Salutation»")), QStringLiteral("Dear Ann"));

    window->SetRecordChanged(false);
    QTest::mouseClick(panel->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(panel->ElementText(QStringLiteral("«Salutation»")), QStringLiteral("Hello Ann"));
}

TEST_F(ProfileQuickView, screenshot_of_the_open_quick_view)
{
    WindowProbe *window = open(1);
    // Replaces the 900 by 600 that open() sets, before the window shows, so the picture is laid
    // out at this size from the start.
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->ToolBar()->button(ProfileToolBar::Button::QuickViewTool), Qt::LeftButton);
    ASSERT_TRUE(window->QuickViewActive());
    saveScreenshot(window, QStringLiteral("profile-quick-view"));
}
