/*
 * Tests how a dataset pulls rows in packets from a RowSource: at open, on request, and when a
 * walk, search or clone needs rows that have not arrived. CountingSource hands out numbered rows
 * and records the size of the requests in a SourceLog, which also switches on its misbehaviour.
 * openPeople joins the two and opens the dataset. The tests then compare the rows, cursor and
 * change count with the requests the source received.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace DataSetTest;

namespace {

// What a test source was asked, and how it should misbehave; outlives the
// source, which the dataset drops once it is finished.
struct SourceLog
{
    std::vector<int> requests;
    bool failNext = false;
    bool wrongWidth = false;
    bool claimMore = false;
    int textIdAt = 0; ///< this row's ID comes as text that no whole number reads
    QString nameSuffix;
};

// Rows ID 1..count with NAME "N<id>", handed out as asked.
class CountingSource final : public RowSource
{
public:
    CountingSource(int count, SourceLog &log)
        : m_count(count)
        , m_log(log)
    {
    }

    // Adds up to maxRows rows to the list, or all that remain when maxRows is negative, and
    // returns whether more may follow.
    bool fetch(int maxRows, std::vector<QVariantList> &rows) override
    {
        // Logged before a failure is thrown, so failed requests are recorded too.
        m_log.requests.push_back(maxRows);
        if (m_log.failNext) {
            // The switch resets itself, so one failure is followed by a working retry.
            m_log.failNext = false;
            throw DataSetError("connection lost");
        }
        // m_next lives on between calls, which makes packets continue one another: 5 rows in
        // packets of 2 come as 1-2, 3-4 and 5.
        for (int n = 0; m_next <= m_count && (maxRows < 0 || n < maxRows); ++n, ++m_next) {
            if (m_log.wrongWidth)
                rows.push_back({m_next});
            else if (m_next == m_log.textIdAt)
                rows.push_back({QStringLiteral("id?"), QStringLiteral("N%1").arg(m_next), QVariant()});
            else
                rows.push_back({m_next, QStringLiteral("N%1").arg(m_next) + m_log.nameSuffix, QVariant()});
        }
        // With 5 rows and packets of 2, m_next is 6 after the third call, so the answer is false
        // and no empty fourth request is needed. claimMore overrides this.
        return m_log.claimMore || m_next <= m_count;
    }

private:
    int m_count;
    SourceLog &m_log;
    int m_next = 1;
};

// A people dataset (ID, NAME, AMOUNT) fed by a source of `count` rows.
void openPeople(DataSet &people, int count, int packetRecords, SourceLog &log)
{
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("NAME", ftString, 20);
    defs.add("AMOUNT", ftCurrency);
    people.setFieldDefs(defs);
    // The source must be in place before open(): an open dataset refuses a new one, and open()
    // already fetches the first packet.
    people.setRowSource(std::make_unique<CountingSource>(count, log));
    people.setPacketRecords(packetRecords);
    people.open();
}

} // namespace

TEST(DataSetFetch, packets_arrive_as_loaded_rows_until_the_source_runs_dry)
{
    DataSet people;
    RecordingObserver observer;
    people.addObserver(&observer);
    SourceLog log;
    openPeople(people, 5, 2, log);
    EXPECT_EQ(people.recordCount(), 2);
    EXPECT_TRUE(people.bof());
    EXPECT_EQ(people.fieldByName("NAME").asString(), "N1");
    EXPECT_EQ(people.changeCount(), 0);
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);

    observer.notices.clear();
    EXPECT_EQ(people.getNextPacket(), 2);
    // The notice counts rows from 0, so 2-3 are the third and fourth rows.
    EXPECT_EQ(observer.notices, QStringList{"inserted:2-3"}) << "fetched rows go after the others";
    EXPECT_EQ(people.recNo(), 1) << "fetching does not move the cursor";
    EXPECT_EQ(people.getNextPacket(), 1);
    EXPECT_EQ(people.getNextPacket(), 0);
    EXPECT_EQ(people.getNextPacket(), 0);
    EXPECT_EQ(people.recordCount(), 5);
    EXPECT_EQ(people.changeCount(), 0);
    // The three requests come from open() and the first two getNextPacket() calls. The second of
    // those brought one row and the answer that no more follow.
    EXPECT_EQ(log.requests, std::vector<int>({2, 2, 2})) << "a finished source is not asked again";
}

TEST(DataSetFetch, fetched_values_are_held_as_written_ones_are)
{
    DataSet people;
    people.setTrimTrailingBlanks(true);
    SourceLog log;
    log.nameSuffix = "   ";
    openPeople(people, 1, -1, log);
    // The source delivers a plain int; the dataset converts it to the 64-bit type of the column,
    // as a write would.
    EXPECT_EQ(people.fieldByName("ID").value(), QVariant(qlonglong(1)));
    EXPECT_EQ(people.fieldByName("NAME").asString(), "N1");
    EXPECT_TRUE(people.fieldByName("AMOUNT").isNull());
}

TEST(DataSetFetch, packet_size_decides_what_open_fetches)
{
    struct Case
    {
        const char *name;
        int packetRecords;
        int atOpen;
    };
    const Case cases[] = {
        {"all rows", -1, 7},
        {"any negative means all", -5, 7},
        {"a packet", 3, 3},
        {"packet larger than the rows", 50, 7},
        {"structure only", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet people;
        SourceLog log;
        openPeople(people, 7, c.packetRecords, log);
        EXPECT_EQ(people.recordCount(), c.atOpen);
        // With packet size 0 nothing has been fetched so far, so this one move has to bring in all
        // seven rows.
        people.last();
        EXPECT_EQ(people.recordCount(), 7) << "last() fetches every remaining row";
        EXPECT_EQ(people.fieldByName("ID").asLargeInt(), 7);
        EXPECT_TRUE(people.eof());
    }
}

TEST(DataSetFetch, walks_and_searches_fetch_what_they_need)
{
    DataSet people;
    SourceLog log;
    openPeople(people, 5, 2, log);
    QStringList walked;
    // next() fetches when it reaches the end of the loaded rows, so eof turns true after row 5 and
    // not after row 2.
    for (people.first(); !people.eof(); people.next())
        walked << people.fieldByName("ID").asString();
    EXPECT_EQ(walked, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(log.requests, std::vector<int>({2, 2, 2}));

    DataSet searched;
    openPeople(searched, 5, 2, log);
    EXPECT_TRUE(searched.locate("NAME", {"N4"}));
    EXPECT_EQ(searched.recNo(), 4);
    // N4 lies in the second packet, yet all five rows are loaded: the search fetches the rest of
    // the source.
    EXPECT_EQ(searched.recordCount(), 5);

    DataSet keyed;
    openPeople(keyed, 5, 1, log);
    keyed.setIndexFieldNames("ID");
    // One row is loaded at this point; the key search has to fetch the others to find 5.
    EXPECT_TRUE(keyed.findKey({5}));
    EXPECT_EQ(keyed.recNo(), 5);
}

TEST(DataSetFetch, clones_fetch_through_the_same_source)
{
    DataSet people;
    SourceLog log;
    openPeople(people, 4, 2, log);
    people.setRecNo(2);
    DataSet clone;
    clone.cloneCursor(people, true);
    clone.last();
    // The clone's move added the rows to the data both cursors share. The original sees them too,
    // but keeps its own position.
    EXPECT_EQ(people.recordCount(), 4);
    EXPECT_EQ(people.recNo(), 2);
    EXPECT_EQ(people.getNextPacket(), 0);
}

TEST(DataSetFetch, edits_and_save_points_live_alongside_fetched_rows)
{
    DataSet people;
    SourceLog log;
    openPeople(people, 4, 2, log);
    const int loaded = people.savePoint();
    people.edit();
    people.fieldByName("NAME").setAsString("Ann");
    // Fetching while a row is being edited keeps the edit.
    EXPECT_EQ(people.getNextPacket(), 2);
    EXPECT_EQ(people.state(), DataSetState::Edit);
    people.post();
    EXPECT_EQ(people.changeCount(), 1);
    // Undoes the edit made after the save point but keeps rows 3 and 4, which were also fetched
    // after it: fetched rows are not changes.
    people.restoreSavePoint(loaded);
    EXPECT_EQ(column(people, "NAME"), QStringList({"N1", "N2", "N3", "N4"}));
}

TEST(DataSetFetch, failures_reach_the_caller_and_leave_the_rows_as_they_were)
{
    DataSet people;
    SourceLog log;
    openPeople(people, 6, 2, log);
    log.failNext = true;
    EXPECT_THROW(people.getNextPacket(), DataSetError);
    EXPECT_EQ(people.recordCount(), 2);
    // The source threw before advancing, so the retry delivers rows 3 and 4 and none is lost.
    EXPECT_EQ(people.getNextPacket(), 2) << "the source may be asked again";

    // Rows now carry one value for three columns, and the packet is refused as a whole.
    log.wrongWidth = true;
    EXPECT_THROW(people.getNextPacket(), DataSetError);
    EXPECT_EQ(people.recordCount(), 4);

    // A value that fails in the middle of a packet leaves none of the packet's rows behind, not even in the
    // places a later row takes.
    DataSet partial;
    SourceLog bad;
    // The second packet holds rows 3 and 4. Row 3 is good, but the bad ID in row 4 throws both
    // away.
    bad.textIdAt = 4;
    openPeople(partial, 6, 2, bad);
    EXPECT_THROW(partial.getNextPacket(), ConversionError);
    EXPECT_EQ(partial.recordCount(), 2);
    partial.append();
    partial.fieldByName("ID").setValue(qlonglong(9));
    partial.post();
    EXPECT_TRUE(partial.fieldByName("NAME").isNull()) << "a new row starts empty";
    EXPECT_EQ(partial.getNextPacket(), 2);
    // N3 and N4 are missing because the source had already moved past them when the packet failed;
    // the next one starts at 5. The empty text is the NULL name of the appended row.
    EXPECT_EQ(column(partial, "NAME"), QStringList({"N1", "N2", "", "N5", "N6"}));

    // A source that keeps claiming more but delivers nothing counts as finished.
    DataSet empty;
    SourceLog dry;
    dry.claimMore = true;
    openPeople(empty, 0, 2, dry);
    EXPECT_EQ(empty.getNextPacket(), 0);
    // open() made this one request, got no rows, and took the source as finished in spite of its
    // claim. Otherwise last() would ask forever.
    EXPECT_EQ(dry.requests.size(), 1u);
    empty.last();
    EXPECT_TRUE(empty.eof());

    DataSet noFields;
    noFields.setRowSource(std::make_unique<CountingSource>(1, log));
    // A source delivers values without a structure, so opening without field definitions fails.
    EXPECT_THROW(noFields.open(), DataSetError);
    EXPECT_THROW(people.setRowSource(std::make_unique<CountingSource>(1, log)), DataSetError);
}
