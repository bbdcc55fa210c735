#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QString>

/// A primary agent's name parts and primary contacts, as GetPrimAgentInfo fills them.
struct TPrimAgentInfo
{
    QString Name;
    QString FirstName;
    QString LastName;
    QString CTitle;
    QString InterfaceID;
    QString Phone;
    QString Email;
};

/**
 * The profile pick list and its look-ups. The request parameters choose one
 * of five selects: one profile by number (LookupValue) with its addresses and
 * primary communications; an agent's commission rates (AgentRate_Linkno); a
 * client's agents (ProfAgents_Linkno); the vendors matching an imported
 * booking's codes or phone (PNRVendorCode, TidewireVendorCode,
 * PNRVendorPhone); otherwise a filtered list of the agency's profiles.
 *
 * Every value of a request reaches the statement as a bound parameter; name
 * filters compare the start of the upper-cased column with the upper-cased
 * text (STARTING WITH, so "%" and "_" are plain characters), the interface ID
 * as typed. A user limited to own profiles, or to branches, sees the list
 * within those limits; a look-up by number is never limited that way, and
 * lists of vendors or of type O are never branch-limited. Every select
 * answers only kinds of profile the login may read, and a login that may
 * read none is refused ("No permission to view profiles."), as a load by key
 * is. The user's agent and branch lists are bound as 64-bit numbers: an item
 * that is no number refuses the request.
 */
class TdmSelectProfileServer : public TdmBaseDSUpdateProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectProfileServer"); }

    /// Profiles 1 to 3 are the agency's own built-in rows; no pick list offers them.
    static constexpr qint64 LastBuiltInProfileNo = 3;

    /**
     * The condition of SPUNIQUEID: "*" means any non-empty ID, in the dialect
     * of `databaseType` (TDatabaseInfo); any other value compares with the
     * request parameter.
     */
    static QString SpUniqueIdCondition(const QString &value, int databaseType);

    /// The profile of the traveler's first profile link of the agency; 0 when none.
    qint64 GetProfileLinkNoFromPassenger(qint64 aPassengerNo);
    /**
     * The agency's leisure or corporate profile carrying `SPUniqueID`; -1 when
     * none, raises when several do.
     */
    qint64 GetClientProfileNoBySPUniqueID(const QString &SPUniqueID);
    /// The agency's traveler carrying `SPUniqueID` and its profile in `aProfileNo`; -1 and -1 when none.
    qint64 GetPassengerNoBySPUniqueID(const QString &SPUniqueID, qint64 &aProfileNo);
    bool PassengerIsLinkedToProfile(qint64 aProfileNo, qint64 aPassengerNo);
    /// The profile's branch; -1 when it has none or is unknown.
    qint64 GetProfileBranchNo(qint64 ProfileNo);

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
    /// The list writes nothing; a login that may write no profile is refused all the same.
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    QString buildSelect();
    /// Binds `value` and answers its placeholder (":name").
    QString bound(const QString &stem, const QVariant &value);
    bool given(const QString &name);
    QString text(const QString &name);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectProfileServerRemoteClass{{
    .serverModule = "TdmSelectProfileServer",
    .clientModule = "TdmSelectProfileClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
