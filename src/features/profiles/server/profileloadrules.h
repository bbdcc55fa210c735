#pragma once

// The field lists, parameter names and select lists the profile module shares between its definitions and its load.

#include "data/columnname.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldhandle.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/rowappender.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/profilerecordcolumns.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/reference/model/referencetables.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/encipheredparam.h"
#include "server/readrights.h"
#include "server/serverquery.h"
#include <algorithm>
#include <memory>

namespace ProfileLoadRules {

namespace Tables = ProfilesTables;
using ProfileRecordColumns::addCarried;

/// A field the record computes, shaped like the declared column it shows (a looked-up name, a number).
inline void addLike(FieldDefs &defs, const QString &name, const ColumnDecl &column)
{
    defs.add(name, column.fieldType(), column.size);
}

inline void addCardFields(FieldDefs &defs)
{
    addCarried(defs, Tables::Card);
    addLike(defs, QStringLiteral("CardTypeDesc"), ReferenceTables::CardType.column(u"Description"));
    addLike(defs, QStringLiteral("NumberDecrypt"), Tables::Card.column(u"CCNumber"));
    addLike(defs, QStringLiteral("TravelerName"), Tables::Passenger.column(u"Name"));
}

inline void addCommFields(FieldDefs &defs)
{
    addCarried(defs, Tables::Communication);
    addLike(defs, QStringLiteral("TravelerName"), Tables::Passenger.column(u"Name"));
    defs.add(QStringLiteral("ExtraSortNo"), ftInteger);
    defs.add(QStringLiteral("ISPRIMPASS"), ftString, FlagSize);
}

/**
 * The columns of a traveler's link row (PROFILEPASSENGER) as the traveler row
 * names them: the traveler is the row's own PassengerNo, and the link's agency
 * is PP_Agency_LinkNo beside the traveler's own Agency_LinkNo.
 */
inline std::vector<std::pair<const ColumnDecl *, QString>> travelerLinkFields()
{
    std::vector<std::pair<const ColumnDecl *, QString>> fields;
    for (const ColumnDecl &column : Tables::ProfilePassenger.columns) {
        if (column.kind == ColumnKind::Agency)
            fields.emplace_back(&column, QStringLiteral("PP_Agency_LinkNo"));
        else if (column.columnName() != u"Passenger_LinkNo")
            fields.emplace_back(&column, column.columnName());
    }
    return fields;
}

const QString RecNoParam = QStringLiteral("RecNo");
const QString NoCCDataParam = QStringLiteral("NoCCData");
const QString AddrPrefix = QStringLiteral("ADDR_");
// Card columns the load never reads from the table.
const QString CardLeftOut = QStringLiteral("CardTypeDesc,TravelerName,NumberDecrypt");
// Whatever the request: the enciphered number and the web password do not leave the server.
const QString ProfileNeverSent = QStringLiteral("WebPassword");

/**
 * "alias.Column aliasPrefix_Column, …" over the plain columns of `defs`
 * without `leftOut`; an empty `columnPrefix` keeps the column's own name.
 */
inline QString selectList(const FieldDefs &defs, const QString &leftOut, const QString &tableAlias,
                   const QString &columnPrefix = {}, const QString &namePrefix = {})
{
    const QStringList excluded = SplitNameList(leftOut.toUpper());
    QStringList items;
    for (int i = 0; i < defs.count(); ++i) {
        const FieldDef &def = defs.at(i);
        if (def.type == ftDataSet || excluded.contains(def.name.toUpper()))
            continue;
        if (!namePrefix.isEmpty() && !def.name.startsWith(namePrefix, Qt::CaseInsensitive))
            continue;
        QString item = tableAlias + u'.' + def.name.mid(namePrefix.size());
        if (!columnPrefix.isEmpty())
            item += u' ' + columnPrefix + u'_' + def.name;
        items << item;
    }
    return items.join(QStringLiteral(", "));
}

/// The columns a detail load does not fill: those it leaves out of its table, less its computed column.
inline QString notCopied(const QString &leftOut, const QString &computed)
{
    QStringList names = SplitNameList(leftOut);
    const QString computedName = computed.section(u' ', -1).trimmed();
    names.removeIf([&](const QString &name) { return name.compare(computedName, Qt::CaseInsensitive) == 0; });
    return names.join(u',');
}


} // namespace ProfileLoadRules
