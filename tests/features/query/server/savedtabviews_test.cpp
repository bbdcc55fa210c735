/*
 * Feeds stored filter streams to five kinds of tab and compares the SQL built from each with a
 * recorded statement. For each entry of SavedViews a build function sets up a SavedTab manager,
 * lets loaded read the stream and check that it writes back unchanged, then has the tab's SQL
 * class add joins and criteria to a generator. The written helper flattens that generator into one
 * string, which the parameterized test compares exactly. Loading has to come before the SQL is
 * built, as the criteria come from the loaded values.
 */
#include "features/query/model/managerquerybuffer.h"
#include "features/activities/server/activitytabsql.h"
#include "features/profiles/server/cardstabsql.h"
#include "features/profiles/server/communtabsql.h"
#include "features/profiles/server/profgeninfotabsql.h"
#include "features/rescards/server/rescardtabsql.h"

#include <gtest/gtest.h>

#include <ostream>

// Filters saved as views by an earlier build of the program: each stream was
// written by the tab alone in its manager, and the statement beside it is the
// one that build made from it. A view kept in a database must still read and
// select the same rows.

namespace {

// A manager holding a single tab, so the stream contains that tab's values and no others. AddTab
// receives the address of a member and is called in the constructor body, when both the tab and
// the manager type are set. One template serves the five tabs because each can be built from the
// manager pointer alone.
template<typename Tab>
class SavedTab : public TManagerQueryBuffer
{
public:
    explicit SavedTab(TOriginalManagerType type) : m_type(type) { AddTab(&tab); }
    Tab tab{this};
    TOriginalManagerType GetMyManagerType() const override { return m_type; }
    QString GetTitle() const override { return {}; }
    void GetTabClassNames(QStringList &names) const override { names << tab.ClassName(); }
    QString GetAllRecordsCaption() const override { return {}; }

private:
    TOriginalManagerType m_type;
};

/// The joins and criteria as the tab wrote them, before the join optimizer orders them.
QString written(TKSPlusSQLGenerator &g)
{
    // The word WHERE is added even when there are no criteria, so an empty generator yields "
    // WHERE " and not an empty string. Joins are separated by blanks, conditions by AND, both in
    // the order they were added.
    return g.From().Items().join(u' ') + QStringLiteral(" WHERE ") + g.Where().Items().join(QStringLiteral(" AND "));
}

// Returns a reference to the tab inside the buffer, so the buffer has to stay alive as long as the
// result is used. The callers keep it as a local variable for that reason.
template<typename Tab>
Tab &loaded(SavedTab<Tab> &buffer, const char *hex)
{
    const QByteArray stream = QByteArray::fromHex(hex);
    buffer.LoadFromStream(stream);
    // EXPECT is used and not ASSERT, which cannot be used in a function that returns a value.
    // After a mismatch the SQL is still built and compared, so one run shows both failures.
    EXPECT_EQ(buffer.SaveToStream(), stream) << "the view no longer writes back as it was read";
    return buffer.tab;
}

// One recorded view. The key becomes part of the test's name and so has to be unique and made of
// letters, digits or underscores; the free wording goes into name. The stream is hex text, and
// build is the function for the tab that wrote it.
struct SavedView
{
    const char *key;
    const char *name;
    const char *stream;
    const char *sql;
    QString (*build)(const char *stream);
};

// GoogleTest finds this overload through the namespace of SavedView and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const SavedView &view, std::ostream *os)
{
    *os << view.name;
}

QString cardsSql(const char *stream)
{
    SavedTab<TCardsTabBuffer2> b(omtProfile);
    const CardsTabSql sql(loaded(b, stream));
    TKSPlusSQLGenerator g;
    // The aliases are part of the recorded statement: P and CC have to be the same in both calls
    // and match the expected text, or the criteria would refer to a table the join does not name.
    sql.BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("CCPP"), QStringLiteral("CC"), false);
    sql.BuildWhere(g, QStringLiteral("P"), QStringLiteral("CC"));
    return written(g);
}

QString communSql(const char *stream)
{
    SavedTab<TCommunTabBuffer2> b(omtProfile);
    const CommunTabSql sql(loaded(b, stream));
    TKSPlusSQLGenerator g;
    // Here C names the communication table in the join and again in the criteria. The alias PPC
    // does not occur in the statement expected for this view.
    sql.BuildFromJoin1(g, false, QStringLiteral("P"), QStringLiteral("PPC"), QStringLiteral("C"));
    sql.BuildWhere3(g, QStringLiteral("C"));
    return written(g);
}

QString activitySql(const char *stream)
{
    SavedTab<TActivityTabBuffer2> b(omtProfile);
    TActivityTabBuffer2 &tab = loaded(b, stream);
    // The login is given after the load and before the SQL object is made, so it is in place when
    // the criteria are built. This is why the tab is held by a non-const reference here.
    tab.MyLogin = {QStringLiteral("AGENT1"), 0, false};
    const ActivityTabSql sql(tab);
    TKSPlusSQLGenerator g;
    // Criteria are added only if the join step reports true. Were it to report false, the result
    // would lack the conditions on AC and the comparison would fail.
    if (sql.BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("AC"), QStringLiteral("D"), false, false))
        sql.BuildWhere(g, QStringLiteral("P"), QStringLiteral("AC"), QStringLiteral("D"));
    return written(g);
}

QString genInfoSql(const char *stream)
{
    SavedTab<TProfGenInfoTabBuffer2> b(omtProfile);
    ProfGenInfoTabSql sql(loaded(b, stream));
    TKSPlusSQLGenerator g;
    // Joins go in first, then the criteria. In the expected statement the city test appears in
    // both: once in the ON part of the address join, and once in WHERE, where it drops profiles
    // without a matching address.
    sql.BuildFromJoin2(g, {}, {});
    ProfGenInfoTabSql::Added added;
    sql.BuildWhere(g, QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("AD"), QStringLiteral("SD"),
                   QStringLiteral("PTC"), QStringLiteral("TG"), added, false);
    return written(g);
}

QString resCardSql(const char *stream)
{
    SavedTab<TResCardTabBuffer2> b(omtProfile);
    const ResCardTabSql sql(loaded(b, stream));
    TKSPlusSQLGenerator g;
    sql.BuildFromJoin1(g, ResCardAliases::Managers(), {});
    // Both calls take their aliases from Managers(), which keeps them in step. Unlike the other
    // four, this statement starts with the table RESCARD itself and ties it to the profile in
    // WHERE, by P.PROFILENO=RC.PROFILE_LINKNO.
    sql.BuildWhere(g, ResCardAliases::Managers());
    return written(g);
}

// Streams and statements are fixed records and belong together; generating them anew from the
// present code would make the comparison prove nothing about older views. Long strings are split
// into adjacent literals that join into one, so a blank at the end of a piece is part of the SQL.
// The values can be followed in the statements: the miles range gives BETWEEN 1000 AND 5000, the
// res card numbers BETWEEN 100 AND 200, and texts compared through UPPER are themselves in upper
// case, such as 'AME'.
const SavedView SavedViews[] = {
    {"Cards", "Cards: a card type list, issued by and approx. miles",
     "09020102020200060b43726564697420436172640200060e4672657175656e7420466c79657202010200020002000200"
     "12000000001200000000120000000012000000000500000000000000fa084006043130303005000000000000409c0b40"
     "06043530303005000000000000000000001200000000050000000000000000000012000000000603416d65020c020002"
     "000200020002000201020002070200",
     "LEFT JOIN CC CC ON P.PROFILENO=CC.PROFILE_LINKNO WHERE CC.CCNO+0>0 AND CC.CARDTYPE_LINKNO IN (0,1) "
     "AND UPPER(CC.ISSUEDBY) STARTING WITH 'AME' AND CC.FFMILES BETWEEN 1000 AND 5000",
     cardsSql},
    {"Communications", "Communications: e-mail containing a text, marketing permitted",
     "09080203020302010806076578616d706c6512000000001200000000120000000012000000000200020802010200",
     "LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO WHERE C.COMMNO+0>0 AND C.PERMITMARKET='Y' "
     "AND C.COMMTYPE_LINKNO=3 AND C.COMMVALUEUPPER CONTAINING 'EXAMPLE'",
     communSql},
    {"Activities", "Activities: reminders of one user starting with a description",
     "0902010200090808120000000012000000000200120000000012000000000201020006064147454e5431020002000200"
     "0200020002000200020002001200000000120000000002010200060443616c6c0200120000000002ff02000200120000"
     "0000120000000002000200020102000200020002000207020002001200000000",
     "LEFT JOIN ACTIVITY AC ON P.PROFILENO=AC.PROFILE_LINKNO WHERE AC.ACTIVITYNO+0>0 AND "
     "AC.ACTTYPE_LINKNO+0=0 AND AC.USERNAME='AGENT1' AND AC.SUBJECTUPPER STARTING WITH 'CALL'",
     activitySql},
    {"GeneralInformation", "General information: leisure, a last name and a primary address city",
     "09020002010200050000000000000000000012000000000500000000000000000000120000000012000000000605536d"
     "697468120000000012000000000200020012000000001200000000020009080808080200020008120000000012000000"
     "001200000000020102000606426f73746f6e020002000200020002000200020012000000000200081200000000020002"
     "001200000000020012000000001200000000120000000005000000000000000000001200000000050000000000000000"
     "000012000000000200120000000012000000000200020012000000000200020012000000001200000000120000000002"
     "ff0200120000000012000000001200000000120000000002000200120000000012000000000200020002000200020102"
     "000200020002000200020702000200020002000200020002000201020002000200020002000200020002000200020002"
     "000200020002000200020002000200020002000200",
     "LEFT JOIN ADDRINSTANCE AD ON AD.PROFILE_LINKNO=P.PROFILENO LEFT JOIN ADDRESS A ON "
     "A.ADDRESSNO=AD.ADDRESS_LINKNO AND UPPER(A.CITY)='BOSTON' WHERE P.PROFILETYPE_LINKCODE||''='I' AND "
     "UPPER(P.LASTNAME) STARTING WITH 'SMITH' AND P.ISACTIVE='Y' AND A.ADDRESSNO+0>0 AND "
     "UPPER(A.CITY)='BOSTON' AND (AD.ADDRTYPE_LINKNO IN (1))",
     genInfoSql},
    {"ResCards", "Res Cards: a trip name, a res card number range and a confirmation number",
     "090201120000000012000000001200000000120000000012000000001200000000020002000200020002000200020002"
     "000606416c61736b611200000000020002000200120000000002ff0200020002000200120000000002ff120000000012"
     "000000000604414231321200000000120000000002000200020002000200020002000200050000000000000000000012"
     "000000000500000000000000000000120000000005000000000000000000001200000000050000000000000000000012"
     "000000000500000000000000000000120000000005000000000000000000001200000000020002000200020012000000"
     "001200000000120000000012000000000200020002ff1200000000120000000012000000001200000000120000000012"
     "00000000020002001200000000120000000012000000001200000000120000000002ff02000200020002000207020002"
     "000200020002010200020002000200020002000200020002000200020002000200020002000200020002000200020002"
     "000200020012000000000200020002000200020002000200020002000200050000000000000000000012000000000500"
     "000000000000000000120000000005000000000000000000001200000000050000000000000000000012000000000500"
     "000000000000000000120000000005000000000000000000001200000000050000000000000000000012000000000500"
     "000000000000000000120000000005000000000000000000001200000000050000000000000000000012000000000500"
     "0000000000000000001200000000050000000000000000000012000000000200020002010500000000000000c8054006"
     "033130300500000000000000c80640060332303012000000001200000000050000000000000000000012000000000500"
     "000000000000000000120000000002001200000000020012000000000200020002000200120000000012000000001200"
     "00000012000000001200000000120000000002000200",
     "RESCARD RC LEFT JOIN RESCARDRESERVATION RV ON RC.RESCARDNO=RV.RESCARD_LINKNO WHERE "
     "P.PROFILENO=RC.PROFILE_LINKNO AND RC.RESCARDNO BETWEEN 100 AND 200 AND UPPER(RC.TRIPTITLE) STARTING "
     "WITH 'ALASKA' AND RV.RESERVATIONNO IS NOT NULL AND UPPER(RV.CONFIRMATIONNUMBER)='AB12'",
     resCardSql},
};

// Adds nothing of its own; TEST_P needs a fixture class that carries the parameter type.
class SavedTabViewTest : public ::testing::TestWithParam<SavedView>
{
};

TEST_P(SavedTabViewTest, a_view_saved_earlier_reads_back_and_selects_as_it_did)
{
    const SavedView &view = GetParam();
    // The call to build also runs the write-back check in loaded, so one entry can fail here in
    // two ways. The SQL is compared character by character, including the order of joins and
    // conditions.
    EXPECT_EQ(view.build(view.stream), QString::fromLatin1(view.sql)) << view.name;
}

// Without the name function the instances would only be numbered. With it a failing entry is named
// by its key, for example one ending in "/Cards".
INSTANTIATE_TEST_SUITE_P(Tabs, SavedTabViewTest, ::testing::ValuesIn(SavedViews),
                         [](const ::testing::TestParamInfo<SavedView> &info) { return std::string(info.param.key); });

} // namespace
