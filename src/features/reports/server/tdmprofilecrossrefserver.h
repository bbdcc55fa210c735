#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedsupdateprovider.h"

/**
 * Hands out report IDs and writes the cross-reference rows of a report
 * (PROFILECROSSREF). The fetch gives no row, only the four columns a client
 * fills. Applying inserts each new row as it comes ("Error Inserting record"
 * unless it writes exactly one); a modified row is refused with "Update not
 * allowed for PROFILECROSSREF"; deleted rows remove their whole report with
 * one DELETE, the first row of a report running it and the others finding
 * their rows gone already.
 */
class TdmProfileCrossRefServer : public TdmBaseDSUpdateProvider
{
public:
    TdmProfileCrossRefServer();
    ~TdmProfileCrossRefServer() override;

    QString ClassName() const override { return QStringLiteral("TdmProfileCrossRefServer"); }
    QString GetTableName() const override { return QStringLiteral("PROFILECROSSREF"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("LOGINNAME"); }

    /// A new report ID ("REPQ" and a number); first removes every report's rows over a day old.
    QString GetNewReportID();
    /// How many DELETE statements this module has run for deleted rows.
    int DeleteStatementsRun() const { return m_deletesRun; }

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    ServerQuery &m_purge;
    QString m_lastDeleteLoginName;
    int m_deletesRun = 0;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmProfileCrossRefServerRemoteClass{{
    .serverModule = "TdmProfileCrossRefServer",
    .clientModule = "TdmProfileCrossRefClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
