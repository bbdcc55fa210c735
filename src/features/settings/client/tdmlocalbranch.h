#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The agency's branches as combined records (the branch and its print
 * defaults), read and saved through TdmServerBranch. "RecNo" asks for one
 * branch number.
 */
class TDMLocalBranch : public TDMBaseLocalDSProvider
{
public:
    explicit TDMLocalBranch(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalBranch"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerBranch"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Fills the current (new) row of `BranchCDS`, a dataset of the agency's
     * combined branch rows: the lowest branch number not in use (from 0), the
     * next sort number, and the print defaults of a new branch. Names,
     * addresses, rates and counters other than the voucher counter are left
     * as they are.
     */
    static void SetNewBranchDefaults(DataSet &BranchCDS);
};
