/*
 * Drives the global modify window as a user would, page by page, and checks three things after a
 * run: the count labels on the page, the messages shown, and the rows left in the database. A test
 * first inserts its rows with SQL, then calls open() or openProfiles() with a result listing the
 * same keys; nothing else ties the two together, so the keys must agree. Runs go through client
 * modules created from the fixture's manager, and runNow() waits for them before anything is read
 * back. The window works on the fixture's grid, model, result and marketing lists by pointer, so
 * these have to outlive it.
 */
#include "features/admin/ui/globalmodifyactivitypage.h"
#include "features/admin/ui/globalmodifymarketingpages.h"
#include "features/admin/ui/globalmodifyrescardpage.h"
#include "features/admin/ui/tfmglobalmodify.h"

#include "data/dataset/fielddefs.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmprofileclienttest.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "platform/timezoneutils.h"
#include "ui/datasettablemodel.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "ui/veloredits.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimeZone>
#include <QTest>
#include <QTreeWidget>

#include <memory>

/// The marketing, group, res card and activity pages of global modify over a manager result in a fresh database.
class GlobalModifyPagesTest : public TdmProfileClientTest
{
protected:
    // Starts from empty tables, so that counts over a whole table see just the test's own rows.
    // Questions are answered Yes unless a test changes the answer.
    void SetUp() override
    {
        TdmProfileClientTest::SetUp();
        // Rows that link to others go first: ACTDATETIME points at ACTIVITY and RESCARDDESTINATION
        // at RESCARD.
        for (const char *table : {"ACTDATETIME", "ACTIVITY", "RESCARDDESTINATION", "RESCARD", "MARKETING"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        m_messages.answer = QMessageBox::Yes;
    }

    // Takes the chain apart from its user end: the window uses the grid, the grid shows the model
    // and the model reads the result. Another order would leave one of them holding a pointer to a
    // destroyed object.
    void TearDown() override
    {
        m_window.reset();
        m_grid.reset();
        m_model.reset();
        m_result.reset();
        // The local time zone is set process-wide by the activity tests; handing back a
        // default-constructed zone keeps New York from carrying over into later tests.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        TdmProfileClientTest::TearDown();
    }

    /// A window over a result whose rows are `rows`, each the values of `columns` (the key first).
    TfmGlobalModify &open(ActiveManagerWindow::Kind kind, const QStringList &columns, const QList<QStringList> &rows)
    {
        // Calling this a second time in one test replaces the result, model and grid, so an
        // earlier window has to be reset first, as the cancel test does.
        m_result = std::make_unique<DataSet>();
        FieldDefs defs;
        for (const QString &column : columns) {
            // The field type follows from the column name: PROFILENO becomes a large integer,
            // PROFILETYPE_LINKCODE a string of at most 10 characters. A new key column must
            // therefore end in NO.
            if (column.endsWith(QLatin1String("NO")))
                defs.add(column, ftLargeint);
            else
                defs.add(column, ftString, 10);
        }
        m_result->setFieldDefs(defs);
        m_result->createDataSet();
        for (const QStringList &row : rows) {
            m_result->append();
            for (int i = 0; i < columns.size(); ++i) {
                // An empty string leaves the field unset after append(), which is how a row gets a
                // null value. Each row needs at least as many values as there are columns, because
                // at() does not accept an index past the end.
                if (!row.at(i).isEmpty())
                    m_result->fieldByName(columns.at(i)).setAsString(row.at(i));
            }
            m_result->post();
        }
        m_result->setTag(rows.size());
        m_model = std::make_unique<DataSetTableModel>();
        m_model->setDataSet(m_result.get());
        m_grid = std::make_unique<QTableView>();
        m_grid->setModel(m_model.get());

        TfmGlobalModify::Sources sources;
        // The factories capture the fixture and run when the window asks for a module, so
        // m_manager must still exist then. The marketing lists are passed by address rather than
        // copied here.
        sources.newProfileModule = [this] { return newModule(); };
        sources.marketingCodes = &m_codes;
        sources.marketingCategories = &m_categories;
        sources.resCard.newResCardModule = [this] { return CreateClientDM<TdmRescardClient>(m_manager.get()); };
        sources.resCard.destinations = {QStringLiteral("Lisbon"), QStringLiteral("Porto")};
        sources.activity.newActivityModule = [this] { return CreateClientDM<TdmActivityClient>(m_manager.get()); };
        // This login name is what the mailer test later finds stored as the responding agent.
        sources.activity.loginName = QStringLiteral("AGENT1");
        m_window = std::make_unique<TfmGlobalModify>(sources);
        m_window->SetManager(kind);
        m_window->SetDBGrid(m_grid.get());
        // Tests check isVisible() on single fields, and Qt reports a child as visible only while
        // its window is shown.
        m_window->show();
        return *m_window;
    }

    /// A profile result of `count` profiles numbered from 1, their types taken in turn from `types`.
    TfmGlobalModify &openProfiles(int count, const QString &types)
    {
        QList<QStringList> rows;
        for (int key = 1; key <= count; ++key) {
            // The types repeat in a cycle: with "ICVASO", key 6 takes index 5 (O) and key 7 takes
            // index 6 % 6 = 0 (I). A space is trimmed to an empty string and so gives a profile
            // with a null type. `types` must not be empty, or the remainder divides by zero.
            const QString type = types.mid((key - 1) % types.size(), 1).trimmed();
            rows << QStringList{QString::number(key), type};
        }
        return open(ActiveManagerWindow::Kind::Profile, {QStringLiteral("PROFILENO"), QStringLiteral("PROFILETYPE_LINKCODE")},
                    rows);
    }

    /// Presses a page's "Global Modify Now" and waits for its run to end.
    void runNow(QPushButton *button)
    {
        // The spy is connected before the click so that it sees the signal whenever it comes. A
        // refused run, or one that ends inside click(), leaves IsRunning() false, and waiting then
        // would last the full two minutes and fail. A failed ASSERT leaves this helper only; the
        // test itself goes on.
        QSignalSpy ended(m_window.get(), &TfmGlobalModify::RunEnded);
        button->click();
        if (m_window->IsRunning()) {
            ASSERT_TRUE(ended.wait(120000));
        }
    }

    // The three labels as "modified/skipped/total", for example "34/16/50".
    static QString counts(const GlobalModifyRunPanel &results)
    {
        return results.lbRecMod1->text() + u'/' + results.lbRecSkip1->text() + u'/' + results.lbTotal1->text();
    }

    // Selects the first entry that ends with the text, so entries with a prefix before the field
    // name can be chosen by that name alone. A missing entry fails here instead of silently
    // setting index -1, which would clear the selection.
    static void choose(QComboBox *box, const QString &endOfText)
    {
        const int index = box->findText(endOfText, Qt::MatchEndsWith);
        ASSERT_GE(index, 0) << endOfText.toStdString();
        box->setCurrentIndex(index);
    }

    // Ticks the one item with exactly this text; no match or a duplicate is a failure, since the
    // wrong item could otherwise be ticked unnoticed.
    static void check(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items.first()->setCheckState(Qt::Checked);
    }

    // Flattens the two levels into "category/code" strings in display order. A category without
    // codes adds nothing, so it can't be told from a missing one.
    static QStringList tree(const QTreeWidget *view)
    {
        QStringList nodes;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *category = view->topLevelItem(i);
            for (int j = 0; j < category->childCount(); ++j)
                nodes << category->text(0) + u'/' + category->child(j)->text(0);
        }
        return nodes;
    }

    RecordingMessagePresenter m_messages;
    TMarketingList m_codes;
    TMarkCatList m_categories;
    // Declared in order of dependence: members are destroyed in reverse, so the window still goes
    // before the grid, model and result if TearDown() has not reset them.
    std::unique_ptr<DataSet> m_result;
    std::unique_ptr<DataSetTableModel> m_model;
    std::unique_ptr<QTableView> m_grid;
    std::unique_ptr<TfmGlobalModify> m_window;
};

// The codes exist twice, as rows in the database and in the lists the page shows, under the same
// keys 900, 901 and 910. The first run puts codes on the profiles and the second takes codes off
// again, so the second depends on what the first stored.
TEST_F(GlobalModifyPagesTest, MarketingCodesOfTwoCategoriesGoOnTheProfilesOfMarketingTypesOnly)
{
    const QString types = QStringLiteral("ICVASO");
    for (int key = 1; key <= 50; ++key)
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, '%2', "
                           "'P%1', 1)")
                .arg(key)
                .arg(types.at((key - 1) % types.size())));
    for (const auto &[code, category] : {std::pair{900, 1}, {901, 1}, {910, 2}})
        seedMarketingCode(code, category);
    m_categories.AddCat(QStringLiteral("Interests"), 1, 1);
    m_categories.AddCat(QStringLiteral("Sources"), 2, 2);
    m_codes.Add(900, 1, 1, 1, QStringLiteral("Golf"), QStringLiteral("GOLF"), TCheckedState::csNotChecked, 0);
    m_codes.Add(901, 1, 2, 1, QStringLiteral("Ski"), QStringLiteral("SKI"), TCheckedState::csNotChecked, 0);
    m_codes.Add(910, 2, 1, 2, QStringLiteral("Web"), QStringLiteral("WEB"), TCheckedState::csNotChecked, 0);
    TfmGlobalModify &window = openProfiles(50, types);
    GlobalModifyMarketingPage &page = *window.tahMarketing;
    // The select criteria box is expected to sit inside whichever page is shown, here the
    // marketing page.
    window.PageControl1->setCurrentWidget(&page);
    EXPECT_EQ(window.gbSelectCriteria->parentWidget(), &page);
    EXPECT_EQ(page.cbMarketing->count(), 2);
    check(page.cbMarketing, QStringLiteral("Golf"));
    // Changing the category refills the list with other codes. The tree must still hold Golf
    // afterwards, which shows that ticks of a category no longer displayed are kept.
    page.cbMarkCat->setCurrentIndex(1);
    ASSERT_EQ(page.cbMarketing->count(), 1);
    check(page.cbMarketing, QStringLiteral("Web"));
    EXPECT_EQ(tree(page.tvMarketing), QStringList({"Interests/Golf", "Sources/Web"}));
    saveScreenshot(&window, QStringLiteral("globalmodify_marketing"));

    runNow(page.pnResults2->btnDoProfModify1);
    // 9 profiles each of I and C, 8 of each other type: S and O are left out.
    EXPECT_EQ(counts(*page.pnResults2), "34/16/50");
    EXPECT_EQ(m_messages.informations.last(), "Done.");
    // The first arg() fills %1 with the code and the second fills %2 with a condition on the
    // profile type. Counting distinct profiles keeps a code stored twice on one profile from
    // raising the number.
    const QString onProfiles = QStringLiteral("select count(distinct M.PROFILE_LINKNO) from PROFILEMARKETING M join "
                                              "PROFILE P on P.PROFILENO = M.PROFILE_LINKNO where M.CHECKED = 'Y' and "
                                              "M.CODE_LINKNO = %1 and P.PROFILETYPE_LINKCODE %2");
    EXPECT_EQ(count(onProfiles.arg(900).arg("in ('I','C','V','A')")), 34);
    EXPECT_EQ(count(onProfiles.arg(910).arg("in ('I','C','V','A')")), 34);
    EXPECT_EQ(count(onProfiles.arg(900).arg("in ('S','O')")), 0);
    EXPECT_EQ(count(onProfiles.arg(901).arg("is not null")), 0);

    // The popup commands work on the shown category: Invert swaps Golf for Ski, then Golf and Ski are removed.
    page.cbMarkCat->setCurrentIndex(0);
    // UnselectAll1 drops Golf first, so Invert1 finds nothing ticked in this category and ticks
    // both Golf and Ski. Web belongs to the category not shown and stays put through both
    // commands.
    page.UnselectAll1->trigger();
    EXPECT_EQ(tree(page.tvMarketing), QStringList({"Sources/Web"}));
    page.Invert1->trigger();
    EXPECT_EQ(tree(page.tvMarketing), QStringList({"Interests/Golf", "Interests/Ski", "Sources/Web"}));
    page.cbMarkCat->setCurrentIndex(1);
    // Web is taken out of the selection before the mode changes to removal; that is why the last
    // check still finds it on all 34 profiles.
    page.UnselectAll1->trigger();
    page.rbUnselectMarkItems->setChecked(true);
    runNow(page.pnResults2->btnDoProfModify1);
    // No profile had Ski, but each one had Golf: every one changed.
    EXPECT_EQ(counts(*page.pnResults2), "34/16/50");
    EXPECT_EQ(count(onProfiles.arg(900).arg("is not null")), 0);
    EXPECT_EQ(count(onProfiles.arg(910).arg("is not null")), 34);
}

// The cases run in order on the same three profiles and the same window, so each starts from the
// groups and count labels the one before it left. Moving or dropping a case changes what the later
// ones must expect.
TEST_F(GlobalModifyPagesTest, GroupsAreAddedRemovedAndRenamedAndABlankValueIsRefused)
{
    for (qint64 key : {1, 2, 3})
        seedProfile(key, "I", "Client");
    TfmGlobalModify &window = openProfiles(3, QStringLiteral("I"));
    GlobalModifyGroupsPage &page = *window.tabProfGroups;
    window.PageControl1->setCurrentWidget(&page);
    const QString groups = QStringLiteral("select count(*) from MARKETING where MARKETINGTYPE_LINKNO = 1 and "
                                          "MARKETINGVALUE = '%1'");
    struct Case
    {
        // Index in the function box: 0 adds the target group, 1 removes it, 2 renames it to the
        // new value.
        int function;
        const char *target;
        const char *newValue;
        // Expected labels after the case, as counts() formats them; a refused case repeats the
        // previous ones.
        const char *counts;
        const char *message;
        // Number of stored VIP and GOLD group rows after the case; with three profiles, a rename
        // moves 3 from one to the other.
        int vip;
        int gold;
    };
    const Case cases[] = {
        {0, "", "", "0/0/0", "Value cannot be blank.", 0, 0},
        {0, "vip", "", "3/0/3", "Done.", 3, 0},
        // Removing a blank group changes nobody.
        {1, "", "", "0/3/3", "Done.", 3, 0},
        // A refusal leaves the last counts.
        {2, "vip", "", "0/3/3", "Value cannot be blank.", 3, 0},
        {2, "VIP", "gold", "3/0/3", "Done.", 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.newValue);
        page.cbGroupFunc->setCurrentIndex(c.function);
        // keyClicks() adds to the text already there, so both fields are emptied first. Typing key
        // by key also lets the test see the upper-casing: "vip" must read "VIP" in the field, and
        // "gold" is later counted as GOLD.
        page.edTargetGroup->clear();
        page.edNewValue->clear();
        QTest::keyClicks(page.edTargetGroup, QLatin1String(c.target));
        QTest::keyClicks(page.edNewValue, QLatin1String(c.newValue));
        EXPECT_EQ(page.edTargetGroup->text(), QString::fromLatin1(c.target).toUpper());
        EXPECT_EQ(page.edNewValue->isVisible(), c.function == 2);
        runNow(page.pnResults3->btnDoProfModify1);
        EXPECT_EQ(counts(*page.pnResults3), c.counts) << m_messages.informations.join(u'|').toStdString();
        EXPECT_EQ(m_messages.informations.last(), c.message);
        EXPECT_EQ(count(groups.arg("VIP")), c.vip);
        EXPECT_EQ(count(groups.arg("GOLD")), c.gold);
    }
    EXPECT_EQ(page.lbFunc->text(), "Change the Profile Group From");
    saveScreenshot(&window, QStringLiteral("globalmodify_groups"));
}

// Covers two ways a run can end early, a refusal by the server and a cancel by the user. In both,
// every profile must count as skipped and no group may remain in the database.
TEST_F(GlobalModifyPagesTest, AFailedOrCancelledCallKeepsNothingAndSaysWhy)
{
    seedProfile(1, "I", "Client");
    seedProfile(2, "C", "Company");
    // A company the login may only read: the server refuses the whole call.
    m_session->KSUserPermissions().SetComProfileAccessRights(TSecAccessType::atRead);
    TfmGlobalModify &window = openProfiles(2, QStringLiteral("IC"));
    GlobalModifyGroupsPage &page = *window.tabProfGroups;
    window.PageControl1->setCurrentWidget(&page);
    page.edTargetGroup->setText(QStringLiteral("VIP"));
    runNow(page.pnResults3->btnDoProfModify1);
    // Profile 1 is an individual and not covered by the company restriction, yet it is counted as
    // skipped too: one forbidden profile undoes the call for all in it.
    EXPECT_EQ(counts(*page.pnResults3), "0/2/2");
    EXPECT_NE(m_messages.informations.last(), "Done.");
    EXPECT_TRUE(m_messages.informations.last().contains(QLatin1String("No permission"))) << m_messages.informations.last().toStdString();
    EXPECT_EQ(count("select count(*) from MARKETING"), 0);
    m_session->KSUserPermissions().SetComProfileAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);

    // Inserts keys 3 to 3000, which is 2998 profiles, in a single statement. The check below needs
    // a run that is still going when click() returns, and a handful of profiles might be finished
    // by then.
    run("execute block as declare i integer = 3; begin while (i <= 3000) do begin "
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (:i, 'I', 'P' || :i, 1); "
        "i = i + 1; end end");
    // The old window must go before open() replaces the grid and result it was given.
    m_window.reset();
    QList<QStringList> rows;
    for (int key = 3; key <= 3000; ++key)
        rows << QStringList{QString::number(key), QStringLiteral("I")};
    TfmGlobalModify &again = open(ActiveManagerWindow::Kind::Profile,
                                  {QStringLiteral("PROFILENO"), QStringLiteral("PROFILETYPE_LINKCODE")}, rows);
    again.PageControl1->setCurrentWidget(again.tabProfGroups);
    again.tabProfGroups->edTargetGroup->setText(QStringLiteral("VIP"));
    // runNow() can't be used here, because it returns only once the run has ended and Cancel has
    // to be pressed in between.
    QSignalSpy ended(&again, &TfmGlobalModify::RunEnded);
    again.tabProfGroups->pnResults3->btnDoProfModify1->click();
    ASSERT_TRUE(again.IsRunning());
    EXPECT_FALSE(again.btnClose->isEnabled());
    // The click does not end the run on the spot; the labels, the message and the Close button are
    // checked only after RunEnded arrives.
    again.btnCancel->click();
    ASSERT_TRUE(ended.wait(120000));
    EXPECT_EQ(m_messages.informations.last(), "Cancelled.");
    EXPECT_EQ(counts(*again.tabProfGroups->pnResults3), "0/2998/2998");
    EXPECT_EQ(count("select count(*) from MARKETING"), 0);
    EXPECT_TRUE(again.btnClose->isEnabled());
}

// Res card 10 starts with two destinations, 11 with one and 12 with none, so a single run has to
// merge, replace and add. Unlike the group changes, a failure on one res card leaves the others
// changed.
TEST_F(GlobalModifyPagesTest, ResCardValuesAreWrittenOneResCardAtATime)
{
    for (int key : {10, 11, 12})
        run(QStringLiteral("insert into RESCARD (RESCARDNO, TRIPTITLE, STATUS, AGENCY_LINKNO) values (%1, 'Trip %1', 0, 1)")
                .arg(key));
    for (const auto &[number, rescard] : {std::pair{1, 10}, {2, 10}, {3, 11}})
        run(QStringLiteral("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, "
                           "AGENCY_LINKNO) values (%1, %2, 'Old %1', 1)")
                .arg(number)
                .arg(rescard));
    TfmGlobalModify &window = open(ActiveManagerWindow::Kind::ResCard, {QStringLiteral("RESCARDNO")},
                                   {{QStringLiteral("10")}, {QStringLiteral("11")}, {QStringLiteral("12")}});
    GlobalModifyResCardPage &page = *window.tabResCard;
    // Opening with the ResCard kind already brings up this page; the test does not select it.
    ASSERT_EQ(window.PageControl1->currentWidget(), &page);
    EXPECT_EQ(page.cbResCardFieldToModify->currentIndex(), 0);
    // Lists "rescard:destination" pairs; the inner ordered select fixes the sequence so that the
    // string can be compared as a whole.
    const auto destinations = [this] {
        return value("select list(RESCARD_LINKNO || ':' || DESTINATION, ' ') from (select * from RESCARDDESTINATION "
                     "order by RESCARD_LINKNO)")
            .toString();
    };

    // Status: nothing chosen is refused; the chosen status is stored as its position.
    runNow(page.pnResults4->btnDoProfModify1);
    EXPECT_EQ(m_messages.informations.last(), "Please set the value for ResStatus");
    page.cbRescardValue->setCurrentIndex(2);
    runNow(page.pnResults4->btnDoProfModify1);
    EXPECT_EQ(counts(*page.pnResults4), "3/0/3");
    // A distinct list holding just "2" proves that all three res cards got the same status, the
    // position chosen above.
    EXPECT_EQ(value("select list(distinct STATUS) from RESCARD").toString(), "2");

    // An agent that matches nobody and a blank branch are refused before anything changes.
    const std::pair<const char *, const char *> refusals[] = {{"Create Agent", "No Matching Agent Profiles Found."},
                                                              {"Branch#", "Branch No cannot be blank."}};
    for (const auto &[column, message] : refusals) {
        choose(page.cbResCardFieldToModify, QLatin1String(column));
        runNow(page.pnResults4->btnDoProfModify1);
        EXPECT_EQ(m_messages.informations.last(), message);
    }
    EXPECT_EQ(counts(*page.pnResults4), "3/0/3") << "the last run's counts stay";

    choose(page.cbResCardFieldToModify, QStringLiteral("Destination"));
    EXPECT_TRUE(page.cbRescardValue->isVisible());
    page.cbRescardValue->setEditText(QStringLiteral("Lisbon"));
    saveScreenshot(&window, QStringLiteral("globalmodify_rescard"));
    runNow(page.pnResults4->btnDoProfModify1);
    // The two old rows of res card 10 give way to one, and res card 12 gains its first.
    EXPECT_EQ(destinations(), "10:Lisbon 11:Lisbon 12:Lisbon");
    // A blank destination is a valid value: it removes the rows instead of being refused as a
    // blank branch is.
    page.cbRescardValue->setEditText(QString());
    runNow(page.pnResults4->btnDoProfModify1);
    EXPECT_EQ(count("select count(*) from RESCARDDESTINATION"), 0);

    // A res card the database refuses to save is skipped, and the next one still changes.
    run("create exception E_REFUSED 'This res card is locked.'");
    run("create trigger RESCARD_REFUSE for RESCARD before update as begin if (new.RESCARDNO = 11) then exception "
        "E_REFUSED; end");
    choose(page.cbResCardFieldToModify, QStringLiteral("Trip Name"));
    EXPECT_TRUE(page.edRescardValue->isVisible());
    // Blank is accepted for the trip name and stored as null, which the query shows as "-". Res
    // card 11 keeps "Trip 11" because its update raised the exception, giving 2 modified and 1
    // skipped.
    page.edRescardValue->clear();
    runNow(page.pnResults4->btnDoProfModify1);
    EXPECT_EQ(counts(*page.pnResults4), "2/1/3");
    EXPECT_EQ(value("select list(RESCARDNO || ':' || coalesce(TRIPTITLE, '-'), ' ') from (select * from RESCARD order "
                    "by RESCARDNO)")
                  .toString(),
              "10:- 11:Trip 11 12:-");
    EXPECT_TRUE(m_messages.errors.last().contains(QLatin1String("locked"))) << m_messages.errors.last().toStdString();
    run("drop trigger RESCARD_REFUSE");
    run("drop exception E_REFUSED");
}

// The steps build on each other: activity 1 goes from 09:00 on its old date to 09:00 on 20 March,
// then to 11:00, and at last becomes a to-do without a time.
TEST_F(GlobalModifyPagesTest, ActivityDatesKeepTheirLocalTimeAndTypesConvert)
{
    // Timed activities are stored in UTC. New York is 5 hours behind in winter and 4 in daylight
    // time, so 14:00 stored on 2 March reads as 09:00 local.
    TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
    // 1 a timed reminder at 09:00 local, 2 a to-do, 3 a note at 10:00 local, 4 a mailer; all before the change to
    // daylight time on 8 March 2026.
    const struct
    {
        int no;
        int type;
        const char *toDo;
        const char *when;
    } seeds[] = {{1, 0, "N", "2026-03-02 14:00"}, {2, 0, "Y", "2026-03-02 00:00"}, {3, 1, "N", "2026-03-02 15:00"},
                 {4, 2, "N", "2026-03-02 16:00"}};
    for (const auto &seed : seeds) {
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, ISTODO, DURATION, SUBCATEGORY, USERNAME, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', 30, 'Call', 'AGENT1', 1)")
                .arg(seed.no)
                .arg(seed.type)
                .arg(QLatin1String(seed.toDo)));
        // Every activity gets an alarm of 15 and a completion date, so that the conversion of the
        // note further down has something to clear.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, ALARMMINOFFSET, "
                           "COMPLETIONDATE, AGENCY_LINKNO) values (%1, %1, '%2', 15, '2026-03-01', 1)")
                .arg(seed.no)
                .arg(QLatin1String(seed.when)));
    }
    TfmGlobalModify &window = open(ActiveManagerWindow::Kind::Activity, {QStringLiteral("ACTIVITYNO")},
                                   {{"1"}, {"2"}, {"3"}, {"4"}});
    GlobalModifyActivityPage &page = *window.tabActivity;
    ASSERT_EQ(window.PageControl1->currentWidget(), &page);
    // Cuts the stored times after the minutes, 16 characters, and lists them in activity order.
    const auto times = [this] {
        return value("select list(ACTIVITY_LINKNO || ':' || substring(cast(ACTDATETIME as varchar(24)) from 1 for 16), "
                     "' ') from (select * from ACTDATETIME order by ACTIVITY_LINKNO)")
            .toString();
    };

    choose(page.cbActivityFieldToModify, QStringLiteral("Date of Reminder"));
    EXPECT_TRUE(page.gbActDateFuncs->isVisible());
    page.edChangeActDateValue->SetDate(QDate(2026, 3, 20));
    saveScreenshot(&window, QStringLiteral("globalmodify_activity"));
    runNow(page.pnResultsActivity->btnDoProfModify1);
    // Only the two reminders have this field, so the note and the mailer are skipped. Had the UTC
    // time been carried over, activity 1 would read 14:00, which is 10:00 local on the new date.
    EXPECT_EQ(counts(*page.pnResultsActivity), "2/2/4");
    // 09:00 in daylight time is 13:00 UTC; the to-do takes the plain date.
    EXPECT_EQ(times(), "1:2026-03-20 13:00 2:2026-03-20 00:00 3:2026-03-02 15:00 4:2026-03-02 16:00");

    page.rbAdjustHours->setChecked(true);
    page.edShiftHours->setValue(2);
    runNow(page.pnResultsActivity->btnDoProfModify1);
    // The to-do has a date but no time to shift and now counts as skipped; activity 1 moves from
    // 13:00 to 15:00 UTC.
    EXPECT_EQ(counts(*page.pnResultsActivity), "1/3/4");
    EXPECT_EQ(times(), "1:2026-03-20 15:00 2:2026-03-20 00:00 3:2026-03-02 15:00 4:2026-03-02 16:00");

    // Marked as a to-do, the reminder keeps its local date, without a duration.
    choose(page.cbActivityFieldToModify, QStringLiteral("To Do"));
    page.chkActCheckValue->setChecked(true);
    EXPECT_FALSE(page.icActDurationValue->isVisible());
    runNow(page.pnResultsActivity->btnDoProfModify1);
    EXPECT_EQ(times(), "1:2026-03-20 00:00 2:2026-03-20 00:00 3:2026-03-02 15:00 4:2026-03-02 16:00");
    // Both rows were seeded with a duration of 30 and must now have none.
    EXPECT_EQ(value("select list(ISTODO || coalesce(DURATION, '-'), ' ') from (select * from ACTIVITY where "
                    "ACTIVITYNO in (1, 2) order by ACTIVITYNO)")
                  .toString(),
              "Y- Y-");

    // Notes become timed reminders without alarm, duration or completion; the other types are skipped.
    page.cbActivityFunc->setCurrentIndex(1);
    EXPECT_EQ(page.lbActModify->text(), "Convert To");
    runNow(page.pnResultsActivity->btnDoProfModify1);
    EXPECT_EQ(m_messages.informations.last(), "Please select an activity to convert to.");
    page.rbNotes->setChecked(true);
    page.cbActivityFieldToModify->setCurrentIndex(1);
    runNow(page.pnResultsActivity->btnDoProfModify1);
    EXPECT_EQ(m_messages.informations.last(), "Convert From/To Activities cannot be the same.");
    page.cbActivityFieldToModify->setCurrentIndex(0);
    runNow(page.pnResultsActivity->btnDoProfModify1);
    EXPECT_EQ(counts(*page.pnResultsActivity), "1/3/4");
    // Joins type, to-do flag, duration, alarm, completion date and subcategory, with "-" for null.
    // "0N---Call" thus reads as type 0, not a to-do, three cleared values, and the subcategory
    // kept.
    EXPECT_EQ(value("select A.ACTTYPE_LINKNO || A.ISTODO || coalesce(A.DURATION, '-') || coalesce(D.ALARMMINOFFSET, "
                    "'-') || coalesce(cast(D.COMPLETIONDATE as varchar(24)), '-') || coalesce(A.SUBCATEGORY, '-') from "
                    "ACTIVITY A join ACTDATETIME D on D.ACTIVITY_LINKNO = A.ACTIVITYNO where A.ACTIVITYNO = 3")
                  .toString(),
              "0N---Call");
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    EXPECT_LE(window.frameGeometry().width(), std::min(1280, screen.width()));
    EXPECT_LE(window.frameGeometry().height(), std::min(800, screen.height()));
}

// Activity 1 is a to-do already completed by another agent and activity 2 a mailer without a
// response, so each run changes one and skips the other.
TEST_F(GlobalModifyPagesTest, ATimedReminderTakesItsStartDurationAndAlarmAndAMailerItsRespondingAgent)
{
    TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, ISTODO, AGENCY_LINKNO) values (1, 0, 'Y', 1)");
    run("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, COMPLETEAGENT, "
        "AGENCY_LINKNO) values (1, 1, '2026-07-01', '2026-06-30', 'OTHER', 1)");
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, ISTODO, AGENCY_LINKNO) values (2, 2, 'N', 1)");
    run("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) values (2, 2, "
        "'2026-07-01 12:00', 1)");
    TfmGlobalModify &window = open(ActiveManagerWindow::Kind::Activity, {QStringLiteral("ACTIVITYNO")}, {{"1"}, {"2"}});
    GlobalModifyActivityPage &page = *window.tabActivity;
    // One line per activity: to-do flag, time, duration, alarm, completion date and completing
    // agent. The coalesce calls are needed because joining a null to a string in SQL makes the
    // whole result null.
    const auto stored = [this](int activity) {
        return value(QStringLiteral("select A.ISTODO || ' ' || substring(cast(D.ACTDATETIME as varchar(24)) from 1 for "
                                    "16) || ' ' || coalesce(A.DURATION, '-') || ' ' || coalesce(D.ALARMMINOFFSET, '-') "
                                    "|| ' ' || coalesce(substring(cast(D.COMPLETIONDATE as varchar(24)) from 1 for 10), "
                                    "'-') || ' ' || coalesce(D.COMPLETEAGENT, '-') from ACTIVITY A join ACTDATETIME D "
                                    "on D.ACTIVITY_LINKNO = A.ACTIVITYNO where A.ACTIVITYNO = %1")
                         .arg(activity))
            .toString();
    };

    choose(page.cbActivityFieldToModify, QStringLiteral("To Do"));
    EXPECT_EQ(page.chkActCheckValue->text(), "To Do");
    EXPECT_TRUE(page.icActDurationValue->isVisible()) << "unchecked: a timed reminder";
    page.edActStartTimeValue->setCurrentIndex(page.edActStartTimeValue->findText(QStringLiteral("9:00 AM")));
    // Durations are stored in minutes: 2 days is 2 * 24 * 60 = 2880.
    page.icActDurationValue->setCurrentIndex(page.icActDurationValue->findText(QStringLiteral("2 days")));
    // No keeps the alarm off.
    m_messages.answer = QMessageBox::No;
    // Ticking the alarm asks first, since it wipes completion data. The answer must be set before
    // the click, because the question is answered during it.
    page.chkActSetAlarm->click();
    EXPECT_EQ(m_messages.questions.last(), "Setting alarm will clear all completed dates.\n\nContinue?");
    EXPECT_FALSE(page.chkActSetAlarm->isChecked());
    EXPECT_FALSE(page.icActAlarmValue->isVisible());
    m_messages.answer = QMessageBox::Yes;
    page.chkActSetAlarm->click();
    EXPECT_TRUE(page.icActAlarmValue->isVisible());
    page.icActAlarmValue->setCurrentIndex(page.icActAlarmValue->findText(QStringLiteral("15 minutes")));
    saveScreenshot(&window, QStringLiteral("globalmodify_activity_timed"));
    runNow(page.pnResultsActivity->btnDoProfModify1);
    EXPECT_EQ(counts(*page.pnResultsActivity), "1/1/2");
    // 09:00 daylight time on its date is 13:00 UTC.
    EXPECT_EQ(stored(1), "N 2026-07-01 13:00 2880 15 - -");

    // Choosing mailers changes which fields are on offer, so the field is picked after the radio
    // button.
    page.rbMailers->setChecked(true);
    choose(page.cbActivityFieldToModify, QStringLiteral("Response Date"));
    EXPECT_EQ(page.chkActCheckValue->text(), "Responded Date");
    EXPECT_FALSE(page.edActCompletedDateValue->isVisible());
    page.chkActCheckValue->setChecked(true);
    ASSERT_TRUE(page.edActCompletedDateValue->isVisible());
    EXPECT_EQ(page.edActCompletedDateValue->Date(), QDate::currentDate()) << "filled with today";
    page.edActCompletedDateValue->SetDate(QDate(2026, 7, 3));
    runNow(page.pnResultsActivity->btnDoProfModify1);
    EXPECT_EQ(counts(*page.pnResultsActivity), "1/1/2");
    // The agent was never entered on the page; it comes from the login name given to the window in
    // open().
    EXPECT_EQ(stored(2), "N 2026-07-01 12:00 - - 2026-07-03 AGENT1");
    // With the box still ticked, an empty date is refused and not taken as a wish to clear the
    // response.
    page.edActCompletedDateValue->SetDate(QDate());
    runNow(page.pnResultsActivity->btnDoProfModify1);
    EXPECT_EQ(m_messages.informations.last(), "A Date Is Required");
}
