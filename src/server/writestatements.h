#pragma once

#include <QString>

class DataSet;
class TVelorFieldDefs;

/**
 * The INSERT, UPDATE and DELETE texts of a declared table, made from its
 * field definitions: identifiers only from the definitions, values only as
 * parameters named after their columns. UPDATE and DELETE find the row by
 * its primary key and AGENCY_LINKNO. A failure names `owner` (the module).
 */
namespace GeneratedWrites {

QString Insert(const TVelorFieldDefs &defs, const QString &owner);
/// Only the columns changed in the current row of `delta` when given; never the large objects.
QString Update(const TVelorFieldDefs &defs, const DataSet *delta, const QString &owner);
QString Delete(const TVelorFieldDefs &defs, const QString &owner);

} // namespace GeneratedWrites
