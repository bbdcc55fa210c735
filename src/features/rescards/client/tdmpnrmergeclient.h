#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QStringList>

/**
 * One profile with everything the PNR builder merges from it, read in one
 * request. After GetProfilePNR the main dataset holds the profile row and
 * the detail datasets show its nested rows; cdsPassEntry shows the PNR
 * entries of cdsPassenger's current traveler. In-process only.
 */
class TdmPNRMergeClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmPNRMergeClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmPNRMergeClient() override;

    QString ClassName() const override { return QStringLiteral("TdmPNRMergeClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    /// Closes the detail datasets before the main dataset goes.
    void Disconnect() override;

    /// Reads profile `ProfileNo` of the session's agency and binds the detail datasets to it.
    void GetProfilePNR(qint64 ProfileNo);
    /**
     * `S` gets one entry per more-field category 1 to `MoreFieldsCatsCount`:
     * the profile's value, or " " where it has none. A value of a category
     * outside that range raises "List index out of bounds (<index>)".
     */
    void CacheProfMoreField(QStringList &S, int MoreFieldsCatsCount);

    DataSet &cdsAddress() { return m_cdsAddress; }
    DataSet &cdsComm() { return m_cdsComm; }
    DataSet &cdsCard() { return m_cdsCard; }
    DataSet &cdsPassenger() { return m_cdsPassenger; }
    DataSet &cdsPassEntry() { return m_cdsPassEntry; }
    DataSet &cdsMarketing() { return m_cdsMarketing; }
    DataSet &cdsMoreField() { return m_cdsMoreField; }
    DataSet &cdsPNREntry() { return m_cdsPNREntry; }

private:
    void closeDetails();

    DataSet m_cdsAddress;
    DataSet m_cdsComm;
    DataSet m_cdsCard;
    DataSet m_cdsPassenger;
    DataSet m_cdsPassEntry;
    DataSet m_cdsMarketing;
    DataSet m_cdsMoreField;
    DataSet m_cdsPNREntry;
};
