/*
 * Runs bulk changes of marketing codes and of profile groups on the profiles behind the host's
 * chosen result rows. On the marketing page m_list holds the state: the check list shows one
 * category of it, ticks are written back into it, and the tree is rebuilt from it. m_list is
 * re-sorted in place for each use, so a position in it holds only until the next sort. On the
 * groups page the two edits hold the values themselves. Both runs confirm through the host, fetch
 * the result set, build the profile keys, clear the panel and start one bulk call that works on
 * copies.
 */
#include "features/admin/ui/globalmodifymarketingpages.h"

#include "features/admin/client/bulkprofilecall.h"
#include "features/admin/ui/globalmodifypagehost.h"
#include "features/admin/ui/globalmodifyrunpanel.h"

#include "features/profiles/client/tdmprofileclient.h"
#include "ui/messagepresenter.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace {

/// The profile types a marketing code is changed on: leisure, individual, company, vendor and agent.
const QString MarketingTypes = QStringLiteral("LICVA");
// Limit in characters for both group edits.
constexpr int MaxGroupLength = 128;

// Both run handlers take a null answer as nothing to run and return before they clear the panel.
DataSet *resultOf(const GlobalModifyPageHost &host)
{
    return GlobalModifyRunPanel::ResultSetOf(host.ResultGrid());
}

} // namespace

namespace {

// Rewrites the input instead of rejecting it, so typing "vip" leaves "VIP" in the edit.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;

    // Acceptable is the answer for blank text too, so a required value has to be checked
    // elsewhere, as validateGroupValues does.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

// Makes a new validator on each call; `parent` owns it, so it is deleted together with the edit or
// combo it serves.
QValidator *GlobalModifyPages::UpperCaseValidator(QObject *parent)
{
    return new UpperCase(parent);
}

// ---------------------------------------------------------------------------
// Marketing codes

GlobalModifyMarketingPage::GlobalModifyMarketingPage(GlobalModifyPageHost &host, const TMarketingList *codes,
                                                     const TMarkCatList *categories,
                                                     ProfileModuleFactory newProfileModule, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("tahMarketing"));
    m_list.CopyFrom(codes);
    // Null categories are allowed and leave the category combo without entries.
    if (categories) {
        for (int i = 0; i < categories->Count(); ++i)
            m_categories.AddCat(categories->CatNames(i), categories->CatNos(i), categories->SortNos(i));
    }
    auto *layout = new QVBoxLayout(this);
    gbMarkDetails = new QGroupBox(tr("Details"), this);
    auto *details = new QHBoxLayout(gbMarkDetails);
    auto *split = new QSplitter(gbMarkDetails);
    tvMarketing = new QTreeWidget(split);
    tvMarketing->setHeaderHidden(true);
    tvMarketing->setMinimumWidth(200);
    auto *pnMarkCat = new QWidget(split);
    auto *codesColumn = new QVBoxLayout(pnMarkCat);
    codesColumn->setContentsMargins(0, 0, 0, 0);
    cbMarkCat = new QComboBox(pnMarkCat);
    // The category number travels as item data; cbMarkCatChange and store read it from there, not
    // from the row index.
    for (int i = 0; i < m_categories.Count(); ++i)
        cbMarkCat->addItem(m_categories.CatNames(i), m_categories.CatNos(i));
    cbMarketing = new QListWidget(pnMarkCat);
    // With this policy the actions added to the list form its context menu, without a handler of
    // their own.
    cbMarketing->setContextMenuPolicy(Qt::ActionsContextMenu);
    Invert1 = new QAction(tr("Invert"), cbMarketing);
    SelectAll1 = new QAction(tr("Select All"), cbMarketing);
    UnselectAll1 = new QAction(tr("Unselect All"), cbMarketing);
    cbMarketing->addActions({Invert1, SelectAll1, UnselectAll1});
    codesColumn->addWidget(cbMarkCat);
    codesColumn->addWidget(cbMarketing);
    split->addWidget(tvMarketing);
    split->addWidget(pnMarkCat);
    details->addWidget(split);
    layout->addWidget(gbMarkDetails, 1);

    gbAction = new QGroupBox(tr("Modify action for each Profile"), this);
    auto *action = new QHBoxLayout(gbAction);
    rbSelectMarkItems = new QRadioButton(tr("Add Marketing Codes"), gbAction);
    rbSelectMarkItems->setChecked(true);
    rbUnselectMarkItems = new QRadioButton(tr("Remove Marketing Codes"), gbAction);
    action->addWidget(rbSelectMarkItems);
    action->addWidget(rbUnselectMarkItems);
    action->addStretch();
    layout->addWidget(gbAction);
    pnResults2 = new GlobalModifyRunPanel(tr("Global Modify Now"), std::move(newProfileModule), {}, this);
    pnResults2->setObjectName(QStringLiteral("pnResults2"));
    layout->addWidget(pnResults2);

    const std::pair<QObject *, const char *> named[] = {
        {gbMarkDetails, "gbMarkDetails"}, {tvMarketing, "tvMarketing"}, {pnMarkCat, "pnMarkCat"},
        {cbMarkCat, "cbMarkCat"},         {cbMarketing, "cbMarketing"}, {Invert1, "Invert1"},
        {SelectAll1, "SelectAll1"},       {UnselectAll1, "UnselectAll1"}, {gbAction, "gbAction"},
        {rbSelectMarkItems, "rbSelectMarkItems"}, {rbUnselectMarkItems, "rbUnselectMarkItems"}};
    for (const auto &[object, name] : named)
        object->setObjectName(QLatin1String(name));

    // Connected only after the combo is filled: adding its first item already changes the current
    // index. The first fill is therefore the explicit call at the end of the constructor.
    connect(cbMarkCat, &QComboBox::currentIndexChanged, this, &GlobalModifyMarketingPage::cbMarkCatChange);
    connect(cbMarketing, &QListWidget::itemChanged, this, &GlobalModifyMarketingPage::cbMarketingClickCheck);
    connect(Invert1, &QAction::triggered, this, [this] {
        // A partially checked code, which stands for an excluded one, becomes checked here.
        setEvery([](Qt::CheckState state) { return state == Qt::Checked ? Qt::Unchecked : Qt::Checked; });
    });
    connect(SelectAll1, &QAction::triggered, this, [this] { setEvery([](Qt::CheckState) { return Qt::Checked; }); });
    connect(UnselectAll1, &QAction::triggered, this, [this] { setEvery([](Qt::CheckState) { return Qt::Unchecked; }); });
    connect(pnResults2->btnDoProfModify1, &QPushButton::clicked, this, &GlobalModifyMarketingPage::btnDoProfModify2Click);
    cbMarkCatChange();
}

// Refills the check list from m_list for the category now in the combo. Ticks in other categories
// stay in m_list, so they come back when their category is chosen again.
void GlobalModifyMarketingPage::cbMarkCatChange()
{
    // Setting data, flags or check state on an item already in the list emits itemChanged.
    // Unguarded, the handler would store the new item's unticked state over the code's real one
    // before it is read, and rebuildTree would re-sort m_list in the middle of the loop.
    m_filling = true;
    cbMarketing->clear();
    const qint64 category = cbMarkCat->currentData().toLongLong();
    // Sorting by category puts the codes of one category side by side, so the loop starts at the
    // first and stops at the first code of another category. A negative start index means there
    // are none.
    m_list.SortByCatIDSortNo();
    for (int i = m_list.IndexOfFirstCatID(category); i >= 0 && i < m_list.Count() && m_list.Items(i).CatID == category;
         ++i) {
        const TMarketingCode &code = m_list.Items(i);
        auto *entry = new QListWidgetItem(code.CodeValue, cbMarketing);
        entry->setData(Qt::UserRole, code.CodeID);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // Three stored states map to three check states; store does the reverse. The items are not
        // user-tristate, so a click on a partially checked code checks it, and clicking cannot
        // bring the partial state back.
        entry->setCheckState(code.IsChecked()    ? Qt::Checked
                             : code.IsExcluded() ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
    }
    m_list.SortByCatSortNoCodeSortNo();
    m_filling = false;
}

// Writes one item's check state into m_list. The code is looked up by its own number and the
// combo's category together, so the items must still belong to the category the combo shows. A
// code that is not found is ignored.
void GlobalModifyMarketingPage::store(QListWidgetItem *item)
{
    const qint64 category = cbMarkCat->currentData().toLongLong();
    const int at = m_list.IndexOfCodeCatID(item->data(Qt::UserRole).toLongLong(), category);
    if (at < 0)
        return;
    const Qt::CheckState state = item->checkState();
    m_list.Items(at).Checked = state == Qt::Checked            ? TCheckedState::csChecked
                               : state == Qt::PartiallyChecked ? TCheckedState::csExcluded
                                                               : TCheckedState::csNotChecked;
}

void GlobalModifyMarketingPage::cbMarketingClickCheck(QListWidgetItem *item)
{
    // Changes made by cbMarkCatChange and setEvery are not the user's clicks; those methods look
    // after m_list themselves.
    if (m_filling)
        return;
    store(item);
    rebuildTree();
}

// Reaches only the category on show. The guard silences cbMarketingClickCheck, so each item is
// stored by hand here and the tree is rebuilt once at the end instead of once per item.
void GlobalModifyMarketingPage::setEvery(const std::function<Qt::CheckState(Qt::CheckState)> &state)
{
    m_filling = true;
    for (int i = 0; i < cbMarketing->count(); ++i) {
        QListWidgetItem *item = cbMarketing->item(i);
        item->setCheckState(state(item->checkState()));
        store(item);
    }
    m_filling = false;
    rebuildTree();
}

// Builds the tree in one pass: the sort keeps a category's codes together, so a new top-level item
// starts whenever the category number changes. Chosen codes in categories 3, 3 and 7 give two
// top-level items, with two children and one.
void GlobalModifyMarketingPage::rebuildTree()
{
    tvMarketing->clear();
    m_list.SortByCatSortNoCodeSortNo();
    QTreeWidgetItem *category = nullptr;
    qint64 categoryNo = -1;
    for (int i = 0; i < m_list.Count(); ++i) {
        const TMarketingCode &code = m_list.Items(i);
        // Both an unticked code and a code whose category is not in m_categories end up as -1 and
        // are left out.
        const int at = code.IsNotChecked() ? -1 : m_categories.IndexOfCatNo(code.CatID);
        if (at < 0)
            continue;
        if (!category || categoryNo != code.CatID) {
            category = new QTreeWidgetItem(tvMarketing, {m_categories.CatNames(at)});
            categoryNo = code.CatID;
        }
        new QTreeWidgetItem(category, {code.CodeValue});
    }
    tvMarketing->expandAll();
    if (tvMarketing->topLevelItemCount() > 0)
        tvMarketing->setCurrentItem(tvMarketing->topLevelItem(0));
}

void GlobalModifyMarketingPage::btnDoProfModify2Click()
{
    if (!m_host.ConfirmRun(*pnResults2))
        return;
    DataSet *result = resultOf(m_host);
    if (!result)
        return;
    // Brings the checked codes to the front, which is why the loop below can stop at the first one
    // that is not checked.
    m_list.SortByCheckedCodeID();
    QList<qint64> codes;
    for (int i = 0; i < m_list.Count() && m_list.Items(i).IsChecked(); ++i)
        codes << m_list.Items(i).CodeID;
    // The type list limits the keys to profiles of these five types, so there can be fewer keys
    // than chosen rows.
    const QList<qint64> keys = BulkProfileCall::BuildProfileKeyList(*result, m_host.Choice(), MarketingTypes);
    const bool adding = rbSelectMarkItems->isChecked();
    pnResults2->ClearResults(m_host.RecordsToModify());
    // The panel gets both counts: if 100 records yield 80 keys, it is started with 80 and 100.
    pnResults2->StartBulk(int(keys.size()), m_host.RecordsToModify(),
                          [keys, codes, adding](TdmProfileClient &profile, int &skipped) {
                              // One of the two lists is empty in each run: adding fills the first,
                              // removing fills the second.
                              profile.AddRemoveMarketingCodes(keys, adding ? codes : QList<qint64>(),
                                                              adding ? QList<qint64>() : codes, skipped);
                          });
}

// ---------------------------------------------------------------------------
// Profile groups

GlobalModifyGroupsPage::GlobalModifyGroupsPage(GlobalModifyPageHost &host,
                                               GlobalModifyMarketingPage::ProfileModuleFactory newProfileModule,
                                               QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("tabProfGroups"));
    auto *layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(tr("Details"), this);
    auto *form = new QFormLayout(GroupBox1);
    cbGroupFunc = new QComboBox(GroupBox1);
    // The order matters: 0 adds, 1 removes and 2 changes, and the methods below test these index
    // numbers.
    cbGroupFunc->addItems({tr("Add Group to Profile"), tr("Remove Group from Profile"), tr("Change Profile Group")});
    form->addRow(tr("What to do"), cbGroupFunc);
    lbFunc = new QLabel(GroupBox1);
    edTargetGroup = new QLineEdit(GroupBox1);
    form->addRow(lbFunc, edTargetGroup);
    lbNewValue = new QLabel(tr("To Profile Group"), GroupBox1);
    edNewValue = new QLineEdit(GroupBox1);
    form->addRow(lbNewValue, edNewValue);
    for (QLineEdit *edit : {edTargetGroup, edNewValue}) {
        edit->setMaxLength(MaxGroupLength);
        // Each edit is the parent of its own validator.
        edit->setValidator(GlobalModifyPages::UpperCaseValidator(edit));
    }
    layout->addWidget(GroupBox1);
    layout->addStretch();
    pnResults3 = new GlobalModifyRunPanel(tr("Global Modify Now"), std::move(newProfileModule), {}, this);
    pnResults3->setObjectName(QStringLiteral("pnResults3"));
    layout->addWidget(pnResults3);

    const std::pair<QObject *, const char *> named[] = {{GroupBox1, "GroupBox1"},         {cbGroupFunc, "cbGroupFunc"},
                                                        {lbFunc, "lbFunc"},               {edTargetGroup, "edTargetGroup"},
                                                        {lbNewValue, "lbNewValue"},       {edNewValue, "edNewValue"}};
    for (const auto &[object, name] : named)
        object->setObjectName(QLatin1String(name));
    connect(cbGroupFunc, &QComboBox::currentIndexChanged, this, &GlobalModifyGroupsPage::cbGroupFuncChange);
    connect(pnResults3->btnDoProfModify1, &QPushButton::clicked, this, &GlobalModifyGroupsPage::btnDoProfModify3Click);
    // The handler was connected after the combo was filled, so the first layout is set by hand.
    cbGroupFuncChange();
}

void GlobalModifyGroupsPage::cbGroupFuncChange()
{
    const int function = cbGroupFunc->currentIndex();
    // Guards the captions lookup below; the index is -1 when the combo has no current item.
    const bool known = function >= 0 && function <= 2;
    pnResults3->btnDoProfModify1->setEnabled(known);
    lbFunc->setVisible(known);
    edTargetGroup->setVisible(known);
    // Only a change needs a second group, the one to change to.
    lbNewValue->setVisible(function == 2);
    edNewValue->setVisible(function == 2);
    const QString captions[] = {tr("Add the following Group to Profile"), tr("Remove the following Group from Profile"),
                                tr("Change the Profile Group From")};
    if (known)
        lbFunc->setText(captions[function]);
}

// Adding requires the target group, changing requires the new one, and removing passes without a
// check. Text of spaces alone counts as blank.
bool GlobalModifyGroupsPage::validateGroupValues()
{
    const int function = cbGroupFunc->currentIndex();
    QLineEdit *required = function == 0 ? edTargetGroup : function == 2 ? edNewValue : nullptr;
    if (!required || !required->text().trimmed().isEmpty())
        return true;
    required->setFocus();
    MessagePresenter::instance().showInformation(window(), tr("Value cannot be blank."));
    return false;
}

void GlobalModifyGroupsPage::btnDoProfModify3Click()
{
    // The value check runs first, so the user is not asked to confirm a run that a blank value
    // would stop.
    if (!validateGroupValues() || !m_host.ConfirmRun(*pnResults3))
        return;
    DataSet *result = resultOf(m_host);
    if (!result)
        return;
    // No type list is passed here, unlike in the marketing run.
    const QList<qint64> keys = BulkProfileCall::BuildProfileKeyList(*result, m_host.Choice());
    const int function = cbGroupFunc->currentIndex();
    const QString target = edTargetGroup->text();
    const QString newValue = edNewValue->text();
    pnResults3->ClearResults(m_host.RecordsToModify());
    pnResults3->StartBulk(int(keys.size()), m_host.RecordsToModify(),
                          [keys, function, target, newValue](TdmProfileClient &profile, int &skipped) {
                              // A change passes the old and the new group. Adding and removing
                              // share one call in which the unused side is a null string: adding
                              // "VIP" passes "VIP" first and nothing second.
                              if (function == 2)
                                  profile.ReplaceGroup(keys, target, newValue, skipped);
                              else
                                  profile.AddRemoveGroups(keys, function == 0 ? target : QString(),
                                                          function == 1 ? target : QString(), skipped);
                          });
}
