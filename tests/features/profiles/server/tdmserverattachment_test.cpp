/*
 * Runs the attachment module against a test database, from a client's edited rows to the stored
 * record and back. Rows are loaded without their file, changed in a DataSet and turned into a
 * delta, which ApplyUpdates writes and in which it returns the final key; the stored record is
 * then checked by direct SQL or a second load. File content takes a separate path through
 * TdmServerAttachmentData, so tests of content use both modules on the same session. Agency
 * limits, product ownership and deletes of linked files are checked the same way.
 */
#include "data/dataset/dataset.h"
#include "features/profiles/server/tdmserverattachment.h"
#include "features/profiles/server/tdmserverattachmentdata.h"
#include "features/profiles/client/attachmentfiles.h"

#include "server/recordmoduletest.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The fixture's session belongs to Agency, while OtherAgency owns the rows that session must not
// reach. Several SQL texts below write 1 and 2 directly, so a change here has to be made there
// too.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;

} // namespace

class TdmServerAttachmentTest : public RecordModuleTest<TdmServerAttachment>
{
protected:
    // Link tables are emptied before the attachments and profiles their rows name. Both modules
    // get the same session and so work for the same agency. ATTACHMENTINVOICE is not in the list;
    // the test that fills it clears it itself.
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        for (const char *table : {"ATTACHMENTPROFILE", "ATTACHMENTRESCARD", "ATTACHMENT", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        m_session = makeSession(Agency);
        m_module.SetDatabaseDM(m_session.get());
        m_data.SetDatabaseDM(m_session.get());
    }

    /// An attachment row of `agency` with a three-byte file.
    static void seedAttachment(qint64 attachNo, qint64 agency, const char *fileName = "seed.txt")
    {
        // The bytes 414243 are the text ABC, which later tests compare with, and ISCOMPRESSED 'N'
        // means they are stored as they are. APPTYPE_OWNER is left out, so a test that depends on
        // the owner sets it afterwards.
        run(QStringLiteral("insert into ATTACHMENT (ATTACHNO, ATTACHTYPE, FILENAME, DATA, ISCOMPRESSED, "
                           "AGENCY_LINKNO) values (%1, 1, '%2', x'414243', 'N', %3)")
                .arg(attachNo)
                .arg(QLatin1String(fileName))
                .arg(agency));
    }

    /// The stored file content of `attachNo` as `module` answers it (empty: no row).
    QByteArray storedData(qint64 attachNo, TdmServerAttachmentData &module)
    {
        Params params;
        params.createParam(ftLargeint, QStringLiteral("AttachNo")).setValue(attachNo);
        DataSet &rows = module.GetData(&params);
        if (rows.isEmpty())
            return {};
        // The key must select a single row. The bytes are then returned by value, so the caller
        // does not depend on the module's dataset, which is held here by reference.
        EXPECT_EQ(rows.recordCount(), 1);
        return rows.fieldByName(QStringLiteral("data")).value().toByteArray();
    }

    TdmServerAttachmentData m_data;
};

// Follows one file from disk through AddAttachment, the insert, both read paths and the client's
// save helper, and expects the same bytes at the end.
TEST_F(TdmServerAttachmentTest, AFileStoredThroughTheModuleComesBackWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString original = folder.filePath(QStringLiteral("itinerary.txt"));
    QByteArray content;
    // Gives 42890 bytes of repetitive text: 18 fixed characters in each of 2000 lines plus 6890
    // digits. The file is opened without text mode, so the size on disk equals content.size() on
    // every platform.
    for (int line = 0; line < 2000; ++line)
        content += "Day " + QByteArray::number(line) + ": sightseeing\n";
    {
        // The enclosing block closes the file, and so flushes it, before AddAttachment reads it by
        // name.
        QFile file(original);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    DataSet rows;
    load(rows);
    AddAttachment(rows, 1, original, {}, true, QStringLiteral("Trip plan"));
    DataSet delta;
    delta.loadDelta(rows);
    m_module.ApplyUpdates(delta);
    // The final key is written back into the delta, not into rows, so it has to be read from here.
    delta.first();
    const qint64 attachNo = delta.fieldByName(QStringLiteral("AttachNo")).asLargeInt();
    ASSERT_GT(attachNo, 0);

    // The row as loaded: everything but the file.
    DataSet loaded;
    load(loaded, attachNo);
    ASSERT_EQ(loaded.recordCount(), 1);
    EXPECT_EQ(text(loaded, "Filename"), QStringLiteral("itinerary.txt"));
    EXPECT_EQ(text(loaded, "Description"), QStringLiteral("Trip plan"));
    EXPECT_EQ(text(loaded, "IsCompressed"), QStringLiteral("Y"));
    EXPECT_EQ(number(loaded, "OriginalSize"), content.size());
    EXPECT_EQ(number(loaded, "Agency_LinkNo"), Agency);
    // A plain load leaves the file out; its content has to be asked for by key through m_data.
    EXPECT_TRUE(loaded.fieldByName(QStringLiteral("Data")).isNull());

    // The file itself through the data module, unzipped by the client's own helper.
    Params params;
    params.createParam(ftLargeint, QStringLiteral("AttachNo")).setValue(attachNo);
    DataSet &data = m_data.GetData(&params);
    ASSERT_EQ(data.recordCount(), 1);
    // The data module hands the content over still compressed: its length equals CompressedSize,
    // not the 42890 of OriginalSize.
    EXPECT_EQ(data.fieldByName(QStringLiteral("data")).value().toByteArray().size(), number(loaded, "CompressedSize"));
    QString saved;
    // Name and compression details come from the loaded row and the bytes from the data row, so
    // the helper needs both datasets. The copy is opened under the path returned in saved.
    SaveAttachmentToFile(folder.filePath(QStringLiteral("copy.txt")), loaded, data, saved, {}, true, false);
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);
}

// A key of zero or less sent by the client is temporary and gets replaced, a positive one is kept,
// and a null type becomes 1. Key -4 thus ends as some positive number, while 9001 stays 9001.
TEST_F(TdmServerAttachmentTest, NewRowsGetAKeyTheSessionsAppTypeAndTypeOneUnlessGiven)
{
    const struct
    {
        const char *name;
        qint64 key;
        QVariant type;
        bool keepsKey;
        int storedType;
    } cases[] = {
        {"temporary key, no type", -4, QVariant(), false, 1},
        {"own positive key", 9001, QVariant(), true, 1},
        {"type given", -5, 2, false, 2},
    };
    // A session of the back-office product that shares the database.
    auto session = makeSession(Agency, 1);
    // The fixture's own module is tied to a session whose product is 2000, so the session of
    // product 1 needs a module of its own.
    TdmServerAttachment module;
    module.SetDatabaseDM(session.get());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        module.GetRecords(module.GetProviderParams(), rows);
        add(rows, {{"AttachNo", c.key}, {"AttachType", c.type}, {"Filename", "a.txt"}, {"IsCompressed", "N"},
                   {"Data", QByteArray("xyz")}});
        DataSet delta;
        delta.loadDelta(rows);
        module.ApplyUpdates(delta);
        delta.first();
        const qint64 stored = delta.fieldByName(QStringLiteral("AttachNo")).asLargeInt();
        if (c.keepsKey)
            EXPECT_EQ(stored, c.key);
        else
            EXPECT_GT(stored, 0);
        const QString row = QStringLiteral(" from ATTACHMENT where ATTACHNO=%1").arg(stored);
        EXPECT_EQ(count(QStringLiteral("select APPTYPE_OWNER") + row), 1);
        EXPECT_EQ(count(QStringLiteral("select ATTACHTYPE") + row), c.storedType);
        EXPECT_EQ(count(QStringLiteral("select AGENCY_LINKNO") + row), Agency);
        EXPECT_EQ(value(QStringLiteral("select DATA") + row).toByteArray(), QByteArray("xyz"));
    }
}

// Saves the same row twice, first without and then with a new file, to show that the file column
// changes just when the client has set it.
TEST_F(TdmServerAttachmentTest, AnUpdateWritesTheRowAndAChangedFileByTheKeyItWasLoadedWith)
{
    seedAttachment(31, Agency);
    DataSet rows;
    load(rows, 31);
    ASSERT_EQ(rows.recordCount(), 1);
    rows.edit();
    set(rows, "Description", "Renamed");
    rows.post();
    apply(rows);
    EXPECT_EQ(value("select DESCRIPTION from ATTACHMENT where ATTACHNO=31").toString(), QStringLiteral("Renamed"));
    // The load never carried the file, so saving the row leaves it alone.
    EXPECT_EQ(value("select DATA from ATTACHMENT where ATTACHNO=31").toByteArray(), QByteArray("ABC"));

    // A fresh load drops the changes already applied, so the second delta holds the new file and
    // its flag alone. IsCompressed is set along with Data because the flag must describe the bytes
    // stored.
    load(rows, 31);
    rows.edit();
    set(rows, "Data", QByteArray("new content"));
    set(rows, "IsCompressed", "N");
    rows.post();
    apply(rows);
    EXPECT_EQ(value("select DATA from ATTACHMENT where ATTACHNO=31").toByteArray(), QByteArray("new content"));
}

TEST_F(TdmServerAttachmentTest, TheOwningProductIsStampedByTheInsertAndKeptByEveryUpdate)
{
    DataSet rows;
    load(rows);
    // The client claims owner 1 here, yet the check before the loop expects 2000: the session's
    // product wins on insert.
    add(rows, {{"AttachNo", -3}, {"Filename", "mine.txt"}, {"IsCompressed", "N"}, {"AppType_Owner", 1}});
    DataSet delta;
    delta.loadDelta(rows);
    m_module.ApplyUpdates(delta);
    delta.first();
    const qint64 ours = delta.fieldByName(QStringLiteral("AttachNo")).asLargeInt();
    // A file of the back-office product sharing the database.
    seedAttachment(61, Agency, "theirs.txt");
    run("update ATTACHMENT set APPTYPE_OWNER=1 where ATTACHNO=61");

    const struct
    {
        const char *name;
        qint64 key;
        // Three states are told apart: an invalid QVariant means the field is not touched, a valid
        // but null Int clears it, and a number replaces it. That is why the loop tests isValid()
        // and not isNull().
        QVariant ownerSent;
        qint64 ownerKept;
    } cases[] = {
        {"ours, left alone", ours, {}, 2000},
        {"ours, changed by the client", ours, 1, 2000},
        {"ours, cleared by the client", ours, QVariant(QMetaType(QMetaType::Int)), 2000},
        {"theirs, left alone", 61, {}, 1},
        {"theirs, changed by the client", 61, 2000, 1},
    };
    EXPECT_EQ(count(QStringLiteral("select APPTYPE_OWNER from ATTACHMENT where ATTACHNO=%1").arg(ours)), 2000);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load(rows, c.key);
        ASSERT_EQ(rows.recordCount(), 1);
        rows.edit();
        set(rows, "Description", c.name);
        if (c.ownerSent.isValid())
            set(rows, "AppType_Owner", c.ownerSent);
        rows.post();
        apply(rows);
        const QString row = QStringLiteral(" from ATTACHMENT where ATTACHNO=%1").arg(c.key);
        // The changed description proves that the update did reach the row, so an unchanged owner
        // is not just the result of a skipped save.
        EXPECT_EQ(value(QStringLiteral("select DESCRIPTION") + row).toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(count(QStringLiteral("select APPTYPE_OWNER") + row), c.ownerKept);
    }
}

TEST_F(TdmServerAttachmentTest, OnlyTheSessionsAgencysInvoiceLinksKeepAFileFromBeingDeleted)
{
    seedAttachment(71, Agency, "invoice.pdf");
    seedAttachment(72, Agency, "stray.pdf");
    // SetUp does not empty this table, so it is cleared before use and again at the end, lest a
    // link row hold back a delete in another test.
    run("delete from ATTACHMENTINVOICE");
    run("insert into ATTACHMENTINVOICE (INVOICE_LINKNO, ATTACHMENT_LINKNO, AGENCY_LINKNO) values (500, 71, 1)");
    // A row of another agency naming this agency's file says nothing about it.
    run("insert into ATTACHMENTINVOICE (INVOICE_LINKNO, ATTACHMENT_LINKNO, AGENCY_LINKNO) values (500, 72, 2)");
    for (qint64 key : {71, 72}) {
        SCOPED_TRACE(key);
        DataSet rows;
        load(rows, key);
        ASSERT_EQ(rows.recordCount(), 1);
        rows.deleteRow();
        // Refusing to delete file 71 is silent: the save succeeds and the row simply stays.
        EXPECT_NO_THROW(apply(rows));
    }
    EXPECT_EQ(count("select count(*) from ATTACHMENT where ATTACHNO=71"), 1);
    EXPECT_EQ(count("select count(*) from ATTACHMENT where ATTACHNO=72"), 0);
    run("delete from ATTACHMENTINVOICE");
}

TEST_F(TdmServerAttachmentTest, AnotherAgencysAttachmentCanNeitherBeReadNorChanged)
{
    seedAttachment(41, OtherAgency, "theirs.txt");
    DataSet rows;
    load(rows, 41);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(storedData(41, m_data).isEmpty());

    // A row claiming their key: the update finds nothing and the whole save fails.
    auto theirs = makeSession(OtherAgency);
    // The delta is built in the owning agency's session so that it carries real loaded values for
    // key 41. Applied through agency 1's m_module, it can then fail on the agency alone.
    TdmServerAttachment module;
    module.SetDatabaseDM(theirs.get());
    DataSet their;
    Params params = module.GetProviderParams();
    params.paramByName(QStringLiteral("RecNo")).setValue(41);
    module.GetRecords(params, their);
    ASSERT_EQ(their.recordCount(), 1);
    their.edit();
    set(their, "Description", "Changed by agency 1");
    their.post();
    DataSet delta;
    delta.loadDelta(their);
    EXPECT_EQ(failureOf<Exception>([&] { m_module.ApplyUpdates(delta); }),
              QStringLiteral("Error Updating ATTACHMENT ATTACHNO=41: Record not found or changed by another user"));
    EXPECT_TRUE(value("select DESCRIPTION from ATTACHMENT where ATTACHNO=41").isNull());
    // Their own session reads it.
    TdmServerAttachmentData theirData;
    theirData.SetDatabaseDM(theirs.get());
    EXPECT_EQ(storedData(41, theirData), QByteArray("ABC"));
}

// Covers a file without links (51), one that a profile still links (52) and a key that has no row
// (53). Each save must succeed; 51 goes, while 52 stays together with its link.
TEST_F(TdmServerAttachmentTest, ADeleteKeepsAFileOthersStillLinkAndNeverFailsTheSave)
{
    seedAttachment(51, Agency, "alone.txt");
    seedAttachment(52, Agency, "shared.txt");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5, 'I', 'Owner', 1)");
    run("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (52, 5, 1)");
    for (qint64 key : {51, 52, 53}) {
        SCOPED_TRACE(key);
        DataSet rows;
        load(rows);
        // A row as a client deletes it: loaded, then removed (53 is not stored at all).
        add(rows, {{"AttachNo", key}, {"Filename", "x"}, {"IsCompressed", "N"}});
        // Turns the added row into an unchanged one, so that deleteRow is logged as the delete of
        // an existing record. Otherwise the log would still know the row as a new insert.
        rows.mergeChangeLog();
        rows.first();
        rows.deleteRow();
        EXPECT_NO_THROW(apply(rows));
    }
    EXPECT_EQ(count("select count(*) from ATTACHMENT where ATTACHNO=51"), 0);
    EXPECT_EQ(count("select count(*) from ATTACHMENT where ATTACHNO=52"), 1);
    EXPECT_EQ(count("select count(*) from ATTACHMENTPROFILE where ATTACHMENT_LINKNO=52"), 1);
}

// Plays the part of an owning module, which passes on single rows instead of calling ApplyUpdates.
// The extra Rescard_LinkNo column must not disturb the insert.
TEST_F(TdmServerAttachmentTest, AnOwnerHandsItsNestedRowsOverWithinItsOwnApply)
{
    // The owner's nested attachment dataset: the module's columns, then the owner's link.
    FieldDefs defs;
    m_module.CreateFieldDefs(defs);
    defs.add(QStringLiteral("Rescard_LinkNo"), ftLargeint);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();
    add(rows, {{"AttachNo", -7}, {"Filename", "ticket.pdf"}, {"IsCompressed", "N"}, {"Data", QByteArray("PDF")},
               {"Rescard_LinkNo", 77}});
    DataSet delta;
    delta.loadDelta(rows);
    delta.first();

    TdmServerAttachment owned;
    owned.SetDatabaseDM(m_session.get());
    // The calls keep the order of a full apply: prepare, process each row, finish.
    // DoProcessUpdates works on the delta's current row, hence the first() above.
    owned.BeforeApplyUpdates();
    bool applied = false;
    // The delta is passed for both dataset arguments, so the new key can be read from it
    // afterwards. The flag starts as false and must be set by the module to report that it handled
    // the row.
    owned.DoProcessUpdates(delta, delta, UpdateKind::Insert, applied);
    owned.AfterApplyUpdates();
    EXPECT_TRUE(applied);
    const qint64 attachNo = delta.fieldByName(QStringLiteral("AttachNo")).asLargeInt();
    ASSERT_GT(attachNo, 0);
    EXPECT_EQ(value(QStringLiteral("select FILENAME from ATTACHMENT where ATTACHNO=%1").arg(attachNo)).toString(),
              QStringLiteral("ticket.pdf"));
    EXPECT_EQ(storedData(attachNo, m_data), QByteArray("PDF"));
}
