/*
 * Tests reading and saving of saved views, which come as a packet of views with nested dialogs
 * and, below those, controls. Fetch tests set request parameters and compare the packet, flattened
 * to one line of text, with the expected keys. The save test edits such a packet, loads the
 * changes into a delta and applies it, expecting acceptance or refusal by owner and by lock. The
 * rows are inserted once for the suite, so the expected texts rely on each test leaving them as
 * they were. Folder name lists are checked separately.
 */
#include "features/query/server/tdmviewsserver.h"

#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "util/lookuplist.h"

#include "server/servermodulefixture.h"

#include <functional>
#include <memory>

namespace {

/// The nested packet as text: "view[dialog(control control) dialog()] view[]", views and dialogs in packet order.
QString nestedSummary(DataSet &packet)
{
    QStringList views;
    DataSet dialogs;
    // Bound once, ahead of the loops: a nested dataset follows the current row of its parent, so
    // moving the packet changes the dialogs, and moving the dialogs changes the controls.
    // Declaring the parents first also destroys them last.
    dialogs.setDataSetField(&packet.fieldByName(TdmViewsServer::DialogsField()));
    DataSet controls;
    controls.setDataSetField(&dialogs.fieldByName(TdmViewsServer::ControlsField()));
    for (packet.first(); !packet.eof(); packet.next()) {
        QStringList dialogTexts;
        // A view without dialogs skips this loop and appears as 103[], a dialog without controls
        // as 203().
        for (dialogs.first(); !dialogs.eof(); dialogs.next()) {
            QStringList controlKeys;
            for (controls.first(); !controls.eof(); controls.next())
                controlKeys << controls.fieldByName("CONTROLNO").asString();
            dialogTexts << dialogs.fieldByName("DIALOGNO").asString() + u'(' + controlKeys.join(u' ') + u')';
        }
        views << packet.fieldByName("VIEWNO").asString() + u'[' + dialogTexts.join(u' ') + u']';
    }
    return views.join(u' ');
}

// Writes the list as text=number pairs in list order, so one comparison covers names, keys and
// order.
QString folderText(const LookupList &list)
{
    QStringList entries;
    for (qsizetype i = 0; i < list.count(); ++i)
        entries << list.at(i).text + u'=' + QString::number(list.at(i).object);
    return entries.join(u' ');
}

} // namespace

// Gives each test a session of agency 1 and a views module attached to it, over view rows shared
// by the suite.
class TdmViewsServerTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Agency 1: a shared view with two managers' dialogs, a personal one, an empty shared one of another
        // type, another login's, one of another program; agency 2: one shared view.
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(101, 100, 'Shared', null, 3, 2000, 1)");
        // The sort numbers run against the view numbers (101 has 3, 102 has 1), which shows that a
        // fetched packet is expected in view number order, not sort order.
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(102, 100, 'Mine', 'Agent1', 1, 2000, 1)");
        // An empty login name, not NULL, and still expected among the shared views for both logins
        // tested.
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(103, 200, 'Empty', '', 2, 2000, 1)");
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(104, 100, 'Theirs', 'OTHER', 4, 2000, 1)");
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(105, 100, 'Back office', null, 5, 1, 1)");
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(151, 100, 'Elsewhere', null, 1, 2000, 2)");
        // Manager 0 has dialogs in four views and manager 1 in view 101 alone, so a manager filter
        // can drop whole views or just some dialogs of one.
        for (const char *dialog : {"(201, 101, 0, 'Profiles')", "(202, 101, 1, 'Activities')",
                                   "(203, 102, 0, 'Profiles')", "(204, 104, 0, 'Profiles')",
                                   "(251, 151, 0, 'Profiles')"})
            run(QStringLiteral("insert into DIALOG (DIALOGNO, VIEW_LINKNO, MANAGERID, TITLE) values ")
                + QLatin1String(dialog));
        // The trailing blank after Smith is deliberate; a later test checks that it survives the
        // fetch.
        for (const char *control : {"(301, 201, 'NAME', 'Smith ')", "(302, 201, 'CITY', 'Rome')",
                                    "(303, 202, 'TYPE', 'Call')", "(351, 251, 'NAME', 'Jones')"})
            run(QStringLiteral("insert into CONTROL (CONTROLNO, DIALOG_LINKNO, CONTROLNAME, TEXTVALUE) values ")
                + QLatin1String(control));
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    // Declared before the module, so it is destroyed after it; the module keeps working on this
    // session until its own end.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmViewsServer m_module;
};

TEST_F(TdmViewsServerTest, FetchNestsTheJoinedRowsAsEachParameterAsks)
{
    struct Case
    {
        const char *name;
        // Parameters to set on top of the module's defaults; those not named keep their default
        // value.
        std::vector<std::pair<const char *, QVariant>> params;
        const char *expected;
    };
    // A login text with quotes in it. The expected packet equals the one without parameters,
    // because the login is taken from the session and not from this value.
    const QString injection = QStringLiteral("x' OR '1'='1");
    const Case cases[] = {
        {"no parameter: the shared views and the session login's own, with dialogs and controls", {},
         "101[201(301 302) 202(303)] 102[203()] 103[]"},
        {"controls left out", {{"EXCLUDECONTROLS", "Y"}}, "101[201() 202()] 102[203()] 103[]"},
        {"any other EXCLUDECONTROLS value keeps them", {{"EXCLUDECONTROLS", "N"}},
         "101[201(301 302) 202(303)] 102[203()] 103[]"},
        {"a manager: only views with its dialogs, only its dialogs", {{"MANAGERID", 0}},
         "101[201(301 302)] 102[203()]"},
        {"one view: all its dialogs", {{"VIEWNO", 101}}, "101[201(301 302) 202(303)]"},
        {"one view and a manager: that manager's dialogs", {{"VIEWNO", 101}, {"MANAGERID", 1}}, "101[202(303)]"},
        {"one view without a dialog of the manager yields nothing", {{"VIEWNO", 103}, {"MANAGERID", 0}}, ""},
        {"a view without dialogs comes alone", {{"VIEWNO", 103}}, "103[]"},
        {"a view type", {{"TYPEID", 200}}, "103[]"},
        {"another application type", {{"APPTYPE_LINKNO", 1}}, "105[]"},
        {"the login comes from the session, whatever the request names", {{"LOGINNAME", "OTHER"}},
         "101[201(301 302) 202(303)] 102[203()] 103[]"},
        {"another login's view asked by its number is not read", {{"VIEWNO", 104}}, ""},
        {"a quote in the request's login changes nothing", {{"LOGINNAME", injection}},
         "101[201(301 302) 202(303)] 102[203()] 103[]"},
        {"another agency's view is never read", {{"VIEWNO", 151}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a value set by the previous one does not carry over.
        Params params = m_module.GetProviderParams();
        for (const auto &[name, value] : c.params)
            params.paramByName(QLatin1String(name)).setValue(value);
        DataSet packet;
        m_module.GetRecords(params, packet);
        EXPECT_EQ(nestedSummary(packet), QLatin1String(c.expected));
    }
}

TEST_F(TdmViewsServerTest, ASessionOfAnotherLoginReadsItsOwnViewsAndNotThoseOfAgent1)
{
    // Lower case here while the row stores OTHER: the fetch compares logins without regard to
    // case. The change ends with this test, as SetUp makes a new session.
    m_session->Identity().SetAppUserName(QStringLiteral("other"));
    DataSet packet;
    m_module.GetRecords(m_module.GetProviderParams(), packet);
    EXPECT_EQ(nestedSummary(packet), QStringLiteral("101[201(301 302) 202(303)] 103[] 104[204()]"));
}

// Runs a table of changes against four extra views. The cases build on each other, since the
// database is not reset between them, and the queries at the end check that accepted changes
// arrived and refused ones left no trace.
TEST_F(TdmViewsServerTest, AnotherLoginsViewAndALockedManagersSharedViewsAreNotChanged)
{
    // 111 shared profile view, 112 another login's, 113 a shared activity view, 114 the login's own.
    run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
        "(111, 100, 'Team', null, 11, 2000, 1)");
    run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
        "(112, 100, 'Private', 'Other', 12, 2000, 1)");
    run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
        "(113, 200, 'Calls', null, 13, 2000, 1)");
    run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
        "(114, 100, 'Own', 'agent1', 14, 2000, 1)");
    for (const char *dialog : {"(211, 111, 0, 'P')", "(212, 112, 0, 'P')", "(213, 113, 1, 'A')", "(214, 114, 0, 'P')"})
        run(QStringLiteral("insert into DIALOG (DIALOGNO, VIEW_LINKNO, MANAGERID, TITLE) values ")
            + QLatin1String(dialog));
    run("insert into CONTROL (CONTROLNO, DIALOG_LINKNO, CONTROLNAME, TEXTVALUE) values (311, 211, 'NAME', 'x')");
    // The lock rows inserted in the loop point to this user profile, so it has to exist first; its
    // name matches the session login apart from case.
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AGENCY_LINKNO) values (91, 'Agent1', 1)");

    using Change = std::function<void(DataSet &, DataSet &, DataSet &)>;
    // A change receives the view, its dialogs and its controls, each standing on the first row,
    // and edits them as a client would.
    const Change rename = [](DataSet &view, DataSet &, DataSet &) {
        view.edit();
        view.fieldByName("TITLE").setAsString(QStringLiteral("Renamed"));
        view.post();
    };
    // Uses a title of its own. The earlier case has already stored Renamed, so a second Renamed
    // would show no difference if the refused write slipped through.
    const Change renameAgain = [](DataSet &view, DataSet &, DataSet &) {
        view.edit();
        view.fieldByName("TITLE").setAsString(QStringLiteral("Locked"));
        view.post();
    };
    const Change move = [](DataSet &view, DataSet &, DataSet &) {
        view.edit();
        view.fieldByName("SORTNO").setAsLargeInt(99);
        view.post();
    };
    const Change remove = [](DataSet &view, DataSet &, DataSet &) { view.deleteRow(); };
    const Change addDialog = [](DataSet &view, DataSet &dialogs, DataSet &) {
        dialogs.append();
        // A negative number as a temporary key for a row the database has not numbered yet.
        dialogs.fieldByName("DIALOGNO").setAsLargeInt(-5);
        // The link is filled from the current view, so the new dialog really belongs to the view
        // under test.
        dialogs.fieldByName("VIEW_LINKNO").setValue(view.fieldByName("VIEWNO").value());
        dialogs.fieldByName("MANAGERID").setAsInteger(0);
        dialogs.post();
    };
    const Change changeControl = [](DataSet &, DataSet &, DataSet &controls) {
        controls.edit();
        controls.fieldByName("TEXTVALUE").setAsString(QStringLiteral("y"));
        controls.post();
    };
    // Tests the new owner, not the old one: the view is the login's own when read, and giving it
    // away must be refused.
    const Change handOver = [](DataSet &view, DataSet &, DataSet &) {
        view.edit();
        view.fieldByName("LOGINNAME").setAsString(QStringLiteral("OTHER"));
        view.post();
    };
    struct Case
    {
        const char *name;
        qint64 view; // -1: a new view
        const char *owner; // of a new view; null for a shared one
        bool locked;
        // Left empty for new views, whose appended row is the change itself.
        Change change;
        bool refused;
    };
    // While the lock is set, shared profile views refuse a new title, deletion, changed controls
    // and new views, but still accept a new sort number. The login's own views and the shared
    // activity view 113 are unaffected.
    const Case cases[] = {
        {"another login's view renamed", 112, nullptr, false, rename, true},
        {"another login's view deleted", 112, nullptr, false, remove, true},
        {"a dialog added to another login's view", 112, nullptr, false, addDialog, true},
        {"a new view for another login", -1, "OTHER", false, {}, true},
        {"the own view given to another login", 114, nullptr, false, handOver, true},
        {"a shared view renamed while unlocked", 111, nullptr, false, rename, false},
        {"a shared view renamed while locked", 111, nullptr, true, renameAgain, true},
        {"a shared view deleted while locked", 111, nullptr, true, remove, true},
        {"a control of a shared view changed while locked", 111, nullptr, true, changeControl, true},
        {"a new shared view while locked", -1, nullptr, true, {}, true},
        {"a shared view moved while locked", 111, nullptr, true, move, false},
        {"the own view renamed while locked", 114, nullptr, true, rename, false},
        {"a new own view while locked", -1, "Agent1", true, {}, false},
        {"another manager's shared view renamed while profiles are locked", 113, nullptr, true, rename, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the lock left by the previous case, so each case starts unlocked.
        run("delete from USERSECURITYITEM where USERPROFILE_LINKNO=91");
        if (c.locked)
            run("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, AGENCY_LINKNO) "
                "values (91, 24, 0, 0, 1)");
        DataSet packet;
        // The login is switched for the read because the fetch would return nothing for another
        // login's view 112. It is switched back before saving, so the refusal comes from
        // ApplyUpdates and not from an empty packet.
        if (c.view >= 0) {
            // Read as the owner would, then sent by this session's login.
            m_session->Identity().SetAppUserName(c.view == 112 ? QStringLiteral("OTHER") : QStringLiteral("AGENT1"));
            Params params = m_module.GetProviderParams();
            params.paramByName("VIEWNO").setValue(c.view);
            m_module.GetRecords(params, packet);
            m_session->Identity().SetAppUserName(QStringLiteral("AGENT1"));
            // Without this row the change would have nothing to edit and a refused case could pass
            // for the wrong reason.
            ASSERT_EQ(packet.recordCount(), 1);
        } else {
            // The module must be created before its main query has field definitions to copy; the
            // packet then has the same shape as a fetched one.
            m_module.EnsureCreated();
            packet.setFieldDefs(m_module.MainCDSQuery().fieldDefs());
            packet.createDataSet();
            // Starts with an empty change log, so the delta holds the appended row alone.
            packet.mergeChangeLog();
            packet.append();
            packet.fieldByName("VIEWNO").setAsLargeInt(-1);
            packet.fieldByName("TYPEID").setAsInteger(100);
            packet.fieldByName("TITLE").setAsString(QStringLiteral("New"));
            packet.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
            if (c.owner)
                packet.fieldByName("LOGINNAME").setAsString(QLatin1String(c.owner));
            packet.post();
        }
        DataSet dialogs;
        dialogs.setDataSetField(&packet.fieldByName(TdmViewsServer::DialogsField()));
        DataSet controls;
        controls.setDataSetField(&dialogs.fieldByName(TdmViewsServer::ControlsField()));
        // Calling an empty std::function would throw, hence the check.
        if (c.change)
            c.change(packet, dialogs, controls);
        DataSet delta;
        // Takes over just the recorded changes of the packet, including those in the nested
        // datasets.
        delta.loadDelta(packet);
        if (c.refused)
            EXPECT_THROW(m_module.ApplyUpdates(delta), EApplyUpdatesError);
        else
            EXPECT_NO_THROW(m_module.ApplyUpdates(delta));
    }
    // The title and sort number are as inserted, so neither the rename nor the deletion reached
    // the other login's view, and the next line shows that no dialog was added.
    EXPECT_EQ(value("select TITLE || SORTNO from VIEWS where VIEWNO=112").toString(), QStringLiteral("Private12"));
    EXPECT_EQ(value("select count(*) from DIALOG where VIEW_LINKNO=112").toInt(), 1);
    // Renamed comes from the unlocked case and 99 from the move while locked; Locked in its place
    // would mean that a refused change was written.
    EXPECT_EQ(value("select TITLE || SORTNO from VIEWS where VIEWNO=111").toString(), QStringLiteral("Renamed99"));
    EXPECT_EQ(value("select TEXTVALUE from CONTROL where CONTROLNO=311").toString(), QStringLiteral("x"));
    // The login is still agent1, so the hand-over failed, while the rename of the own view under
    // the lock went through.
    EXPECT_EQ(value("select TITLE || LOGINNAME from VIEWS where VIEWNO=114").toString(), QStringLiteral("Renamedagent1"));
    // Three new views were sent and one may exist. LIST skips NULL, so coalesce turns a shared
    // view into a dash; without it a wrongly saved one would go unnoticed.
    EXPECT_EQ(value("select list(coalesce(LOGINNAME, '-')) from VIEWS where TITLE='New'").toString(),
              QStringLiteral("Agent1"));
    // Removed so that the exact packets and folder lists expected by other tests still match,
    // whichever test runs first.
    run("delete from USERSECURITYITEM where USERPROFILE_LINKNO=91");
    run("delete from USERPROFILE where USERPROFILENO=91");
    run("delete from VIEWS where VIEWNO between 111 and 114 or TITLE='New'");
}

// Reads without calling first(): the packet and its nested datasets stand on their first rows,
// view 101, dialog 201 and control 301.
TEST_F(TdmViewsServerTest, FetchKeepsTrailingBlanksAndCarriesTheDialogAndViewTitles)
{
    Params params = m_module.GetProviderParams();
    params.paramByName("VIEWNO").setValue(101);
    DataSet packet;
    m_module.GetRecords(params, packet);
    EXPECT_EQ(packet.fieldByName("TITLE").asString(), QStringLiteral("Shared"));
    DataSet dialogs;
    dialogs.setDataSetField(&packet.fieldByName(TdmViewsServer::DialogsField()));
    EXPECT_EQ(dialogs.fieldByName("TITLE").asString(), QStringLiteral("Profiles"));
    DataSet controls;
    controls.setDataSetField(&dialogs.fieldByName(TdmViewsServer::ControlsField()));
    // Compared with the blank, which trimming during the read or the nesting would lose.
    EXPECT_EQ(controls.fieldByName("TEXTVALUE").asString(), QStringLiteral("Smith "));
}

TEST_F(TdmViewsServerTest, FolderNamesListTheAgencysSharedOrOneLoginsViewsBySortOrder)
{
    struct Case
    {
        const char *name;
        int manager, type;
        // Null and empty differ in the call made, not in the expected list: null calls the shared
        // function, an empty text calls the personal one, which then lists the shared views too.
        const char *login; // null: the shared list
        const char *expected;
    };
    // Here the login must be spelled as stored: Agent1 finds view 102 and AGENT1 finds nothing,
    // unlike the fetch, which ignores case. View 151 of agency 2 fits manager 0 and type 100 but
    // must not be listed.
    const Case cases[] = {
        {"shared views of the profile manager", 0, 100, nullptr, "Shared=101"},
        {"a login's own views, its name as stored", 0, 100, "Agent1", "Mine=102"},
        {"another spelling of the name matches nothing", 0, 100, "AGENT1", ""},
        {"an empty login lists the shared views", 0, 100, "", "Shared=101"},
        {"the manager of the dialogs decides", 1, 100, nullptr, "Shared=101"},
        {"a type without views", 0, 300, nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LookupList list;
        // An old entry that has to vanish, proving that the functions replace the list instead of
        // adding to it, even when they find nothing.
        list.add(QStringLiteral("stale"), 9);
        if (c.login)
            m_module.GetPersonalSavedFolderNames(c.manager, c.type, QLatin1String(c.login), list);
        else
            m_module.GetGlobalSavedFolderNames(c.manager, c.type, list);
        EXPECT_EQ(folderText(list), QLatin1String(c.expected));
    }
}
