#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The change-log rows of one record of the agency (USERID, TIME_STAMP,
 * FIELDNAME, LOGACTION, OLDVALUE, NEWVALUE, DESCRIPTION, TABLENAME), oldest
 * first, in the main dataset.
 */
class TdmChangeLogClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmChangeLogClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmChangeLogClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Reads the rows of record `RecNo` of table `TableName`; the main dataset stays open.
    void RunChangeLogQuery(qint64 RecNo, const QString &TableName);
};
