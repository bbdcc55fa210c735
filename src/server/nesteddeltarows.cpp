#include "server/nesteddeltarows.h"

#include "data/dataset/dataset.h"
#include "data/textroutines.h"
#include "data/velorfielddefs.h"

namespace {

/// A link declared by name (AddRelation with a table and field name) to `keyDef`.
bool namesParent(const TVelorFieldDef &def, const TVelorFieldDef &keyDef)
{
    if (!SameNameIgnoringCase(def.ParentFieldName(), keyDef.Name()))
        return false;
    const QString keyTable = keyDef.ParentTable() ? keyDef.ParentTable()->TableName() : QString();
    return def.ParentTableName().isEmpty() || SameNameIgnoringCase(def.ParentTableName(), keyTable);
}

bool linksTo(const TVelorFieldDef &def, const TVelorFieldDef &keyDef)
{
    return def.ParentField() == &keyDef || (!def.ParentField() && namesParent(def, keyDef));
}

/// Whether a field of `defs`, or of the definitions nested below them, links to `keyDef`.
bool linkedBelow(const TVelorFieldDefs &defs, const TVelorFieldDef &keyDef)
{
    for (int d = 0; d < defs.count(); ++d) {
        const TVelorFieldDef &def = defs.at(d);
        if (linksTo(def, keyDef) || (def.ChildDefs() && linkedBelow(*def.ChildDefs(), keyDef)))
            return true;
    }
    return false;
}

} // namespace

namespace NestedDeltaRows {

bool KeyIsTemporary(const Field &field)
{
    return field.isNull() || field.asLargeInt() <= 0;
}

void FillLinks(DataSet &dataSet, const TVelorFieldDefs &fieldDefs, const TVelorFieldDef &keyDef, qint64 key)
{
    // Only inserted rows take a link: a save of changes alone has none to look for.
    if (!dataSet.mayHaveInsertedRows())
        return;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        Field &nestedField = dataSet.field(i);
        if (nestedField.dataType() != ftDataSet || !dataSet.mayHaveNestedRows(nestedField))
            continue;
        const TVelorFieldDef *nestedDef = fieldDefs.FindField(nestedField.fieldName());
        if (!nestedDef || !nestedDef->ChildDefs())
            continue;
        const TVelorFieldDefs &childDefs = *nestedDef->ChildDefs();
        QStringList links;
        for (int d = 0; d < childDefs.count(); ++d) {
            if (linksTo(childDefs.at(d), keyDef))
                links << childDefs.at(d).Name();
        }
        // Rows of a table whose definitions nowhere below link to the key need no look.
        if (links.isEmpty() && !linkedBelow(childDefs, keyDef))
            continue;
        DataSet nested;
        nested.setDataSetField(&nestedField);
        for (nested.first(); !nested.eof(); nested.next()) {
            if (nested.updateStatus() == UpdateStatus::Inserted) {
                for (const QString &link : links) {
                    Field *linkField = nested.findField(link);
                    if (linkField && KeyIsTemporary(*linkField)) {
                        nested.edit();
                        linkField->setAsLargeInt(key);
                        nested.post();
                    }
                }
            }
            FillLinks(nested, childDefs, keyDef, key);
        }
    }
}

} // namespace NestedDeltaRows
