#pragma once

#include "server/tdmserverbasedataset.h"
#include "remote/remotemethodcatalogue.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

/**
 * Removes the personal data of a Leisure or Corporate profile in one
 * transaction: the profile keeps its row under a generic name, its personal
 * rows go, travelers of no other profile are deleted with their rows and the
 * others unlinked; its invoices, payments and res cards lose names, remarks
 * and card numbers (masked, the enciphered number cleared); the interface
 * records of its invoices' record locators and its activities are deleted;
 * the old and new values the change log keeps of those records are cleared.
 * Every statement is limited to the session's agency. Progress goes through
 * CheckQueryCancel.
 */
class TdmServerAnonymizeProfile : public TdmServerBaseDataset
{
public:
    TdmServerAnonymizeProfile();
    ~TdmServerAnonymizeProfile() override;

    /// What keeps the profile from being anonymized (ErrorMsg), or the text the user confirms (WarningMsg).
    void CheckAnonymize(qint64 ProfileNo, QString &ErrorMsg, QString &WarningMsg);
    /// Anonymizes the profile; answers the text shown to the user. Raises what the check found.
    QString Anonymize(qint64 ProfileNo);

private:
    using Binds = std::initializer_list<std::pair<const char *, QVariant>>;

    void gatherCheck(qint64 profileNo, QString &errorMsg);
    void anonymizeProfile(qint64 profileNo, const QString &genericName);
    void anonymizeInvoices(qint64 profileNo, const QString &genericName);
    void anonymizePayments(qint64 profileNo);
    void anonymizeRescards(qint64 profileNo, const QString &genericName);
    void deleteActivities(qint64 profileNo);
    void removeTravelers(qint64 profileNo);
    void deleteInterfaceRecords(const QString &recordLocator);
    /// Masks the card numbers `numberColumn` of the rows `condition` selects and clears their cipher.
    void maskCards(const QString &table, const QString &keyColumn, const QString &numberColumn,
                   const QString &cipherColumn, const QString &condition, Binds binds);
    /// Clears the old and new values the change log keeps of record `recNo` of `table`.
    void clearChangeLog(const QString &table, qint64 recNo);
    /// The distinct first-column keys of `sql`, with the progress messages of a record list.
    QList<qint64> recordList(const QString &sql, qint64 profileNo, int before, const char *gettingMsg,
                             const char *gotMsg);

    qint64 write(const QString &sql, Binds binds);
    /// Opens `query` on `sql`; the caller reads its result() and closes it.
    DataSet &open(ServerQuery &query, const QString &sql, Binds binds);

    ServerQuery &m_check;
    ServerQuery &m_read;
    ServerQuery &m_write;
    int m_progress = 0;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerAnonymizeProfileRemoteClass{{
    .serverModule = "TdmServerAnonymizeProfile",
    .clientModule = "TDMLocalAnonymizeProfile",
    .clientBase = "TDMLocalBaseDataset",
    .sharedSet = "TdmServerBaseDataset"}};
