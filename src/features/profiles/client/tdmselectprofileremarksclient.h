#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QList>

class FieldDefs;
class TResInvSettings;

/**
 * Reads the itinerary and invoice remarks that the agent's, the client's and
 * the vendors' profiles carry for one kind of printed document (0 invoice;
 * 1, 2 and 6 itinerary, trip statement, itinerary-or-proposal), for the
 * print defaults of a res card. In-process only.
 */
class TdmSelectProfileRemarksClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectProfileRemarksClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The fields of the three remark datasets GetProfileRemarks fills.
    static FieldDefs RemarksFieldDefs();

    /**
     * Appends the remarks set up for `SetupInd` (a remark without any kind
     * counts as kind 0) to `AgentRemarks` (profile `AgentNo`), else
     * `ClientRemarks` (profile `ClientNo`), else `VendorRemarks` (a profile
     * of `VendorNo`), in profile and sort order. A remark text ends before
     * its first NUL character. The text of an agent or client remark marked
     * always-include is also added to InvSettings' agent or client remark
     * lines. The targets must be open with RemarksFieldDefs' fields.
     */
    void GetProfileRemarks(int SetupInd, qint64 AgentNo, qint64 ClientNo, const QList<qint64> &VendorNo,
                           TResInvSettings &InvSettings, DataSet &AgentRemarks, DataSet &ClientRemarks,
                           DataSet &VendorRemarks);
};
