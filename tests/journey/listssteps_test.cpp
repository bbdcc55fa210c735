#include "journey.h"
#include "agentsday.h"


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace journey;

/*
 * The Query Manager's lists and columns on the journey's database: every
 * manager tab searched, its columns captioned, its pick lists filled from
 * the login's cache, and the branch, region, partner segment and colour of
 * the client shown in the results.
 */
namespace {

// What an agency's installation brings and no window of this version keeps: the world regions, the
// agency's profile colours and one user-defined profile field.
const struct
{
    QString region = QStringLiteral("Europe");
    qint64 regionNo = 5;
    QString colourTitle = QStringLiteral("Gold client");
    QColor colour = QColor(0xc0, 0x10, 0x20);
    qint64 colourItemNo = 48001;
    QString moreField = QStringLiteral("Anniversary");
    QString moreFieldValue = QStringLiteral("June 12");
} Agency;

// A partner edition whose segments its profiles carry (stored edition number 6) and two of its segments.
const struct
{
    QString edition = QStringLiteral("6");
    int segmentNo = 102;
    QString segment = QStringLiteral("Corporate Travel");
} Partner;

void installAgencyLists()
{
    HomeInUse home;
    execute(QStringLiteral("update or insert into REGION (REGIONNO, REGIONSTR) values (:No, :Name) matching (REGIONNO)"),
            {{QStringLiteral("No"), Agency.regionNo}, {QStringLiteral("Name"), Agency.region}});
    execute(QStringLiteral("update or insert into REGION (REGIONNO, REGIONSTR) values (6, 'Asia') matching (REGIONNO)"));
    execute(QStringLiteral("update or insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) "
                           "values (48, 'Profile Colors', 1) matching (KSPLOOKUPCATNO, AGENCY_LINKNO)"));
    execute(QStringLiteral("update or insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, "
                           "AGENCY_LINKNO) values (:No, 48, :Value, 1) matching (KSPLOOKUPITEMNO, AGENCY_LINKNO)"),
            {{QStringLiteral("No"), Agency.colourItemNo},
             {QStringLiteral("Value"), QStringLiteral("#c01020;") + Agency.colourTitle}});
    execute(QStringLiteral("update or insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, "
                           "ISACTIVE) values (1, :Name, 0, 40, 'Y') matching (MOREFIELDCATNO)"),
            {{QStringLiteral("Name"), Agency.moreField}});
}

// The edition stored, with two partner segments of it (none for the agency's own edition).
void storeEdition(const QString &edition)
{
    storeEditionSetting(edition);
    if (edition.isEmpty())
        return;
    HomeInUse home;
    execute(QStringLiteral("update or insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) "
                           "values (:Edition, 101, 'Leisure Gold') matching (PRIVLABELNO, SEGNUMBER)"),
            {{QStringLiteral("Edition"), edition.toLongLong()}});
    execute(QStringLiteral("update or insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) "
                           "values (:Edition, :No, :Name) matching (PRIVLABELNO, SEGNUMBER)"),
            {{QStringLiteral("Edition"), edition.toLongLong()},
             {QStringLiteral("No"), Partner.segmentNo},
             {QStringLiteral("Name"), Partner.segment}});
}

// Chooses the item captioned `caption` of the next popup menu once it shows.
void whenMenu(const QString &caption)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, caption] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        for (QAction *action : menu->actions())
            if (action->text() == caption) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "The menu offers no \"" << caption.toStdString() << "\"";
        menu->close();
    });
    timer->start();
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; list && i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The shown column titles of a result grid.
QStringList shownTitles(const QTableView *grid)
{
    QStringList titles;
    for (int column = 0; grid && column < grid->model()->columnCount(); ++column)
        if (!grid->isColumnHidden(column))
            titles << grid->model()->headerData(column, Qt::Horizontal).toString();
    return titles;
}

// Every shown column is titled with its caption and its group ("Branch  (Profile)"), never a bare column name.
void expectCaptionedColumns(const QTableView *grid, const char *manager)
{
    const QStringList titles = shownTitles(grid);
    EXPECT_FALSE(titles.isEmpty()) << manager << " shows no column";
    static const QRegularExpression captioned(QStringLiteral("^\\S.*  \\([^()]+\\)$"));
    static const QRegularExpression bare(QStringLiteral("^[A-Z0-9_]+$"));
    for (const QString &title : titles)
        EXPECT_TRUE(captioned.match(title).hasMatch() && !bare.match(title.section(QStringLiteral("  ("), 0, 0)).hasMatch())
            << manager << ": the column titled \"" << title.toStdString() << "\"";
}

// The Columns dialog of a manager: its offered and shown columns, after including `include` (by caption).
QStringList chooseColumns(QWidget *manager, const QStringList &include, const QString &screen = QString())
{
    QStringList offered;
    whenDialog(QStringLiteral("fmColumns"), [&](QWidget *dialog) {
        auto *fields = child<QListWidget>(dialog, QStringLiteral("bFields"));
        auto *shown = child<QListWidget>(dialog, QStringLiteral("bColumns"));
        offered = itemsOf(fields) + itemsOf(shown);
        for (const QString &caption : include) {
            const QList<QListWidgetItem *> found = fields->findItems(caption, Qt::MatchExactly);
            if (found.isEmpty())
                continue; // shown already
            fields->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
            click(child<QAbstractButton>(dialog, QStringLiteral("IncludeBtn")));
        }
        if (!screen.isEmpty())
            screenshot(dialog, screen);
        click(child<QAbstractButton>(dialog, QStringLiteral("OKBtn")));
    });
    click(child<QAbstractButton>(manager, QStringLiteral("btnColumns")));
    return offered;
}

// The shown text of `row` under the column whose title starts with `caption` and two blanks.
QString cellUnder(const QTableView *grid, int row, const QString &caption)
{
    const QAbstractItemModel &model = *grid->model();
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal).toString().startsWith(caption + QStringLiteral("  (")))
            return model.index(row, column).data().toString();
    return QStringLiteral("(no %1 column)").arg(caption);
}

// Level 2's Refresh of a manager; its result grid.
QTableView *refreshLevel2(QWidget *manager)
{
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
    return child<QTableView>(manager, QStringLiteral("gResults"));
}

// Whether the row's text is drawn in `colour` on the screen: some of its pixels have the colour's hue,
// strongly (the glyphs blend into the background at their edges; black text and the grid have no hue).
bool rowDrawnIn(QTableView *grid, int row, const QColor &colour)
{
    const QImage shown = grid->viewport()->grab().toImage();
    const int top = grid->rowViewportPosition(row);
    for (int y = qMax(top, 0); y < top + grid->rowHeight(row) && y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            const int hueApart = qAbs(pixel.hsvHue() - colour.hsvHue());
            if (pixel.hsvSaturation() > 100 && qMin(hueApart, 360 - hueApart) < 20)
                return true;
        }
    return false;
}

} // namespace

// The administrator gives the client a branch and a profile colour in her profile, and her first res card a
// region; then every manager tab of the Query Manager searches, and the results show them.
TEST_F(Journey, every_manager_shows_the_lists_and_columns_of_the_agency)
{
    installAgencyLists();
    Day day;

    // The client's branch and colour, as the profile window offers them.
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *branch = child<QComboBox>(profile, QStringLiteral("cbBranch"));
    ASSERT_NE(branch, nullptr);
    EXPECT_GE(branch->count(), 2) << "the branch list holds the agency's branches";
    chooseItem(branch, QStringLiteral("[0] Main Office"));
    QWidget *header = child<QWidget>(profile, QStringLiteral("pnPreviewInfo"));
    ASSERT_NE(header, nullptr);
    whenMenu(Agency.colourTitle);
    // A right click on the header, as the window system hands it over.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(4, 4), header->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(header, &rightClick);
    settle();
    // Her anniversary in the agency's user-defined field.
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("More Fields"));
    QWidget *moreFields = waitForShown(QStringLiteral("frProfMoreFieldsDSP"));
    ASSERT_NE(moreFields, nullptr);
    auto *anniversary = child<QComboBox>(moreFields, QStringLiteral("cbMoreField1"));
    ASSERT_NE(anniversary, nullptr) << "a row for the agency's field";
    typeInto(anniversary->lineEdit(), Agency.moreFieldValue);
    pressTab(anniversary->lineEdit());
    click(child<QAbstractButton>(profile, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    const QList<QVariantList> saved = rows(QStringLiteral("select BRANCH_LINKNO, KSPLOOKUPITEM_LINKNO from PROFILE "
                                                          "where LASTNAME = :LAST"),
                                           {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().at(0).toLongLong(), 0) << "the client's branch";
    EXPECT_EQ(saved.first().at(1).toLongLong(), Agency.colourItemNo) << "the client's colour";

    // Her first res card's region.
    profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Res Cards"));
    auto *rescards = child<QWidget>(profile, QStringLiteral("frProfResCardsDSP"))->findChild<QAbstractItemView *>();
    ASSERT_NE(rescards, nullptr);
    ASSERT_GE(waitForRow(rescards, Client.lastName), 0);
    doubleClickRow(rescards, 0);
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *region = child<QComboBox>(rescard, QStringLiteral("cbRegion"));
    EXPECT_TRUE(itemsOf(region).contains(Agency.region)) << itemsOf(region).join(u'|').toStdString();
    chooseItem(region, Agency.region);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    const QString regionRescard =
        value(QStringLiteral("select RESCARDNO from RESCARD where REGION_LINKNO = :R"), {{QStringLiteral("R"), Agency.regionNo}})
            .toString();
    ASSERT_FALSE(regionRescard.isEmpty()) << "the res card keeps its region";
    profile = waitForShown(QStringLiteral("fmProfileDSP"), 1000);
    if (profile)
        click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));

    // Profiles: the branch and the user-defined field become columns; the client's row shows her branch in
    // her colour.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Profile Manager")});
    QWidget *profiles = profileManager();
    ASSERT_NE(profiles, nullptr);
    QTableView *results = refreshLevel2(profiles);
    ASSERT_GE(waitForRow(results, Client.lastName), 0);
    const QString moreField = QStringLiteral("MOREFIELDSTABLE[1].") + Agency.moreField;
    const QStringList offered = chooseColumns(profiles, {QStringLiteral("PROFILE.Branch"), moreField});
    EXPECT_TRUE(offered.contains(moreField)) << offered.join(u'|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("PROFILE.Segment Number"))) << "the agency's edition has no segments";
    int row = waitForRow(results, Client.lastName);
    ASSERT_GE(row, 0) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([&] { return cellUnder(results, row, QStringLiteral("Branch")) == QStringLiteral("[0] Main Office"); }))
        << cellUnder(results, row, QStringLiteral("Branch")).toStdString();
    EXPECT_EQ(cellUnder(results, row, Agency.moreField), Agency.moreFieldValue) << "the user-defined field's column";
    EXPECT_TRUE(rowDrawnIn(results, row, Agency.colour)) << "the client's row is drawn in her colour";
    expectCaptionedColumns(results, "Profiles");
    screenshot(day.main, QStringLiteral("22_profile_results_branch_colour"));

    // Res cards: the region lists of levels 1 and 2 hold the world regions, the branch list the branches; the
    // client's res card shows its region and branch.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Res Card Manager")});
    QWidget *rescardManager = waitForShown(QStringLiteral("frRescardManager"));
    ASSERT_NE(rescardManager, nullptr);
    chooseTab(child<QTabWidget>(rescardManager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    QWidget *level1 = child<QWidget>(rescardManager, QStringLiteral("frResCardQueryLevel1"));
    chooseItem(child<QComboBox>(level1, QStringLiteral("cbResField1")), QStringLiteral("Region"));
    EXPECT_TRUE(itemsOf(child<QComboBox>(level1, QStringLiteral("cbResFilter1"))).contains(Agency.region));
    chooseItem(child<QComboBox>(level1, QStringLiteral("cbResField1")), QStringLiteral("Client"));
    chooseTab(child<QTabWidget>(rescardManager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    QStringList level2Regions;
    QStringList level2Branches;
    whenDialog(QStringLiteral("fmResCardQueryL2"), [&](QWidget *filter) {
        level2Regions = itemsOf(child<QComboBox>(filter, QStringLiteral("cbRegion")));
        level2Branches = itemsOf(child<QComboBox>(filter, QStringLiteral("cbBranch")));
        click(child<QAbstractButton>(filter, QStringLiteral("btnCancel")));
    });
    click(child<QAbstractButton>(rescardManager, QStringLiteral("btnFilterL2")));
    EXPECT_TRUE(level2Regions.contains(Agency.region)) << level2Regions.join(u'|').toStdString();
    EXPECT_TRUE(level2Branches.join(u'|').contains(QStringLiteral("Main Office"))) << level2Branches.join(u'|').toStdString();
    results = refreshLevel2(rescardManager);
    ASSERT_GE(waitForRow(results, Client.lastName), 0);
    chooseColumns(rescardManager, {QStringLiteral("RESCARD.Region"), QStringLiteral("RESCARD.Branch#"),
                                   QStringLiteral("RESCARD.Res Card No.")});
    row = waitForRow(results, regionRescard);
    ASSERT_GE(row, 0) << shownTitles(results).join(u'|').toStdString();
    EXPECT_EQ(cellUnder(results, row, QStringLiteral("Region")), Agency.region);
    EXPECT_EQ(cellUnder(results, row, QStringLiteral("Branch#")), QStringLiteral("[0] Main Office"));
    expectCaptionedColumns(results, "Res Cards");
    screenshot(day.main, QStringLiteral("22_rescard_results_region_branch"));

    // Activities: the search runs and its columns are captioned.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *activities = waitForShown(QStringLiteral("frActivityManager"));
    ASSERT_NE(activities, nullptr);
    results = refreshLevel2(activities);
    EXPECT_TRUE(waitUntil([results] { return results->model()->columnCount() > 0; }));
    expectCaptionedColumns(results, "Activities");

    // The Dashboard's finder draws the client in her colour too.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Dashboard")});
    QWidget *finder = waitForShown(QStringLiteral("frDashQueryLevel11"));
    ASSERT_NE(finder, nullptr);
    typeInto(child<QLineEdit>(finder, QStringLiteral("edProfField1")), Client.lastName);
    click(button(finder, QStringLiteral("Find")));
    auto *found = qobject_cast<QTableView *>(waitForShown(QStringLiteral("gDashProfile")));
    ASSERT_NE(found, nullptr);
    row = waitForRow(found, Client.lastName);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(waitUntil([&] { return rowDrawnIn(found, row, Agency.colour); }))
        << "the finder draws the client in her colour";
    screenshot(found, QStringLiteral("22_dashboard_finder_colour"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// In a partner edition the agent marks the client's segment on her profile's segment tab; the Columns dialog
// offers the segment columns beside the user-defined field, and the result shows her segment. The agency goes
// back to its own edition afterwards.
TEST_F(Journey, a_partner_edition_shows_the_clients_segment)
{
    const QString ownEdition = storedEditionSetting();
    storeEdition(Partner.edition);
    {
        Day day;
        // The partner's edition opens the Query Manager on its Home tab.
        choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Profile Manager")});
        QWidget *profile = openClient(day);
        ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
        chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Segmentation"));
        QWidget *segments = waitForShown(QStringLiteral("frProfLumerraDSP"));
        ASSERT_NE(segments, nullptr) << "the profile has a segment tab in a partner edition";
        chooseItem(child<QComboBox>(segments, QStringLiteral("cbMarkAsSegName")), Partner.segment);
        click(child<QAbstractButton>(profile, QStringLiteral("btnOk")));
        EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
        EXPECT_EQ(value(QStringLiteral("select SEG_LINKNO2 from PROFILE where LASTNAME = :LAST"),
                        {{QStringLiteral("LAST"), Client.lastName}})
                      .toInt(),
                  Partner.segmentNo);

        QWidget *profiles = profileManager();
        ASSERT_NE(profiles, nullptr);
        QTableView *results = refreshLevel2(profiles);
        ASSERT_GE(waitForRow(results, Client.lastName), 0);
        const QStringList offered =
            chooseColumns(profiles,
                          {QStringLiteral("PROFILE.Segment Number"), QStringLiteral("PROFILE.Market As"),
                           QStringLiteral("MOREFIELDSTABLE[1].") + Agency.moreField},
                          QStringLiteral("23_columns_dialog_more_field_and_segments"));
        for (const QString &caption : {QStringLiteral("PROFILE.Segment Number"), QStringLiteral("PROFILE.Market As"),
                                       QStringLiteral("MOREFIELDSTABLE[1].") + Agency.moreField})
            EXPECT_TRUE(offered.contains(caption)) << caption.toStdString() << " in " << offered.join(u'|').toStdString();
        const int row = waitForRow(results, Client.lastName);
        ASSERT_GE(row, 0);
        EXPECT_EQ(cellUnder(results, row, QStringLiteral("Market As")),
                  QStringLiteral("[%1]  %2").arg(Partner.segmentNo).arg(Partner.segment));
        expectCaptionedColumns(results, "Profiles");
        screenshot(day.main, QStringLiteral("23_profile_results_segment"));
        EXPECT_EQ(day.messages.seen(), QStringList());
    }
    storeEdition(ownEdition);
}
