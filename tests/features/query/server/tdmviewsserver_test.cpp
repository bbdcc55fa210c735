#include "features/query/server/tdmviewsserver.h"

#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "util/lookuplist.h"

#include "server/servermodulefixture.h"

#include <memory>

namespace {

/// The nested packet as text: "view[dialog(control control) dialog()] view[]", views and dialogs in packet order.
QString nestedSummary(DataSet &packet)
{
    QStringList views;
    DataSet dialogs;
    dialogs.setDataSetField(&packet.fieldByName(TdmViewsServer::DialogsField()));
    DataSet controls;
    controls.setDataSetField(&dialogs.fieldByName(TdmViewsServer::ControlsField()));
    for (packet.first(); !packet.eof(); packet.next()) {
        QStringList dialogTexts;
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

QString folderText(const LookupList &list)
{
    QStringList entries;
    for (qsizetype i = 0; i < list.count(); ++i)
        entries << list.at(i).text + u'=' + QString::number(list.at(i).object);
    return entries.join(u' ');
}

} // namespace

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
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(102, 100, 'Mine', 'Agent1', 1, 2000, 1)");
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(103, 200, 'Empty', '', 2, 2000, 1)");
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(104, 100, 'Theirs', 'OTHER', 4, 2000, 1)");
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(105, 100, 'Back office', null, 5, 1, 1)");
        run("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
            "(151, 100, 'Elsewhere', null, 1, 2000, 2)");
        for (const char *dialog : {"(201, 101, 0, 'Profiles')", "(202, 101, 1, 'Activities')",
                                   "(203, 102, 0, 'Profiles')", "(204, 104, 0, 'Profiles')",
                                   "(251, 151, 0, 'Profiles')"})
            run(QStringLiteral("insert into DIALOG (DIALOGNO, VIEW_LINKNO, MANAGERID, TITLE) values ")
                + QLatin1String(dialog));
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

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmViewsServer m_module;
};

TEST_F(TdmViewsServerTest, FetchNestsTheJoinedRowsAsEachParameterAsks)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, QVariant>> params;
        const char *expected;
    };
    const QString injection = QStringLiteral("x' OR '1'='1");
    const Case cases[] = {
        {"no parameter: every view of the program with dialogs and controls", {},
         "101[201(301 302) 202(303)] 102[203()] 103[] 104[204()]"},
        {"controls left out", {{"EXCLUDECONTROLS", "Y"}}, "101[201() 202()] 102[203()] 103[] 104[204()]"},
        {"any other EXCLUDECONTROLS value keeps them", {{"EXCLUDECONTROLS", "N"}},
         "101[201(301 302) 202(303)] 102[203()] 103[] 104[204()]"},
        {"a manager: only views with its dialogs, only its dialogs", {{"MANAGERID", 0}},
         "101[201(301 302)] 102[203()] 104[204()]"},
        {"one view: all its dialogs", {{"VIEWNO", 101}}, "101[201(301 302) 202(303)]"},
        {"one view and a manager: that manager's dialogs", {{"VIEWNO", 101}, {"MANAGERID", 1}}, "101[202(303)]"},
        {"one view without a dialog of the manager yields nothing", {{"VIEWNO", 103}, {"MANAGERID", 0}}, ""},
        {"a view without dialogs comes alone", {{"VIEWNO", 103}}, "103[]"},
        {"a view type", {{"TYPEID", 200}}, "103[]"},
        {"another application type", {{"APPTYPE_LINKNO", 1}}, "105[]"},
        {"an upper-case login matches the stored name in any case", {{"LOGINNAME", "AGENT1"}, {"EXCLUDECONTROLS", "Y"}},
         "101[201() 202()] 102[203()] 103[]"},
        {"a login with lower-case letters matches only the shared views", {{"LOGINNAME", "Agent1"}},
         "101[201(301 302) 202(303)] 103[]"},
        {"a quote in the login is a value, not SQL", {{"LOGINNAME", injection}}, "101[201(301 302) 202(303)] 103[]"},
        {"another agency's view is never read", {{"VIEWNO", 151}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Params params = m_module.GetProviderParams();
        for (const auto &[name, value] : c.params)
            params.paramByName(QLatin1String(name)).setValue(value);
        DataSet packet;
        m_module.GetRecords(params, packet);
        EXPECT_EQ(nestedSummary(packet), QLatin1String(c.expected));
    }
}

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
    EXPECT_EQ(controls.fieldByName("TEXTVALUE").asString(), QStringLiteral("Smith "));
}

TEST_F(TdmViewsServerTest, FolderNamesListTheAgencysSharedOrOneLoginsViewsBySortOrder)
{
    struct Case
    {
        const char *name;
        int manager, type;
        const char *login; // null: the shared list
        const char *expected;
    };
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
        list.add(QStringLiteral("stale"), 9);
        if (c.login)
            m_module.GetPersonalSavedFolderNames(c.manager, c.type, QLatin1String(c.login), list);
        else
            m_module.GetGlobalSavedFolderNames(c.manager, c.type, list);
        EXPECT_EQ(folderText(list), QLatin1String(c.expected));
    }
}
