/*
 * Runs the duplicate search and the merge of two profiles through a live application server's TCP
 * channel. SetUp seeds four vendor profiles and one activity, starts the server, logs AGENT01 in
 * and prepares the search parameters as JSON text. The tests call server methods by name over that
 * one logged-in channel. They check the returned JSON, or read the tables directly to see what the
 * server really changed.
 */
#include "appserver/appserver.h"
#include "client/tcpappserverconnection.h"
#include "data/json/datasetjsonconverter.h"
#include "features/profiles/server/dupechecktypes.h"
#include "features/profiles/server/tdupecheckparams.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "common/failureof.h"

#include <QJsonDocument>

namespace dupeserved {

const qint64 Agency = 0;

// Sorts the profile numbers, so a comparison does not depend on the order in which the server
// returns the rows of a group.
QList<qint64> profilesOf(const QString &json)
{
    QList<qint64> numbers;
    DataSet rows;
    TDatasetJSONConverter::JSONToDataset(json, rows);
    for (rows.first(); !rows.eof(); rows.next())
        numbers << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace dupeserved

using namespace dupeserved;

/*
 * The duplicate search on the application server's channel: the parameters
 * and a level's filter streams go over, the statement is rebuilt there.
 */
class ProfileDupeSearchServedTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // There is no TearDown here, so rows left by an earlier run are cleared first, the
        // activity before the profiles it points to.
        run(QStringLiteral("delete from ACTIVITY where ACTIVITYNO=901"));
        run(QStringLiteral("delete from PROFILE where PROFILENO between 901 and 910"));
        seedUsers(Agency);
        // AGENT01 reads and writes vendor profiles, and deletes none.
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (201, 4, 0, 3, %1)")
                .arg(Agency));
        // All four share one NAME while LASTNAME splits them into 901, 902 and 903, 904. An
        // unfiltered search must therefore find four, and one filtered on Jones only two. ISACTIVE
        // is not set here; the merge test expects it to read Y.
        for (const auto &[no, last] : {std::pair{901, "Smith"}, {902, "Smith"}, {903, "Jones"}, {904, "Jones"}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
                               "values (%1, 'V', 'Zed Dupe Vendor', '%2', %3)")
                    .arg(no)
                    .arg(QLatin1String(last))
                    .arg(Agency));
        // The activity belongs to 902, the profile that gets merged away, so its link shows
        // whether a merge moved it to 901.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, AGENCY_LINKNO) values (901, 902, %1)")
                .arg(Agency));
        startServer(Agency);
        channel.Open(channelParams(m_server->port()));
        ASSERT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")))
                      .at(0)
                      .toInt(),
                  0);
        TDupeCheckParams p;
        p.SetVendType(true);
        // 15 is the length of 'Zed Dupe Vendor', the name the four profiles share.
        p.SetFullNameLen(15);
        params = QString::fromUtf8(QJsonDocument(p.ToJson()).toJson(QJsonDocument::Compact));
    }

    // The streams are binary, so each goes into a JSON array as base64, and that array travels as
    // one compact text argument. With no streams the argument is an empty array.
    QJsonArray search(int level, const QList<QByteArray> &streams)
    {
        QJsonArray encoded;
        for (const QByteArray &stream : streams)
            encoded.append(QString::fromLatin1(stream.toBase64()));
        return channel.Call(QStringLiteral("TdmProfileDupeCheckServer.SearchDupes"),
                            {params, level, QString::fromUtf8(QJsonDocument(encoded).toJson(QJsonDocument::Compact)),
                             false, 0});
    }

    TcpAppServerConnection channel;
    QString params;
};

TEST_F(ProfileDupeSearchServedTest, the_search_answers_its_groups_over_the_channel_for_the_database_and_a_level)
{
    const QJsonArray whole = search(0, {});
    ASSERT_EQ(whole.size(), 2);
    EXPECT_EQ(profilesOf(whole.at(0).toString()), (QList<qint64>{901, 902, 903, 904}));
    EXPECT_EQ(whole.at(1).toInt(), 1);

    TProfManagerQueryL3Buffer filter;
    filter.tabGenInfo().lastName = {QStringLiteral("Jones"), foEqual};
    const QJsonArray level = search(2, {filter.SaveToStream()});
    ASSERT_EQ(level.size(), 2);
    EXPECT_EQ(profilesOf(level.at(0).toString()), (QList<qint64>{903, 904}));
    EXPECT_EQ(level.at(1).toInt(), 1);

    // The level is checked on the server, and its exception text must reach the client unchanged.
    EXPECT_EQ(failureOf<Exception>([&] { search(4, {}); }), QStringLiteral("Unknown query level 4."));
}

TEST_F(ProfileDupeSearchServedTest, a_duplicate_merges_into_its_master_over_the_channel_under_the_logins_rights)
{
    // The chosen action is sent twice, as a number and inside the sections' JSON, so both must
    // come from the same value.
    const auto merge = [&](TAfterMerge afterMerge) {
        TMergeSection sections;
        sections.AfterMerge = afterMerge;
        channel.Call(QStringLiteral("TdmProfileDupeCheckServer.MergeRecord"),
                     {901, 902, QStringLiteral("V"), static_cast<int>(afterMerge), MergeSectionToJson(sections)});
    };
    // Sums up the merge in one string: the activity's owner, the duplicate's active flag and the
    // count of its rows. "902 Y 1" is the seeded state.
    const auto rows = [&] {
        return QStringLiteral("%1 %2 %3")
            .arg(value(QStringLiteral("select PROFILE_LINKNO from ACTIVITY where ACTIVITYNO=901")).toLongLong())
            .arg(value(QStringLiteral("select ISACTIVE from PROFILE where PROFILENO=902")).toString())
            .arg(value(QStringLiteral("select count(*) from PROFILE where PROFILENO=902")).toInt());
    };
    EXPECT_EQ(failureOf<Exception>([&] {
                  channel.Call(QStringLiteral("TdmProfileDupeCheckServer.VerifyMasterExists"), {999});
              }),
              QStringLiteral("MASTER Profile no longer exists."));
    // AGENT01 has no delete right, so this merge must fail before it changes anything; the
    // unchanged row summary below proves that.
    EXPECT_EQ(failureOf<Exception>([&] { merge(amDelete); }),
              QStringLiteral("You do not have adequate rights to delete this record."));
    EXPECT_EQ(rows(), QStringLiteral("902 Y 1"));
    // Making the duplicate inactive needs no delete right: the activity moves to 901, and 902
    // stays as an inactive row.
    merge(amInactive);
    EXPECT_EQ(rows(), QStringLiteral("901 N 1"));
}
