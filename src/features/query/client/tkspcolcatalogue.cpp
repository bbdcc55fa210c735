// The column catalogue of TKSPColList: the columns of the groups the features register.
#include "features/query/client/tkspcollist.h"

#include "features/query/client/cataloguecolumns.h"
#include "features/query/client/columngroups.h"
#include "features/query/model/cataloguedeclarations.h"

#include <QCoreApplication>

namespace CatalogueColumns {

namespace {

/// What a catalogue column holds: its declaration's type, size and money unit, or what the statement computes.
struct CatValues
{
    FieldType type = ftString;
    int size = 0;
    MoneyUnit unit = MoneyUnit::None;
};

// A computed type outranks the table declaration: Cents yields ftCurrency with the Cents unit and
// Integer yields ftInteger, whatever the table declares for that field. Only Declared columns
// reach the lookup after the switch.
CatValues catalogueValues(const QString &table, const CatColumn &c)
{
    switch (c.computed) {
    case CatType::Declared:
        break;
    case CatType::Text:
        return {};
    case CatType::Integer:
        return {ftInteger};
    case CatType::Cents:
        return {ftCurrency, 0, MoneyUnit::Cents};
    }
    // A column its table does not declare is offered as text (the column catalogue test names it).
    const ColumnDecl *declared = CatalogueDeclarations::ColumnOf(table, QLatin1String(c.field));
    return declared ? CatValues{declared->fieldType(), declared->size, declared->unit} : CatValues{};
}

// An explicit flag outranks the type. Left is tested first, then Center, then Right, so Left wins
// if several are set.
TColAlignment alignmentOf(const CatColumn &c, QMetaType::Type type)
{
    if (c.flags & Left)
        return TColAlignment::Left;
    if (c.flags & Center)
        return TColAlignment::Center;
    if (c.flags & Right)
        return TColAlignment::Right;
    return TKSPColList::AlignmentForFieldType(type);
}

} // namespace

QString Tr(const char *caption)
{
    return QCoreApplication::translate("TKSPColList", caption);
}

// The suffix keeps aliases apart when one field is offered more than once: field ID with suffix 2
// is still read as ID but aliased ID2.
TColItem *Add(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
              const QString &aliasSuffix, const CatColumn &c, const QString &caption)
{
    const CatValues values = catalogueValues(table, c);
    const QMetaType::Type type = CatalogueDeclarations::MetaTypeOf(values.type);
    // Undeclared columns fall back to ftString and so start case-sensitive too. CaseSens is tested
    // last and wins if both flags are set.
    bool caseSensitive = values.type == ftString;
    if (c.flags & NotCase)
        caseSensitive = false;
    if (c.flags & CaseSens)
        caseSensitive = true;
    const QString field = QLatin1String(c.field);
    // The state splits into three flags: cisIncludedInSQL_NotVisibleToUser is included but neither
    // visible nor selected, while cisNotUsed clears all three.
    const bool included = s != cisNotUsed;
    const bool visible = s == cisVisibleToUserAndNotSelected || s == cisVisibleToUserAndSelected;
    TColItem *item = list.Add(table, field, field + aliasSuffix, prefix + caption, -1, caseSensitive, type, citStandard,
                              included, visible, s == cisVisibleToUserAndSelected, alignmentOf(c, type), values.size);
    // The list receives only the QMetaType, which merges types such as ftSmallint and ftInteger,
    // so the exact field type and money unit are set on the item afterwards.
    item->DataType = values.type;
    item->Unit = values.unit;
    item->GroupCaption = ColumnGroups::CaptionOf(table);
    return item;
}

TColItem *Add(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
              const QString &aliasSuffix, const CatColumn &c)
{
    return Add(list, s, table, prefix, aliasSuffix, c, Tr(c.caption));
}

void AddAll(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
            std::initializer_list<CatColumn> columns, const QString &aliasSuffix)
{
    for (const CatColumn &c : columns)
        Add(list, s, table, prefix, aliasSuffix, c);
}

// GetCaptionText cuts at this dot: group Card with caption Number displays as Card.Number and has
// the caption Number.
QString Dotted(const QString &group)
{
    return group + u'.';
}

// Only the selected state changes; hidden and unused columns pass through as they are.
TColItemState Unselected(TColItemState s)
{
    return s == cisVisibleToUserAndSelected ? cisVisibleToUserAndNotSelected : s;
}

// An unused column stays out of the statement; every other state becomes fetched but hidden.
TColItemState HiddenWhenUsed(TColItemState s)
{
    return s == cisNotUsed ? cisNotUsed : cisIncludedInSQL_NotVisibleToUser;
}

} // namespace CatalogueColumns

void TKSPColList::AddGroup(const char *group, TColItemState S)
{
    ColumnGroups::AddTo(*this, group, S);
}
