/*
 * Runs MergeRecord against a database and checks which profile holds each seeded row afterwards. A
 * test starts from emptied tables, seeds a master and a slave, merges, and compares the text of
 * whereRowsAre and profileRows with an expected line or with a copy taken before the merge. Those
 * helpers read in a transaction of their own, so they show what was committed. The session and the
 * module are fixture members, and the table-driven tests call TearDown and SetUp per case to start
 * afresh. The refusal tests check that a merge happens completely or not at all.
 */
#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include "data/agencysettingsrecord.h"
#include "platform/exception.h"

#include "common/failureof.h"
#include "server/servermodulefixture.h"

#include <QLocale>

#include <functional>

/*
 * A master (1001) and its duplicate (1002) of agency 1, the duplicate with a
 * row of every kind a merge may move: what moves for each master type and
 * merge section, and what leaves both profiles as they were.
 */
class TdmProfileDupeCheckMergeTest : public ServerModuleFixture
{
public:
    // The SQL texts in whereRowsAre, profileRows and seed spell out 1001, 1002 and agency 1, so a
    // change to these constants has to be made there too.
    static constexpr qint64 Agency = 1;
    static constexpr qint64 Master = 1001;
    static constexpr qint64 Slave = 1002;
    static constexpr qint64 Client = 1003;
    // Seeded with agency 2 where it is used, so a session of agency 1 must treat it as if it did
    // not exist.
    static constexpr qint64 OtherAgencyProfile = 2001;

    /// The profiles of `sql`'s first column as M (master), S (slave) or their number, joined by ",";
    /// "-" for no row.
    static QString holders(const QString &sql)
    {
        // A new transaction per call sees the state after the merge has committed; changes left
        // uncommitted would not show.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction, sql);
        query.execute(transaction);
        QStringList names;
        while (query.next()) {
            const QVariant value = query.value(0);
            // Text that is not a number converts to 0 and so falls through to the last branch
            // unchanged: "1001:Y:0" stays as it is, while a plain 1001 becomes M. Counts and lists
            // pass through in the same way.
            const qint64 no = value.toLongLong();
            names << (!value.isValid() ? QStringLiteral("null")
                      : no == Master   ? QStringLiteral("M")
                      : no == Slave    ? QStringLiteral("S")
                                       : value.toString());
        }
        return names.isEmpty() ? QStringLiteral("-") : names.join(u',');
    }

    /// Which profile holds each of the slave's seeded rows, and what the slave has left.
    static QString whereRowsAre()
    {
        // The entries form one line in this order, so adding or moving one changes the expected
        // text of the tests below. Rows are looked up by their own key, not by their holder, so a
        // moved row changes its letter and a deleted one shows "-". The mkt entry lists the
        // master's ticked codes and smkt counts what the slave has left. The saddr entry is the
        // slave's address count and its address types: "1:1" is one address of type 1, "1:1,2,3"
        // one address serving three types.
        const std::pair<const char *, const char *> rows[] = {
            {"act", "select PROFILE_LINKNO from ACTIVITY where ACTIVITYNO=1"},
            {"mkt", "select list(CODE_LINKNO) from (select CODE_LINKNO from PROFILEMARKETING where PROFILE_LINKNO=1001 "
                    "and CHECKED='Y' order by CODE_LINKNO)"},
            {"smkt", "select count(*) from PROFILEMARKETING where PROFILE_LINKNO=1002"},
            {"rc", "select PROFILE_LINKNO from RESCARD where RESCARDNO=1"},
            {"rcagent", "select CREATEAGENT_LINKNO from RESCARD where RESCARDNO=2"},
            {"inv", "select CLIENT_LINKNO from INVOICE where INVOICENO=1"},
            {"pay", "select PROFILE_LINKNO from PAYMENT where PAYMENTNO=1"},
            {"bkg", "select VENDOR_LINKNO from BOOKING where BOOKINGNO=1"},
            {"res", "select VENDOR_LINKNO from RESCARDRESERVATION where RESERVATIONNO=1"},
            {"stock", "select VENDOR_LINKNO from INVENTORY where INVENTORYNO=1"},
            {"pub", "select AGENT_LINKNO from LUMRPUB"},
            {"trav", "select PROFILE_LINKNO from PROFILEPASSENGER where PASSENGER_LINKNO=2"},
            {"cc", "select PROFILE_LINKNO from CC where CCNO=1"},
            {"comm", "select PROFILE_LINKNO from COMMUNICATION where COMMNO=1"},
            {"sd", "select PROFILE_LINKNO from SPECIALDATE where SPECIALDATENO=1"},
            {"pnr", "select PROFILE_LINKNO from PNRENTRY where ENTRYNO=1"},
            {"grp", "select PROFILE_LINKNO from MARKETING where MARKETINGNO=3"},
            {"att", "select PROFILE_LINKNO from ATTACHMENTPROFILE where ATTACHMENT_LINKNO=1"},
            {"tw", "select PROFILE_LINKNO from VENDORTIDEWIRE where TIDEWIRE_LINKNO=2 order by PROFILE_LINKNO"},
            {"addr", "select PROFILE_LINKNO from ADDRESS where CITY='Slavetown' order by PROFILE_LINKNO"},
            {"saddr", "select count(*) || ':' || coalesce((select list(ADDRTYPE_LINKNO) from (select ADDRTYPE_LINKNO "
                      "from ADDRINSTANCE where PROFILE_LINKNO=1002 order by ADDRTYPE_LINKNO)), '') from ADDRESS where "
                      "PROFILE_LINKNO=1002"},
            {"active", "select ISACTIVE from PROFILE where PROFILENO=1002"},
        };
        QStringList parts;
        for (const auto &[name, sql] : rows)
            parts << QLatin1String(name) + u'=' + holders(QLatin1String(sql));
        return parts.join(u' ');
    }

    /// The two profiles' own columns a merge may change.
    static QString profileRows()
    {
        // One text per profile: number, active flag, balance, PCC, unique id and last modifier, as
        // in "1001:Y:0:PC2:U2:AGENT1". In SQL a null operand makes the whole concatenation null,
        // hence the coalesce around the nullable columns; a missing balance shows as -1 and so
        // differs from 0.
        return holders(QStringLiteral("select PROFILENO || ':' || coalesce(ISACTIVE, '') || ':' || "
                                      "coalesce(UNAPPLIEDBALANCE, -1) || ':' || coalesce(PCC, '') || ':' || "
                                      "coalesce(SPUNIQUEID, '') || ':' || coalesce(MODIFYBY, '') from PROFILE where "
                                      "PROFILENO in (1001, 1002) order by PROFILENO"));
    }

    static TMergeSection sectionsOf(std::initializer_list<bool TMergeSection::*> flags, TAfterMerge afterMerge)
    {
        // Flags not named in the list keep the default that TMergeSection gives them, so "no
        // section ticked" depends on that default being false.
        TMergeSection section;
        for (bool TMergeSection::*flag : flags)
            section.*flag = true;
        section.AfterMerge = afterMerge;
        return section;
    }

    static TMergeSection everySection(TAfterMerge afterMerge)
    {
        // A flag added to TMergeSection takes part in these tests only after it is listed here.
        return sectionsOf({&TMergeSection::Invoices, &TMergeSection::Payments, &TMergeSection::MarketingCodes,
                           &TMergeSection::Activities, &TMergeSection::ResCards, &TMergeSection::Bookings,
                           &TMergeSection::UnappliedBalances, &TMergeSection::Addresses, &TMergeSection::Communications,
                           &TMergeSection::TidewireProviders, &TMergeSection::SpecialDates, &TMergeSection::Remarks,
                           &TMergeSection::Passengers, &TMergeSection::Cards, &TMergeSection::PNREntries,
                           &TMergeSection::Inventory, &TMergeSection::LumrPub, &TMergeSection::Groups,
                           &TMergeSection::Attachments},
                          afterMerge);
    }



    void SetUp() override
    {
        // Link tables are emptied before the rows they point to, such as ATTACHMENTPROFILE before
        // ATTACHMENT and ADDRINSTANCE before ADDRESS, with PROFILE last. Tests also call SetUp in
        // the middle of a loop, so it has to clear whatever the previous case left.
        for (const char *table :
             {"ACTIVITY", "PROFILEMARKETING", "RESCARD", "INVOICE", "PAYMENT", "BOOKING", "RESCARDRESERVATION",
              "INVENTORY", "LUMRPUB", "PROFILEPASSENGER", "CC", "COMMUNICATION", "SPECIALDATE", "PNRENTRY",
              "MARKETING", "ATTACHMENTPROFILE", "ATTACHMENT", "VENDORTIDEWIRE", "ADDRINSTANCE", "PASSENGER",
              "ADDRESS", "CLIENTAGENT", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        session = makeSession(Agency);
        // Rights are granted in full here, and the refusal cases take single ones away again. The
        // session is new each time, so such a change does not reach the next case.
        grantEveryRecordRight(*session);
        module = std::make_unique<TdmProfileDupeCheckServer>();
        module->SetDatabaseDM(session.get());
    }
    void TearDown() override
    {
        // The module was given a plain pointer to the session, so it goes first.
        module.reset();
        session.reset();
    }

    static void profile(qint64 no, const QString &type, qint64 agency = Agency, const QString &extra = {},
                        const QString &values = {})
    {
        // extra and values are a pair: further column names and their values, both starting with a
        // comma, such as ", PRIMARYAGENT_LINKNO" with ", 1002". MODIFYBY is not filled, so a login
        // found there later was written by the merge.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, UNAPPLIEDBALANCE, "
                           "AGENCY_LINKNO%1) values (%2, '%3', 'Profile %2', 'Y', 0, %4%5)")
                .arg(extra)
                .arg(no)
                .arg(type)
                .arg(agency)
                .arg(values));
    }

    /// Master and slave of `masterType` / `slaveType`; `foreignRows`: the slave also has the rows of a
    /// vendor and an agent (bookings, reservations, inventory, a publication, res cards it created).
    static void seed(const QString &masterType, const QString &slaveType, bool foreignRows = true)
    {
        profile(Master, masterType);
        profile(Slave, slaveType);
        // Several kinds exist on both sides, to show what happens to duplicates: traveler 1, the
        // group value GOLF, attachment 2 and Tide Wire provider 1. whereRowsAre therefore follows
        // the counterparts that only the slave has: traveler 2, SKI, attachment 1 and provider 2.
        // Of the marketing codes the master has 1 ticked and 2 unticked, the slave 2 and 3 ticked
        // and 4 unticked, so a full move gives 1,2,3.
        QStringList sql{
            "insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 1002, 1)",
            "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1001, 1, 'Y', 1)",
            "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1001, 2, 'N', 1)",
            "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1002, 2, 'Y', 1)",
            "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1002, 3, 'Y', 1)",
            "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1002, 4, 'N', 1)",
            "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 1002, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (1, '2026-01-05', 1, 1, 'S', 1002, 1)",
            "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) values (1, 1002, 500, 1)",
            "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (1, 'Shared Traveler', 1)",
            "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (2, 'Own Traveler', 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (1001, 1, 'Y', 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (1002, 1, 'N', 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, RELATIONSHIP, ISPRIMARY, AGENCY_LINKNO) "
            "values (1002, 2, 'Spouse', 'Y', 1)",
            "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (1, 1002, 'XXXX1111', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
            "values (1, 1002, 3, 'dupe@example.com', 'Y', 1)",
            "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) values (1, 1002, '0704', 1)",
            "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, ENTRY, AGENCY_LINKNO) values (1, 1002, 'RM TEST', 1)",
            "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (1, 1001, 'GOLF', 1)",
            "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (2, 1002, 'GOLF', 1)",
            "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (3, 1002, 'SKI', 1)",
            "insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (1, 'a.pdf', 1)",
            "insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (2, 'b.pdf', 1)",
            "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 1002, 1)",
            "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (2, 1001, 1)",
            "insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (2, 1002, 1)",
            "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values (1001, 1, 'M1', 1)",
            "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values (1002, 1, 'S1', 1)",
            "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values (1002, 2, 'S2', 1)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
            "values (9000000001, 1001, '1 Main St', 'Mastertown', 1)",
            "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (1001, 1, 9000000001, 1)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, ZIP, AGENCY_LINKNO) "
            "values (9000000002, 1002, '2 Side St', 'Slavetown', 'Z 9', 1)",
            "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (1002, 1, 9000000002, 1)",
        };
        // These rows name the slave as vendor or agent. Without them the entries rcagent, bkg,
        // res, stock and pub read "-" before and after a merge.
        if (foreignRows)
            sql << "insert into RESCARD (RESCARDNO, CREATEAGENT_LINKNO, AGENCY_LINKNO) values (2, 1002, 1)"
                << "insert into BOOKING (BOOKINGNO, VENDOR_LINKNO, AGENCY_LINKNO) values (1, 1002, 1)"
                << "insert into RESCARDRESERVATION (RESERVATIONNO, VENDOR_LINKNO, AGENCY_LINKNO) values (1, 1002, 1)"
                << "insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, AGENCY_LINKNO) values (1, 1002, 1)"
                << "insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENT_LINKNO, "
                   "AGENCY_LINKNO) values (1, 1, 1, 1002, 1)";
        FbTransaction transaction(database());
        for (const QString &statement : std::as_const(sql))
            execute(transaction, statement);
        // The merge and the reading helpers use other transactions, so the rows have to be
        // committed before either can see them.
        transaction.commit();
    }

    void merge(const QString &masterType, const TMergeSection &section, qint64 master = Master, qint64 slave = Slave)
    {
        // The after-merge kind is passed twice, as an argument and inside the section. Taking both
        // from section keeps them equal.
        module->MergeRecord(master, slave, masterType, section.AfterMerge, section);
    }

    // Declared before the module that points to it, so that it is destroyed after the module.
    std::unique_ptr<TBaseDatabaseDataModule> session;
    std::unique_ptr<TdmProfileDupeCheckServer> module;
};

// The slave gets rows of all the seeded kinds whatever its type, so a row that stays behind shows
// that the master's type or an unticked section held it back. Activities and payments move for the
// five known types even without a tick. Other kinds follow the type: res cards and invoices for
// leisure and corporate, bookings, reservations and inventory for vendors, created res cards and
// publications for agents. Ticking travelers also brings cards, communications, special dates and
// PNR entries, even where the type ignores a tick on cards alone.
TEST_F(TdmProfileDupeCheckMergeTest, each_master_type_moves_its_rows_and_the_ticked_sections_in_one_merge)
{
    using S = TMergeSection;
    struct Case
    {
        const char *name;
        const char *type;
        TMergeSection section;
        // The full whereRowsAre line after the merge, so rows that must stay are checked as
        // strictly as those that must move.
        const char *rows;
    };
    const Case cases[] = {
        {"a leisure master with no section ticked", "I", sectionsOf({}, amInactive),
         "act=M mkt=1,2,3 smkt=0 rc=M rcagent=S inv=M pay=M bkg=S res=S stock=S pub=S trav=S cc=S comm=S sd=S pnr=S "
         "grp=S att=S tw=S addr=S saddr=1:1 active=N"},
        {"a corporate master with every section", "C", everySection(amInactive),
         "act=M mkt=1,2,3 smkt=0 rc=M rcagent=S inv=M pay=M bkg=S res=S stock=S pub=S trav=M cc=M comm=M sd=M pnr=M "
         "grp=M att=M tw=S addr=M saddr=1:1,2,3 active=N"},
        {"a vendor master ignores cards, special dates and PNR entries", "V",
         sectionsOf({&S::Cards, &S::SpecialDates, &S::PNREntries, &S::Communications, &S::Addresses,
                     &S::TidewireProviders, &S::Groups, &S::Attachments},
                    amInactive),
         "act=M mkt=1 smkt=3 rc=S rcagent=S inv=S pay=M bkg=M res=M stock=M pub=S trav=S cc=S comm=M sd=S pnr=S "
         "grp=M att=M tw=M addr=M saddr=1:1,2,3 active=N"},
        {"a vendor master with travelers takes their cards, dates and entries", "V",
         sectionsOf({&S::Passengers}, amInactive),
         "act=M mkt=1 smkt=3 rc=S rcagent=S inv=S pay=M bkg=M res=M stock=M pub=S trav=M cc=M comm=M sd=M pnr=M "
         "grp=S att=S tw=S addr=S saddr=1:1 active=N"},
        {"an agent master with every section leaves Tide Wire to vendors", "A", everySection(amInactive),
         "act=M mkt=1,2,3 smkt=0 rc=S rcagent=M inv=S pay=M bkg=S res=S stock=S pub=M trav=M cc=M comm=M sd=M pnr=M "
         "grp=M att=M tw=S addr=M saddr=1:1,2,3 active=N"},
        {"an other master ignores cards and PNR entries", "O",
         sectionsOf({&S::Cards, &S::PNREntries, &S::SpecialDates, &S::TidewireProviders}, amInactive),
         "act=M mkt=1 smkt=3 rc=S rcagent=S inv=S pay=M bkg=S res=S stock=S pub=S trav=S cc=S comm=S sd=M pnr=S "
         "grp=S att=S tw=S addr=S saddr=1:1 active=N"},
        {"an other master with travelers takes their cards and entries", "O",
         sectionsOf({&S::Passengers}, amInactive),
         "act=M mkt=1 smkt=3 rc=S rcagent=S inv=S pay=M bkg=S res=S stock=S pub=S trav=M cc=M comm=M sd=M pnr=M "
         "grp=S att=S tw=S addr=S saddr=1:1 active=N"},
        {"a type outside the table moves nothing", "X", everySection(amInactive),
         "act=S mkt=1 smkt=3 rc=S rcagent=S inv=S pay=S bkg=S res=S stock=S pub=S trav=S cc=S comm=S sd=S pnr=S "
         "grp=S att=S tw=S addr=S saddr=1:1 active=N"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Type X exists only as the argument of the merge; the profiles themselves are stored as
        // type O. The merge still makes the slave inactive and stamps both profiles, although no
        // row moves.
        const QString seeded = QLatin1String(c.type) == u"X" ? QStringLiteral("O") : QLatin1String(c.type);
        seed(seeded, seeded);
        merge(QLatin1String(c.type), c.section);
        EXPECT_EQ(whereRowsAre(), QLatin1String(c.rows));
        // The master is stamped by the session's login, and so is the slave made inactive.
        EXPECT_EQ(profileRows(), QStringLiteral("1001:Y:0:::AGENT1,1002:N:0:::AGENT1"));
    }
}

TEST_F(TdmProfileDupeCheckMergeTest, travelers_codes_and_communications_join_the_master_without_taking_its_primaries)
{
    seed(QStringLiteral("I"), QStringLiteral("I"));
    // Ticking travelers alone is enough to move the communication as well, which the check on
    // COMMNO 1 relies on.
    merge(QStringLiteral("I"), sectionsOf({&TMergeSection::Passengers}, amInactive));
    // The traveler linked to both keeps the master's link; the slave's own one joins as not primary.
    EXPECT_EQ(holders("select PASSENGER_LINKNO || ':' || ISPRIMARY || ':' || coalesce(RELATIONSHIP, '') from "
                      "PROFILEPASSENGER where PROFILE_LINKNO=1001 order by PASSENGER_LINKNO"),
              "1:Y:,2:N:Spouse");
    // The slave's link to the shared traveler 1 must go too. Left behind, it would make this count
    // 1.
    EXPECT_EQ(holders("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO=1002"), "0");
    EXPECT_EQ(holders("select ISPRIMARY from COMMUNICATION where COMMNO=1"), "N");
    // The union of both profiles' ticked codes; the slave keeps none.
    EXPECT_EQ(holders("select CODE_LINKNO || CHECKED from PROFILEMARKETING order by PROFILE_LINKNO, CODE_LINKNO"),
              "1Y,2Y,3Y");
}

TEST_F(TdmProfileDupeCheckMergeTest, merging_into_itself_or_into_no_master_changes_nothing)
{
    seed(QStringLiteral("I"), QStringLiteral("I"));
    // Includes MODIFYBY, so even a mere stamp on one of the profiles would show up as a
    // difference.
    const QString before = whereRowsAre() + profileRows();
    merge(QStringLiteral("I"), everySection(amInactive), Slave, Slave);
    // A master of -1 means none chosen and ends quietly, even with a delete asked for. A number
    // that merely does not exist, such as 999, raises an error instead, as a later test shows.
    merge(QStringLiteral("I"), everySection(amDelete), -1, Slave);
    EXPECT_EQ(whereRowsAre() + profileRows(), before);
}

TEST_F(TdmProfileDupeCheckMergeTest, the_balance_moves_as_an_amount_whatever_the_locale)
{
    // A default-constructed QLocale is the current default, kept here because setDefault changes
    // it for the whole process and later tests would inherit German.
    const QLocale previous;
    // German writes a decimal comma, so an amount that travelled through localised text could be
    // misread on the way.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case
    {
        const char *name;
        const char *master;
        const char *slave;
        const char *rows;
    };
    // Balances are stored in hundredths: 10 and 20 stand for 0.10 and 0.20 and must add up to
    // exactly 30. A null counts as nothing on either side, and the slave ends at 0 even if it had
    // null before.
    const Case cases[] = {
        {"0.10 and 0.20", "10", "20", "1001:30,1002:0"},
        {"a master without a balance", "null", "20", "1001:20,1002:0"},
        {"a slave without a balance", "-10", "null", "1001:-10,1002:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        seed(QStringLiteral("C"), QStringLiteral("C"));
        run(QStringLiteral("update PROFILE set UNAPPLIEDBALANCE=%1 where PROFILENO=1001").arg(QLatin1String(c.master)));
        run(QStringLiteral("update PROFILE set UNAPPLIEDBALANCE=%1 where PROFILENO=1002").arg(QLatin1String(c.slave)));
        // No section is ticked, so a corporate master takes the balance over without the
        // UnappliedBalances flag.
        merge(QStringLiteral("C"), sectionsOf({}, amInactive));
        EXPECT_EQ(holders("select PROFILENO || ':' || coalesce(UNAPPLIEDBALANCE, 'null') from PROFILE where "
                          "PROFILENO in (1001, 1002) order by PROFILENO"),
                  QLatin1String(c.rows));
    }
    QLocale::setDefault(previous);
}

TEST_F(TdmProfileDupeCheckMergeTest, the_teskar_link_moves_to_a_master_without_one_and_two_unique_profiles_refuse)
{
    struct Case
    {
        const char *name;
        // Complete SQL literals, quotes included, because they are pasted into the update: "null"
        // clears the column, while "'PC2'" stores PC2.
        const char *masterPcc, *masterUnique, *slavePcc, *slaveUnique;
        const char *profiles;
        const char *failure;
    };
    // PCC and unique id move together or not at all. A master holding just PC1 counts as linked,
    // so U2 stays with the slave instead of being joined to a foreign PCC. In the third case
    // neither profile shows AGENT1 and the slave is still active, so the stamp and the status were
    // not kept either.
    const Case cases[] = {
        {"a master without a link takes the slave's", "null", "null", "'PC2'", "'U2'",
         "1001:Y:0:PC2:U2:AGENT1,1002:N:0:::AGENT1", "(no failure)"},
        {"a master with a PCC keeps its own", "'PC1'", "null", "null", "'U2'",
         "1001:Y:0:PC1::AGENT1,1002:N:0::U2:AGENT1", "(no failure)"},
        {"two unique profiles", "null", "'U1'", "null", "'U2'", "1001:Y:0::U1:,1002:Y:0::U2:",
         "Some profiles selected for merge (1001,1002) are unique profiles in Teskar Profiles and cannot be merged."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        seed(QStringLiteral("I"), QStringLiteral("I"));
        // Runs the update once for the master and once for the slave, with the values of the
        // current case.
        for (const auto &[no, pcc, unique] : {std::tuple{Master, c.masterPcc, c.masterUnique},
                                              std::tuple{Slave, c.slavePcc, c.slaveUnique}})
            run(QStringLiteral("update PROFILE set PCC=%1, SPUNIQUEID=%2 where PROFILENO=%3")
                    .arg(QLatin1String(pcc), QLatin1String(unique))
                    .arg(no));
        const QString before = whereRowsAre();
        // failureOf gives "(no failure)" when nothing is thrown, so one comparison covers both the
        // merges that succeed and the refused one.
        EXPECT_EQ(failureOf<Exception>([&] { merge(QStringLiteral("I"), everySection(amInactive)); }),
                  QLatin1String(c.failure));
        EXPECT_EQ(profileRows(), QLatin1String(c.profiles));
        if (QLatin1String(c.failure) != u"(no failure)") {
            // Activities, codes, res cards, invoices, payments and the balance had moved already: all undone.
            EXPECT_EQ(whereRowsAre(), before);
        }
    }
}

TEST_F(TdmProfileDupeCheckMergeTest, a_refused_or_failed_merge_leaves_both_profiles_as_they_were)
{
    // A case changes one thing in arrange that must stop the merge. The table covers refusals by
    // right, by setting and by kind, and two errors that come from deleting the slave or from the
    // database itself.
    struct Case
    {
        const char *name;
        std::function<void(TdmProfileDupeCheckMergeTest &)> arrange;
        TAfterMerge afterMerge;
        qint64 slave;
        const char *failure;
    };
    // Builds an arrange step that calls one setter of the session's permissions with one value.
    // Setter and value are captured by copy, because the returned lambda runs long after this call
    // has ended.
    const auto rights = [](void (TKSUserPermissions::*set)(TSecAccessTypes), TSecAccessTypes value) {
        return [set, value](TdmProfileDupeCheckMergeTest &test) { (test.session->KSUserPermissions().*set)(value); };
    };
    // Write without delete: enough to make a slave inactive, but not to remove it.
    const TSecAccessTypes readWrite = TSecAccessType::atRead | TSecAccessType::atWrite;
    const Case cases[] = {
        {"a slave of another agency", [](TdmProfileDupeCheckMergeTest &) {}, amInactive, OtherAgencyProfile,
         "The profile to merge (2001) no longer exists."},
        {"no right to change the master's type",
         rights(&TKSUserPermissions::SetAgentProfileAccessRights,
                TSecAccessType::atRead),
         amInactive, Slave, "You do not have adequate rights to modify this profile's master."},
        {"no right to delete the slave's type",
         rights(&TKSUserPermissions::SetOthProfileAccessRights,
                readWrite),
         amDelete, Slave, "You do not have adequate rights to delete this record."},
        {"no right to change the slave's type",
         rights(&TKSUserPermissions::SetOthProfileAccessRights,
                TSecAccessType::atRead),
         amInactive, Slave, "You do not have adequate rights to modify this record."},
        {"no right to change a profile's status",
         [](TdmProfileDupeCheckMergeTest &test) { test.session->KSUserPermissions().SetDisableProfileStatus(true); },
         amInactive, Slave, "You do not have adequate rights to inactivate profile(s)."},
        {"a delete in a database that synchronises",
         [](TdmProfileDupeCheckMergeTest &test) {
             // The settings are copied, changed and set back as a whole, so the other fields keep
             // the session's values.
             TAgencySettingsRec settings = test.session->AgencySettings();
             settings.SyncGUIDNo = 7;
             test.session->Settings().SetRecord(settings);
         },
         amDelete, Slave, "Sync activated database.  Unable to delete profile(s)."},
        {"an unknown after-merge kind", [](TdmProfileDupeCheckMergeTest &) {}, static_cast<TAfterMerge>(5), Slave,
         "Unknown AfterMerge Type"},
        {"a refused delete: the slave is a client's primary agent",
         [](TdmProfileDupeCheckMergeTest &) {
             // Client 1003 names the slave as its primary agent, which blocks the delete. This
             // comes from what refers to the slave, not from its type, which is O here.
             profile(Client, QStringLiteral("I"), Agency, QStringLiteral(", PRIMARYAGENT_LINKNO"),
                     QStringLiteral(", 1002"));
         },
         amDelete, Slave, "Cannot delete Agent because it is listed as the Primary Agent in some client profiles."},
        {"a statement failing half-way",
         [](TdmProfileDupeCheckMergeTest &) {
             // The trigger raises an error as soon as a PAYMENT row is updated, after the merge
             // has begun to move rows. Trigger and exception belong to the schema and outlive
             // SetUp, which only deletes rows; this case therefore comes last, or the trigger
             // would stop later merges too.
             run(QStringLiteral("create exception MERGE_TEST_STOP 'payments are locked'"));
             run(QStringLiteral("create trigger MERGE_TEST_PAYMENT for PAYMENT before update as begin "
                                "exception MERGE_TEST_STOP; end"));
         },
         amInactive, Slave, "payments are locked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // An agent master and an other-type slave: the rights of each type are asked apart.
        seed(QStringLiteral("A"), QStringLiteral("O"), false);
        // Present in all the cases, though only the first one names it as slave, so the check at
        // the end of the loop also covers merges that never mention it.
        profile(OtherAgencyProfile, QStringLiteral("O"), 2);
        c.arrange(*this);
        // Taken after arrange, so that its own changes do not count as effects of the merge.
        const QString before = whereRowsAre() + profileRows();
        const QString failure = failureOf<Exception>([&] {
            module->MergeRecord(Master, c.slave, QStringLiteral("A"), c.afterMerge, everySection(c.afterMerge));
        });
        // A part of the message is enough, since a database error can wrap the text raised by the
        // trigger in further lines.
        EXPECT_TRUE(failure.contains(QLatin1String(c.failure))) << failure.toStdString();
        EXPECT_EQ(whereRowsAre() + profileRows(), before);
        EXPECT_EQ(holders("select PROFILENO || ISACTIVE from PROFILE where PROFILENO=2001"), "2001Y");
    }
    // The trigger uses the exception, so it has to be dropped first.
    run(QStringLiteral("drop trigger MERGE_TEST_PAYMENT"));
    run(QStringLiteral("drop exception MERGE_TEST_STOP"));
}

TEST_F(TdmProfileDupeCheckMergeTest, a_deleted_slave_is_gone_with_its_rows_moved_to_the_master)
{
    // Seeded without the vendor and agent rows, so nothing the corporate master leaves behind
    // still names the slave as vendor or agent when it is deleted.
    seed(QStringLiteral("C"), QStringLiteral("C"), false);
    // A "-" has two meanings in the line below: rcagent, bkg, res, stock and pub were never
    // seeded, while tw was, and went with the slave because a corporate master does not take Tide
    // Wire rows. The slave's empty address part reads "0:", and its missing profile shows as
    // active=-.
    merge(QStringLiteral("C"), everySection(amDelete));
    EXPECT_EQ(whereRowsAre(), "act=M mkt=1,2,3 smkt=0 rc=M rcagent=- inv=M pay=M bkg=- res=- stock=- pub=- trav=M "
                              "cc=M comm=M sd=M pnr=M grp=M att=M tw=- addr=M saddr=0: active=-");
    // One entry instead of two: the slave's PROFILE row itself is gone, not just inactive.
    EXPECT_EQ(profileRows(), "1001:Y:0:::AGENT1");
    // The group row whose value the master had went with the slave.
    EXPECT_EQ(holders("select count(*) from MARKETING where PROFILE_LINKNO=1002"), "0");
}

TEST_F(TdmProfileDupeCheckMergeTest, a_master_that_is_gone_or_of_another_agency_is_reported)
{
    seed(QStringLiteral("I"), QStringLiteral("I"));
    profile(OtherAgencyProfile, QStringLiteral("I"), 2);
    EXPECT_NO_THROW(module->VerifyMasterExists(Master));
    // An unknown number and a profile of another agency must give the same answer, both when asked
    // directly and from within a merge.
    for (const qint64 master : {qint64(999), OtherAgencyProfile}) {
        SCOPED_TRACE(master);
        EXPECT_EQ(failureOf<Exception>([&] { module->VerifyMasterExists(master); }),
                  "MASTER Profile no longer exists.");
        const QString before = whereRowsAre() + profileRows();
        // The caller need not have called VerifyMasterExists: the merge makes the same check
        // itself, before anything has changed.
        EXPECT_EQ(failureOf<Exception>([&] { merge(QStringLiteral("I"), everySection(amInactive), master); }),
                  "MASTER Profile no longer exists.");
        EXPECT_EQ(whereRowsAre() + profileRows(), before);
    }
}

TEST_F(TdmProfileDupeCheckMergeTest, one_module_reads_each_pair_of_a_merge_all_afresh)
{
    // Merge All runs one module over pair after pair: what it read for one pair must not answer for the next.
    seed(QStringLiteral("C"), QStringLiteral("C"), false);
    profile(OtherAgencyProfile, QStringLiteral("C"), 2);
    // Succeeds first, so that the module has read a valid master and a valid slave by the time the
    // next two calls come.
    merge(QStringLiteral("C"), everySection(amInactive));
    EXPECT_EQ(holders("select ISACTIVE from PROFILE where PROFILENO=1002"), "N");
    // The master is the one just used and only the slave differs. If the module kept the slave of
    // the previous pair, this call would find it and go ahead.
    EXPECT_EQ(failureOf<Exception>([&] { merge(QStringLiteral("C"), everySection(amInactive), Master, OtherAgencyProfile); }),
              "The profile to merge (2001) no longer exists.");
    // Now the master differs, while the slave is the one already merged. The missing master must
    // be reported although a valid one was read two calls earlier.
    EXPECT_EQ(failureOf<Exception>([&] { merge(QStringLiteral("C"), everySection(amInactive), 999, Slave); }),
              "MASTER Profile no longer exists.");
    // The profile of agency 2 must still be active, which shows that the refused merge did not
    // touch its status.
    EXPECT_EQ(holders("select PROFILENO || ISACTIVE from PROFILE where PROFILENO=2001"), "2001Y");
}
