/*
 * Binds names on the remote channel to C++ member functions, so a call arriving as class name plus
 * method name can be matched to a typed method. The entries both profile modules share sit in one
 * template, instantiated once per module class; each module's struct derives from it, adds its own
 * entries and joins the two groups into a single set. A declaration object is then built from that
 * set. Methods that take objects from the caller have no typed entry and are described by a
 * textual signature instead.
 */
#pragma once

#include "features/profiles/server/tdmserverattachmentdata.h"
#include "features/profiles/server/tdmservernewprofile.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "remote/remotemethod.h"

/**
 * The questions about one profile and the changes over many that both profile
 * modules serve (ProfileServiceCalls), declared once: `M` is the module,
 * `ClassName` its class on the wire.
 */
template <typename M, const char *ClassName>
struct ProfileServiceMethods
{
    // Both derived structs use this in their own entries too, so a module's wire name is given in
    // one place, the template argument.
    static constexpr const char *Class = ClassName;

    // The declared type names &M::GetUnappliedBalance, so instantiating the template for a module
    // that lacks the method fails to compile. This holds for each entry of the template.
    static constexpr RemoteMethod<M, qint64(qint64), &M::GetUnappliedBalance> GetUnappliedBalance{
        .className = Class, .name = "GetUnappliedBalance", .args = {"ProfileNo"}, .jsonResult = "Result"};
    static constexpr RemoteMethod<M, QString(qint64, qint64), &M::GetCCNumbers> GetCCNumbers{
        .className = Class, .name = "GetCCNumbers", .args = {"ProfileNo", "InvoiceNo"}};
    static constexpr RemoteMethod<M, QString(qint64, qint64), &M::GetBankNumbers> GetBankNumbers{
        .className = Class, .name = "GetBankNumbers", .args = {"ProfileNo", "InvoiceNo"}};
    // Returns nothing directly: the answer comes back in the four non-const references. args names
    // inputs and outputs alike, in the order of the C++ parameters.
    static constexpr RemoteMethod<M, void(qint64, qint64 &, qint64 &, int &, qint64 &), &M::GetGLNumbers> GetGLNumbers{
        .className = Class, .name = "GetGLNumbers", .args = {"ProfileNo", "GL1", "GL2", "GL2Rate", "GLBranchNo"}};
    static constexpr RemoteMethod<M, bool(const QString &, const QString &, qint64), &M::CheckInterfaceID>
        CheckInterfaceID{.className = Class, .name = "CheckInterfaceID", .args = {"ID", "ProfileType", "ProfileNo"}};
    // The input is not all in front here: Rate1, Rate2 and InterfaceId are references, while
    // TravelTypeNo comes last and is passed by value. Keep the names in parameter order, not
    // grouped by direction.
    static constexpr RemoteMethod<M, void(qint64, int &, int &, QString &, int), &M::GetRateInfo> GetRateInfo{
        .className = Class,
        .name = "GetRateInfo",
        .args = {"ProfileNo", "Rate1", "Rate2", "InterfaceId", "TravelTypeNo"}};
    static constexpr RemoteMethod<M, qint64(const QString &, const QString &, bool), &M::FindProfileByID>
        FindProfileByID{.className = Class,
                        .name = "FindProfileByID",
                        .args = {"ID", "ProfileType", "IsAirlineProfile"},
                        .jsonResult = "Result"};
    // Changes data, so it is marked as writing and not to be repeated: after a lost answer the
    // first call may already have taken effect. Entries that leave these two members out take the
    // defaults, so a new method that writes has to state both.
    static constexpr RemoteMethod<M, void(const QString &, const QList<qint64> &), &M::AddGroupsToProfiles>
        AddGroupsToProfiles{.className = Class,
                            .name = "AddGroupsToProfiles",
                            .args = {"NewValue", "RecNoList"},
                            .repeat = RemoteRepeat::Never,
                            .writes = true};
    static constexpr RemoteMethod<M, QString(qint64, QString &), &M::GetProfileProvince> GetProfileProvince{
        .className = Class, .name = "GetProfileProvince", .args = {"ProfileNo", "ProfileName"}};
    // Three inputs followed by nine outputs. The four inside and outside rates are all int
    // references in a row, so swapping two of their names still compiles but hands the caller the
    // wrong figure.
    static constexpr RemoteMethod<M,
                                  void(qint64, const QString &, int, int &, qint64 &, int &, int &, int &, int &, qint64 &,
                                       qint64 &, QString &),
                                  &M::GetAgentRateInfo>
        GetAgentRateInfo{.className = Class,
                         .name = "GetAgentRateInfo",
                         .args = {"AgentNo", "AgentType", "TrTyp", "Rate", "Amount", "ProfileInsideRate",
                                  "ProfileOutsideRate", "TTInsideRate", "TTOutsideRate", "TTInsideAmt", "TTOutsideAmt",
                                  "InterfaceID"}};
    // The key is a passenger number, not a profile number. Both are plain qint64, so the compiler
    // cannot tell them apart.
    static constexpr RemoteMethod<M, bool(qint64), &M::IsPassengerLinkedToRescardPassengers>
        IsPassengerLinkedToRescardPassengers{
            .className = Class, .name = "IsPassengerLinkedToRescardPassengers", .args = {"PassengerNo"}};
    static constexpr RemoteMethod<M, void(const QList<qint64> &, const QString &, const QString &, int &),
                                  &M::AddRemoveGroups>
        AddRemoveGroups{.className = Class,
                        .name = "AddRemoveGroups",
                        .args = {"RecNoList", "GroupsToAdd", "GroupsToRemove", "ProfilesSkipped"},
                        .repeat = RemoteRepeat::Never,
                        .writes = true};
    // Has the same C++ signature as AddRemoveGroups but the opposite sense of order: here the
    // group to go comes first and the new one second, while there the groups to add come first.
    static constexpr RemoteMethod<M, void(const QList<qint64> &, const QString &, const QString &, int &),
                                  &M::ReplaceGroup>
        ReplaceGroup{.className = Class,
                     .name = "ReplaceGroup",
                     .args = {"RecNoList", "OldGroup", "NewGroup", "ProfilesSkipped"},
                     .repeat = RemoteRepeat::Never,
                     .writes = true};
    // Codes travel as lists of numbers, unlike the groups above, which travel as text. Three lists
    // of one type stand side by side, so their order is the only thing that separates records,
    // additions and removals.
    static constexpr RemoteMethod<M, void(const QList<qint64> &, const QList<qint64> &, const QList<qint64> &, int &),
                                  &M::AddRemoveMarketingCodes>
        AddRemoveMarketingCodes{.className = Class,
                                .name = "AddRemoveMarketingCodes",
                                .args = {"RecNoList", "CodesToAdd", "CodesToRemove", "ProfilesSkipped"},
                                .repeat = RemoteRepeat::Never,
                                .writes = true};
    static constexpr RemoteMethod<M, qint64(qint64), &M::GetProfileOpenBalance> GetProfileOpenBalance{
        .className = Class, .name = "GetProfileOpenBalance", .args = {"ProfileNo"}};
    static constexpr RemoteMethod<M, qint64(qint64), &M::GetProfileCreditLimit> GetProfileCreditLimit{
        .className = Class, .name = "GetProfileCreditLimit", .args = {"ProfileNo"}};
    static constexpr RemoteMethod<M, bool(qint64), &M::ProfileHasSingleLinkSPTravelers> ProfileHasSingleLinkSPTravelers{
        .className = Class, .name = "ProfileHasSingleLinkSPTravelers", .args = {"ProfileNo"}};
    static constexpr RemoteMethod<M, bool(qint64), &M::ProfileHasClientAgents> ProfileHasClientAgents{
        .className = Class, .name = "ProfileHasClientAgents", .args = {"ProfileNo"}};

    /// These methods in order, then `more`.
    template <typename... More>
    static constexpr auto allWith(const More &...more)
    {
        // An entry declared above but not listed here is absent from both modules' sets. The type
        // of the set follows from its entries, hence the auto return: 18 shared ones, giving 19
        // for the profile module and 22 for the field-defined one.
        return RemoteMethodSet{GetUnappliedBalance, GetCCNumbers, GetBankNumbers, GetGLNumbers, CheckInterfaceID,
                               GetRateInfo, FindProfileByID, AddGroupsToProfiles, GetProfileProvince,
                               GetAgentRateInfo, IsPassengerLinkedToRescardPassengers, AddRemoveGroups,
                               ReplaceGroup, AddRemoveMarketingCodes, GetProfileOpenBalance, GetProfileCreditLimit,
                               ProfileHasSingleLinkSPTravelers, ProfileHasClientAgents, more...};
    }
};

// A string literal cannot be a template argument, so the wire names are named arrays. Being
// inline, each has one address across translation units, which keeps ProfileServiceMethods the
// same type everywhere.
inline constexpr char ProfileClassName[] = "TdmServerProfile";
inline constexpr char NewProfileClassName[] = "TdmServerNewProfile";

/// The served methods of the profile module: questions about one profile and changes over many.
struct ProfileMethods : ProfileServiceMethods<TdmServerProfile, ProfileClassName>
{
    // Returns text like a question, yet is marked as writing and not to be repeated, so each call
    // counts as a change.
    static constexpr RemoteMethod<TdmServerProfile, QString(qint64, qint64), &TdmServerProfile::ViewCardNumber>
        ViewCardNumber{.className = Class, .name = "ViewCardNumber", .args = {"ProfileNo", "CCNo"},
                       .repeat = RemoteRepeat::Never,
                       .writes = true};
    // Can be evaluated at compile time here because allWith belongs to the base, which is already
    // complete. A constexpr function of this struct itself could not be called from the struct's
    // own static initializer.
    static constexpr auto All = allWith(ViewCardNumber);
    static inline const RemoteMethodDeclarations Declared{All};
};

// The profile module fills an address dataset the caller hands in, which has no form on the channel.
inline const RemoteSignatureDeclarations ProfileSignatures{
    {.owner = ProfileClassName, .name = "PrepAddressCDS", .params = "D: TClientDataSet"},
};

/// The served methods of the field-defined profile module: the same questions and changes as the
/// profile module's, answered by the same services, then its own.
struct NewProfileMethods : ProfileServiceMethods<TdmServerNewProfile, NewProfileClassName>
{
    using M = TdmServerNewProfile;

    static constexpr RemoteMethod<M, void(qint64, qint64), &M::SilentLinkProfilePassenger> SilentLinkProfilePassenger{
        .className = Class, .name = "SilentLinkProfilePassenger", .args = {"ProfNo", "PassNo"},
        .repeat = RemoteRepeat::Never,
        .writes = true};
    // Has two separate text outputs, one for errors and one for warnings. It is not marked as
    // writing: it asks about a deletion and does not perform it.
    static constexpr RemoteMethod<M, void(qint64, QString &, QString &), &M::CheckDeleteProfile> CheckDeleteProfile{
        .className = Class, .name = "CheckDeleteProfile", .args = {"ProfileNo", "ErrorMsg", "WarningMsg"}};
    static constexpr RemoteMethod<M, QString(qint64), &M::ProfileToJSON> ProfileToJSON{
        .className = Class, .name = "ProfileToJSON", .args = {"ProfileNo"}};
    static constexpr RemoteMethod<M, QString(qint64, qint64), &M::TravelerToJSON> TravelerToJSON{
        .className = Class, .name = "TravelerToJSON", .args = {"ProfileNo", "TravelerNo"}};

    static constexpr auto All = allWith(SilentLinkProfilePassenger, CheckDeleteProfile, ProfileToJSON, TravelerToJSON);
    static inline const RemoteMethodDeclarations Declared{All};
};

/// The served method of the attachment data module; its others fill objects the caller hands in.
namespace AttachmentDataMethods {

// The class name is a plain literal here because it only initializes a member and is not a
// template argument.
inline constexpr RemoteMethod<TdmServerAttachmentData, QString(), &TdmServerAttachmentData::PrepareQuery>
    PrepareQuery{.className = "TdmServerAttachmentData", .name = "PrepareQuery"};

inline constexpr RemoteMethodSet All{PrepareQuery};
inline const RemoteMethodDeclarations Declared{All};

// These fill objects the caller hands in, which the channel sends by value only.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = "TdmServerAttachmentData",
     .name = "AddParamDefs",
     .params = "Params: TVelorParamDefs; NoChildDefs: Boolean"},
    {.owner = "TdmServerAttachmentData", .name = "CreateVelorFieldDefs", .params = "FieldDefs: TVelorFieldDefs"},
};

} // namespace AttachmentDataMethods
