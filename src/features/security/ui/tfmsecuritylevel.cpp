/*
 * Presents the rights held in a TLoginSecurity as tabs of combo boxes, check lists and a menu
 * tree, and writes the edited state back. The constructor builds the widgets,
 * DoInitializeSecurityForm fills their choices, LoadFromSecurity sets them and SaveToSecurity
 * reads them out; loading and saving rely on the rows and the tree made by the second step. Widget
 * signals report edits through setChangedSettings. Signal blockers, m_loading and m_branchUpdating
 * keep changes made by code from being taken for the user's own.
 */
#include "features/security/ui/tfmsecuritylevel.h"

#include "data/sessionidentity.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/security/ui/okcancelrow.h"
#include "features/security/ui/profiletablist.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/messagepresenter.h"
#include "ui/ttranslationmanager.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Access = TLoginSecurity::AccessKind;
using Kind = TLoginSecurity::ProfileKind;
using R = TLoginSecurity::Restriction;

// Tree items carry the menu item's name under this role. Rights are matched and saved by that
// name, while the caption serves only for display.
constexpr int MenuNameRole = Qt::UserRole + 1;

// Items the rights editors never offer: what only SYSDBA may use anyway, and commands without a right.
const char *const AlwaysLeftOut[] = {"Exit1",          "UserGroupList1", "UserList1",
                                     "UserLogins1",    "CreditCardEncryptionKey1",
                                     "LumerraCustomizePublications1", "PurgeCreditCards1"};
// Tested only at the top level, where skipping a menu drops everything below it too.
const char *const TopMenusLeftOut[] = {"Edit1", "Windows1", "Help1"};
// Written in capitals because the names of disabled items are saved in capitals.
const QString InventoryReportsItem = QStringLiteral("INVENTORYREPORTS1");

QString text(const char *key, const char *defaultText)
{
    return TranslationManager().LookupString(QLatin1String(key), QString::fromUtf8(defaultText));
}

// A doubled ampersand stands for a real one, so it is parked as \x01 while the single accelerator
// marks are removed. "A && &B" becomes "A \x01 &B", then "A \x01 B", and finally "A & B".
QString withoutAccelerators(const char *caption)
{
    QString result = QString::fromUtf8(caption);
    result.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    result.remove(u'&');
    result.replace(u'\x01', u'&');
    return result;
}

// The levels build on each other: index 1 adds writing to reading, and index 2 adds deleting. Any
// other index, including the -1 of a combo box without a selection, gives read access only.
TSecAccessTypes accessOfIndex(int index)
{
    switch (index) {
    case 2:
        return TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    case 1:
        return TSecAccessType::atRead | TSecAccessType::atWrite;
    default:
        return TSecAccessType::atRead;
    }
}

// The reverse of accessOfIndex. Delete is tested first as the highest level; a set with neither
// delete nor write shows as index 0, Read Only.
int indexOfAccess(TSecAccessTypes access)
{
    if (access.testFlag(TSecAccessType::atDelete))
        return 2;
    return access.testFlag(TSecAccessType::atWrite) ? 1 : 0;
}

// The combined vendor and service provider kind gets the tabs of both. Kinds without a case of
// their own get the tabs for Other.
ProfileTabTypes defaultTabs(Kind kind)
{
    switch (kind) {
    case Kind::Individual:
        return DefaultIndividualProfileTabs;
    case Kind::Commercial:
        return DefaultCommercialProfileTabs;
    case Kind::Vendor:
        return DefaultVendorProfileTabs;
    case Kind::ServiceProvider:
        return DefaultServiceProviderProfileTabs;
    case Kind::VendorProvider:
        return DefaultVendorProfileTabs | DefaultServiceProviderProfileTabs;
    case Kind::Agent:
        return DefaultAgentProfileTabs;
    default:
        return DefaultOtherProfileTabs;
    }
}

} // namespace

// Copies what the form needs out of the cache as plain values, so the form itself can work from a
// filled SecurityFormSources without a cache.
SecurityFormSources SecurityFormSources::FromCache(TKSCache &cache)
{
    SecurityFormSources sources;
    LookupList &branches = cache.dmSelectBranch().opAllBranchCache();
    for (qsizetype i = 0; i < branches.count(); ++i)
        sources.branches.append({branches.text(i), branches.object(i)});
    TKSGlobalSettings &settings = cache.GlobalSettings();
    sources.creditLimitPrompting = settings.CreditLimitPrompting();
    sources.countryCode = settings.DBCountryCode();
    sources.myLoginName = cache.MyLogin().LoginName();
    sources.myLoginAdministers = cache.MyLogin().IsAdministratorLogin();
    sources.myLoginKeepsLogins = cache.MyLogin().AdministersLogins();
    TdmVelorSettingsClient &agencySettings = cache.dmVelorSettings();
    // The agency settings are loaded before the two questions below are put to them.
    agencySettings.LoadVelorSettings();
    sources.gdsProfilePccsSet = !agencySettings.TeskarPseudoCityList().isEmpty();
    // As the main window does: no Travel Types item while the agency uses the VQZ travel types.
    const bool vqz = agencySettings.HasVQZ();
    // The lambda captures vqz by value, so it keeps the answer from this moment and does not
    // depend on the cache. With vqz true it gives false for TravelTypes1 and true for every other
    // name.
    sources.menuItemVisible = [vqz](const QString &itemName) {
        return !(vqz && itemName == QLatin1String("TravelTypes1"));
    };
    return sources;
}

// Only creates the widgets; their choices and values come later. A derived constructor runs after
// this one, so the pages it adds follow those built here.
TfmSecurityLevel::TfmSecurityLevel(const std::vector<MenuNode> &mainMenu, SecurityFormSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(std::move(sources))
    , m_mainMenu(mainMenu)
{
    setObjectName(QStringLiteral("fmSecurityLevel"));
    setWindowTitle(tr("Advanced Security Level"));
    buildForm();
}

TfmSecurityLevel::~TfmSecurityLevel() = default;

// The combo box entry is recognised by its text, so filling, loading and comparing all have to
// take the text from this function. The same holds for ProfilePrimaryAgentText.
QString TfmSecurityLevel::ActivityLoginNameText()
{
    return tr("Activity Login Name");
}

QString TfmSecurityLevel::ProfilePrimaryAgentText()
{
    return tr("Profile Primary Agent");
}

void TfmSecurityLevel::addPage(QWidget *page, const QString &caption)
{
    m_pages->addTab(page, caption);
}

void TfmSecurityLevel::buildForm()
{
    m_top = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcSecurity"));
    // Without scroll buttons the tab bar has to show all tabs at once, including those added by
    // derived forms.
    m_pages->setUsesScrollButtons(false);
    m_top->addWidget(m_pages);
    // A check list left behind on a hidden page would keep the keyboard.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (qobject_cast<QListWidget *>(focusWidget()))
            m_pages->setFocus();
    });

    // Stores each combo box under its enum value, not in page order, so loading and saving can
    // simply count from 0 to AccessListCount. A kind without a combo box would leave an empty slot
    // there.
    const auto accessCombo = [this](Access kind, const char *name) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        m_access[std::size_t(kind)] = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { setChangedSettings(); });
        return combo;
    };
    // Like the access combo boxes, each check list is stored under its enum value for the loops
    // that load and save.
    const auto tabList = [this](Kind kind, const char *name) {
        auto *list = new TVLComboCheckList(this);
        list->setObjectName(QLatin1String(name));
        m_tabLists[std::size_t(kind)] = list;
        connect(list, &TVLComboCheckList::OnValueChanged, this, [this] { setChangedSettings(); });
        return list;
    };
    struct ProfileRow
    {
        Access access;
        Kind kind;
        const char *accessName;
        const char *tabsName;
        const char *caption;
    };
    // Each row produces a line on two pages: the access level on Profile Rights and the check list
    // of tabs on Profile Tabs.
    const ProfileRow profileRows[] = {
        {Access::IndProf, Kind::Individual, "cbIndvidual", "chkIndividualTabs", "Leisure"},
        {Access::ComProf, Kind::Commercial, "cbCommercial", "chkCommercialTabs", "Corporate"},
        {Access::VenProf, Kind::Vendor, "cbVendor", "chkVendorTabs", "Vendor"},
        {Access::ProvProf, Kind::ServiceProvider, "cbServiceProvider", "chkServiceProviderTabs", "Service Provider"},
        {Access::VenProvProf, Kind::VendorProvider, "cbVendorProvider", "chkVendorProviderTabs",
         "Vendor && Service Provider"},
        {Access::AgtProf, Kind::Agent, "cbAgent", "chkAgentTabs", "Agent"},
        {Access::OthProf, Kind::Other, "cbOther", "chkOtherTabs", "Other"},
    };
    auto *profilePage = new QWidget(this);
    auto *profileForm = new QFormLayout(profilePage);
    auto *tabsPage = new QWidget(this);
    auto *tabsForm = new QFormLayout(tabsPage);
    for (const ProfileRow &row : profileRows) {
        auto *label = new QLabel(tr(row.caption), profilePage);
        QComboBox *combo = accessCombo(row.access, row.accessName);
        profileForm->addRow(label, combo);
        auto *tabsLabel = new QLabel(tr(row.caption), tabsPage);
        TVLComboCheckList *tabs = tabList(row.kind, row.tabsName);
        tabsForm->addRow(tabsLabel, tabs);
        // The combined kind is hidden on both pages, but its widgets exist, so the loops that load
        // and save all kinds still find them.
        if (row.kind == Kind::VendorProvider) {
            profileForm->setRowVisible(combo, false);
            tabsForm->setRowVisible(tabs, false);
        }
        // Only these two labels are kept, because DoInitializeSecurityForm replaces their texts
        // with looked-up ones.
        if (row.kind == Kind::Individual || row.kind == Kind::Commercial) {
            m_profileLabels[std::size_t(row.kind)] = label;
            m_tabLabels[std::size_t(row.kind)] = tabsLabel;
        }
    }
    addPage(profilePage, tr("Profile Rights"));

    auto *activityPage = new QWidget(this);
    auto *activityForm = new QFormLayout(activityPage);
    activityForm->addRow(tr("Reminder"), accessCombo(Access::Reminder, "cbReminder"));
    activityForm->addRow(tr("Note"), accessCombo(Access::Note, "cbNote"));
    activityForm->addRow(tr("Mailer"), accessCombo(Access::Mailer, "cbMailer"));
    addPage(activityPage, tr("Activity Rights"));

    auto *resCardPage = new QWidget(this);
    (new QFormLayout(resCardPage))->addRow(tr("Res Card"), accessCombo(Access::ResCard, "cbResCard"));
    addPage(resCardPage, tr("Res Card Rights"));

    auto *inventoryPage = new QWidget(this);
    (new QFormLayout(inventoryPage))->addRow(tr("Inventory"), accessCombo(Access::Inventory, "cbInventory"));
    addPage(inventoryPage, tr("Inventory Rights"));

    auto *branchPage = new QWidget(this);
    auto *branchLayout = new QVBoxLayout(branchPage);
    auto *branchGroup = new QGroupBox(tr("User can Only Access these Branches"), branchPage);
    m_branches = new QListWidget(branchGroup);
    m_branches->setObjectName(QStringLiteral("chAccAdlBranches"));
    (new QVBoxLayout(branchGroup))->addWidget(m_branches);
    m_limitBranches = new QCheckBox(tr("Limit User Branch Access"), branchPage);
    m_limitBranches->setObjectName(QStringLiteral("chLimitBranches"));
    branchLayout->addWidget(branchGroup);
    branchLayout->addWidget(m_limitBranches);
    // itemChanged also fires when code changes an item, which is why filling and loading the list
    // block signals or set m_branchUpdating.
    connect(m_branches, &QListWidget::itemChanged, this, &TfmSecurityLevel::branchClicked);
    connect(m_limitBranches, &QCheckBox::toggled, this, &TfmSecurityLevel::limitBranchesToggled);
    addPage(branchPage, tr("Branch Rights"));

    m_tvMenu = new QTreeWidget(this);
    m_tvMenu->setObjectName(QStringLiteral("tvMenu"));
    m_tvMenu->setHeaderHidden(true);
    connect(m_tvMenu, &QTreeWidget::itemChanged, this, [this] { setChangedSettings(); });
    addPage(m_tvMenu, tr("Menu Options"));
    // This page was filled together with Profile Rights but is added here, which places its tab
    // after Menu Options.
    addPage(tabsPage, tr("Profile Tabs"));

    // Each row gives the flag, the object name, the caption and whether the meaning is inverted.
    // AbilityViewInvoiceInMSWord is the one inverted row: the flag grants the ability, while the
    // box takes it away. The order of the rows decides the position in the grid.
    m_restrictions = {
        {R::DisableProfileManager, "chDisableProfile", "Disable Profile Manager", false},
        {R::DisableActivityManager, "chDisableActivity", "Disable Activity Manager", false},
        {R::DisableResCardManager, "chDisableResCard", "Disable Res Card Manager", false},
        {R::DisableProductManager, "chDisableProduct", "Disable Product Manager", false},
        {R::ViewOwnProfilesOnly, "chViewOwnProfiles", "View Own Profiles Only", false},
        {R::DisablePrintingFromQuery, "cbDisablePrinting", "Disable Printing from the results of a Query", false},
        {R::DisableProfileStatus, "chDisableProfileStatus", "Disable Change Profile Active/Inactive Status", false},
        {R::DisableGlobProfManFolders, "chDisableChangeGlobalProfManFolders",
         "Disable Change Global Profile Manager Folders", false},
        {R::DisableGlobActManFolders, "chDisableChangeGlobalActManFolders",
         "Disable Change Global Activity Manager Folders", false},
        {R::DisableGlobResManFolders, "chDisableChangeGlobalResCardManFolders",
         "Disable Change Global Res Card Manager Folders", false},
        {R::DisableGlobInvenManFolders, "chDisableChangeGlobalInvenManFolders",
         "Disable Change Global Inventory Manager Folders", false},
        {R::ViewOwnResCardsOnly, "chViewOwnResCards", "View Own Res Cards Only", false},
        {R::DisableChangePrimAgentOnExistingProfs, "chDisableProfilePrimAgtChange",
         "Disable Change Primary Agent Field of Existing Profiles", false},
        {R::DisableVoidInvResCard, "chDisableVoidInvResCard",
         "Disable Ability to Void an Invoice Generated through Res Card", false},
        {R::DisableRefundInvResCard, "chDisableRefundInvResCard", "Disable Refunding an Invoice from Res Card", false},
        {R::AbilityViewInvoiceInMSWord, "chDisableViewInvoiceInMSWord", "Disable Ability to View Invoice in MS Word",
         true},
        {R::DisableViewAgtCommRateAmtInv, "chDisableViewAgtCommRateAmtInv",
         "Disable Ability to View Agent Commission when Invoicing", false},
        {R::DisableInventoryManager, "chDisableInventory", "Disable Inventory Manager", false},
        {R::DisableChangeProfCreateDateCreateUser, "chDisableChangeProfCreateDate",
         "Disable Change Profile Create Date and Profile Create User", false},
        {R::DisableAbilitytoIssueReceipt, "chDisableAbilitytoIssueReceipt", "Disable Ability to Issue Receipt", false},
        {R::DisableViewClientCreditLimitBalance, "chDisableViewClientCreditLimitBalance",
         "Disable Client Credit Limit, Balance and Available in QuickView", false},
        {R::AllowInvoiceExceedClientCreditLimit, "chAllowInvoiceExceedClientCreditLimit",
         "Allow Invoice override for exceeding Client Credit Limit", false},
        {R::DisableViewProfilesTypeOther, "chDisableViewProfilesTypeOther",
         "Disable Ability to View Profiles of Profile Type Other", false},
        // The caption is the program's own, spelling included.
        {R::MaskCreditCardNos, "chMaskCreditCardNos", "Disable ablity to view full Credit Card Numbers", false},
        {R::DisableDashboard, "chDisableDashboard", "Disable Dashboard", false},
        {R::DisableGenerateInvoice, "chDisableInvoicing", "Disable Ability to Generate Invoice", false},
        {R::DisableVoucherPay, "chDisableVoucherPay", "Disable Voucher Form of Payment", false},
    };
    auto *otherPage = new QWidget(this);
    auto *otherGrid = new QGridLayout(otherPage);
    m_viewOwnActivities = new QCheckBox(tr("View Own Activities Only"), otherPage);
    m_viewOwnActivities->setObjectName(QStringLiteral("chViewOwnActivities"));
    m_usingLabel = new QLabel(tr("Using:"), otherPage);
    m_viewOwnActType = new QComboBox(otherPage);
    m_viewOwnActType->setObjectName(QStringLiteral("cbViewOwnActType"));
    auto *usingRow = new QHBoxLayout;
    usingRow->addWidget(m_viewOwnActivities);
    usingRow->addWidget(m_usingLabel);
    usingRow->addWidget(m_viewOwnActType);
    usingRow->addStretch();
    int index = 0;
    // Rounds up, so 27 rows give 28 / 2 = 14 lines per column. The "using" row fills the place
    // freed by the hidden box, which makes 27 visible cells: 14 in the first column and 13 in the
    // second.
    const int half = int(m_restrictions.size() + 1) / 2;
    for (RestrictionRow &row : m_restrictions) {
        row.box = new QCheckBox(tr(row.caption), otherPage);
        row.box->setObjectName(QLatin1String(row.objectName));
        connect(row.box, &QCheckBox::toggled, this, [this] { setChangedSettings(); });
        // Hidden but still loaded and saved: kept out of the columns so it leaves no gap.
        if (row.which == R::DisableProductManager) {
            // Cell (14, 1) lies below both columns, so the hidden box shares its cell with no
            // other widget.
            otherGrid->addWidget(row.box, half, 1);
            continue;
        }
        // The activities option with its combo box takes the fourth place, as it is no plain flag.
        // The extra increment moves the waiting box on to place 4; without it both would land in
        // the same cell.
        if (index == 3) {
            otherGrid->addLayout(usingRow, index % half, index / half);
            ++index;
        }
        otherGrid->addWidget(row.box, index % half, index / half);
        ++index;
    }
    connect(m_viewOwnActivities, &QCheckBox::toggled, this, [this] {
        setChangedSettings();
        updateUsingVisible();
    });
    connect(m_viewOwnActType, &QComboBox::currentIndexChanged, this, [this] { setChangedSettings(); });
    // Connected after the loop, since RestrictionBox has no box to return before the loop has
    // created them.
    connect(RestrictionBox(R::MaskCreditCardNos), &QCheckBox::toggled, this, &TfmSecurityLevel::maskCardNosToggled);
    addPage(otherPage, tr("Other Restrictions"));

    const OkCancelButtons buttons = AddOkCancelRow(this, m_top);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &TfmSecurityLevel::OkClicked);
}

// Gives null for a restriction without a row in m_restrictions. Several callers use the result
// unchecked, so removing a row from the table means removing those uses as well.
QCheckBox *TfmSecurityLevel::RestrictionBox(TLoginSecurity::Restriction which) const
{
    for (const RestrictionRow &row : m_restrictions) {
        if (row.which == which)
            return row.box;
    }
    return nullptr;
}

// Prepares the form for one login or group and has to run before LoadFromSecurity. It resets the
// state flags, rebuilds the menu tree and refills the lists, so calling it again starts afresh
// without duplicate entries.
void TfmSecurityLevel::DoInitializeSecurityForm(TLoginSecurity &LogSec)
{
    m_pages->setCurrentIndex(0);
    const QString individual = text("TEXT_INDIVIDUAL", "Leisure");
    const QString commercial = text("TEXT_COMMERCIAL", "Corporate");
    m_profileLabels[std::size_t(Kind::Individual)]->setText(individual);
    m_tabLabels[std::size_t(Kind::Individual)]->setText(individual);
    m_profileLabels[std::size_t(Kind::Commercial)]->setText(commercial);
    m_tabLabels[std::size_t(Kind::Commercial)]->setText(commercial);
    m_isNew = false;
    m_changedSettings = false;
    m_loading = false;
    RestrictionBox(R::DisableProductManager)->setVisible(false);

    buildMenuTree(LogSec);

    // The order has to match accessOfIndex and indexOfAccess, which translate by position: 0 read,
    // 1 read and write, 2 also delete.
    const QStringList levels{text("READONLYTEXT", "Read Only"), text("READWRITETEXT", "Read/Write"),
                             text("READWRITEDELETETEXT", "Read/Write/Delete")};
    for (QComboBox *combo : m_access) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(levels);
        combo->setCurrentIndex(0);
    }
    RestrictionBox(R::MaskCreditCardNos)->setEnabled(true);

    for (int i = 0; i < TabListCount; ++i) {
        // The loop number is used directly as the profile kind, so the check lists have to be
        // stored by enum value, as buildForm does.
        ProfileTabTypes tabs = defaultTabs(Kind(i));
        if (!LogSec.IsLumrSegAllowed())
            tabs.remove(ProfileTabType::ptLumrSeg);
        LookupList list;
        FillProfileTabList(list, tabs, TLoginSecurity::MyPrivateLabelNo());
        QStringList captions;
        // Keeps the tab type of each row next to the captions: row 3 of the check list belongs to
        // entry 3 here. Loading and saving go by this list, so both have to be filled in the same
        // order.
        m_tabTypes[std::size_t(i)].clear();
        for (qsizetype row = 0; row < list.count(); ++row) {
            captions << list.text(row);
            m_tabTypes[std::size_t(i)] << ProfileTabType(list.object(row));
        }
        const QSignalBlocker block(m_tabLists[std::size_t(i)]);
        m_tabLists[std::size_t(i)]->SetItems(captions);
    }

    // Stays in force to the end of the method. Setting up the items would otherwise call
    // branchClicked for each change.
    const QSignalBlocker block(m_branches);
    m_branches->clear();
    for (const auto &[name, number] : std::as_const(m_sources.branches)) {
        // The caption shows number and name, for example "3. Main", while the bare number kept
        // under UserRole is what is compared and saved.
        auto *item = new QListWidgetItem(QString::number(number) + QStringLiteral(". ") + name, m_branches);
        item->setData(Qt::UserRole, number);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    const QSignalBlocker blockUsing(m_viewOwnActType);
    m_viewOwnActType->clear();
    m_viewOwnActType->addItems({ActivityLoginNameText(), ProfilePrimaryAgentText()});
}

// Decides whether a menu entry gets no place in the tree. Names are compared exactly, including
// case, unlike the lookup in MenuNodeOf.
bool TfmSecurityLevel::menuItemLeftOut(const MenuNode &node) const
{
    const QLatin1String name(node.name);
    // A caption of "-" marks a separator line, which carries no right.
    if (QLatin1String(node.caption) == QLatin1String("-"))
        return true;
    for (const char *leftOut : AlwaysLeftOut) {
        if (name == QLatin1String(leftOut))
            return true;
    }
    // The callback is optional; if none is set, the item is kept.
    if (name == QLatin1String("TravelTypes1") && m_sources.menuItemVisible
        && !m_sources.menuItemVisible(QString(name)))
        return true;
    if (name == QLatin1String("miTeskarProfiles") && !m_sources.gdsProfilePccsSet)
        return true;
    // SaveToSecurity adds the inventory reports back as disabled for this country, so the two
    // places have to change together.
    if (m_sources.countryCode == TCountryCodeType::Ver_LAD
        && (name == QLatin1String("Inventory1") || name == QLatin1String("InventoryReports1")))
        return true;
    return false;
}

// Adds the entries below parent, or at the top of the tree when parent is null, and calls itself
// for the submenus with top set to false. An entry that is left out takes its whole submenu with
// it.
void TfmSecurityLevel::addMenuNodes(QTreeWidgetItem *parent, const std::vector<MenuNode> &nodes, bool top)
{
    for (const MenuNode &node : nodes) {
        if (top) {
            const QLatin1String name(node.name);
            if (std::any_of(std::begin(TopMenusLeftOut), std::end(TopMenusLeftOut),
                            [&](const char *leftOut) { return name == QLatin1String(leftOut); }))
                continue;
        }
        if (menuItemLeftOut(node))
            continue;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tvMenu);
        item->setText(0, withoutAccelerators(node.caption));
        item->setData(0, MenuNameRole, QString::fromLatin1(node.name));
        // With auto-tristate a parent's check state follows its children, and setting the parent
        // passes its state down to them.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        addMenuNodes(item, node.items, false);
        // Only known after the recursive call: an entry without children needs a state of its own,
        // while a parent derives its state. A submenu whose entries were all left out counts as a
        // leaf here.
        if (item->childCount() == 0)
            item->setCheckState(0, Qt::Checked);
    }
}

// For an administrator login the tree stays empty. Signals are blocked so that building it does
// not count as an edit.
void TfmSecurityLevel::buildMenuTree(const TLoginSecurity &LogSec)
{
    const QSignalBlocker block(m_tvMenu);
    m_tvMenu->clear();
    if (!LogSec.IsAdministratorLogin())
        addMenuNodes(nullptr, m_mainMenu, true);
    m_tvMenu->expandAll();
    if (m_tvMenu->topLevelItemCount() > 0)
        m_tvMenu->scrollToItem(m_tvMenu->topLevelItem(0));
}

// Ignores case because saved names are in capitals while the tree holds the menu's own spelling.
// Gives null for an entry that was left out of the tree.
QTreeWidgetItem *TfmSecurityLevel::MenuNodeOf(const QString &name) const
{
    for (QTreeWidgetItemIterator it(m_tvMenu); *it; ++it) {
        if ((*it)->data(0, MenuNameRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

bool TfmSecurityLevel::SessionEditsRights() const
{
    return m_sources.myLoginAdministers || IsSysdbaLogin(m_sources.myLoginName);
}

// Sets all widgets from LogSec. DoInitializeSecurityForm has to have run, as the combo boxes, tab
// types, branches and menu tree come from there.
void TfmSecurityLevel::LoadFromSecurity(TLoginSecurity &LogSec)
{
    m_loading = true;
    const LoadingScope loadingScope(*this);
    // Editable only if the session may edit rights and the login shown is no administrator. An
    // administrator viewing another administrator login gives !(true && !true), which is
    // read-only.
    SetReadOnlyMode(!(SessionEditsRights() && !LogSec.IsAdministratorLogin()));

    for (RestrictionRow &row : m_restrictions) {
        // Comparing with "not equal" flips inverted rows only: a flag that is true shows as
        // checked with inverted false, and as unchecked with inverted true.
        bool checked = LogSec.Flag(row.which) != row.inverted;
        // These two boxes have a meaning only while credit limit prompting is in use; without it
        // they show unchecked, and enableCreditLimitBoxes disables them.
        if (row.which == R::DisableViewClientCreditLimitBalance || row.which == R::AllowInvoiceExceedClientCreditLimit)
            checked = checked && m_sources.creditLimitPrompting;
        row.box->setChecked(checked);
    }
    // The stored value is a number: 0 is off, 1 goes by login name and 2 by primary agent. Any
    // value other than 2 selects the login name entry.
    m_viewOwnActivities->setChecked(LogSec.ViewOwnActivitiesOnly() > 0);
    const int found = LogSec.ViewOwnActivitiesOnly() == 2 ? m_viewOwnActType->findText(ProfilePrimaryAgentText())
                                                          : m_viewOwnActType->findText(ActivityLoginNameText());
    m_viewOwnActType->setCurrentIndex(found >= 0 ? found : 0);

    {
        const QSignalBlocker block(m_tvMenu);
        const QStringList &disabled = LogSec.DisabledMenuItemNames();
        // First all leaves are checked, so nothing remains from a login loaded earlier; the
        // parents follow by themselves.
        for (QTreeWidgetItemIterator it(m_tvMenu); *it; ++it) {
            if ((*it)->childCount() == 0)
                (*it)->setCheckState(0, Qt::Checked);
        }
        // A second pass is needed because unchecking a parent also unchecks its children. In a
        // single pass, a child visited after its parent would be checked again.
        for (QTreeWidgetItemIterator it(m_tvMenu); *it; ++it) {
            if (disabled.contains((*it)->data(0, MenuNameRole).toString().toUpper()))
                (*it)->setCheckState(0, Qt::Unchecked);
        }
    }

    for (int i = 0; i < AccessListCount; ++i)
        m_access[std::size_t(i)]->setCurrentIndex(indexOfAccess(LogSec.Access(Access(i))));
    for (int i = 0; i < TabListCount; ++i) {
        const ProfileTabTypes tabs = LogSec.ProfTabs(Kind(i));
        const QList<ProfileTabType> &types = m_tabTypes[std::size_t(i)];
        for (int row = 0; row < types.size(); ++row)
            m_tabLists[std::size_t(i)]->SetChecked(row, tabs.contains(types[row]));
    }

    // Without this guard, clearing the limit box while branches are still checked would ask the
    // user whether to uncheck them, and each item set below would move the limit box.
    m_branchUpdating = true;
    m_limitBranches->setChecked(false);
    for (int row = 0; row < m_branches->count(); ++row) {
        QListWidgetItem *item = m_branches->item(row);
        // Branch numbers are compared as text, so number 12 matches the entry "12".
        item->setCheckState(LogSec.BranchesAllowed().contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                                    : Qt::Unchecked);
    }
    // Set from the stored flag after the branches, so the box shows what was saved even if it does
    // not agree with the check marks.
    m_limitBranches->setChecked(LogSec.UseBranchRestrictions());
    m_branchUpdating = false;
    // Called directly because toggled does not fire when the box already had the loaded state.
    updateUsingVisible();
    enableCreditLimitBoxes();
    m_loading = false;
}

// The two credit limit boxes need both an editable form and credit limit prompting. Run this after
// SetControlsEnabled, which treats all restriction boxes alike.
void TfmSecurityLevel::enableCreditLimitBoxes()
{
    const bool credit = !ReadOnlyMode() && m_sources.creditLimitPrompting;
    RestrictionBox(R::DisableViewClientCreditLimitBalance)->setEnabled(credit);
    RestrictionBox(R::AllowInvoiceExceedClientCreditLimit)->setEnabled(credit);
}

// Collects the names of unchecked items from the top down. A partly checked parent is not named:
// with one of two children off, only that child is listed, while with both off the parent is
// unchecked too and all three names are.
void TfmSecurityLevel::collectUnchecked(QTreeWidgetItem *item, QStringList &names) const
{
    if (item->checkState(0) == Qt::Unchecked)
        names << item->data(0, MenuNameRole).toString().toUpper();
    for (int i = 0; i < item->childCount(); ++i)
        collectUnchecked(item->child(i), names);
}

// Mirrors LoadFromSecurity and writes every value, changed or not. It checks nothing itself;
// CanAcceptSettings does that.
void TfmSecurityLevel::SaveToSecurity(TLoginSecurity &LogSec)
{
    // The same comparison as in loading, which undoes itself: an inverted row that is checked
    // saves false, and loading false checks it again.
    for (const RestrictionRow &row : m_restrictions)
        LogSec.SetFlag(row.which, row.box->isChecked() != row.inverted);
    if (!m_viewOwnActivities->isChecked())
        LogSec.SetViewOwnActivitiesOnly(0);
    else
        LogSec.SetViewOwnActivitiesOnly(ViewOwnActivitiesByPrimaryAgent() ? 2 : 1);

    QStringList disabled;
    // The inventory reports are never offered in this country: they stay disabled.
    if (m_sources.countryCode == TCountryCodeType::Ver_LAD)
        disabled << InventoryReportsItem;
    // Walks the tree from its top-level items, so entries that were left out of the tree are not
    // in the saved list, apart from the one added above.
    for (int i = 0; i < m_tvMenu->topLevelItemCount(); ++i)
        collectUnchecked(m_tvMenu->topLevelItem(i), disabled);
    LogSec.SetDisabledMenuItemNames(disabled);

    for (int i = 0; i < AccessListCount; ++i)
        LogSec.SetAccess(Access(i), accessOfIndex(m_access[std::size_t(i)]->currentIndex()));
    for (int i = 0; i < TabListCount; ++i) {
        ProfileTabTypes tabs;
        const QList<ProfileTabType> &types = m_tabTypes[std::size_t(i)];
        // The row number leads from the check list to the tab type, using the list filled in
        // DoInitializeSecurityForm.
        for (int row = 0; row < types.size(); ++row) {
            if (m_tabLists[std::size_t(i)]->GetChecked(row))
                tabs.insert(types[row]);
        }
        LogSec.SetProfTabs(Kind(i), tabs);
    }

    // The checked branches are saved even when the limit is off, because the limit is a separate
    // flag.
    QStringList branches;
    for (int row = 0; row < m_branches->count(); ++row) {
        if (m_branches->item(row)->checkState() == Qt::Checked)
            branches << m_branches->item(row)->data(Qt::UserRole).toString();
    }
    LogSec.SetBranchesAllowed(branches);
    LogSec.SetUseBranchRestrictions(m_limitBranches->isChecked());
}

// False whenever the main box is unchecked, whatever the combo box holds, since the combo box
// keeps its entry while hidden.
bool TfmSecurityLevel::ViewOwnActivitiesByLoginName() const
{
    return m_viewOwnActivities->isChecked() && m_viewOwnActType->currentText() == ActivityLoginNameText();
}

bool TfmSecurityLevel::ViewOwnActivitiesByPrimaryAgent() const
{
    return m_viewOwnActivities->isChecked() && m_viewOwnActType->currentText() == ProfilePrimaryAgentText();
}

// Falls back to the first entry if the text is not found, but still returns -1, so the caller can
// tell a match from the fallback.
int TfmSecurityLevel::SelectUsing(const QString &text)
{
    const int index = m_viewOwnActType->findText(text);
    m_viewOwnActType->setCurrentIndex(index >= 0 ? index : 0);
    return index;
}

void TfmSecurityLevel::updateUsingVisible()
{
    const bool shown = m_viewOwnActivities->isChecked();
    m_usingLabel->setVisible(shown);
    m_viewOwnActType->setVisible(shown);
}

// Refuses a branch limit with no branch checked. With an empty branch list it accepts, since the
// user would have nothing to check.
bool TfmSecurityLevel::CanAcceptSettings()
{
    if (!m_limitBranches->isChecked() || m_branches->count() == 0)
        return true;
    for (int row = 0; row < m_branches->count(); ++row) {
        if (m_branches->item(row)->checkState() == Qt::Checked)
            return true;
    }
    // The list sits in a group box, which sits on the page, so two steps up lead to the page the
    // tab widget knows. Changing that nesting means changing this line.
    m_pages->setCurrentWidget(m_branches->parentWidget()->parentWidget());
    MessagePresenter::instance().showInformation(
        this, tr("Please select which branches to limit user. Or uncheck limit branches."));
    return false;
}

// Goes through CanAcceptSettings, so the checks of a derived form, such as those for a group, are
// included.
bool TfmSecurityLevel::Validate()
{
    return CanAcceptSettings();
}

// Keeps the limit box in step with the list: checking the first branch switches it on, and
// unchecking the last switches it off.
void TfmSecurityLevel::branchClicked(QListWidgetItem *)
{
    if (m_branchUpdating || ReadOnlyMode())
        return;
    setChangedSettings();
    bool anyChecked = false;
    for (int row = 0; row < m_branches->count() && !anyChecked; ++row)
        anyChecked = m_branches->item(row)->checkState() == Qt::Checked;
    // Without the blocker, this change would run limitBranchesToggled as if the user had clicked
    // the limit box.
    const QSignalBlocker block(m_limitBranches);
    m_limitBranches->setChecked(anyChecked);
}

// Switching the limit on needs nothing more here. Switching it off while branches are checked asks
// whether to clear them, and a no puts the limit back.
void TfmSecurityLevel::limitBranchesToggled(bool checked)
{
    if (m_branchUpdating)
        return;
    setChangedSettings();
    if (checked)
        return;
    bool anyChecked = false;
    for (int row = 0; row < m_branches->count() && !anyChecked; ++row)
        anyChecked = m_branches->item(row)->checkState() == Qt::Checked;
    if (!anyChecked)
        return;
    if (MessagePresenter::instance().askYesNo(this, tr("Uncheck all selected Branches?"))) {
        // Without the guard each change would run branchClicked. With three branches checked,
        // unchecking the first leaves two, so the limit box would be switched on again in the
        // middle of the loop.
        m_branchUpdating = true;
        for (int row = 0; row < m_branches->count(); ++row)
            m_branches->item(row)->setCheckState(Qt::Unchecked);
        m_branchUpdating = false;
    } else {
        // Blocked so that putting the check mark back does not run this handler a second time.
        const QSignalBlocker block(m_limitBranches);
        m_limitBranches->setChecked(true);
    }
}

// Warns only when the user checks the box. Unchecking it, or setting it while a record is being
// loaded, asks nothing.
void TfmSecurityLevel::maskCardNosToggled(bool checked)
{
    if (!checked || m_loading || LoadingRecord() > 0)
        return;
    const QString warning = tr("By checking \"Disable ability to view full Credit Card Numbers\"  for this User, "
                               "Credit entries will not be included in Merge to PNR and Tide Wire, since the full "
                               "Credit Number must result at the end of these features.");
    if (!MessagePresenter::instance().askOkCancel(this, warning)) {
        // Declining takes the check mark back without sending toggled again.
        const QSignalBlocker block(RestrictionBox(R::MaskCreditCardNos));
        RestrictionBox(R::MaskCreditCardNos)->setChecked(false);
    }
}

// Item views paint their background with the Base colour of the palette, so the branch list and
// the menu tree are coloured separately.
void TfmSecurityLevel::SetColors(const QColor &color)
{
    TfmKSBase::SetColors(color);
    for (QWidget *widget : {static_cast<QWidget *>(m_branches), static_cast<QWidget *>(m_tvMenu)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, color);
        widget->setPalette(palette);
    }
}

// Switches the form between editing and viewing. Cancel is not touched, so a read-only form can
// still be closed.
void TfmSecurityLevel::SetControlsEnabled(bool enabled)
{
    m_ok->setEnabled(enabled);
    for (QComboBox *combo : m_access)
        combo->setEnabled(enabled);
    m_viewOwnActType->setEnabled(enabled);
    // Enables the two credit limit boxes along with the rest, so enableCreditLimitBoxes has to run
    // afterwards to restrict them again.
    for (const RestrictionRow &row : m_restrictions)
        row.box->setEnabled(enabled);
    m_viewOwnActivities->setEnabled(enabled);
    m_limitBranches->setEnabled(enabled);
    for (TVLComboCheckList *tabs : m_tabLists)
        tabs->setEnabled(enabled);
    m_branches->setEnabled(enabled);
    // The tree stays readable; read-only, its check boxes cannot change.
    const QSignalBlocker block(m_tvMenu);
    for (QTreeWidgetItemIterator it(m_tvMenu); *it; ++it) {
        Qt::ItemFlags flags = (*it)->flags();
        // Changing the flags makes the tree send itemChanged, which the blocker above keeps from
        // counting as an edit.
        flags.setFlag(Qt::ItemIsUserCheckable, enabled);
        (*it)->setFlags(flags);
    }
    m_tvMenu->setSelectionMode(enabled ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

void TfmSecurityLevel::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Restoring a minimised window also sends a show event; going on would drop the record of the
    // user's changes and jump back to the first tab.
    if (event->spontaneous())
        return;
    // Filling the form before it is shown may have marked it as changed, so counting of edits
    // starts here.
    m_changedSettings = false;
    m_pages->setCurrentIndex(0);
    // Applied again in case the controls were enabled as a whole between loading and showing.
    enableCreditLimitBoxes();
}
