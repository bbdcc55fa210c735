#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QDate>

/**
 * Reduces stored card data of the session's agency: masks the enciphered card
 * numbers of one kind of record dated on or before a day (the enciphered column
 * takes the encipherment of the masked display column, and the row is flagged
 * CCDATAMASKED), deletes expired profile credit cards, and clears the stored
 * card security codes. Only an administrator (authorization 2) may; every run
 * writes one "System" change-log row in its transaction with the login, the
 * kind, the as-of date and the number of rows.
 *
 * Masking runs in the database through its card functions (F_ENCRYPTCCNO); a
 * database whose server lacks them is refused before anything starts.
 */
class TdmPurgeServer : public TdmBaseDSUpdateProvider
{
public:
    /// The kinds of record PurgeCCNumber masks.
    enum PurgeType { Payments = 1, ReservationDeposits = 2, ProfileCards = 3, BookingCommTrack = 4 };

    TdmPurgeServer();
    ~TdmPurgeServer() override;

    QString ClassName() const override { return QStringLiteral("TdmPurgeServer"); }

    /**
     * Masks the card numbers of `purgeType` whose date is on or before
     * `purgeAsOfDate` and that are not masked yet; answers how many rows it
     * masked. A null date answers 0 and does nothing.
     */
    qint64 PurgeCCNumber(int purgeType, const QDate &purgeAsOfDate);
    /// Deletes the profile credit cards that expired on or before the date (with `deleteBlank` also
    /// those without an expiry date); answers how many. A null date answers 0.
    qint64 DeleteProfileCC(const QDate &purgeAsOfDate, bool deleteBlank);
    /// Clears every stored card security code of the agency.
    void ClearCCSecurityCodes();

protected:
    /// The module keeps no rows of its own; its saves and deletes are the administrator's all the same.
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    void requireAdministrator() const;
    void checkCardFunctions();
    /// Runs the statement in the transaction `action`, logs the run and answers the rows it changed.
    qint64 runPurge(const QString &action, const QString &sql, const QDate &cutOff,
                    bool withKey, const QString &logAction, const QString &what);

    ServerQuery &m_purgeQuery;
    ServerQuery &m_probeQuery;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmPurgeServerRemoteClass{{
    .serverModule = "TdmPurgeServer",
    .clientModule = "TdmPurgeClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
