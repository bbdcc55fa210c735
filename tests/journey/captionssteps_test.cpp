// What the lists show above their rows: every manager's columns titled in words, before and after a count,
// and the client's quick view naming each value it shows.

#include "agentsday.h"


#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeWidget>

using namespace journey;

namespace {

// Words as a user reads them: some lower case, no column or table name of the database in them.
bool isWords(const QString &text)
{
    static const QRegularExpression rawName(QStringLiteral("[A-Z0-9]+_[A-Z0-9_]*|[A-Z]{3,}TABLE|[A-Z]{6,}"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    return text.contains(lower) && !rawName.match(text).hasMatch();
}

// The shown column titles of a result grid that are not "Caption  (Group)" in words.
QStringList badTitles(const QTableView *grid)
{
    QStringList bad;
    static const QRegularExpression captioned(QStringLiteral("^(.+)  \\(([^()]+)\\)$"));
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        const QRegularExpressionMatch parts = captioned.match(title);
        if (!parts.hasMatch() || !isWords(parts.captured(1)) || !isWords(parts.captured(2)))
            bad << title;
    }
    if (grid->model()->columnCount() == 0)
        bad << QStringLiteral("(no columns)");
    return bad;
}

// The count the manager's header shows after its plural caption ("Profiles  (3)"); -1 when none.
int shownCount(QWidget *manager)
{
    static const QRegularExpression counted(QStringLiteral("  \\((\\d+)\\)$"));
    const QRegularExpressionMatch match = counted.match(child<QLabel>(manager, QStringLiteral("lblHeader"))->text());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Opens the client's profile from the profile manager and its Quick View with the window's Q-View button.
void openClientsQuickView(Day &day, QWidget *&profile, QWidget *&panel)
{
    profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    click(child<QAbstractButton>(profile, QStringLiteral("btnQuickViewTool")));
    panel = waitForShown(QStringLiteral("pnQuickView"));
    ASSERT_NE(panel, nullptr);
    settle();
}

} // namespace

// Each manager of the Query Manager window runs its Level 2 search and counts it: the columns are titled with
// their captions and groups in words, before the count and after it.
TEST_F(Journey, every_managers_columns_keep_their_captions_through_a_count)
{
    Day day;
    const struct
    {
        const char *window;
        const char *frame;
    } managers[] = {
        {"Profile Manager", "frProfileManager"},
        {"Res Card Manager", "frRescardManager"},
        {"Activity Manager", "frActivityManager"},
        {"Inventory Manager", "frInventoryManager"},
    };
    for (const auto &m : managers) {
        SCOPED_TRACE(m.window);
        choose(*day.main, {QStringLiteral("Windows"), QString::fromLatin1(m.window)});
        QWidget *manager = waitForShown(QString::fromLatin1(m.frame));
        ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
        chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
        click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
        auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(waitUntil([results] { return results->model()->rowCount() > 0; }))
            << "the journey's database has rows for every manager";
        EXPECT_EQ(badTitles(results), QStringList()) << "before the count";

        auto *count = child<QAbstractButton>(manager, QStringLiteral("btnCount"));
        click(count);
        EXPECT_TRUE(waitUntil([manager] { return shownCount(manager) > 0; }))
            << child<QLabel>(manager, QStringLiteral("lblHeader"))->text().toStdString();
        settle();
        EXPECT_EQ(badTitles(results), QStringList()) << "after the count";
        EXPECT_FALSE(count->isVisibleTo(manager)) << "the header holds the count until the next search";
        screenshot(manager, QStringLiteral("captions_counted_%1").arg(QString::fromLatin1(m.frame)));
    }
    EXPECT_EQ(day.messages.seen(), QStringList());
}

namespace {

// The painted texts of the quick view's design, in the order they were placed: a text reads out as shown and
// is described by its design.
QList<const QWidget *> quickViewTexts(const QWidget *design)
{
    QList<const QWidget *> texts;
    for (const QWidget *item : design->findChildren<QWidget *>())
        if (!item->accessibleName().isEmpty() || !item->accessibleDescription().isEmpty())
            texts << item;
    return texts;
}

} // namespace

// The client's Quick View shows each value beside its caption, and its lists' columns are titled in words.
TEST_F(Journey, the_clients_quick_view_shows_each_value_with_its_caption)
{
    Day day;
    QWidget *profile = nullptr;
    QWidget *panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(openClientsQuickView(day, profile, panel));

    QStringList captioned;
    QStringList bare;
    // The stored design in the section viewer: each painted text reads out as shown, described by its design;
    // a value's caption is the text that starts its line.
    if (const QWidget *design = panel->findChild<QWidget *>(QStringLiteral("svQuickViewDesign"))) {
        const QList<const QWidget *> texts = quickViewTexts(design);
        for (const QWidget *value : texts) {
            if (!value->accessibleDescription().startsWith(u'\u00AB') || value->isHidden()
                || value->accessibleName().trimmed().isEmpty())
                continue;
            const QWidget *caption = nullptr;
            bool captionsAnother = false;
            for (const QWidget *other : texts) {
                if (other == value || other->y() != value->y())
                    continue;
                if (other->x() > value->x())
                    captionsAnother = true;
                else if (!other->isHidden() && isWords(other->accessibleName()))
                    caption = other;
            }
            if (captionsAnother)
                continue;
            if (caption)
                captioned << caption->accessibleName() + QStringLiteral(": ") + value->accessibleName();
            else
                bare << value->accessibleDescription() + QStringLiteral(" = ") + value->accessibleName();
        }
    }
    for (const QLabel *value : panel->findChildren<QLabel *>()) {
        if (!value->objectName().startsWith(u'«') || !value->isVisibleTo(panel) || value->text().trimmed().isEmpty())
            continue;
        const QLabel *caption = value->parentWidget()->findChild<QLabel *>(QStringLiteral("qvCaption"),
                                                                          Qt::FindDirectChildrenOnly);
        if (caption && caption->isVisibleTo(panel) && isWords(caption->text()))
            captioned << caption->text() + QStringLiteral(": ") + value->text();
        else
            bare << value->objectName() + QStringLiteral(" = ") + value->text();
    }
    EXPECT_EQ(bare, QStringList()) << "values shown without a caption";
    const QString shown = captioned.join(u'\n');
    EXPECT_TRUE(shown.contains(Client.email)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(Client.city)) << shown.toStdString();

    QStringList rawHeaders;
    for (const QTreeWidget *list : panel->findChildren<QTreeWidget *>()) {
        for (int column = 0; column < list->columnCount(); ++column)
            if (!list->isColumnHidden(column) && !isWords(list->headerItem()->text(column)))
                rawHeaders << list->objectName() + u'.' + list->headerItem()->text(column);
    }
    EXPECT_EQ(rawHeaders, QStringList()) << "list columns titled with a column name";
    const QTreeWidget *history = child<QTreeWidget>(panel, QStringLiteral("LastXInvoices"));
    ASSERT_NE(history, nullptr);
    QStringList historyHeaders;
    for (int column = 0; column < history->columnCount(); ++column)
        if (!history->isColumnHidden(column))
            historyHeaders << history->headerItem()->text(column);
    EXPECT_TRUE(historyHeaders.contains(QStringLiteral("Invoice Number"))) << historyHeaders.join(u'|').toStdString();
    EXPECT_GT(history->topLevelItemCount(), 0) << "the client's invoice";
    screenshot(profile, QStringLiteral("captions_quick_view"));

    click(child<QAbstractButton>(panel, QStringLiteral("btnQuickView2")));
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

namespace {

// The first column of each row of a list view.
QStringList quickViewListFirstColumn(const QTreeWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(0);
    return texts;
}

} // namespace

// The agent opens the client and her Quick View again: the stored quick-view design shows in the section
// viewer, its texts merged with her profile and its list views filled with her travelers and travel history.
TEST_F(Journey, the_clients_quick_view_shows_the_stored_design_merged_with_her_profile)
{
    Day day;
    QWidget *profile = nullptr;
    QWidget *panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(openClientsQuickView(day, profile, panel));

    auto *design = panel->findChild<QWidget *>(QStringLiteral("svQuickViewDesign"));
    ASSERT_NE(design, nullptr) << "the quick view shows the stored design";
    EXPECT_TRUE(design->isVisible());
    QStringList shown;
    for (const QWidget *text : quickViewTexts(design))
        shown << text->accessibleName();
    const QString texts = shown.join(u'\n');
    for (const QString &expected : {Client.email, Client.city, QStringLiteral("Primary Traveler")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << "\n" << texts.toStdString();
    for (const QString &text : shown)
        EXPECT_FALSE(text.contains(u'\u00AB')) << "a field left unmerged: " << text.toStdString();

    const QTreeWidget *travelers = child<QTreeWidget>(panel, QStringLiteral("Travelers"));
    ASSERT_NE(travelers, nullptr);
    EXPECT_TRUE(quickViewListFirstColumn(travelers).join(u'|').contains(Client.lastName, Qt::CaseInsensitive))
        << quickViewListFirstColumn(travelers).join(u'|').toStdString();
    const QTreeWidget *history = child<QTreeWidget>(panel, QStringLiteral("LastXInvoices"));
    ASSERT_NE(history, nullptr);
    EXPECT_GT(history->topLevelItemCount(), 0) << "the client's invoice";
    screenshot(profile, QStringLiteral("quick_view_stored_design"));

    click(child<QAbstractButton>(panel, QStringLiteral("btnQuickView2")));
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}
