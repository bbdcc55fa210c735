/*
 * Seeds four profiles with one shared name and checks which of them a duplicate search returns at
 * each scope level. A filter travels as a saved buffer: lastNameIs makes one stream, streamsOf
 * packs several into a JSON array of base64 strings, and SearchDupes takes that text beside the
 * JSON parameters. profilesOf turns the JSON answer into a list of keys for the comparisons. The
 * rows are committed once for the suite, while SetUp makes a new session and module for each test.
 */
#include "features/profiles/server/profiledupescope.h"
#include "features/profiles/server/profilecatalogue.h"

#include "data/json/datasetjsonconverter.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"

#include "server/servermodulefixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace dupescope {

/// The profile numbers of a served answer, in its order.
QList<qint64> profilesOf(const QString &json)
{
    QList<qint64> numbers;
    DataSet rows;
    TDatasetJSONConverter::JSONToDataset(json, rows);
    for (rows.first(); !rows.eof(); rows.next())
        numbers << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    // The keys end up in ascending order, so the expectations check membership and not the order
    // served. Duplicates stay in, so a profile served twice still fails the comparison.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QByteArray lastNameIs(const char *name)
{
    TProfManagerQueryL3Buffer b;
    b.tabGenInfo().lastName = {QString::fromLatin1(name), foEqual};
    return b.SaveToStream();
}

QString streamsOf(const QList<QByteArray> &streams)
{
    QJsonArray array;
    for (const QByteArray &stream : streams)
        array.append(QString::fromLatin1(stream.toBase64()));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace dupescope

using namespace dupescope;

// Agency 1: "Smith Al" four times, two of them with the last name Smith (101, 102), two with Jones (103, 104).
class ProfileDupeScopeTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // The profile tables' aliases, as the profiles feature registers them at start-up.
        RegisterProfileCatalogueTables();
        FbTransaction t(database());
        for (const auto &[no, last] : {std::pair{101, "Smith"}, {102, "Smith"}, {103, "Jones"}, {104, "Jones"}})
            execute(t, QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, "
                                      "AGENCY_LINKNO) values (%1, 'I', 'Smith Al', '%2', 1)")
                           .arg(no)
                           .arg(QLatin1String(last)));
        // The module reads through its own session, and rows left uncommitted here would be
        // invisible to it.
        t.commit();
    }

    void SetUp() override
    {
        session = makeSession(1);
        grantEveryRecordRight(*session);
        module = ProfileDupeScope::MakeProfileDupeCheckServer();
        module->SetDatabaseDM(session.get());
        TDupeCheckParams p;
        p.SetIndvType(true);
        // "Smith Al" has exactly 8 characters, so this length spans the whole name.
        p.SetFullNameLen(8);
        params = QString::fromUtf8(QJsonDocument(p.ToJson()).toJson(QJsonDocument::Compact));
    }

    // Declared before module and therefore destroyed after it, because the module is handed the
    // raw session pointer.
    std::unique_ptr<TBaseDatabaseDataModule> session;
    std::unique_ptr<TdmProfileDupeCheckServer> module;
    QString params;
};

TEST_F(ProfileDupeScopeTest, a_level_scope_groups_only_the_profiles_its_filter_finds)
{
    // SearchDupes reports the number of groups through this argument; starting at -1 makes a call
    // that never sets it fail.
    int groups = -1;
    EXPECT_EQ(profilesOf(module->SearchDupes(params, 0, {}, false, groups)), (QList<qint64>{101, 102, 103, 104}));
    EXPECT_EQ(groups, 1);
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        // Without this reset the 1 from the previous level could hide a call that leaves the count
        // alone.
        groups = -1;
        EXPECT_EQ(profilesOf(module->SearchDupes(params, level, streamsOf({lastNameIs("Jones")}), false, groups)),
                  (QList<qint64>{103, 104}));
        EXPECT_EQ(groups, 1);
    }
    // Several level-3 filters are one union; one group over its two parts.
    EXPECT_EQ(profilesOf(module->SearchDupes(params, 3, streamsOf({lastNameIs("Jones"), lastNameIs("Smith")}), false,
                                             groups)),
              (QList<qint64>{101, 102, 103, 104}));
    // One-group mode offers the level's profiles as they are.
    EXPECT_EQ(profilesOf(module->SearchDupes(params, 2, streamsOf({lastNameIs("Smith")}), true, groups)),
              (QList<qint64>{101, 102}));
    EXPECT_EQ(groups, 1);
}
