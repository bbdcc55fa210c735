#pragma once

#include <QString>

/**
 * The SQL alias of a column catalogue's table (PROFILE, RESCARD ...) or table
 * role (PRIMARYADDRTABLE, TRAVELER/CONTACTPRIMARYEMAILTABLE ...). A name that
 * starts with "MOREFIELDSTABLE" and is no other entry is "MF" + the rest of
 * the name (MOREFIELDSTABLE3 gives MF3); any other name has no alias (empty).
 */
QString TablePrefixOf(const QString &tableName);
