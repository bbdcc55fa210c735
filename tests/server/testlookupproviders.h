#pragma once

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
        : LookupProviderServer({.tableName = QStringLiteral("SPECIALDATETYPE"),
                                .keyField = QStringLiteral("SPECIALDATETYPENO"),
                                .generatorName = QStringLiteral("SPECIALDATETYPENO_GEN"),
                                .columns = {QStringLiteral("DESCRIPTION")},
                                .orderBy = QStringLiteral("DESCRIPTION"),
                                .byAgency = true})
    {
    }
};

/// Card kinds: one list for every agency, never written.
class CardTypeLookup : public LookupProviderServer
{
public:
    CardTypeLookup()
        : LookupProviderServer({.tableName = QStringLiteral("CARDTYPE"),
                                .keyField = QStringLiteral("CARDTYPENO"),
                                .columns = {QStringLiteral("CARDTYPENO"), QStringLiteral("DESCRIPTION")},
                                .alias = QStringLiteral("C"),
                                .orderBy = QStringLiteral("C.CARDTYPENO"),
                                .readOnly = true})
    {
    }
};
