/*
 * Defines a read-only lookup over the TidewireProvider table, sorted by provider name and then by
 * TIDEWIRENO.
 */
#include "features/profiles/server/tdmservertidewireproviders.h"

#include "features/profiles/model/profilestables.h"

TdmServerTidewireProviders::TdmServerTidewireProviders()
    : LookupProviderServer({.table = &ProfilesTables::TidewireProvider,
                            .orderBy = QStringLiteral("PROVIDERNAME, TIDEWIRENO"),
                            .readOnly = true})
{
}
