/*
 * Builds a data set of remark rows in memory, so that a test can hand remarks to code that expects
 * a look-up's result. A tuple gives key, text and mark; the description is derived from the key,
 * "Remark 7" for key 7, and the vendor name is the same on each row.
 */
#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <initializer_list>
#include <memory>
#include <tuple>

/// Remark rows as the remark look-ups give them: key, description, text, always-include mark, vendor.
inline std::unique_ptr<DataSet> remarkRows(std::initializer_list<std::tuple<qint64, const char *, const char *>> rows)
{
    auto set = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add("ITININVREMARKSNO", ftLargeint);
    defs.add("DESCRIPTION", ftString, 40);
    defs.add("REMARKS", ftString, 400);
    defs.add("ALWAYSINCLUDE", ftString, 1);
    defs.add("PROFILENAME", ftString, 40);
    set->setFieldDefs(defs);
    // Creates the columns from the definitions, so these must be set first.
    set->createDataSet();
    for (const auto &[key, remark, mark] : rows) {
        set->append();
        set->fieldByName("ITININVREMARKSNO").setAsLargeInt(key);
        set->fieldByName("DESCRIPTION").setAsString(QStringLiteral("Remark %1").arg(key));
        set->fieldByName("REMARKS").setAsString(remark);
        set->fieldByName("ALWAYSINCLUDE").setAsString(mark);
        set->fieldByName("PROFILENAME").setAsString("Sky Air");
        set->post();
    }
    return set;
}
