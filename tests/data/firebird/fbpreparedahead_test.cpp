/*
 * Exercises the path by which statement texts recorded during one start are prepared ahead of use
 * in the next. A recording yields a list of texts, SetExpected() receives it, and
 * PrepareExpected() prepares those texts on an attachment. Constructing an FbStatement then uses
 * up the waiting statement, and Take() gives one out directly. All of this goes through static
 * calls, so the state is shared by the tests and has to be dropped after each.
 */
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbnamedparameters.h"
#include "data/firebird/fbpreparedahead.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

#include <firebird/Interface.h>

#include <thread>

namespace {

const QString InsertText = QStringLiteral("insert into AHEAD (ID, NAME) values (:Id, :Name)");
const QString SelectText = QStringLiteral("select NAME from AHEAD where ID = :Id");
const QString BrokenText = QStringLiteral("select NOSUCHCOLUMN from AHEAD");

// Take() is asked for the translated text in UTF-8, while recordings and SetExpected() hold the
// text with its names. For SelectText this gives "select NAME from AHEAD where ID = ?".
QByteArray parsedText(const QString &sql)
{
    return FbNamedParameters::parse(sql).sql().toUtf8();
}

// What a start records: each text once, in the order statements first prepared it.
QStringList recordStart(const QStringList &texts)
{
    FbPreparedAhead::StartRecording();
    for (const QString &text : texts)
        FbPreparedAhead::Recorded(text);
    return FbPreparedAhead::StopRecording();
}

} // namespace

class FbPreparedAheadTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        createDatabase({QStringLiteral("create table AHEAD (ID bigint not null primary key, NAME varchar(20));")});
    }

    void TearDown() override { FbPreparedAhead::Drop(); }
};

TEST_F(FbPreparedAheadTest, ARecordingKeepsEachTextOnceInItsFirstOrder)
{
    EXPECT_EQ(recordStart({SelectText, InsertText, SelectText}), (QStringList{SelectText, InsertText}));
    // The recording has already stopped, so this text must leave no trace and the next
    // StopRecording() returns an empty list.
    FbPreparedAhead::Recorded(InsertText);
    EXPECT_EQ(FbPreparedAhead::StopRecording(), QStringList());
}

TEST_F(FbPreparedAheadTest, StatementsTakeWhatWasPreparedAheadAndRunItInAnotherTransaction)
{
    // BrokenText cannot be prepared because its column does not exist; PrepareExpected() has to
    // get past it without throwing.
    FbPreparedAhead::SetExpected(recordStart({InsertText, SelectText, BrokenText}));
    {
        FbTransaction waiting(database(), {.readOnly = true});
        FbPreparedAhead::PrepareExpected(database(), waiting);
        // The statements prepared here must outlive this transaction. The insert was even prepared
        // in a read-only one, yet runs below in one that writes.
        waiting.commit();
    }
    {
        FbTransaction writing(database());
        FbStatement insert(database(), writing, InsertText);
        // The constructor above has already used up the waiting insert, so nothing is left under
        // its text.
        EXPECT_EQ(FbPreparedAhead::Take(database(), parsedText(InsertText)), nullptr) << "taken once";
        insert.bindValue("Id", 7);
        insert.bindValue("Name", QStringLiteral("Seven"));
        insert.execute(writing);
        writing.commit();
    }
    FbTransaction reading(database(), {.readOnly = true});
    FbStatement select(database(), reading, SelectText);
    select.bindValue("Id", 7);
    select.execute(reading);
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0).toString(), QStringLiteral("Seven"));
    // A text that did not prepare ahead fails where it is used, as it always did.
    EXPECT_THROW(FbStatement(database(), reading, BrokenText), EVelorDatabaseException);
}

TEST_F(FbPreparedAheadTest, TextsPreparedSinceTheRecordingBeganAreNotPreparedAgain)
{
    const QStringList lastStart = recordStart({InsertText, SelectText});
    FbPreparedAhead::SetExpected(lastStart);
    FbPreparedAhead::StartRecording();
    FbTransaction transaction(database());
    { FbStatement before(database(), transaction, InsertText); }
    // InsertText was prepared by a statement after the recording began, so it is skipped here;
    // only SelectText is left waiting, as the two Take() calls show.
    FbPreparedAhead::PrepareExpected(database(), transaction);
    EXPECT_EQ(FbPreparedAhead::Take(database(), parsedText(InsertText)), nullptr);
    Firebird::IStatement *select = FbPreparedAhead::Take(database(), parsedText(SelectText));
    ASSERT_NE(select, nullptr);
    // What Take() returns belongs to the caller, who has to release it.
    select->release();
    FbPreparedAhead::StopRecording();
}

TEST_F(FbPreparedAheadTest, AnAttachmentEndsCleanlyWithStatementsNobodyTook)
{
    FbAttachment other;
    other.attach(databasePath(), connectOptions());
    const quint64 serial = other.serial();
    FbPreparedAhead::SetExpected({SelectText});
    {
        FbTransaction transaction(other, {.readOnly = true});
        FbPreparedAhead::PrepareExpected(other, transaction);
        transaction.commit();
    }
    other.detach();
    other.attach(databasePath(), connectOptions());
    // The same object attached again to the same database gets a new serial, and statements
    // prepared before the detach are no longer offered.
    EXPECT_NE(other.serial(), serial);
    EXPECT_EQ(FbPreparedAhead::Take(other, parsedText(SelectText)), nullptr);
    other.detach();
}

TEST_F(FbPreparedAheadTest, ARecordingLeavesOutWhatOtherThreadsPrepare)
{
    FbPreparedAhead::StartRecording();
    // The thread is joined before the next call, so its text is left out because of the thread it
    // came from and not because of timing.
    std::thread([] { FbPreparedAhead::Recorded(InsertText); }).join();
    FbPreparedAhead::Recorded(SelectText);
    EXPECT_EQ(FbPreparedAhead::StopRecording(), QStringList{SelectText});
}
