#pragma once

#include "features/pnrbuilder/client/entrysettings.h"
#include "features/pnrbuilder/client/pnrbuilderdata.h"
#include "features/pnrbuilder/client/pnrcardentries.h"
#include "features/pnrbuilder/client/pnrentrytree.h"
#include "features/pnrbuilder/client/pnrruleexpansion.h"
#include "features/pnrbuilder/client/pnrtravelernames.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

/**
 * The PNR builder's entries for one profile: the eight check trees of a system's stored entries, expanded
 * rules, names and cards, the check rules of the traveler trees, and the preview assembled from the
 * checked entries in the system's entry order. Widget-free; the builder window shows its trees.
 */
class PnrBuilderEngine
{
public:
    enum TreeId { PNRBranch, HidBranch, PNRAgent, HidAgent, PNRProfile, HidProfile, PNRPassenger, HidPassenger, TreeCount };
    static constexpr int GroupCount = 28;

    /// One line of an entry group with what it stands for.
    struct GroupLine
    {
        QString text;
        /// The traveler of a name entry (group 14).
        qint64 passengerNo = 0;
        std::shared_ptr<CreditCardInfo> card;
    };

    struct Inputs
    {
        PnrProfileData profile;
        PnrAgentData agent;
        PnrBuilderEnvironment environment;
        /// Every system's rules, in their stored order.
        std::vector<PnrRule> rules;
        /// One system's settings row by its shown name; none for a system without one.
        std::function<std::optional<PNRSettings>(const QString &gds)> settings;
        /// The workstation's clipboard choice for a system position ("1" always, ...).
        std::function<QString(int gdsCode)> workstationClipboard;
        /// A traveler to check when the trees are built (0: none).
        qint64 currentPassNo = 0;
    };

    PnrBuilderEngine();
    explicit PnrBuilderEngine(Inputs inputs);

    void SetInputs(Inputs inputs);
    /// Builds the trees of system `gds` (its drop-down position `gdsCode`); earlier checks are discarded.
    void BuildEntryTrees(const QString &gds, int gdsCode);

    PnrEntryTree &Tree(TreeId id) { return *m_trees[id]; }
    const PnrProfileData &Profile() const { return m_inputs.profile; }
    const QString &Gds() const { return m_gds; }
    int GdsCode() const { return m_gdsCode; }
    const PNRSettings &Settings() const { return m_settings; }
    bool UseClipboard() const;
    const std::vector<GroupLine> &Group(int number) const { return m_groups[size_t(number)]; }

    /// The check rules of the traveler trees, before `node` becomes `checked` (also for a deriving window's trees).
    void HandleCheckStateChange(PnrEntryTree &tree, PnrEntryNode &node, bool checked);
    /// Drag and drop in the visible traveler tree: `moved` before the root of `target` (nullptr: to the end).
    void MoveTraveler(PnrEntryNode &moved, PnrEntryNode *target);

    /// The lines of entry group 22 that a deriving window adds (checked, with their cards).
    using ExtraEntries = std::function<std::vector<GroupLine>()>;
    void SetExtraEntries(ExtraEntries extra) { m_extraEntries = std::move(extra); }
    /// The current system's rules of `fieldGroup`, in their stored order.
    std::vector<const PnrRule *> RulesOf(const QString &fieldGroup) const { return rulesOf(fieldGroup); }
    /// A stored rule as the expansion reads it.
    QString ConvertedRule(const QString &storedRule) const;

    /// Assembles the preview from the trees: the lines and the four system line lists.
    void BuildPreview();
    const QStringList &PreviewLines() const { return m_preview; }
    const QStringList &ApolloPassenger() const { return m_apolloPassenger; }
    const QStringList &ApolloNonPassenger() const { return m_apolloNonPassenger; }
    const QStringList &AmadeusPassenger() const { return m_amadeusPassenger; }
    const QStringList &AmadeusNonPassenger() const { return m_amadeusNonPassenger; }
    /// The cards behind the Apollo lines (nullptr for a line without one), parallel to the lists.
    const std::vector<std::shared_ptr<CreditCardInfo>> &ApolloPassengerCards() const { return m_apolloPassengerCards; }
    const std::vector<std::shared_ptr<CreditCardInfo>> &ApolloNonPassengerCards() const { return m_apolloNonPassengerCards; }
    void ClearPreviewLists();
    const PnrNameField &NameField() const { return m_nameField; }

    /// The credit card lines among `lines` get their full numbers (asked once per card).
    void ApplyFullCardNumbers(QStringList &lines, const std::function<QString(const CreditCardInfo &)> &fullNumberOf) const;
    QString EndItemChar() const;

private:
    struct Target
    {
        PnrEntryTree *tree = nullptr;
        PnrEntryNode *parent = nullptr;
    };

    void clearAll();
    void loadSettings();
    void sortTravelers();
    bool forGds(const QString &crs) const;
    std::vector<const PnrRule *> rulesOf(const QString &fieldGroup) const;
    bool isTravelerTree(const PnrEntryTree &tree) const;
    void addLine(int group, const QString &text, const std::shared_ptr<CreditCardInfo> &card = {}, qint64 passengerNo = 0);
    /// Adds an entry under `parent` of `tree`: checked at once in the profile-side trees, default-marked in the traveler trees.
    PnrEntryNode &addEntry(const Target &target, const QString &text, int data, bool checked);

    void addStoredEntries(const std::vector<PnrStoredEntry> &entries, int group, TreeId visible, TreeId hidden);
    Target header(const PnrRule &rule, TreeId visible, TreeId hidden, int data);
    void buildOneLineRule(const QString &fieldGroup, int group, int headerCode, TreeId visible, TreeId hidden, int kind);
    void buildAddressGroups();
    void buildCommGroups();
    void buildCreditCards(const PnrTraveler *traveler, PnrEntryNode *visibleRoot, PnrEntryNode *hiddenRoot);
    void buildProgramCards(const PnrTraveler *traveler, PnrEntryNode *visibleRoot, PnrEntryNode *hiddenRoot);
    void buildMiscGroup(const QString &fieldGroup, int group, bool mixed);
    void buildTravelerNames();
    void buildTravelerDetails(PnrEntryNode &visibleRoot);
    void selectCurrentTraveler();
    void applyDefaultChecks(PnrEntryTree &tree, PnrEntryNode &root);
    PnrEntryNode *twinOf(const PnrEntryNode &root) const;
    const PnrTraveler *travelerOf(qint64 number) const;

    void addGroupToPreview(int group, std::initializer_list<TreeId> trees);
    void filterGroupEntries(std::vector<GroupLine> &lines, std::vector<bool> &alive, const PnrEntryTree &tree,
                            int group, QHash<QString, std::vector<int>> &byText, QHash<QString, int> &firstOf) const;
    void route(int group, const std::vector<GroupLine> &lines);
    void addExtraEntries();

    Inputs m_inputs;
    std::unique_ptr<PnrExpander> m_expander;
    QString m_gds;
    int m_gdsCode = 0;
    PNRSettings m_settings;
    PnrNameFormats m_formats;
    QString m_crsOrder;
    bool m_startSort = false;
    bool m_childDisable = false;
    std::vector<const PnrTraveler *> m_travelerOrder;
    QHash<qint64, const PnrTraveler *> m_travelerByNo;
    /// The first root of each traveler in the additional traveler tree.
    QHash<qint64, PnrEntryNode *> m_hiddenTravelerRoots;
    std::array<std::unique_ptr<PnrEntryTree>, TreeCount> m_trees;
    std::array<std::vector<GroupLine>, GroupCount> m_groups;
    CreditCardLines m_ccRes;
    ExtraEntries m_extraEntries;
    /// The cards of the group 22 lines of the last preview.
    CreditCardLines m_extraCards;
    PnrNameField m_nameField;
    QStringList m_preview;
    QStringList m_apolloPassenger;
    QStringList m_apolloNonPassenger;
    QStringList m_amadeusPassenger;
    QStringList m_amadeusNonPassenger;
    std::vector<std::shared_ptr<CreditCardInfo>> m_apolloPassengerCards;
    std::vector<std::shared_ptr<CreditCardInfo>> m_apolloNonPassengerCards;
};
