#pragma once

#include "features/query/sql/tcollist.h"

#include <QString>

#include <initializer_list>

class TKSPColList;

/**
 * What a feature's column groups are written with: one catalogue column is
 * its field, caption and look; its type, size and money unit come from the
 * registered table declaration (CatalogueDeclarations), or from what the
 * statement computes for a column no table declares.
 */
namespace CatalogueColumns {

/// A column no table declares: what the statement computes for it. A declared column has its declaration's type.
enum class CatType : quint8 {
    Declared,
    Text,
    Integer,
    Cents, ///< an amount summed from columns that keep whole hundredths
};

enum CatFlag : quint8 {
    NoFlag = 0,
    NotCase = 1, ///< a text compared as written
    CaseSens = 2, ///< a large object compared without case
    Left = 4,
    Center = 8,
    Right = 16,
};

struct CatColumn
{
    const char *field;
    const char *caption;
    int flags = NoFlag;
    CatType computed = CatType::Declared;
};

/// A caption of the catalogue, translated in context TKSPColList.
QString Tr(const char *caption);

/// Appends one column in state `s`: its display text is `prefix` + `caption` (`prefix` ends in ".").
/// Texts sort without case; large objects only where the column says so.
TColItem *Add(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
              const QString &aliasSuffix, const CatColumn &c, const QString &caption);
/// As above, captioned by the column's own caption.
TColItem *Add(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
              const QString &aliasSuffix, const CatColumn &c);
void AddAll(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
            std::initializer_list<CatColumn> columns, const QString &aliasSuffix = {});

/// `group` + ".": the prefix of a group's display texts.
QString Dotted(const QString &group);
/// Never selected: a selected group offers the column unselected.
TColItemState Unselected(TColItemState s);
/// Fetched for the program, never offered, whenever the group is used.
TColItemState HiddenWhenUsed(TColItemState s);

} // namespace CatalogueColumns
