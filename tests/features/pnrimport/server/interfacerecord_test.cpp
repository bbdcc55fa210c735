/*
 * Runs the interface record module against a database table: rows get into INTERFACE_TEXT either
 * by plain SQL or through the module's own save, and come back through GetData with request
 * parameters. SetUp clears the table and ties the module to a session of the first agency, so the
 * tests can use fixed keys and expect exact answers. The helpers turn values into typed parameters
 * and answers into key lists. Where two modules compete for one record, the table is the state
 * they share, and LOCKOWNER is looked up by a query of its own.
 */
#include "features/pnrimport/server/tdmserverinterfacerecord.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/params.h"
#include "data/rijndaelcipher.h"
#include "platform/exception.h"
#include "util/zipblob.h"

#include "common/failureof.h"
#include "server/recordmoduletest.h"

#include <QBuffer>
#include <QMap>

#include <functional>

namespace {

const qint64 IfAgency = 1;
const qint64 IfOtherAgency = 2;
// Umlauts, a euro sign and a CJK character: none of them survive a single-byte code page.
const QString IfText = QStringLiteral("1MÜLLER/ZOË MRS\nFARE EUR 120,00 €\nRMK 東京");

} // namespace

class InterfaceRecordTest : public RecordModuleTest<TdmServerInterfaceRecord>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        run(QStringLiteral("delete from INTERFACE_TEXT"));
        m_session = makeSession(IfAgency);
        allowDecrypt(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    static void allowDecrypt(TBaseDatabaseDataModule &session)
    {
        session.VQZUserPermissions().SetEnableViewFullCCNo(true);
        session.VQZUserPermissions().SetEnableCCReportGenerator(true);
    }

    /// A stored record without text, straight into the table.
    static void seed(qint64 recNo, qint64 agency, const char *recLoc, int ifType, const char *stamp = "2026-03-10")
    {
        // Chained arg calls fill the lowest marker left, so the values must come in marker order.
        // They land between plain quotes in the SQL, so a locator or stamp with an apostrophe
        // would break the statement.
        run(QStringLiteral("insert into INTERFACE_TEXT (RECNO, RECLOC, IF_TYPE, TIME_STAMP, AGENCY_LINKNO) values "
                           "(%1, '%2', %3, '%4', %5)")
                .arg(recNo)
                .arg(QLatin1String(recLoc))
                .arg(ifType)
                .arg(QLatin1String(stamp))
                .arg(agency));
    }

    /// The records a request answers, as their keys in order.
    static QList<qint64> keysOf(TdmServerInterfaceRecord &module, const std::function<void(Params &)> &fill)
    {
        // GetData answers a reference, so the keys are copied out before the next request can
        // change the rows behind it. With no rows the loop does not run and the list is empty.
        Params params;
        fill(params);
        DataSet &rows = module.GetData(&params);
        QList<qint64> keys;
        for (rows.first(); !rows.eof(); rows.next())
            keys << rows.fieldByName(QStringLiteral("RecNo")).asLargeInt();
        return keys;
    }

    /// Adds request parameter `name` with `value`, typed by the value.
    static void setParam(Params &params, const char *name, const QVariant &value)
    {
        // Text is the fallback: a value of a type not listed below, such as a QDateTime, would be
        // sent as ftString. Int and LongLong share one type, so a literal 12 and a qint64 key make
        // the same kind of parameter.
        FieldType type = ftString;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            type = ftLargeint;
            break;
        case QMetaType::Bool:
            type = ftBoolean;
            break;
        case QMetaType::QDate:
            type = ftDate;
            break;
        default:
            break;
        }
        params.createParam(type, QLatin1String(name)).setValue(value);
    }

    /// Inserts a record with `text` and one message through the module; answers its key.
    qint64 insertThroughModule(const QString &text)
    {
        // No test stores the locator "-", so this read is used for its columns, and the copy in
        // rows starts without records.
        Params params;
        setParam(params, "RecLoc", QStringLiteral("-"));
        DataSet rows;
        CopyToClientDataset(m_module.GetData(&params), rows);
        rows.setLogChanges(true);
        add(rows, {{"RecNo", -1}, {"RecLoc", QStringLiteral("ABC123")}, {"IF_Type", 0}, {"Text", text},
                   {"Time_Stamp", QDateTime(QDate(2026, 3, 11), QTime(9, 30))}});
        auto messages = nested(rows, "InterfaceMsg");
        add(*messages, {{"Msg", QStringLiteral("Profile not found")}, {"Msg_Type", 2}, {"RecLoc", "ABC123"}});
        return apply(rows);
    }

    QString lockOwnerOf(qint64 recNo)
    {
        // coalesce makes a null owner an empty string, so isEmpty means unclaimed whichever of the
        // two is stored.
        return value(QStringLiteral("select coalesce(LOCKOWNER, '') from INTERFACE_TEXT where RECNO=%1").arg(recNo))
            .toString();
    }
};

// Checks the stored form and the read separately: a mistake made alike in writing and reading
// would cancel out in a plain round trip, but not when the test undoes the cipher and the zip
// itself.
TEST_F(InterfaceRecordTest, a_text_goes_in_zipped_as_utf8_and_comes_back_whole_with_its_messages)
{
    const qint64 recNo = insertThroughModule(IfText);
    ASSERT_GT(recNo, 0);

    // What the table holds: the agency's cipher of a zip whose one entry is the UTF-8 text.
    FbTransaction read(database(), {.readOnly = true});
    const QByteArray stored =
        scalar(read, QStringLiteral("select TEXT_ENCRYPT from INTERFACE_TEXT where RECNO=%1").arg(recNo)).toByteArray();
    QBuffer cipher;
    cipher.setData(stored);
    cipher.open(QIODevice::ReadOnly);
    QByteArray zipped;
    QBuffer plain(&zipped);
    plain.open(QIODevice::WriteOnly);
    DecryptStreamFromStart(cipher, plain, m_session->CipherKey128());
    EXPECT_EQ(QString::fromUtf8(UnzipEntry(zipped, QStringLiteral("Text2"))), IfText);

    Params params;
    setParam(params, "RecNo", recNo);
    setParam(params, "DecryptRecord", true);
    DataSet &rows = m_module.GetData(&params);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(text(rows, "Text"), IfText);
    EXPECT_EQ(text(rows, "RecLoc"), QStringLiteral("ABC123"));
    auto messages = nested(rows, "InterfaceMsg");
    EXPECT_EQ(column(*messages, "Msg"), QStringList{QStringLiteral("Profile not found")});

    // Without both card permissions nothing is deciphered.
    m_session->VQZUserPermissions().SetEnableCCReportGenerator(false);
    // These are the parameters that just worked, so the refusal comes from the withdrawn
    // permission alone.
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetData(&params); }),
              QStringLiteral("Access Denied, User Permission Setting"));
}

TEST_F(InterfaceRecordTest, reads_by_key_locator_or_window_see_only_the_agencys_records)
{
    // Rows 11 and 12 differ in type alone, 13 has its own locator and month, and 21 repeats 11
    // under the other agency.
    seed(11, IfAgency, "LOCA01", 0, "2026-03-10");
    seed(12, IfAgency, "LOCA01", 1, "2026-03-10");
    seed(13, IfAgency, "LOCB02", 0, "2026-04-20");
    seed(21, IfOtherAgency, "LOCA01", 0, "2026-03-10");

    struct Case
    {
        const char *what;
        std::function<void(Params &)> fill;
        QList<qint64> keys;
    };
    // The type filter belongs to windows, not to locators: LOCA01 brings 12 as well, while the
    // March window drops 12 for its type 1, 13 for its April stamp and 21 for its agency. Without
    // dates 13 comes back in. Keys are compared as lists, so their order counts too.
    const Case cases[] = {
        {"by key", [](Params &p) { setParam(p, "RecNo", 12); }, {12}},
        {"another agency's key", [](Params &p) { setParam(p, "RecNo", 21); }, {}},
        {"by locator, every type", [](Params &p) { setParam(p, "RecLoc", QStringLiteral("LOCA01")); }, {11, 12}},
        {"locator compared as given", [](Params &p) { setParam(p, "RecLoc", QStringLiteral("loca01")); }, {}},
        {"window, type 0 only",
         [](Params &p) {
             setParam(p, "StartDate", QDate(2026, 3, 1));
             setParam(p, "EndDate", QDate(2026, 3, 31));
         },
         {11}},
        {"open window", [](Params &) {}, {11, 13}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOf(m_module, c.fill), c.keys);
    }
}

TEST_F(InterfaceRecordTest, a_damaged_text_empties_its_row_in_a_list_and_fails_a_single_read)
{
    const qint64 good = insertThroughModule(IfText);
    // Bytes that the session's cipher did not write, stored under the locator of the good record
    // so that one list read meets both.
    run(QStringLiteral("insert into INTERFACE_TEXT (RECNO, RECLOC, IF_TYPE, TEXT_ENCRYPT, AGENCY_LINKNO) values "
                       "(900, 'ABC123', 0, x'00112233445566778899AABBCCDDEEFF', %1)")
            .arg(IfAgency));

    Params params;
    setParam(params, "RecLoc", QStringLiteral("ABC123"));
    setParam(params, "DecryptRecord", true);
    DataSet &rows = m_module.GetData(&params);
    QMap<qint64, QString> texts;
    for (rows.first(); !rows.eof(); rows.next())
        texts.insert(number(rows, "RecNo"), text(rows, "Text"));
    EXPECT_EQ(texts.value(good), IfText);
    // value() answers an empty string for a missing key as well, so the row's presence has to be
    // settled before its empty text means anything.
    ASSERT_TRUE(texts.contains(900));
    EXPECT_EQ(texts.value(900), QString());

    Params single;
    setParam(single, "RecNo", 900);
    setParam(single, "DecryptRecord", true);
    EXPECT_FALSE(failureOf<Exception>([&] { m_module.GetData(&single); }).isEmpty());
}

TEST_F(InterfaceRecordTest, a_claim_is_committed_keeps_others_out_and_ends_with_the_next_save)
{
    seed(31, IfAgency, "LOCK01", 0);
    seed(41, IfOtherAgency, "LOCK02", 0);
    const auto lockRead = [](TdmServerInterfaceRecord &module, qint64 recNo) {
        return keysOf(module, [recNo](Params &p) {
            setParam(p, "RecNo", recNo);
            setParam(p, "LockRecord", true);
        });
    };

    EXPECT_EQ(lockRead(m_module, 31), QList<qint64>{31});
    EXPECT_EQ(m_module.ClaimedRecNo(), 31);
    // Committed: a reader apart from the session sees it.
    EXPECT_FALSE(lockOwnerOf(31).isEmpty());

    auto otherSession = makeSession(IfAgency);
    TdmServerInterfaceRecord other;
    other.SetDatabaseDM(otherSession.get());
    EXPECT_EQ(lockRead(other, 31), QList<qint64>{});
    EXPECT_EQ(other.ClaimedRecNo(), 0);
    // Reading it again holds the claim the module has.
    EXPECT_EQ(lockRead(m_module, 31), QList<qint64>{31});

    // Another agency's record is neither read nor claimed.
    EXPECT_EQ(lockRead(other, 41), QList<qint64>{});
    EXPECT_TRUE(lockOwnerOf(41).isEmpty());

    // Saving the processing's result gives the claim up.
    DataSet rows;
    // Takes over the rows of the module's last read, which is record 31 under its claim; another
    // read in between would change what is saved.
    CopyToClientDataset(m_module.MainCDSQuery(), rows);
    rows.setLogChanges(true);
    rows.first();
    rows.edit();
    set(rows, "Process_ErrorMsg", QStringLiteral("Invoice created"));
    rows.post();
    apply(rows);
    EXPECT_EQ(m_module.ClaimedRecNo(), 0);
    EXPECT_TRUE(lockOwnerOf(31).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select PROCESS_ERRORMSG from INTERFACE_TEXT where RECNO=31")).toString(),
              QStringLiteral("Invoice created"));

    EXPECT_EQ(lockRead(other, 31), QList<qint64>{31});
    {
        // passing uses the session that other uses and is still kept out, so a claim belongs to
        // one module and not to its session.
        TdmServerInterfaceRecord passing;
        passing.SetDatabaseDM(otherSession.get());
        EXPECT_EQ(lockRead(passing, 31), QList<qint64>{});
    }
    other.ReleaseClaim();
    EXPECT_TRUE(lockOwnerOf(31).isEmpty());

    // A module that goes gives its claim up.
    {
        TdmServerInterfaceRecord passing;
        passing.SetDatabaseDM(otherSession.get());
        EXPECT_EQ(lockRead(passing, 31), QList<qint64>{31});
        EXPECT_FALSE(lockOwnerOf(31).isEmpty());
    }
    EXPECT_TRUE(lockOwnerOf(31).isEmpty());
    other.SetDatabaseDM(nullptr);
}

TEST_F(InterfaceRecordTest, pending_records_are_found_and_deleted_for_the_sessions_agency_only)
{
    // Type 1 marks a record as pending: 51 and 61 count, 52 with type 0 does not.
    seed(51, IfAgency, "PEND01", 1);
    seed(52, IfAgency, "DONE01", 0);
    seed(61, IfOtherAgency, "PEND02", 1);
    run(QStringLiteral("insert into INTERFACE_MSG (MSG, INTERFACE_LINKNO, AGENCY_LINKNO) values ('m', 51, %1)")
            .arg(IfAgency));

    EXPECT_TRUE(m_module.Check_Pending());
    m_module.Delete_Pending();
    EXPECT_FALSE(m_module.Check_Pending());
    // The inner select fixes the order before list joins the keys, so the text can be compared as
    // a whole. Keys 52 and 61 are left: one not pending, one of the other agency.
    EXPECT_EQ(value(QStringLiteral("select list(RECNO, ',') from (select RECNO from INTERFACE_TEXT order by RECNO)"))
                  .toString(),
              QStringLiteral("52,61"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from INTERFACE_MSG")).toInt(), 0);

    auto otherSession = makeSession(IfOtherAgency);
    TdmServerInterfaceRecord other;
    other.SetDatabaseDM(otherSession.get());
    EXPECT_TRUE(other.Check_Pending());
    // The row goes away behind the module's back, so the second check must ask the table again and
    // not repeat its earlier answer.
    run(QStringLiteral("delete from INTERFACE_TEXT where RECNO=61"));
    EXPECT_FALSE(other.Check_Pending());
    other.SetDatabaseDM(nullptr);
}
