/*
 * Moves an open profile window through the rows of a manager result with First, Prior, Next and
 * Last, and checks where both the window and the result's cursor end up. A test seeds the stored
 * profiles, builds a result that names them, and opens a window linked to that result. The two
 * positions are read separately because a move can skip rows, be cancelled or refused, or end by
 * closing this window in favour of another.
 */
#include "features/profiles/ui/profileheaderpanel.h"
#include "features/profiles/ui/profilequickviewpanel.h"

#include "data/userpermissions.h"
#include "profilewindowfixture.h"

#include <QPushButton>
#include <QTest>

using namespace profilewindowfixture;

class ProfileNavigation : public ProfileWindowFixture
{
protected:
    /// The manager's result: one row per profile, in the order given; the cursor on row `current` (1-based).
    void result(const QList<std::pair<qint64, const char *>> &rows, int current)
    {
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        defs.add(QStringLiteral("PROFILETYPE_LINKCODE"), ftString, 1);
        manager.setFieldDefs(defs);
        manager.createDataSet();
        for (const auto &[profileNo, type] : rows) {
            manager.append();
            manager.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(profileNo);
            manager.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(QLatin1String(type));
            manager.post();
        }
        // Appending moves the cursor along with the new rows, so it is placed once the rows are
        // complete.
        manager.setRecNo(current);
    }

    // Reads the profile number under the manager's cursor, which shows whether a move that led
    // nowhere also put the cursor back.
    qint64 managerRow() const { return manager.fieldByName(QStringLiteral("PROFILENO")).asLargeInt(); }

    DataSet manager;
};

TEST_F(ProfileNavigation, moves_follow_the_windows_row_not_the_grids_and_first_twice_does_nothing)
{
    for (qint64 no : {1, 2, 3, 4, 5})
        seed(no, "C", QStringLiteral("CORP %1").arg(no));
    result({{1, "C"}, {2, "C"}, {3, "C"}, {4, "C"}, {5, "C"}}, 2);
    WindowProbe *window = open(2, &manager);

    // The grid is now two rows ahead of the window. Counted from the grid, Next would give 5;
    // counted from the window's own row 2 it gives 3.
    manager.setRecNo(4); // the user scrolls the manager's grid
    window->NavigateNext();
    EXPECT_EQ(window->RecordNo(), 3);
    window->NavigatePrior();
    EXPECT_EQ(window->RecordNo(), 2);
    window->NavigateLast();
    EXPECT_EQ(window->RecordNo(), 5);
    window->NavigateFirst();
    EXPECT_EQ(window->RecordNo(), 1);

    // At the beginning First does nothing: not even the save question.
    window->SetRecordChanged(true);
    // The changed flag would make a real move ask about saving, so an empty list of questions
    // shows that First stopped before that step.
    window->NavigateFirst();
    EXPECT_TRUE(presenter.asked.isEmpty());
    EXPECT_EQ(window->RecordNo(), 1);
}

TEST_F(ProfileNavigation, a_changed_profile_asks_no_loads_the_next_unsaved_and_cancel_stays)
{
    seed(1, "I", QStringLiteral("FIRST/ONE"));
    seed(2, "I", QStringLiteral("SECOND/TWO"));
    result({{1, "I"}, {2, "I"}}, 1);
    WindowProbe *window = open(1, &manager);
    DataSet &profile = window->dmProfile()->GetMainQueryDataset();
    // The edit is posted to the dataset, so there is a real pending value that answering No has to
    // drop, not just a raised flag.
    profile.edit();
    profile.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("CHANGED/ONE"));
    profile.post();
    window->SetRecordChanged(true);

    // Cancel is tried first because it leaves the window on profile 1 and still changed, which the
    // second move needs in order to ask again.
    presenter.answer = QMessageBox::Cancel;
    window->NavigateNext();
    EXPECT_EQ(window->RecordNo(), 1);
    EXPECT_TRUE(window->RecordChanged());

    presenter.answer = QMessageBox::No;
    window->NavigateNext();
    // One question for the cancelled move and one for the move answered No.
    EXPECT_EQ(presenter.asked, QStringList(2, QStringLiteral("Save changes to profile?")));
    EXPECT_EQ(window->RecordNo(), 2);
    EXPECT_FALSE(window->RecordChanged());
    EXPECT_EQ(storedName(1), QStringLiteral("FIRST/ONE"));
}

TEST_F(ProfileNavigation, quick_view_moves_skip_rows_the_login_may_not_quick_view)
{
    seed(1, "I", QStringLiteral("LEISURE/ONE"));
    for (qint64 no : {2, 3})
        seed(no, "V", QStringLiteral("VENDOR %1").arg(no));
    seed(4, "C", QStringLiteral("CORP FOUR"));
    result({{1, "I"}, {2, "V"}, {3, "V"}, {4, "C"}}, 1);
    WindowProbe *window = open(1, &manager);

    window->NavigateNext(true);
    EXPECT_EQ(window->RecordNo(), 4) << "over both vendors";
    // Row 4 is the last one, so there is nothing to move to and the window stays.
    window->NavigateNext(true);
    EXPECT_EQ(window->RecordNo(), 4);
    window->NavigatePrior(true);
    EXPECT_EQ(window->RecordNo(), 1);

    // Only vendors after the shown profile: the shown profile comes back, and its row.
    login.SetProfTabs(TLoginSecurity::ProfileKind::Commercial, DefaultVendorProfileTabs);
    // The Commercial kind now has the vendor tab set, so row 4 is passed over like rows 2 and 3,
    // and the search runs off the end.
    window->NavigateNext(true);
    EXPECT_EQ(window->RecordNo(), 1);
    EXPECT_EQ(managerRow(), 1);
}

TEST_F(ProfileNavigation, a_profile_open_in_another_window_is_brought_forward_and_this_window_closes)
{
    seed(1, "C", QStringLiteral("CORP ONE"));
    seed(2, "C", QStringLiteral("CORP TWO"));
    result({{1, "C"}, {2, "C"}}, 1);
    QList<qint64> broughtForward;
    ProfileWindowOpener opener(context, nullptr, nullptr, [&broughtForward](qint64 no) { broughtForward << no; });
    ProfileOpener::Request request;
    request.profileNo = 2;
    // Profile 2 gets its window first, without a manager dataset, so that the move from profile 1
    // runs into it.
    windows << opener.ShowProfileForm(request);
    request.profileNo = 1;
    request.managerDataSet = &manager;
    QPointer<QWidget> first = opener.ShowProfileForm(request);
    windows << first;
    // Without this the closed window could delete itself, and the visibility check at the end
    // would have no object to ask.
    first->setAttribute(Qt::WA_DeleteOnClose, false);

    qobject_cast<TfmProfileDSP *>(first.data())->NavigateNext();
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("This Profile is already open.")});
    EXPECT_EQ(broughtForward, QList<qint64>{2});
    EXPECT_FALSE(first->isVisible());
}

TEST_F(ProfileNavigation, a_profile_the_login_may_not_view_is_refused_and_the_window_keeps_its_profile)
{
    seed(50, "A", QStringLiteral("OWN AGENT"));
    seed(60, "A", QStringLiteral("OTHER AGENT"));
    seed(1, "C", QStringLiteral("OWN CORP"), QStringLiteral(", PRIMARYAGENT_LINKNO"), QStringLiteral(", 50"));
    seed(2, "C", QStringLiteral("OTHER AGENTS CORP"), QStringLiteral(", PRIMARYAGENT_LINKNO"), QStringLiteral(", 60"));
    result({{1, "C"}, {2, "C"}}, 1);
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    rights.SetDefAgentProfile_LinkNo(50);
    rights.SetViewOwnProfilesOnly(true);
    WindowProbe *window = open(1, &manager);

    window->NavigateNext();
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("You do not have permission to view this Profile.")});
    EXPECT_EQ(window->RecordNo(), 1);
    // The refusal must not leave the window with a closed dataset or with profile 2's data: it
    // still shows the old record, and the cursor returns to row 1.
    EXPECT_TRUE(window->dmProfile()->GetMainQueryDataset().isActive());
    EXPECT_EQ(window->dmProfile()->GetMainQueryDataset().fieldByName(QStringLiteral("NAME")).asString(),
              QStringLiteral("OWN CORP"));
    EXPECT_EQ(managerRow(), 1);
}

TEST_F(ProfileNavigation, only_a_window_linked_to_the_result_shows_navigation_buttons)
{
    seed(1, "I", QStringLiteral("LEISURE/ONE"));
    result({{1, "I"}}, 1);
    // The cast gives both list entries the same type, which the loop's braced list needs. The
    // buttons must be hidden in the first round and shown in the second.
    for (DataSet *linked : {static_cast<DataSet *>(nullptr), &manager}) {
        WindowProbe *window = open(1, linked);
        for (QPushButton *button : {window->Header()->btnFirst, window->Header()->btnPrev, window->Header()->btnNext,
                                    window->Header()->btnLast, window->QuickViewPanel()->btnQVFirst,
                                    window->QuickViewPanel()->btnQVLast})
            EXPECT_EQ(button->isHidden(), linked == nullptr) << button->objectName().toStdString();
    }

    // The main window unlinks every profile window before the manager queries again.
    ProfileWindowOpener opener(context, nullptr, nullptr);
    ProfileOpener::Request request;
    request.profileNo = 1;
    request.managerDataSet = &manager;
    auto *window = qobject_cast<TfmProfileDSP *>(opener.ShowProfileForm(request));
    windows << window;
    opener.DisableAllProfileParentDataSets();
    EXPECT_EQ(window->ProfManagerDataSet(), nullptr);
    EXPECT_TRUE(window->Header()->btnNext->isHidden());
}
