/*
 * Saves datasets to bytes or files, loads them into other datasets, and compares the two as text.
 * The helpers carry the bytes through in-memory buffers and flatten a dataset with its nested
 * rows, statuses and old values into lines, so the change log can be compared as well as the
 * current rows. The refusal tests wrap hand-written payloads in a correct header, which leaves the
 * payload as the only reason to fail. They also check that a failed load leaves the target's rows,
 * position and active state alone.
 */
#include "copytesthelpers.h"
#include "data/dataset/datasetstream.h"
#include "datasettesthelpers.h"
#include "streambytes.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace CopyTest;
using namespace DataSetTest;

using StreamBytes::streamOf;

namespace {

QByteArray saved(const DataSet &dataSet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    DataSetStream::saveToStream(dataSet, buffer);
    return bytes;
}

// Takes the bytes by value because QBuffer works on a non-const array; temporaries such as the
// result of saved() can therefore be passed directly.
void load(DataSet &dataSet, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DataSetStream::loadFromStream(dataSet, buffer);
}


// A payload written the way the format describes it.
QByteArray payloadOf(const std::function<void(QDataStream &out)> &write)
{
    // Version and byte order are both set because QDataStream defaults to big-endian, which would
    // turn every number and every UTF-16 unit of a string around.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.setByteOrder(QDataStream::LittleEndian);
    write(out);
    return bytes;
}

// Every row of every status, nested rows under their parent, with the old
// values of changed rows.
void changedRows(DataSet &dataSet, QStringList &lines, const QString &path = {})
{
    // Indexed by the numeric status, whose values are single bits: 1, 2, 4 and 8. The empty
    // strings fill the positions between them.
    static const char *statuses[] = {"", "unmodified", "modified", "", "inserted", "", "", "", "deleted"};
    // Deleted rows have to be let through here, or they would be missing from the lines. Each
    // nested dataset sets its own filter when the recursion reaches it.
    dataSet.setStatusFilter(UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted
                            | UpdateStatus::Deleted);
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList values;
        for (int index = 0; index < dataSet.fieldCount(); ++index) {
            const Field &field = dataSet.field(index);
            if (field.dataType() != ftDataSet)
                values << field.fieldName() + "=" + valueText(field.value()) + "/" + valueText(field.oldValue());
        }
        lines << path + statuses[int(dataSet.updateStatus())] + " " + values.join(u' ');
        // A second pass over the fields, so that the parent's line is already in the list before
        // the lines of its nested rows.
        for (int index = 0; index < dataSet.fieldCount(); ++index) {
            Field &field = dataSet.field(index);
            if (field.dataType() != ftDataSet)
                continue;
            // Created anew for each parent row and gone before the parent cursor moves on. The
            // path grows by the field name and a slash at each level.
            DataSet nested;
            nested.setDataSetField(&field);
            changedRows(nested, lines, path + field.fieldName() + "/");
        }
    }
    dataSet.setStatusFilter({});
}

QStringList changesOf(DataSet &dataSet)
{
    QStringList lines;
    changedRows(dataSet, lines);
    return lines;
}

} // namespace

TEST(DataSetStream, round_trips_every_field_type_with_nested_rows)
{
    FieldDefs defs = everyTypeDefs(true);
    defs.add("ANY", ftUnknown);
    DataSet source;
    source.setFieldDefs(defs);
    source.createDataSet();
    fillEveryType(source);
    source.first();
    source.edit();
    source.fieldByName("ANY").setValue(QString("any text"));
    source.post();
    // Merging empties the log before saving, so the zero change count and save point below show
    // that loading adds no entries of its own.
    source.mergeChangeLog();

    DataSet loaded;
    load(loaded, saved(source));

    EXPECT_EQ(structureOf(loaded.fieldDefs()), structureOf(defs));
    EXPECT_EQ(dump(loaded), dump(source));
    EXPECT_EQ(loaded.changeCount(), 0);
    EXPECT_EQ(loaded.savePoint(), 0);
}

TEST(DataSetStream, round_trips_the_change_log_and_its_undo)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addSegment(2, "YYZ");
    card.addReservation(20);
    card.addProvider(200, "Hotel");
    // Makes the rows so far the unmodified baseline; asLoaded is what cancelling must lead back
    // to.
    card.main.mergeChangeLog();
    const QStringList asLoaded = dump(card.main);

    card.main.first();
    card.main.edit();
    card.main.fieldByName("NAME").setAsString("renamed");
    card.main.post();
    // Each nested cursor is placed under the row its parent stands on, so the outer levels are
    // positioned first. The edits then cover a changed value, a value cleared to NULL, an insert,
    // a delete with nested rows below it, and a new row with a nested row of its own.
    card.reservations.first();
    card.providers.first();
    card.segments.last();
    card.segments.edit();
    card.segments.fieldByName("CITY").clear();
    card.segments.post();
    card.addSegment(3, "LHR");
    card.reservations.last();
    card.reservations.deleteRow();
    card.addReservation(30);
    card.addProvider(300, "Car");
    const QStringList changes = changesOf(card.main);

    DataSet loaded;
    load(loaded, saved(card.main));

    EXPECT_EQ(changesOf(loaded), changes);
    EXPECT_EQ(loaded.changeCount(), card.main.changeCount());
    // The loaded dataset never saw the edits being made, so this undo can only work from what the
    // stream carried.
    loaded.cancelUpdates();
    EXPECT_EQ(dump(loaded), asLoaded);
    EXPECT_EQ(loaded.changeCount(), 0);
}

TEST(DataSetStream, saves_to_and_loads_from_files)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath("people.cds");
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Ann");
    appendPerson(people, 2, "Bob");

    DataSetStream::saveToFile(people, fileName);
    DataSet loaded;
    DataSetStream::loadFromFile(loaded, fileName);
    EXPECT_EQ(dump(loaded), dump(people));

    const QString missing = dir.filePath("missing.cds");
    // Only the start of the message is compared, leaving open what follows the file name.
    EXPECT_TRUE(errorOf([&] { DataSetStream::loadFromFile(loaded, missing); })
                    .startsWith("Cannot open file \"" + missing + "\""));
    const QString noFolder = dir.filePath("no/such/folder/people.cds");
    EXPECT_TRUE(errorOf([&] { DataSetStream::saveToFile(people, noFolder); })
                    .startsWith("Cannot create file \"" + noFolder + "\""));
    // The failed load above must not have emptied the dataset.
    EXPECT_EQ(column(loaded, "NAME"), (QStringList{"Ann", "Bob"}));
}

TEST(DataSetStream, refuses_foreign_or_damaged_streams_and_keeps_the_dataset)
{
    DataSet source;
    createPeople(source);
    appendPerson(source, 1, "Ann");
    appendPerson(source, 2, "Bob");
    const QByteArray good = saved(source);
    // The header takes 20 bytes: 4 of signature, 2 of version, 2 of zero, 8 of length and 4 of
    // checksum. The assertion after this proves that streamOf builds the same header as the real
    // writer.
    const QByteArray goodPayload = good.mid(20);
    ASSERT_EQ(streamOf(goodPayload), good);

    const QString damaged = "The dataset stream is damaged or incomplete";
    // "Bob" becomes "BOb": still well formed, so only the checksum tells.
    QByteArray flipped = good;
    // The text is UTF-16 little-endian, so "ob" is four bytes with zeros in between, and the
    // explicit length keeps them in the pattern. A failed search gives -1, which the assertion
    // stops before it is used as an index.
    const qsizetype letter = flipped.lastIndexOf(QByteArray("o\0b\0", 4));
    ASSERT_GT(letter, 0);
    flipped[letter] = 'O';
    // Writes a structure of one field; each case then adds its own row count and row bytes.
    const auto oneField = [](QDataStream &out, const QString &type) {
        out << quint32(1) << QString("ID") << type << qint32(0) << false;
    };
    struct Case
    {
        const char *name;
        QByteArray stream;
        QString message;
    };
    const Case cases[] = {
        {"empty", {}, "Not a dataset stream"},
        {"another format", "PK\x03\x04 and more bytes than a header holds", "Not a dataset stream"},
        {"newer version", streamOf(goodPayload, 2), "Unsupported dataset stream version 2"},
        {"cut in the header", good.left(12), damaged},
        {"cut in the payload", good.left(good.size() - 1), damaged},
        {"changed byte", flipped, damaged},
        {"bytes after the rows", streamOf(goodPayload + '\0'), damaged},
        {"unknown type", streamOf(payloadOf([&](QDataStream &out) {
             oneField(out, "Variant");
             out << quint32(0) << quint32(0);
         })),
         damaged},
        {"unknown row state", streamOf(payloadOf([&](QDataStream &out) {
             oneField(out, "Largeint");
             // The first byte after the row count is the row's state, here 7.
             out << quint32(1) << quint8(7) << quint8(1) << quint8(0) << quint32(0);
         })),
         damaged},
        {"time past midnight", streamOf(payloadOf([&](QDataStream &out) {
             oneField(out, "Time");
             // A day has 24 * 60 * 60 * 1000 = 86400000 milliseconds, so the last valid time is
             // 86399999 and this is the first one past it.
             out << quint32(1) << quint8(0) << quint8(0) << qint32(86400000) << quint8(0) << quint32(0);
         })),
         damaged},
        // Days Qt holds as dates, past what a date-time holds and past what a date-time column stores.
        {"date-time past any date-time", streamOf(payloadOf([&](QDataStream &out) {
             oneField(out, "DateTime");
             out << quint32(1) << quint8(0) << quint8(0) << qint64(1000000000000000) << qint32(0) << quint8(0)
                 << quint32(0);
         })),
         damaged},
        {"date-time past the stored days", streamOf(payloadOf([&](QDataStream &out) {
             oneField(out, "DateTime");
             // 106752000000 days times 86400000 milliseconds is about 9.2233728e18, barely above
             // the qint64 maximum of about 9.2233720e18.
             out << quint32(1) << quint8(0) << quint8(0) << qint64(106752000000) << qint32(0) << quint8(0)
                 << quint32(0);
         })),
         damaged},
        {"more rows than bytes", streamOf(payloadOf([&](QDataStream &out) {
             oneField(out, "Largeint");
             // The count fits a quint32, yet only three bytes follow it. A reader reserving room
             // by the count alone would ask for billions of rows before meeting the end.
             out << quint32(4000000000u) << quint8(0) << quint8(1) << quint8(0);
         })),
         damaged},
        {"nesting deeper than any dataset", streamOf(payloadOf([&](QDataStream &out) {
             // Each level is a structure whose single field is a dataset, so the next level's
             // field count follows as its child structure. The first zero after the loop ends the
             // chain with an empty structure.
             for (int level = 0; level < 100; ++level)
                 out << quint32(1) << QString("N") << QString("DataSet") << qint32(0) << false;
             out << quint32(0) << quint32(0) << quint32(0);
         })),
         damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet target;
        createPeople(target);
        appendPerson(target, 7, "Kept");
        target.setIndexFieldNames("NAME");
        const QStringList before = dump(target);
        // Placed after the dump, and recNo() is read before the second dump, so walking the rows
        // for comparison cannot disturb the position being checked.
        target.first();

        EXPECT_EQ(errorOf([&] { load(target, c.stream); }), c.message);
        EXPECT_TRUE(target.isActive());
        EXPECT_EQ(target.recNo(), 1);
        EXPECT_EQ(dump(target), before);
    }
}

TEST(DataSetStream, a_structure_that_does_not_fit_the_index_leaves_the_dataset_as_it_was)
{
    // The source has no NAME field, so its structure cannot serve the index the target is sorted
    // by.
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    DataSet source;
    source.setFieldDefs(defs);
    source.createDataSet();

    DataSet target;
    createPeople(target);
    appendPerson(target, 1, "Ann");
    target.setIndexFieldNames("NAME");

    EXPECT_FALSE(errorOf([&] { load(target, saved(source)); }).isEmpty());
    EXPECT_EQ(column(target, "NAME"), QStringList{"Ann"});

    // ID exists in both structures, so the same bytes now load and replace the target's fields and
    // rows with one field and no rows.
    target.setIndexFieldNames("ID");
    load(target, saved(source));
    EXPECT_EQ(target.fieldCount(), 1);
    EXPECT_TRUE(target.isEmpty());
}
