/*
 * Lets the user choose rows of an inventory query and turns them into a pull result, inside a list
 * frame and the dialog that hosts it. The frame reads a dataset handed in through SetInvQuery, and
 * its cursor is shared state: the helpers that read a field read the current record, so the cursor
 * is moved to a row first. A selection change runs ShowDetails, which fills the facts panel, and
 * CollectSelection, which gathers the numbers to pull and sets up the button. A pull checks the
 * adults, writes the result into the detail list or the two single numbers, and then emits
 * Finished, which closes the dialog. Facts that need a separate load are kept per inventory, so
 * going back to a row costs no second load.
 */
#include "features/inventory/ui/tfrinventorypull.h"

#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/ui/tfrl2invfilter.h"

#include "client/tidewirelaunch.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/stringfuncs.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

namespace Cat = InvCategory;
namespace InventoryDetailCols = InventoryTables::InventoryDetailCols;
namespace InventoryItinCols = InventoryTables::InventoryItinCols;
using StringFuncs::FormatCents;

// GetFieldText prints these columns as money; an amount column left out of the list falls through
// to the base class's text.
const ColumnName AmountColumns[] = {
    InventoryDetailCols::UNITBASE,       InventoryDetailCols::UNITTAX,       InventoryDetailCols::UNITCOMM,
    InventoryDetailCols::PERPERSONBASE,  InventoryDetailCols::PERPERSONTAX,  InventoryDetailCols::PERPERSONCOMM,
    InventoryDetailCols::SINGLESUPPBASE, InventoryDetailCols::SINGLESUPPTAX, InventoryDetailCols::SINGLESUPPCOMM,
    InventoryDetailCols::ADULTSUPPBASE,  InventoryDetailCols::ADULTSUPPTAX,  InventoryDetailCols::ADULTSUPPCOMM,
    InventoryDetailCols::CHILDSUPPBASE,  InventoryDetailCols::CHILDSUPPTAX,  InventoryDetailCols::CHILDSUPPCOMM};

/// The units one detail of that category takes: every passenger, one, or none.
int unitsOf(int category, int pax)
{
    // The total over the selected rows is the number on the pull button. With 3 passengers, an Air
    // row and a Hotel row give 3 + 1 = 4. A category not named here adds nothing, so it cannot
    // enable the button by itself. FillResult has its own test for the per-passenger categories,
    // and the two must stay in step.
    switch (category) {
    case Cat::Air:
    case Cat::Rail:
    case Cat::Insurance:
    case Cat::Miscellaneous: return pax;
    case Cat::Hotel:
    case Cat::Car:
    case Cat::Cruise:
    case Cat::Tour: return 1;
    default: return 0;
    }
}

// Zero becomes an empty text, so the pricing panel leaves unused amounts blank; the list's own
// cells print a zero that is not null.
QString centsText(qint64 cents)
{
    return cents == 0 ? QString() : FormatCents(cents);
}

/// An itinerary time: the time alone when it has no date, else the date.
QString itineraryText(const Field &field)
{
    // A null field gives an empty text, which leaves the itinerary line with just its city.
    if (field.isNull())
        return {};
    const QDateTime value = field.asDateTime();
    // 30 December 1899 is day zero of the Delphi date-time, so a value that holds only a time of
    // day carries that date.
    const bool noDate = !value.date().isValid() || value.date() == QDate(1899, 12, 30);
    // Midnight without a date looks the same as no value and therefore yields an empty text. For
    // example, day zero with 14:30 gives the time, day zero with 00:00 gives nothing, and a real
    // date gives the date without its time.
    if (noDate && value.time().isValid() && value.time() > QTime(0, 0))
        return QLocale().toString(value.time(), QLocale::ShortFormat);
    if (!noDate)
        return QLocale().toString(value.date(), QLocale::ShortFormat);
    return {};
}

QLineEdit *readOnlyEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The frame is for choosing, not editing, so the inherited add, modify, delete and move controls
// are hidden. Viewing a record is reached by the popup item, a double click and the button, and
// all three end in ViewSelected.
TfrInventoryPull::TfrInventoryPull(QWidget *parent)
    : TfrListView(parent)
{
    setObjectName(u"frInventoryPull"_s);
    SetSetRecordChangedAfterChange(false);
    miAdd->setVisible(false);
    miModify->setVisible(false);
    miDelete->setVisible(false);
    btnUp->hide();
    btnDown->hide();
    miView = pmListView->addAction(tr("View Inventory Record"));
    miView->setObjectName(u"miView"_s);
    connect(miView, &QAction::triggered, this, &TfrInventoryPull::ViewSelected);
    connect(listview, &TCDSListView::rowDoubleClicked, this, [this] { ViewSelected(); });
    buildPanel();
}

TfrInventoryPull::~TfrInventoryPull()
{
    // The dataset came from outside through SetInvQuery, so the list lets go of it before the
    // frame is torn down.
    listview->SetDataset(nullptr);
}

// Runs once, from the constructor, and must finish before any query is set, because the other
// methods use these widgets without testing them for null. A layout already present on the right
// panel has to be a QBoxLayout, since the static_cast does not check.
void TfrInventoryPull::buildPanel()
{
    // The buttons sit on the list's right panel.
    auto *right = pnlListViewRight->layout() ? static_cast<QBoxLayout *>(pnlListViewRight->layout())
                                             : new QVBoxLayout(pnlListViewRight);
    bPull = new QToolButton(pnlListViewRight);
    bPull->setObjectName(u"bPull"_s);
    bPull->setText(tr("Pull From Inventory"));
    pInvTW = new QMenu(bPull);
    pInvTW->setObjectName(u"pInvTW"_s);
    PullfromInventoryandImporttoReservation1 = pInvTW->addAction(tr("Pull from Inventory"));
    PullfromInventoryandImporttoReservation1->setObjectName(u"PullfromInventoryandImporttoReservation1"_s);
    PullFromInventoryandLaunchTidewire1 = pInvTW->addAction(tr("Pull From Inventory and Launch Tide Wire"));
    PullFromInventoryandLaunchTidewire1->setObjectName(u"PullFromInventoryandLaunchTidewire1"_s);
    // Enabled for a row whose vendor the supplier connection knows, once that connection is installed.
    PullFromInventoryandLaunchTidewire1->setEnabled(false);
    PullFromInventoryandLaunchTidewire1->setToolTip(tr("Inventory Vendor is not assigned to any Tide Wire Provider."));
    // A QMenu does not show its actions' tool tips by default, so they are shown by hand on hover.
    // An action without a tool tip of its own returns one made from its text; the comparison with
    // the text keeps that from popping up.
    connect(pInvTW, &QMenu::hovered, this, [](QAction *action) {
        if (action && !action->toolTip().isEmpty() && action->toolTip() != action->text())
            QToolTip::showText(QCursor::pos() + QPoint(16, 16), action->toolTip());
        else
            QToolTip::hideText();
    });
    connect(PullfromInventoryandImporttoReservation1, &QAction::triggered, this, [this] {
        // The flag is set before DoPull because DoPull emits Finished, and whoever handles that
        // signal may already ask which way was chosen.
        m_invAndLaunchTW = false;
        DoPull();
    });
    connect(PullFromInventoryandLaunchTidewire1, &QAction::triggered, this, [this] {
        m_invAndLaunchTW = true;
        DoPull();
    });
    bRequery = new QPushButton(tr("Query"), pnlListViewRight);
    bRequery->setObjectName(u"bRequery"_s);
    bCancel = new QPushButton(tr("Cancel"), pnlListViewRight);
    bCancel->setObjectName(u"bCancel"_s);
    bView = new QPushButton(tr("View Inventory Record"), pnlListViewRight);
    bView->setObjectName(u"bView"_s);
    // The casts give the list a single element type, which the braces need to iterate over
    // different button classes.
    for (QWidget *button : {static_cast<QWidget *>(bPull), static_cast<QWidget *>(bRequery),
                            static_cast<QWidget *>(bCancel), static_cast<QWidget *>(bView)})
        right->addWidget(button);
    right->addStretch();
    connect(bRequery, &QPushButton::clicked, this, [this] {
        // Query finishes as accepted, just like a pull, so m_requery is what tells the two apart.
        // It must be set before the signal goes out; SetInvQuery clears it for the next round.
        m_requery = true;
        emit Finished(true);
    });
    connect(bCancel, &QPushButton::clicked, this, [this] { emit Finished(false); });
    connect(bView, &QPushButton::clicked, this, &TfrInventoryPull::ViewSelected);
    pnlListViewRight->show();
    // Nothing can be pulled or viewed until SetInvQuery brings rows.
    bPull->setEnabled(false);
    bView->setEnabled(false);
    miView->setEnabled(false);

    // The facts of the selected detail, below the list.
    spInventory = new QWidget(this);
    spInventory->setObjectName(u"spInventory"_s);
    auto *grid = new QGridLayout(spInventory);
    lTravelCat = namedLabel("lTravelCat", {}, spInventory);
    lVendorName = namedLabel("lVendorName", {}, spInventory);
    lCode = namedLabel("lCode", tr("Code"), spInventory);
    cbCode = readOnlyEdit("cbCode", spInventory);
    lProvider = namedLabel("lProvider", tr("Service Provider"), spInventory);
    cbProvider = readOnlyEdit("cbProvider", spInventory);
    edInventoryID = readOnlyEdit("edInventoryID", spInventory);
    edItinDesc = readOnlyEdit("edItinDesc", spInventory);
    edDuration = readOnlyEdit("edDuration", spInventory);
    dpStartDate = readOnlyEdit("dpStartDate", spInventory);
    dpEndDate = readOnlyEdit("dpEndDate", spInventory);
    edGroupID = readOnlyEdit("edGroupID", spInventory);
    lBlocked = namedLabel("lBlocked", {}, spInventory);
    lUsed = namedLabel("lUsed", {}, spInventory);
    lAvail = namedLabel("lAvail", {}, spInventory);
    edDesciption = readOnlyEdit("edDesciption", spInventory);
    lAdd1 = namedLabel("lAdd1", {}, spInventory);
    edAdd = readOnlyEdit("edAdd", spInventory);
    edCategory = readOnlyEdit("edCategory", spInventory);
    lAdd2 = namedLabel("lAdd2", tr("Deck"), spInventory);
    edDeck = readOnlyEdit("edDeck", spInventory);
    edRateCode = readOnlyEdit("edRateCode", spInventory);
    lbItinerary = new QListWidget(spInventory);
    lbItinerary->setObjectName(u"lbItinerary"_s);

    int row = 0;
    // Adds one row to the form and advances the counter. A caption widget is passed in where the
    // caption has to be hidden or reworded later; otherwise a plain label is made from the text.
    const auto line = [&](const QString &caption, QWidget *value, QWidget *captionWidget = nullptr) {
        grid->addWidget(captionWidget ? captionWidget : new QLabel(caption, spInventory), row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    };
    line(tr("Travel Category"), lTravelCat);
    line(tr("Vendor"), lVendorName);
    line({}, cbCode, lCode);
    line({}, cbProvider, lProvider);
    line(tr("Inventory ID"), edInventoryID);
    line(tr("Description"), edItinDesc);
    line(tr("Duration"), edDuration);
    line(tr("Start Date"), dpStartDate);
    line(tr("End Date"), dpEndDate);
    line(tr("Group ID"), edGroupID);
    line(tr("Blocked"), lBlocked);
    line(tr("Sold"), lUsed);
    line(tr("Available"), lAvail);
    line(tr("Detail Description"), edDesciption);
    line({}, edAdd, lAdd1);
    // This label is a local, so ShowCategoryLayout reaches it through the categoryShown signal
    // instead of a member.
    auto *lCategory = namedLabel("lCategory", tr("Category"), spInventory);
    line({}, edCategory, lCategory);
    // The cabin category's caption shows with its value.
    connect(this, &TfrInventoryPull::categoryShown, lCategory, &QWidget::setVisible);
    line({}, edDeck, lAdd2);
    line(tr("Rate Code"), edRateCode);

    auto *pricing = new QGridLayout;
    pricing->addWidget(new QLabel(tr("Base"), spInventory), 0, 1);
    pricing->addWidget(new QLabel(tr("Tax"), spInventory), 0, 2);
    pricing->addWidget(new QLabel(tr("Comm"), spInventory), 0, 3);
    pricing->addWidget(new QLabel(tr("Total"), spInventory), 0, 4);
    const QStringList captions = {tr("Unit"), tr("Single Supplement"), tr("3rd/4th/5th Adult Supplement"),
                                  tr("Child Rate")};
    // The order of these four rows must match the rows table in ShowDetails, which fills them by
    // index. Object names count from 1 and the lists from 0, so eBase2 is eBase.at(1). Grid row 0
    // holds the headings, hence i + 1.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto *caption = new QLabel(captions.at(i), spInventory);
        caption->setObjectName(u"lPricing"_s + n);
        lPricing << caption;
        auto *base = readOnlyEdit("eBase", spInventory);
        base->setObjectName(u"eBase"_s + n);
        auto *tax = readOnlyEdit("eTax", spInventory);
        tax->setObjectName(u"eTax"_s + n);
        auto *comm = readOnlyEdit("eComm", spInventory);
        comm->setObjectName(u"eComm"_s + n);
        auto *total = new QLabel(spInventory);
        total->setObjectName(u"lTotal"_s + n);
        eBase << base;
        eTax << tax;
        eComm << comm;
        lTotal << total;
        pricing->addWidget(caption, i + 1, 0);
        pricing->addWidget(base, i + 1, 1);
        pricing->addWidget(tax, i + 1, 2);
        pricing->addWidget(comm, i + 1, 3);
        pricing->addWidget(total, i + 1, 4);
    }
    // The first caption gets its own name because ShowPricingLayout rewords it by category, while
    // the other three are only shown or hidden.
    lPricing1 = lPricing.first();
    auto *rightSide = new QVBoxLayout;
    rightSide->addLayout(pricing);
    rightSide->addWidget(lbItinerary, 1);
    // The counter has reached 18 by now, so the pricing and itinerary column spans the full height
    // of the form lines. This has to come after the last call of line.
    grid->addLayout(rightSide, 0, 2, row, 1);

    // The list keeps the upper part; the facts panel sits below it.
    if (QLayout *own = layout())
        own->addWidget(spInventory);
}

// Takes the result of a new query, or null for none. The pointer is kept, not the rows, so the
// dataset must stay alive while it is set here. View and Pull are enabled by the presence of rows
// alone; CollectSelection later narrows Pull to what is selected.
void TfrInventoryPull::SetInvQuery(DataSet *query)
{
    m_query = query;
    listview->SetDataset(query);
    m_requery = false;
    const bool rows = query && query->isActive() && !query->isEmpty();
    bView->setEnabled(rows);
    miView->setEnabled(rows);
    bPull->setEnabled(rows);
    if (rows)
        SetFocusToCurrentRecord();
}

// Decides the form of the result: with a list, several rows may be selected and FillResult writes
// one record for each; with null, one row is chosen and its two numbers are kept.
// SetPullButtonStyle reads the same pointer, so set it before rows are selected.
void TfrInventoryPull::SetInvDetailListDS(DataSet *list)
{
    m_detailList = list;
    listview->SetMultiSelect(list != nullptr);
}

void TfrInventoryPull::SetColumnKeys(QString reservationKey, QString rescardKey)
{
    m_reservationKey = std::move(reservationKey);
    m_rescardKey = std::move(rescardKey);
}

// The saved column layout depends on the window that hosts the frame, recognised by its title.
// "Reservation" is tested first, so a title with both phrases takes the reservation key. A title
// with neither phrase gives an empty key.
void TfrInventoryPull::GetColumnsRegKey(QString &key)
{
    const QWidget *holder = window();
    const QString title = holder ? holder->windowTitle() : QString();
    if (title.contains(u"Reservation"_s, Qt::CaseInsensitive))
        key = m_reservationKey;
    else if (title.contains(u"Res Card"_s, Qt::CaseInsensitive))
        key = m_rescardKey;
    else
        key.clear();
}

void TfrInventoryPull::AdjustColumns()
{
    TCDSListColumns &columns = listview->DefinedColumns();
    // Clearing first keeps a repeated call from adding the columns twice.
    columns.Clear();
    // DESCRIPTION and DESCRIPTION_1 share a heading but are different fields: the panel shows the
    // first as the inventory's description and the second as the detail's. The captions are plain
    // literals that go through tr as each column is added.
    const struct
    {
        const char *caption;
        const char *field;
        int width;
    } defined[] = {{"Inventory ID", "INVENTORYID", 76},
                   {"Blocked", "QUANTITY", 46},
                   {"Sold", "SOLD", 46},
                   {"Available", "AVAILABLE", 47},
                   {"Travel Category", "TRAVELCATEGORY", 79},
                   {"Vendor", "VENDORNAME", 124},
                   {"Service Provider", "SERVICEPROVIDERNAME", 94},
                   {"Start Date", "STARTDATE", 52},
                   {"Duration", "DURATION", 46},
                   {"Description", "DESCRIPTION", 76},
                   {"End Date", "ENDDATE", 52},
                   {"Group ID", "GROUPID", 76},
                   {"Description", "DESCRIPTION_1", 76},
                   {"Category", "CATEGORY", 52},
                   {"Deck", "DECK", 52},
                   {"Rate Code", "GROUPRATECODE", 76},
                   {"Unit Base", "UNITBASE", 50},
                   {"Unit Tax", "UNITTAX", 46},
                   {"Unit Comm", "UNITCOMM", 55},
                   {"Per Person Base", "PERPERSONBASE", 83},
                   {"Per Person Tax", "PERPERSONTAX", 77},
                   {"Per Person Comm", "PERPERSONCOMM", 88},
                   {"Single Sup Base", "SINGLESUPPBASE", 82},
                   {"Single Sup Tax", "SINGLESUPPTAX", 76},
                   {"Single Sup Comm", "SINGLESUPPCOMM", 87},
                   {"Adult Sup Base", "ADULTSUPPBASE", 77},
                   {"Adult Sup Tax", "ADULTSUPPTAX", 71},
                   {"Adult Sup Comm", "ADULTSUPPCOMM", 82},
                   {"Child Base", "CHILDSUPPBASE", 54},
                   {"Child Tax", "CHILDSUPPTAX", 48},
                   {"Child Comm", "CHILDSUPPCOMM", 59},
                   {"Misc", "MISC", 52},
                   {"Detail No", "INVENTORYDETAILNO", 48}};
    for (const auto &column : defined)
        columns.Add(tr(column.caption), QLatin1String(column.field)).Width = column.width;
}

// Handles just the travel category and the amounts; every other case, including a bad column
// index, a closed dataset or an unknown field, goes to the base class.
void TfrInventoryPull::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    // The names compared below are in upper case, so the column's field name is brought to upper
    // case first.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    const Field *field = rows->findField(name);
    if (!field) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    if (name == u"TRAVELCATEGORY") {
        // The stored category "Other" is shown as Miscellaneous; ShowDetails makes the same
        // replacement, so the list and the panel agree.
        text = field->asString().trimmed() == u"Other" ? tr("Miscellaneous") : field->asString();
        return;
    }
    for (const ColumnName amount : AmountColumns) {
        if (name == QStringView(amount)) {
            // Null gives an empty cell, while a stored zero is printed as an amount.
            text = field->isNull() ? QString() : FormatCents(field->asAmount().toCents());
            return;
        }
    }
    TfrListView::GetFieldText(columnIndex, text);
}

void TfrInventoryPull::DoOnCreateFrame()
{
    TfrListView::DoOnCreateFrame();
}

void TfrInventoryPull::LoadFrameFromData()
{
    TfrListView::LoadFrameFromData();
    // The old selection goes first, so that the two calls after it do not work from rows of the
    // previous load. With nothing selected, the panel shows the dataset's current record and the
    // pull button is disabled.
    ClearSelection();
    ShowDetails();
    CollectSelection();
}

void TfrInventoryPull::ItemSelected(int row, bool selected)
{
    TfrListView::ItemSelected(row, selected);
    // The panel follows a newly selected row only. Deselecting leaves it as it is, but the numbers
    // to pull must be gathered again in both cases.
    if (selected) {
        ShowDetails();
        CollectSelection();
    } else {
        CollectSelection();
    }
}

// A change to many rows at once also has to rebuild the pull lists, or the button would keep the
// old count. The panel is not refreshed here.
void TfrInventoryPull::AfterMultiSelect()
{
    TfrListView::AfterMultiSelect();
    CollectSelection();
}

void TfrInventoryPull::AfterSelectAll()
{
    TfrListView::AfterSelectAll();
    CollectSelection();
}

void TfrInventoryPull::positionOnSelectedRow()
{
    // The record follows the focused selected row; the other selected rows stay selected.
    const QList<int> rows = listview->SelectedRows();
    // With no selection the cursor stays where it is, so the readers below then see the dataset's
    // current record.
    if (rows.isEmpty() || !m_query || !m_query->isActive())
        return;
    const int focused = listview->FocusedRow();
    // List rows count from 0 and record numbers from 1. With rows 2 and 5 selected and the focus
    // on 5, the cursor goes to record 6; with the focus on the unselected row 7, the first
    // selected row wins and it goes to record 3.
    m_query->setRecNo((rows.contains(focused) ? focused : rows.first()) + 1);
}

// Reads from the current record, so position the cursor first. No dataset, an unknown field and a
// null value all give 0, which callers cannot tell from a stored 0.
qint64 TfrInventoryPull::number(const char *field) const
{
    const Field *value = m_query ? m_query->findField(QLatin1String(field)) : nullptr;
    return value && !value->isNull() ? value->asLargeInt() : 0;
}

qint64 TfrInventoryPull::cents(QStringView field) const
{
    // An amount column holds hundredths, or the amount itself where the query made one of them.
    const Field *value = m_query ? m_query->findField(field) : nullptr;
    return value && !value->isNull() ? value->asAmount().toCents() : 0;
}

QString TfrInventoryPull::text(const char *field) const
{
    const Field *value = m_query ? m_query->findField(QLatin1String(field)) : nullptr;
    return value ? value->asString() : QString();
}

// Rebuilds the three lists from nothing on every call. They run in parallel: index i in each of
// them belongs to the same selected row, and FillResult relies on that.
void TfrInventoryPull::CollectSelection()
{
    m_invNoArr.clear();
    m_detailNoArr.clear();
    m_travelCatArr.clear();
    m_paxToPull = 0;
    if (m_query && m_query->isActive() && !m_query->isEmpty()) {
        // Reading the selected rows moves the shared cursor, so its place is remembered here and
        // restored after the loop; otherwise the current record would end up on the last selected
        // row.
        const int current = m_query->recNo();
        for (int row : listview->SelectedRows()) {
            m_query->setRecNo(row + 1);
            m_invNoArr << number("INVENTORYNO");
            m_detailNoArr << number("INVENTORYDETAILNO");
            m_travelCatArr << int(number("TRAVELCATEGORY_LINKNO"));
            m_paxToPull += unitsOf(m_travelCatArr.last(), m_noOfPax);
        }
        // A record number below 1 stands for no current record, and there is nothing to go back
        // to.
        if (current >= 1)
            m_query->setRecNo(current);
    }
    SetPullButtonStyle(int(m_invNoArr.size()));
    bPull->setText(tr("Pull from Inventory (%1)").arg(m_paxToPull));
    // The test is on units, not on rows. One Air row with 0 passengers is selected, yet it gives 0
    // units and the button stays disabled.
    bPull->setEnabled(m_paxToPull > 0);
}

// Runs after each change of selection and switches the button between two modes. With a detail
// list and any count but one, a click pulls at once; with exactly one row, or without a detail
// list, a click opens the menu with the two ways to pull. Launching Tide Wire is therefore offered
// for a single detail only.
void TfrInventoryPull::SetPullButtonStyle(int count)
{
    if (m_detailList && count != 1) {
        // Several details go at once: the button pulls on click.
        bPull->setMenu(nullptr);
        bPull->setPopupMode(QToolButton::DelayedPopup);
        // Drops the click handler of the previous call before a new one is connected. Without this
        // the handlers would pile up, and one click would run DoPull once for each earlier
        // selection change.
        bPull->disconnect(this);
        connect(bPull, &QToolButton::clicked, this, [this] {
            m_invAndLaunchTW = false;
            DoPull();
        });
    } else {
        // In menu mode the menu's actions start the pull, so a click handler left from the other
        // mode must go.
        bPull->disconnect(this);
        bPull->setMenu(pInvTW);
        bPull->setPopupMode(QToolButton::InstantPopup);
    }
    bPull->setMinimumWidth(bCancel->sizeHint().width());
}

// The limit concerns adults, not all passengers, and applies as soon as one selected row is a
// hotel, cruise or tour: 5 adults pass, 6 are refused. Returning at the first such row keeps it to
// one message.
bool TfrInventoryPull::CheckAdults()
{
    for (int category : std::as_const(m_travelCatArr)) {
        if ((category == Cat::Hotel || category == Cat::Cruise || category == Cat::Tour) && m_noOfAdults > 5) {
            MessagePresenter::instance().showError(this,
                                                   tr("Cruise, Hotel or Tour: Cannot create reservation for more "
                                                      "than 5 adults."));
            return false;
        }
    }
    return true;
}

void TfrInventoryPull::DoPull()
{
    // A refused pull emits nothing, so the window stays open and the user can change the
    // selection.
    if (m_invNoArr.isEmpty() || !CheckAdults())
        return;
    // The result must be complete before Finished goes out, because the dialog closes on that
    // signal and its caller then reads the result.
    FillResult();
    emit Finished(true);
}

void TfrInventoryPull::FillResult()
{
    if (m_detailList) {
        // Rows from an earlier pull are removed first, so the list ends up holding this selection
        // alone. Deleting from the front until the dataset is empty needs no index that shifts.
        while (!m_detailList->isEmpty()) {
            m_detailList->first();
            m_detailList->deleteRow();
        }
        for (qsizetype i = 0; i < m_invNoArr.size(); ++i) {
            const int category = m_travelCatArr.at(i);
            // These are the categories for which unitsOf returns the passenger count. With 3
            // passengers an Air detail is written with COUNT 3 and a Hotel detail with COUNT 1,
            // which adds up to the 4 shown on the button.
            const bool perPassenger = category == Cat::Air || category == Cat::Rail || category == Cat::Insurance
                                      || category == Cat::Miscellaneous;
            m_detailList->append();
            m_detailList->fieldByName(u"INVENTORYNO"_s).setValue(m_invNoArr.at(i));
            m_detailList->fieldByName(u"INVENTORYDETAILNO"_s).setValue(m_detailNoArr.at(i));
            m_detailList->fieldByName(u"COUNT"_s).setValue(perPassenger ? m_noOfPax : 1);
            m_detailList->post();
        }
        return;
    }
    // Without a detail list the result is the first selected pair. DoPull has already made sure
    // the lists are not empty, which first() requires.
    m_inventoryNo = m_invNoArr.first();
    m_invDetailNo = m_detailNoArr.first();
}

// Does nothing without a selected record or an installed viewer. The cursor is moved first, since
// the two numbers are read from the current record.
void TfrInventoryPull::ViewSelected()
{
    if (!HasSelectedRecord() || !m_viewer)
        return;
    positionOnSelectedRow();
    m_viewer(number("INVENTORYNO"), number("INVENTORYDETAILNO"));
}

// Hides every category-dependent widget, then shows those the category uses, so nothing remains
// from the row shown before. Category 0, used when there is no record, matches no case: the
// widgets stay hidden and the pricing rows keep their state.
void TfrInventoryPull::ShowCategoryLayout(int category)
{
    for (QWidget *w : {static_cast<QWidget *>(lAdd1), static_cast<QWidget *>(lAdd2), static_cast<QWidget *>(edAdd),
                       static_cast<QWidget *>(edCategory), static_cast<QWidget *>(edDeck),
                       static_cast<QWidget *>(lCode), static_cast<QWidget *>(cbCode)})
        w->hide();
    // Back to the general caption, because some categories, such as Tour, do not set one of their
    // own.
    lProvider->setText(tr("Service Provider"));
    emit categoryShown(category == Cat::Cruise);
    // One edit serves several categories: it holds the MISC column, and the caption says what that
    // means, such as a room type for a hotel or a class of service for air.
    const auto showAdd = [this](const QString &caption) {
        lAdd1->setText(caption);
        lAdd1->show();
        edAdd->show();
    };
    switch (category) {
    case Cat::Air:
        showAdd(tr("Class of Service"));
        lCode->show();
        cbCode->show();
        lProvider->setText(tr("Airline"));
        ShowPricingLayout(false);
        break;
    case Cat::Hotel:
        showAdd(tr("Room Type"));
        lProvider->setText(tr("Property"));
        ShowPricingLayout(true);
        break;
    case Cat::Car:
        showAdd(tr("Car Category"));
        lProvider->setText(tr("Car Company"));
        ShowPricingLayout(true);
        break;
    case Cat::Cruise:
        edCategory->show();
        lAdd2->show();
        edDeck->show();
        lProvider->setText(tr("Ship"));
        ShowPricingLayout(true);
        break;
    case Cat::Tour:
        showAdd(tr("Tour Name"));
        ShowPricingLayout(true);
        break;
    case Cat::Rail:
        showAdd(tr("Class of Service"));
        lProvider->setText(tr("Rail"));
        ShowPricingLayout(false);
        break;
    case Cat::Insurance:
        lProvider->setText(tr("Insurance Company"));
        ShowPricingLayout(true);
        break;
    case Cat::Miscellaneous: ShowPricingLayout(false); break;
    default: break;
    }
}

void TfrInventoryPull::ShowPricingLayout(bool perPerson)
{
    lPricing1->setText(perPerson ? tr("Per Person Based on Double Occupancy") : tr("Unit"));
    // Starts at 1 because the first pricing row is always visible and changes only its caption;
    // the supplement and child rows apply to per-person pricing.
    for (int i = 1; i < 4; ++i)
        for (QWidget *w : {static_cast<QWidget *>(lPricing.at(i)), static_cast<QWidget *>(eBase.at(i)),
                           static_cast<QWidget *>(eTax.at(i)), static_cast<QWidget *>(eComm.at(i)),
                           static_cast<QWidget *>(lTotal.at(i))})
            w->setVisible(perPerson);
}

// Loads an inventory at its first request and answers later ones from m_facts. Set m_inventory
// before the first request, since empty facts are stored as well. The reference points into the
// container, so use it at once and do not hold it across another call, which may insert.
const TfrInventoryPull::InventoryFacts &TfrInventoryPull::factsOf(qint64 inventoryNo)
{
    if (const auto found = m_facts.constFind(inventoryNo); found != m_facts.constEnd())
        return *found;
    InventoryFacts facts;
    QStringList &lines = facts.itinerary;
    if (m_inventory) {
        // If this throws, the insert at the end is not reached, so nothing is stored and the next
        // request tries the load again.
        m_inventory->LoadInventory(inventoryNo, true);
        // Counts real loads; answers from m_facts do not raise it.
        ++m_inventoryLoads;
        DataSet &header = m_inventory->inventoryRecord();
        if (!header.isEmpty()) {
            header.first();
            facts.vendorNo = header.fieldByName(InventoryTables::InventoryCols::VENDOR_LINKNO).asLargeInt();
        }
        DataSet &itinerary = m_inventory->cdsInvItin();
        // The index puts the legs in travel order before they are read.
        itinerary.setIndexFieldNames(InventoryItinCols::SORTNO);
        // Each leg yields two lines, so an itinerary of 3 legs fills 6 entries of the list.
        for (itinerary.first(); !itinerary.eof(); itinerary.next()) {
            lines << tr("Depart ") + itinerary.fieldByName(InventoryItinCols::STARTCITYNAME).asString() + u' '
                         + itineraryText(itinerary.fieldByName(InventoryItinCols::STARTDATETIME));
            lines << tr("Arrive ") + itinerary.fieldByName(InventoryItinCols::ENDCITYNAME).asString() + u' '
                         + itineraryText(itinerary.fieldByName(InventoryItinCols::ENDDATETIME));
        }
    }
    return *m_facts.insert(inventoryNo, facts);
}

void TfrInventoryPull::UpdateTidewireItem(qint64 inventoryNo)
{
    TidewireLaunch *launch = TidewireLaunch::Instance();
    bool linked = false;
    try {
        // Without a launch object the && stops before factsOf, so no inventory is loaded just for
        // this test.
        linked = launch && launch->VendorHasProviders(factsOf(inventoryNo).vendorNo);
    } catch (const std::exception &) {
        // A failed load or look-up only leaves the menu item disabled; it does not interrupt the
        // selection of a row.
        linked = false;
    }
    PullFromInventoryandLaunchTidewire1->setEnabled(linked);
    PullFromInventoryandLaunchTidewire1->setToolTip(
        linked ? QString() : tr("Inventory Vendor is not assigned to any Tide Wire Provider."));
}

// Moves the cursor to the selected row before anything else is read, since number, text and cents
// all take their values from the current record.
void TfrInventoryPull::ShowDetails()
{
    lbItinerary->clear();
    if (!m_query || !m_query->isActive() || m_query->isEmpty()) {
        ShowCategoryLayout(0);
        return;
    }
    positionOnSelectedRow();
    const int category = int(number("TRAVELCATEGORY_LINKNO"));
    lTravelCat->setText(text("TRAVELCATEGORY").trimmed() == u"Other" ? tr("Miscellaneous") : text("TRAVELCATEGORY"));
    ShowCategoryLayout(category);
    lVendorName->setText(text("VENDORNAME"));
    cbCode->setText(text("SERVICEPROVIDERCODE"));
    cbProvider->setText(text("SERVICEPROVIDERNAME"));
    edInventoryID->setText(text("INVENTORYID"));
    edItinDesc->setText(text("DESCRIPTION"));
    edDuration->setText(text("DURATION"));
    // Null, invalid and day-zero dates, and any date before day zero, give an empty text instead
    // of a date in 1899.
    const auto dateText = [this](const char *field) {
        const Field *value = m_query->findField(QLatin1String(field));
        if (!value || value->isNull() || !value->asDateTime().date().isValid()
            || value->asDateTime().date() <= QDate(1899, 12, 30))
            return QString();
        return QLocale().toString(value->asDateTime().date(), QLocale::ShortFormat);
    };
    dpStartDate->setText(dateText("STARTDATE"));
    dpEndDate->setText(dateText("ENDDATE"));
    edGroupID->setText(text("GROUPID"));
    lBlocked->setText(text("QUANTITY"));
    lUsed->setText(text("SOLD"));
    lAvail->setText(text("AVAILABLE"));
    edDesciption->setText(text("DESCRIPTION_1"));
    edAdd->setText(text("MISC"));
    edCategory->setText(text("CATEGORY"));
    edDeck->setText(text("DECK"));
    edRateCode->setText(text("GROUPRATECODE"));

    namespace D = InventoryDetailCols;
    // The first pricing row shows the unit amounts when they add up to more than zero, and the
    // per-person amounts otherwise. With all three unit columns at 0 or null and a per-person base
    // of 50000 cents, the row shows the per-person columns.
    const bool unitPriced = cents(D::UNITBASE) + cents(D::UNITTAX) + cents(D::UNITCOMM) > 0;
    const ColumnName rows[4][3] = {{unitPriced ? D::UNITBASE : D::PERPERSONBASE,
                                    unitPriced ? D::UNITTAX : D::PERPERSONTAX,
                                    unitPriced ? D::UNITCOMM : D::PERPERSONCOMM},
                                   {D::SINGLESUPPBASE, D::SINGLESUPPTAX, D::SINGLESUPPCOMM},
                                   {D::ADULTSUPPBASE, D::ADULTSUPPTAX, D::ADULTSUPPCOMM},
                                   {D::CHILDSUPPBASE, D::CHILDSUPPTAX, D::CHILDSUPPCOMM}};
    for (int i = 0; i < 4; ++i) {
        eBase.at(i)->setText(centsText(cents(rows[i][0])));
        eTax.at(i)->setText(centsText(cents(rows[i][1])));
        eComm.at(i)->setText(centsText(cents(rows[i][2])));
        // The total is base plus tax; the commission is shown but not added. A base of 10000, a
        // tax of 1500 and a commission of 1000 cents give 11500. A total of zero or less stays
        // blank.
        const qint64 total = cents(rows[i][0]) + cents(rows[i][1]);
        lTotal.at(i)->setText(total > 0 ? FormatCents(total) : QString());
    }
    // Only these categories show an itinerary. Where it was loaded here, UpdateTidewireItem below
    // finds the same facts in m_facts and does not load again.
    if (category == Cat::Air || category == Cat::Cruise || category == Cat::Tour || category == Cat::Rail)
        lbItinerary->addItems(factsOf(number("INVENTORYNO")).itinerary);
    UpdateTidewireItem(number("INVENTORYNO"));
}

// ---- the window

TfmInventoryPull::TfmInventoryPull(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(u"fmInventoryPull"_s);
    setWindowTitle(tr("Reservation Inventory Pull"));
    m_frame = new TfrInventoryPull(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    // An accepted dialog means either a pull or a request for a new query, so the caller has to
    // look at the frame's requery flag before it uses the result.
    connect(m_frame, &TfrInventoryPull::Finished, this, [this](bool accepted) {
        if (accepted)
            accept();
        else
            reject();
    });
    resize(900, 640);
}

TfmInventoryPull::~TfmInventoryPull()
{
    // The frame is a child widget that Qt deletes later, in the base destructor, so it is still
    // alive here and can do its own closing work.
    m_frame->DoOnDestroyFrame();
}

QString TfmInventoryPull::GetFormStateRegKey()
{
    return u"INVENTORYPULL"_s;
}
