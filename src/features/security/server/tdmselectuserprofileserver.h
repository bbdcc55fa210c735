#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

/// The login the synchronisation service uses; no user list shows it (compared ignoring case).
inline constexpr char16_t SyncUserLoginName[] = u"SYNCUSER";

/**
 * The logins of the session's agency with their flags, and for one login
 * the data of its default agent profile. Read-only.
 *
 * Request parameters (text): "INCPRIMAGENTINFO" 'Y' adds the agent's names,
 * branch and primary phone and e-mail (NAME, FIRSTNAME, LASTNAME,
 * COURTESYTITLE, BRANCH_LINKNO, PHONE, EMAIL; null otherwise); "LOGINNAME",
 * when given, keeps only that login (compared upper-cased). Every row carries
 * USERPROFILENO, USERNAME, TITLE, LOGINNAME (upper-cased), KSPENABLED,
 * ZRDENABLED (security item 5000), KSPREMTOEMAILCAL,
 * KSPDEFAGENTPROFILE_LINKNO, USERPROFEMAIL and KSPGROUPSECURITYNAME.
 */
class TdmSelectUserProfileServer : public TdmBaseDSProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectUserProfileServer"); }

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectUserProfileServerRemoteClass{{
    .serverModule = "TdmSelectUserProfileServer",
    .clientModule = "TdmSelectUserProfileClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
