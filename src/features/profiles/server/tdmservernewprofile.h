#pragma once

#include "server/tdmserverbaseupdatedataset.h"

#include <QString>

/**
 * One profile as one field-defined record: the PROFILE row with every table
 * that hangs from it (cards, communications, addresses with their uses,
 * special dates, groups, travel categories, attachments, agent rates,
 * travelers with their own address, communications, cards, preferred vendors
 * and PNR entries, marketing codes, user-defined values, document remarks,
 * supplier-connection codes, service providers, PNR entries and client
 * agents), declared once as a tree of field definitions from which the
 * select lists, the dataset structure and the write statements are made.
 *
 * The traveler's link-row columns (ProfilePassenger) are custom: the
 * generated traveler statements never write them. The web password is never
 * selected; the bank account number travels masked beside its enciphered twin.
 *
 * CheckDeleteProfile answers whether a profile may be deleted: the reasons
 * that forbid it and the warnings the user confirms, never raising.
 */
class TdmServerNewProfile : public TdmServerBaseUpdateDataset
{
public:
    TdmServerNewProfile();
    ~TdmServerNewProfile() override;

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    /**
     * Loads profile "RecNo" of the session's agency with every child its type
     * has and its travelers with theirs; nothing without "RecNo". Raises
     * EViewPermissionException "No permission to view profiles." when the
     * user may not see it.
     */
    void ExecuteMainQuery() override;

    /**
     * Clears both texts, then fills `errorMsg` with what blocks deleting profile
     * `profileNo` of the session's agency (empty: it may be deleted) and
     * `warningMsg` with what the user confirms, ending with the question. A
     * refused right, a missing profile or a database failure becomes the error text.
     */
    void CheckDeleteProfile(qint64 profileNo, QString &errorMsg, QString &warningMsg);

private:
    void checkViewRight(DataSet &record, const QString &type);
    /// The select list of `childName` with its calculated columns, read from the joined rows.
    QString columnsWithCalculated(const QString &childName);
    /// The rows of a profile-level child whose `linkColumn` holds the profile's key.
    void loadChild(const QString &childName, const QString &linkColumn);
    /// Merges the rows of `sql` (keyed ProfileNo) into the record along `levels` ("nested,key"),
    /// `withCalculated`: the calculated columns too.
    void loadRows(const QString &sql, const QStringList &levels, bool withCalculated = false);
    void gatherDeleteCheck(qint64 profileNo, QString &errorMsg, QString &warningMsg);
    /// Whether `sql` (with the profile key as ProfileNo) gives a row; the agency condition appended unless told.
    bool deleteCheckFinds(const QString &sql, qint64 profileNo, bool appendAgency = true);

    ServerQuery &m_deleteCheckQuery;
};
