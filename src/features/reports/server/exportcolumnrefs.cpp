/*
 * Decides which catalogue columns the profile file export may name, and under what table alias.
 * RequireExportColumn looks up the table's declaration, asks whether the export kind joins that
 * table and refuses secret fields; its answer is the field name alone. AliasOf gives the alias,
 * trying the communication roles first for the general and traveler kinds and then the kind's own
 * list. Everything rests on constant tables, so nothing is kept between calls.
 */
#include "features/reports/server/exportcolumnrefs.h"

#include "features/profiles/model/profilestables.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/query/sql/tcollist.h"
#include "features/reference/model/referencetables.h"
#include "features/settings/model/settingstables.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace ExportColumnRefs {

namespace {

// The array's size is CommKindCount, and CommKinds hands out only a pointer to it, so a caller
// loops by that constant. A count larger than the rows given would leave null strings at the end.
constexpr CommKind Comms[CommKindCount] = {
    {"PRIMARYPHONETABLE", "TRAVELER/CONTACTPRIMARYPHONETABLE", "C_PHONE", "PHONE", "P", "REPPPPHONEPREF", 2},
    {"PRIMARYFAXTABLE", "TRAVELER/CONTACTPRIMARYFAXTABLE", "C_FAX", "FAX", "F", "REPPPFAXPREF", 1},
    {"PRIMARYEMAILTABLE", "TRAVELER/CONTACTPRIMARYEMAILTABLE", "C_EMAIL", "EMAIL", "E", "REPPPEMAILPREF", 3},
    {"PRIMARYWEBSITETABLE", "TRAVELER/CONTACTPRIMARYWEBSITETABLE", "C_WEB", "WEB", "W", "REPPPWEBPREF", 4},
};

struct TableAlias
{
    const char *table;
    const char *alias;
};

constexpr TableAlias GeneralAliases[] = {
    {"PROFILE", "P"},
    {"PRIMPASSPASSENGERTABLE", "T_PRIMPASS"},
    {"PROFILEAGENTTABLE", "PROFILEAGENTTABLE"},
    {"PROFILEBRANCHTABLE", "PROFILEBRANCHTABLE"},
};
constexpr TableAlias TravelerAliases[] = {
    {"PROFILE", "P"},
    {"PASSENGER", "T"},
    {"PROFILEPASSENGER", "PP"},
    {"PASSENGERADDRTABLE", "PASSENGERADDRTABLE"},
};
constexpr TableAlias CardAliases[] = {
    {"PROFILE", "P"},
    {"CC", "CC"},
    {"CARDTYPE", "CT"},
};
constexpr TableAlias MarketingAliases[] = {
    {"PROFILE", "P"},
    {"PROFILEMARKETING", "PMARK"},
    {"MARKETINGCODE", "PMCODE"},
    {"MARKETINGCATEGORY", "MCAT"},
};

/// The tables whose columns an export may name, as the catalogue's roles read them.
constexpr const TableDecl *ExportedTables[] = {
    &ProfilesTables::Profile,          &ProfilesTables::Address,          &ProfilesTables::Communication,
    &ProfilesTables::Passenger,        &ProfilesTables::ProfilePassenger, &ProfilesTables::Card,
    &ProfilesTables::ProfileMarketing, &ProfilesTables::ProfMoreField,    &ReferenceTables::CardType,
    &ReferenceTables::MarketingCode,   &ReferenceTables::MarketingCategory, &SettingsTables::Branch,
};

/// Columns that hold what no export file may carry.
constexpr const char *SecretFields[] = {"WEBPASSWORD", "SECURITYCODE", "NUMBERENCRYPT", "BANKACCOUNTNOENCRYPT"};

template <std::size_t N>
QString aliasIn(const TableAlias (&aliases)[N], const QString &table)
{
    // The comparison is exact in case, unlike the lookups of declared tables and secret fields, so
    // a role in lower case gets no alias.
    for (const TableAlias &entry : aliases) {
        if (table == QLatin1String(entry.table))
            return QLatin1String(entry.alias);
    }
    return {};
}

// Translates the catalogue's name to a declared table's name before searching. A table not listed
// in ExportedTables gives nullptr, which makes RequireExportColumn refuse the column.
const TableDecl *declaredTableOf(const QString &catalogueTable)
{
    const QString name = CatalogueDeclarations::DeclaredTableName(catalogueTable);
    for (const TableDecl *table : ExportedTables) {
        if (name.compare(QLatin1String(table->name), Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

bool isSecret(const QString &field)
{
    for (const char *secret : SecretFields) {
        if (field.compare(QLatin1String(secret), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

/// Whether `kind` joins the column's table (under an alias of this list or one of its own choice).
bool joins(Kind kind, const QString &table)
{
    if (!AliasOf(kind, table).isEmpty())
        return true;
    // AliasOf answers empty for these tables, so they are let through here. MOREFIELDSTABLE is 15
    // characters long, so the size test demands something after it: MOREFIELDSTABLE7 passes and
    // the bare name does not.
    return kind == Kind::General
        && (table == u"ADDRESS" || (table.startsWith(u"MOREFIELDSTABLE") && table.size() > 15));
}

} // namespace

const CommKind *CommKinds()
{
    return Comms;
}

const CommKind *CommKindOf(const QString &table, Kind kind)
{
    for (const CommKind &comm : Comms) {
        // Every kind but Traveler is matched against the general roles, so AliasOf asks here only
        // for General and Traveler.
        const char *role = kind == Kind::Traveler ? comm.travelerRole : comm.profileRole;
        if (table == QLatin1String(role))
            return &comm;
    }
    return nullptr;
}

QString AliasOf(Kind kind, const QString &table)
{
    switch (kind) {
    case Kind::General:
        if (const CommKind *comm = CommKindOf(table, kind))
            return QLatin1String(comm->alias);
        return aliasIn(GeneralAliases, table);
    case Kind::Traveler:
        if (const CommKind *comm = CommKindOf(table, kind))
            return QLatin1String(comm->alias);
        return aliasIn(TravelerAliases, table);
    case Kind::Cards:
        return aliasIn(CardAliases, table);
    case Kind::Marketing:
        return aliasIn(MarketingAliases, table);
    }
    return {};
}

QString RequireExportColumn(Kind kind, const TColItem &column)
{
    const TableDecl *table = declaredTableOf(column.TableName);
    const ColumnDecl *declared = table ? table->find(column.FieldName) : nullptr;
    // Each test catches what the others let by: a declared field may sit in a table this kind does
    // not join, and a joined table may hold a secret. A PASSENGER column, for one, is refused for
    // Cards because CardAliases has no such table.
    if (!declared || !joins(kind, column.TableName) || isSecret(column.FieldName))
        throw Exception(QCoreApplication::translate("TdmFileExportServer", "%1 cannot be exported.")
                            .arg(column.DisplayText.isEmpty() ? column.TableName + u'.' + column.FieldName
                                                              : column.DisplayText));
    return QString::fromLatin1(declared->name).toUpper();
}

} // namespace ExportColumnRefs
