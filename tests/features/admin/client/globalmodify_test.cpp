/*
 * Runs global modify over seeded profiles and checks the two counts it reports as well as what is
 * left in the database. A record choice is first turned into a plan of steps; the run loads each
 * profile, hands it to a change function and saves it if that function reports a change. The
 * change functions tested here set single values or exchange two fields. Other tests cover the
 * column lists offered to the user, rights, a save from another window and cancelling. Most tests
 * pass through the same two helpers, one building the plan and one running it.
 */
#include "features/admin/client/globalmodifycollists.h"
#include "features/admin/client/globalmodifyrecords.h"
#include "features/admin/client/globalmodifyrun.h"
#include "features/admin/client/phonecodes.h"
#include "features/admin/client/profileexchange.h"
#include "features/admin/client/profilesetvalue.h"

#include "data/dataset/fielddefs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/profiles/client/tdmprofileclienttest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ProfileClientTest;

/// The global modify runs over profiles of a fresh agency database.
class GlobalModifyTest : public TdmProfileClientTest
{
protected:
    /// Every profile right; read only on the types in `readOnly`.
    static TKSUserPermissions rights(const QString &readOnly = {})
    {
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        // Looks for the type's letter in readOnly, so rights("C") leaves companies with Read alone
        // and gives all other types Read, Write and Delete.
        const auto of = [&](char type) { return readOnly.contains(QLatin1Char(type)) ? TSecAccessTypes(TSecAccessType::atRead) : all; };
        TKSUserPermissions r;
        r.SetIndProfileAccessRights(of('I'));
        r.SetComProfileAccessRights(of('C'));
        r.SetVenProfileAccessRights(of('V'));
        r.SetVenProvProfileAccessRights(of('S'));
        r.SetAgentProfileAccessRights(of('A'));
        r.SetOthProfileAccessRights(of('O'));
        return r;
    }

    /// A run of `change` over the profiles `keys`; answers {modified, skipped}.
    std::pair<int, int> runOver(const QList<qint64> &keys, const GlobalModifyRun::Change &change,
                                const TKSUserPermissions &permissions = rights())
    {
        // The plan takes the current view, so each key is visited once in the order given. Run
        // returns when the work is done, so the counts can be read straight after it.
        RecordPlan plan = planOf(keys);
        GlobalModifyRun run(*m_module, permissions);
        run.Run(plan, change);
        return {run.Modified(), run.Skipped()};
    }

    /// A manager result holding `keys`, one row each, read as the current view.
    RecordPlan planOf(const QList<qint64> &keys, const RecordChoice &choice = {})
    {
        DataSet result;
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        defs.add(QStringLiteral("PASSENGERNO"), ftLargeint);
        result.setFieldDefs(defs);
        result.createDataSet();
        for (qint64 key : keys) {
            result.append();
            result.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            // The traveler key is made as ten times the profile key, so a test can tell from the
            // numbers alone that both keys of a step come from the same row.
            result.fieldByName(QStringLiteral("PASSENGERNO")).setAsLargeInt(key * 10);
            result.post();
        }
        return RecordPlan::Read(result, choice, QStringLiteral("PROFILENO"), {QStringLiteral("PASSENGERNO")});
    }

    // A bound of -1 means that this end of the range is open, so choiceOf(Mode::Range, {}, 3) runs
    // from record 3 to the last one.
    static RecordChoice choiceOf(RecordChoice::Mode mode, QList<int> rows = {}, int from = -1, int to = -1)
    {
        RecordChoice choice;
        choice.mode = mode;
        choice.selectedRows = std::move(rows);
        choice.from = from;
        choice.to = to;
        return choice;
    }

    // Null comes back as the text "<null>", so it can be told from an empty text. The column is
    // placed in the statement as it stands, so a whole subselect can be passed in its place.
    // Trimming removes the padding of fixed-width columns, and with it any outer spaces a test
    // might want to check.
    static QString stored(const QString &column, qint64 profileNo, const char *table = "PROFILE",
                          const char *key = "PROFILENO")
    {
        return value(QStringLiteral("select coalesce(%1, '<null>') from %2 where %3 = %4")
                         .arg(column, QLatin1String(table), QLatin1String(key))
                         .arg(profileNo))
            .toString()
            .trimmed();
    }

    // The assignment is plain SQL and may set several columns at once, so texts in it need their
    // own quotes.
    static void setColumn(qint64 profileNo, const QString &assignment)
    {
        run(QStringLiteral("update PROFILE set %1 where PROFILENO = %2").arg(assignment).arg(profileNo));
    }

    static void seedMoreField(qint64 no, qint64 profileNo, int category, const char *text)
    {
        run(QStringLiteral("insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, "
                           "AGENCY_LINKNO) values (%1, %2, %3, '%4', 1)")
                .arg(no)
                .arg(category)
                .arg(profileNo)
                .arg(QLatin1String(text)));
    }
};

// ---------------------------------------------------------------------------
// The records a run visits

TEST_F(GlobalModifyTest, TheRecordChoiceGivesTheRowsToChangeAndTheRowsSkipped)
{
    using Mode = RecordChoice::Mode;
    struct Case
    {
        const char *name;
        RecordChoice choice;
        QList<qint64> changed;
        int skipped;
        int rowCount;
    };
    // Selected rows count from 0, so rows 3 and 0 give keys 4 and 1. Range bounds count from 1 and
    // include both ends: from 3 over five rows changes 3, 4 and 5 and skips 2. The row count is
    // that of the selection in Selected mode and of the whole result otherwise, with the skipped
    // rows included.
    const Case cases[] = {
        {"current view", {}, {1, 2, 3, 4, 5}, 0, 5},
        {"selected, in the order of selection", choiceOf(Mode::Selected, {3, 0}), {4, 1}, 0, 2},
        {"selected with none", choiceOf(Mode::Selected), {}, 0, 0},
        {"from only", choiceOf(Mode::Range, {}, 3), {3, 4, 5}, 2, 5},
        {"to only: the rows after it in one step", choiceOf(Mode::Range, {}, -1, 2), {1, 2}, 3, 5},
        {"from above to: every row skipped", choiceOf(Mode::Range, {}, 4, 2), {}, 5, 5},
        {"bounds of the current view are not used", choiceOf(Mode::CurrentView, {}, 2, 3), {1, 2, 3, 4, 5}, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordPlan plan = planOf({1, 2, 3, 4, 5}, c.choice);
        QList<qint64> changed;
        int skipped = 0;
        for (const RecordStep &step : plan.Steps()) {
            // A step either stands for a number of skipped rows or names one record to change, so
            // its keys are read only when skipped is 0.
            if (step.skipped > 0) {
                skipped += step.skipped;
            } else {
                changed << step.key;
                EXPECT_EQ(step.travelerKey, step.key * 10);
            }
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_EQ(plan.RowCount(), c.rowCount);
    }
    // The rows after To go in one step.
    const RecordPlan toOnly = planOf({1, 2, 3, 4, 5}, choiceOf(Mode::Range, {}, -1, 2));
    // Two steps for records 1 and 2 and one for the three rows after them. The size is asserted
    // first because last() needs a list that is not empty.
    ASSERT_EQ(toOnly.Steps().size(), 3);
    EXPECT_EQ(toOnly.Steps().last().skipped, 3);
    // An entered 0 means no bound and becomes -1; a positive number is kept.
    EXPECT_EQ(RecordChoice::BoundOf(0), -1);
    EXPECT_EQ(RecordChoice::BoundOf(7), 7);
}

// ---------------------------------------------------------------------------
// The column lists

TEST_F(GlobalModifyTest, TheProfileListOffersNoSecretAndFollowsItsFlagAndCategories)
{
    TMoreFieldsCats categories;
    for (const char *name : {"Golf", "Diet"}) {
        // The category numbers start at 1, taken from the count before the new category is added:
        // Golf gets 1 and Diet 2.
        auto category = std::make_unique<TMoreFieldsCat>(categories.Count() + 1);
        category->SetCategoryName(QLatin1String(name));
        categories.Add(std::move(category));
    }
    for (bool segment : {false, true}) {
        SCOPED_TRACE(segment);
        TGlobalModProfColList list(&categories);
        // The flag is set before ResetCols because that call builds the entries. Running both
        // values shows that the segment column adds one entry and moves nothing at the end of the
        // list.
        list.SetLumrSegVisible(segment);
        list.ResetCols();
        QStringList captions;
        QStringList fields;
        for (int i = 0; i < list.Count(); ++i) {
            captions << list.GetColItems(i)->DisplayText;
            // The table name is joined to the field name because the same field name can occur
            // under more than one table.
            fields << list.GetColItems(i)->TableName + u'.' + list.GetColItems(i)->FieldName;
        }
        EXPECT_FALSE(fields.contains(QStringLiteral("PROFILE.WEBPASSWORD")));
        EXPECT_EQ(fields.contains(QStringLiteral("PROFILE.SEG_LINKNO2")), segment);
        EXPECT_EQ(captions.first(), "PROFILE.Last Name");
        EXPECT_TRUE(captions.contains(QStringLiteral("PROFILE.Vendor Commission %(Vendor Only)")));
        EXPECT_TRUE(captions.contains(QStringLiteral("PRIMARYPHONETABLE.Country code")));
        EXPECT_TRUE(captions.contains(QStringLiteral("ALTERNATEADDRTABLE.Zip Code")));
        // 20 profile and traveler entries, 8 codes and permissions, 40 address entries, 2 more fields.
        EXPECT_EQ(list.Count(), 20 + (segment ? 1 : 0) + 8 + 40 + 2);
        // The more fields are the last two entries, one for each category, so the third from the
        // end is the last address entry.
        EXPECT_EQ(captions.at(list.Count() - 3), "ALTERNATEADDRTABLE.Description");
        EXPECT_EQ(captions.last(), "MOREFIELDSTABLE 2: Diet");
        // The category number is read back from the entry's table name, so that name has to carry
        // the number.
        EXPECT_EQ(TGlobalModProfColList::MoreFieldCategoryOf(list.GetColItems(list.Count() - 1)->TableName), 2);
    }
    TGlobalModResCardColList resCards;
    resCards.ResetCols();
    ASSERT_EQ(resCards.Count(), 10);
    EXPECT_EQ(resCards.GetColItems(8)->TableName, "RESCARDDESTINATION");
    EXPECT_EQ(resCards.GetColItems(9)->DisplayText, "RESCARD.Region");
    TGlobalModActivityNoteColList notes;
    notes.ResetCols();
    ASSERT_EQ(notes.Count(), 6);
    EXPECT_EQ(notes.GetColItems(1)->DisplayText, "ACTIVITY.Time of Note");
    EXPECT_EQ(TGlobalModProfColList::AddressTypeOf(QStringLiteral("SHIPADDRTABLE")), 3);
}

// ---------------------------------------------------------------------------
// Set value

TEST_F(GlobalModifyTest, PhoneCountryAndAreaCodesAreReplaced)
{
    struct Case
    {
        bool country;
        const char *phone;
        const char *code;
        const char *expected;
    };
    // The country code is replaced only where the phone starts with a plus sign; "020 1234" comes
    // back unchanged. An area code in brackets after the country code is replaced with its
    // brackets, and an empty code removes both but keeps the spaces on either side. Without
    // brackets there, the new code goes in right after the country code and its space, and a phone
    // without a country code gets it at the front.
    const Case cases[] = {
        {true, "+44 20 1234", "1", "+1 20 1234"},
        {true, "020 1234", "1", "020 1234"},
        {false, "+1 (555) 123-4567", "777", "+1 (777) 123-4567"},
        {false, "+1 (555) 123-4567", "", "+1  123-4567"},
        {false, "+1 555 1234", "777", "+1 (777)555 1234"},
        {false, "(555) 123", "777", "(777)(555) 123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phone);
        const QString phone = QLatin1String(c.phone);
        const QString code = QLatin1String(c.code);
        EXPECT_EQ(c.country ? PhoneCodes::ReplaceCountryCode(phone, code) : PhoneCodes::ReplaceAreaCode(phone, code),
                  QLatin1String(c.expected));
    }
    // Through a run: the profile's primary phone.
    seedProfile(1, "I", "Phone One");
    // The 2 is the communication type that is passed to SetPrimaryPhoneCode below, and the last
    // "Y" marks the row as primary. Both must match for the change to find this number.
    seedComm(11, 1, 0, 2, "+1 (555) 123-4567", 1, "Y");
    EXPECT_EQ(runOver({1}, [](TdmProfileClient &p, const RecordStep &) {
                  // False asks for the area code, so the 555 is replaced and the +1 stays.
                  return ProfileSetValue::SetPrimaryPhoneCode(p, 2, false, QStringLiteral("777"));
              }),
              std::make_pair(1, 0));
    EXPECT_EQ(stored("COMMVALUE", 11, "COMMUNICATION", "COMMNO"), "+1 (777) 123-4567");
}

TEST_F(GlobalModifyTest, VendorCommissionIsWrittenInHundredthsOnVendorsOnly)
{
    seedProfile(1, "I", "Client");
    seedProfile(2, "V", "Vendor");
    seedProfile(3, "C", "Company");
    seedProfile(4, "V", "Other Vendor");
    // A point and a comma both work as the decimal sign, and missing decimals count as zeros:
    // "12.5" gives 1250 and "3" gives 300.
    for (const auto &[text, hundredths] : {std::pair{"12.5", 1250LL}, std::pair{"0,07", 7LL}, std::pair{"3", 300LL}})
        EXPECT_EQ(ProfileSetValue::HundredthsOf(QLatin1String(text)), hundredths) << text;
    // More than two decimals are refused, not rounded, and a text without digits gives no value,
    // so it cannot be mistaken for a rate of 0.
    for (const char *wrong : {"1.234", "abc", "", "."})
        EXPECT_FALSE(ProfileSetValue::HundredthsOf(QLatin1String(wrong)).has_value()) << wrong;

    // Reading the optional directly is allowed here because "12.50" has a value, 1250; an empty
    // optional must not be read this way.
    const qint64 rate = *ProfileSetValue::HundredthsOf(QStringLiteral("12.50"));
    const auto [modified, skipped] = runOver({1, 2, 3, 4}, [rate](TdmProfileClient &p, const RecordStep &step) {
        // The change itself leaves profiles other than vendors alone and reports no change for
        // them, so the run counts the client and the company as skipped although the login may
        // write both.
        return ProfileSetValue::SetProfOrTravelerField(p, step, QStringLiteral("PROFILE"), QStringLiteral("RATE1"), rate);
    });
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(skipped, 2);
    for (qint64 key : {2, 4}) {
        EXPECT_EQ(stored("RATE1", key), "1250");
        // The stamps are the server's.
        EXPECT_EQ(stored("MODIFYBY", key), "AGENT1");
        EXPECT_NE(stored("MODIFYDATETIME", key), "<null>");
    }
    for (qint64 key : {1, 3}) {
        EXPECT_EQ(stored("RATE1", key), "0");
        // An empty stamp shows that the skipped profiles were not saved at all, and not merely
        // saved with the same rate.
        EXPECT_EQ(stored("MODIFYBY", key), "<null>");
    }
}

TEST_F(GlobalModifyTest, PccMoreFieldsPermissionsAndTravelCategories)
{
    seedProfile(1, "I", "Has PCC");
    seedProfile(2, "I", "No PCC");
    seedProfile(3, "V", "Vendor");
    setColumn(1, QStringLiteral("PCC = 'ABC'"));
    const auto setPcc = [](const QString &pcc) {
        // The value is captured by copy because the returned function is called after setPcc and
        // its parameter are gone.
        return [pcc](TdmProfileClient &p, const RecordStep &step) {
            return ProfileSetValue::SetProfOrTravelerField(p, step, QStringLiteral("PROFILE"), QStringLiteral("PCC"), pcc);
        };
    };
    // A PCC that is already there is not overwritten: profile 1 keeps ABC and counts as skipped,
    // while profile 2 had none and takes XYZ.
    EXPECT_EQ(runOver({1, 2}, setPcc(QStringLiteral("XYZ"))), std::make_pair(1, 1));
    EXPECT_EQ(stored("PCC", 1), "ABC");
    EXPECT_EQ(stored("PCC", 2), "XYZ");
    // Clearing does touch an existing PCC, so both profiles are modified, and the column ends as
    // null and not as an empty text.
    EXPECT_EQ(runOver({1, 2}, setPcc(QString())), std::make_pair(2, 0));
    EXPECT_EQ(stored("PCC", 1), "<null>");

    // A more field is written empty where none was, but never on a vendor.
    EXPECT_EQ(runOver({1, 3}, [](TdmProfileClient &p, const RecordStep &) {
                  return ProfileSetValue::SetProfMoreField(p, 4, QString());
              }),
              std::make_pair(1, 1));
    EXPECT_EQ(value("select count(*) from PROFMOREFIELD where PROFILE_LINKNO = 1 and MOREFIELDCAT_LINKNO = 4 and "
                    "FIELDVALUE = ''")
                  .toInt(),
              1);
    EXPECT_EQ(value("select count(*) from PROFMOREFIELD where PROFILE_LINKNO = 3").toInt(), 0);

    // Marketing permission on the primary e-mail, then on all e-mails.
    seedComm(21, 2, 0, 3, "a@x.test", 1, "Y");
    seedComm(22, 2, 0, 3, "b@x.test", 2, "N");
    const auto permit = [](int choice) {
        // The 3 is the e-mail type used in the seeds. The choice is a position in the list that
        // PermitMarkItems returns: 0 sets the primary entry to Yes and 2 sets all of the profile's
        // entries to Yes.
        return [choice](TdmProfileClient &p, const RecordStep &) {
            return ProfileSetValue::SetMarketingPermission(p, 3, choice);
        };
    };
    EXPECT_EQ(runOver({2}, permit(0)), std::make_pair(1, 0));
    EXPECT_EQ(stored("PERMITMARKET", 21, "COMMUNICATION", "COMMNO"), "Y");
    EXPECT_EQ(stored("PERMITMARKET", 22, "COMMUNICATION", "COMMNO"), "N");
    // The primary e-mail already says Yes, but one entry that still changes is enough for the
    // profile to count as modified.
    EXPECT_EQ(runOver({2}, permit(2)), std::make_pair(1, 0));
    EXPECT_EQ(stored("PERMITMARKET", 22, "COMMUNICATION", "COMMNO"), "Y");
    // Nothing left to change: skipped.
    EXPECT_EQ(runOver({2}, permit(2)), std::make_pair(0, 1));

    // An empty pattern deletes every travel category of a vendor.
    for (int category : {1, 3})
        run(QStringLiteral("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (3, %1, 1)")
                .arg(category));
    // The client in second place has no travel categories to set and is skipped; the vendor loses
    // both of its rows.
    EXPECT_EQ(runOver({3, 1}, [](TdmProfileClient &p, const RecordStep &) {
                  return ProfileSetValue::SetVendorTravelCategories(p, {false, false, false});
              }),
              std::make_pair(1, 1));
    EXPECT_EQ(value("select count(*) from PROFILETRVLCAT").toInt(), 0);
    EXPECT_EQ(runOver({3}, [](TdmProfileClient &p, const RecordStep &) {
                  // The position in the pattern gives the category: place 0 stands for category 1,
                  // so {false, true} leaves the vendor with category 2 alone.
                  return ProfileSetValue::SetVendorTravelCategories(p, {false, true});
              }),
              std::make_pair(1, 0));
    EXPECT_EQ(value("select TRAVELCATEGORY_LINKNO from PROFILETRVLCAT where PROFILE_LINKNO = 3").toInt(), 2);
}

// ---------------------------------------------------------------------------
// Exchange

TEST_F(GlobalModifyTest, ExchangePairsSwapTheirValues)
{
    seedProfile(1, "I", "Swap");
    // One text is empty and another null on purpose, so the second case can show that exchanging
    // the two does not turn one into the other.
    setColumn(1, QStringLiteral("FIRSTNAME = 'Ann', LASTNAME = 'Lee', ADDITIONALNAME = '', SALUTATION = null"));
    seedAddress(31, 1, {1}, "1 Main St");
    run("update ADDRESS set CITY = 'Leeds', ADDRESS2 = 'Flat 2' where ADDRESSNO = 31");

    struct Case
    {
        const char *name;
        GlobalModifyRun::Change change;
        std::vector<std::pair<QString, const char *>> expected;
    };
    // Passed to stored() in place of a column, so address values can be checked with the same
    // helper as profile columns.
    const auto addressCity = QStringLiteral("(select CITY from ADDRESS where ADDRESSNO = 31)");
    const auto address1 = QStringLiteral("(select ADDRESS1 from ADDRESS where ADDRESSNO = 31)");
    const auto address2 = QStringLiteral("(select ADDRESS2 from ADDRESS where ADDRESSNO = 31)");
    // The cases run one after the other on the same profile and address, so each starts from what
    // the one before left. The third needs the additional name to be still empty: it then takes
    // "Leeds" from the city, and the city becomes empty.
    const std::vector<Case> cases = {
        {"two profile columns",
         [](TdmProfileClient &p, const RecordStep &) {
             return ProfileExchange::ExchangeProfileFields(p, QStringLiteral("FIRSTNAME"), QStringLiteral("LASTNAME"));
         },
         {{QStringLiteral("FIRSTNAME"), "Lee"}, {QStringLiteral("LASTNAME"), "Ann"}}},
        {"an empty text and a null stay as they are",
         [](TdmProfileClient &p, const RecordStep &) {
             return ProfileExchange::ExchangeProfileFields(p, QStringLiteral("ADDITIONALNAME"), QStringLiteral("SALUTATION"));
         },
         {{QStringLiteral("ADDITIONALNAME"), ""}, {QStringLiteral("SALUTATION"), "<null>"}}},
        {"the additional name with a primary address column",
         [](TdmProfileClient &p, const RecordStep &) {
             return ProfileExchange::ExchangeAdditionalNameWithAddress(p, QStringLiteral("CITY"));
         },
         {{QStringLiteral("ADDITIONALNAME"), "Leeds"}, {addressCity, ""}}},
        {"two address columns",
         [](TdmProfileClient &p, const RecordStep &) {
             // The 1 is the address type and matches the {1} given to seedAddress above.
             return ProfileExchange::ExchangeAddressFields(p, 1, QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"));
         },
         {{address1, "Flat 2"}, {address2, "1 Main St"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must count as modified, the one with the empty text and the null included,
        // although its values look the same afterwards.
        EXPECT_EQ(runOver({1}, c.change), std::make_pair(1, 0));
        for (const auto &[column, expected] : c.expected)
            EXPECT_EQ(stored(column, 1), QLatin1String(expected)) << column.toStdString();
        EXPECT_EQ(stored("MODIFYBY", 1), "AGENT1");
    }
}

TEST_F(GlobalModifyTest, MoreFieldsExchangeWithNeitherOneOrBothRows)
{
    seedProfile(1, "I", "Neither");
    seedProfile(2, "C", "Only first");
    seedProfile(3, "A", "Both");
    seedMoreField(21, 2, 1, "red");
    seedMoreField(31, 3, 1, "tea");
    seedMoreField(32, 3, 2, "coffee");
    // With neither row nothing is written, yet the profile still counts as modified. With one row,
    // that row moves to the other category and keeps its text. With both, the rows stay in their
    // categories and their texts change places.
    EXPECT_EQ(runOver({1, 2, 3}, [](TdmProfileClient &p, const RecordStep &) {
                  return ProfileExchange::ExchangeMoreFields(p, 1, 2);
              }),
              std::make_pair(3, 0));
    EXPECT_EQ(value("select count(*) from PROFMOREFIELD where PROFILE_LINKNO = 1").toInt(), 0);
    // Row 21 started in category 1; the same row is found again under category 2, so it was moved
    // and not deleted and written anew.
    EXPECT_EQ(stored("MOREFIELDCAT_LINKNO", 21, "PROFMOREFIELD", "PROFMOREFIELDNO"), "2");
    EXPECT_EQ(stored("FIELDVALUE", 31, "PROFMOREFIELD", "PROFMOREFIELDNO"), "coffee");
    EXPECT_EQ(stored("FIELDVALUE", 32, "PROFMOREFIELD", "PROFMOREFIELDNO"), "tea");
}

TEST_F(GlobalModifyTest, TheThreeRefusalsOfAnExchange)
{
    TColItem first;
    first.DisplayText = QStringLiteral("MOREFIELDSTABLE 1: Golf");
    first.TableName = QStringLiteral("MOREFIELDSTABLE1");
    // A full copy of the first item, so the third check below compares two equal fields. Only
    // after that does the second get a category of its own.
    TColItem second = first;
    EXPECT_EQ(ProfileExchange::ValidateExchange(&first, nullptr), "Exchange With field is required.");
    EXPECT_EQ(ProfileExchange::ValidateExchange(nullptr, &second), "Exchange With field is required.");
    EXPECT_EQ(ProfileExchange::ValidateExchange(&first, &second), "Exchange With fields cannot be the same.");
    second.DisplayText = QStringLiteral("MOREFIELDSTABLE 2: Diet");
    second.TableName = QStringLiteral("MOREFIELDSTABLE2");
    // An empty answer means that the exchange may go ahead; any other text is the message for the
    // user.
    EXPECT_EQ(ProfileExchange::ValidateExchange(&first, &second), "");

    TMoreFieldsCats categories;
    for (int n : {1, 2}) {
        auto category = std::make_unique<TMoreFieldsCat>(n);
        // The lengths differ at first, 20 and 30. A longer text might not fit the other category
        // after an exchange, so the pair is refused until both limits agree.
        category->SetMaxLength(n == 1 ? 20 : 30);
        categories.Add(std::move(category));
    }
    EXPECT_EQ(ProfileExchange::CanExchangeMoreFields(first, second, categories),
              "Profile More Fields can only be exchanged if the Format Type and Max Length properties are the same.");
    // GetItems counts from 0, so item 1 is category 2. With both lengths at 20 the same pair is
    // accepted.
    categories.GetItems(1)->SetMaxLength(20);
    EXPECT_EQ(ProfileExchange::CanExchangeMoreFields(first, second, categories), "");
}

// ---------------------------------------------------------------------------
// Rights, other saves and Cancel

TEST_F(GlobalModifyTest, ProfilesTheLoginMayNotWriteAreSkippedUnchanged)
{
    seedProfile(1, "C", "Company One");
    seedProfile(2, "I", "Client");
    seedProfile(3, "C", "Company Two");
    const auto setTitle = [](TdmProfileClient &p, const RecordStep &step) {
        return ProfileSetValue::SetProfOrTravelerField(p, step, QStringLiteral("PROFILE"), QStringLiteral("SALUTATION"),
                                                       QStringLiteral("Dear all"));
    };
    // Only the client between the two companies is changed, which shows that a refused profile is
    // passed over without ending the run.
    EXPECT_EQ(runOver({1, 2, 3}, setTitle, rights(QStringLiteral("C"))), std::make_pair(1, 2));
    EXPECT_EQ(stored("SALUTATION", 1), "<null>");
    EXPECT_EQ(stored("SALUTATION", 3), "<null>");
    EXPECT_EQ(stored("SALUTATION", 2), "Dear all");
}

TEST_F(GlobalModifyTest, AProfileSavedElsewhereAfterTheLoadIsSkippedAndKeepsThatSave)
{
    seedProfile(1, "I", "Busy");
    seedProfile(2, "I", "Quiet");
    // A second module with its own data sets plays the other window, so its save does not touch
    // what the run has loaded.
    auto other = newModule();
    const auto change = [&other](TdmProfileClient &p, const RecordStep &step) {
        // The run calls this function after loading the profile and before saving it, so a save
        // made here falls between the two. It is done for profile 1 only, which leaves profile 2
        // as the undisturbed one.
        if (step.key == 1) {
            // Another window saves the profile between the run's load and its save.
            other->LoadProfile(1, false);
            DataSet &main = other->GetMainQueryDataset();
            main.edit();
            main.fieldByName(QStringLiteral("SALUTATION")).setAsString(QStringLiteral("Other save"));
            main.post();
            other->ApplyProfileUpdates();
        }
        // The change is still made and reported for profile 1, so the skip comes from the run's
        // own save being refused and not from the change function.
        return ProfileSetValue::SetProfOrTravelerField(p, step, QStringLiteral("PROFILE"), QStringLiteral("SALUTATION"),
                                                       QStringLiteral("Run"));
    };
    RecordPlan plan = planOf({1, 2});
    GlobalModifyRun run(*m_module, rights());
    run.Run(plan, change);
    EXPECT_EQ(run.Modified(), 1);
    EXPECT_EQ(run.Skipped(), 1);
    // A save that fails is counted as skipped and leaves its message here, and the run goes on:
    // profile 2 is still written.
    EXPECT_FALSE(run.FirstError().isEmpty());
    EXPECT_EQ(stored("SALUTATION", 1), "Other save");
    EXPECT_EQ(stored("SALUTATION", 2), "Run");
}

TEST_F(GlobalModifyTest, CancelEndsAWorkerRunAfterTheRecordInHand)
{
    // A single statement block creates all 2000 profiles. The number is large so that plenty of
    // work is left when the run is cancelled after the third record.
    run("execute block as declare i integer = 1; begin while (i <= 2000) do begin "
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (:i, 'I', 'P' || :i, 1); "
        "i = i + 1; end end");
    QList<qint64> keys;
    for (qint64 key = 1; key <= 2000; ++key)
        keys << key;
    RecordPlan plan = planOf(keys);
    GlobalModifyRun run(*m_module, rights());
    // Both variables are atomic because the handlers below run on the worker's thread while the
    // test reads them on its own.
    std::atomic<int> reports = 0;
    std::atomic<bool> finished = false;
    // A direct connection calls the handler at once in the thread that sends the signal. The test
    // runs no event loop, so a queued call would not arrive, and the cancel has to take effect
    // before the next record starts.
    QObject::connect(&run, &GlobalModifyRun::Progress, &run, [&](int, int) {
        // Progress comes once for each record, so cancelling in the third report leaves exactly
        // three profiles modified.
        if (++reports == 3)
            run.Cancel();
    }, Qt::DirectConnection);
    QObject::connect(&run, &GlobalModifyRun::Finished, &run, [&](bool cancelled) {
        EXPECT_TRUE(cancelled);
        finished = true;
    }, Qt::DirectConnection);
    run.Start(plan, [](TdmProfileClient &p, const RecordStep &step) {
        return ProfileSetValue::SetProfOrTravelerField(p, step, QStringLiteral("PROFILE"), QStringLiteral("SALUTATION"),
                                                       QStringLiteral("Run"));
    });
    // Must come before the checks, since the counts are final only when the worker has ended. It
    // also keeps the plan, the run and the captured variables alive until then.
    run.Wait();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(run.Modified(), 3);
    // The database agrees with the counter: the three finished records stay saved, so cancelling
    // does not take them back.
    EXPECT_EQ(value("select count(*) from PROFILE where SALUTATION = 'Run'").toInt(), 3);
}

TEST_F(GlobalModifyTest, MarketingPermissionFallsBackToThePrimaryTravelerAndReachesAddresses)
{
    seedProfile(1, "I", "Family");
    seedComm(11, 1, 0, 3, "own@x.test", 1, "Y");
    run("update COMMUNICATION set PERMITMARKET = 'Y' where COMMNO = 11");
    seedTraveler(21, "PRIMARY/TRAVELER", 1, "Y", 1);
    seedTraveler(22, "OTHER/TRAVELER", 1, "N", 2);
    // The owner is given by two numbers, the profile and the traveler, with 0 for the one that
    // does not apply: this e-mail belongs to traveler 21, the primary one.
    seedComm(31, 0, 21, 3, "primary@x.test", 1, "Y");
    seedComm(32, 0, 22, 3, "other@x.test", 1, "Y");
    seedAddress(41, 1, {1});
    seedAddress(42, 1, {2});
    const auto permit = [](int commType, int choice) {
        // Here the communication type varies as well: 3 stands for e-mails and 0 for the
        // addresses.
        return [commType, choice](TdmProfileClient &p, const RecordStep &) {
            return ProfileSetValue::SetMarketingPermission(p, commType, choice);
        };
    };
    const auto permitted = [](qint64 commNo) { return stored("PERMITMARKET", commNo, "COMMUNICATION", "COMMNO"); };

    // The profile's own primary e-mail already says Yes: the primary traveler's primary e-mail is changed.
    EXPECT_EQ(runOver({1}, permit(3, 0)), std::make_pair(1, 0));
    EXPECT_EQ(permitted(31), "Y");
    // The other traveler's e-mail is a primary one too, but its traveler is not, so the fallback
    // does not reach it.
    EXPECT_EQ(permitted(32), "N");
    // All profile and traveler e-mails.
    EXPECT_EQ(runOver({1}, permit(3, 5)), std::make_pair(1, 0));
    EXPECT_EQ(permitted(11), "N");
    EXPECT_EQ(permitted(31), "N");
    EXPECT_EQ(permitted(32), "N");
    // The primary address only, then every address.
    EXPECT_EQ(runOver({1}, permit(0, 0)), std::make_pair(1, 0));
    EXPECT_EQ(stored("PERMITMARKET", 41, "ADDRESS", "ADDRESSNO"), "Y");
    // Address 42 is not of the primary type, so choice 0 leaves it alone; choice 2 then reaches
    // it, and address 41 already says Yes.
    EXPECT_EQ(stored("PERMITMARKET", 42, "ADDRESS", "ADDRESSNO"), "N");
    EXPECT_EQ(runOver({1}, permit(0, 2)), std::make_pair(1, 0));
    EXPECT_EQ(stored("PERMITMARKET", 42, "ADDRESS", "ADDRESSNO"), "Y");
    // The order of these texts is what gives the choice numbers their meaning, so index 2 must
    // stay "All Profile Address set to - Yes". A new text in the middle would shift the choices
    // after it.
    EXPECT_EQ(ProfileSetValue::PermitMarkItems(QStringLiteral("Address"), false),
              QStringList({"Primary Address set to - Yes", "Primary Address set to - No", "All Profile Address set to - Yes",
                           "All Profile Address set to - No"}));
}
