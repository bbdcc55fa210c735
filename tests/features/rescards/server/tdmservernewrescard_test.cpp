/*
 * Exercises TdmServerNewRescard against a real Firebird database, from loading a nested res card
 * through saving and deleting to its rights and small services. A typical test seeds rows with
 * seedRescard(), loads them through GetData into a client DataSet, edits that set, sends its
 * change log back through ApplyUpdates and then checks the tables with plain SQL. The module works
 * on behalf of the session given to SetDatabaseDM, so the session's agency and rights must be in
 * place before a call. Rows of a second agency are seeded beside the first wherever a test has to
 * show that the two stay apart.
 */
#include "features/rescards/server/tdmservernewrescard.h"

#include "data/dataset/datasetcopy.h"
#include "data/debuglog.h"
#include "data/fieldcipher.h"
#include "data/userpermissions.h"

#include "common/failureof.h"
#include "server/recordmoduletest.h"

#include <QSet>
#include <QTimeZone>

namespace {

// The fixture's session belongs to this agency; rows seeded for the other one must stay unseen and
// unchanged.
const qint64 RcAgency = 1;
const qint64 RcOtherAgency = 2;

// The refusal texts are compared as whole strings with EXPECT_EQ, so a changed wording or blank in
// the module fails the delete test.
const QString ActivitiesRefusal =
    QStringLiteral("Activities exist for this Res Card. Delete those Activities before deleting this Res Card.");
const QString InvoicesRefusal = QStringLiteral("Invoices exist for this record. Cannot delete this record.");
// The two blanks after the first sentence are part of the expected text.
const QString InventoryRefusal = QStringLiteral(
    "Inventory Reservations exist for this Res Card.  Delete the Reservations before deleting this Res Card.");
// Stands in the case tables for a call that must not throw; it is compared with the result of
// failureOf, so it has to match what that returns without an exception.
const QString NoFailure = QStringLiteral("(no failure)");

/// Every row a res card owns, counted per table, and the res card rows themselves.
QString ownedRowsQuery()
{
    // RDB$DATABASE holds exactly one row in Firebird, so the eleven counts come back as one
    // string. No count is limited to an agency: one seeded res card reads 1/2/2/1/1/2/1/2/1/2/1,
    // two of them double each figure.
    return QStringLiteral(
        "select (select count(*) from RESCARD) || '/' || (select count(*) from RESCARDPASSENGERS) || '/' || "
        "(select count(*) from RESCARDRESERVATION) || '/' || (select count(*) from RESCARDAMOUNT) || '/' || "
        "(select count(*) from RESCARDPROVIDER) || '/' || (select count(*) from RESCARDSEGMENT) || '/' || "
        "(select count(*) from RESPROVPASSENGERS) || '/' || (select count(*) from RESRVTNPASSENGERS) || '/' || "
        "(select count(*) from RESCARDDESTINATION) || '/' || (select count(*) from RESCARDMOREFIELD) || '/' || "
        "(select count(*) from ATTACHMENTRESCARD) from RDB$DATABASE");
}

// The listener is a plain function and can carry no state of its own, so it shares the list with
// the tests through this function. The reference is to the one static list, which lives until the
// program ends.
QStringList &loggedStatements()
{
    static QStringList statements;
    return statements;
}

/// Keeps the values line of every statement: "<statement name> [Params] <name>=<value>, …".
void collectStatement(const QString &text)
{
    // One log text may hold several lines. A line without the parameter mark is dropped, so a
    // statement logged without parameters would not be seen by a test.
    for (const QString &line : text.split(u'\n')) {
        if (line.contains(QStringLiteral(" [Params] ")))
            loggedStatements() << line;
    }
}

/// While it lives, the statements the modules run are collected in loggedStatements().
struct StatementLog
{
    // Clearing here and not in the destructor lets a test read the collected lines after the log
    // object is gone. Two such objects must not overlap, because the second would empty the list
    // of the first.
    StatementLog()
    {
        loggedStatements().clear();
        DebugLog().SetLogPriority(0);
        DebugLog().RegisterListener(&collectStatement);
    }
    ~StatementLog()
    {
        // The same function pointer is handed over again, with true, to end the listening that the
        // constructor started; without it later tests would go on filling the list.
        DebugLog().RegisterListener(&collectStatement, true);
        DebugLog().SetLogPriority(1);
    }
};

} // namespace

// Gives each test emptied tables, two travel categories and a module whose session holds every
// record right. Tests about missing rights build a session and a module of their own instead of
// lowering these.
class TdmServerNewRescardTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // ACTIVITY and BOOKING name res cards and reservations, so they are emptied before
        // RESCARD. Tables further down, such as RESCARDAMOUNT, are not listed although the same
        // keys are seeded again and again: the cleanup counts on the database removing them with
        // their parents.
        for (const char *table : {"ACTIVITY", "BOOKING", "RESCARD", "ATTACHMENT", "RESCARDRESERVATION",
                                  "RESCARDMOREFIELD", "PASSENGER", "PROFILE", "TRAVELCATEGORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Category 1 is used by the reservations added in the payment test, category 9 by the
        // itemized amount of seedRescard().
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (1, 'Air')");
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (9, 'Service Fee')");
        m_session = makeSession(RcAgency);
        // The rights are granted before the module gets the session, so the tests that use
        // m_module fail only for the reason they examine.
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    /**
     * Res card `rescardNo` of `agency`: travelers n02 (with traveler record
     * n91) and n01 (a name only); reservation n10 (one itemized amount, a
     * user-defined value) and reservation n11 (priced traveler n20 for n02 and
     * n21 for n01, provider n40 with segments n50, n51 and traveler n60);
     * a res card user-defined value, a destination and an attachment.
     */
    static void seedRescard(qint64 rescardNo, qint64 agency = RcAgency)
    {
        // The text is taken by value because replace() changes it in place. For res card 10, %2
        // becomes 1000 and "%2 + 91" is added up by the database to 1091. The offsets stay below
        // 100, so the rows of res cards 10 and 20 never share a key.
        auto q = [&](QString sql) {
            run(sql.replace(QLatin1String("%1"), QString::number(rescardNo))
                    .replace(QLatin1String("%2"), QString::number(rescardNo * 100))
                    .replace(QLatin1String("%3"), QString::number(agency)));
        };
        // Rows are inserted from parent to child: the vendor profile and the traveler record must
        // exist before a reservation or a res card traveler names them.
        q("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%2 + 90, 'V', "
          "'Sky Air', %3)");
        // The name and middle initial differ on purpose from those stored with the res card
        // ('SMITH/ANN OLD', 'X'), so a test can tell which of the two sources a loaded name came
        // from.
        q("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, MIDDLEINIT, LASTNAME, COURTESYTITLE, AGENCY_LINKNO) "
          "values (%2 + 91, 'ANN SMITH', 'Ann', 'B', 'Smith', 'Ms', %3)");
        q("insert into RESCARD (RESCARDNO, TRIPTITLE, STATUS, AGENTREMARKS, DATECHANGEFLAG, AGENCY_LINKNO) "
          "values (%1, 'Lisbon', 0, 'Window seats', 0, %3)");
        // Key n02 goes in before n01 and also has the lower SORTNO. A load that returns 1001
        // before 1002 can therefore only be sorting by key.
        q("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSNAME, "
          "MIDDLENAME, SORTNO, AGENCY_LINKNO) values (%2 + 2, %1, %2 + 91, 'SMITH/ANN OLD', 'X', 1, %3)");
        // This traveler has no PASSENGER_LINKNO, so the name and the middle name stored here are
        // the only ones there are.
        q("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, MIDDLENAME, SORTNO, "
          "AGENCY_LINKNO) values (%2 + 1, %1, 'DOE/JOHN', 'Q', 2, %3)");
        q("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, CONFIRMATIONNUMBER, "
          "STATUS, TOTALBASE, AGENCY_LINKNO) values (%2 + 10, %1, %2 + 90, 'HOTEL1', 'OK', 25000, %3)");
        q("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, CONFIRMATIONNUMBER, TOTALBASE, "
          "AGENCY_LINKNO) values (%2 + 11, %1, 'AIR1', 123456, %3)");
        // The two priced travelers cover both sources of a name: n20 leads to the traveler with a
        // record, n21 to the one with a name only.
        q("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, BASE, "
          "AGENCY_LINKNO) values (%2 + 20, %2 + 11, %2 + 2, 61728, %3)");
        q("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, BASE, "
          "AGENCY_LINKNO) values (%2 + 21, %2 + 11, %2 + 1, 100, %3)");
        // A BASE of 12.3456 uses all four decimals, so rounding to hundredths on the way to the
        // client would show.
        q("insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, DESCRIPTION, QTY, BASE, TAX, "
          "TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (%2 + 30, %2 + 10, 'Resort fee', 250, 12.3456, 0.1, 9, %3)");
        q("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, STARTDATE, "
          "AGENCY_LINKNO) values (%2 + 40, %2 + 11, 'Sky Air', '2026-05-01', %3)");
        // Segment n51 is inserted before n50, so insertion order and key order differ; loaded by
        // key, the start cities read OSL, LIS.
        q("insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, ENDCITY, AGENCY_LINKNO) "
          "values (%2 + 51, %2 + 40, 'LIS', 'OSL', %3)");
        q("insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, ENDCITY, AGENCY_LINKNO) "
          "values (%2 + 50, %2 + 40, 'OSL', 'LIS', %3)");
        q("insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, SEATNO, "
          "AGENCY_LINKNO) values (%2 + 60, %2 + 40, %2 + 1, '12A', %3)");
        q("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARD_LINKNO, FIELDVALUE, AGENCY_LINKNO) "
          "values (%2 + 70, %1, 'Card value', %3)");
        // This row names both the res card and its reservation, so it appears twice in a loaded
        // record: among the res card's values and among those of the reservation.
        q("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARD_LINKNO, RESERVATION_LINKNO, FIELDVALUE, "
          "AGENCY_LINKNO) values (%2 + 71, %1, %2 + 10, 'Reservation value', %3)");
        q("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
          "values (%2 + 80, %1, 'Portugal', %3)");
        // DATA is filled so that an empty Data field after a load proves that the content was held
        // back, not that there was none.
        q("insert into ATTACHMENT (ATTACHNO, FILENAME, DATA, AGENCY_LINKNO) values (%2 + 85, 'ticket.pdf', 'PDF', "
          "%3)");
        q("insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO, AGENCY_LINKNO) values (%2 + 85, %1, "
          "%3)");
    }

    // Static and given its module, so that tests with another session can use it as well. An
    // invalid recNo leaves the parameter out altogether, which is not the same as sending a null.
    static void load(TdmServerNewRescard &module, DataSet &client, const QVariant &recNo)
    {
        Params params;
        if (recNo.isValid())
            params.createParam(ftLargeint, "recNo").setValue(recNo);
        // Logging is switched on only after the copy, so that the change log holds the test's
        // edits and not the rows just loaded.
        CopyToClientDataset(module.GetData(&params), client);
        client.setLogChanges(true);
    }

    // The same load through the fixture's own module.
    void load(DataSet &client, const QVariant &recNo) { load(m_module, client, recNo); }

    // Sends only what changed since load(), the way a client does. The result is the key of the
    // res card, as the tests with res card 10 expect.
    static qint64 apply(TdmServerNewRescard &module, const DataSet &client)
    {
        DataSet delta;
        delta.loadDelta(client);
        return module.ApplyUpdates(delta);
    }

    qint64 apply(const DataSet &client) { return apply(m_module, client); }

    // A null or missing value converts to 0, so where the helper reads a key, a result of 0 means
    // that no row was found.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    // Members are destroyed in reverse order. The module works with the raw session pointer from
    // SetDatabaseDM, so it must stay declared after the session.
    SessionTestFixture::Session m_session;
    TdmServerNewRescard m_module;
};

// ---------------------------------------------------------------------------
// Definitions and loading

TEST_F(TdmServerNewRescardTest, EveryWrittenFieldIsAColumnOfItsTableOfTheSameKind)
{
    m_module.GetData(); // builds the definitions
    // Counts the root and each nested definition once, to show below that the recursion really
    // reached the whole tree.
    int levels = 0;
    // The lambda has to call itself for child definitions, which needs a named std::function
    // captured by reference.
    std::function<void(const TVelorFieldDefs &)> check = [&](const TVelorFieldDefs &defs) {
        ++levels;
        SCOPED_TRACE(defs.Name().toStdString());
        for (int i = 0; i < defs.count(); ++i) {
            const TVelorFieldDef &def = defs.at(i);
            // A field with child definitions stands for a nested data set and not for a column, so
            // its own fields are checked against their own table instead.
            if (def.ChildDefs()) {
                check(*def.ChildDefs());
                continue;
            }
            // Select-only and custom fields are not written to the table, so no column of that
            // name has to exist there.
            if (def.Flags() & (tffSelectOnly | tffCustom))
                continue;
            SCOPED_TRACE(def.Name().toStdString());
            // Field type and scale of the column as the database holds it.
            const QVariant kind = value(QStringLiteral(
                                            "select F.RDB$FIELD_TYPE || '/' || coalesce(F.RDB$FIELD_SCALE, 0) from "
                                            "RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = "
                                            "R.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = upper('%1') and "
                                            "R.RDB$FIELD_NAME = upper('%2')")
                                            .arg(defs.TableName(), def.Name()));
            // An invalid value means that the table has no such column. ASSERT_TRUE returns from
            // this lambda only: it ends the level at hand, while the levels above go on.
            ASSERT_TRUE(kind.isValid());
            const QString stored = kind.toString();
            // The text reads type/scale, so NUMERIC(18,4) gives 16/-4. The scale matters for money
            // and whole numbers; for strings only the type is compared.
            switch (def.DataType()) {
            case ftString:
                EXPECT_TRUE(stored.startsWith(u"37/") || stored.startsWith(u"14/")) << stored.toStdString();
                break;
            case ftCurrency:
                // Money is exact: BIGINT hundredths or NUMERIC(18,4), never a float.
                EXPECT_TRUE(stored == u"16/0" || stored == u"16/-2" || stored == u"16/-4") << stored.toStdString();
                break;
            case ftLargeint:
            // Either integer width is accepted for both kinds, but a scaled column is not, since
            // its decimals would not fit a whole-number field.
            case ftInteger:
                EXPECT_TRUE(stored == u"16/0" || stored == u"8/0") << stored.toStdString();
                break;
            // For other kinds, such as dates, the check ends with the column being there.
            default:
                break;
            }
        }
    };
    check(m_module.VelorFieldDefs());
    // The root, its five nested sets (attachment, dest, moreField, resPass, resvtn), the four
    // under a reservation and the two under a provider: 1 + 5 + 4 + 2.
    EXPECT_EQ(levels, 12);
    // Looks the field up by name and level, since BASE also occurs among the priced travelers.
    const TVelorFieldDef *base = m_module.VelorFieldDefs().FindField(QStringLiteral("BASE"), QStringLiteral("resvtnAmt"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->DataType(), ftCurrency);
}

TEST_F(TdmServerNewRescardTest, LoadsTheWholeResCardNestedWithTravelerOrStoredNames)
{
    seedRescard(10);
    // The second res card has the same shape in another agency, so a missing agency condition
    // would add rows to the lists below.
    seedRescard(20, RcOtherAgency);
    DataSet card;
    load(card, qint64(10));
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(text(card, "TRIPTITLE"), QStringLiteral("Lisbon"));
    EXPECT_EQ(column(*nested(card, "attachment"), "FILENAME"), QStringList{QStringLiteral("ticket.pdf")});
    // The file's content is seeded but not sent along with the record.
    EXPECT_TRUE(nested(card, "attachment")->fieldByName(QStringLiteral("Data")).isNull());
    EXPECT_EQ(column(*nested(card, "dest"), "DESTINATION"), QStringList{QStringLiteral("Portugal")});
    // Every user-defined value that names the res card.
    EXPECT_EQ(column(*nested(card, "moreField"), "FIELDVALUE"),
              (QStringList{QStringLiteral("Card value"), QStringLiteral("Reservation value")}));
    auto travelers = nested(card, "resPass");
    EXPECT_EQ(column(*travelers, "RESCARDPASSENGERNO"), (QStringList{"1001", "1002"}));
    // Traveler 1001 has no traveler record to take a first name from; 1002 gets it through record
    // 1091.
    EXPECT_EQ(column(*travelers, "FIRSTNAME"), (QStringList{QString(), QStringLiteral("Ann")}));

    auto reservations = nested(card, "resvtn");
    ASSERT_EQ(column(*reservations, "RESERVATIONNO"), (QStringList{"1010", "1011"}));
    reservations->first();
    // The reservation stores only VENDOR_LINKNO; the name comes from profile 1090.
    EXPECT_EQ(text(*reservations, "VENDORNAME"), QStringLiteral("Sky Air"));
    EXPECT_EQ(text(*reservations, "STATUS"), QStringLiteral("OK"));
    auto amounts = nested(*reservations, "resvtnAmt");
    ASSERT_EQ(amounts->recordCount(), 1);
    EXPECT_EQ(text(*amounts, "TRAVELCATEGORY"), QStringLiteral("Service Fee"));
    EXPECT_EQ(amounts->fieldByName(QStringLiteral("BASE")).asCurrency(), Currency::fromString(QStringLiteral("12.3456")));
    EXPECT_EQ(column(*nested(*reservations, "resvtnMF"), "FIELDVALUE"),
              QStringList{QStringLiteral("Reservation value")});
    // The only provider belongs to reservation 1011, so a row here would mean that nested rows
    // were attached to the wrong parent.
    EXPECT_TRUE(nested(*reservations, "resvtnProv")->isEmpty());

    reservations->next();
    // The nested sets are fetched again after next(), so that they belong to reservation 1011.
    auto priced = nested(*reservations, "resvtnPass");
    // Priced traveler 1020 leads to 1002, whose traveler record supplies ANN SMITH in place of the
    // stored SMITH/ANN OLD. 1021 leads to 1001, which has only its stored name. The middle names B
    // and Q follow the same choice.
    EXPECT_EQ(column(*priced, "PASSNAME"), (QStringList{QStringLiteral("ANN SMITH"), QStringLiteral("DOE/JOHN")}));
    EXPECT_EQ(column(*priced, "MIDDLENAME"), (QStringList{QStringLiteral("B"), QStringLiteral("Q")}));
    EXPECT_EQ(column(*priced, "PASSENGER_LINKNO"), (QStringList{"1091", QString()}));
    auto providers = nested(*reservations, "resvtnProv");
    ASSERT_EQ(providers->recordCount(), 1);
    EXPECT_EQ(text(*providers, "SERVICEPROVIDERNAME"), QStringLiteral("Sky Air"));
    // Segment 1050 starts in OSL and 1051 in LIS: key order, not the order of insertion.
    EXPECT_EQ(column(*nested(*providers, "provItin"), "STARTCITY"), (QStringList{"OSL", "LIS"}));
    EXPECT_EQ(column(*nested(*providers, "provPass"), "PASSNAME"), QStringList{QStringLiteral("DOE/JOHN")});
}

TEST_F(TdmServerNewRescardTest, NoNumberUnknownNumberOrAnotherAgencysResCardLoadsNothing)
{
    seedRescard(20, RcOtherAgency);
    // Without a number not even the right is asked for.
    auto noRights = makeSession(RcAgency);
    // This session gets no rights at all, so a right that was asked for would end the load with an
    // exception instead of an empty set.
    TdmServerNewRescard module;
    module.SetDatabaseDM(noRights.get());
    DataSet card;
    load(module, card, QVariant());
    EXPECT_TRUE(card.isEmpty());
    // Key 20 exists in the other agency and 999 nowhere. Both must look the same to the caller.
    for (const qint64 recNo : {qint64(20), qint64(999)}) {
        SCOPED_TRACE(recNo);
        load(card, recNo);
        EXPECT_TRUE(card.isEmpty());
    }
}

TEST_F(TdmServerNewRescardTest, OnlyTheLevelsThatCanHaveRowsAreRead)
{
    // A res card without any owned rows, so that the number of statements depends only on which
    // levels the module decides to read.
    run("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (30, 'No reservations', 1)");
    struct Case
    {
        const char *name;
        qint64 recNo;
        // The number of different statement names expected, not the number of executions.
        int statements;
    };
    // An unknown res card reads its row only; one without reservations none of the reservations' rows.
    const Case cases[] = {{"unknown", 999, 1}, {"without reservations", 30, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet card;
        {
            // The inner block ends the log right after the load, so no later statement is
            // collected.
            StatementLog log;
            load(card, c.recNo);
        }
        // The names of the statements run for this res card.
        QSet<QString> ran;
        // The comma after the number keeps RecNo=30 from also matching a longer number such as
        // RecNo=300.
        for (const QString &line : loggedStatements().filter(QStringLiteral("RecNo=%1,").arg(c.recNo)))
            ran.insert(line.section(QStringLiteral(" [Params] "), 0, 0).section(u'\t', -1));
        // The name is the last tab-separated piece before the parameter mark. As the names form a
        // set, a statement run twice counts once.
        EXPECT_EQ(ran.size(), c.statements) << QStringList(ran.values()).join(u',').toStdString();
        EXPECT_FALSE(ran.contains(QStringLiteral("Load_resvtnAmt")));
    }
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(TdmServerNewRescardTest, NewTravelerNamedByItsTemporaryKeyEndsLinkedThroughItsGeneratorKey)
{
    seedRescard(10);
    DataSet card;
    load(card, qint64(10));
    auto travelers = nested(card, "resPass");
    // The traveler exists only under the temporary key -5 here. The rows added below name that
    // key, and the save has to put the generated one in its place at both levels.
    add(*travelers, {{"RESCARDPASSENGERNO", qint64(-5)}, {"PASSNAME", "NEW/TRAVELER"}});
    auto reservations = nested(card, "resvtn");
    // Reservation 1011 is the one with a provider, so one save can cover a link directly under the
    // reservation and another one level deeper.
    ASSERT_TRUE(reservations->locate(QStringLiteral("RESERVATIONNO"), {qint64(1011)}));
    auto priced = nested(*reservations, "resvtnPass");
    add(*priced, {{"RESRVTNPASSENGERNO", qint64(-6)}, {"RESCARDPASSENGER_LINKNO", qint64(-5)}});
    // A link to a stored traveler is the counterpart: it must pass through the key replacement
    // unchanged.
    add(*priced, {{"RESRVTNPASSENGERNO", qint64(-7)}, {"RESCARDPASSENGER_LINKNO", qint64(1002)}});
    auto providers = nested(*reservations, "resvtnProv");
    add(*nested(*providers, "provPass"), {{"PROVPASSENGERNO", qint64(-8)}, {"RESCARDPASSENGER_LINKNO", qint64(-5)}});
    // The key of the res card comes back although only nested rows changed.
    EXPECT_EQ(apply(card), 10);

    const qint64 newTraveler =
        count("select RESCARDPASSENGERNO from RESCARDPASSENGERS where PASSNAME = 'NEW/TRAVELER' and "
              "RESCARD_LINKNO = 10 and AGENCY_LINKNO = 1");
    // Without this stop a missing traveler would read as 0 and the comparisons below would fail
    // for a misleading reason.
    ASSERT_GT(newTraveler, 0);
    // The new priced traveler names the new traveler's key, the other keeps its existing link.
    EXPECT_EQ(value("select list(RESCARDPASSENGER_LINKNO) from (select RESCARDPASSENGER_LINKNO from "
                    "RESRVTNPASSENGERS where RESERVATION_LINKNO = 1011 order by RESCARDPASSENGER_LINKNO)")
                  .toString(),
              QStringLiteral("%1,1001,1002,1002").arg(newTraveler));
    EXPECT_EQ(count("select count(*) from RESPROVPASSENGERS where PROVIDER_LINKNO = 1040 and "
                    "RESCARDPASSENGER_LINKNO = " + QString::number(newTraveler)),
              1);
}

TEST_F(TdmServerNewRescardTest, PaymentNumberIsEncipheredAndMaskedByPayMethod)
{
    seedRescard(10);
    const QString cardNumber = QStringLiteral("4111111111111111");
    struct Case
    {
        const char *name;
        int method;
        QString stored;
    };
    // The expected texts come from the session's own MaskNo, so the test shows which kind of
    // masking a pay method selects and not what a mask looks like. Method 1 keeps the number as
    // entered.
    const Case cases[] = {
        {"account number", 7, m_session->MaskNo(cardNumber, false)},
        {"card, method 3", 3, m_session->MaskNo(cardNumber, true)},
        {"card, method 5", 5, m_session->MaskNo(cardNumber, true)},
        {"other method", 1, cardNumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet card;
        // A fresh load for each case starts with an empty change log, so the reservation added
        // before is not sent twice.
        load(card, qint64(10));
        // The case name serves as confirmation number, by which the queries below find this row;
        // its real key is not known until the save.
        add(*nested(card, "resvtn"), {{"RESERVATIONNO", qint64(-1)},
                                      {"VENDOR_LINKNO", qint64(1090)},
                                      {"TRAVELCATEGORY_LINKNO", 1},
                                      {"PAY1PAYMETHOD_LINKNO", c.method},
                                      {"CONFIRMATIONNUMBER", QString::fromLatin1(c.name)},
                                      {"PAY1CHECKCCNO", cardNumber},
                                      {"LASTMODIFIEDDATE", QDateTime(QDate(2001, 1, 1), QTime(9, 0))}});
        // The second of slack allows for a stored stamp that is cut to a coarser precision than
        // the clock read here.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        apply(card);
        const QString where = QStringLiteral(" from RESCARDRESERVATION where CONFIRMATIONNUMBER = '%1'")
                                  .arg(QString::fromLatin1(c.name));
        EXPECT_EQ(value("select PAY1CHECKCCNO" + where).toString(), c.stored);
        // The full number must be recoverable in all four cases, also where the readable column is
        // not masked.
        EXPECT_EQ(DecryptBlobField(value("select PAY1CHECKCCNOENCRYPT" + where), m_session->CipherKey128()),
                  cardNumber);
        // Neither field was set by the client, so 0 and 2 come from the save. Joining a null in
        // SQL gives null, so the comparison also shows that both are filled.
        EXPECT_EQ(value("select TOTALBASE || '/' || RESCONFSTATUS_LINKNO" + where).toString(), QStringLiteral("0/2"));
        // The change stamp is the server's clock, not the one the workstation sent.
        const QDateTime stamped = value("select LASTMODIFIEDDATE" + where).toDateTime();
        // The column carries no time zone and would be read as local time; date and time are put
        // together again as UTC to compare with the UTC clock above.
        EXPECT_GE(QDateTime(stamped.date(), stamped.time(), QTimeZone::utc()), before);
    }
}

TEST_F(TdmServerNewRescardTest, AttachmentsAreLinkedAndUnlinkedAndAReservationValueGetsBothKeys)
{
    seedRescard(10);
    // A second file of the res card, also attached to a profile.
    run("insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (1086, 'shared.pdf', 1)");
    run("insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO, AGENCY_LINKNO) values (1086, 10, 1)");
    // This link from a profile is what must keep file 1086 alive once the res card lets go of it.
    run("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1086, 1090, 1)");
    DataSet card;
    load(card, qint64(10));
    auto attachments = nested(card, "attachment");
    // deleteRow() moves on to another row by itself, so the loop only asks whether any are left.
    while (!attachments->isEmpty())
        attachments->deleteRow();
    add(*attachments, {{"ATTACHNO", qint64(-1)}, {"FILENAME", "visa.pdf"}});
    auto reservations = nested(card, "resvtn");
    reservations->first();
    // Only a temporary key and the text are given. The links to the res card and the reservation
    // must be filled in by the save.
    add(*nested(*reservations, "resvtnMF"), {{"RESCARDMOREFIELDNO", qint64(-2)}, {"FIELDVALUE", "Seat"}});
    apply(card);
    EXPECT_EQ(count("select count(*) from ATTACHMENTRESCARD L join ATTACHMENT A on A.ATTACHNO = L.ATTACHMENT_LINKNO "
                    "where A.FILENAME = 'visa.pdf' and L.RESCARD_LINKNO = 10 and L.AGENCY_LINKNO = 1"),
              1);
    // Neither column is set on the added row, so both values come from the save.
    EXPECT_EQ(value("select ATTACHTYPE || '/' || APPTYPE_OWNER from ATTACHMENT where FILENAME = 'visa.pdf'").toString(),
              QStringLiteral("1/2000"));
    // The file only the res card named is gone; the one a profile still names stays, without the res card's link.
    EXPECT_EQ(value("select list(FILENAME) from ATTACHMENT where ATTACHNO in (1085, 1086)").toString(),
              QStringLiteral("shared.pdf"));
    // Both links are gone, whether or not the file itself survived.
    EXPECT_EQ(count("select count(*) from ATTACHMENTRESCARD where ATTACHMENT_LINKNO in (1085, 1086)"), 0);
    EXPECT_EQ(value("select RESCARD_LINKNO || '/' || RESERVATION_LINKNO from RESCARDMOREFIELD where FIELDVALUE = "
                    "'Seat'")
                  .toString(),
              QStringLiteral("10/1010"));
}

TEST_F(TdmServerNewRescardTest, AnonymizedRecordIsSavedAndReadBackAlike)
{
    seedRescard(10);
    DataSet card;
    load(card, qint64(10));
    // Each changed row needs its own edit() and post(); the save sees only posted changes.
    card.edit();
    for (const char *name : {"AGENTREMARKS", "BILLTOADDRESS", "TRIPLOCATOR"})
        set(card, name, QString());
    card.post();
    auto travelers = nested(card, "resPass");
    for (travelers->first(); !travelers->eof(); travelers->next()) {
        // Name and traveler link change together: with the link still there a load would show the
        // name of the traveler record again.
        travelers->edit();
        set(*travelers, "PASSNAME", "TRAVELER");
        set(*travelers, "PASSLASTNAME", "TRAVELER");
        set(*travelers, "PASSENGER_LINKNO", QVariant());
        set(*travelers, "MIDDLENAME", QString());
        travelers->post();
    }
    auto reservations = nested(card, "resvtn");
    for (reservations->first(); !reservations->eof(); reservations->next()) {
        reservations->edit();
        set(*reservations, "RECORDLOCATOR", QString());
        set(*reservations, "CCDATAMASKED", "Y");
        // The reservation is posted before its nested values are touched, so that their deletions
        // are made under a row no longer being edited.
        reservations->post();
        auto values = nested(*reservations, "resvtnMF");
        while (!values->isEmpty())
            values->deleteRow();
    }
    // The root's moreField also lists the reservation's value 1071, which the loop above has
    // already deleted under the reservation. The save thus has to accept the same row being
    // deleted at two levels.
    for (const char *name : {"attachment", "moreField"}) {
        auto rows = nested(card, name);
        while (!rows->isEmpty())
            rows->deleteRow();
    }
    apply(card);

    // Read into a new data set, so that the checks see what the database holds and not the
    // client's edits.
    DataSet reread;
    load(reread, qint64(10));
    EXPECT_EQ(text(reread, "AGENTREMARKS"), QString());
    EXPECT_EQ(column(*nested(reread, "resPass"), "PASSNAME"), (QStringList{"TRAVELER", "TRAVELER"}));
    EXPECT_EQ(column(*nested(reread, "resPass"), "PASSENGER_LINKNO"), (QStringList{QString(), QString()}));
    EXPECT_TRUE(nested(reread, "attachment")->isEmpty());
    EXPECT_TRUE(nested(reread, "moreField")->isEmpty());
    auto reloaded = nested(reread, "resvtn");
    EXPECT_EQ(column(*reloaded, "CCDATAMASKED"), (QStringList{"Y", "Y"}));
    // The last reservation, 1011, is the one with priced travelers.
    reloaded->last();
    // Without their traveler records the priced travelers show the changed names.
    EXPECT_EQ(column(*nested(*reloaded, "resvtnPass"), "PASSNAME"), (QStringList{"TRAVELER", "TRAVELER"}));
    // Asked of the tables directly as well, since an empty list after a load could also come from
    // a lost link.
    EXPECT_EQ(count("select count(*) from RESCARDMOREFIELD where RESCARD_LINKNO = 10"), 0);
    EXPECT_EQ(count("select count(*) from ATTACHMENTRESCARD where RESCARD_LINKNO = 10"), 0);
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(TdmServerNewRescardTest, DeleteIsRefusedByActivitiesThenInvoicesThenInventoryAndChangesNothing)
{
    struct Case
    {
        const char *name;
        bool activity;
        const char *bookingStatus; ///< nullptr: no booking
        bool inventory;
        QString failure;
    };
    // The first two cases also set the blockers that are checked later, so the message shows the
    // order: activities, then invoices, then inventory. A booking with status V is enough to
    // refuse a delete, although IsReservationInvoiced does not count it.
    const Case cases[] = {
        {"activity and invoice", true, "O", true, ActivitiesRefusal},
        {"invoice and inventory", false, "O", true, InvoicesRefusal},
        {"void booking only", false, "V", false, InvoicesRefusal},
        {"inventory only", false, nullptr, true, InventoryRefusal},
        {"nothing", false, nullptr, false, NoFailure},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each case, because the case before either left its blockers behind or
        // removed the res card.
        for (const char *table : {"ACTIVITY", "BOOKING", "RESCARD", "ATTACHMENT", "PASSENGER", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedRescard(10);
        seedRescard(20, RcOtherAgency);
        if (c.activity)
            run("insert into ACTIVITY (ACTIVITYNO, RESCARD_LINKNO, AGENCY_LINKNO) values (1, 10, 1)");
        if (c.bookingStatus)
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, CLIENTPAYSTATUS_LINKCODE, "
                               "AGENCY_LINKNO) values (1, 1010, '%1', 1)")
                    .arg(QLatin1String(c.bookingStatus)));
        if (c.inventory)
            run("update RESRVTNPASSENGERS set INVENTORYINSTANCE_LINKNO = 5 where RESRVTNPASSENGERNO = 1020");
        // Taken after the blockers are in place and over both agencies, so that a partial delete
        // would change at least one figure.
        const QString before = value(ownedRowsQuery()).toString();
        EXPECT_EQ(failureOf<Exception>([&] { m_module.DeleteRescard(10); }), c.failure);
        if (c.failure != NoFailure) {
            EXPECT_EQ(value(ownedRowsQuery()).toString(), before);
        } else {
            // Only the other agency's res card is left, whole.
            EXPECT_EQ(value(ownedRowsQuery()).toString(), QStringLiteral("1/2/2/1/1/2/1/2/1/2/1"));
        }
    }
    // A deleted root row in a save deletes the whole res card the same way, and another agency's key nothing.
    DataSet card;
    // The last case deleted res card 10, so nothing may load any more.
    load(card, qint64(10));
    ASSERT_TRUE(card.isEmpty());
    // Another agency's key raises no exception; the count below shows that the call did nothing.
    m_module.DeleteRescard(20);
    EXPECT_EQ(count("select count(*) from RESCARD where RESCARDNO = 20"), 1);
}

TEST_F(TdmServerNewRescardTest, ResCardRowDeletedInASaveDeletesTheWholeResCard)
{
    seedRescard(10);
    DataSet card;
    load(card, qint64(10));
    // Only the root row is marked deleted by the test; what hangs under it has to be removed by
    // the server.
    card.deleteRow();
    apply(card);
    // All eleven counts are zero, the attachment links included.
    EXPECT_EQ(value(ownedRowsQuery()).toString(), QStringLiteral("0/0/0/0/0/0/0/0/0/0/0"));
}

// ---------------------------------------------------------------------------
// Rights

TEST_F(TdmServerNewRescardTest, ReadWriteAndDeleteFollowTheProgramAndTheResCardRights)
{
    struct Case
    {
        const char *name;
        // The kind of program that the session is made for; together with the authorization it
        // decides whether the res card rights count at all.
        int appType;
        int authorization;
        TSecAccessTypes rights;
        QString readFailure;
        QString writeFailure;
        QString deleteFailure;
    };
    const QString view = QStringLiteral("No permission to view res cards.");
    const QString write = QStringLiteral("No permission to insert/update res cards.");
    const QString remove = QStringLiteral("No permission to delete res cards.");
    const TSecAccessTypes readOnly = TSecAccessType::atRead;
    const TSecAccessTypes readDelete = TSecAccessType::atRead | TSecAccessType::atDelete;
    const TSecAccessTypes readWrite = TSecAccessType::atRead | TSecAccessType::atWrite;
    // With authorization 2 everything passes, even without rights. With authorization 1, program 1
    // may only read and program 7 not even that in spite of its rights, while 2000 follows the
    // rights. Deleting needs the write right too: with read and delete alone, the message is the
    // one for writing.
    const Case cases[] = {
        {"back office agent", 1, 1, {}, NoFailure, write, write},
        {"back office administrator", 1, 2, {}, NoFailure, NoFailure, NoFailure},
        {"reader", 2000, 1, readOnly, NoFailure, write, write},
        {"no rights", 2000, 1, {}, view, write, write},
        {"delete but no write right", 2000, 1, readDelete, NoFailure, write, write},
        {"write but no delete right", 2000, 1, readWrite, NoFailure, NoFailure, remove},
        {"another program's agent", 7, 1, readWrite, view, write, write},
        {"another program's administrator", 7, 2, {}, NoFailure, NoFailure, NoFailure},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // RESCARD goes first because its travelers and reservations name the rows of PASSENGER and
        // PROFILE.
        run("delete from RESCARD");
        run("delete from PASSENGER");
        run("delete from PROFILE");
        run("delete from ATTACHMENT");
        seedRescard(10);
        DataSet card;
        // Loaded and edited through the fixture's fully authorized module, so the change exists
        // even in cases whose own session may not read.
        load(card, qint64(10));
        card.edit();
        set(card, "TRIPTITLE", "Changed");
        card.post();

        auto session = makeSession(RcAgency, c.appType);
        session->SetUserAuthorization(c.authorization);
        // Rights and authorization are set before the module gets the session and is called.
        session->KSUserPermissions().SetResCardAccessRights(c.rights);
        TdmServerNewRescard module;
        module.SetDatabaseDM(session.get());
        DataSet loaded;
        EXPECT_EQ(failureOf<Exception>([&] { load(module, loaded, qint64(10)); }), c.readFailure);
        EXPECT_EQ(failureOf<Exception>([&] { apply(module, card); }), c.writeFailure);
        // A refused save must leave the old title, not merely report the refusal.
        EXPECT_EQ(value("select TRIPTITLE from RESCARD where RESCARDNO = 10").toString(),
                  c.writeFailure == NoFailure ? QStringLiteral("Changed") : QStringLiteral("Lisbon"));
        // Runs after the attempted save on the same res card, so a permitted delete also has to
        // cope with a row that was just changed.
        EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRescard(10); }), c.deleteFailure);
        EXPECT_EQ(count("select count(*) from RESCARD where RESCARDNO = 10"), c.deleteFailure == NoFailure ? 0 : 1);
    }
}

// ---------------------------------------------------------------------------
// Services

TEST_F(TdmServerNewRescardTest, ReservationServicesAnswerForTheSessionsAgencyOnly)
{
    seedRescard(10);
    seedRescard(20, RcOtherAgency);
    struct Case
    {
        const char *name;
        const char *bookings; ///< rows of BOOKING for reservation 1010: fare, GST, commission, status
        bool invoiced;
    };
    // The sums decide, not the number of bookings: 5000 and -5000 cancel out and count as not
    // invoiced, while a commission of 300 with no fare does count.
    const Case cases[] = {
        {"no booking", "", false},
        {"void booking only", "(1, 1010, 5000, 0, 0, 'V', 1)", false},
        {"bookings summing to 0", "(1, 1010, 5000, 0, 0, 'O', 1);(2, 1010, -5000, 0, 0, 'O', 1)", false},
        {"commission only", "(1, 1010, 0, 0, 300, 'O', 1)", true},
        {"another agency's booking", "(1, 1010, 5000, 0, 0, 'O', 2)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from BOOKING");
        // Rows are separated by semicolons; the empty text of the first case yields no part and
        // hence no insert.
        for (const QString &row : QString::fromLatin1(c.bookings).split(u';', Qt::SkipEmptyParts))
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, CLIENTGSTAMT, COMMAMT, "
                               "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values ")
                + row);
        EXPECT_EQ(m_module.IsReservationInvoiced(1010), c.invoiced);
    }
    EXPECT_EQ(m_module.GetRescardLinkNoFromReservation(1011), 10);
    // Reservation 2011 exists but belongs to the other agency. It gives -1 just like the unknown
    // 999, so a caller cannot tell the two apart.
    EXPECT_EQ(m_module.GetRescardLinkNoFromReservation(2011), -1);
    EXPECT_EQ(m_module.GetRescardLinkNoFromReservation(999), -1);

    // Sorted by key in the inner select, so that the list has a fixed order to compare.
    const QString rows = QStringLiteral("select list(RESCARDNO || '|' || TRIPTITLE || '|' || STATUS || '|' || "
                                        "DATECHANGEFLAG, ';') from (select * from RESCARD order by RESCARDNO)");
    m_module.DoDummyRescardUpdate(10);
    m_module.DoDummyRescardUpdate(20);
    // Only DATECHANGEFLAG of res card 10 turned to 1; its title and status stay, and the other
    // agency's row keeps 0.
    EXPECT_EQ(value(rows).toString(), QStringLiteral("10|Lisbon|0|1;20|Lisbon|0|0"));
}
