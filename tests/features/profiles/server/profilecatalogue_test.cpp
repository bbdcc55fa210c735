#include "features/profiles/server/profilecatalogue.h"

#include "features/query/sql/companioncolumns.h"
#include "features/query/sql/tcollist.h"

#include <gtest/gtest.h>

namespace {

class CommunicationColList : public TColList
{
public:
    QString GetPrefixForTable(const QString &) const override { return {}; }
};

} // namespace

TEST(ProfileCatalogueTest, each_hidden_communication_kind_follows_its_primary_communication_table)
{
    RegisterProfileCatalogueTables();
    RegisterProfileCatalogueTables(); // the server and the client registration both run it
    const std::pair<TColItemType, const char *> cases[] = {
        {citHiddenPrimTravPhone, "PRIMARYPHONETABLE"},
        {citHiddenPrimTravFAX, "PRIMARYFAXTABLE"},
        {citHiddenPrimTravEmail, "PRIMARYEMAILTABLE"},
        {citHiddenPrimTravWeb, "PRIMARYWEBSITETABLE"},
    };
    for (const auto &[type, table] : cases) {
        SCOPED_TRACE(table);
        CommunicationColList list;
        TColItem *shown = list.Add(QLatin1String(table), QStringLiteral("EXTENSION"), QStringLiteral("EXT"),
                                   QStringLiteral("Ext"), 0, false, QMetaType::QString, citStandard, true, true, false);
        TColItem *value = list.Add(QStringLiteral("X"), QStringLiteral("COMMVALUE"), QStringLiteral("HVALUE"),
                                   QStringLiteral("Value"), 0, false, QMetaType::QString, type, true, false, false);
        TColItem *primary = list.Add(QStringLiteral("X"), QStringLiteral("ISPRIMARY"), QStringLiteral("HPRIMARY"),
                                     QStringLiteral("Primary"), 0, false, QMetaType::QString, type, true, false, false);
        TColItem *twin = list.Add(QStringLiteral("X"), QStringLiteral("EXTENSION"), QStringLiteral("HEXT"),
                                  QStringLiteral("Ext"), 0, false, QMetaType::QString, type, true, false, false);
        EXPECT_FALSE(value->IsIncludedInSql() || primary->IsIncludedInSql() || twin->IsIncludedInSql());
        list.SelectColItem(shown);
        EXPECT_TRUE(value->IsIncludedInSql());
        EXPECT_TRUE(primary->IsIncludedInSql());
        EXPECT_TRUE(twin->IsIncludedInSql());
    }
}
