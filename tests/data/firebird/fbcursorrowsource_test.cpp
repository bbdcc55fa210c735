/*
 * Checks that FbCursorRowSource feeds a DataSet packet by packet and leaves no transaction behind,
 * whether the rows run out, the dataset goes early or the statement fails. The rows come from a
 * server-side block, so a test can ask for any number of them without filling a table. Each test
 * ends by counting the attachment's remaining transactions with otherTransactions().
 */
#include "data/firebird/fbcursorrowsource.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fieldvalue.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

#include <gtest/gtest.h>

namespace {

// Numbers 1..:Total with a name, a time stamp and a code that is NULL for
// even numbers, made by the server without a table.
const char *const NumbersSql =
    "execute block (TOTAL integer = :Total) returns (ID bigint, NAME varchar(20), STAMP timestamp, "
    "CODE numeric(18,4)) as begin ID = 1; while (ID <= TOTAL) do begin NAME = 'N' || ID; "
    "STAMP = dateadd(ID minute to timestamp '2026-03-29 01:30:00'); "
    "CODE = iif(mod(ID, 2) = 0, null, ID * 0.25); suspend; ID = ID + 1; end end";

} // namespace

class FbCursorRowSourceTest : public FirebirdTestFixture
{
protected:
    // The field definitions carry the same names, in the same order, as the block's output
    // columns. Definitions, row source and packet size are all set before open(), which starts the
    // fetching; the dataset takes ownership of the source.
    void openNumbers(DataSet &numbers, int total, int packetRecords)
    {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 20);
        defs.add("STAMP", ftDateTime);
        defs.add("CODE", ftFMTBcd);
        numbers.setFieldDefs(defs);
        numbers.setRowSource(std::make_unique<FbCursorRowSource>(
            database(), NumbersSql, QVariantMap{{"Total", total}}, 100));
        numbers.setPacketRecords(packetRecords);
        numbers.open();
    }

    // Transactions of this attachment other than the one asking.
    qint64 otherTransactions()
    {
        // A new transaction on each call gets a new monitoring snapshot. The query leaves out this
        // transaction and other attachments, so 0 means the row source has ended its own.
        FbTransaction transaction(database(), FbTransactionOptions{.readOnly = true});
        FbStatement count(database(), transaction,
                          "select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = "
                          "current_connection and MON$TRANSACTION_ID <> current_transaction");
        count.execute(transaction);
        count.next();
        return count.value(0).toLongLong();
    }
};

// 1000 rows in packets of 150 make six full packets and a last one of 100, so a short final packet
// is covered too.
TEST_F(FbCursorRowSourceTest, feeds_every_row_in_order_in_packets_and_ends_its_transaction)
{
    DataSet numbers;
    openNumbers(numbers, 1000, 150);
    EXPECT_GE(numbers.recordCount(), 1);
    EXPECT_LE(numbers.recordCount(), 150) << "open waits for the first rows only";
    EXPECT_EQ(numbers.fieldByName("NAME").asString(), "N1");
    // The loop needs no body: each call appends a packet, and 0 means the rows have run out.
    while (numbers.getNextPacket() > 0) {
    }
    ASSERT_EQ(numbers.recordCount(), 1000);
    EXPECT_EQ(numbers.pendingRowSource(), nullptr);
    // Row indexes start at 0 and IDs at 1, so index 999 holds ID 1000 and index 500 holds N501.
    EXPECT_EQ(numbers.valueAt(999, numbers.fieldByName("ID")).toLongLong(), 1000);
    EXPECT_EQ(numbers.displayTextAt(500, numbers.fieldByName("NAME")), "N501");
    // Time stamps keep their wall clock as stored (this one falls in a daylight saving gap in Europe).
    EXPECT_EQ(FieldValue::toString(ftDateTime, numbers.valueAt(59, numbers.fieldByName("STAMP"))),
              "2026-03-29 02:30:00");
    // Index 2 is ID 3: 3 * 0.25 = 0.75, which is 7500 in Currency's four decimals. Index 3 is ID
    // 4, an even number, so its CODE is NULL and comes back as an invalid QVariant.
    EXPECT_EQ(numbers.valueAt(2, numbers.fieldByName("CODE")).value<Currency>(), Currency::fromRaw(7500));
    EXPECT_FALSE(numbers.valueAt(3, numbers.fieldByName("CODE")).isValid());
    // Rows that were fetched must not count as changes made by the user.
    EXPECT_EQ(numbers.changeCount(), 0);
    EXPECT_EQ(otherTransactions(), 0);
}

TEST_F(FbCursorRowSourceTest, closing_the_dataset_stops_the_worker_and_ends_its_transaction)
{
    DataSet numbers;
    openNumbers(numbers, 50'000'000, 10);
    // Makes sure there is still something to stop: with 50 million rows and packets of 10, the
    // source must be unfinished when the dataset closes.
    ASSERT_NE(numbers.pendingRowSource(), nullptr);
    numbers.close();
    // The count is taken right after close(), so close() may return only when the worker's
    // transaction has ended.
    EXPECT_EQ(otherTransactions(), 0);

    // The same happens when the dataset goes without being closed.
    {
        DataSet gone;
        openNumbers(gone, 50'000'000, 10);
    }
    EXPECT_EQ(otherTransactions(), 0);
}

TEST_F(FbCursorRowSourceTest, a_failing_statement_is_raised_where_rows_are_fetched)
{
    DataSet broken;
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    broken.setFieldDefs(defs);
    // Handing over the source must not raise anything, as this line stands outside EXPECT_THROW.
    // The error belongs to open(), which then leaves the dataset inactive.
    broken.setRowSource(std::make_unique<FbCursorRowSource>(database(), "select NOPE from NOWHERE"));
    EXPECT_THROW(broken.open(), EVelorDatabaseException);
    EXPECT_FALSE(broken.isActive());
    EXPECT_EQ(otherTransactions(), 0);
}
