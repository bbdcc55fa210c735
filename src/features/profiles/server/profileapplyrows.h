#pragma once

#include "features/profiles/server/tdmserverprofile.h"

/**
 * The row writers of a profile apply: the profile row and each nested kind
 * of row (travelers with their addresses, cards, communications, address
 * instances, marketing codes, preferred vendors, attachments).
 */
class ProfileApplyRows final
{
public:
    explicit ProfileApplyRows(TdmServerProfile &window) : m_w(window) {}

    bool CheckMarketingCode(qint64 codeNo, qint64 profileNo);
    bool UncheckMarketingCode(qint64 codeNo, qint64 profileNo);
    void applyAddressInstanceRow(DataSet &delta, UpdateKind updateKind);
    void applyAttachmentRow(DataSet &delta, UpdateKind updateKind);
    void applyCardRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler);
    void applyCommRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler);
    void applyPrefVendorRow(DataSet &delta, UpdateKind updateKind);
    void applyProfileMarketingRow(DataSet &delta, UpdateKind updateKind);
    void applyProfileRow(DataSet &delta, UpdateKind updateKind);
    void applyTravelerRow(DataSet &delta, UpdateKind updateKind);
    void unlinkTraveler(DataSet &delta);
    void updateProfileRow(DataSet &delta);
    void writeTravelerAddress(DataSet &delta);

private:
    TdmServerProfile &m_w;
};
