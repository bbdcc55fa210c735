#pragma once

#include "server/settingsproviderserver.h"

struct TableDecl;

/**
 * Base of the dashboard's own agency tables: one declared table keyed from
 * its generator, read and written by the statements the module sets, each
 * bound to the session's agency. Applying writes one statement per changed
 * row, each of which must change exactly one row ("Error Inserting record",
 * "Error Updating record", "Error Deleting record"); a new row with a key of
 * 0 or less gets the next generator value, written back to the client with
 * the delta. Every login reads; only an administrator saves.
 */
class DashTableServer : public SettingsProviderServer
{
public:
    DashTableServer(const TableDecl &table, QString keyName);
    ~DashTableServer() override;

    QString GetPrimaryKeyFields() const override { return m_keyName; }
    QString GetGeneratorName() const override;

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    const TableDecl &m_table;
    QString m_keyName;
};
