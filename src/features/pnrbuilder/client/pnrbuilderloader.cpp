#include "features/pnrbuilder/client/pnrbuilderloader.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "features/pnrbuilder/client/tdmpnrrulesclient.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/client/tdmselectpnrentryclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/server/referencecolumns.h"
#include "features/rescards/client/tdmpnrmergeclient.h"
#include "features/profiles/server/profilescolumns.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/settings/client/pnrbuildervars.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/server/settingscolumns.h"

#include <map>

namespace LoaderRuleCols = ReferenceTables::PNRRuleCols;
namespace LoaderEntryCols = SettingsTables::PNREntryCols;
namespace LoaderProfileCols = ProfilesTables::ProfileCols;
namespace LoaderMarketingCols = ProfilesTables::MarketingCols;

namespace {

std::vector<PnrRow> rowsOf(DataSet &rows)
{
    std::vector<PnrRow> result;
    result.reserve(size_t(std::max(rows.recordCount(), 0)));
    for (rows.first(); !rows.eof(); rows.next())
        result.push_back(PnrRow::FromCurrent(rows));
    return result;
}

bool flag(const DataSet &rows, QStringView column)
{
    return rows.fieldByName(column.toString()).asString().trimmed() == QLatin1String("T");
}

std::vector<PnrRule> rulesOf(DataSet &rows)
{
    std::vector<PnrRule> rules;
    rules.reserve(size_t(std::max(rows.recordCount(), 0)));
    for (rows.first(); !rows.eof(); rows.next()) {
        PnrRule rule;
        rule.crs = rows.fieldByName(LoaderRuleCols::CRS).asString();
        rule.fieldGroup = rows.fieldByName(LoaderRuleCols::FIELDGROUP).asString();
        rule.description = rows.fieldByName(LoaderRuleCols::DESCRIPTION).asString();
        rule.rule = rows.fieldByName(LoaderRuleCols::RULE).asString();
        rule.displayOnScreen = flag(rows, LoaderRuleCols::DISPLAYONSCREEN);
        rule.alwaysMove = flag(rows, LoaderRuleCols::ALWAYSMOVE);
        rule.translateFormat = rows.fieldByName(LoaderRuleCols::TRANSLATEFORMAT).asString().trimmed() == QLatin1String("Y");
        rules.push_back(rule);
    }
    return rules;
}

} // namespace

namespace PnrBuilderLoader {

std::vector<PnrStoredEntry> StoredEntries(DataSet &rows)
{
    std::vector<PnrStoredEntry> entries;
    if (!rows.isActive())
        return entries;
    const bool hasGroup = rows.findField(LoaderEntryCols::FieldGroup) != nullptr;
    for (rows.first(); !rows.eof(); rows.next()) {
        PnrStoredEntry entry;
        entry.crs = rows.fieldByName(LoaderEntryCols::CRS).asString();
        entry.entry = rows.fieldByName(LoaderEntryCols::Entry).asString();
        entry.fieldGroup = hasGroup ? rows.fieldByName(LoaderEntryCols::FieldGroup).asString() : QString();
        entry.displayOnScreen = flag(rows, LoaderEntryCols::DisplayOnScreen);
        entry.alwaysMove = flag(rows, LoaderEntryCols::AlwaysMove);
        entry.assignPosition = flag(rows, LoaderEntryCols::AssignPosition);
        entries.push_back(entry);
    }
    return entries;
}

PnrBuilderEngine::Inputs Load(TDMAppServerClient &connection, qint64 profileNo, const QString &loginName,
                              const QStringList &gdsNames)
{
    PnrBuilderEngine::Inputs inputs;
    const PNRBuilderVars &vars = PNRBuilderVars::Current();
    inputs.environment.edition = vars.DBCountryCode;
    inputs.environment.maskCreditCardNumbers = vars.MaskCreditCardNos;
    inputs.environment.defaultAreaCode = vars.DefAreaCode;
    inputs.environment.defaultCountryCode = vars.DefCountryCode;

    auto rules = CreateClientDM<TdmPNRRulesClient>(&connection);
    rules->LoadPNRRules();
    inputs.rules = rulesOf(rules->GetMainQueryDataset());

    auto settings = CreateClientDM<TdmPNRSettingsClient>(&connection);
    settings->Load();
    std::map<QString, PNRSettings> byName;
    for (const QString &gds : gdsNames) {
        if (const std::optional<PNRSettings> found = PNRSettings::ByCRS(settings->GetMainQueryDataset(), gds))
            byName.emplace(gds, *found);
    }
    inputs.settings = [byName = std::move(byName)](const QString &gds) -> std::optional<PNRSettings> {
        const auto found = byName.find(gds);
        return found == byName.end() ? std::nullopt : std::optional<PNRSettings>(found->second);
    };

    auto merge = CreateClientDM<TdmPNRMergeClient>(&connection);
    merge->GetProfilePNR(profileNo);
    PnrProfileData &profile = inputs.profile;
    DataSet &profileRow = merge->GetMainQueryDataset();
    profileRow.first();
    profile.profile = PnrRow::FromCurrent(profileRow);
    merge->CacheProfMoreField(profile.moreFields, vars.ProfileMoreFieldCatCount);
    profile.addresses = rowsOf(merge->cdsAddress());
    profile.communications = rowsOf(merge->cdsComm());
    profile.cards = rowsOf(merge->cdsCard());
    DataSet &marketing = merge->cdsMarketing();
    for (marketing.first(); !marketing.eof(); marketing.next())
        profile.marketing << marketing.fieldByName(LoaderMarketingCols::MarketingValue).asString();
    profile.entries = StoredEntries(merge->cdsPNREntry());
    DataSet &travelers = merge->cdsPassenger();
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        PnrTraveler traveler;
        traveler.row = PnrRow::FromCurrent(travelers);
        traveler.entries = StoredEntries(merge->cdsPassEntry());
        profile.travelers.push_back(std::move(traveler));
    }

    PnrAgentData &agent = inputs.agent;
    agent.loginName = vars.LoginName.isEmpty() ? loginName : vars.LoginName;
    TUserLoginInfo login;
    CreateClientDM<TdmSelectUserProfileClient>(&connection)->GetUserLoginInfo(loginName, login);
    agent.userName = login.Name;
    agent.loginAgentName = login.AgentName;
    const qint64 primaryAgent = profile.profile.number(LoaderProfileCols::PrimaryAgent_LinkNo);
    if (primaryAgent > 0) {
        TPrimAgentInfo primary;
        CreateClientDM<TdmSelectProfileClient>(&connection)->GetPrimAgentInfo(primaryAgent, primary);
        agent.primaryAgentName = primary.Name;
        agent.primaryAgentInterfaceId = primary.InterfaceID;
    }
    if (login.AgentNo > 0) {
        auto agentEntries = CreateClientDM<TdmSelectPNREntryClient>(&connection);
        agentEntries->PrepareQuery();
        agentEntries->ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(login.AgentNo);
        agentEntries->RunQuery();
        agent.agentEntries = StoredEntries(agentEntries->GetMainQueryDataset());
    }
    if (login.AgentBranch >= 0) {
        auto branch = CreateClientDM<TdmBranchClient>(&connection);
        branch->LoadBranch(login.AgentBranch);
        DataSet &branchRow = branch->GetMainQueryDataset();
        agent.hasBranch = !branchRow.isEmpty();
        if (agent.hasBranch) {
            agent.branch = PnrRow::FromCurrent(branchRow);
            agent.branchEntries = StoredEntries(branch->cdsPNREntry());
        }
    }
    return inputs;
}

QString FullCardNumber(TDMAppServerClient &connection, qint64 profileNo, const CreditCardInfo &card)
{
    auto profile = CreateClientDM<TDMLocalNewProfile>(&connection);
    return profile->TDMLocalBaseUpdateDataset::DecryptCCNo(card.cardRecNo, profileNo);
}

} // namespace PnrBuilderLoader
