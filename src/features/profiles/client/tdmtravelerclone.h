#pragma once

#include "data/dataset/dataset.h"

class TdmProfileClient;

/**
 * A second, independent set of cursors on one traveler of a profile editing
 * model, for the dialogs that edit that traveler's communications or cards:
 * clones of the profile row, the travelers and the combined lists, and the
 * traveler's nested lists bound under the traveler clone. Clones share the
 * model's rows, so every change through them is a change of the model;
 * Apply… then brings the model's combined lists up to date with the
 * traveler's rows.
 *
 * Usage: CloneCurrentTraveler(model), optionally FilterForPassengerNo and
 * ScrollToTravCommNo, edit through the clones, ApplyTravelerCommToProfComm
 * and/or ApplyTravelerCCToProfCC. The model must stay loaded meanwhile.
 */
class TdmTravelerClone
{
public:
    TdmTravelerClone();
    ~TdmTravelerClone();
    TdmTravelerClone(const TdmTravelerClone &) = delete;
    TdmTravelerClone &operator=(const TdmTravelerClone &) = delete;

    DataSet &dsProfileCLONE() { return m_dsProfileCLONE; }
    DataSet &dsPassengerCLONE() { return m_dsPassengerCLONE; }
    DataSet &dsPassCommunCLONE() { return m_dsPassCommunCLONE; }
    DataSet &dsPassCCFFCLONE() { return m_dsPassCCFFCLONE; }
    DataSet &dsPassPNRCLONE() { return m_dsPassPNRCLONE; }
    DataSet &dsPassVendorPrefsCLONE() { return m_dsPassVendorPrefsCLONE; }
    DataSet &dsProfCommunCLONE() { return m_dsProfCommunCLONE; }
    DataSet &dsProfCCFFCLONE() { return m_dsProfCCFFCLONE; }

    /// Clones the model's cursors; the traveler clone stands on the model's current traveler.
    void CloneCurrentTraveler(TdmProfileClient &D);
    /// Narrows the traveler clone to traveler `PassNo`; 0 shows every traveler again.
    void FilterForPassengerNo(qint64 PassNo);
    /// Moves the traveler's communications to `recno`; raises when the traveler has no such communication.
    void ScrollToTravCommNo(qint64 recno);
    /// Communication `FromRecNo` gets `ToSortNo` and `ToRecNo` gets `FromSortNo`, under whichever traveler.
    void ChangeCommSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo);
    /// This traveler's group number in the combined communications; a traveler without copies gets a new one.
    int GetMyProfCommExtraSortNo();

    /// Brings the combined communications' copies of this traveler in line with the traveler's own.
    void ApplyTravelerCommToProfComm();
    /// The same for cards.
    void ApplyTravelerCCToProfCC();
    /// Communications, then cards.
    void ApplyTravelerCommCCToProfCommCC();

    int MyProfCommExtraSortNo() const { return m_myProfCommExtraSortNo; }
    int MaxCommunicationSortNo() const { return m_maxCommunicationSortNo; }
    int MaxCCFFSortNo() const { return m_maxCCFFSortNo; }

private:
    void installHandlers();
    qint64 travelerNo() const;
    void applyToCombined(DataSet &source, DataSet &target, const QString &key);

    DataSet m_dsProfileCLONE;
    DataSet m_dsPassengerCLONE;
    DataSet m_dsPassCommunCLONE;
    DataSet m_dsPassCCFFCLONE;
    DataSet m_dsPassPNRCLONE;
    DataSet m_dsPassVendorPrefsCLONE;
    DataSet m_dsProfCommunCLONE;
    DataSet m_dsProfCCFFCLONE;

    int m_myProfCommExtraSortNo = 0;
    int m_maxCommunicationSortNo = 0;
    int m_maxCCFFSortNo = 0;
};
