/*
 * Checks that the group types 5, 6, 8 and 9 behave as one free-flow setting when loaded and when
 * saved, and that settings rows can be changed but not added or deleted. The fixture fills the
 * tables, connects and prepares the query; each test then loads the settings itself. Changes made
 * with setFreeFlow() stay in the dataset until ApplyUpdates(). The tests compare loaded(), the
 * module's list, or stored(), the table, with a line of "type:flag" parts.
 */
#include "features/reference/client/tdmgrouptypesettingsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const qint64 FreeFlowAgency = 1;

} // namespace

class TdmGroupTypeSettingsClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from GROUPTYPESETTINGS");
        run("delete from GROUPTYPE");
        // The tests start from types 1 to 9 with the flag 'N', so any 'Y' seen later comes from
        // the test itself.
        for (int type = 1; type <= 9; ++type) {
            run(QStringLiteral("insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (%1, 'Type %1')").arg(type));
            // Type 3 has no settings row.
            if (type != 3)
                run(QStringLiteral("insert into GROUPTYPESETTINGS (GROUPTYPE_LINKNO, ISFREEFLOW) values (%1, 'N')")
                        .arg(type));
        }
        connectClient(FreeFlowAgency);
        m_module = CreateClientDM<TdmGroupTypeSettingsClient>(m_manager.get());
        m_module->PrepareQuery();
    }

    void TearDown() override
    {
        // The module was created on the client's manager, so it is released before the client
        // disconnects.
        m_module.reset();
        disconnectClient();
    }

    /// The stored free-flow flags "type:flag", by type.
    static QString stored()
    {
        // The inner select sorts the rows, so the joined text has a fixed order that can be
        // compared as a whole.
        return value("select list(GROUPTYPE_LINKNO || ':' || ISFREEFLOW, '|') from "
                     "(select GROUPTYPE_LINKNO, ISFREEFLOW from GROUPTYPESETTINGS order by GROUPTYPE_LINKNO)")
            .toString();
    }

    /// The loaded flags "type:flag", in list order.
    QString loaded() const
    {
        QStringList parts;
        for (const LookupList::Item &item : m_module->GroupTypeSettingsList())
            parts << QString::number(item.object) + u':' + item.text;
        return parts.join(u'|');
    }

    // Posts the new flag to the loaded rows without saving it. The row must be among those loaded,
    // so this fails for type 3 under the fixture's rows.
    void setFreeFlow(qint64 type, const QString &flag)
    {
        DataSet &rows = m_module->GetMainQueryDataset();
        ASSERT_TRUE(rows.locate(QStringLiteral("GROUPTYPE_LINKNO"), {qlonglong(type)}));
        rows.edit();
        rows.fieldByName(QStringLiteral("ISFREEFLOW")).setAsString(flag);
        rows.post();
    }

    std::unique_ptr<TdmGroupTypeSettingsClient> m_module;
};

TEST_F(TdmGroupTypeSettingsClientTest, TheAccountingAndTripTypesLoadAsOneSetting)
{
    struct Case
    {
        const char *name;
        const char *stored;
        const char *loaded;
    };
    // The cases build on each other: the second resets type 8 alone, so type 2 keeps the 'Y' of
    // the first. Though only types 2 and 8 are stored as 'Y' in the first case, 5, 6 and 9 load as
    // 'Y' too.
    const Case cases[] = {
        {"only type 8 free-flow", "update GROUPTYPESETTINGS set ISFREEFLOW = 'Y' where GROUPTYPE_LINKNO in (2, 8)",
         "1:N|2:Y|4:N|5:Y|6:Y|7:N|8:Y|9:Y"},
        {"none of them free-flow", "update GROUPTYPESETTINGS set ISFREEFLOW = 'N' where GROUPTYPE_LINKNO = 8",
         "1:N|2:Y|4:N|5:N|6:N|7:N|8:N|9:N"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(QString::fromLatin1(c.stored));
        m_module->LoadGroupTypeSettings();
        EXPECT_EQ(loaded(), QString::fromLatin1(c.loaded));
    }

    // These answers follow from the second case's load. Type 3 has no settings row and type 42
    // does not exist, and both count as free-flow.
    const std::pair<qint64, bool> answers[] = {{1, false}, {2, true}, {3, true}, {8, false}, {42, true}};
    for (const auto &[type, freeFlow] : answers)
        EXPECT_EQ(m_module->GetGroupTypeIsFreeFlow(type), freeFlow) << type;
}

TEST_F(TdmGroupTypeSettingsClientTest, ChangingOneSharedTypeWritesAllFourAndOnlyThem)
{
    m_module->LoadGroupTypeSettings();
    // Type 6 is shared, so 5, 8 and 9 must follow it to 'Y'; type 2 is not, so it changes alone.
    setFreeFlow(6, QStringLiteral("Y"));
    setFreeFlow(2, QStringLiteral("Y"));
    m_module->ApplyUpdates(QStringLiteral("Group Types"));
    EXPECT_EQ(stored(), "1:N|2:Y|4:N|5:Y|6:Y|7:N|8:Y|9:Y");

    m_module->LoadGroupTypeSettings();
    // This time the change comes in through type 9 and goes back to 'N'. Type 2 must keep the 'Y'
    // saved before.
    setFreeFlow(9, QStringLiteral("N"));
    m_module->ApplyUpdates(QStringLiteral("Group Types"));
    EXPECT_EQ(stored(), "1:N|2:Y|4:N|5:N|6:N|7:N|8:N|9:N");
}

TEST_F(TdmGroupTypeSettingsClientTest, RowsAreNeitherAddedNorRemovedAndAMissingSharedRowFailsTheSave)
{
    m_module->LoadGroupTypeSettings();
    DataSet &rows = m_module->GetMainQueryDataset();
    struct Case
    {
        const char *name;
        std::function<void()> change;
        const char *reason;
    };
    // The insert uses type 3 because it is the one type without a settings row. In the last case
    // row 9 is deleted behind the module's back, after the load, so the change to type 5 cannot be
    // written to all four rows.
    const Case cases[] = {
        {"insert",
         [&] {
             rows.append();
             rows.fieldByName(QStringLiteral("GROUPTYPE_LINKNO")).setAsLargeInt(3);
             rows.fieldByName(QStringLiteral("ISFREEFLOW")).setAsString(QStringLiteral("Y"));
             rows.post();
         },
         "Group Type Settings Insertion Not Allowed."},
        {"delete",
         [&] {
             ASSERT_TRUE(rows.locate(QStringLiteral("GROUPTYPE_LINKNO"), {qlonglong(1)}));
             rows.deleteRow();
         },
         "Group Type Settings Deletion Not Allowed."},
        {"shared row missing",
         [&] {
             run("delete from GROUPTYPESETTINGS where GROUPTYPE_LINKNO = 9");
             setFreeFlow(5, QStringLiteral("Y"));
         },
         "Error Updating record"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Taken after the change, so that the row deleted directly by the last case is already
        // missing here and only the effect of the failed save is compared.
        const QString before = stored();
        const QString failure = failureOf<Exception>([&] { m_module->ApplyUpdates(QStringLiteral("Group Types")); });
        // The name given to ApplyUpdates() becomes part of the message, and the reason stands at
        // its end.
        EXPECT_TRUE(failure.startsWith("Error Saving Group Types: ")) << failure.toStdString();
        EXPECT_TRUE(failure.endsWith(QString::fromLatin1(c.reason))) << failure.toStdString();
        EXPECT_EQ(stored(), before);
        // The refused change is still pending in the dataset; without this the next case would try
        // to save it again.
        rows.cancelUpdates();
    }
}
