/*
 * Exercises address choice, marketing ticks, remark order, special date texts and bulk changes of
 * a `TdmProfileClient`. Most tests seed rows by SQL first and call `LoadProfile` afterwards, since
 * rows inserted later would not be in the model. They then change the model's data sets and read
 * the outcome from the model or, after `ApplyProfileUpdates`, from the database by SQL. The order
 * of calls matters: `LoadAddressList` follows `LoadProfile`, and helpers such as `column` move the
 * cursor that the move and save methods work from.
 */
#include "features/profiles/client/tdmprofileclient.h"

#include "client/tdmappserverclient.h"
#include "util/lookuplist.h"

#include "common/failureof.h"
#include "tdmprofileclienttest.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace ProfileClientTest;
using CheckState = ProfileMarketingCheckList::CheckState;

class TdmProfileClientAddressesTest : public TdmProfileClientTest
{
protected:
    /// A seasonal (type 4) address type of `addressNo` whose months `months` (1-12) hold "X".
    static void seasonal(qint64 addressNo, std::initializer_list<int> months)
    {
        // The column names end in the month's number, so they cannot be built from a short month
        // name alone; month 7 picks index 6, "JUL7".
        static const char *const Columns[] = {"JAN1", "FEB2", "MAR3", "APR4", "MAY5", "JUN6",
                                              "JUL7", "AUG8", "SEP9", "OCT10", "NOV11", "DEC12"};
        // `names` and `values` must grow in step, because the position alone pairs a column with
        // its value. Profile 10 and agency 1 are fixed here, so a test has to seed profile 10
        // itself.
        QStringList names{QStringLiteral("PROFILE_LINKNO"), QStringLiteral("ADDRTYPE_LINKNO"),
                          QStringLiteral("ADDRESS_LINKNO"), QStringLiteral("AGENCY_LINKNO")};
        QStringList values{QStringLiteral("10"), QStringLiteral("4"), QString::number(addressNo), QStringLiteral("1")};
        for (int month : months) {
            names << QLatin1String(Columns[month - 1]);
            values << QStringLiteral("'X'");
        }
        // The two-argument `arg` fills both places in one pass, so text inserted for %1 is not
        // searched again for %2.
        run(QStringLiteral("insert into ADDRINSTANCE (%1) values (%2)").arg(names.join(u','), values.join(u',')));
    }
};

TEST_F(TdmProfileClientAddressesTest, TheSeasonalAddressOfTheMonthIsShownFirstElseThePrimaryOne)
{
    seedProfile(10, "C", "Acme");
    // Types 1 and 2 make this the primary and the bill-to address, which the flags below confirm.
    // Address 301 gets no type row here, so the seasonal row is its only one.
    seedAddress(300, 10, {1, 2}, "1 Main St");
    seedAddress(301, 10, {}, "9 Beach Rd");
    seasonal(301, {7});
    m_module->LoadProfile(10, false);
    m_module->LoadAddressList();

    ASSERT_EQ(m_module->AddressList().size(), 2u);
    const MailingLabelFuncs::TAddressItem *item = m_module->GetAddressItemByAddressNo(300);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Address1, "1 Main St");
    EXPECT_TRUE(item->IsPrimary);
    EXPECT_TRUE(item->IsBillTo);
    EXPECT_FALSE(item->IsSecondary);
    item = m_module->GetAddressItemByAddressNo(301);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsSecondary);
    // The months count from zero in the item: index 6 is July, which was seeded as month 7, and
    // index 7 is August.
    EXPECT_TRUE(item->SecondaryMonths[6]);
    EXPECT_FALSE(item->SecondaryMonths[7]);
    EXPECT_EQ(m_module->GetAddressItemByAddressNo(999), nullptr);

    struct Case
    {
        int month;
        qint64 shown;
    };
    // July matches the seasonal address 301. January, August and December have no "X", so the
    // primary address 300 is the answer; August and December show that a season that has passed
    // does not linger.
    for (const Case &c : {Case{7, 301}, Case{1, 300}, Case{8, 300}, Case{12, 300}}) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(m_module->SelectInitialAddressNo(QDate(2026, c.month, 15)), c.shown);
    }
    EXPECT_TRUE(m_module->CheckHavePrimaryAddr());
}

TEST_F(TdmProfileClientAddressesTest, TheLaterOfTwoSeasonalAddressesWinsAndNoAddressAnswersMinusOne)
{
    seedProfile(10, "C", "Acme");
    m_module->LoadProfile(10, false);
    m_module->LoadAddressList();
    // Without addresses there is neither a seasonal nor a primary one to fall back on, and the
    // answer is -1 rather than 0.
    EXPECT_EQ(m_module->SelectInitialAddressNo(QDate(2026, 7, 1)), -1);
    EXPECT_FALSE(m_module->CheckHavePrimaryAddr());

    // The database keeps one address per type; an edited profile may hold two seasonal ones.
    TdmProfileClient &pc = *m_module;
    qint64 primaryNo = 0;
    qint64 augustNo = 0;
    // The first pass makes the primary address, seasonal in July. The second makes one without the
    // primary type, seasonal in July and August. July is thus claimed by both, August by the
    // second alone and September by neither.
    for (const auto &[primary, months] : {std::pair{true, "JUL7"}, {false, "AUG8"}}) {
        // The new row has its ADDRESSNO as soon as it is appended, so the number can be kept
        // before the post. The type rows below carry no ADDRESS_LINKNO set by the test; they
        // belong to the address that is current when they are appended.
        pc.dsAddress().append();
        (primary ? primaryNo : augustNo) = number(pc.dsAddress(), "ADDRESSNO");
        pc.dsAddress().post();
        if (primary) {
            pc.dsAddrInstance().append();
            setNumber(pc.dsAddrInstance(), "ADDRTYPE_LINKNO", 1);
            pc.dsAddrInstance().post();
        }
        pc.dsAddrInstance().append();
        setNumber(pc.dsAddrInstance(), "ADDRTYPE_LINKNO", 4);
        // Both addresses get July here; the next line adds August for the second and only repeats
        // July for the first.
        setText(pc.dsAddrInstance(), "JUL7", "X");
        setText(pc.dsAddrInstance(), months, "X");
        pc.dsAddrInstance().post();
    }
    // Called again after the type rows are posted, so that the items carry the types and months
    // just entered.
    pc.LoadAddressList();
    ASSERT_EQ(pc.AddressList().size(), 2u);
    // Compared by place in the list, as the rule is about list order and not about which address
    // was appended last.
    EXPECT_EQ(pc.SelectInitialAddressNo(QDate(2026, 7, 1)), pc.AddressList()[1]->AddressNo)
        << "both are seasonal in July: the later in the list";
    EXPECT_EQ(pc.SelectInitialAddressNo(QDate(2026, 8, 1)), augustNo);
    EXPECT_EQ(pc.SelectInitialAddressNo(QDate(2026, 9, 1)), primaryNo) << "the primary one";
}

TEST_F(TdmProfileClientAddressesTest, ANewAddressGetsAnEmptyItemAndAnEditedItemIsWrittenBack)
{
    seedProfile(10, "C", "Acme");
    seedAddress(300, 10, {1});
    m_module->LoadProfile(10, false);
    m_module->LoadAddressList();

    // No second `LoadAddressList` follows: posting the new row is enough for the list to gain an
    // item, and the item is found by the number the row got on append.
    m_module->dsAddress().append();
    const qint64 newNo = number(m_module->dsAddress(), "ADDRESSNO");
    m_module->dsAddress().post();
    ASSERT_EQ(m_module->AddressList().size(), 2u);
    const MailingLabelFuncs::TAddressItem *added = m_module->GetAddressItemByAddressNo(newNo);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->Address1.isEmpty());
    EXPECT_FALSE(added->IsPrimary);

    // A copy is edited, because the list hands out pointers to const items; the change reaches the
    // data set only through `SaveAddressItemToDataSet`.
    MailingLabelFuncs::TAddressItem edited = *m_module->GetAddressItemByAddressNo(300);
    edited.City = QStringLiteral("Oslo");
    edited.Description = QStringLiteral("not written back");
    // The cursor is put on the other address on purpose. The save has to find row 300 by the
    // item's own number and then come back here, or the user's selected address would change under
    // him.
    m_module->dsAddress().locate("ADDRESSNO", {newNo});
    m_module->SaveAddressItemToDataSet(edited);
    EXPECT_EQ(number(m_module->dsAddress(), "ADDRESSNO"), newNo) << "the cursor returns";
    m_module->ApplyProfileUpdates();
    EXPECT_EQ(value("select CITY from ADDRESS where ADDRESSNO = 300").toString(), "Oslo");
    // `seedAddress` leaves DESCRIPTION null, so a null after the update shows that the item's
    // description was not among the fields written.
    EXPECT_TRUE(value("select DESCRIPTION from ADDRESS where ADDRESSNO = 300").isNull());
}

TEST_F(TdmProfileClientAddressesTest, MarketingTicksAreWrittenBackAsRowsOnce)
{
    seedProfile(10, "C", "Acme");
    for (qint64 code : {900, 901, 902})
        seedMarketingCode(code, 1);
    // The services answer the codes the agency knows, and these make the entries of the list. Code
    // 905 is left out here but has a ticked row below, which is how it ends up among the missing
    // codes instead of in the list.
    m_services.marketingCodes = {{900, 1, QStringLiteral("Golf")},
                                 {901, 1, QStringLiteral("Ski")},
                                 {902, 1, QStringLiteral("Wine")}};
    for (qint64 code : {900, 901, 905})
        run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                           "values (10, %1, 'Y', 1)")
                .arg(code));
    m_module->LoadProfile(10, false);

    ProfileMarketingCheckList &list = m_module->MarketingList();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.find(900)->state, CheckState::csChecked);
    EXPECT_EQ(list.find(901)->state, CheckState::csChecked);
    EXPECT_EQ(list.find(902)->state, CheckState::csNotChecked);
    EXPECT_EQ(list.missingCodes(), QList<qint64>{905});
    EXPECT_FALSE(list.changed());

    // One tick is taken away and one added, so the write-back has to both remove and insert a row.
    // Until `SendValuesToMarketingFields` is called, the change lives in the list only.
    list.setState(901, CheckState::csNotChecked);
    list.setState(902, CheckState::csChecked);
    m_module->SendValuesToMarketingFields();
    // A new row's category is the server's to fill in, so it sorts first until the reload.
    EXPECT_EQ(column(m_module->dsMarketing(), "CODE_LINKNO"), (QStringList{"902", "900"}));
    // The count is compared with itself, not with a fixed number: the rows already agree with the
    // ticks, so a repeated call must add no further change.
    const int changes = m_module->GetMainQueryDataset().changeCount();
    m_module->SendValuesToMarketingFields();
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), changes) << "a second call changes nothing";

    m_module->ApplyProfileUpdates();
    // The reload brings the rows as the server stored them, with the category filled in, and so
    // the order becomes 900, 902.
    m_module->LoadProfile(10, false);
    EXPECT_EQ(column(m_module->dsMarketing(), "CODE_LINKNO"), (QStringList{"900", "902"}));
    EXPECT_EQ(m_module->MarketingList().find(902)->state, CheckState::csChecked);
    EXPECT_EQ(m_module->MarketingList().find(901)->state, CheckState::csNotChecked);
}

TEST_F(TdmProfileClientAddressesTest, RemarksMoveByExchangingSortNumbers)
{
    seedProfile(10, "C", "Acme");
    // %1 stands twice in the statement and both places get the key, so remark 501 is described as
    // R501 and can be told apart in the lists below.
    for (const auto &[key, sortNo] : {std::pair{501, 1}, {502, 2}, {503, 3}})
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, DESCRIPTION, SORTNO, PROFILE_LINKNO, "
                           "AGENCY_LINKNO) values (%1, 'R%1', %2, 10, 1)")
                .arg(key)
                .arg(sortNo));
    m_module->LoadProfile(10, false);
    DataSet &remarks = m_module->dsResRemarks();
    EXPECT_EQ(m_module->MaxItinInvRemarksSortNo(), 3);

    // The two ends answer differently: moving up from the first remark is false, moving down from
    // the last is true, and in neither case does the order change. A caller cannot take true as
    // proof of a move.
    remarks.first();
    EXPECT_FALSE(m_module->MoveUpRemSortNo()) << "the first remark";
    remarks.last();
    EXPECT_TRUE(m_module->MoveDownRemSortNo()) << "the last remark answers true without moving";
    EXPECT_EQ(column(remarks, "DESCRIPTION"), (QStringList{"R501", "R502", "R503"}));

    // `column` has left the cursor at the end of the data set, so the row to move must be selected
    // anew before each move.
    remarks.last();
    // Remark 503 takes number 2 and 502 takes 3, and the cursor follows 503 to its new place. The
    // next move exchanges 1 and 2 between 501 and 503.
    EXPECT_TRUE(m_module->MoveUpRemSortNo());
    EXPECT_EQ(number(remarks, "ITININVREMARKSNO"), 503);
    EXPECT_EQ(column(remarks, "DESCRIPTION"), (QStringList{"R501", "R503", "R502"}));
    remarks.first();
    EXPECT_TRUE(m_module->MoveDownRemSortNo());
    EXPECT_EQ(column(remarks, "DESCRIPTION"), (QStringList{"R503", "R501", "R502"}));

    remarks.append();
    // A new remark gets the highest number plus one, 3 + 1, already on append.
    EXPECT_EQ(number(remarks, "SORTNO"), 4);
    setText(remarks, "DESCRIPTION", "New");
    remarks.post();
    EXPECT_FALSE(m_module->MoveUpRemSortNo()) << "a remark not saved yet";
    EXPECT_EQ(column(remarks, "DESCRIPTION"), (QStringList{"R503", "R501", "R502", "New"}));
}

TEST_F(TdmProfileClientAddressesTest, SpecialDatesAreFormattedForDisplay)
{
    // Month names come from the default locale, so it is set for the whole process here and put
    // back to C at the end, or later tests would inherit it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seedProfile(10, "C", "Acme");
    struct Case
    {
        // An empty string in `monthDay` or `yearMonthDay`, and a `type` of 0, are stored as null
        // by the insert below.
        const char *monthDay;
        const char *yearMonthDay;
        const char *description;
        int type;
        QString shown;
        QString typeText;
    };
    // With both fields, 0704 gives the day and 19990704 the year: "Jul 04, 1999". Without MONTHDAY
    // only the year is shown. Month 13 does not exist, so 1304 is merely split into "13 04". Type
    // 2 is named by the list; type 9 is not in it and the third row has no type, so both fall back
    // to the description.
    const Case cases[] = {{"0704", "19990704", "Wedding", 2, QStringLiteral("Jul 04, 1999"), QStringLiteral("Anniversary")},
                          {"", "19990704", "Graduation", 9, QStringLiteral("1999"), QStringLiteral("Graduation")},
                          {"1304", "", "Odd", 0, QStringLiteral("13 04"), QStringLiteral("Odd")}};
    int key = 700;
    for (const Case &c : cases) {
        run(QStringLiteral("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, "
                           "YEARMONTHDAY, DESCRIPTION, AGENCY_LINKNO) values (%1, 10, %2, %3, %4, '%5', 1)")
                .arg(key++)
                .arg(c.type == 0 ? QStringLiteral("null") : QString::number(c.type))
                .arg(*c.monthDay ? QStringLiteral("'%1'").arg(QLatin1String(c.monthDay)) : QStringLiteral("null"))
                .arg(*c.yearMonthDay ? QStringLiteral("'%1'").arg(QLatin1String(c.yearMonthDay))
                                     : QStringLiteral("null"))
                .arg(QLatin1String(c.description)));
    }
    m_module->LoadProfile(10, false);
    LookupList types;
    types.add(QStringLiteral("Birthday"), 1);
    types.add(QStringLiteral("Anniversary"), 2);
    // The model counts special dates from 1, the array from 0. The rows were given rising keys
    // from 700, in the order of the cases.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_module->GetSpecialDate(i + 1), cases[i].shown);
        EXPECT_EQ(m_module->GetSpecialDateType(i + 1, types), cases[i].typeText);
    }
    EXPECT_EQ(m_module->GetSpecialDateType(1, LookupList()), "Wedding") << "no type list: the description";
    QLocale::setDefault(QLocale::c());
}

TEST_F(TdmProfileClientAddressesTest, BulkChangesNeedAConnection)
{
    seedProfile(10, "C", "Acme");
    seedMarketingCode(900, 1);
    // Starts at -1 so that the 0 below can only come from the call.
    int skipped = -1;
    m_module->AddRemoveMarketingCodes({10}, {900}, {}, skipped);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where CODE_LINKNO = 900 and CHECKED = 'Y'"), 1);

    // This client is never connected. Each call must fail with a message naming its own method
    // before any work is done, instead of returning as if the change had been made.
    TDMAppServerClient unconnected;
    auto module = CreateClientDM<TdmProfileClient>(&unconnected);
    EXPECT_EQ(failureOf<Exception>([&] { module->ReplaceGroup({10}, "A", "B", skipped); }),
              "TdmProfileClient.ReplaceGroup: not connected");
    EXPECT_EQ(failureOf<Exception>([&] { module->AddRemoveGroups({10}, "A", "B", skipped); }),
              "TdmProfileClient.AddRemoveGroups: not connected");
    EXPECT_EQ(failureOf<Exception>([&] { module->AddRemoveMarketingCodes({10}, {900}, {}, skipped); }),
              "TdmProfileClient.AddRemoveMarketingCodes: not connected");
}
