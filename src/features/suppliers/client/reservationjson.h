#pragma once

#include <QString>

class DataSet;

/**
 * The rows of `rows` and their nested rows as JSON text for a supplier post
 * ({"<listName>":[{...},...]}, nested rows as arrays under their field's
 * name), written through QJsonDocument: names and values are escaped by it and
 * every character beyond ASCII is written as a \uXXXX escape.
 *
 * - `listName`: the list's name; empty takes the dataset's own name.
 * - `skipNested`: a nested field (any level) left out.
 * - `filterDataSet` / `filterField` / `filterValues`: at the level named
 *   `filterDataSet` (a dataset's name, a nested level's field name) only rows
 *   whose `filterField` is one of `filterValues` are written (a list separated
 *   by commas or blanks, double quotes grouping); no values write every row.
 * - `leftOut`: a field never written (the enciphered card number).
 *
 * Null values and empty nested sets are left out; small and ordinary whole
 * numbers and floats are numbers, dates "M/d/yyyy" (with " h:mm:ss AM" when
 * the time of day is not 0), every other value text. After TRAVELCATEGORY_LINKNO
 * comes its position in the category lists, as RESTYPE in the list
 * "ResvtnQuery" and as PROVIDERTYPE elsewhere. Members of a row are written by
 * name order. No written row gives an empty text. The cursors keep their rows.
 */
QString DataSetToJSON(DataSet &rows, const QString &listName, const QString &skipNested = {},
                      const QString &filterDataSet = {}, const QString &filterField = {},
                      const QString &leftOut = {}, const QString &filterValues = {});
