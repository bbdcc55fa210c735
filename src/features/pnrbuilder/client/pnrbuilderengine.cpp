/*
 * Expands rules, stored entries and profile rows into eight checkable trees and, side by side,
 * into numbered groups of text lines; the preview is made by dropping the lines whose nodes are
 * unchecked. SetInputs supplies the data, BuildEntryTrees fills trees and groups for one system,
 * and BuildPreview filters the groups in the configured order and routes them to the output lists.
 * Outside the name group, a node and its line are tied by equal text, not by a pointer. Traveler
 * roots start without details, which are built when a visible root is first checked.
 */
#include "features/pnrbuilder/client/pnrbuilderengine.h"

#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/profiles/model/profilescolumns.h"

#include <algorithm>

namespace EngineCardCols = ProfilesTables::CardCols;
namespace EngineCommCols = ProfilesTables::CommunicationCols;
namespace EngineTravelerCols = ProfilesTables::PassengerCols;
namespace EngineProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

namespace {

const char *const TreeNames[] = {"tvPNRBranch",  "tvHidBranch",  "tvPNRAgent",     "tvHidAgent",
                                 "tvPNRProfile", "tvHidProfile", "tvPNRPassenger", "tvHidPassenger"};

// Added to a traveler node's data to remember that it is checked by default: plain data 0 becomes
// 100. applyDefaultChecks tests for 100 or more, so plain data in those trees has to stay below
// it.
constexpr int DefaultCheckedMark = 100;

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// Phone, FAX and E-mail match in any letter case, so a stored "PHONE" belongs to "Phone"; other
// groups must match exactly, so "credit card" is not "Credit Card".
bool sameGroup(const QString &stored, const QString &wanted)
{
    const bool loose = wanted == QLatin1String("Phone") || wanted == QLatin1String("FAX")
                       || wanted == QLatin1String("E-mail");
    return stored.compare(wanted, loose ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

bool inRange(int value, std::initializer_list<std::pair<int, int>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [value](const auto &range) { return value >= range.first && value <= range.second; });
}

// The groups whose checked lines carry a traveler's reference.
bool resolvesPositions(int group)
{
    return inRange(group, {{15, 16}, {18, 20}, {23, 23}, {25, 26}});
}

struct ProgramGroup
{
    const char *fieldGroup;
    int group;
    int cardType;
};
// Pairs a rule's field group with the preview group its lines join and the card type it reads:
// "Hotel Program" takes cards of type 2 into group 19. Type 0 is handled by buildCreditCards.
const ProgramGroup ProgramGroups[] = {
    {"Frequent Flyer", 18, 1}, {"Hotel Program", 19, 2}, {"Car Program", 20, 3}, {"Cruise Program", 25, 5},
    {"Other Cards", 23, 4},    {"Discount Card", 26, 7},
};

} // namespace

PnrBuilderEngine::PnrBuilderEngine()
    : m_nameField(QString(), false)
{
    for (int id = 0; id < TreeCount; ++id) {
        const bool traveler = id == PNRPassenger || id == HidPassenger;
        // The traveler trees do not cascade by themselves because HandleCheckStateChange spreads
        // their checks, with default marks and the hidden twin taken into account.
        m_trees[size_t(id)] = std::make_unique<PnrEntryTree>(
            QLatin1String(TreeNames[id]), traveler ? PnrEntryTree::Cascade::None : PnrEntryTree::Cascade::Both);
        if (traveler) {
            // Details are built before the check is handled, because applyDefaultChecks can only
            // mark children that already exist. The detailPrinted flag keeps a second check from
            // adding the same nodes and lines again.
            m_trees[size_t(id)]->SetBeforeChange([this](PnrEntryTree &tree, PnrEntryNode &node, bool checked) {
                if (checked && node.isRoot() && &tree == m_trees[PNRPassenger].get() && node.passenger
                    && !node.passenger->detailPrinted)
                    buildTravelerDetails(node);
                HandleCheckStateChange(tree, node, checked);
            });
        }
    }
}

PnrBuilderEngine::PnrBuilderEngine(Inputs inputs)
    : PnrBuilderEngine()
{
    SetInputs(std::move(inputs));
}

// m_travelerByNo points into the stored vector, so it is rebuilt after the move. The order list,
// trees and groups still reflect the former data until BuildEntryTrees runs. When two travelers
// share a number, the later one stays in the map.
void PnrBuilderEngine::SetInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    m_travelerByNo.clear();
    for (const PnrTraveler &traveler : m_inputs.profile.travelers)
        m_travelerByNo.insert(traveler.number(), &traveler);
}

bool PnrBuilderEngine::forGds(const QString &crs) const
{
    return crs.compare(CRSFuncs::CRSToStoredName(m_gds), Qt::CaseInsensitive) == 0;
}

std::vector<const PnrRule *> PnrBuilderEngine::rulesOf(const QString &fieldGroup) const
{
    std::vector<const PnrRule *> rules;
    for (const PnrRule &rule : m_inputs.rules) {
        if (forGds(rule.crs) && sameGroup(rule.fieldGroup, fieldGroup))
            rules.push_back(&rule);
    }
    return rules;
}

bool PnrBuilderEngine::isTravelerTree(const PnrEntryTree &tree) const
{
    return &tree == m_trees[PNRPassenger].get() || &tree == m_trees[HidPassenger].get();
}

bool PnrBuilderEngine::UseClipboard() const
{
    const QString choice = m_inputs.workstationClipboard ? m_inputs.workstationClipboard(m_gdsCode) : QString();
    return PNRTextFuncs::UseClipboard(m_gdsCode, m_settings.useClipboard, choice);
}

QString PnrBuilderEngine::EndItemChar() const
{
    return PNRTextFuncs::EndItemChar(m_gdsCode);
}

// The trees own the nodes, so m_hiddenTravelerRoots, which holds bare pointers to them, has to be
// emptied along with them. Resetting m_startSort puts HandleCheckStateChange back into its
// behaviour for trees under construction.
void PnrBuilderEngine::clearAll()
{
    for (auto &tree : m_trees)
        tree->Clear();
    for (auto &group : m_groups)
        group.clear();
    m_ccRes.clear();
    m_hiddenTravelerRoots.clear();
    ClearPreviewLists();
    m_preview.clear();
    m_startSort = false;
    m_childDisable = false;
}

void PnrBuilderEngine::ClearPreviewLists()
{
    m_apolloPassenger.clear();
    m_apolloNonPassenger.clear();
    m_amadeusPassenger.clear();
    m_amadeusNonPassenger.clear();
    m_apolloPassengerCards.clear();
    m_apolloNonPassengerCards.clear();
    m_nameField.Clear();
}

// Without a callback or a stored record the default PNRSettings apply. Line breaks are dropped
// from the name formats so that they add none to a name. m_nameField is made anew because it
// depends on both the system and the combine setting.
void PnrBuilderEngine::loadSettings()
{
    const std::optional<PNRSettings> found = m_inputs.settings ? m_inputs.settings(m_gds) : std::nullopt;
    m_settings = found.value_or(PNRSettings{});
    m_formats.adult = withoutLineBreaks(m_settings.passNameFormat);
    m_formats.child = withoutLineBreaks(m_settings.childNameFormat);
    m_formats.infant = withoutLineBreaks(m_settings.infantNameFormat);
    m_formats.detectChildInfant = m_settings.autoDetectChildInfantFormat == QLatin1String("Y");
    m_formats.combineSameName = m_settings.combineSameNameEntry == QLatin1String("Y");
    m_crsOrder = m_settings.entrySort;
    m_nameField = PnrNameField(m_gds, m_formats.combineSameName);
}

// Reads m_gds, so that must be set first. For Amadeus the sort number decides before the names:
// number 1 "Young" comes before number 2 "Adams", while another system puts "Adams" first. The
// sort is stable, so travelers with equal keys keep their loaded order.
void PnrBuilderEngine::sortTravelers()
{
    m_travelerOrder.clear();
    for (const PnrTraveler &traveler : m_inputs.profile.travelers)
        m_travelerOrder.push_back(&traveler);
    const bool bySortNo = m_gds == QLatin1String("Amadeus");
    std::stable_sort(m_travelerOrder.begin(), m_travelerOrder.end(), [bySortNo](const PnrTraveler *a, const PnrTraveler *b) {
        if (bySortNo) {
            const qint64 left = a->row.number(EngineProfilePassengerCols::SortNo);
            const qint64 right = b->row.number(EngineProfilePassengerCols::SortNo);
            if (left != right)
                return left < right;
        }
        const int last = QString::compare(a->row.text(EngineTravelerCols::LastName), b->row.text(EngineTravelerCols::LastName));
        if (last != 0)
            return last < 0;
        return QString::compare(a->row.text(EngineTravelerCols::FirstName), b->row.text(EngineTravelerCols::FirstName)) < 0;
    });
}

// Rebuilds everything for one system. m_gds and m_gdsCode are set first because sorting, settings
// and rule selection read them, and the expander is made before the rule builders that call it.
// The context points into m_inputs, so the inputs must stay in place while the expander is used.
void PnrBuilderEngine::BuildEntryTrees(const QString &gds, int gdsCode)
{
    m_gds = gds;
    m_gdsCode = gdsCode;
    clearAll();
    sortTravelers();
    loadSettings();
    PnrExpansionContext context;
    context.gds = gds;
    context.gdsCode = gdsCode;
    context.emailSymbol = m_settings.emailSymbol;
    context.environment = m_inputs.environment;
    context.profile = &m_inputs.profile;
    context.agent = &m_inputs.agent;
    m_expander = std::make_unique<PnrExpander>(context);

    if (m_inputs.agent.hasBranch)
        addStoredEntries(m_inputs.agent.branchEntries, 0, PNRBranch, HidBranch);
    addStoredEntries(m_inputs.agent.agentEntries, 2, PNRAgent, HidAgent);
    addStoredEntries(m_inputs.profile.entries, 13, PNRProfile, HidProfile);
    if (m_inputs.agent.hasBranch)
        buildOneLineRule(QStringLiteral("Branch"), 1, 1, PNRBranch, HidBranch, 1);
    buildOneLineRule(QStringLiteral("Primary Agent"), 3, 3, PNRAgent, HidAgent, 2);
    buildOneLineRule(QStringLiteral("User Login"), 4, 0, PNRAgent, HidAgent, 3);
    buildAddressGroups();
    buildCommGroups();
    // With masking on, credit-card entries are left out altogether, not shown with masked digits.
    // The null arguments select the cards that belong to the profile and not to a traveler.
    if (!m_inputs.environment.maskCreditCardNumbers)
        buildCreditCards(nullptr, nullptr, nullptr);
    buildProgramCards(nullptr, nullptr, nullptr);
    buildMiscGroup(QStringLiteral("Miscellaneous"), 21, false);
    buildMiscGroup(QStringLiteral("Profile Mixed Fields"), 24, true);
    buildTravelerNames();
    // From here on HandleCheckStateChange treats the trees as built. This has to precede
    // selectCurrentTraveler, otherwise checking the current traveler would neither open it nor
    // apply its default checks.
    m_startSort = true;
    for (TreeId id : {PNRBranch, HidBranch, PNRAgent, HidAgent, PNRProfile, HidProfile})
        m_trees[id]->ExpandAll();
    m_childDisable = false;
    selectCurrentTraveler();
    for (auto &tree : m_trees)
        tree->NotifyStructureChanged();
}

// The text must be the same as the matching node's text, since filterGroupEntries finds a line by
// it for every group but 14. The group has to be below GroupCount because it indexes m_groups
// directly.
void PnrBuilderEngine::addLine(int group, const QString &text, const std::shared_ptr<CreditCardInfo> &card,
                               qint64 passengerNo)
{
    m_groups[size_t(group)].push_back(GroupLine{text, passengerNo, card});
}

// In a traveler tree the node starts unchecked and carries its default in the data, 0 becoming
// 100, until the traveler is checked. In the other trees the default check is set at once.
PnrEntryNode &PnrBuilderEngine::addEntry(const Target &target, const QString &text, int data, bool checked)
{
    if (isTravelerTree(*target.tree))
        return target.tree->AddNode(target.parent, text, checked ? data + DefaultCheckedMark : data, false);
    return target.tree->AddNode(target.parent, text, data, checked);
}

// Each entry of the current system gets both a node and a line, checked or not; the preview later
// drops lines whose node is unchecked. Here the node's data is the group number, which
// filterGroupEntries compares for groups such as 0 and 2.
void PnrBuilderEngine::addStoredEntries(const std::vector<PnrStoredEntry> &entries, int group, TreeId visible,
                                        TreeId hidden)
{
    for (const PnrStoredEntry &entry : entries) {
        if (!forGds(entry.crs))
            continue;
        const QString text = entry.entry.trimmed();
        m_trees[entry.displayOnScreen ? visible : hidden]->AddNode(nullptr, text, group, entry.alwaysMove);
        addLine(group, text);
    }
}

PnrBuilderEngine::Target PnrBuilderEngine::header(const PnrRule &rule, TreeId visible, TreeId hidden, int data)
{
    PnrEntryTree *tree = m_trees[rule.displayOnScreen ? visible : hidden].get();
    return Target{tree, &tree->AddNode(nullptr, rule.description.trimmed(), data)};
}

// The header is added before the rule is expanded, so a rule that yields no text still shows its
// description. The kind picks the substitution: 1 for branch fields, 2 for the primary agent, any
// other value for the logged-in user.
void PnrBuilderEngine::buildOneLineRule(const QString &fieldGroup, int group, int headerCode, TreeId visible,
                                        TreeId hidden, int kind)
{
    for (const PnrRule *rule : rulesOf(fieldGroup)) {
        const Target target = header(*rule, visible, hidden, headerCode);
        QString line = m_expander->ConvertedRule(rule->rule);
        if (kind == 1)
            line = m_expander->SubstBranchFields(line);
        else if (kind == 2)
            line = m_expander->SubstPrimaryAgentFields(line);
        else
            line = m_expander->SubstUserLoginFields(line);
        const QString text = PnrExpansion::ResolveOptionalSections(line).trimmed();
        if (text.isEmpty())
            continue;
        addLine(group, text);
        addEntry(target, text, group, rule->alwaysMove);
    }
}

void PnrBuilderEngine::buildAddressGroups()
{
    const char *const groups[] = {"Primary Address", "Bill To Address", "Ship To Address", "Secondary Address",
                                  "Alternate Address"};
    for (int type = 1; type <= 5; ++type) {
        const int group = 4 + type;
        for (const PnrRule *rule : rulesOf(QLatin1String(groups[type - 1]))) {
            std::optional<Target> target;
            for (const PnrRow &address : m_inputs.profile.addresses) {
                if (address.number(QStringLiteral("ADDRTYPE_LINKNO")) != type)
                    continue;
                // The header waits for the first matching address, so a rule without one leaves no
                // bare header in the tree.
                if (!target)
                    target = header(*rule, PNRProfile, HidProfile, group);
                QString line = m_expander->SubstProfileNameFields(m_expander->ConvertedRule(rule->rule));
                line = m_expander->SubstAddressFields(line, {}, &address);
                const QString text = PnrExpansion::ResolveOptionalSections(line).trimmed();
                if (text.isEmpty())
                    continue;
                addLine(group, text);
                addEntry(*target, text, group, rule->alwaysMove);
            }
        }
    }
}

void PnrBuilderEngine::buildCommGroups()
{
    const std::tuple<const char *, int, int> groups[] = {{"Phone", 10, 2}, {"FAX", 11, 1}, {"E-mail", 12, 3}};
    for (const auto &[fieldGroup, group, commType] : groups) {
        for (const PnrRule *rule : rulesOf(QLatin1String(fieldGroup))) {
            std::optional<Target> target;
            for (const PnrRow &comm : m_inputs.profile.communications) {
                if (comm.number(EngineCommCols::Passenger_LinkNo) != 0
                    || comm.number(EngineCommCols::CommType_LinkNo) != commType)
                    continue;
                if (!target)
                    target = header(*rule, PNRProfile, HidProfile, group);
                const QString converted = m_expander->ConvertedRule(rule->rule);
                const QString line = commType == 3 ? m_expander->SubstEmailFields(converted, comm, rule->translateFormat)
                                                   : m_expander->SubstPhoneFields(converted, {}, &comm, commType);
                const QString text = PnrExpansion::ResolveOptionalSections(line).trimmed();
                if (text.isEmpty())
                    continue;
                addLine(group, text);
                addEntry(*target, text, group, rule->alwaysMove);
            }
        }
    }
}

// Serves the profile when traveler is null and one traveler otherwise. The card's own MergeToPNR
// value goes before the rule: 0 leaves visibility and check to the rule, 1 makes the card visible
// and checked, and any other value makes it visible but unchecked. A hidden always-move rule with
// value 2 thus gives a visible, unchecked entry.
void PnrBuilderEngine::buildCreditCards(const PnrTraveler *traveler, PnrEntryNode *visibleRoot, PnrEntryNode *hiddenRoot)
{
    const qint64 travelerNo = traveler ? traveler->number() : 0;
    for (const PnrRule *rule : rulesOf(QStringLiteral("Credit Card"))) {
        // One rule can place cards in both trees, so each side has its own header: index 0 for the
        // visible tree, 1 for the hidden one.
        std::optional<Target> headers[2];
        for (const PnrRow &card : m_inputs.profile.cards) {
            if (card.number(EngineCardCols::CardType_LinkNo) != 0
                || card.number(EngineCardCols::Passenger_LinkNo) != travelerNo)
                continue;
            const qint64 mergeToPnr = card.number(EngineCardCols::MergeToPNR);
            const bool visible = rule->displayOnScreen || mergeToPnr != 0;
            std::optional<Target> &target = headers[visible ? 0 : 1];
            if (!target) {
                if (traveler) {
                    PnrEntryNode *root = visible ? visibleRoot : hiddenRoot;
                    // Without a root on this side the card is passed over, but the loop goes on
                    // because the next card may belong to the other side.
                    if (!root)
                        continue;
                    PnrEntryTree *tree = m_trees[visible ? PNRPassenger : HidPassenger].get();
                    target = Target{tree, &tree->AddNode(root, rule->description.trimmed(), 0)};
                } else {
                    PnrEntryTree *tree = m_trees[visible ? PNRProfile : HidProfile].get();
                    target = Target{tree, &tree->AddNode(nullptr, rule->description.trimmed(), 17)};
                }
            }
            auto info = std::make_shared<CreditCardInfo>();
            info->passLevel = traveler != nullptr;
            QString line = m_expander->SubstAddressFields(m_expander->ConvertedRule(rule->rule), {},
                                                          m_expander->FirstAddress(2));
            line = PnrCards::SubstCreditCardFields(line, card, traveler, *info, m_ccRes, m_gds, EndItemChar());
            const QString text = PnrExpansion::ResolveOptionalSections(line).trimmed();
            // The resolved text is stored before the card joins m_ccRes, which
            // ApplyFullCardNumbers later reads. Cards that expand to nothing are not recorded.
            info->mergeStr = text;
            if (text.isEmpty())
                continue;
            const bool checked = mergeToPnr == 1 || (mergeToPnr == 0 && rule->alwaysMove);
            addEntry(*target, text, traveler ? 0 : 17, checked);
            addLine(17, text, info);
            m_ccRes.push_back(info);
        }
    }
}

// Works like buildCreditCards for the other card types, but here the rule alone decides the tree,
// so one header per rule is enough. Nodes carry group number 0, because filterGroupEntries does
// not compare data for these groups.
void PnrBuilderEngine::buildProgramCards(const PnrTraveler *traveler, PnrEntryNode *visibleRoot,
                                         PnrEntryNode *hiddenRoot)
{
    const qint64 travelerNo = traveler ? traveler->number() : 0;
    for (const ProgramGroup &program : ProgramGroups) {
        for (const PnrRule *rule : rulesOf(QLatin1String(program.fieldGroup))) {
            std::optional<Target> target;
            for (const PnrRow &card : m_inputs.profile.cards) {
                if (card.number(EngineCardCols::CardType_LinkNo) != program.cardType
                    || card.number(EngineCardCols::Passenger_LinkNo) != travelerNo)
                    continue;
                if (!target) {
                    if (traveler) {
                        PnrEntryNode *root = rule->displayOnScreen ? visibleRoot : hiddenRoot;
                        if (!root)
                            break;
                        PnrEntryTree *tree = m_trees[rule->displayOnScreen ? PNRPassenger : HidPassenger].get();
                        target = Target{tree, &tree->AddNode(root, rule->description.trimmed(), 0)};
                    } else {
                        target = header(*rule, PNRProfile, HidProfile, 0);
                    }
                }
                QString line = PnrCards::SubstCardFields(m_expander->ConvertedRule(rule->rule), card, traveler,
                                                         m_inputs.profile.profile, m_gds);
                line = PnrExpansion::ResolveOptionalSections(line);
                if (!traveler) {
                    // A profile's card belongs to no traveler: no reference.
                    for (const char *marker : {"(NAME FIELD POS)", "(NAME FIELD POS WITHOUT DASH)"}) {
                        const qsizetype at = line.indexOf(QLatin1String(marker));
                        if (at >= 0)
                            line.remove(at, qsizetype(qstrlen(marker)));
                    }
                }
                const QString text = line.trimmed();
                if (text.isEmpty())
                    continue;
                addEntry(*target, text, 0, rule->alwaysMove);
                addLine(program.group, text);
            }
        }
    }
}

void PnrBuilderEngine::buildMiscGroup(const QString &fieldGroup, int group, bool mixed)
{
    for (const PnrRule *rule : rulesOf(fieldGroup)) {
        const Target target = header(*rule, PNRProfile, HidProfile, group);
        QString line = m_expander->ConvertedRule(rule->rule);
        if (mixed)
            line = m_expander->SubstMixedFields(line);
        for (const QString &expanded : m_expander->MiscLines(line)) {
            const QString text = PnrExpansion::ResolveOptionalSections(expanded).trimmed();
            if (text.isEmpty())
                continue;
            addLine(group, text);
            addEntry(target, text, group, rule->alwaysMove);
        }
    }
}

// Adds only the root of each traveler; buildTravelerDetails fills in the rest. Hidden roots are
// made for all travelers or for none, depending on whether the current system has a hidden
// traveler rule or a hidden stored entry. sortTravelers must have run, since its list gives the
// order.
void PnrBuilderEngine::buildTravelerNames()
{
    static const QStringList hiddenRuleGroups = {
        QStringLiteral("Traveler Miscellaneous Rules"), QStringLiteral("Passenger Miscellaneous"),
        QStringLiteral("Frequent Flyer"), QStringLiteral("Hotel Program"), QStringLiteral("Credit Card"),
        QStringLiteral("Car Program"), QStringLiteral("Phone"), QStringLiteral("FAX"), QStringLiteral("E-mail")};
    bool hasHiddenRules = false;
    for (const PnrRule &rule : m_inputs.rules) {
        if (forGds(rule.crs) && !rule.displayOnScreen
            && std::any_of(hiddenRuleGroups.begin(), hiddenRuleGroups.end(),
                           [&rule](const QString &group) { return sameGroup(rule.fieldGroup, group); }))
            hasHiddenRules = true;
    }
    bool hasHiddenEntries = false;
    for (const PnrTraveler &traveler : m_inputs.profile.travelers) {
        for (const PnrStoredEntry &entry : traveler.entries) {
            if (forGds(entry.crs) && !entry.displayOnScreen && entry.fieldGroup == QLatin1String("Passenger PNR Entry"))
                hasHiddenEntries = true;
        }
    }
    for (const PnrTraveler *traveler : m_travelerOrder) {
        const PnrTravelerName name = PnrNames::BuildTravelerName(*traveler, m_formats, m_gds, m_inputs.environment.today);
        for (TreeId id : {PNRPassenger, HidPassenger}) {
            if (id == HidPassenger && !hasHiddenRules && !hasHiddenEntries)
                continue;
            auto info = std::make_shared<PassengerInfo>();
            info->passengerName = name.entry;
            info->passengerNo = traveler->number();
            info->passengerType = name.type;
            PnrEntryNode &root = m_trees[id]->AddNode(nullptr, name.displayName, 0);
            root.passenger = info;
            if (id == HidPassenger && !m_hiddenTravelerRoots.contains(info->passengerNo))
                m_hiddenTravelerRoots.insert(info->passengerNo, &root);
        }
        // The line carries the traveler number because group 14 is matched by number, and two
        // travelers may share a display name.
        addLine(14, name.displayName, {}, traveler->number());
    }
}

const PnrTraveler *PnrBuilderEngine::travelerOf(qint64 number) const
{
    return m_travelerByNo.value(number, nullptr);
}

PnrEntryNode *PnrBuilderEngine::twinOf(const PnrEntryNode &root) const
{
    if (!root.passenger)
        return nullptr;
    return m_hiddenTravelerRoots.value(root.passenger->passengerNo, nullptr);
}

// Adds the traveler's nodes and group lines in five steps. The check hook calls it before the
// root's check is processed, and only while detailPrinted is false. An unknown traveler number
// changes nothing and leaves the flag false.
void PnrBuilderEngine::buildTravelerDetails(PnrEntryNode &visibleRoot)
{
    const PnrTraveler *traveler = travelerOf(visibleRoot.passenger->passengerNo);
    if (!traveler)
        return;
    PnrEntryNode *twin = twinOf(visibleRoot);
    PnrEntryTree *visibleTree = m_trees[PNRPassenger].get();
    PnrEntryTree *hiddenTree = m_trees[HidPassenger].get();
    // The parent is null for hidden entries when there is no hidden root. It must be tested before
    // use, because AddNode with a null parent creates a root, which would stand beside the
    // travelers.
    const auto parentFor = [&](bool displayed) -> Target {
        return displayed ? Target{visibleTree, &visibleRoot} : Target{hiddenTree, twin};
    };
    // 1. The traveler's stored entries.
    for (const PnrStoredEntry &entry : traveler->entries) {
        if (!forGds(entry.crs))
            continue;
        const Target target = parentFor(entry.displayOnScreen);
        const QString text =
            (entry.assignPosition ? PnrNames::AssignPosition(entry.entry, m_gds) : entry.entry).trimmed();
        addLine(16, text);
        if (target.parent)
            addEntry(target, text, 0, entry.alwaysMove);
    }
    // 2. The traveler rules, with a second line for a second passport outside the US edition.
    for (const QString &group : {QStringLiteral("Traveler Miscellaneous Rules"), QStringLiteral("Passenger Miscellaneous")}) {
        for (const PnrRule *rule : rulesOf(group)) {
            Target target = parentFor(rule->displayOnScreen);
            if (!target.parent)
                continue;
            target.parent = &target.tree->AddNode(target.parent, rule->description.trimmed(), 0);
            const QString converted = m_expander->ConvertedRule(rule->rule);
            QStringList lines{m_expander->SubstTravelerFields(converted, *traveler, rule->translateFormat)};
            if (m_inputs.environment.edition != TCountryCodeType::Ver_US) {
                if (const auto second = m_expander->SecondPassportLine(converted, *traveler, rule->translateFormat))
                    lines << *second;
            }
            for (const QString &line : lines) {
                const QString text = PnrExpansion::ResolveOptionalSections(line).trimmed();
                if (text.isEmpty())
                    continue;
                addLine(15, text);
                addEntry(target, text, 0, rule->alwaysMove);
            }
        }
    }
    // 3. Cards.
    if (!m_inputs.environment.maskCreditCardNumbers)
        buildCreditCards(traveler, &visibleRoot, twin);
    buildProgramCards(traveler, &visibleRoot, twin);
    // 4. Communications.
    const std::tuple<const char *, int, int> comms[] = {{"Phone", 10, 2}, {"FAX", 11, 1}, {"E-mail", 12, 3}};
    for (const auto &[fieldGroup, group, commType] : comms) {
        for (const PnrRule *rule : rulesOf(QLatin1String(fieldGroup))) {
            std::optional<Target> target;
            for (const PnrRow &comm : m_inputs.profile.communications) {
                if (comm.number(EngineCommCols::Passenger_LinkNo) != traveler->number()
                    || comm.number(EngineCommCols::CommType_LinkNo) != commType)
                    continue;
                if (!target) {
                    Target parent = parentFor(rule->displayOnScreen);
                    if (!parent.parent)
                        break;
                    target = Target{parent.tree, &parent.tree->AddNode(parent.parent, rule->description.trimmed(), 0)};
                }
                const QString converted = m_expander->ConvertedRule(rule->rule);
                const QString line = commType == 3 ? m_expander->SubstEmailFields(converted, comm, rule->translateFormat)
                                                   : m_expander->SubstPhoneFields(converted, {}, &comm, commType);
                const QString text = PnrExpansion::ResolveOptionalSections(line).trimmed();
                if (text.isEmpty())
                    continue;
                addLine(group, text);
                addEntry(*target, text, 0, rule->alwaysMove);
            }
        }
    }
    // 5. The traveler's address, by the first rule only.
    const std::vector<const PnrRule *> addressRules = rulesOf(QStringLiteral("Traveler Address"));
    if (!addressRules.empty()) {
        const PnrRule &rule = *addressRules.front();
        Target target = parentFor(rule.displayOnScreen);
        const QString text = PnrExpansion::ResolveOptionalSections(
                                 m_expander->SubstTravelerAddressFields(m_expander->ConvertedRule(rule.rule), *traveler))
                                 .trimmed();
        addLine(27, text);
        if (target.parent) {
            target.parent = &target.tree->AddNode(target.parent, rule.description.trimmed(), 0);
            addEntry(target, text, 0, rule.alwaysMove);
        }
    }
    visibleRoot.passenger->detailPrinted = true;
    visibleTree->NotifyStructureChanged();
    hiddenTree->NotifyStructureChanged();
}

// Number 0 means no traveler is preselected. Other checked travelers are cleared first, so the
// current one does not end up checked beside them; if its number is not in the tree, no other root
// is checked in its place.
void PnrBuilderEngine::selectCurrentTraveler()
{
    if (m_inputs.currentPassNo == 0)
        return;
    PnrEntryTree &tree = *m_trees[PNRPassenger];
    for (const auto &root : tree.Roots()) {
        if (root->checked && (!root->passenger || root->passenger->passengerNo != m_inputs.currentPassNo))
            tree.UserSetChecked(*root, false);
    }
    for (const auto &root : tree.Roots()) {
        if (root->passenger && root->passenger->passengerNo == m_inputs.currentPassNo) {
            tree.UserSetChecked(*root, true);
            break;
        }
    }
}

// Replaces the checks below a traveler with the defaults stored in the data. Parents are visited
// before their children, so a header with data 0 is first cleared and then set again when a child
// with data 100 is reached. The root's own flag is left to the caller.
void PnrBuilderEngine::applyDefaultChecks(PnrEntryTree &tree, PnrEntryNode &root)
{
    std::vector<PnrEntryNode *> pending;
    for (const auto &child : root.children)
        pending.push_back(child.get());
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        PnrEntryNode *node = pending.back();
        pending.pop_back();
        node->checked = node->data >= DefaultCheckedMark;
        if (node->checked && node->parent != &root)
            node->parent->checked = true;
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
    tree.NotifyChanged();
}

// Spreads a check in the traveler trees, whose own cascade is off. Before the build is finished, a
// check only marks the parent and an uncheck only closes a root and its twin. Afterwards a root
// applies default checks, a header takes its children along, and a single entry adjusts its
// header. The flags are set directly, so these changes do not come back through the hook.
void PnrBuilderEngine::HandleCheckStateChange(PnrEntryTree &tree, PnrEntryNode &node, bool checked)
{
    const bool built = m_startSort;
    const bool visibleTravelers = &tree == m_trees[PNRPassenger].get();
    if (!checked) {
        if (node.isRoot()) {
            node.expanded = false;
            if (visibleTravelers) {
                if (PnrEntryNode *twin = twinOf(node)) {
                    HandleCheckStateChange(*m_trees[HidPassenger], *twin, false);
                    twin->checked = false;
                }
            }
        }
        if (built && node.hasChildren()) {
            std::vector<PnrEntryNode *> pending{&node};
            while (!pending.empty()) {
                PnrEntryNode *current = pending.back();
                pending.pop_back();
                for (const auto &child : current->children) {
                    child->checked = false;
                    pending.push_back(child.get());
                }
            }
        }
        if (built && !node.isRoot() && !node.hasChildren()) {
            // A header loses its check with its last checked entry: with A checked and B
            // unchecked, clearing A clears the header. The node itself is skipped in the test
            // because its flag may still hold the old value. A traveler root is not cleared this
            // way.
            const auto &siblings = node.parent->children;
            const bool othersUnchecked = std::all_of(siblings.begin(), siblings.end(), [&node](const auto &sibling) {
                return sibling.get() == &node || !sibling->checked;
            });
            if (othersUnchecked) {
                if (!node.parent->isRoot())
                    node.parent->checked = false;
                else
                    node.checked = false;
            }
        }
        tree.NotifyChanged();
        return;
    }
    // Checking a traveler applies the defaults again, so earlier choices among its entries are
    // replaced. The hidden twin follows with its own defaults when the visible root is checked.
    if (built && node.isRoot()) {
        // The traveler opens with its headers, so its entries are in view.
        node.expanded = true;
        for (const auto &child : node.children)
            child->expanded = child->hasChildren();
        if (visibleTravelers) {
            if (PnrEntryNode *twin = twinOf(node)) {
                twin->checked = true;
                twin->expanded = true;
                applyDefaultChecks(*m_trees[HidPassenger], *twin);
            }
        }
        applyDefaultChecks(tree, node);
    } else if (built && node.hasChildren()) {
        if (!m_childDisable) {
            for (const auto &child : node.children)
                child->checked = true;
            if (!node.parent->checked)
                node.parent->checked = true;
        }
    } else if (built && !node.isRoot()) {
        node.parent->checked = true;
    } else if (!built && !node.isRoot()) {
        node.parent->checked = true;
    }
    tree.NotifyChanged();
}

// Only travelers can be moved. A target deeper in the tree stands for its traveler, and the new
// root order decides the order in which names are collected at the next BuildPreview.
void PnrBuilderEngine::MoveTraveler(PnrEntryNode &moved, PnrEntryNode *target)
{
    if (!moved.isRoot())
        return;
    m_trees[PNRPassenger]->MoveRoot(moved, target ? target->root() : nullptr);
}

// Starts from empty lists at each call and leaves the groups as built, so it can run again after a
// change of checks. The visible travelers enter m_nameField first, in tree order, because other
// groups ask it for name positions and group 14 narrows it to the checked ones.
void PnrBuilderEngine::BuildPreview()
{
    m_nameField.Clear();
    for (const auto &root : m_trees[PNRPassenger]->Roots()) {
        if (!root->passenger)
            continue;
        m_nameField.AddPassenger({root->text, root->passenger->passengerName, 0, root->passenger->passengerNo,
                                  root->passenger->passengerType});
    }
    m_preview.clear();
    m_apolloPassenger.clear();
    m_apolloNonPassenger.clear();
    m_amadeusPassenger.clear();
    m_amadeusNonPassenger.clear();
    m_apolloPassengerCards.clear();
    m_apolloNonPassengerCards.clear();
    m_extraCards.clear();
    for (const int group : CRSFuncs::EntrySortNumbers(CRSFuncs::CompleteEntrySort(m_crsOrder))) {
        if (group < 0 || group >= GroupCount)
            continue;
        if (group == 22) {
            addExtraEntries();
            continue;
        }
        // Each group is checked against the trees its builders used. The tests depend on their
        // order: 13 has to be caught as a profile group before the test for up to 16 would send it
        // to the traveler trees. Groups 10 to 12 have lines from profile and travelers, so all
        // four trees are needed.
        if (group <= 1)
            addGroupToPreview(group, {PNRBranch, HidBranch});
        else if (group <= 4)
            addGroupToPreview(group, {PNRAgent, HidAgent});
        else if (group <= 9 || group == 13 || group == 21)
            addGroupToPreview(group, {PNRProfile, HidProfile});
        else if (group <= 12)
            addGroupToPreview(group, {PNRProfile, HidProfile, PNRPassenger, HidPassenger});
        else if (group <= 16)
            addGroupToPreview(group, {PNRPassenger, HidPassenger});
        else
            addGroupToPreview(group, {PNRPassenger, HidPassenger, PNRProfile, HidProfile});
    }
}

// Marks lines dead when their node is unchecked and fills in position markers for checked traveler
// lines. Equal texts are interchangeable, so counts matter, not identities: with three lines and
// three nodes reading the same and one node unchecked, firstOf moves from 0 to 1 and two lines
// remain. The maps are shared by the calls for one group, so a line used up in one tree is not
// used again in the next.
void PnrBuilderEngine::filterGroupEntries(std::vector<GroupLine> &lines, std::vector<bool> &alive,
                                          const PnrEntryTree &tree, int group,
                                          QHash<QString, std::vector<int>> &byText, QHash<QString, int> &firstOf) const
{
    if (group == 14) {
        QHash<qint64, int> byTraveler;
        for (int i = int(lines.size()) - 1; i >= 0; --i) {
            if (alive[size_t(i)])
                byTraveler.insert(lines[size_t(i)].passengerNo, i);
        }
        for (const auto &root : tree.Roots()) {
            if (!root->passenger || root->checked)
                continue;
            const int at = byTraveler.value(root->passenger->passengerNo, -1);
            if (at >= 0) {
                alive[size_t(at)] = false;
                byTraveler.remove(root->passenger->passengerNo);
            }
        }
        return;
    }
    // Traveler nodes carry 0 or 100, not a group number, so data is not compared for the ranges
    // that include them. For the rest, such as 5, it must equal the group, which keeps an equal
    // text of another group from matching.
    const bool anyData = inRange(group, {{10, 20}, {22, 23}, {25, 27}});
    for (PnrEntryNode *node : tree.NodesLastToFirst()) {
        // The lines of one text in list order; those before firstOf are deleted or no longer read so.
        const auto found = byText.find(node->text);
        if (found == byText.end())
            continue;
        int &first = firstOf[node->text];
        if (first >= int(found->size()))
            continue;
        if (!anyData && node->data != group)
            continue;
        const int at = (*found)[size_t(first)];
        if (!node->checked) {
            alive[size_t(at)] = false;
            ++first;
            continue;
        }
        if (!resolvesPositions(group))
            continue;
        PnrEntryNode *root = node->root();
        if (!root->passenger)
            continue;
        QString &text = lines[size_t(at)].text;
        // A line that changed no longer reads like its node, so firstOf moves on and the next
        // equal node gets the next line. Two checked travelers with the same marked text thus each
        // receive their own reference. An unchanged line stays available.
        const QString resolved = m_nameField.ResolvePositions(text, root->text, root->passenger->passengerNo);
        if (resolved != text) {
            text = resolved;
            ++first;
        }
    }
}

void PnrBuilderEngine::addGroupToPreview(int group, std::initializer_list<TreeId> trees)
{
    // The copy keeps the markers in m_groups intact for the next preview. byText is keyed by the
    // original texts, which the nodes still show after a copied line has been resolved.
    std::vector<GroupLine> lines = m_groups[size_t(group)];
    std::vector<bool> alive(lines.size(), true);
    // Lines found by their text, not by walking the list once per node.
    QHash<QString, std::vector<int>> byText;
    QHash<QString, int> firstOf;
    if (group != 14) {
        byText.reserve(qsizetype(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i)
            byText[lines[i].text].push_back(int(i));
    }
    for (TreeId id : trees)
        filterGroupEntries(lines, alive, *m_trees[id], group, byText, firstOf);
    std::vector<GroupLine> remaining;
    remaining.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (alive[i])
            remaining.push_back(std::move(lines[i]));
    }
    route(group, remaining);
}

// Sends the surviving lines to one of three places: the Apollo/Galileo lists when one transmission
// is set to "T", the Amadeus lists when the clipboard is used, or m_preview. Group 14 does not
// pass on its lines; they serve to reduce m_nameField, which builds the name entries.
void PnrBuilderEngine::route(int group, const std::vector<GroupLine> &lines)
{
    const bool focalPoint = m_gds == QLatin1String("Apollo") || m_gds == QLatin1String("Galileo");
    const bool oneTransmission = focalPoint && m_settings.oneTransmission == QLatin1String("T");
    const bool amadeusClipboard = m_gds == QLatin1String("Amadeus") && UseClipboard();
    if (group == 14) {
        if (lines.empty())
            return;
        QSet<qint64> named;
        for (const GroupLine &line : lines)
            named.insert(line.passengerNo);
        m_nameField.KeepPassengers([&named](qint64 number) { return named.contains(number); });
        const QStringList entries = m_nameField.BuildNameEntries();
        if (oneTransmission) {
            for (const QString &entry : entries) {
                m_apolloPassenger << entry;
                // The card lists run parallel to the text lists, so a null is added for each text
                // without a card to keep the positions equal.
                m_apolloPassengerCards.push_back(nullptr);
            }
        } else if (amadeusClipboard) {
            m_amadeusNonPassenger << entries;
        } else {
            m_preview << entries;
        }
        return;
    }
    if (oneTransmission) {
        const bool travelerGroup = inRange(group, {{14, 16}, {18, 20}, {23, 23}, {25, 27}});
        for (const GroupLine &line : lines) {
            // Group 17 mixes both kinds of card, so passLevel decides: a traveler's card joins the
            // traveler list, the profile's card the other. Groups 10 to 12 go to the other list
            // even when a traveler owns the line.
            const bool passenger = travelerGroup || (group == 17 && line.card && line.card->passLevel);
            (passenger ? m_apolloPassenger : m_apolloNonPassenger) << line.text;
            (passenger ? m_apolloPassengerCards : m_apolloNonPassengerCards).push_back(group == 17 ? line.card : nullptr);
        }
        return;
    }
    if (amadeusClipboard) {
        const bool travelerGroup = inRange(group, {{15, 16}, {18, 20}, {23, 23}, {25, 26}});
        for (const GroupLine &line : lines)
            (travelerGroup ? m_amadeusPassenger : m_amadeusNonPassenger) << line.text;
        return;
    }
    for (const GroupLine &line : lines)
        m_preview << line.text;
}

// Called when the sort order reaches group 22; without a callback it adds nothing. The lines come
// from the callback and have no nodes here, so they skip the filter and are placed directly. Cards
// with a masked number are noted in m_extraCards for ApplyFullCardNumbers.
void PnrBuilderEngine::addExtraEntries()
{
    if (!m_extraEntries)
        return;
    const std::vector<GroupLine> lines = m_extraEntries();
    const bool focalPoint = m_gds == QLatin1String("Apollo") || m_gds == QLatin1String("Galileo");
    const bool oneTransmission = focalPoint && m_settings.oneTransmission == QLatin1String("T");
    const bool amadeusClipboard = m_gds == QLatin1String("Amadeus") && UseClipboard();
    for (const GroupLine &line : lines) {
        if (line.card && !line.card->maskCCNo.isEmpty())
            m_extraCards.push_back(line.card);
        if (oneTransmission) {
            m_apolloNonPassenger << line.text;
            m_apolloNonPassengerCards.push_back(line.card);
        } else if (amadeusClipboard) {
            m_amadeusNonPassenger << line.text;
        } else {
            m_preview << line.text;
        }
    }
}

// Before the first BuildEntryTrees there is no expander, and the stored rule comes back unchanged.
QString PnrBuilderEngine::ConvertedRule(const QString &storedRule) const
{
    return m_expander ? m_expander->ConvertedRule(storedRule) : storedRule;
}

// Changes the given lines in place, using the cards recorded while building plus the extra ones of
// the latest preview, so it belongs after BuildPreview. The joined list is a copy and the members
// stay as they are; the full numbers come from the callback.
void PnrBuilderEngine::ApplyFullCardNumbers(QStringList &lines,
                                            const std::function<QString(const CreditCardInfo &)> &fullNumberOf) const
{
    CreditCardLines cards = m_ccRes;
    cards.insert(cards.end(), m_extraCards.begin(), m_extraCards.end());
    PnrCards::ApplyFullCardNumbers(lines, cards, EndItemChar(), fullNumberOf);
}
