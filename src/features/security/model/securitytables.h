#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the security feature, each declared once.
namespace SecurityTables {

/// The agency's logins. The password columns are the login's: the user rows never carry them.
inline constexpr ColumnDecl UserProfileColumns[] = {
    Col::key("userProfileNo").generatedBy("UserProfileNo_gen"),
    Col::text("loginName", 20).required(),
    // Carries a new login's password in an insert only.
    Col::text("loginPassword", 128),
    Col::text("userName", 50),
    Col::number("authorization"),
    Col::dateTime("lockedDate"),
    Col::dateTime("pswdLastMod"),
    // 'X' marks a login that may use the program.
    Col::code("KSPEnabled"),
    Col::link("KSPDefAgentProfile_LinkNo").to("Profile", "ProfileNo"),
    Col::number("KSPDefProfQuery"),
    Col::number("KSPDefActQuery"),
    Col::number("KSPDefResCardQuery"),
    Col::number("KSPDefInvenQuery"),
    Col::number("KSPDefIndProfTab"),
    Col::number("KSPDefComProfTab"),
    Col::number("KSPDefVenProfTab"),
    Col::number("KSPDefProvProfTab"),
    Col::number("KSPDefVenProvProfTab"),
    Col::number("KSPDefAgtProfTab"),
    Col::number("KSPDefOthProfTab"),
    Col::number("KSPDefManager"),
    Col::link("KSPGroupSecurity_LinkNo"),
    Col::text("countryCode", 5),
    Col::text("areaCode", 5),
    Col::text("defPhoneDesc", 50),
    Col::text("defFaxDesc", 50),
    Col::text("defEmailDesc", 50),
    Col::text("defWebDesc", 50),
    Col::text("defSocialMediaDesc", 50),
    Col::text("title", 30),
    Col::text("agentEmail", 128),
    Col::text("userProfEmail", 128),
    Col::text("SMTPHostAddr", 128),
    Col::text("SMTPPort", 8),
    Col::code("SMTPLoginType"),
    Col::blob("SMTP_Username_Encrypt"),
    Col::blob("SMTP_Password_Encrypt"),
    Col::number("defSMTPMode"),
    Col::number("SMTPSecConn"),
    Col::text("defEmailClient", 4),
    Col::memo("handOffSetting"),
    Col::number("KSPRemToEmailCal"),
    Col::number("defaultEmailSignature"),
    Col::text("privLabWebUserName", 80),
    // Enciphered at rest, hence wider than the 80 characters a user may enter.
    Col::text("privLabWebPassword", 256),
    Col::text("currentPasswordHash", 256),
    Col::text("oldPasswordHash1", 256),
    Col::text("oldPasswordHash2", 256),
    Col::text("oldPasswordHash3", 256),
    Col::text("oldPasswordHash4", 256),
    Col::text("lastPswdHash1", 32),
    Col::text("lastPswdHash2", 32),
    Col::text("lastPswdHash3", 32),
    Col::text("lastPswdHash4", 32),
    Col::text("PCC", 4),
    Col::text("hostAgentId", 6),
    Col::number("enableSingleSignOn"),
    Col::flag("KSOEnabled"),
    Col::number("invoicePermissions"),
    Col::number("paymentPermissions"),
    Col::number("profilePermissions"),
    Col::number("GLPermissions"),
    Col::number("bankPermissions"),
    Col::number("branchPermissions"),
    Col::agency(),
    Col::number("failedLoginCount").required(),
};
inline constexpr TableDecl UserProfile{"UserProfile", UserProfileColumns};

/// A login's own rights: item FieldNo1 (with FieldNo2 for items that are lists) has FieldIntValue.
inline constexpr ColumnDecl UserSecurityItemColumns[] = {
    Col::link("userProfile_LinkNo").required(),
    Col::number("fieldNo1").required(),
    Col::number("fieldNo2").required(),
    Col::number("fieldIntValue"),
    Col::agency(),
};
inline constexpr TableDecl UserSecurityItem{"UserSecurityItem", UserSecurityItemColumns};

/// The agent profiles a login acts for.
inline constexpr ColumnDecl UserSecurityAgentsColumns[] = {
    Col::link("userProfile_LinkNo").required(),
    Col::link("profile_LinkNo").required().to("Profile", "ProfileNo"),
    Col::agency(),
};
inline constexpr TableDecl UserSecurityAgents{"UserSecurityAgents", UserSecurityAgentsColumns};

/// A login's logins to reservation systems.
inline constexpr ColumnDecl PNRUserSettingsColumns[] = {
    Col::key("PNRUserSettingsNo").generatedBy("PNRSETTINGNO_GEN"),
    Col::link("userProfile_LinkNo").required(),
    Col::link("CRS_LinkNo"),
    Col::text("loginName", 20),
    // Enciphered at rest, hence wider than the 20 characters a user may enter.
    Col::text("CRSPassword", 128),
    Col::agency(),
};
inline constexpr TableDecl PNRUserSettings{"PNRUserSettings", PNRUserSettingsColumns};

/// A login's logins to supplier sites, enciphered.
inline constexpr ColumnDecl UserTidewireColumns[] = {
    Col::key("userTidewireNo").generatedBy("USERTIDEWIRENO_GEN"),
    // None: the provider's global login, for every user of the agency; else a login of the row's own agency.
    Col::link("userProfile_LinkNo").to("UserProfile", "userProfileNo"),
    Col::link("tidewire_LinkNo"),
    Col::blob("username_Encrypt"),
    Col::blob("password_Encrypt"),
    Col::blob("accountNumber_Encrypt"),
    Col::text("misc", 80),
    Col::agency(),
    // Where and when the row was made and last changed, for copies of the database kept in step.
    Col::link("Create_DBGuidNo"),
    Col::link("Create_RecNo1"),
    Col::dateTime("SyncModDateTime"),
};
inline constexpr TableDecl UserTidewire{"UserTidewire", UserTidewireColumns};

// The security groups are spelled as the group module's rows name them.

/// Named sets of rights that many logins share.
inline constexpr ColumnDecl GroupSecurityColumns[] = {
    Col::key("GROUPSECURITYNO").generatedBy("GROUPSECURITYNO_GENERATOR"),
    Col::text("NAME", 50),
    // Carried through unchanged; nothing reads its content.
    Col::blob("FLAGS"),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl GroupSecurity{"GROUPSECURITY", GroupSecurityColumns};

/// The items of a security group; no agency of their own: they are the agency's through their group.
inline constexpr ColumnDecl GroupSecurityItemColumns[] = {
    Col::link("GROUPSECURITY_LINKNO").required(),
    Col::number("FIELDNO1").required(),
    Col::number("FIELDNO2").required(),
    Col::number("FIELDINTVALUE"),
};
inline constexpr TableDecl GroupSecurityItem{"GROUPSECURITYITEM", GroupSecurityItemColumns};

inline constexpr const TableDecl *AllTables[] = {
    &UserProfile, &UserSecurityItem, &UserSecurityAgents, &PNRUserSettings, &UserTidewire, &GroupSecurity,
    &GroupSecurityItem,
};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace SecurityTables
