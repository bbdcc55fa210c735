#pragma once

#include "features/profiles/server/tdmserverprofile.h"

/**
 * The delete of a profile: the login's right, the checks that nothing still
 * refers to it, and its rows (its own travelers among them) deleted in the
 * open transaction.
 */
class ProfileServerDelete final
{
public:
    explicit ProfileServerDelete(TdmServerProfile &window) : m_w(window) {}

    /**
     * Deletes profile `recNo` as DeleteRecord does, inside the transaction
     * the caller holds open on the same session (a profile merge): the
     * reference checks read what that transaction has written, and a refusal
     * raises for the caller to roll all of its work back.
     */
    void DeleteInOpenTransaction(qint64 recNo);
    /**
     * Deletes profile `recNo` of the session's agency when the user may delete
     * it and no other record refers to it: its client-agent rows, the travelers
     * no other profile links, its attachments no other record links, and the
     * row (the rest of its rows go with the row), in one transaction.
     */
    void InternalDeleteRecord(qint64 recNo);
    void checkDeleteRight(qint64 profileNo);
    /// The rights and reference checks of a delete, also run for a profile row deleted by an apply.
    void checkProfileDeletable(qint64 profileNo);
    void checkProfileReferences(qint64 profileNo);
    /// Deletes a traveler's link to the profile, then the traveler and its address unless still in use.
    void deleteOwnTraveler(qint64 profileNo, qint64 passengerNo, qint64 addressNo);
    void deleteProfileRows(qint64 profileNo);
    /// Runs one statement of the delete with the profile key as ProfileNo; answers the rows it changed.
    qint64 executeDeleteStep(ServerQuery &query, qint64 profileNo);
    /// Opens `sql` with the profile key as ProfileNo and the session's agency.
    void openDeleteCheck(const QString &sql, qint64 profileNo);

private:
    TdmServerProfile &m_w;
};
