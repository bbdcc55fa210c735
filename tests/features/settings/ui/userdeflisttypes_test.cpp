#include "features/settings/ui/tfmuserdeffields.h"

#include "client/clientmodulefixture.h"
#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/ui/tfminputfield.h"
#include "shell/modaldriver.h"
#include "ui/mainmanagerwindow.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "util/environmentkeys.h"
#include "util/useroptions.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

/// "User Defined Fields" over the lists of each kind: lookup categories, groups and special date types.
class UserDefListTypesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from KSPLOOKUPITEM");
        run("delete from KSPLOOKUPCAT where AGENCY_LINKNO = 1");
        run("delete from SPECIALDATE");
        run("delete from SPECIALDATETYPE");
        run("delete from GROUPS");
        run("delete from GROUPTYPESETTINGS");
        run("delete from PROFILE where PROFILENO = 7101");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (20, 'Reminder Type', 20, 'Y', 1)");
        for (const char *item : {"(9001, 20, 'Call Back', 1)", "(9002, 20, 'Old Item', 1)"})
            run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                               "values %1")
                    .arg(QLatin1String(item)));
        for (const char *group : {"(7001, 2, 'LEISURE', 'Y', 1)", "(7002, 2, 'OLD', 'Y', 1)", "(7003, 4, 'VIP', 'Y', 1)",
                                  "(7004, 2, 'RETIRED CLIENTS', 'N', 1)"})
            run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values %1")
                    .arg(QLatin1String(group)));
        run("update or insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (2, 'Client') matching (GROUPTYPENO)");
        run("insert into GROUPTYPESETTINGS (GROUPTYPE_LINKNO, ISFREEFLOW) values (2, 'N')");
        for (const char *type : {"(8001, 'Birthday', 1)", "(8002, 'Retired', 1)", "(8003, 'Anniversary', 1)"})
            run(QStringLiteral("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values %1")
                    .arg(QLatin1String(type)));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7101, 'I', 'Ann Lee', 1)");
        run("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, AGENCY_LINKNO) "
            "values (7201, 7101, 8003, '0704', 1)");
        connectClient(1);
        m_items = CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
        m_items->LoadKSPLookupItems();
        m_groups = CreateClientDM<TdmGroupsClient>(m_manager.get());
        m_groups->PrepareQuery();
        m_groups->LoadGroups();
        m_groupTypes = CreateClientDM<TdmGroupTypeSettingsClient>(m_manager.get());
        m_groupTypes->LoadGroupTypeSettings();
        m_dateTypes = CreateClientDM<TdmSpecialDateTypeClient>(m_manager.get());
        m_dateTypes->LoadSpecialDateTypes();
        m_keys.SetLoginName(QStringLiteral("MTRAVIS"));
    }

    void TearDown() override
    {
        m_items.reset();
        m_groups.reset();
        m_groupTypes.reset();
        m_dateTypes.reset();
        disconnectClient();
    }

    UserDefSources sources() const
    {
        UserDefSources made;
        made.items = m_items.get();
        made.groups = m_groups.get();
        made.groupTypeSettings = m_groupTypes.get();
        made.specialDateTypes = m_dateTypes.get();
        made.options = std::make_shared<UserOptions>(m_keys);
        return made;
    }

    /// The first column of every row the grid shows.
    static QStringList shown(const QTableView *grid)
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, 0).data().toString();
        return texts;
    }

    static void select(QTableView *grid, const QString &text)
    {
        const int row = int(shown(grid).indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        grid->selectRow(row);
    }

    /// Types `text` into the next "Add" or "Modify" dialog and presses OK.
    static void enterNext(const QString &text)
    {
        whenModal<TfmInputField>([text](TfmInputField *dialog) {
            // As the user types it, even a value equal to the one shown.
            dialog->edField->clear();
            dialog->edField->setText(text);
            dialog->bOK->click();
            if (dialog->isVisible())
                dialog->bCancel->click();
        });
    }

    static QString storedGroups(int type)
    {
        return value(QStringLiteral("select list(GROUPS || ':' || ISACTIVE, '|') from (select GROUPS, ISACTIVE from GROUPS "
                                    "where GROUPTYPE_LINKNO = %1 order by GROUPS)")
                         .arg(type))
            .toString();
    }

    SettingsSandbox m_sandbox;
    EnvironmentKeys m_keys;
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmKSPLookupItemsClient> m_items;
    std::unique_ptr<TdmGroupsClient> m_groups;
    std::unique_ptr<TdmGroupTypeSettingsClient> m_groupTypes;
    std::unique_ptr<TdmSpecialDateTypeClient> m_dateTypes;
};

// A list of each kind: an added row, a changed one (a group changed to its own name is accepted), a deleted
// one and the toggled "Allow Free Flow" all reach the database at OK, not before.
TEST_F(UserDefListTypesTest, EachKindOfListAddsModifiesDeletesAndTogglesFreeFlowAtOk)
{
    struct Case
    {
        int list;
        const char *rows;  // the list's stored values, in order
        const char *flag;  // the list's free-flow flag, or nullptr for a list without one
        const char *typed;
        const char *modified;
        const char *modifiedTo;
        const char *deleted;
        const char *before;
        const char *after;
    } const cases[] = {
        {17,
         "select list(ITEMVALUE, '|') from (select ITEMVALUE from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 20 order by 1)",
         "select ISFREEFLOW from KSPLOOKUPCAT where KSPLOOKUPCATNO = 20", "  Site Visit ", "Call Back", "Call Again",
         "Old Item", "Call Back|Old Item", "Call Again|Site Visit"},
        {33,
         "select list(GROUPS || ':' || ISACTIVE, '|') from (select GROUPS, ISACTIVE from GROUPS where GROUPTYPE_LINKNO = 2 "
         "order by 1)",
         "select ISFREEFLOW from GROUPTYPESETTINGS where GROUPTYPE_LINKNO = 2", "corporate", "LEISURE", "LEISURE", "OLD",
         "LEISURE:Y|OLD:Y|RETIRED CLIENTS:N", "CORPORATE:Y|LEISURE:Y|RETIRED CLIENTS:N"},
        {6, "select list(DESCRIPTION, '|') from (select DESCRIPTION from SPECIALDATETYPE order by 1)", nullptr, "Wedding",
         "Birthday", "Birth Day", "Retired", "Anniversary|Birthday|Retired", "Anniversary|Birth Day|Wedding"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        TfmUserDefFields editor(sources());
        editor.SetUDDialogType(c.list);
        editor.show();
        EXPECT_FALSE(editor.cbFieldName->isVisible());
        EXPECT_EQ(editor.chFreeFlow->isVisible(), c.flag != nullptr);
        const QString flagBefore = c.flag ? value(c.flag).toString() : QString();

        enterNext(QString::fromLatin1(c.typed));
        editor.sbAdd->click();
        select(editor.Grid, QString::fromLatin1(c.modified));
        enterNext(QString::fromLatin1(c.modifiedTo));
        editor.sbModify->click();
        select(editor.Grid, QString::fromLatin1(c.deleted));
        editor.sbDelete->click();
        if (c.flag)
            editor.chFreeFlow->click();
        EXPECT_EQ(value(c.rows).toString(), QString::fromLatin1(c.before)) << "nothing is saved before OK";

        editor.bOk->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(value(c.rows).toString(), QString::fromLatin1(c.after));
        if (c.flag) {
            EXPECT_NE(value(c.flag).toString(), flagBefore);
        }
    }
    EXPECT_EQ(m_messages.questions, QStringList({QStringLiteral("Delete?"), QStringLiteral("Delete?"), QStringLiteral("Delete?")}));
}

// A new agency keeps no category row for most lists: the editor offers Add on such a list (nothing to modify
// or delete yet), and the first item saved brings the list's category with it, its text free.
TEST_F(UserDefListTypesTest, TheFirstItemOfAListTheAgencyHasNotStartedAddsItsCategory)
{
    ASSERT_EQ(value("select count(*) from KSPLOOKUPCAT where KSPLOOKUPCATNO = 6").toInt(), 0);
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(1); // Courtesy Title, category 6
    editor.show();
    EXPECT_TRUE(editor.sbAdd->isEnabled());
    EXPECT_FALSE(editor.sbModify->isEnabled());
    EXPECT_FALSE(editor.sbDelete->isEnabled());

    enterNext(QStringLiteral("Dr"));
    editor.sbAdd->click();
    EXPECT_EQ(shown(editor.Grid), QStringList{QStringLiteral("Dr")});
    EXPECT_TRUE(editor.sbModify->isEnabled()) << "the added item may be changed at once";
    editor.bOk->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(value("select DESCRIPTION || ':' || ISFREEFLOW from KSPLOOKUPCAT where KSPLOOKUPCATNO = 6 "
                    "and AGENCY_LINKNO = 1")
                  .toString(),
              QStringLiteral("Courtesy Title:Y"));
    EXPECT_EQ(value("select list(ITEMVALUE) from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 6").toString(),
              QStringLiteral("Dr"));
}

// Group names are unique over every group, of every type, active or not: "vip" for the client groups is
// refused while a vendor group "VIP" exists, and the dialog stays open until cancelled.
TEST_F(UserDefListTypesTest, AGroupNameHeldByAnotherTypeIsRefused)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(33);
    editor.show();
    EXPECT_EQ(shown(editor.Grid), QStringList({QStringLiteral("LEISURE"), QStringLiteral("OLD")}))
        << "the vendor group and the inactive client group are not shown";
    bool stayedOpen = false;
    for (const char *typed : {"vip", "retired clients"}) {
        whenModal<TfmInputField>([&, typed](TfmInputField *dialog) {
            dialog->edField->setText(QString::fromLatin1(typed));
            dialog->bOK->click();
            stayedOpen = dialog->isVisible();
            dialog->bCancel->click();
        });
        editor.sbAdd->click();
        EXPECT_TRUE(stayedOpen) << typed;
    }
    EXPECT_EQ(m_messages.errors, QStringList({QStringLiteral("Vip already exists."), QStringLiteral("Retired Clients already exists.")}));
    editor.bOk->click();
    EXPECT_EQ(storedGroups(2), QStringLiteral("LEISURE:Y|OLD:Y|RETIRED CLIENTS:N"));
    EXPECT_EQ(storedGroups(4), QStringLiteral("VIP:Y"));
}

// "View Active Only" hides the inactive groups and is kept per user for the next opening; modifying an
// inactive group makes it active again (the row is replaced).
TEST_F(UserDefListTypesTest, ViewActiveOnlyIsKeptPerUserAndAModifiedGroupBecomesActive)
{
    {
        TfmUserDefFields editor(sources());
        editor.SetUDDialogType(33);
        editor.show();
        EXPECT_TRUE(editor.chkViewActiveOnly->isVisible());
        EXPECT_TRUE(editor.chkViewActiveOnly->isChecked());
        editor.chkViewActiveOnly->click();
        EXPECT_EQ(shown(editor.Grid), QStringList({QStringLiteral("LEISURE"), QStringLiteral("OLD"), QStringLiteral("RETIRED CLIENTS")}));
        saveScreenshot(&editor, QStringLiteral("user_defined_fields_client_groups"));
        select(editor.Grid, QStringLiteral("RETIRED CLIENTS"));
        enterNext(QStringLiteral("Retired Clients"));
        editor.sbModify->click();
        editor.bOk->click();
    }
    EXPECT_EQ(storedGroups(2), QStringLiteral("LEISURE:Y|OLD:Y|RETIRED CLIENTS:Y"));
    EXPECT_FALSE(UserOptions(m_keys).GetViewActiveGroupsOnly());
    TfmUserDefFields again(sources());
    EXPECT_FALSE(again.chkViewActiveOnly->isChecked());
    again.SetUDDialogType(17);
    EXPECT_FALSE(again.chkViewActiveOnly->isVisible()) << "only a group list has active and inactive rows";
}

// A special date type a profile's special date uses cannot be deleted; the row stays, also in the database.
TEST_F(UserDefListTypesTest, ASpecialDateTypeInUseCannotBeDeleted)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(6);
    editor.show();
    select(editor.Grid, QStringLiteral("Anniversary"));
    editor.sbDelete->click();
    EXPECT_EQ(m_messages.errors,
              QStringList{QStringLiteral("Special Date records exists for this Special Date Type. Cannot Delete Special Date Type.")});
    EXPECT_TRUE(shown(editor.Grid).contains(QStringLiteral("Anniversary")));
    editor.bOk->click();
    EXPECT_EQ(value("select count(*) from SPECIALDATETYPE where SPECIALDATETYPENO = 8003").toInt(), 1);
}

// A save the server refuses (another workstation added the same client group meanwhile) is shown and keeps
// the editor open with its rows; closing it then without OK leaves the database and the cached lists as they
// were, so that no later save elsewhere sends the half-edited rows.
TEST_F(UserDefListTypesTest, AFailedSaveKeepsTheEditorOpenAndClosingWithoutOkTakesTheChangesBack)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(33);
    editor.show();
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values (7010, 2, 'GOLF', 'Y', 1)");
    enterNext(QStringLiteral("golf"));
    editor.sbAdd->click();
    select(editor.Grid, QStringLiteral("OLD"));
    editor.sbDelete->click();
    editor.chFreeFlow->click();
    editor.bOk->click();
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving User Defined Fields: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_EQ(shown(editor.Grid), QStringList({QStringLiteral("GOLF"), QStringLiteral("LEISURE")}));

    editor.reject();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(storedGroups(2), QStringLiteral("GOLF:Y|LEISURE:Y|OLD:Y|RETIRED CLIENTS:N"));
    EXPECT_EQ(value("select ISFREEFLOW from GROUPTYPESETTINGS where GROUPTYPE_LINKNO = 2").toString(), QStringLiteral("N"));
    EXPECT_EQ(m_groups->GetMainQueryDataset().changeCount(), 0);
    EXPECT_EQ(m_groupTypes->GetMainQueryDataset().changeCount(), 0);
    // A later save of the cached groups sends nothing of what was discarded.
    m_groups->ApplyUpdates(QStringLiteral("Groups"));
    EXPECT_EQ(storedGroups(2), QStringLiteral("GOLF:Y|LEISURE:Y|OLD:Y|RETIRED CLIENTS:N"));
}

// From the menu the "Field" drop-down offers the special date types but no group list.
TEST_F(UserDefListTypesTest, TheFieldDropDownOffersSpecialDateTypesButNoGroups)
{
    TfmUserDefFields editor(sources());
    editor.show();
    EXPECT_GE(editor.cbFieldName->findText(QStringLiteral("Special Date Types")), 0);
    EXPECT_LT(editor.cbFieldName->findText(QStringLiteral("Groups: Client")), 0);
    EXPECT_FALSE(editor.chkViewActiveOnly->isVisible());
    emit editor.cbFieldName->activated(editor.cbFieldName->findText(QStringLiteral("Special Date Types")));
    EXPECT_EQ(shown(editor.Grid), QStringList({QStringLiteral("Anniversary"), QStringLiteral("Birthday"), QStringLiteral("Retired")}));
    EXPECT_EQ(editor.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Special Date Types"));
    EXPECT_TRUE(editor.sbAdd->isEnabled());
}

// A save drops the manager's query windows, so that their pick lists are built again, unless the editor was
// opened from a query window, which stays usable; a save with nothing changed drops nothing.
TEST_F(UserDefListTypesTest, ASaveDropsTheQueryWindowsUnlessOpenedFromOne)
{
    int dropped = 0;
    MainManagerWindow::RegisterQueryFormsDropper([&dropped] { ++dropped; });
    for (const bool fromQuery : {false, true}) {
        TfmUserDefFields editor(sources());
        editor.SetOpenedFromQueryForm(fromQuery);
        editor.SetUDDialogType(6);
        editor.show();
        enterNext(fromQuery ? QStringLiteral("Retirement") : QStringLiteral("Graduation"));
        editor.sbAdd->click();
        editor.bOk->click();
    }
    TfmUserDefFields unchanged(sources());
    unchanged.SetUDDialogType(6);
    unchanged.show();
    unchanged.bOk->click();
    MainManagerWindow::RegisterQueryFormsDropper({});
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(value("select count(*) from SPECIALDATETYPE where DESCRIPTION in ('Graduation', 'Retirement')").toInt(), 2);
}

// On a synchronised copy every list can be looked at, but nothing changes it: the row buttons and
// "Allow Free Flow" are disabled and a double click opens no entry.
TEST_F(UserDefListTypesTest, OnASynchronisedCopyTheListsAreOnlyShown)
{
    UserDefSources copy = sources();
    copy.syncCopy = true;
    for (const int list : {17, 33, 6}) {
        SCOPED_TRACE(list);
        TfmUserDefFields editor(copy);
        editor.SetUDDialogType(list);
        editor.show();
        EXPECT_FALSE(shown(editor.Grid).isEmpty());
        for (QPushButton *button : {editor.sbAdd, editor.sbModify, editor.sbDelete})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_FALSE(editor.chFreeFlow->isEnabled());
        emit editor.Grid->doubleClicked(editor.Grid->model()->index(0, 0));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        editor.bOk->click();
    }
    EXPECT_EQ(m_messages.shown, QStringList());
}
