/*
 * Compares the columns that the program's column lists offer with the declared tables behind them:
 * name, types, size and money unit. compareWithDeclarations walks a list, finds the table through
 * tableOf, passes over computed columns and collects what typeDifference reports in a
 * CatalogueCheck. The first test expects no difference in the real lists; the other two plant
 * wrong columns and check the exact wording, which shows that the comparison can fail.
 * RegisterFeatureClients has to run first, because role names are resolved through what the
 * features register.
 */
#include "declaredtablelist.h"
#include "data/currency.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/activities/client/actmanagercollist.h"
#include "features/rescards/client/rescardmanagercollist.h"
#include "features/inventory/client/invenmanagercollists.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reports/client/exportcollists.h"
#include "shell/featureregistration.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The declared table a catalogue table name reads: the table itself, or the table a role of the query joins.
const TableDecl *tableOf(const QString &catalogueTable)
{
    // Turns a role into its table, such as PRIMARYADDRTABLE into Address.
    const QString name = CatalogueDeclarations::DeclaredTableName(catalogueTable);
    for (const TableDecl *table : declaredTables()) {
        // Case is ignored because the two sides spell names differently: the catalogue's PROFILE
        // is declared as Profile.
        if (name.compare(table->tableName(), Qt::CaseInsensitive) == 0)
            return table;
    }
    // Null stands for a name without a declared table; the caller passes over such columns.
    return nullptr;
}

/// Columns the query statements compute under a name of their own: no table stores them.
bool isComputed(const QString &table, const QString &field)
{
    // Table and field must match as a pair. VENDOR is computed for RESCARDRESERVATION and
    // INVENTORY, but RESCARD.VENDOR is still reported, as a planted case below checks.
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

// Gives the name Qt has registered for the type, such as double or QString; the expected texts
// below contain these names.
QString metaTypeName(QMetaType::Type type)
{
    return QString::fromLatin1(QMetaType(type).name());
}

QString unitName(MoneyUnit unit)
{
    // There is no default label, so compilers that warn about unhandled enumerators point here
    // when a unit is added.
    switch (unit) {
    case MoneyUnit::None:
        return QStringLiteral("no unit");
    case MoneyUnit::Cents:
        return QStringLiteral("cents");
    case MoneyUnit::TenThousandths:
        return QStringLiteral("ten-thousandths");
    }
    return {};
}

/// How a catalogue column differs from its declared column: the type it is offered as, what it holds, its size,
/// the unit of its amounts; empty when it agrees.
QString typeDifference(const TColItem &item, const ColumnDecl &column)
{
    // Up to four phrases in a fixed order, joined by "; ". The planted tests compare whole texts,
    // so a change of order or wording has to be made there as well.
    QStringList differences;
    const QMetaType::Type declared = CatalogueDeclarations::MetaTypeOf(column);
    // FieldType is the value type a column is offered as and DataType the kind of dataset field it
    // holds. They are set separately, so they are compared separately.
    if (item.FieldType != declared)
        differences << QStringLiteral("offered as %1, declared %2").arg(metaTypeName(item.FieldType), metaTypeName(declared));
    if (item.DataType != column.fieldType())
        differences << QStringLiteral("holds %1, declared %2")
                           .arg(fieldTypeName(item.DataType), fieldTypeName(column.fieldType()));
    if (item.FieldSize() != column.size)
        differences << QStringLiteral("size %1, declared %2").arg(item.FieldSize()).arg(column.size);
    if (item.Unit != column.unit)
        differences << QStringLiteral("amounts in %1, declared %2").arg(unitName(item.Unit), unitName(column.unit));
    return differences.join(QStringLiteral("; "));
}

// Collects over several lists. `compared` counts the columns that were looked up in a declaration,
// so an empty `differences` can be told from a run that checked nothing.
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
        // Columns without a declared table are neither counted nor reported.
        if (!table)
            continue;
        // Uses the catalogue's spelling, as in planted:PROFILE.NICKNAME, while the message that
        // follows names the table as declared.
        const QString name = where + u':' + item.TableName + u'.' + item.FieldName;
        if (isComputed(item.TableName, item.FieldName))
            continue;
        // Counted before the lookup, so a column the table does not have counts as well.
        ++check.compared;
        const ColumnDecl *column = table->find(item.FieldName);
        if (!column) {
            check.differences << name + QStringLiteral(": no such column in ") + table->tableName();
            // Without a declaration there are no types to compare, so such a column gives exactly
            // one difference.
            continue;
        }
        if (const QString difference = typeDifference(item, *column); !difference.isEmpty())
            check.differences << name + QStringLiteral(": ") + difference;
    }
}

// Builds a `List` that needs no arguments and checks it; `where` starts the text of its
// differences.
template <typename List>
void compareList(const char *where, CatalogueCheck &check)
{
    compareWithDeclarations(*TKSPColList::Make<List>(), QLatin1String(where), check);
}

} // namespace

TEST(ColumnCatalogueTest, EveryManagersColumnsNameDeclaredColumns)
{
    // The program's own start-up registers the features' tables with the catalogue.
    RegisterFeatureClients();
    CatalogueCheck check;
    compareList<TProfManagerColList>("profiles", check);
    compareList<TDashProfColList>("dashboard profiles", check);
    compareList<TActManagerColList>("activities", check);
    compareList<TDashActColList>("dashboard activities", check);
    compareList<TResCardManagerColList>("res cards", check);
    compareList<TInvenManagerColList>("inventory", check);
    compareList<TInvenPullColList>("inventory pull", check);
    // The file export's lists, the general one with a more-field category.
    TMoreFieldsCats categories;
    // Gives the general export list a more-field category to work with. The list receives a
    // pointer to `categories`, which therefore has to outlive the call below.
    categories.Add(std::make_unique<TMoreFieldsCat>(1))->SetCategoryName(QStringLiteral("Dept"));
    // Called directly because compareList cannot pass the categories on to Make.
    compareWithDeclarations(*TKSPColList::Make<TExportProfileGenColList>(&categories), QStringLiteral("export"), check);
    compareList<TProfPassengerColList>("export travelers", check);
    compareList<TProfCardsColList>("export cards", check);
    compareList<TProfMarketingColList>("export marketing", check);
    // Guards the next line: if table names stopped resolving, the columns would be skipped and the
    // empty list of differences would pass unnoticed.
    EXPECT_GT(check.compared, 300);
    EXPECT_EQ(check.differences, QStringList());
}

TEST(ColumnCatalogueTest, APlantedDifferenceIsNamed)
{
    // The roles (PRIMARYADDRTABLE is an Address) are those the features register at start-up.
    RegisterFeatureClients();
    // Three ways to be wrong: an unknown column on a plain table, one behind a role, and a name
    // that is computed for another table but not for RESCARD.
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
        // The type and size given here do not affect the result, because the comparison ends at
        // the unknown name.
        list.AddCol(QLatin1String(plant.table), QLatin1String(plant.field), QStringLiteral("Planted"),
                    QMetaType::QString, 0);
        CatalogueCheck check;
        compareWithDeclarations(list, QStringLiteral("planted"), check);
        EXPECT_EQ(check.differences, QStringList{QLatin1String(plant.expected)}) << plant.field;
    }
}

TEST(ColumnCatalogueTest, APlantedTypeDifferenceIsNamed)
{
    // The roles (PRIMARYADDRTABLE is an Address) are those the features register at start-up.
    RegisterFeatureClients();
    // Currency is not a built-in Qt type, so its id is known at run time and has to be cast to the
    // enum that AddCol takes.
    const QMetaType::Type money = static_cast<QMetaType::Type>(QMetaType::fromType<Currency>().id());
    // A phrase appears just for what differs. UNITBASE is planted with size 0, which agrees, so
    // its text has no size part; CALCTOTALFARE has the right types and differs by its unit alone;
    // SPUNIQUEID shows the size phrase with 0 against 30.
    const struct
    {
        const char *table, *field;
        QMetaType::Type type;
        FieldType holds;
        int size;
        MoneyUnit unit;
        const char *expected;
    } planted[] = {
        {"INVENTORYDETAIL", "UNITBASE", QMetaType::Double, ftFloat, 0, MoneyUnit::None,
         "planted:INVENTORYDETAIL.UNITBASE: offered as double, declared Currency; holds Float, declared Currency; "
         "amounts in no unit, declared cents"},
        {"RESCARDRESERVATION", "CALCTOTALFARE", money, ftCurrency, 0, MoneyUnit::TenThousandths,
         "planted:RESCARDRESERVATION.CALCTOTALFARE: amounts in ten-thousandths, declared cents"},
        {"PROFILE", "SPUNIQUEID", QMetaType::Int, ftInteger, 0, MoneyUnit::None,
         "planted:PROFILE.SPUNIQUEID: offered as int, declared QString; holds Integer, declared String; "
         "size 0, declared 30"},
        {"PRIMPASSPASSENGERTABLE", "PASSENGERNO", QMetaType::QString, ftString, 0, MoneyUnit::None,
         "planted:PRIMPASSPASSENGERTABLE.PASSENGERNO: offered as QString, declared qlonglong; holds String, "
         "declared Largeint"},
        {"PROFILE", "KS_NOTES", QMetaType::QByteArray, ftBlob, 0, MoneyUnit::None,
         "planted:PROFILE.KS_NOTES: offered as QByteArray, declared QString; holds Blob, declared WideMemo"},
    };
    for (const auto &plant : planted) {
        TKSPColList list;
        TColItem *item = list.AddCol(QLatin1String(plant.table), QLatin1String(plant.field), QStringLiteral("Planted"),
                                     plant.type, plant.size);
        // AddCol takes the type and size but not these two, so they are set on the item before the
        // comparison.
        item->DataType = plant.holds;
        item->Unit = plant.unit;
        CatalogueCheck check;
        compareWithDeclarations(list, QStringLiteral("planted"), check);
        EXPECT_EQ(check.differences, QStringList{QLatin1String(plant.expected)}) << plant.field;
    }
}
