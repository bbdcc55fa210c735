/*
 * Lets the user pick one of many lookup lists and add, change or delete its rows in one grid, for
 * some lists together with a free-flow flag. A choice goes through selectList, which saves pending
 * edits and then calls bind. That sets m_kind, m_rows and m_flagRows, from which the buttons,
 * entry and applyRows work. The datasets belong to the sources passed in, so the column settings
 * changed on them are remembered and put back by the destructor. Edits stay in the datasets until
 * save; touch takes a savepoint before a change, and cancelPending returns to it.
 */
#include "features/settings/ui/tfmuserdeffields.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmmorefielditemsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefielditemsclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/userdeflists.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/mainmanagerwindow.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"
#include "util/useroptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

namespace Cat = ReferenceTables::KSPLookupCatCols;
namespace Item = ReferenceTables::KSPLookupItemCols;
namespace Occasion = ReferenceTables::SpecialDateTypeCols;
namespace GroupCol = SettingsTables::GroupsCols;
namespace GroupSetting = ReferenceTables::GroupTypeSettingsCols;
namespace Csz = ReferenceTables::CityStateZipCols;
namespace CardCol = ReferenceTables::CardCols;
namespace Meal = ReferenceTables::AirMealsCols;
namespace Dest = ReferenceTables::DestByRegionCols;
namespace RegionCol = ReferenceTables::RegionCols;
namespace Code = ReferenceTables::CityCols;
namespace MoreCat = ReferenceTables::MoreFieldCatCols;
namespace MoreItem = ReferenceTables::MoreFieldItemCols;

namespace ResMoreCat = ReferenceTables::RescardMoreFieldCatCols;
namespace ResMoreItem = ReferenceTables::RescardMoreFieldItemCols;

// The lookup category that holds the free-flow flag of the res card destinations.
constexpr qint64 DestinationCategory = 22;

// The lookup category that holds the free-flow flag of the airline meals.
constexpr qint64 AirMealCategory = 52;

const QString FormName = QStringLiteral("User Defined Fields");

// Lists with numbers the labels never carry for editing.
bool unsupported(int list)
{
    return list == 8 || list == 21 || list == 39 || list < 0 || list > UserDefLists::LastList;
}

// Null and inactive datasets are skipped, so a caller can pass null to leave a dataset alone or
// hand over m_flagRows without testing it. The empty index field list gives up the sort order.
void clearOrderAndFilter(DataSet *rows)
{
    if (!rows || !rows->isActive())
        return;
    rows->setFiltered(false);
    rows->setFilter(QString());
    rows->setIndexFieldNames(QString());
}

} // namespace

TfmUserDefFields::TfmUserDefFields(UserDefSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmUserDefFields"));
    setWindowTitle(FormName);
    lbField = new QLabel(QStringLiteral("Field"), this);
    lbField->setObjectName(QStringLiteral("lbField"));
    cbFieldName = new QComboBox(this);
    cbFieldName->setObjectName(QStringLiteral("cbFieldName"));
    cbFieldName->addItems(UserDefLists::FieldCaptions());
    // No list is chosen at the start; the drop-down stays empty until the user or SetUDDialogType
    // picks one.
    cbFieldName->setCurrentIndex(-1);
    lbField->setBuddy(cbFieldName);
    chFreeFlow = new QCheckBox(QStringLiteral("Allow Free Flow"), this);
    chFreeFlow->setObjectName(QStringLiteral("chFreeFlow"));
    chkViewActiveOnly = new QCheckBox(QStringLiteral("View Active Only"), this);
    chkViewActiveOnly->setObjectName(QStringLiteral("chkViewActiveOnly"));
    // Without user options the box starts checked, so inactive groups are hidden.
    chkViewActiveOnly->setChecked(!m_sources.options || m_sources.options->GetViewActiveGroupsOnly());

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::StyledPanel);
    // The first grid is made for the lookup items, the dataset that bindCategory shows.
    // showColumns replaces it when a list from another dataset is bound.
    Grid = makeGrid(m_sources.items->LookupItemCDS(), bevel);
    sbAdd = new QPushButton(QStringLiteral("&Add"), bevel);
    sbAdd->setObjectName(QStringLiteral("sbAdd"));
    sbModify = new QPushButton(QStringLiteral("&Modify"), bevel);
    sbModify->setObjectName(QStringLiteral("sbModify"));
    sbDelete = new QPushButton(QStringLiteral("&Delete"), bevel);
    sbDelete->setObjectName(QStringLiteral("sbDelete"));
    bOk = new QPushButton(QStringLiteral("&OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);

    auto *rowButtons = new QHBoxLayout;
    rowButtons->addStretch();
    rowButtons->addWidget(sbAdd);
    rowButtons->addWidget(sbModify);
    rowButtons->addWidget(sbDelete);
    rowButtons->addStretch();
    m_gridBox = new QVBoxLayout(bevel);
    m_gridBox->addWidget(Grid, 1);
    m_gridBox->addLayout(rowButtons);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(chFreeFlow);
    boxes->addWidget(chkViewActiveOnly);
    boxes->addStretch();
    auto *ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(bOk);
    ok->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbField);
    layout->addWidget(cbFieldName);
    layout->addLayout(boxes);
    layout->addWidget(bevel, 1);
    layout->addLayout(ok);
    resize(460, 460);

    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so
    // setting the index from code does not start a save or a rebind.
    connect(cbFieldName, &QComboBox::activated, this, [this](int index) { fieldChosen(cbFieldName->itemText(index)); });
    connect(sbAdd, &QPushButton::clicked, this, &TfmUserDefFields::sbAddClick);
    connect(sbModify, &QPushButton::clicked, this, &TfmUserDefFields::sbModifyClick);
    connect(sbDelete, &QPushButton::clicked, this, &TfmUserDefFields::sbDeleteClick);
    connect(chFreeFlow, &QCheckBox::clicked, this, &TfmUserDefFields::chFreeFlowClick);
    connect(chkViewActiveOnly, &QCheckBox::clicked, this, &TfmUserDefFields::chkViewActiveOnlyClick);
    connect(bOk, &QPushButton::clicked, this, &TfmUserDefFields::bOkClick);
    // Needs the grid, its layout and both check boxes in place, because binding may replace the
    // grid, reads the active-only box and sets the free-flow box. updateButtons follows because it
    // reads the kind and rows set here.
    bind();
    updateButtons();
}

TfmUserDefFields::~TfmUserDefFields()
{
    // The choice is stored however the window was closed, since it is a viewing option and not
    // part of the edits.
    if (m_sources.options)
        m_sources.options->SetViewActiveGroupsOnly(chkViewActiveOnly->isChecked());
    // Nothing half-edited stays behind in the cache for a later save elsewhere.
    cancelPending();
    // The cache's lists are left unfiltered and in their own order, their fields as they were, for every other reader.
    clearOrderAndFilter(m_rows == &m_sources.items->LookupItemCDS() ? nullptr : m_rows);
    clearOrderAndFilter(m_flagRows);
    // Cleared in its own right because this dataset can be filtered while m_flagRows is null: when
    // no list is chosen, or when bindCategoryFlag finds no row for its category.
    clearOrderAndFilter(&m_sources.items->MainCDS());
    restoreColumns();
}

bool TfmUserDefFields::Edits(int list)
{
    // The answer rests on the caption alone; SetUDDialogType also refuses the numbers named in
    // unsupported.
    return !UserDefLists::Caption(list).isEmpty();
}

void TfmUserDefFields::SetUDDialogType(int list)
{
    if (list == m_list)
        return;
    const QString caption = UserDefLists::Caption(list);
    // List 0 stands for all fields and may come without a caption, while any other number needs
    // one. The test precedes the change of m_list, so a refused number leaves the dialog as it
    // was.
    if (unsupported(list) || (list != 0 && caption.isEmpty()))
        throw Exception(QString::number(list) + QStringLiteral(" is not supported UDF type"));
    m_list = list;
    selectList(caption);
}

bool TfmUserDefFields::FormCloseQuery()
{
    // A successful save has already emptied m_touched, so rows are rolled back here only when the
    // window closes with unsaved edits.
    cancelPending();
    return TfmKSBase::FormCloseQuery();
}

void TfmUserDefFields::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Only list 0 offers the drop-down. A window set to one list hides the label and the box, as
    // there is nothing to choose.
    const bool allFields = m_list == 0;
    lbField->setVisible(allFields);
    cbFieldName->setVisible(allFields);
    // The boxes and the grid move up at once to where the drop-down was.
    layout()->activate();
    if (allFields)
        cbFieldName->setFocus();
}

void TfmUserDefFields::fieldChosen(const QString &caption)
{
    if (selectList(caption))
        return;
    // The list chosen before stays, with what could not be saved.
    const QSignalBlocker quiet(cbFieldName);
    // findText gives -1 if no list had been chosen before, which empties the drop-down again.
    cbFieldName->setCurrentIndex(cbFieldName->findText(m_currentField));
}

// Returns false only when pending edits could not be saved. Choosing the current list again
// returns true at once, without a save or a rebind.
bool TfmUserDefFields::selectList(const QString &caption)
{
    if (caption == m_currentField)
        return true;
    if (!save())
        return false;
    // Must wait until save has succeeded: save binds again by m_currentField, and after a refusal
    // the old list has to stay on show.
    m_currentField = caption;
    bind();
    updateButtons();
    return true;
}

// Works out from the current caption which kind of list is shown and hands over to the matching
// method. An empty caption is a valid state, while a caption that no lookup recognises throws.
void TfmUserDefFields::bind()
{
    const QString &caption = m_currentField;
    m_category = UserDefLists::CategoryByCaption(caption);
    m_group = UserDefLists::GroupByCaption(caption);
    // Both pointers are reset first, because the methods below return early on an inactive
    // dataset. They then stay null, hasRows() is false and the buttons are disabled, instead of
    // acting on the previous list's rows.
    m_rows = nullptr;
    m_flagRows = nullptr;
    if (m_category)
        bindCategory();
    else if (m_group)
        bindGroup();
    else if (caption == UserDefLists::SpecialDateTypesCaption())
        bindSpecialDates();
    else if (const int own = UserDefLists::OwnTableByCaption(caption))
        bindOwnTable(own);
    else if (!caption.isEmpty())
        throw Exception(caption + QStringLiteral(" is unknown"));
    else
        bindCategory(); // no list: the items of no category
    if (m_rows && m_rows->isActive() && !m_rows->isEmpty())
        m_rows->first();
    // The box is checked only if a flag row exists and holds "Y"; a missing row or any other value
    // shows it unchecked. The column name is the same for category rows and group type settings,
    // so both datasets have to carry it.
    const QSignalBlocker quiet(chFreeFlow);
    chFreeFlow->setChecked(m_flagRows && m_flagRows->isActive() && !m_flagRows->isEmpty()
                           && m_flagRows->fieldByName(Cat::IsFreeFlow).asString() == QLatin1String("Y"));
}

void TfmUserDefFields::bindCategory()
{
    m_kind = m_category ? Kind::Category : Kind::None;
    DataSet &categories = m_sources.items->MainCDS();
    if (!categories.isActive())
        return;
    // Only the category rows are filtered here. The item rows get no filter or order of their own,
    // which is why the clean-up code passes null in their place. With no category the filter asks
    // for number -1.
    categories.setFilter(Cat::KSPLookupCatNo + u'=' + QString::number(m_category ? m_category->category : -1));
    categories.setFiltered(true);
    m_flagRows = m_category ? &categories : nullptr;
    m_rows = &m_sources.items->LookupItemCDS();
    // Without a category the label is empty, and showColumns then leaves the field's existing
    // label alone.
    showColumns(*m_rows, {{Item::ItemValue, m_category ? QString::fromLatin1(m_category->caption) : QString()}});
}

void TfmUserDefFields::bindGroup()
{
    m_kind = Kind::Group;
    DataSet &groups = m_sources.groups->GetMainQueryDataset();
    if (!groups.isActive())
        return;
    // Has to come before filterGroups, which does nothing unless both the kind and the rows are
    // set.
    m_rows = &groups;
    filterGroups();
    groups.setIndexFieldNames(GroupCol::Groups);
    // Changes only the text shown. The field keeps its stored value, which filterGroups compares
    // with 'Y'.
    showTextOf(groups, GroupCol::IsActive, [](const Field &active) {
        return active.asString() == QLatin1String("Y") ? QStringLiteral("Yes") : QStringLiteral("No");
    });
    showColumns(groups, {{GroupCol::Groups, QString::fromLatin1(m_group->caption)}, {GroupCol::IsActive, QStringLiteral("Active")}});
    DataSet &settings = m_sources.groupTypeSettings->GetMainQueryDataset();
    // If the settings are not active, the list merely goes without its free-flow box; the group
    // rows can still be edited.
    if (settings.isActive()) {
        settings.setFilter(GroupSetting::GROUPTYPE_LINKNO + u'=' + QString::number(m_group->groupType));
        settings.setFiltered(true);
        m_flagRows = &settings;
    }
}

// Builds the filter from the group type and the active-only box. For group type 3 with the box
// checked it asks for type 3 and an active value of 'Y'; unchecked, it asks for type 3 alone. For
// other kinds of list it does nothing.
void TfmUserDefFields::filterGroups()
{
    if (m_kind != Kind::Group || !m_rows)
        return;
    QString filter = GroupCol::GroupType_LinkNo + u'=' + QString::number(m_group->groupType);
    if (chkViewActiveOnly->isChecked())
        filter += QStringLiteral(" AND ") + GroupCol::IsActive + QStringLiteral("='Y'");
    m_rows->setFilter(filter);
    m_rows->setFiltered(true);
}

void TfmUserDefFields::bindSpecialDates()
{
    // This kind sets no flag rows, so updateButtons hides the free-flow box.
    m_kind = Kind::SpecialDate;
    DataSet &types = m_sources.specialDateTypes->GetMainQueryDataset();
    if (!types.isActive())
        return;
    m_rows = &types;
    types.setIndexFieldNames(Occasion::DESCRIPTION);
    showColumns(types, {{Occasion::DESCRIPTION, UserDefLists::SpecialDateTypesCaption()}});
}

// Works in two passes over the list number: the first picks the kind and the dataset, the second
// sets the sort order, the headings and any text callbacks. The second pass runs only on an active
// dataset, as it needs the fields.
void TfmUserDefFields::bindOwnTable(int list)
{
    DataSet *rows = nullptr;
    switch (list) {
    case UserDefLists::Cards:
        m_kind = Kind::Card;
        rows = &m_sources.cards->GetMainQueryDataset();
        break;
    case UserDefLists::AirMeals:
        m_kind = Kind::AirMeal;
        rows = &m_sources.airMeals->GetMainQueryDataset();
        break;
    case UserDefLists::Destinations:
        m_kind = Kind::Destination;
        rows = &m_sources.destinations->GetMainQueryDataset();
        break;
    case UserDefLists::CityCodes:
        m_kind = Kind::CityCode;
        rows = &m_sources.cityCodes->MainCDS();
        break;
    case UserDefLists::MoreFieldItems:
        m_kind = Kind::MoreFieldItem;
        rows = &m_sources.moreFieldCats->dmMoreFieldItems().GetMainQueryDataset();
        break;
    case UserDefLists::ResCardMoreFieldItems:
        m_kind = Kind::ResCardMoreFieldItem;
        rows = &m_sources.resCardMoreFieldCats->dmRescardMoreFieldItems().GetMainQueryDataset();
        break;
    default:
        // Cities, states and zips share this kind and this dataset. They differ only in the sort
        // order and column order chosen further down.
        m_kind = Kind::CityStateZip;
        rows = &m_sources.cityStateZips->GetMainQueryDataset();
        break;
    }
    // The kind is already set at this point but m_rows is still null, so hasRows() answers false.
    if (!rows->isActive())
        return;
    m_rows = rows;
    const QString city = UserDefLists::OwnTableCaption(UserDefLists::Cities);
    const QString state = UserDefLists::OwnTableCaption(UserDefLists::States);
    const QString zip = UserDefLists::OwnTableCaption(UserDefLists::Zips);
    const QPair<QString, QString> cityColumn{Csz::CITY, city};
    const QPair<QString, QString> stateColumn{Csz::STATE, state};
    const QPair<QString, QString> zipColumn{Csz::ZIP, zip};
    const QPair<QString, QString> countryColumn{Csz::COUNTRY, QStringLiteral("Country")};
    switch (list) {
    case UserDefLists::Cards:
        rows->setIndexFieldNames(CardCol::CARDTYPE + u';' + CardCol::CARDDESC);
        showColumns(*rows, {{CardCol::CARDTYPE, QStringLiteral("Card Type")},
                            {CardCol::CARDCODE, QStringLiteral("Card Code")},
                            {CardCol::CARDDESC, QStringLiteral("Description")}});
        break;
    case UserDefLists::AirMeals:
        rows->setIndexFieldNames(Meal::AIRMEAL);
        showColumns(*rows, {{Meal::AIRMEALCODE, QStringLiteral("Meal Code")}, {Meal::AIRMEAL, QStringLiteral("Air Meal Type")}});
        // These rows do not hold the flag themselves; it sits on a row of the lookup categories,
        // which applyRows therefore sends separately.
        bindCategoryFlag(AirMealCategory);
        break;
    case UserDefLists::Destinations: {
        rows->setIndexFieldNames(Dest::DESTBYREGIONSTR);
        // The names are gathered into a hash that the callback copies, so painting a cell needs no
        // search through the region rows. The copy is a snapshot: a region changed later shows its
        // new name after the next bind.
        QHash<qint64, QString> regions;
        DataSet &regionRows = m_sources.destinations->dmRegion().GetMainQueryDataset();
        if (regionRows.isActive()) {
            const Field &number = regionRows.fieldByName(RegionCol::REGIONNO);
            const Field &name = regionRows.fieldByName(RegionCol::REGIONSTR);
            for (int row = 0; row < regionRows.recordCount(); ++row)
                regions.insert(regionRows.valueAt(row, number).toLongLong(), regionRows.valueAt(row, name).toString());
        }
        // A region not among the regions shows empty.
        showTextOf(*rows, Dest::REGION_LINKNO, [regions](const Field &region) { return regions.value(region.asLargeInt()); });
        showColumns(*rows, {{Dest::DESTBYREGIONSTR, UserDefLists::OwnTableCaption(list)}, {Dest::REGION_LINKNO, QStringLiteral("Region")}});
        bindCategoryFlag(DestinationCategory);
        break;
    }
    case UserDefLists::CityCodes:
        rows->setIndexFieldNames(Code::CityName);
        showTextOf(*rows, Code::Inter_LinkCode, [](const Field &where) {
            const QString code = where.asString();
            return code == u"D" ? QStringLiteral("Domestic") : code == u"I" ? QStringLiteral("International") : QString();
        });
        showColumns(*rows, {{Code::City, city},
                            {Code::CityName, QStringLiteral("City Name")},
                            {Code::StateCountry, QStringLiteral("State/Country")},
                            {Code::Inter_LinkCode, QStringLiteral("Dom/Intl")}});
        break;
    case UserDefLists::MoreFieldItems:
    case UserDefLists::ResCardMoreFieldItems:
        bindMoreFieldItems(*rows);
        break;
    case UserDefLists::Cities:
        rows->setIndexFieldNames(Csz::CITY + u';' + Csz::STATE);
        showColumns(*rows, {cityColumn, stateColumn, zipColumn, countryColumn});
        break;
    case UserDefLists::States:
        rows->setIndexFieldNames(Csz::STATE + u';' + Csz::CITY);
        showColumns(*rows, {stateColumn, cityColumn, zipColumn, countryColumn});
        break;
    default:
        rows->setIndexFieldNames(Csz::ZIP);
        showColumns(*rows, {zipColumn, cityColumn, stateColumn, countryColumn});
        break;
    }
}

// Gathers what differs between the two kinds of more-field lists: the category rows, their number
// column, the items' link column and the insert call. Shared code can then serve both. The insert
// function captures this window and must not be kept beyond its life.
TfmUserDefFields::MoreFieldSide TfmUserDefFields::moreFieldSide() const
{
    if (m_kind == Kind::ResCardMoreFieldItem)
        return {&m_sources.resCardMoreFieldCats->GetMainQueryDataset(), ResMoreCat::RESCARDMOREFIELDCATNO,
                ResMoreItem::RESCARDMOREFIELDCAT_LINKNO, [this] { m_sources.resCardMoreFieldCats->dmRescardMoreFieldItems().InsertRescardMoreFieldItem(); }};
    return {&m_sources.moreFieldCats->GetMainQueryDataset(), MoreCat::MOREFIELDCATNO, MoreItem::MOREFIELDCAT_LINKNO,
            [this] { m_sources.moreFieldCats->dmMoreFieldItems().InsertMoreFieldItem(); }};
}

void TfmUserDefFields::bindMoreFieldItems(DataSet &rows)
{
    const MoreFieldSide side = moreFieldSide();
    // Sorting by the category link first keeps the items of one category together, ordered by
    // value within it. The value column, like the category name column below, goes by one name for
    // both kinds, so both tables have to use it.
    rows.setIndexFieldNames(side.link + u';' + MoreItem::ITEMVALUE);
    QHash<int, QString> categories;
    if (side.categories->isActive()) {
        const Field &number = side.categories->fieldByName(side.number);
        const Field &name = side.categories->fieldByName(MoreCat::CATEGORY);
        for (int row = 0; row < side.categories->recordCount(); ++row)
            categories.insert(side.categories->valueAt(row, number).toInt(), side.categories->valueAt(row, name).toString());
    }
    // A filter number of 0 means all categories, so the link column is shown as well, with the
    // category's name in place of its number. A number missing from the hash shows blank.
    if (m_udfFilter == 0) {
        showTextOf(rows, side.link, [categories](const Field &category) { return categories.value(category.asInteger()); });
        showColumns(rows, {{side.link, QStringLiteral("Category")}, {MoreItem::ITEMVALUE, QStringLiteral("Items")}});
        return;
    }
    // One category's items, titled with its name.
    showColumns(rows, {{MoreItem::ITEMVALUE, categories.value(m_udfFilter, QStringLiteral("Items"))}});
    // With m_udfFilter at 7, for example, only the items linked to category 7 remain. The heading
    // falls back to "Items" when 7 is not among the categories read above.
    rows.setFilter(side.link + u'=' + QString::number(m_udfFilter));
    rows.setFiltered(true);
}

// Replaces the text shown for a column without touching its values. A column the dataset lacks is
// skipped, and a null value never reaches the given function, so the function need not handle
// null.
void TfmUserDefFields::showTextOf(DataSet &rows, const QString &column, std::function<QString(const Field &)> text)
{
    Field *field = rows.findField(column);
    if (!field)
        return;
    field->setOnGetText([text = std::move(text)](const Field &sender, QString &shown, bool) {
        if (!sender.isNull())
            shown = text(sender);
    });
    // Noted so that restoreColumns can remove the callback. Binding the same list again adds a
    // second entry, which only means the callback is cleared twice.
    m_textShown.append({&rows, column});
}

void TfmUserDefFields::bindCategoryFlag(qint64 category)
{
    DataSet &categories = m_sources.items->MainCDS();
    if (!categories.isActive())
        return;
    // Narrows the category rows to the one that carries the flag. If there is none, m_flagRows
    // stays null and the free-flow box is hidden.
    categories.setFilter(Cat::KSPLookupCatNo + u'=' + QString::number(category));
    categories.setFiltered(true);
    if (!categories.isEmpty())
        m_flagRows = &categories;
}

// Makes just the given columns visible, labels them and puts them in order, then brings the grid
// in line. Each pair holds a field name and its heading; an empty heading keeps the label the
// field has.
void TfmUserDefFields::showColumns(DataSet &rows, const QList<QPair<QString, QString>> &columns)
{
    if (!rows.isActive())
        return;
    QHash<QString, QPair<bool, QString>> &before = m_columnsBefore[&rows];
    for (int i = 0; i < rows.fieldCount(); ++i) {
        Field &field = rows.field(i);
        const QString name = field.fieldName();
        // Recorded only the first time a field is met. On a later bind the field already carries
        // the settings made here, and recording those would lose the state to be restored.
        if (!before.contains(name))
            before.insert(name, {field.isVisible(), field.displayLabel()});
        const auto shown = std::find_if(columns.begin(), columns.end(), [&name](const QPair<QString, QString> &column) {
            return column.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        field.setVisible(shown != columns.end());
        if (shown != columns.end() && !shown->second.isEmpty())
            field.setDisplayLabel(shown->second);
    }
    // Like the visibility, the order is taken once per dataset, and it must be taken before the
    // setIndex calls below change it.
    if (!m_orderBefore.contains(&rows)) {
        QStringList order;
        for (int i = 0; i < rows.fieldCount(); ++i)
            order << rows.field(i).fieldName();
        m_orderBefore.insert(&rows, order);
    }
    // The list's columns first, in the list's order.
    for (int at = 0; at < columns.size(); ++at) {
        if (Field *field = rows.findField(columns[at].first))
            field->setIndex(at);
    }
    // A grid already showing this dataset needs only a refresh; one made for another dataset has
    // to be replaced.
    auto *model = qobject_cast<DataSetTableModel *>(Grid->model());
    if (model && model->dataSet() != &rows)
        replaceGrid(rows);
    else if (model)
        model->refresh();
    // The values show whole, the last column taking the room left.
    Grid->resizeColumnsToContents();
}

void TfmUserDefFields::refreshGrid()
{
    if (auto *model = qobject_cast<DataSetTableModel *>(Grid->model()))
        model->refresh();
    Grid->resizeColumnsToContents();
}

void TfmUserDefFields::replaceGrid(DataSet &rows)
{
    // A grid follows the cursor of the one dataset it was made for.
    QTableView *grid = makeGrid(rows, Grid->parentWidget());
    // replaceWidget puts the new view in the old one's place but does not delete the old view,
    // which is done next. Grid must then point to the new view before other methods use it again.
    m_gridBox->replaceWidget(Grid, grid);
    delete Grid;
    Grid = grid;
    Grid->setVisible(true);
}

QTableView *TfmUserDefFields::makeGrid(DataSet &rows, QWidget *parent)
{
    QTableView *grid = CreateDataGrid(rows, parent);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    // A double click follows the Modify button, so it does nothing where modifying is disabled.
    // The constructor makes the first grid before the button exists, which works because the
    // button is read at the click and not here. Cell editing is off, leaving the entry methods as
    // the way to change a row.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (sbModify->isEnabled())
            sbModifyClick();
    });
    return grid;
}

// Undoes what showColumns and showTextOf set on the datasets: visibility and labels first, then
// the order, then the text callbacks. Datasets that are no longer active are passed over.
void TfmUserDefFields::restoreColumns()
{
    for (auto set = m_columnsBefore.begin(); set != m_columnsBefore.end(); ++set) {
        DataSet *rows = set.key();
        if (!rows->isActive())
            continue;
        for (auto field = set.value().begin(); field != set.value().end(); ++field) {
            if (Field *found = rows->findField(field.key())) {
                found->setVisible(field.value().first);
                found->setDisplayLabel(field.value().second);
            }
        }
        const QStringList order = m_orderBefore.value(rows);
        // Fields are placed from index 0 upwards, so that every position before the current one
        // has already been settled.
        for (int at = 0; at < order.size(); ++at) {
            if (Field *found = rows->findField(order[at]))
                found->setIndex(at);
        }
    }
    for (const auto &[rows, column] : std::as_const(m_textShown)) {
        if (Field *field = rows->isActive() ? rows->findField(column) : nullptr)
            field->setOnGetText({});
    }
}

bool TfmUserDefFields::hasRows() const
{
    // A category list the agency keeps no category row for yet shows empty; its first item adds the row.
    return m_kind != Kind::None && m_rows && m_rows->isActive();
}

void TfmUserDefFields::updateButtons()
{
    // In a sync copy the rows can be looked at but not changed.
    const bool bound = hasRows() && !m_sources.syncCopy;
    const bool listed = m_flagRows && m_flagRows->isActive() && !m_flagRows->isEmpty();
    // A category list the agency has not started has nothing to modify or delete.
    const bool rowsKept = m_kind != Kind::Category || listed;
    sbAdd->setEnabled(bound);
    sbModify->setEnabled(bound && rowsKept);
    sbDelete->setEnabled(bound && rowsKept);
    // Showing and enabling are separate decisions: in a sync copy the box still shows the flag but
    // cannot be clicked.
    const bool flag = hasRows() && listed;
    chFreeFlow->setVisible(flag);
    chFreeFlow->setEnabled(flag && !m_sources.syncCopy);
    chkViewActiveOnly->setVisible(m_kind == Kind::Group);
}

void TfmUserDefFields::sbAddClick()
{
    entry(true);
}

void TfmUserDefFields::sbModifyClick()
{
    if (hasRows() && !m_rows->isEmpty())
        entry(false);
}

void TfmUserDefFields::entry(bool isNew)
{
    // One gate in front of the entry methods, repeating the conditions that updateButtons uses for
    // Add. For a modification, sbModifyClick has already made sure that the list is not empty.
    if (!hasRows() || m_sources.syncCopy)
        return;
    switch (m_kind) {
    case Kind::Category: categoryEntry(isNew); break;
    case Kind::Group: groupEntry(isNew); break;
    case Kind::SpecialDate: specialDateEntry(isNew); break;
    case Kind::CityStateZip: cityStateZipEntry(isNew); break;
    case Kind::Card: cardEntry(isNew); break;
    case Kind::AirMeal: airMealEntry(isNew); break;
    case Kind::Destination: destinationEntry(isNew); break;
    case Kind::CityCode: cityCodeEntry(isNew); break;
    case Kind::MoreFieldItem:
    case Kind::ResCardMoreFieldItem: moreFieldEntry(isNew); break;
    case Kind::None: break;
    }
    refreshGrid();
    // The first item of a list not started brings its category: its rows may now be modified.
    updateButtons();
}

void TfmUserDefFields::sbDeleteClick()
{
    if (!hasRows() || m_rows->isEmpty() || m_sources.syncCopy)
        return;
    if (!MessagePresenter::instance().askYesNo(this, QStringLiteral("Delete?")))
        return;
    // Special date types in use must stay. The count of linked records is asked for before
    // anything is touched, so a refusal leaves no savepoint and no pending change.
    if (m_kind == Kind::SpecialDate
        && m_sources.specialDateTypes->NumberOfRecordsLinkedToSpecialDateType(
               m_rows->fieldByName(Occasion::SPECIALDATETYPENO).asLargeInt())
            > 0) {
        MessagePresenter::instance().showError(
            this, QStringLiteral("Special Date records exists for this Special Date Type. Cannot Delete Special Date Type."));
        return;
    }
    // The savepoint must be taken before the row goes, or cancelPending could not bring it back.
    // For a category item it is taken on the category dataset and not on the item rows.
    touch(m_kind == Kind::Category ? m_sources.items->MainCDS() : *m_rows);
    m_rows->deleteRow();
    m_isChanged = true;
    refreshGrid();
}

void TfmUserDefFields::chFreeFlowClick(bool checked)
{
    if (!m_flagRows || !m_flagRows->isActive() || m_flagRows->isEmpty())
        return;
    Field *flag = m_flagRows->findField(Cat::IsFreeFlow);
    if (!flag)
        throw Exception(QStringLiteral("Cannot find free flow field"));
    const QString value = checked ? QStringLiteral("Y") : QStringLiteral("N");
    // A flag that already has the wanted value is left alone, so it causes no savepoint and no
    // save.
    if (flag->asString() == value)
        return;
    touch(*m_flagRows);
    m_flagRows->edit();
    flag->setAsString(value);
    m_flagRows->post();
    // Kept apart from m_isChanged because for groups, air meals and destinations the flag is sent
    // through another module than the rows.
    m_freeFlowChanged = true;
}

void TfmUserDefFields::chkViewActiveOnlyClick()
{
    filterGroups();
    refreshGrid();
}

void TfmUserDefFields::bOkClick()
{
    // A refused save keeps the editor open with its rows, for the user to mend or to close without them.
    if (save())
        accept();
}

void TfmUserDefFields::touch(DataSet &rows)
{
    // Only the first savepoint of a dataset counts. After two deletions it still describes the
    // rows before the first one, so cancelling brings both back.
    if (!m_touched.contains(&rows))
        m_touched.insert(&rows, rows.savePoint());
}

void TfmUserDefFields::cancelPending()
{
    // Returns each touched dataset to its first savepoint. A second call, as when the destructor
    // follows FormCloseQuery, finds the list empty and merely refreshes the grid.
    for (auto touched = m_touched.begin(); touched != m_touched.end(); ++touched) {
        if (touched.key()->isActive())
            touched.key()->restoreSavePoint(touched.value());
    }
    m_touched.clear();
    m_isChanged = false;
    m_freeFlowChanged = false;
    refreshGrid();
}

// Returns true when nothing is pending or everything was sent, and false after showing the error.
// Callers use the answer to decide whether they may move to another list or close.
bool TfmUserDefFields::save()
{
    if (!m_isChanged && !m_freeFlowChanged)
        return true;
    WaitCursorScope wait;
    try {
        applyRows();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        // applyRows has dropped the filters and the order by now, so the list must be bound again
        // to look as before. The savepoints are kept, so the edits can still be cancelled.
        bind();
        return false;
    }
    // The rows have been sent, so the old savepoints must go; otherwise closing the window would
    // roll the datasets back to the state before the save.
    m_touched.clear();
    m_isChanged = false;
    m_freeFlowChanged = false;
    if (!m_openedFromQueryForm)
        MainManagerWindow::FreeOpenQueryForms();
    // Sets up the filters, order and name texts again after applyRows cleared and reloaded the
    // datasets.
    bind();
    return true;
}

// Sends the pending changes of the current kind and reloads what was sent. Errors pass through to
// save. It relies on m_kind still describing the list that was edited, which is why selectList
// saves before it binds.
void TfmUserDefFields::applyRows()
{
    // Every row counts: the filters and orders go while the rows are sent.
    clearOrderAndFilter(m_rows == &m_sources.items->LookupItemCDS() ? nullptr : m_rows);
    clearOrderAndFilter(m_flagRows);
    clearOrderAndFilter(&m_sources.items->MainCDS());
    switch (m_kind) {
    case Kind::Category:
        // The flag and the items are one module's rows.
        m_sources.items->ApplyUpdates(FormName);
        // The flags are cleared between the sending and the reload. If the reload throws, a second
        // try does not send the same rows again.
        m_isChanged = m_freeFlowChanged = false;
        m_sources.items->PrepareQuery();
        m_sources.items->LoadKSPLookupItems();
        break;
    case Kind::Group:
        // Groups and their settings are two modules, each with its own flag. If the groups go
        // through and the settings then fail, m_isChanged is already false, and the next try sends
        // the settings alone.
        if (m_isChanged) {
            m_sources.groups->ApplyUpdates(FormName);
            m_isChanged = false;
            m_sources.groups->PrepareQuery();
            m_sources.groups->LoadGroups();
        }
        if (m_freeFlowChanged) {
            m_sources.groupTypeSettings->ApplyUpdates(FormName);
            m_freeFlowChanged = false;
        }
        break;
    case Kind::SpecialDate:
        m_sources.specialDateTypes->ApplyUpdates(FormName);
        m_isChanged = false;
        m_sources.specialDateTypes->PrepareQuery();
        m_sources.specialDateTypes->LoadSpecialDateTypes();
        break;
    case Kind::CityStateZip:
        applyOwnTable([this] { m_sources.cityStateZips->ApplyUpdates(FormName); },
                      [this] { m_sources.cityStateZips->PrepareQuery(); m_sources.cityStateZips->LoadCityStateZips(); });
        break;
    case Kind::Card:
        applyOwnTable([this] { m_sources.cards->ApplyUpdates(FormName); },
                      [this] { m_sources.cards->PrepareQuery(); m_sources.cards->LoadCards(); });
        break;
    case Kind::ResCardMoreFieldItem:
        // The edits are sent through the item module, but the reload goes through the category
        // module that owns it.
        applyOwnTable([this] { m_sources.resCardMoreFieldCats->dmRescardMoreFieldItems().ApplyUpdates(FormName); },
                      [this] {
                          m_sources.resCardMoreFieldCats->PrepareQuery();
                          m_sources.resCardMoreFieldCats->LoadRescardMoreFieldCats();
                      });
        break;
    case Kind::MoreFieldItem:
        applyOwnTable([this] { m_sources.moreFieldCats->dmMoreFieldItems().ApplyUpdates(FormName); },
                      [this] { m_sources.moreFieldCats->PrepareQuery(); m_sources.moreFieldCats->LoadMoreFieldCats(); });
        break;
    case Kind::CityCode:
        applyOwnTable([this] { m_sources.cityCodes->ApplyUpdates(FormName); },
                      [this] { m_sources.cityCodes->PrepareQuery(); m_sources.cityCodes->LoadCities(); });
        break;
    case Kind::AirMeal:
    case Kind::Destination:
        if (m_kind == Kind::AirMeal)
            applyOwnTable([this] { m_sources.airMeals->ApplyUpdates(FormName); },
                          [this] { m_sources.airMeals->PrepareQuery(); m_sources.airMeals->LoadAirMeals(); });
        else
            applyOwnTable([this] { m_sources.destinations->ApplyUpdates(FormName); },
                          [this] { m_sources.destinations->PrepareQuery(); m_sources.destinations->LoadDestByRegions(); });
        // Does not depend on the rows above: a changed free-flow box is sent even if no meal or
        // destination was edited. The reload covers the lookup module, since that is where the
        // flag is kept.
        if (m_freeFlowChanged) {
            m_sources.items->ApplyUpdates(FormName);
            m_freeFlowChanged = false;
            m_sources.items->PrepareQuery();
            m_sources.items->LoadKSPLookupItems();
        }
        break;
    case Kind::None:
        break;
    }
}

// Holds the order shared by the lists with a table of their own: send, clear the flag, reload. An
// exception from apply leaves m_isChanged set, so the rows still count as unsaved; one from reload
// comes after the flag is cleared.
void TfmUserDefFields::applyOwnTable(const std::function<void()> &apply, const std::function<void()> &reload)
{
    // Reached without row changes when only the free-flow box of the air meals or destinations was
    // clicked.
    if (!m_isChanged)
        return;
    apply();
    m_isChanged = false;
    reload();
}
