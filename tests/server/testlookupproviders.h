#pragma once

#include "features/reference/model/referencetables.h"
#include "features/reference/server/lookupproviderserver.h"

/**
 * Two provider-style lookup modules over tables of the agency schema, as the
 * concrete reference-table modules declare theirs.
 */

/// An agency's special-date types, keys from their generator, by description.
class DateTypeLookup : public LookupProviderServer
{
public:
    DateTypeLookup()
        : LookupProviderServer({.table = &ReferenceTables::SpecialDateType, .orderBy = QStringLiteral("DESCRIPTION")})
    {
    }
};

/// Card kinds: one list for every agency, never written.
class CardTypeLookup : public LookupProviderServer
{
public:
    CardTypeLookup()
        : LookupProviderServer({.table = &ReferenceTables::CardType,
                                .alias = QStringLiteral("C"),
                                .orderBy = QStringLiteral("C.CARDTYPENO"),
                                .readOnly = true})
    {
    }
};
