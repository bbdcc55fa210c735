/*
 * Serves one declared table for the modules derived from it: the declaration gives the field
 * definitions, the generator and the stamping, the derived class gives the four statements.
 * Reading runs the main query into the dataset, and applying passes each changed row through the
 * update hook.
 */
#include "features/dashboard/server/dashtableserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/tabledeclaration.h"
#include "server/columntable.h"

// The table is kept by reference, so it must outlive the module; the declared tables are
// constants.
DashTableServer::DashTableServer(const TableDecl &table, QString keyName)
    : m_table(table), m_keyName(std::move(keyName))
{
}

DashTableServer::~DashTableServer() = default;

QString DashTableServer::GetGeneratorName() const
{
    return m_table.generatorName();
}

void DashTableServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addRecordColumns(fieldDefs, m_table);
}

void DashTableServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    ProcessMasterQuery(MainQuery(), dataSet, {}, {}, false);
}

void DashTableServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                             UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // Rows of a nested dataset are not rows of this table and are left alone.
    if (deltaDS.dataSetField())
        return;
    // Stamping precedes the switch so that the written row carries the stamped values.
    StampDeclaredRow(deltaDS, m_table, updateKind);
    switch (updateKind) {
    case UpdateKind::Insert: {
        // Two workstations, or two rows of one apply, may hold the same temporary key: the row is keyed
        // from the generator.
        qint64 key = 0;
        AssignNewKey(deltaDS, m_keyName, {}, key, GetGeneratorName());
        WriteDeltaRow(InsertQuery(), deltaDS, updateKind);
        // Read after the key is assigned, so this is the final key and not the temporary one.
        fProviderRecNo = deltaDS.fieldByName(m_keyName).asLargeInt();
        return;
    }
    case UpdateKind::Modify:
        WriteDeltaRow(UpdateQuery(), deltaDS, updateKind, m_keyName);
        fProviderRecNo = deltaDS.fieldByName(m_keyName).asLargeInt();
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(DeleteQuery(), deltaDS, updateKind);
        return;
    }
}
