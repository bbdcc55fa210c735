#pragma once

#include "data/dataset/dataset.h"

#include <QList>

class TResInvSettings;
class TdmRescardClient;

/**
 * The print remarks of a res card's documents: the branch's, the agent's,
 * the client's and the reservations' vendors', with the branch's print
 * defaults, for one document kind.
 */
class RescardPrintRemarks final
{
public:
    explicit RescardPrintRemarks(TdmRescardClient &card);
    Q_DISABLE_COPY_MOVE(RescardPrintRemarks)

    /// Print remarks of the branch, the agent, the client and the reservations' vendors (built empty at creation).
    DataSet &cdsBranchRemarks() { return remarkDataSet(m_cdsBranchRemarks, "cdsBranchRemarks"); }
    DataSet &cdsAgentRemarks() { return remarkDataSet(m_cdsAgentRemarks, "cdsAgentRemarks"); }
    DataSet &cdsVendorRemarks() { return remarkDataSet(m_cdsVendorRemarks, "cdsVendorRemarks"); }
    DataSet &cdsClientRemarks() { return remarkDataSet(m_cdsClientRemarks, "cdsClientRemarks"); }
    /**
     * Empties the four remark datasets, then fills `InvSettings` and the
     * branch remarks from branch `BranchNo`, and the agent's, the client's
     * and the reservations' vendors' remarks, for the document kind
     * `SetupInd` (0 invoice, 1 itinerary, 2 trip statement, 6 proposal).
     */
    void GetReportDefaults(int SetupInd, qint64 BranchNo, qint64 AgentNo, qint64 ClientProfileNo,
                           TResInvSettings &InvSettings);
    /// The reservations' different VENDOR_LINKNO values in reservation order.
    QList<qint64> GetResVendorNos();

private:
    TdmRescardClient &m_card;
    DataSet &remarkDataSet(DataSet &dataSet, const char *name);

    DataSet m_cdsBranchRemarks;
    DataSet m_cdsAgentRemarks;
    DataSet m_cdsVendorRemarks;
    DataSet m_cdsClientRemarks;
};
