#include "declaredtablelist.h"
#include "features/query/client/managercollists.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The declared table a catalogue table name reads: the table itself, or the table a role of the query joins.
const TableDecl *tableOf(const QString &catalogueTable)
{
    static const struct
    {
        const char *role, *table;
    } roles[] = {
        {"PRIMARYADDRTABLE", "Address"},         {"BILLTOADDRTABLE", "Address"},
        {"SHIPADDRTABLE", "Address"},            {"SECONDARYADDRTABLE", "Address"},
        {"ALTERNATEADDRTABLE", "Address"},       {"PRIMARYPHONETABLE", "Communication"},
        {"PRIMARYFAXTABLE", "Communication"},    {"PRIMARYEMAILTABLE", "Communication"},
        {"PRIMARYWEBSITETABLE", "Communication"},
    };
    QString name = catalogueTable;
    for (const auto &role : roles) {
        if (name.compare(QLatin1String(role.role), Qt::CaseInsensitive) == 0)
            name = QLatin1String(role.table);
    }
    for (const TableDecl *table : declaredTables()) {
        if (name.compare(table->tableName(), Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

/// Columns the query statements compute under a name of their own: no table stores them.
bool isComputed(const QString &table, const QString &field)
{
    static const struct
    {
        const char *table, *field;
    } computed[] = {
        {"RESCARD", "RESTOTAL"},
        {"RESCARD", "INVOICEDTOTAL"},
        {"RESCARD", "BALANCE"},
        {"RESCARDRESERVATION", "VENDOR"},
        {"RESCARDRESERVATION", "TRAVELCATEGORY"},
        {"RESCARDPROVIDER", "TRAVELCATEGORY"},
        {"RESCARDPROVIDER", "ALLOCATEDTOTALFARE"},
        {"INVENTORY", "VENDOR"},
        {"INVENTORY", "TRAVELCATEGORY"},
        {"INVENTORYINSTANCE", "INVDTLUSEDCOUNT"},
        {"INVENTORYINSTANCE", "INVDTLUNUSEDCOUNT"},
    };
    for (const auto &column : computed) {
        if (table.compare(QLatin1String(column.table), Qt::CaseInsensitive) == 0
            && field.compare(QLatin1String(column.field), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

struct CatalogueCheck
{
    QStringList differences;
    int compared = 0;
};

/// Each column of `list` on a declared table names a column the table declares or one the statements compute.
void compareWithDeclarations(const TColList &list, const QString &where, CatalogueCheck &check)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TColItem &item = *list.GetColItems(i);
        const TableDecl *table = tableOf(item.TableName);
        if (!table)
            continue;
        const QString name = where + u':' + item.TableName + u'.' + item.FieldName;
        if (isComputed(item.TableName, item.FieldName))
            continue;
        ++check.compared;
        if (!table->find(item.FieldName))
            check.differences << name + QStringLiteral(": no such column in ") + table->tableName();
    }
}

template <typename List>
void compareList(const char *where, CatalogueCheck &check)
{
    compareWithDeclarations(*TKSPColList::Make<List>(), QLatin1String(where), check);
}

} // namespace

TEST(ColumnCatalogueTest, EveryManagersColumnsNameDeclaredColumns)
{
    CatalogueCheck check;
    compareList<TProfManagerColList>("profiles", check);
    compareList<TDashProfColList>("dashboard profiles", check);
    compareList<TActManagerColList>("activities", check);
    compareList<TDashActColList>("dashboard activities", check);
    compareList<TResCardManagerColList>("res cards", check);
    compareList<TInvenManagerColList>("inventory", check);
    compareList<TInvenPullColList>("inventory pull", check);
    EXPECT_GT(check.compared, 300);
    EXPECT_EQ(check.differences, QStringList());
}

TEST(ColumnCatalogueTest, APlantedDifferenceIsNamed)
{
    const struct
    {
        const char *table, *field, *expected;
    } planted[] = {
        {"PROFILE", "NICKNAME", "planted:PROFILE.NICKNAME: no such column in Profile"},
        {"PRIMARYADDRTABLE", "ADDRESS3", "planted:PRIMARYADDRTABLE.ADDRESS3: no such column in Address"},
        {"RESCARD", "VENDOR", "planted:RESCARD.VENDOR: no such column in RESCARD"},
    };
    for (const auto &plant : planted) {
        TKSPColList list;
        list.AddCol(QLatin1String(plant.table), QLatin1String(plant.field), QStringLiteral("Planted"),
                    QMetaType::QString, 0);
        CatalogueCheck check;
        compareWithDeclarations(list, QStringLiteral("planted"), check);
        EXPECT_EQ(check.differences, QStringList{QLatin1String(plant.expected)}) << plant.field;
    }
}
