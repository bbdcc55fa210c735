#pragma once

#include "data/databasecreator.h"

#include <QStringList>

/**
 * The agency database scripts of the checkout, in their order: found as the
 * program finds them (the "schema" folder upwards from the test binary, since
 * build folders lie inside the checkout; KV_SCHEMA_DIR names another folder).
 */
inline QString schemaFolder()
{
    return DatabaseCreator::defaultSchemaFolder();
}

inline QStringList schemaScripts()
{
    return DatabaseCreator::schemaScripts(schemaFolder());
}
