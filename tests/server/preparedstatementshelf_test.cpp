/*
 * Follows prepared Firebird statements between queries and a shelf: one test lets a query pick up
 * what an earlier query with the same SQL gave up, the other checks capacity, the match on
 * attachment and emptying on disconnect. A statement goes to the shelf when its query is destroyed
 * or unbound and leaves it when a query with that text opens, so the tests track it through the
 * shelf's size. Taking removes it, so it has one owner at a time.
 */
#include "data/databasequery.h"
#include "data/firebird/fbattachment.h"
#include "data/preparedstatementshelf.h"
#include "data/tdmbasedatabaseconnection.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include "servermodulefixture.h"
#include "testservermodules.h"

#include <memory>

namespace {

const qint64 ShelfAgency = 1;

// The rows are literals, so the result depends on the bound value alone: low = 2 gives 2 and 3.
// The queries share this constant because a shelved statement is found by its SQL text.
const char ShelfIds[] = "select ID from (select 1 ID from RDB$DATABASE union all select 2 from RDB$DATABASE union all "
                   "select 3 from RDB$DATABASE) where ID >= :low";

QStringList shelvedIdsOf(ServerQuery &query)
{
    // Reads on from the current row without going back to the first, so the query must be freshly
    // opened; afterwards its rows are at the end.
    QStringList values;
    for (DataSet &rows = query.result(); !rows.eof(); rows.next())
        values << rows.fieldByName("ID").asString();
    return values;
}

} // namespace

class PreparedStatementShelfTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(ShelfAgency);
    }

    // Belongs to the fixture, so it outlives the modules and queries a test body creates on it.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
};

TEST_F(PreparedStatementShelfTest, AQueryOfALaterModuleRunsTheStatementAnEarlierOneGaveUp)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    PreparedStatementShelf &shelf = *m_session->DatabaseConnection()->StatementShelf();
    // The counts below are relative to this, so statements already shelved do not matter.
    const int before = shelf.size();
    {
        // Left on its second row: the statement comes back closed.
        ServerQuery first(QStringLiteral("First"));
        first.setSql(ShelfIds);
        first.paramByName("low").setValue(1);
        first.open(*m_session);
        EXPECT_EQ(shelvedIdsOf(first), (QStringList{"1", "2", "3"}));
    }
    EXPECT_EQ(shelf.size(), before + 1);

    ServerQuery second(QStringLiteral("Second"));
    second.setSql(ShelfIds);
    second.paramByName("low").setValue(3);
    second.open(*m_session);
    EXPECT_EQ(shelf.size(), before) << "the shelved statement was taken, not prepared anew";
    EXPECT_EQ(shelvedIdsOf(second), QStringList{"3"});
    second.close();
    // The same query takes a new value between close and open: low = 2 now yields two rows where 3
    // gave one.
    second.paramByName("low").setValue(2);
    second.open(*m_session);
    EXPECT_EQ(shelvedIdsOf(second), (QStringList{"2", "3"}));

    // Another text is prepared for itself; its own statement waits beside the first one.
    ServerQuery other(QStringLiteral("Other"));
    other.setSql("select 'a' NAME from RDB$DATABASE");
    other.open(*m_session);
    EXPECT_EQ(other.result().fieldByName("NAME").asString(), "a");
    second.unbind();
    other.unbind();
    EXPECT_EQ(shelf.size(), before + 2);
}

TEST_F(PreparedStatementShelfTest, TheShelfKeepsTheNewestOfItsOwnAttachmentAndEmptiesWhenTheConnectionCloses)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    TDMBaseDatabaseConnection &connection = *m_session->DatabaseConnection();
    FbAttachment &attachment = *connection.DBConnection();
    FbTransaction &transaction = *m_session->ReadOnlyTransaction();
    const auto prepared = [&](const QString &sql) {
        return std::make_unique<DatabaseQuery>(attachment, transaction, sql);
    };
    const QString one = "select 1 from RDB$DATABASE";
    const QString two = "select 2 from RDB$DATABASE";
    const QString three = "select 3 from RDB$DATABASE";

    PreparedStatementShelf shelf(2);
    shelf.put(attachment.serial(), prepared(one));
    shelf.put(attachment.serial(), prepared(two));
    shelf.put(attachment.serial(), prepared(three));
    EXPECT_EQ(shelf.size(), 2);
    EXPECT_EQ(shelf.take(attachment.serial(), one), nullptr) << "the oldest made room";
    // A refused take leaves the statement in place: the next line still gets it with the right
    // serial.
    EXPECT_EQ(shelf.take(attachment.serial() + 1, two), nullptr) << "only for the attachment it was prepared on";
    std::unique_ptr<DatabaseQuery> taken = shelf.take(attachment.serial(), two);
    ASSERT_NE(taken, nullptr);
    taken->open(transaction);
    EXPECT_EQ(taken->value(0).toInt(), 2);
    shelf.put(attachment.serial() - 1, prepared(one));
    EXPECT_EQ(shelf.take(attachment.serial(), one), nullptr) << "an older attachment's statement is not kept";
    // Of the three first put, the oldest was pushed out and the second is held by taken, so the
    // third is what remains.
    EXPECT_EQ(shelf.size(), 1);
    // Statements end before their attachment closes.
    taken.reset();
    shelf.clear();
    EXPECT_EQ(shelf.size(), 0);

    // A module's statement given up waits on the connection's shelf until the connection closes.
    {
        ServerQuery query(QStringLiteral("Ids"));
        query.setSql(ShelfIds);
        query.paramByName("low").setValue(1);
        query.open(*m_session);
    }
    EXPECT_GE(connection.StatementShelf()->size(), 1);
    module.SetDatabaseDM(nullptr);
    connection.Disconnect();
    EXPECT_EQ(connection.StatementShelf()->size(), 0);
}
