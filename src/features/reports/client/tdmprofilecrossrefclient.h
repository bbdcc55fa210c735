#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * Writes the record keys of one report to PROFILECROSSREF
 * (TdmProfileCrossRefServer) and removes them again: RunQuery opens the
 * empty rows, the caller appends one row per key and applies them. Destroying
 * the module deletes its report's rows.
 */
class TdmProfileCrossRefClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmProfileCrossRefClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmProfileCrossRefClient() override;

    QString ClassName() const override { return QStringLiteral("TdmProfileCrossRefClient"); }
    QString GetServerModuleName() const override { return QStringLiteral("TdmProfileCrossRefServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// A new report ID in-process; empty on the remote paths.
    QString GetNewReportID();
    /**
     * Deletes every row of the open dataset and applies it (one DELETE per
     * report); a failure raises the server's message. Nothing while the
     * dataset is not open.
     */
    void DeleteCrossRefList();
};
