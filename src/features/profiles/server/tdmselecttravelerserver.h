#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QList>
#include <QString>

class SqlBoundValues;

/**
 * What one traveler search asks for, as the search module reads it from the
 * request: name and traveler-ID prefixes (upper-cased), one traveler, the
 * primary agent whose leisure, corporate and agent profiles alone count, and
 * one communication criterion per block of the union.
 */
struct TravelerSearchCriteria
{
    /// One block of the union: a phone (any of its three parts) or an e-mail prefix, or nothing.
    struct Communication
    {
        bool isEmail = true;
        QString countryCode;
        QString areaCode;
        QString number;
        QString email;

        bool isEmpty() const
        {
            return countryCode.isEmpty() && areaCode.isEmpty() && number.isEmpty() && email.isEmpty();
        }
    };

    qint64 passengerNo = -1;
    /// Above 0: travelers of I, C and A profiles count only under this primary agent.
    qint64 primAgentNo = -1;
    /// The login may not see profiles of type Other: a traveler linked only to such profiles is not found.
    bool barTypeOther = false;
    /// The condition on the profile "P" that keeps the kinds the login may read; empty for every kind.
    QString readableProfiles;
    QString firstName;
    QString middleName;
    QString lastName;
    QString travelerID;
    /// At least one block; an empty one searches by the other criteria alone.
    QList<Communication> blocks;

    /**
     * The blocks of typed criteria: a phone block and an e-mail block when
     * both are given, a phone block for phone parts alone, else one e-mail
     * block (which carries no condition when the e-mail is empty). The texts
     * are upper-cased here.
     */
    static QList<Communication> TypedBlocks(const QString &countryCode, const QString &areaCode,
                                            const QString &number, const QString &email);
    /**
     * One block per phone (type 2) or e-mail (type 3) of the traveler's own
     * communications, `communications` holding (type, value) pairs; a phone
     * is split into its parts. None of them: one empty block.
     */
    static QList<Communication> CommunicationBlocks(const QList<QPair<int, QString>> &communications);
};

/**
 * The search over every traveler of the agency by name, traveler ID, phone
 * and e-mail, one SELECT DISTINCT per communication criterion joined by
 * UNION and sorted by NAMEUPPER. The rows carry NAMEUPPER, PASSENGERNO,
 * FIRSTNAME, MIDDLEINIT, LASTNAME, the primary EMAIL and PHONE and
 * TRAVELERID.
 *
 * Request parameters: FIRSTNAME, MIDDLENAME, LASTNAME, TRAVELERID (prefixes),
 * COUNTRYCODE, AREACODE, PHONENUMBER, EMAIL, PASSENGERNO, WithPrimAgentNo,
 * TRIPTITLE (not used), USECOMMDATASET and PASSCOMMS. With USECOMMDATASET
 * "Y" the criteria come instead from PASSCOMMS, the traveler's own
 * communications as a JSON array of [type, value] pairs (the client module
 * fills it from its communications dataset), so the duplicate check runs the
 * same on every path.
 *
 * Every typed value is a bound parameter; every table is read within the
 * session's agency, for a caller who may view profiles. A login limited to own profiles searches under its own
 * agent whatever the request says, and a login finds a traveler only through
 * a profile of a kind it may read (not of type Other when barred from those);
 * one that may read no kind is refused ("No permission to view profiles.").
 */
class TdmSelectTravelerServer : public TdmBaseDSProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectTravelerServer"); }

    /**
     * The statement of `criteria`, each value kept in `values` under the
     * name the text refers to; ":AGENCY_LINKNO" is the session's agency.
     */
    static QString BuildSearchSql(const TravelerSearchCriteria &criteria, SqlBoundValues &values);

    /// The (type, value) pairs of a PASSCOMMS parameter; raises on a text that is no such array.
    static QList<QPair<int, QString>> DecodeCommunications(const QString &json);
    static QString EncodeCommunications(const QList<QPair<int, QString>> &communications);

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;

private:
    TravelerSearchCriteria readCriteria();
    QString text(const QString &name);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectTravelerServerRemoteClass{{
    .serverModule = "TdmSelectTravelerServer",
    .clientModule = "TdmSelectTravelerClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
