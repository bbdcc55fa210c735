/*
 * Runs the Dupe Checker tab from its buttons and checks the dupe list, the painted cells, the
 * messages and the database. DupeCheckAnswers stands in for the options and merge dialogs: it
 * returns preset choices and records what it was asked. Most tests call openChecker and then
 * filter, which fills the list that clickRow, cellImage and the master and merge buttons work on.
 * A merge needs a master in the row's group, set by hand or by the auto button. The grid's colours
 * come from a global environment that SetUp replaces and TearDown puts back.
 */
#include "features/profiles/ui/tfrprofilemanager.h"

#include "data/agencysettingsrecord.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/profiles/ui/dupecheckdialogs.h"
#include "ui/kspenviron.h"

#include "features/profiles/ui/profilemanagerfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

/// The dupe checker's dialogs answered as a user would: the options chosen, OK or Cancel.
class DupeCheckAnswers final : public IDupeCheckDialogs
{
public:
    // Without the dialog a Cancel is not possible, so acceptOptions counts only when showDialog is
    // true. The arguments are recorded before that decision, so a test can also read them after a
    // Cancel.
    DupeCheckOptionsResult RunOptions(QWidget *, bool showDialog, int defCheckDupeIn, TDupeCheckParams &params,
                                      QByteArray &optionStream) override
    {
        ++optionsShown;
        lastShowDialog = showDialog;
        lastDefCheckDupeIn = defCheckDupeIn;
        // Taken before the stream is overwritten below, so it holds what the caller passed in: on
        // a Refresh after a Filter that is the "full name 10" returned the time before.
        lastStream = optionStream;
        // The empty result has its accepted flag false, and params and optionStream keep the
        // caller's values.
        if (showDialog && !acceptOptions)
            return {};
        params.Reset();
        params.SetIndvType(true);
        params.SetCommType(true);
        // Ten characters make "Smith, Anna" and "Smith, Annabel" equal, as both begin with "Smith,
        // Ann".
        params.SetFullNameLen(10);
        params.SetDoNotFilter(false);
        optionStream = QByteArrayLiteral("full name 10");
        // A preset level from 1 to 3 wins over the test's own scope. The popup on level 2 passes 2
        // and gets 2 back; the Filter button passes 0 and gets whatever scope holds.
        return {true, defCheckDupeIn >= 1 && defCheckDupeIn <= 3 ? defCheckDupeIn : scope,
                {QStringLiteral("Profile Types: Leisure, Corporate"), QStringLiteral("Full Name: first 10")}};
    }
    int RunAutoMergeOptions(QWidget *) override { return autoOption; }
    bool RunMergeProfile(QWidget *, const QString &masterProfileTypes, TMergeSection &section) override
    {
        // Recorded even when the merge is then declined, so an empty list proves that the merge
        // dialog was not opened.
        mergeTypes << masterProfileTypes;
        // The section is built anew in each call, so no choice from an earlier merge is left in
        // it.
        section = TMergeSection();
        section.Passengers = true;
        section.Addresses = true;
        section.AfterMerge = afterMerge;
        return acceptMerge;
    }

    bool acceptOptions = true;
    // The level returned when the caller presets none; 0 unless a test changes it.
    int scope = 0;
    int autoOption = 0;
    bool acceptMerge = true;
    TAfterMerge afterMerge = amInactive;

    int optionsShown = 0;
    bool lastShowDialog = false;
    // Starts at -1, because 0 is a real argument and would hide a call that did not take place.
    int lastDefCheckDupeIn = -1;
    QByteArray lastStream;
    QStringList mergeTypes;
};

/**
 * The "Dupe Checker" tab over the manager fixture's profiles and a few more.
 * Matching the first 10 characters of the name, the search finds two groups:
 *   1 "Jones, Car": 12 (created 2018), 22 (2022)
 *   2 "Smith, Ann": 10 (2020), 20 (2021), 21 (2019)
 * Group 1 rows are drawn green, group 2 rows blue, masters red.
 */
class ProfileDupeCheckerTest : public ProfileManagerFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since it provides the database and the profiles 10 and 12 that are
        // changed below.
        ProfileManagerFixture::SetUp();
        seedDupe(20, "Smith, Anna", "2021-01-01");
        seedDupe(21, "Smith, Annabel", "2019-06-01");
        seedDupe(22, "Jones, Carla", "2022-01-01");
        // Profiles 10 and 12 get fixed dates so that the earliest one of each group is known: 12
        // in group 1 and 21 in group 2.
        run(QStringLiteral("update PROFILE set CREATIONDATE = '2020-01-01' where PROFILENO = 10"));
        run(QStringLiteral("update PROFILE set CREATIONDATE = '2018-01-01' where PROFILENO = 12"));
        // The lowest byte is red and the third one blue, the reverse of the usual RRGGBB:
        // 0x00FF0000 is painted as the blue and 0x000000FF as the red that the tests look for.
        environment.DupeCheckColor1 = 0x0000FF00;
        environment.DupeCheckColor2 = 0x00FF0000;
        environment.DupeCheckFontColor1 = 0x00000000;
        environment.DupeCheckFontColor2 = 0x00000000;
        environment.DupeCheckMasterColor = 0x000000FF;
        m_previousEnvironment = KSPEnviron();
        // The global now points at this environment, so the earlier pointer has to be kept for
        // TearDown.
        SetKSPEnviron(&environment);
    }

    void TearDown() override
    {
        // Put back first, so that the global no longer refers to this test's environment while the
        // fixture is taken down.
        SetKSPEnviron(m_previousEnvironment);
        ProfileManagerFixture::TearDown();
        // The rows are inserted again for each test, so they must go. Where a merge has already
        // deleted some of them, the statement just matches fewer rows.
        run(QStringLiteral("delete from PROFILE where PROFILENO in (20, 21, 22)"));
    }

    // The name goes into the statement between single quotes, so it must not contain one. Each
    // profile is an active leisure one without travelers. Name and date are filled in together, so
    // a percent sign in the name would not be taken for a placeholder.
    static void seedDupe(qint64 profileNo, const char *name, const char *created)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, CREATIONDATE, "
                           "BRANCH_LINKNO, AGENCY_LINKNO) values (%1, 'I', '%2', 'Y', '%3', 1, 1)")
                .arg(profileNo)
                .arg(QLatin1String(name), QLatin1String(created)));
    }

    /// Opens the window with the answering dialogs; answers() reads them.
    void openChecker()
    {
        // The frame has to exist before it can take the dialogs. It becomes their owner, and the
        // plain pointer kept here is good only as long as the frame holds them.
        openWindow();
        auto dialogs = std::make_unique<DupeCheckAnswers>();
        m_answers = dialogs.get();
        frame().SetDupeCheckDialogs(std::move(dialogs));
    }
    // Valid after openChecker; a test that calls just openWindow has no answers to read.
    DupeCheckAnswers &answers() { return *m_answers; }

    // Needs the tab: without the right to it DupeCheckModule() is null.
    DataSet &dupes() { return frame().DupeCheckModule()->GetMainQueryDataset(); }

    /// The dupe list as "profile/group" in grid order.
    QString dupeList()
    {
        // Profiles 12 and 22 in group 1 give "12/1 22/1", so one comparison covers the members,
        // their groups and their order.
        QStringList rows;
        const Field &profile = dupes().fieldByName(QStringLiteral("PROFILENO"));
        const Field &group = dupes().fieldByName(QStringLiteral("GroupNo"));
        for (int row = 0; row < dupes().recordCount(); ++row)
            rows << QStringLiteral("%1/%2").arg(dupes().valueAt(row, profile).toLongLong())
                        .arg(dupes().valueAt(row, group).toInt());
        return rows.join(u' ');
    }

    // Gives the row in the dataset, which is also the row in the grid, or -1 when the profile is
    // not listed.
    int dupeRowOf(qint64 profileNo)
    {
        const Field &profile = dupes().fieldByName(QStringLiteral("PROFILENO"));
        for (int row = 0; row < dupes().recordCount(); ++row)
            if (dupes().valueAt(row, profile).toLongLong() == profileNo)
                return row;
        return -1;
    }

    /// Makes `profileNo`'s row the current one, as a click on it does.
    void clickRow(qint64 profileNo)
    {
        const int row = dupeRowOf(profileNo);
        // Stops before an index of -1 reaches the grid. ASSERT leaves only this helper, so the
        // test itself continues after the failure.
        ASSERT_GE(row, 0);
        // The current index and the selection are separate in Qt, and a real click sets both.
        frame().gResults->setCurrentIndex(frame().gResults->model()->index(row, 0));
        frame().gResults->selectRow(row);
    }

    void filter()
    {
        // The options come from the answers set beforehand. An open dataset is the sign that the
        // search ran; if it did not, the recorded messages are printed.
        QTest::mouseClick(frame().DupeChecker().btnDupeFilter, Qt::LeftButton);
        ASSERT_TRUE(dupes().isActive()) << messages.shown.join(u'|').toStdString();
    }

    /// The painted cell of `profileNo`'s row in the field's column (no row marked).
    QImage cellImage(qint64 profileNo, const char *fieldName, QRect *cell = nullptr)
    {
        TOPDBGrid &grid = *frame().gResults;
        // A selected row is painted in the highlight colour, which would cover the group colours
        // the tests measure.
        grid.clearSelection();
        const QRect rect = grid.visualRect(grid.model()->index(dupeRowOf(profileNo),
                                                               grid.ColumnOfField(QLatin1String(fieldName))));
        if (cell)
            *cell = QRect(QPoint(0, 0), rect.size());
        // visualRect is relative to the viewport, so the viewport is grabbed and not the whole
        // grid with its header.
        return grid.viewport()->grab().toImage().copy(rect);
    }

    // Counts exact matches in the pixel rows top to bottom, both included. With 1 and 1 it looks
    // at the second pixel row alone, and a count equal to the width means an unbroken line.
    // Blended pixels at the edges of letters do not match.
    static int pixelsOf(const QImage &image, const QColor &color, int top, int bottom)
    {
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.pixel(x, y)) == color ? 1 : 0;
        return count;
    }

    /// The pixels of a cell's text band that are not its background.
    static int inkOf(const QImage &image, const QColor &background)
    {
        // The band runs from row 4 to height - 5, which is height - 8 rows. In a cell 20 high that
        // is rows 4 to 15, or 12 rows; the master's rules at rows 1 and 17 stay outside and do not
        // count as text.
        return image.width() * (image.height() - 8) - pixelsOf(image, background, 4, image.height() - 5);
    }

    // The same colours as in SetUp, written as red, green, blue for comparison with painted
    // pixels.
    const QColor green{0, 255, 0};
    const QColor blue{0, 0, 255};
    const QColor red{255, 0, 0};

private:
    DupeCheckAnswers *m_answers = nullptr;
    TKSEnvironment *m_previousEnvironment = nullptr;
};

TEST_F(ProfileDupeCheckerTest, filter_lists_the_groups_in_alternating_colours_and_set_as_master_draws_the_master_bold_between_rules)
{
    openChecker();
    EXPECT_EQ(frame().pcFilterLevels->tabText(3), QStringLiteral("Dupe Checker"));
    // These four act on a dupe list, so they stay disabled until there is one. The same loop
    // returns after the filter and after Reset.
    for (QPushButton *button : {frame().DupeChecker().btnDupeSetAsMaster, frame().DupeChecker().btnDupeMerge, frame().DupeChecker().btnDupeMergeAll,
                                frame().DupeChecker().btnDupeAutoSetMasters})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    // The page must be the current tab, or the visibility and geometry checks below would look at
    // a hidden page.
    frame().SetTabSheetByTabLevel(ptDupeCheck);
    filter();
    EXPECT_TRUE(answers().lastShowDialog);
    // The page is laid out like the other tabs: the summary beside the buttons.
    EXPECT_TRUE(frame().DupeChecker().mmDupe->isVisible());
    EXPECT_GT(frame().DupeChecker().mmDupe->height(), 0);
    EXPECT_GT(frame().DupeChecker().pnlButtonsDC->geometry().left(), frame().DupeChecker().gbDupeCheck->geometry().right());
    EXPECT_EQ(answers().lastDefCheckDupeIn, 0) << "the Filter button presets no scope";
    EXPECT_EQ(dupeList(), QStringLiteral("12/1 22/1 10/2 20/2 21/2"));
    // The one grid is shared by the tabs and has been switched over to the dupe dataset.
    EXPECT_EQ(frame().gResults->DataSource(), &dupes());
    EXPECT_TRUE(window->DupeCheckTabActive());
    EXPECT_EQ(frame().DupeChecker().mmDupe->toPlainText(),
              QStringLiteral("Profile Types: Leisure, Corporate\nFull Name: first 10"));
    EXPECT_EQ(frame().CurrentFilterText(), frame().DupeChecker().mmDupe->toPlainText());
    EXPECT_EQ(frame().lblHeader->text(), QStringLiteral("Profiles  (5)"));
    // isHidden tells whether the button itself was hidden; isVisible would also be false just
    // because a parent is not shown.
    EXPECT_TRUE(frame().btnCount->isHidden());
    EXPECT_TRUE(frame().btnColumns->isHidden());
    for (QPushButton *button : {frame().DupeChecker().btnDupeSetAsMaster, frame().DupeChecker().btnDupeMerge, frame().DupeChecker().btnDupeMergeAll,
                                frame().DupeChecker().btnDupeAutoSetMasters})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

    // Odd groups green, even groups blue; no master yet, so nothing red.
    const std::pair<qint64, QColor> groupColours[] = {{12, green}, {22, green}, {10, blue}, {20, blue}, {21, blue}};
    for (const auto &[profileNo, colour] : groupColours) {
        const QImage cell = cellImage(profileNo, "NAME");
        // Sampled near the right edge at half height, where these short names leave the background
        // free.
        EXPECT_EQ(QColor(cell.pixel(cell.width() - 3, cell.height() / 2)), colour) << profileNo;
        EXPECT_EQ(pixelsOf(cell, red, 0, cell.height() - 1), 0) << profileNo;
    }

    clickRow(20);
    QTest::mouseClick(frame().DupeChecker().btnDupeSetAsMaster, Qt::LeftButton);
    EXPECT_EQ(frame().DupeCheckModule()->GetMasterProfileNoByGroupNo(2), 20);
    const QImage master = cellImage(20, "NAME");
    // Profile 10 has the same name and group as 20, so the two cells differ only by the master's
    // look.
    const QImage plain = cellImage(10, "NAME");
    // Two red rules across the cell, at its top + 1 and its bottom - 2, and the text red.
    EXPECT_EQ(pixelsOf(master, red, 1, 1), master.width());
    // The last pixel row is height - 1, so two above it is height - 3: row 17 in a cell 20 high.
    EXPECT_EQ(pixelsOf(master, red, master.height() - 3, master.height() - 3), master.width());
    EXPECT_GT(pixelsOf(master, red, 4, master.height() - 5), 0);
    // Both rows read "Smith, Anna": the bold one takes more ink.
    EXPECT_GT(inkOf(master, blue), inkOf(plain, blue) * 11 / 10);
    saveScreenshot(window.get(), QStringLiteral("profile-manager-dupe-checker"));
    window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(
        QStringLiteral("profile-manager-dupe-checker.png")));

    // Set as Master on the master takes the mark back.
    clickRow(20);
    QTest::mouseClick(frame().DupeChecker().btnDupeSetAsMaster, Qt::LeftButton);
    // -1 stands for a group without a master.
    EXPECT_EQ(frame().DupeCheckModule()->GetMasterProfileNoByGroupNo(2), -1);
    EXPECT_EQ(pixelsOf(cellImage(20, "NAME"), red, 0, master.height() - 1), 0);

    // Reset empties the tab; Refresh runs the last options again without the dialog.
    QTest::mouseClick(frame().DupeChecker().btnDupeReset, Qt::LeftButton);
    EXPECT_FALSE(dupes().isActive());
    EXPECT_TRUE(frame().DupeChecker().mmDupe->toPlainText().isEmpty());
    for (QPushButton *button : {frame().DupeChecker().btnDupeSetAsMaster, frame().DupeChecker().btnDupeMerge, frame().DupeChecker().btnDupeMergeAll,
                                frame().DupeChecker().btnDupeAutoSetMasters})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Reset closed the result but did not drop the chosen options, so Refresh can repeat the
    // search from them.
    QTest::mouseClick(frame().DupeChecker().btnDupeRefresh, Qt::LeftButton);
    EXPECT_FALSE(answers().lastShowDialog);
    EXPECT_EQ(answers().lastStream, QByteArrayLiteral("full name 10")) << "the options reopen as last chosen";
    EXPECT_EQ(dupeList(), QStringLiteral("12/1 22/1 10/2 20/2 21/2"));

    // Cancel in the options dialog runs nothing.
    answers().acceptOptions = false;
    // Reset first, so that a dataset found open afterwards could only come from the cancelled
    // Filter.
    QTest::mouseClick(frame().DupeChecker().btnDupeReset, Qt::LeftButton);
    QTest::mouseClick(frame().DupeChecker().btnDupeFilter, Qt::LeftButton);
    EXPECT_FALSE(dupes().isActive());
    // The messages were not cleared in this test, so this covers the whole run and not just the
    // Cancel.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();

    frame().SetTabSheetByTabLevel(ptLevel1);
    EXPECT_FALSE(window->DupeCheckTabActive());
    // Leaving the tab brings back the Count button that the dupe list had hidden.
    EXPECT_FALSE(frame().btnCount->isHidden());
}

TEST_F(ProfileDupeCheckerTest, auto_set_masters_takes_the_earliest_and_merge_all_asks_and_merges_every_group)
{
    openChecker();
    filter();

    // With no master nobody is merged: nothing is asked.
    QTest::mouseClick(frame().DupeChecker().btnDupeMergeAll, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_TRUE(answers().mergeTypes.isEmpty());

    answers().autoOption = 0; // Earliest Creation Date
    QTest::mouseClick(frame().DupeChecker().btnDupeAutoSetMasters, Qt::LeftButton);
    // Group 1 has 2018 for profile 12 and 2022 for 22, so 12 is the earliest. In group 2 it is 21
    // with June 2019, before 10 (2020) and 20 (2021).
    EXPECT_EQ(frame().DupeCheckModule()->GetMasterProfileNoByGroupNo(1), 12);
    EXPECT_EQ(frame().DupeCheckModule()->GetMasterProfileNoByGroupNo(2), 21);
    const std::pair<qint64, bool> masters[] = {{12, true}, {22, false}, {10, false}, {20, false}, {21, true}};
    for (const auto &[profileNo, isMaster] : masters) {
        // The number column is measured this time, which shows that the master's rule also runs
        // through cells other than the name.
        const QImage cell = cellImage(profileNo, "PROFILENO");
        EXPECT_EQ(pixelsOf(cell, red, 1, 1) == cell.width(), isMaster) << profileNo;
    }
    window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(
        QStringLiteral("profile-manager-dupe-masters.png")));

    // No answers No: nothing is merged.
    messages.answer = QMessageBox::No;
    QTest::mouseClick(frame().DupeChecker().btnDupeMergeAll, Qt::LeftButton);
    // Five listed rows less the two masters leave three profiles to merge.
    EXPECT_EQ(messages.questions,
              QStringList{QStringLiteral("3 Profiles will be merged into 2 Masters.  Merge ALL profiles to their masters?")});
    EXPECT_TRUE(answers().mergeTypes.isEmpty());

    // The question answered with No is removed, so that the count below belongs to the second run.
    messages.questions.clear();
    messages.answer = QMessageBox::Yes;
    answers().afterMerge = amDelete;
    QTest::mouseClick(frame().DupeChecker().btnDupeMergeAll, Qt::LeftButton);
    EXPECT_EQ(messages.questions.size(), 1);
    // One entry for three merges: the dialog opens once for the run. All the profiles involved are
    // leisure ones, hence the single "I".
    EXPECT_EQ(answers().mergeTypes, QStringList{QStringLiteral("I")});
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Done.")}) << messages.shown.join(u'|').toStdString();
    // With amDelete the merged rows leave the list, while the masters remain under their group
    // numbers.
    EXPECT_EQ(dupeList(), QStringLiteral("12/1 21/2"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO in (10, 20, 22)")), 0);
    // Profile 10 brought two travelers; 20 was seeded without any, so the master ends with two.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 21")), 2)
        << "the merged profile's travelers moved to its master";
}

TEST_F(ProfileDupeCheckerTest, merge_asks_opens_the_merge_dialog_and_leaves_the_row_inactive)
{
    openChecker();
    filter();
    // Profile 12 becomes the master of group 1 and stays the current row, so the Merge that
    // follows has the master itself as its source.
    clickRow(12);
    QTest::mouseClick(frame().DupeChecker().btnDupeSetAsMaster, Qt::LeftButton);

    // Merging the master into itself is refused before anything is asked.
    QTest::mouseClick(frame().DupeChecker().btnDupeMerge, Qt::LeftButton);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Cannot merge profiles that are unmatched.")});
    EXPECT_TRUE(messages.questions.isEmpty());

    // Shown and informations are separate records and are cleared separately; otherwise the
    // refusal above would still be in the checks below.
    messages.shown.clear();
    messages.informations.clear();
    // Profile 22 shares group 1 with the master 12, so this row has a profile to merge into.
    clickRow(22);
    messages.answer = QMessageBox::No;
    QTest::mouseClick(frame().DupeChecker().btnDupeMerge, Qt::LeftButton);
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Merge to Master Profile?")});
    EXPECT_TRUE(answers().mergeTypes.isEmpty()) << "No opens no merge dialog";

    messages.answer = QMessageBox::Yes;
    // The question is now answered with Yes and the dialog cancelled, which tests the second of
    // the two points where the user can back out.
    answers().acceptMerge = false;
    QTest::mouseClick(frame().DupeChecker().btnDupeMerge, Qt::LeftButton);
    EXPECT_EQ(answers().mergeTypes, QStringList{QStringLiteral("I")});
    EXPECT_TRUE(messages.informations.isEmpty()) << "Cancel in the merge dialog merges nothing";

    answers().acceptMerge = true;
    QTest::mouseClick(frame().DupeChecker().btnDupeMerge, Qt::LeftButton);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Done.")}) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(frame().MergeSection().AfterMerge, amInactive) << "the options are kept for the next merge";
    // The open list and the database are checked separately: the row must show the new status
    // without another search.
    EXPECT_EQ(dupes().valueAt(dupeRowOf(22), dupes().fieldByName(QStringLiteral("ISACTIVE"))).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(value(QStringLiteral("select ISACTIVE from PROFILE where PROFILENO = 22")).toString(),
              QStringLiteral("N"));
}

TEST_F(ProfileDupeCheckerTest, merging_without_the_rights_or_on_a_synchronising_database_is_refused_with_its_reason)
{
    using Access = TLoginSecurity::AccessKind;
    const TSecAccessTypes readOnly = TSecAccessType::atRead;
    const TSecAccessTypes readWrite = TSecAccessType::atRead | TSecAccessType::atWrite;
    const TSecAccessTypes all = readWrite | TSecAccessType::atDelete;
    // One refused merge: the rights and the sync number in force, what should become of the merged
    // profile, the button used, the last message expected and whether a question came up.
    struct Case
    {
        const char *name;
        TSecAccessTypes leisure;
        bool disableProfileStatus;
        qint64 syncGUIDNo;
        TAfterMerge afterMerge;
        bool mergeAll;
        QString shown;
        bool asked;
    };
    // Each refusal leaves the data as it was, so the cases can share one window and one set of
    // profiles. In the last case the sync number and the missing status right come together, and
    // the refusal comes without a question.
    const Case cases[] = {
        {"no write right on the master's type", readOnly, false, 0, amInactive, false,
         QStringLiteral("You do not have adequate rights to modify this profile's master."), true},
        {"the first row of merge all is a master without the write right", readOnly, false, 0, amInactive, true,
         QStringLiteral("You do not have adequate rights to modify this record."), true},
        {"no delete right on the duplicate's type", readWrite, false, 0, amDelete, false,
         QStringLiteral("You do not have adequate rights to delete this record."), true},
        {"no right to change a profile's status", all, true, 0, amInactive, false,
         QStringLiteral("You do not have adequate rights to inactivate profile(s)."), true},
        {"a delete in a synchronising database", all, false, 7, amDelete, false,
         QStringLiteral("Sync activated database.  Unable to delete profile(s)."), true},
        {"a synchronising database and no right to change a status", all, true, 7, amInactive, false,
         QStringLiteral("You do not have adequate rights.  Cannot set profile status to inactive."), false},
    };
    openChecker();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        login.SetAccess(Access::IndProf, c.leisure);
        login.SetFlag(TLoginSecurity::Restriction::DisableProfileStatus, c.disableProfileStatus);
        // The settings are changed in a copy and handed back with SetRecord. The number is written
        // in each round, so a 0 also clears the 7 of an earlier case.
        TAgencySettingsRec settings = m_session->AgencySettings();
        settings.SyncGUIDNo = c.syncGUIDNo;
        m_session->Settings().SetRecord(settings);
        answers().afterMerge = c.afterMerge;
        messages.shown.clear();
        messages.questions.clear();
        // The search and the masters are made anew for each case, after the rights are set, so
        // each merge starts from the same list.
        filter();
        QTest::mouseClick(frame().DupeChecker().btnDupeAutoSetMasters, Qt::LeftButton);
        // The single merge works on the current row. Auto Set Masters has made 12 the master of
        // its group, so 22 is a duplicate that has one.
        clickRow(22);
        QTest::mouseClick(c.mergeAll ? frame().DupeChecker().btnDupeMergeAll : frame().DupeChecker().btnDupeMerge, Qt::LeftButton);
        // The last message is the refusal, as a question may stand before it. With no message at
        // all the index is -1, and value() then returns an empty string.
        EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), c.shown) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(!messages.questions.isEmpty(), c.asked);
        // The three duplicates are still there and active, so the refusal changed none of them.
        EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO in (10, 20, 22) and ISACTIVE = 'Y'")),
                  3);
    }
}

TEST_F(ProfileDupeCheckerTest, the_results_popup_presets_its_level_and_refresh_runs_a_closed_level_first)
{
    openChecker();
    // The item is judged by the level on view, and no search has run on level 2 yet.
    frame().SetTabSheetByTabLevel(ptLevel2);
    frame().UpdateResultsPopup();
    EXPECT_TRUE(frame().miDupeCheck->isVisible());
    EXPECT_FALSE(frame().miDupeCheck->isEnabled()) << "no level-2 result yet";

    frame().RefreshView();
    DataSet &level2 = frame().GetManagerDM().dsLevel2();
    ASSERT_TRUE(level2.isActive()) << messages.shown.join(u'|').toStdString();
    frame().UpdateResultsPopup();
    EXPECT_TRUE(frame().miDupeCheck->isEnabled());
    EXPECT_TRUE(frame().miColumns->isEnabled());
    frame().miDupeCheck->trigger();
    // The popup passes the level it was opened on, and the answering dialogs return it as the
    // scope of the search.
    EXPECT_EQ(answers().lastDefCheckDupeIn, 2);
    EXPECT_TRUE(answers().lastShowDialog);
    EXPECT_TRUE(window->DupeCheckTabActive());
    EXPECT_EQ(dupeList(), QStringLiteral("12/1 22/1 10/2 20/2 21/2"));
    // On the dupe list itself both items are disabled, although they were enabled on level 2 a
    // moment ago.
    frame().UpdateResultsPopup();
    EXPECT_FALSE(frame().miDupeCheck->isEnabled());
    EXPECT_FALSE(frame().miColumns->isEnabled());

    // The level-2 result closed: Refresh of the same scope runs the level's query again first.
    frame().SetTabSheetByTabLevel(ptLevel2);
    frame().CloseCurrentResult();
    frame().SetTabSheetByTabLevel(ptDupeCheck);
    // Refresh presets no level and passes 0, so the level to search has to come from the stored
    // scope.
    answers().scope = 2;
    QTest::mouseClick(frame().DupeChecker().btnDupeRefresh, Qt::LeftButton);
    EXPECT_EQ(answers().lastDefCheckDupeIn, 0);
    // The level's result was closed just before, so an open one shows that Refresh ran its query
    // again.
    EXPECT_TRUE(level2.isActive());
    EXPECT_EQ(dupeList(), QStringLiteral("12/1 22/1 10/2 20/2 21/2"));
    // Running the level 2 query must not leave the grid on that result; it has to end on the dupe
    // list.
    EXPECT_EQ(frame().gResults->DataSource(), &dupes());
}

TEST_F(ProfileDupeCheckerTest, a_profile_deleted_on_level_1_leaves_the_dupe_list_with_the_group_it_ends)
{
    openChecker();
    filter();
    frame().SetTabSheetByTabLevel(ptLevel1);
    findProfiles(QStringLiteral("Jones, Carla"));
    ASSERT_EQ(numbers("PROFILENO"), QList<qint64>{22});
    // The search found one row, so row 0 is profile 22.
    markRows({0});
    messages.answer = QMessageBox::Yes;
    frame().miDelete->trigger();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO = 22")), 0)
        << messages.shown.join(u'|').toStdString();
    // Without 22, group 1 would hold 12 alone, and one profile is no duplicate, so both rows go.
    // The other group keeps its number 2 and is not counted anew.
    EXPECT_EQ(dupeList(), QStringLiteral("10/2 20/2 21/2")) << "Jones, Carl is left alone: no group any more";
}

TEST_F(ProfileDupeCheckerTest, without_the_right_there_is_no_tab_and_without_dialogs_the_buttons_do_nothing)
{
    // Set before the window opens, since the tab is left out when the frame is built. The tests
    // above see it as the fourth tab, so three remain.
    login.SetDisabledMenuItemNames({QStringLiteral("DUPECHECKER1")});
    openWindow();
    EXPECT_EQ(frame().pcFilterLevels->count(), 3);
    EXPECT_EQ(frame().DupeCheckModule(), nullptr);
    frame().UpdateResultsPopup();
    EXPECT_FALSE(frame().miDupeCheck->isVisible());
    // The call can still be made without the module; it returns false and runs nothing.
    EXPECT_FALSE(frame().RunDupeCheckFilterDlgForDataset(true, ptDupeCheck));
    // The first window is closed before the rights change, and a new one is opened to pick them
    // up.
    window.reset();

    login.SetDisabledMenuItemNames({});
    openWindow();
    // openWindow is used and not openChecker, so the frame has no answering dialogs, and answers()
    // must not be called in this test.
    frame().SetDupeCheckDialogs(nullptr);
    frame().SetTabSheetByTabLevel(ptDupeCheck);
    for (QPushButton *button : {frame().DupeChecker().btnDupeFilter, frame().DupeChecker().btnDupeRefresh, frame().DupeChecker().btnDupeReset})
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(dupes().isActive());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
}
