/*
 * Checks the filter tabs of a ProfileFilterBuffer by comparing exact text. A test sets fields on
 * one tab buffer, and the matching Sql class turns them into joins and conditions collected in a
 * TKSPlusSQLGenerator. The buffers are also written out as summary lines, as a positional stream
 * and as data set rows, and some are read back into a fresh buffer. Joins and conditions meet
 * through the aliases passed in, so a test gives both calls the same ones. The SQL is compared as
 * strings and not run here, so spacing, order and embedded comments count.
 */
#include "features/profiles/server/profilefilterbuffer.h"

#include "features/query/model/filerstream.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace proffilter;

// commType is a position in the tab's own list, not the COMMTYPE_LINKNO that reaches the SQL: 1
// gives 2, 2 gives 1, 3 stays 3, and 6 gives type 5 with subtype 1. The expected conditions stand
// in the order in which BuildWhere3 adds them, with the validity or permission test before the
// type.
TEST(CommunTabBufferTest, criteria_become_items_on_the_communication_alias)
{
    const struct
    {
        const char *label;
        std::function<void(TCommunTabBuffer2 &)> set;
        QStringList where;
        // What g.ManagerOverride must be afterwards. The cases that search for a phone or fax
        // number end with moNone, while the e-mail search leaves moProfile in place.
        TManagerOverride override;
    } cases[] = {
        {"phone is type 2", [](auto &t) { t.commType = 1; }, {"C.COMMNO+0>0", "C.COMMTYPE_LINKNO=2"}, moProfile},
        {"fax is type 1", [](auto &t) { t.commType = 2; }, {"C.COMMNO+0>0", "C.COMMTYPE_LINKNO=1"}, moProfile},
        {"country and area",
         [](auto &t) {
             // Country and area code are enough for a prefix, '+1 (305)', so the condition is
             // STARTING WITH.
             t.commType = 1;
             t.cc = "1";
             t.ac = "305";
         },
         {"C.COMMNO+0>0", "C.COMMTYPE_LINKNO=2", "C.COMMVALUEUPPER STARTING WITH '+1 (305)'"}, moNone},
        {"all three parts",
         [](auto &t) {
             t.commType = 1;
             t.cc = "1";
             t.ac = "305";
             t.ps = "555";
         },
         {"C.COMMNO+0>0", "C.COMMTYPE_LINKNO=2", "C.COMMVALUEUPPER STARTING WITH '+1 (305) 555'"}, moNone},
        {"number only", [](auto &t) {
             t.commType = 2;
             // Without the codes there is no known prefix, so the number is looked for behind the
             // closing bracket of the area code: ') 555'.
             t.ps = "555";
         },
         {"C.COMMNO+0>0", "C.COMMTYPE_LINKNO=1", "C.COMMVALUEUPPER CONTAINING ') 555'"}, moNone},
        {"facebook is type 5 and network 1",
         [](auto &t) {
             t.commType = 6;
             // markPermit 2 becomes PERMITMARKET='N' for this network. The phone case below sets
             // the same field and gets no such condition.
             t.markPermit = 2;
         },
         {"C.COMMNO+0>0", "C.PERMITMARKET='N'", "C.COMMTYPE_LINKNO=5", "C.SOCMEDSUBTYPE_LINKNO=1"}, moProfile},
        {"all social media is only the type", [](auto &t) { t.commType = 5; },
         {"C.COMMNO+0>0", "C.COMMTYPE_LINKNO=5"}, moProfile},
        {"no permission test on a phone",
         [](auto &t) {
             t.commType = 1;
             t.markPermit = 1;
             // A phone drops this flag as well as markPermit: neither ISVALID nor PERMITMARKET
             // shows up among its conditions.
             t.commInvalid = true;
         },
         {"C.COMMNO+0>0", "C.COMMTYPE_LINKNO=2"}, moProfile},
        {"e-mail invalid, primary, entry and description",
         [](auto &t) {
             t.commType = 3;
             t.commInvalid = true;
             t.commPrimary = true;
             // Entry and description are compared in upper case, so 'gmail' has to reach the SQL
             // as 'GMAIL' and 'home' as 'HOME'.
             t.comm1 = "gmail";
             t.commEntryOp = foContains;
             t.commDesc1 = "home";
             t.commDescOp = foEqual;
         },
         {"C.COMMNO+0>0", "C.ISVALID='N'", "C.COMMTYPE_LINKNO=3", "C.ISPRIMARY='Y'",
          "C.COMMVALUEUPPER CONTAINING 'GMAIL'", "UPPER(C.DESCRIPTION)='HOME'"},
         moProfile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A new buffer per case keeps the fields set by one lambda out of the next case.
        ProfileFilterBuffer b;
        b.commun.mainFilterType = 1;
        c.set(b.commun);
        TKSPlusSQLGenerator g;
        // Set before the call, so that moNone afterwards proves the override was cleared by
        // BuildWhere3.
        g.ManagerOverride = moProfile;
        EXPECT_TRUE(CommunTabSql(b.commun).BuildWhere3(g, "C"));
        EXPECT_EQ(g.Where().Items(), c.where);
        EXPECT_EQ(g.ManagerOverride, c.override);
    }
}

TEST(CommunTabBufferTest, join_forms)
{
    ProfileFilterBuffer b;
    TKSPlusSQLGenerator none;
    EXPECT_FALSE(CommunTabSql(b.commun).BuildFromJoin1(none, false, "P", "PPC", "C"));
    EXPECT_FALSE(CommunTabSql(b.commun).BuildFromJoin3(none, false, "P", "PP", "C"));
    // With true the join is made although nothing is filtered, and as a LEFT JOIN, so that
    // profiles without a communication stay in the result. The single From item checked next also
    // shows that the two refused calls above added nothing.
    EXPECT_TRUE(CommunTabSql(b.commun).BuildFromJoin1(none, true, "P", "PPC", "C"));
    EXPECT_EQ(none.From().Items(), QStringList{"LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO"});
    EXPECT_FALSE(CommunTabSql(b.commun).BuildWhere3(none, "C"));

    // Type 2 means "does not have". It needs no join: one NOT EXISTS covers the profile's own
    // communications and a second those of its travelers, so a match in either place rules the
    // profile out and From stays empty.
    b.commun.mainFilterType = 2;
    b.commun.commType = 3;
    TKSPlusSQLGenerator notHave;
    EXPECT_TRUE(CommunTabSql(b.commun).BuildFromJoin3(notHave, false, "P", "PP", "C"));
    EXPECT_EQ(notHave.Where().Items(),
              QStringList({"NOT EXISTS (SELECT M_C.COMMNO FROM COMMUNICATION M_C WHERE "
                           "M_C.PROFILE_LINKNO=P.PROFILENO AND M_C.COMMTYPE_LINKNO=3)",
                           "NOT EXISTS (SELECT M_C.COMMNO FROM PROFILEPASSENGER M_PP JOIN COMMUNICATION M_C ON "
                           "M_C.PASSENGER_LINKNO=M_PP.PASSENGER_LINKNO WHERE M_PP.PROFILE_LINKNO=P.PROFILENO AND "
                           "M_C.COMMTYPE_LINKNO=3)"}));
    EXPECT_TRUE(notHave.From().Items().isEmpty());

    b.commun.mainFilterType = 1;
    // With attachProfPass 1 the communications are reached through PROFILEPASSENGER. The join
    // picks the lowest matching COMMNO per profile, so a profile with several matching records
    // does not come out several times. The type test therefore sits inside the subquery, under the
    // M_ aliases, and Where keeps just the COMMNO test.
    b.commun.attachProfPass = 1;
    TKSPlusSQLGenerator traveler;
    CommunTabSql(b.commun).BuildFromJoin3(traveler, false, "P", "PP", "C");
    EXPECT_EQ(traveler.From().Items(),
              QStringList({"JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO",
                           "JOIN COMMUNICATION C ON PP.PASSENGER_LINKNO=C.PASSENGER_LINKNO AND C.COMMNO=(SELECT "
                           "MIN(M_C.COMMNO)+0 FROM PROFILEPASSENGER M_PP JOIN COMMUNICATION M_C ON "
                           "M_C.PASSENGER_LINKNO=M_PP.PASSENGER_LINKNO WHERE M_PP.PROFILE_LINKNO=P.PROFILENO AND "
                           "M_C.COMMNO+0>0 AND M_C.COMMTYPE_LINKNO=3)"}));
    EXPECT_EQ(traveler.Where().Items(), QStringList{"C.COMMNO+0>0"});
}

TEST(CommunTabBufferTest, summary_rows_and_stream)
{
    ProfileFilterBuffer b;
    b.commun.mainFilterType = 1;
    b.commun.commType = 1;
    b.commun.cc = "1";
    b.commun.ac = "305";
    b.commun.commInvalid = true;
    SummaryLines lines;
    b.commun.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(),
              QStringList({"Communication Filter Type: Does Have Communication Records with the following criteria",
                           "        Communication Type Is Equal to Phone",
                           "        Communication Entry Starts With \"+1 (305)\"", "        Invalid"}));

    QByteArray stream;
    TFilerWriter writer(stream);
    b.commun.SaveControlsToStream(writer);
    // The stream carries no field names, so the reads have to follow the write order exactly: a
    // Boolean, then the integers.
    TFilerReader reader(stream);
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadInteger(), 1);
    EXPECT_EQ(reader.ReadInteger(), 1) << "the type goes twice";

    // Rows that hold only a type and an entry load as "does have".
    DataSet rows;
    CreateControls(rows);
    b.commun.Reset();
    b.commun.commType = 3;
    b.commun.comm1 = "x@y";
    b.commun.commEntryOp = foEqual;
    b.commun.SaveControlsToDataSet(rows, 1);
    rows.first();
    while (!rows.eof()) {
        // Row 21100 is removed, so the mainFilterType found after loading has to follow from the
        // rows that are left. next() is called only in the other branch, because the loop counts
        // on deleteRow() leaving the cursor on the following row.
        if (rows.fieldByName("CONTROLID").asInteger() == 21100)
            rows.deleteRow();
        else
            rows.next();
    }
    rows.first();
    TCommunTabBuffer2 loaded(nullptr);
    loaded.ReadControlsFromDataSet(rows);
    EXPECT_EQ(loaded.mainFilterType, 1);
    EXPECT_EQ(loaded.comm1, "x@y");

    // Not having a record whose entry is not equal to a value would be a double negative, and the
    // buffer reports that operator as invalid.
    loaded.mainFilterType = 2;
    loaded.commEntryOp = foNotEqual;
    EXPECT_TRUE(loaded.GetHasInvalidFieldOp());
}

// The profile has two pairs of edition and segment: LS1 follows the columns ending in 1, and the
// market-as filter LS2 those ending in 2. The joins are left ones, so a profile without a matching
// segment keeps its row with SEGNUMBER null, which is what the blank filter looks for. In Any with
// an empty list becomes SEGNUMBER>0, that is, whatever segment there is.
TEST(LumrSegTabBufferTest, segments_join_the_agencys_edition)
{
    const struct
    {
        const char *label;
        std::function<void(TLumrSegTabBuffer2 &)> set;
        QStringList from;
        QStringList where;
    } cases[] = {
        {"own segment In Any",
         [](auto &t) {
             // The 7 in this list is a segment and ends up in IN (3,7). The 7 in LS1.PRIVLABELNO=7
             // is the agency's edition, which the other cases expect too.
             t.lumrSegNo = List({{"3", 3}, {"7", 7}});
             t.lumrSegOp = foInAny;
         },
         {"LEFT JOIN PRIVLABELSEGCODES LS1 ON P.PRIVLABEL_LINKNO1=LS1.PRIVLABELNO AND P.SEG_LINKNO1=LS1.SEGNUMBER AND "
          "LS1.PRIVLABELNO=7"},
         {"LS1.SEGNUMBER IN (3,7)"}},
        {"market-as blank", [](auto &t) { t.markAsSegOp = foIsBlank; },
         {"LEFT OUTER JOIN PRIVLABELSEGCODES LS2 ON P.PRIVLABEL_LINKNO2=LS2.PRIVLABELNO AND "
          "P.SEG_LINKNO2=LS2.SEGNUMBER AND LS2.PRIVLABELNO=7"},
         {"LS2.SEGNUMBER IS NULL"}},
        {"In Any of nothing", [](auto &t) { t.lumrSegOp = foInAny; },
         {"LEFT JOIN PRIVLABELSEGCODES LS1 ON P.PRIVLABEL_LINKNO1=LS1.PRIVLABELNO AND P.SEG_LINKNO1=LS1.SEGNUMBER AND "
          "LS1.PRIVLABELNO=7"},
         {"LS1.SEGNUMBER>0"}},
        {"NOT In Any",
         [](auto &t) {
             // A profile without a segment is not in the list either, but NOT IN yields unknown
             // for null. The added IS NULL part is what keeps such profiles in the result.
             t.lumrSegNo = List({{"3", 3}});
             t.lumrSegOp = foNotInAny;
         },
         {"LEFT JOIN PRIVLABELSEGCODES LS1 ON P.PRIVLABEL_LINKNO1=LS1.PRIVLABELNO AND P.SEG_LINKNO1=LS1.SEGNUMBER AND "
          "LS1.PRIVLABELNO=7"},
         {"(LS1.SEGNUMBER NOT IN (3) OR LS1.SEGNUMBER IS NULL)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ProfileFilterBuffer b;
        // A client type and the right are both needed before the tab adds any SQL; the next test
        // takes them away in turn.
        b.genInfo.profileTypes[TProfGenInfoTabBuffer2::Leisure] = true;
        b.lumrSeg.LumrSegAllowed = true;
        c.set(b.lumrSeg);
        TKSPlusSQLGenerator g;
        LumrSegTabSql(b.lumrSeg).BuildFromJoin(g, "P", "LS1", "LS2");
        LumrSegTabSql(b.lumrSeg).BuildWhere(g, "P", "LS1", "LS2");
        EXPECT_EQ(g.From().Items(), c.from);
        EXPECT_EQ(g.Where().Items(), c.where);
    }
}

TEST(LumrSegTabBufferTest, takes_part_only_for_clients_with_the_right)
{
    ProfileFilterBuffer b;
    b.genInfo.profileTypes[TProfGenInfoTabBuffer2::Agent] = true;
    b.lumrSeg.LumrSegAllowed = true;
    b.lumrSeg.lumrSegNo = List({{"3", 3}});
    b.lumrSeg.lumrSegOp = foInAny;
    // A criterion is set, yet the tab counts as untouched because the one type chosen is Agent.
    // Joins, conditions and saved rows must then stay empty as well.
    EXPECT_TRUE(b.lumrSeg.IsInitialState(false));
    TKSPlusSQLGenerator g;
    LumrSegTabSql(b.lumrSeg).BuildFromJoin(g, "P", "LS1", "LS2");
    LumrSegTabSql(b.lumrSeg).BuildWhere(g, "P", "LS1", "LS2");
    EXPECT_EQ(g.From().Count() + g.Where().Count(), 0);
    DataSet rows;
    CreateControls(rows);
    b.lumrSeg.SaveControlsToDataSet(rows, 1);
    EXPECT_EQ(rows.recordCount(), 0);

    // Agent stays chosen too, so a client type among several chosen types is enough.
    b.genInfo.profileTypes[TProfGenInfoTabBuffer2::Corporate] = true;
    b.lumrSeg.LumrSegAllowed = false;
    EXPECT_TRUE(b.lumrSeg.IsInitialState(false));
    b.lumrSeg.LumrSegAllowed = true;
    EXPECT_FALSE(b.lumrSeg.IsInitialState(false));
    SummaryLines lines;
    b.lumrSeg.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(), QStringList{"Partner Segment Number Is Equal to Any \"[3]\""});

    b.lumrSeg.SaveControlsToDataSet(rows, 1);
    // Segment 3 was saved above but is absent from this list of existing ones. Loading must stop
    // and name it instead of silently dropping the criterion.
    b.lumrSeg.LumrSegNoItemList = QList<qint64>{1, 2};
    rows.first();
    try {
        b.lumrSeg.ReadControlsFromDataSet(rows);
        FAIL() << "a deleted segment was loaded";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Segment Number 3 no longer exists");
    }
}

TEST(MoreFieldTabBufferTest, rows_are_the_profile_categories)
{
    ProfileFilterBuffer b;
    // ASSERT ends the test on a wrong size, because the lines below index the rows directly.
    ASSERT_EQ(b.moreFields.rows.size(), 3) << "the category without the profile bit is left out";
    // Row 1 is filled before row 0, yet SQL and summary still come out in row order.
    b.moreFields.rows[1].op = foStartsWith;
    b.moreFields.rows[1].text = "veg";
    b.moreFields.rows[0].op = foIsBlank;
    TKSPlusSQLGenerator g;
    // The last argument names the shown columns by zero-based row, so 2 joins MF2 for category 3
    // although that row has no criterion. MF0 and MF1 are joined for their filters, and MF2 adds
    // nothing to Where.
    MoreFieldTabSql(b.moreFields).BuildFromJoin(g, "P", "MF", "2\n");
    EXPECT_TRUE(MoreFieldTabSql(b.moreFields).BuildWhere(g, "MF"));
    EXPECT_EQ(g.From().Items(),
              QStringList({"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ PROFMOREFIELD MF0 ON MF0.MOREFIELDCAT_LINKNO+0 =1 AND "
                           "P.PROFILENO=MF0.PROFILE_LINKNO",
                           "LEFT JOIN PROFMOREFIELD MF1 ON P.PROFILENO=MF1.PROFILE_LINKNO AND MF1.MOREFIELDCAT_LINKNO+0=2",
                           "LEFT /*OUTER*/ JOIN /*EXCLUDE*/ PROFMOREFIELD MF2 ON MF2.MOREFIELDCAT_LINKNO+0 =3 AND "
                           "P.PROFILENO=MF2.PROFILE_LINKNO"}));
    EXPECT_EQ(g.Where().Items(), QStringList({"((MF0.FIELDVALUE IS NULL) OR (MF0.FIELDVALUE=''))",
                                              "UPPER(MF1.FIELDVALUE) STARTING WITH 'VEG'"}));
    SummaryLines lines;
    b.moreFields.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(), QStringList({"More Fields: Seat Is BLANK", "More Fields: Meal Starts With \"veg\""}));

    DataSet rows;
    CreateControls(rows);
    // A row without an operator is not saved, which leaves one record. Its name ends in the row
    // index, .1, and this is what leads the text back to rows[1] on loading.
    b.moreFields.rows[0].op = foNoOp;
    b.moreFields.SaveControlsToDataSet(rows, 1);
    ASSERT_EQ(rows.recordCount(), 1);
    rows.first();
    EXPECT_EQ(rows.fieldByName("CONTROLNAME").asString(), "MFMOREFIELDS.1");
    EXPECT_EQ(rows.fieldByName("CONTROLID").asInteger(), 15000);
    TMoreFieldTabBuffer2 loaded(nullptr);
    // The categories have to be set before the load, so that there is a row 1 to receive the text.
    loaded.SetCategories({{"Seat", 1}, {"Meal", 1}, {"Club", 1}});
    loaded.ReadControlsFromDataSet(rows);
    EXPECT_EQ(loaded.rows[1].text, "veg");
    EXPECT_EQ(loaded.rows[1].op, foStartsWith);

    rows.first();
    rows.edit();
    // The name still fits, but the id is no longer the 15000 the row was saved under. Such a row
    // must be refused, where the ZRD tab below steps over rows it does not know.
    rows.fieldByName("CONTROLID").setAsInteger(15001);
    rows.post();
    rows.first();
    EXPECT_THROW(loaded.ReadControlsFromDataSet(rows), Exception);
}

// Unlike the data set, the stream keeps a place for rows without a criterion: the row count first,
// then a text and an operator per row.
TEST(MoreFieldTabBufferTest, a_reset_stream_holds_empty_rows)
{
    ProfileFilterBuffer b;
    QByteArray stream;
    TFilerWriter writer(stream);
    b.moreFields.SaveControlsToStream(writer);
    TFilerReader reader(stream);
    EXPECT_EQ(reader.ReadInteger(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reader.ReadString(), QString());
        EXPECT_EQ(reader.ReadInteger(), 0);
    }
}

TEST(MoreFieldTabBufferTest, every_shown_column_is_joined_however_its_numbers_are_separated)
{
    // The column list ends each selected category's number with a carriage return.
    for (const QString &numbers : {QStringLiteral("0\r2"), QStringLiteral("0\n2\n"), QStringLiteral("0\r\n2")}) {
        // Row 1 is neither shown nor filtered, so it gets no join. The empty piece between a
        // carriage return and a line feed, or after a trailing line feed, must not count as a
        // column: read as 0, it would join MF0 twice.
        SCOPED_TRACE(numbers.toStdString());
        ProfileFilterBuffer b;
        TKSPlusSQLGenerator g;
        MoreFieldTabSql(b.moreFields).BuildFromJoin(g, "P", "MF", numbers);
        EXPECT_EQ(g.From().Items(),
                  QStringList({"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ PROFMOREFIELD MF0 ON MF0.MOREFIELDCAT_LINKNO+0 =1 AND "
                               "P.PROFILENO=MF0.PROFILE_LINKNO",
                               "LEFT /*OUTER*/ JOIN /*EXCLUDE*/ PROFMOREFIELD MF2 ON MF2.MOREFIELDCAT_LINKNO+0 =3 AND "
                               "P.PROFILENO=MF2.PROFILE_LINKNO"}));
    }
}

TEST(ZRDFieldsTabBufferTest, six_profile_columns)
{
    ProfileFilterBuffer b;
    EXPECT_TRUE(b.zrdFields.IsInitialState(false));
    DataSet rows;
    CreateControls(rows);
    b.zrdFields.SaveControlsToDataSet(rows, 1);
    EXPECT_EQ(rows.recordCount(), 0);
    QByteArray empty;
    TFilerWriter emptyWriter(empty);
    b.zrdFields.SaveControlsToStream(emptyWriter);
    TFilerReader emptyReader(empty);
    // All six texts come before the six operators, so the reads need two loops. The More Fields
    // stream alternates text and operator instead.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(emptyReader.ReadString(), QString());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(emptyReader.ReadInteger(), 0);

    b.zrdFields.fields[TZRDFieldsTabBuffer2::Notes] = {foContains, "vip"};
    b.zrdFields.fields[TZRDFieldsTabBuffer2::TravelPref] = {foIsBlank, {}};
    TKSPlusSQLGenerator g;
    EXPECT_TRUE(ZrdFieldsTabSql(b.zrdFields).BuildWhere(g, "P"));
    EXPECT_EQ(g.Where().Items(), QStringList({"UPPER(P.NOTES) CONTAINING 'VIP'", "(P.TRAVELPREF='' OR P.TRAVELPREF IS NULL)"}));
    SummaryLines lines;
    b.zrdFields.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(), QStringList({"VQZ Notes Contains \"vip\"", "VQZ Travel Preference Is BLANK"}));

    // The earlier save added nothing to this set, so it now holds just what this call writes.
    b.zrdFields.SaveControlsToDataSet(rows, 1);
    // A row of the group base and one of an unknown tag are stepped over.
    rows.insert();
    rows.fieldByName("CONTROLNAME").setAsString("X");
    rows.fieldByName("CONTROLID").setAsInteger(19000);
    rows.post();
    rows.first();
    TZRDFieldsTabBuffer2 loaded(nullptr);
    loaded.ReadControlsFromDataSet(rows);
    EXPECT_EQ(loaded.fields[TZRDFieldsTabBuffer2::Notes].text, "vip");
    EXPECT_EQ(loaded.fields[TZRDFieldsTabBuffer2::Notes].op, foContains);
    EXPECT_EQ(loaded.fields[TZRDFieldsTabBuffer2::TravelPref].op, foIsBlank);
}
