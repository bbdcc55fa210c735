/*
 * Maintains a list whose code is part of its own key, which makes a changed code a special case.
 * CreateVelorFieldDefs installs a handler that sends such a row to renameCode and passes other
 * changes on to the base's field-driven writes. renameCode then deletes the old row and inserts
 * the new one.
 */
#include "features/reference/server/tdmserverfarecode.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

#include <QCoreApplication>

namespace FareCodeCols = ReferenceTables::FareCodeCols;

namespace {

const QString CodeField = FareCodeCols::FareCode;

bool codeChanged(const DataSet &delta)
{
    const Field &code = delta.fieldByName(CodeField);
    // The texts are compared with case, so changing "y" to "Y" is a rename too.
    return ParameterBinder::deltaValue(code).toString() != code.oldValue().toString();
}

} // namespace

TdmServerFareCode::TdmServerFareCode()
{
    SetCachedDatasetName(QStringLiteral("FareCodeCDS"));
}

void TdmServerFareCode::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(fieldDefs, ReferenceTables::FareCode);
    // The declaration's agency column is already part of the key; the code completes it.
    TVelorFieldDef &code = *fieldDefs.FindField(CodeField);
    // The key flag is added to the flags already there; setting it alone would drop those from the
    // declaration.
    code.SetFlags(code.Flags() | tffPKField);
    fieldDefs.SetOnProcessUpdates(
        [this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs, bool &applied) {
            if (updateKind == UpdateKind::Modify && codeChanged(delta)) {
                renameCode(delta);
                applied = true;
                return;
            }
            ProcessDeltasFromFieldDefs(delta, updateKind, defs);
        });
}

QString TdmServerFareCode::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
    return BuildRecordSQL();
}

void TdmServerFareCode::renameCode(DataSet &delta)
{
    const QString failed = QCoreApplication::translate("TdmServerFareCode", "Error Updating FareCode");
    // The old row is found by its values as loaded. If another session has already removed it, the
    // count is 0 and the exception comes before anything is inserted.
    ServerQuery &remove = DeleteQuery();
    Binder().bindOldValues(remove.params(), delta);
    if (ExecuteWrite(remove) != 1)
        throw Exception(failed);
    ServerQuery &insert = InsertQuery();
    // The empty list excludes no column, since the inserted row replaces the whole deleted one and
    // not just its code.
    Binder().bindDeltaExcept(insert.params(), delta, {});
    if (ExecuteWrite(insert) != 1)
        throw Exception(failed);
}
