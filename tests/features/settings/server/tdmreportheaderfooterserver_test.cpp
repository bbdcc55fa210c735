/*
 * Tests the module that reads and saves report headers and footers, on nine rows spread over two
 * agencies. Reading tests fill the provider parameters and compare the keys that come back. Saving
 * tests follow the path of a client: load a packet, edit it, collect its changes in a delta with
 * loadDelta and pass that to ApplyUpdates. The result is then read from the table itself, not
 * through the module. Between them the tests hold the module to three rules: a session reaches
 * only its agency's rows, untouched sections are not rewritten, and a save needs the right to
 * change settings.
 */
#include "features/settings/server/tdmreportheaderfooterserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include "common/failureof.h"
#include "server/sessiontestfixture.h"

#include <QByteArray>

namespace {

// Moves the cursor of the dataset to its end. The keys come in dataset order, so comparing the
// result with a list checks the order of the rows as well; no rows give an empty list.
QList<qint64> headerFooterKeys(DataSet &rows)
{
    QList<qint64> result;
    for (rows.first(); !rows.eof(); rows.next())
        result << rows.fieldByName(QStringLiteral("HEADERFOOTERNO")).asLargeInt();
    return result;
}

// Every byte value, so that a text conversion anywhere on the way would show.
QByteArray everyByte(char first)
{
    // The sum wraps at 256, so the array holds all byte values whatever the start, and the start
    // only shifts them: everyByte(char(102)) begins with 0x66, passes 0xFF and 0x00 and ends with
    // 0x65. Rows seeded with different starts can therefore be told apart.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(first + i));
    return bytes;
}

} // namespace

class TdmReportHeaderFooterServerTest : public SessionTestFixture
{
protected:
    /// A session of the administrator, who keeps the settings and look-up tables.
    static Session makeSession(qint64 agency)
    {
        // Hides the fixture's function of the same name. Authorization 0 is what lets the saves
        // through; the test of the missing right calls SessionTestFixture::makeSession explicitly
        // and sets 1 instead.
        Session session = SessionTestFixture::makeSession(agency);
        session->SetUserAuthorization(0);
        return session;
    }
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        run("delete from REPORTHEADERFOOTER");
        // key, agency, app type, kind, branch, template
        seedRow(101, 1, 2000, 0, "null", "null"); // agency-wide invoice
        seedRow(102, 1, 2000, 0, "7", "null");    // invoice of branch 7
        seedRow(103, 1, 2000, 0, "7", "55");      // branch 7's invoice row of template 55
        seedRow(104, 1, 2000, 5, "null", "null"); // agency-wide receipt
        seedRow(105, 1, 2000, 5, "4", "null");    // receipt of branch 4
        seedRow(106, 1, 1, 1, "null", "null", "Y"); // back-office reprint default
        seedRow(107, 1, 2000, 3, "null", "55");   // template 55's own sections
        // Same product, kind and branch as row 102, so only the agency separates the two.
        seedRow(201, 2, 2000, 0, "7", "null");
        seedRow(202, 2, 1, 1, "null", "null", "Y");
    }

    // Branch and template are pasted into the statement unquoted, which lets a caller pass either
    // a number or the word null. isDefault is put between quotes.
    static void seedRow(qint64 key, qint64 agency, int appType, int kind, const char *branch, const char *docTemp,
                        const char *isDefault = "N")
    {
        // Each arg call fills the lowest marker left, in all its places, so the key also ends up
        // in 'rh%1' and 'rf%1': row 102 gets the sections rh102 and rf102. HEADER starts at the
        // byte of the row's key and FOOTER at 0, both written as hex literals so that no byte is
        // read as text. The tests rely on the fixed margins and page indicators at the end when
        // they look for a change.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, "
                           "BRANCH_LINKNO, DOCTEMP_LINKNO, ISDEFAULT, HEADER, FOOTER, REPORTHEADER, REPORTFOOTER, "
                           "LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, FOOTERPAGEIND) values "
                           "(%1, %2, %3, %4, %5, %6, '%7', x'%8', x'%9', 'rh%1', 'rf%1', 0.25, 0.75, 0.25, 0.75, 0, 2)")
                .arg(key)
                .arg(agency)
                .arg(appType)
                .arg(kind)
                .arg(QLatin1String(branch), QLatin1String(docTemp), QLatin1String(isDefault),
                     QString::fromLatin1(everyByte(char(key)).toHex()), QString::fromLatin1(everyByte(0).toHex())));
    }

    // The cases fill this by position, in the order all, branch, kind, template, product. A member
    // left out is a null QVariant, and keysFor passes it on as a null parameter.
    struct Request
    {
        QVariant getAllApp, branch, setupInd, docTemp, appType;
    };

    static QList<qint64> keysFor(TdmReportHeaderFooterServer &module, const Request &request)
    {
        Params params = module.GetProviderParams();
        params.paramByName(QStringLiteral("GETALLAPP")).setValue(request.getAllApp);
        params.paramByName(QStringLiteral("BRANCH_LINKNO")).setValue(request.branch);
        params.paramByName(QStringLiteral("SETUPIND")).setValue(request.setupInd);
        params.paramByName(QStringLiteral("DOCTEMP_LINKNO")).setValue(request.docTemp);
        params.paramByName(QStringLiteral("APPTYPE_LINKNO")).setValue(request.appType);
        DataSet packet;
        module.GetRecords(params, packet);
        return headerFooterKeys(packet);
    }

    // Leaves the packet positioned on the row, ready to edit or delete. GETALLAPP = 1 brings only
    // the rows of app type 2000, so 106 and 202 cannot be loaded this way. The function returns
    // void because ASSERT_TRUE needs that; a failed assertion leaves only this function, not the
    // calling test.
    static void loadRow(TdmReportHeaderFooterServer &module, qint64 key, DataSet &packet)
    {
        Params params = module.GetProviderParams();
        params.paramByName(QStringLiteral("GETALLAPP")).setValue(1);
        module.GetRecords(params, packet);
        ASSERT_TRUE(packet.locate(QStringLiteral("HEADERFOOTERNO"), {qlonglong(key)}));
    }

    // Reads the table without the module and without an agency condition, so a test can look at
    // another agency's row as well.
    static QByteArray stored(const char *column, qint64 key)
    {
        return value(QStringLiteral("select %1 from REPORTHEADERFOOTER where HEADERFOOTERNO = %2")
                         .arg(QLatin1String(column))
                         .arg(key))
            .toByteArray();
    }
};

TEST_F(TdmReportHeaderFooterServerTest, TheRequestPicksTheRowsOfTheSessionsAgency)
{
    const QVariant none;
    struct Case
    {
        const char *name;
        qint64 agency;
        Request request;
        QList<qint64> keys;
    };
    // Row 106 is missing from the full lists because its app type is 1, not 2000. In the narrower
    // requests a null means "has none", not "any": branch 7 without a template finds 102 but not
    // 103, and kind 0 without a branch finds 101 but neither 102 nor 103. Without an app type the
    // rows of 2000 are searched; 1 has to be asked for, as in the case that finds 106.
    const Case cases[] = {
        {"no parameters: kind -1 matches nothing", 1, {}, {}},
        {"every row of the product", 1, {1, none, none, none, none}, {101, 102, 103, 104, 105, 107}},
        {"every row ignores the other conditions", 1, {1, 7, 0, none, none}, {101, 102, 103, 104, 105, 107}},
        {"the invoice row of branch 7 without template", 1, {none, 7, 0, none, none}, {102}},
        {"branch 7's row of template 55", 1, {none, 7, 0, 55, none}, {103}},
        {"the agency-wide invoice row", 1, {none, none, 0, none, none}, {101}},
        {"-1 stands for no branch", 1, {none, -1, 5, -1, none}, {104}},
        {"the back-office product's rows", 1, {none, none, 1, none, 1}, {106}},
        {"the other agency sees only its own", 2, {1, none, none, none, none}, {201}},
        {"the other agency's branch 7", 2, {none, 7, 0, none, none}, {201}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the module, which receives it as a plain pointer, so that the module is
        // destroyed first.
        auto session = makeSession(c.agency);
        TdmReportHeaderFooterServer module;
        module.SetDatabaseDM(session.get());
        EXPECT_EQ(keysFor(module, c.request), c.keys);
    }
}

TEST_F(TdmReportHeaderFooterServerTest, AMarginsOnlyChangeLeavesTheStoredSectionsAlone)
{
    auto session = makeSession(1);
    TdmReportHeaderFooterServer module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    loadRow(module, 102, packet);
    EXPECT_EQ(packet.fieldByName(QStringLiteral("HEADER")).value().toByteArray(), everyByte(char(102)));

    // Another workstation saves a new page footer meanwhile; a save that did not touch it must not undo it.
    run(QStringLiteral("update REPORTHEADERFOOTER set FOOTER = x'%1' where HEADERFOOTERNO = 102")
            .arg(QString::fromLatin1(everyByte(9).toHex())));
    // FOOTER in the packet is now older than the stored one. The save must still succeed, so
    // sections do not take part in the check for changes by other users.
    packet.edit();
    packet.fieldByName(QStringLiteral("LEFTMARGIN")).setAsFloat(1.5);
    packet.fieldByName(QStringLiteral("FOOTERPAGEIND")).setAsInteger(1);
    packet.post();
    DataSet delta;
    delta.loadDelta(packet);
    module.ApplyUpdates(delta);

    EXPECT_EQ(value("select LEFTMARGIN from REPORTHEADERFOOTER where HEADERFOOTERNO = 102").toDouble(), 1.5);
    EXPECT_EQ(value("select FOOTERPAGEIND from REPORTHEADERFOOTER where HEADERFOOTERNO = 102").toInt(), 1);
    EXPECT_EQ(stored("HEADER", 102), everyByte(char(102)));
    EXPECT_EQ(stored("FOOTER", 102), everyByte(9));
    EXPECT_EQ(stored("REPORTHEADER", 102), QByteArray("rh102"));
    // None of the four section columns is in the set list, as none was edited. The plain columns
    // are all written, even the unchanged TOPMARGIN, and the where clause holds the agency next to
    // the key.
    EXPECT_EQ(module.UpdateQuery().sql(),
              "update REPORTHEADERFOOTER set BRANCH_LINKNO=:BRANCH_LINKNO, SETUPIND=:SETUPIND, "
              "LEFTMARGIN=:LEFTMARGIN, TOPMARGIN=:TOPMARGIN, RIGHTMARGIN=:RIGHTMARGIN, BOTTOMMARGIN=:BOTTOMMARGIN, "
              "ISDEFAULT=:ISDEFAULT, APPTYPE_LINKNO=:APPTYPE_LINKNO, HEADERPAGEIND=:HEADERPAGEIND, "
              "FOOTERPAGEIND=:FOOTERPAGEIND, DOCTEMP_LINKNO=:DOCTEMP_LINKNO "
              "where HEADERFOOTERNO=:HEADERFOOTERNO and AGENCY_LINKNO=:AGENCY_LINKNO");

    // Until the saved changes are taken in, the packet still says it was loaded with the old margins: a further
    // save from it is one from an older load, refused with nothing written.
    packet.edit();
    packet.fieldByName(QStringLiteral("REPORTFOOTER")).setValue(everyByte(3));
    packet.post();
    DataSet stale;
    stale.loadDelta(packet);
    EXPECT_EQ(failureOf<Exception>([&] { module.ApplyUpdates(stale); }),
              QStringLiteral("Error Updating REPORTHEADERFOOTER HEADERFOOTERNO=102: "
                             "Record not found or changed by another user"));
    EXPECT_EQ(stored("REPORTFOOTER", 102), QByteArray("rf102"));

    // Taken in as the client does after every save: a changed section is written, and only that one.
    packet.mergeChangeLog();
    // Merging makes the packet's present values the loaded ones, including the margin of 1.5, so
    // the row matches the table again. It also takes in everyByte(3), which was refused and never
    // stored; the next edit uses everyByte(4) and so still counts as a change.
    packet.edit();
    packet.fieldByName(QStringLiteral("REPORTFOOTER")).setValue(everyByte(4));
    packet.post();
    DataSet second;
    second.loadDelta(packet);
    module.ApplyUpdates(second);
    EXPECT_EQ(stored("REPORTFOOTER", 102), everyByte(4));
    EXPECT_EQ(stored("FOOTER", 102), everyByte(9));
    EXPECT_TRUE(module.UpdateQuery().sql().startsWith(
        QStringLiteral("update REPORTHEADERFOOTER set REPORTFOOTER=:REPORTFOOTER, BRANCH_LINKNO=:BRANCH_LINKNO,")));
}

TEST_F(TdmReportHeaderFooterServerTest, NewRowsTakeAGeneratorKeyAndTheSessionsAgency)
{
    auto session = makeSession(2);
    TdmReportHeaderFooterServer module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    loadRow(module, 201, packet);
    packet.append();
    // A provisional key made up by the client. No agency is set on the row either; both have to be
    // settled during the save.
    packet.fieldByName(QStringLiteral("HEADERFOOTERNO")).setAsLargeInt(-2);
    packet.fieldByName(QStringLiteral("SETUPIND")).setAsInteger(6);
    packet.fieldByName(QStringLiteral("APPTYPE_LINKNO")).setAsLargeInt(2000);
    packet.fieldByName(QStringLiteral("HEADER")).setValue(everyByte(5));
    packet.post();
    DataSet delta;
    delta.loadDelta(packet);
    module.ApplyUpdates(delta);

    // The final key is read from the delta, to which ApplyUpdates has written it back. The filter
    // leaves only inserted rows in view, so exactly one key is expected, and a positive one shows
    // that -2 was replaced.
    delta.setStatusFilter(UpdateStatus::Inserted);
    const QList<qint64> keys = headerFooterKeys(delta);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_GT(keys.front(), 0);
    EXPECT_EQ(value(QStringLiteral("select AGENCY_LINKNO from REPORTHEADERFOOTER where HEADERFOOTERNO = %1")
                        .arg(keys.front()))
                  .toLongLong(),
              2);
    EXPECT_EQ(stored("HEADER", keys.front()), everyByte(5));
}

TEST_F(TdmReportHeaderFooterServerTest, AnotherAgencysRowIsNeitherChangedNorDeleted)
{
    struct Case
    {
        const char *name;
        bool remove;
        QString message;
    };
    // A foreign row fails with "Error Updating record", unlike the row changed since loading in
    // the margins test, which gives "Record not found or changed by another user".
    const Case cases[] = {
        {"update", false, "Error Updating REPORTHEADERFOOTER HEADERFOOTERNO=201: Error Updating record"},
        {"delete", true, "Error Deleting REPORTHEADERFOOTER HEADERFOOTERNO=201: Error Deleting record"},
    };
    auto ownerSession = makeSession(2);
    auto session = makeSession(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Agency 2's row as its own workstation loaded it, sent by agency 1's session.
        TdmReportHeaderFooterServer owner;
        owner.SetDatabaseDM(ownerSession.get());
        DataSet packet;
        loadRow(owner, 201, packet);
        if (c.remove) {
            packet.deleteRow();
        } else {
            packet.edit();
            packet.fieldByName(QStringLiteral("HEADER")).setValue(QByteArray("taken"));
            packet.post();
        }
        DataSet delta;
        delta.loadDelta(packet);
        TdmReportHeaderFooterServer module;
        module.SetDatabaseDM(session.get());
        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(delta); }), c.message);
        EXPECT_EQ(stored("HEADER", 201), everyByte(char(201)));
        // DeleteRecord takes a bare key and no delta, so the agency has to be checked on this path
        // separately.
        EXPECT_TRUE(failureOf<Exception>([&] { module.DeleteRecord(201); })
                        .startsWith(QStringLiteral("Error Deleting REPORTHEADERFOOTER HEADERFOOTERNO=201")));
        EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER where HEADERFOOTERNO = 201").toInt(), 1);
    }
}

TEST_F(TdmReportHeaderFooterServerTest, TheReprintDefaultIsTheBackOfficeRowOfTheSessionsAgency)
{
    // Agency 3 has no rows at all, and the answer is then 0. Agencies 1 and 2 get 106 and 202,
    // their rows with app type 1, kind 1 and ISDEFAULT 'Y'.
    for (const qint64 agency : {qint64(1), qint64(2), qint64(3)}) {
        SCOPED_TRACE(agency);
        auto session = makeSession(agency);
        TdmReportHeaderFooterServer module;
        module.SetDatabaseDM(session.get());
        EXPECT_EQ(module.GetVQZInvReprintHeaderFooterNo(), agency == 3 ? 0 : agency == 1 ? 106 : 202);
    }
}

TEST_F(TdmReportHeaderFooterServerTest, ALoginWithoutTheSetUpRightIsRefusedSavingDesignsOfEveryKindAndNothingIsWritten)
{
    enum class Change { Update, Insert, Delete };
    struct Case
    {
        const char *name;
        qint64 key; ///< the row loaded (and changed or deleted)
        int kind;   ///< SETUPIND of an inserted row
        Change change;
    };
    // The kind is used only by the inserts, since changed and deleted rows keep their own. For an
    // insert the key merely names a row to load, which must also come through unchanged.
    const Case cases[] = {
        {"invoice page header of branch 7", 102, 0, Change::Update},
        {"agency-wide receipt header", 104, 5, Change::Update},
        {"document template's own sections", 107, 3, Change::Update},
        {"new report header row", 101, 4, Change::Insert},
        {"new itinerary header of a branch", 101, 1, Change::Insert},
        {"branch receipt row deleted", 105, 5, Change::Delete},
    };
    // An ordinary login of the agency: its client sends the save anyway, as a changed program could.
    auto session = SessionTestFixture::makeSession(1);
    session->SetUserAuthorization(1);
    const int rowsBefore = value("select count(*) from REPORTHEADERFOOTER").toInt();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TdmReportHeaderFooterServer module;
        module.SetDatabaseDM(session.get());
        DataSet packet;
        loadRow(module, c.key, packet);
        switch (c.change) {
        case Change::Update:
            packet.edit();
            packet.fieldByName(QStringLiteral("HEADER")).setValue(QByteArray("designed without the right"));
            // The seeded value is 0, so a 2 found in the table later would show that part of the
            // refused save was written.
            packet.fieldByName(QStringLiteral("HEADERPAGEIND")).setAsInteger(2);
            packet.post();
            break;
        case Change::Insert:
            packet.append();
            packet.fieldByName(QStringLiteral("HEADERFOOTERNO")).setAsLargeInt(-7);
            packet.fieldByName(QStringLiteral("SETUPIND")).setAsInteger(c.kind);
            packet.fieldByName(QStringLiteral("APPTYPE_LINKNO")).setAsLargeInt(2000);
            packet.fieldByName(QStringLiteral("HEADER")).setValue(everyByte(5));
            packet.post();
            break;
        case Change::Delete:
            packet.deleteRow();
            break;
        }
        DataSet delta;
        delta.loadDelta(packet);

        EXPECT_EQ(failureOf<Exception>([&] { module.ApplyUpdates(delta); }),
                  QStringLiteral("No permission to change settings."));
        // Tried after the refused save and with the same key, so a deletion that slipped through
        // would show in the row count and in the stored header below.
        EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(c.key); }),
                  QStringLiteral("No permission to change settings."));
        EXPECT_EQ(stored("HEADER", c.key), everyByte(char(c.key)));
        EXPECT_EQ(value(QStringLiteral("select HEADERPAGEIND from REPORTHEADERFOOTER where HEADERFOOTERNO = %1")
                            .arg(c.key))
                      .toInt(),
                  0);
        EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER").toInt(), rowsBefore);
    }

    // The administrator's same save goes through: the refusal is the right's, not the row's.
    auto administrator = makeSession(1);
    TdmReportHeaderFooterServer module;
    module.SetDatabaseDM(administrator.get());
    DataSet packet;
    loadRow(module, 102, packet);
    packet.edit();
    packet.fieldByName(QStringLiteral("HEADER")).setValue(QByteArray("designed by the administrator"));
    packet.post();
    DataSet delta;
    delta.loadDelta(packet);
    module.ApplyUpdates(delta);
    EXPECT_EQ(stored("HEADER", 102), QByteArray("designed by the administrator"));
}
