#include "features/query/model/cataloguedeclarations.h"

#include "data/currency.h"

#include <QReadWriteLock>

#include <algorithm>
#include <vector>

namespace CatalogueDeclarations {

namespace {

struct Registry
{
    QReadWriteLock lock;
    std::vector<const TableDecl *> tables;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

/// The roles a query joins a declared table under, each with that table's name.
struct Role
{
    const char *role;
    const char *table;
};

constexpr Role Roles[] = {
    {"PRIMARYADDRTABLE", "Address"},
    {"BILLTOADDRTABLE", "Address"},
    {"SHIPADDRTABLE", "Address"},
    {"SECONDARYADDRTABLE", "Address"},
    {"ALTERNATEADDRTABLE", "Address"},
    {"PASSENGERADDRTABLE", "Address"},
    {"PRIMARYPHONETABLE", "Communication"},
    {"PRIMARYFAXTABLE", "Communication"},
    {"PRIMARYEMAILTABLE", "Communication"},
    {"PRIMARYWEBSITETABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYEMAILTABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYFAXTABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYPHONETABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYWEBSITETABLE", "Communication"},
    {"PRIMPASSPASSENGERTABLE", "Passenger"},
    {"PROFILEAGENTTABLE", "Profile"},
    {"PROFILEBRANCHTABLE", "Branch"},
};

/// The user-defined field columns: MOREFIELDSTABLE and the category's place, each a ProfMoreField join.
constexpr char MoreFieldsRole[] = "MOREFIELDSTABLE";
constexpr char MoreFieldsTable[] = "ProfMoreField";

} // namespace

void Register(std::span<const TableDecl *const> tables)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    for (const TableDecl *table : tables) {
        if (table && std::find(r.tables.begin(), r.tables.end(), table) == r.tables.end())
            r.tables.push_back(table);
    }
}

QString DeclaredTableName(const QString &catalogueTable)
{
    for (const Role &role : Roles) {
        if (catalogueTable.compare(QLatin1String(role.role), Qt::CaseInsensitive) == 0)
            return QLatin1String(role.table);
    }
    if (catalogueTable.startsWith(QLatin1String(MoreFieldsRole), Qt::CaseInsensitive))
        return QLatin1String(MoreFieldsTable);
    return catalogueTable;
}

const TableDecl *TableOf(const QString &catalogueTable)
{
    const QString name = DeclaredTableName(catalogueTable);
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    for (const TableDecl *table : r.tables) {
        if (name.compare(QLatin1String(table->name), Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

const ColumnDecl *ColumnOf(const QString &catalogueTable, const QString &field)
{
    const TableDecl *table = TableOf(catalogueTable);
    return table ? table->find(field) : nullptr;
}

QMetaType::Type MetaTypeOf(const ColumnDecl &column)
{
    return MetaTypeOf(column.fieldType());
}

QMetaType::Type MetaTypeOf(FieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
        return QMetaType::Int;
    case ftLargeint:
        return QMetaType::LongLong;
    case ftBoolean:
        return QMetaType::Bool;
    case ftFloat:
        return QMetaType::Double;
    case ftCurrency:
    case ftFMTBcd:
        return static_cast<QMetaType::Type>(QMetaType::fromType<Currency>().id());
    case ftDate:
        return QMetaType::QDate;
    case ftTime:
        return QMetaType::QTime;
    case ftDateTime:
    case ftTimeStamp:
        return QMetaType::QDateTime;
    case ftBlob:
        return QMetaType::QByteArray;
    default:
        // Strings, memos and character large objects are text.
        return QMetaType::QString;
    }
}

} // namespace CatalogueDeclarations
