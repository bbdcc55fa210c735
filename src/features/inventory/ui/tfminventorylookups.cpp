// The inventory window's look-ups: destinations by region (typed or checked),
// the agency's lists behind the look-up links, cities, the provider's address
// and name, and the kept grid layouts.

#include "features/inventory/ui/inventorylookups.h"

#include "features/inventory/ui/tfminventory.h"

#include "features/inventory/ui/inventorydetaileditor.h"

#include "features/reference/client/tdmcityclient.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/tgridcolreg.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace {

/// Runs `onFocus` each time one of the watched widgets takes the focus.
class InvFocusHook : public QObject
{
public:
    InvFocusHook(QObject *parent, std::function<void()> onFocus)
        : QObject(parent)
        , m_onFocus(std::move(onFocus))
    {
    }

protected:
    // Only watches: the base class result is passed on, so the widget still handles its own focus
    // event. The hook must be installed on each widget by the caller.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_onFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocus;
};

/// The items of a look-up list, keeping the shown text; the column's own limit when the list has none or a longer one.
void loadListItems(QComboBox *combo, const InventoryLookupLists::Items &items, int columnLength)
{
    const QString text = combo->currentText();
    // With a column limit of 15, a list limit of 10 gives 10, a limit of 30 gives 15, and 0 (no
    // limit) gives 15.
    const int length = items.maxLength >= 1 ? std::min(items.maxLength, columnLength) : columnLength;
    ComboBoxFuncs::LoadComboItems(combo, items.texts, length, items.freeText);
    // Deselecting clears the edit text, so the text saved above is restored last. It need not
    // match an item of the new list.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// Swaps the items and keeps the shown text. Adding to an emptied combo box selects its first item,
// which would show a value nobody chose; index -1 undoes that before the old text returns. An
// empty list is allowed and just empties the drop-down.
void setComboItems(QComboBox *combo, const QStringList &items)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// Returns the names whatever their check state; mergeDestinationChecks() works the checks out
// again from m_destinationList.
QStringList checkListItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

// Wires the look-up links and creates the three column layout objects. It has to run before
// restoreGridLayouts() or saveGridLayouts(), which use those objects.
void InventoryLookups::buildLookupLinks()
{
    for (THyperLabel *link : {m_window.hlDestination, m_window.hlDepartCity, m_window.hlArriveCity, m_window.lbAircraftType, m_window.hlMealService}) {
        // Without a list controller the links are simply not joined to one; their return handlers
        // are still set below.
        if (m_window.m_context.listController)
            link->SetMasterControler(m_window.m_context.listController);
    }
    // Replaces all the look-up lists at once, not just the one that was edited. Without a reload
    // function the present lists stay in use.
    const auto reloadLists = [this] {
        if (m_window.m_context.reloadLookups)
            m_window.m_context.lookups = m_window.m_context.reloadLookups();
    };
    const auto focusWhenUsable = [](QWidget *control) {
        // A destination control may be hidden by the current mode, and fields can be disabled, so
        // the focus moves only to a control that can take it.
        if (control->isVisibleTo(control->window()) && control->isEnabled())
            control->setFocus();
    };
    m_window.hlDestination->SetOnMasterReturn([this, reloadLists, focusWhenUsable](THyperLabel *, QStringList &) {
        reloadLists();
        // The mode may change with the list: what was typed or checked is kept.
        const bool wasFreeText = m_window.m_allowDestFreeFlow;
        // Taken before the controls are refilled, together with the old mode, because
        // fillDestinationControls() overwrites m_allowDestFreeFlow.
        const QString typed = m_window.cbDestination->currentText().trimmed();
        {
            // Covers the refill and the conversion between modes, so the itemChanged signals they
            // cause are not handled as the user's checks. The scope ends before the focus is
            // moved.
            const TfmInventory::LoadingScope loading(m_window);
            fillDestinationControls();
            // From typed to checked: the whole text becomes one entry, so "Paris/Rome" is a single
            // checked line and is not split at the slash. The merge adds it to the list even if
            // the agency's list lacks it.
            if (wasFreeText && !m_window.m_allowDestFreeFlow) {
                m_window.m_destinationList = typed.isEmpty() ? QStringList() : QStringList{typed};
                mergeDestinationChecks();
            } else if (!wasFreeText && m_window.m_allowDestFreeFlow) {
                // From checked to typed: the checked names Paris and Rome become the text
                // "Paris/Rome".
                m_window.cbDestination->setEditText(m_window.m_destinationList.join(u'/'));
            }
        }
        // The cast is needed because the two branches are pointers to different widget classes.
        focusWhenUsable(m_window.m_allowDestFreeFlow ? static_cast<QWidget *>(m_window.cbDestination) : m_window.clbDestination);
    });
    for (auto [link, code] : {std::pair{m_window.hlDepartCity, m_window.cbDepartCityCode}, {m_window.hlArriveCity, m_window.cbArriveCityCode}}) {
        link->SetOnMasterReturn([this, focusWhenUsable, code = code](THyperLabel *, QStringList &) {
            // Both steps are needed: loadCityLists() returns early if the flag is set, and also if
            // the departure boxes still hold items. setComboItems() with an empty list keeps the
            // texts the user sees.
            m_window.m_citiesLoaded = false;
            for (QComboBox *box : {m_window.cbDepartCityCode, m_window.cbDepartCityName, m_window.cbArriveCityCode, m_window.cbArriveCityName})
                setComboItems(box, {});
            loadCityLists();
            focusWhenUsable(code);
        });
    }
    m_window.lbAircraftType->SetOnMasterReturn([this, reloadLists, focusWhenUsable](THyperLabel *, QStringList &) {
        reloadLists();
        const TfmInventory::LoadingScope loading(m_window);
        // The limit of 15 here, and 20 for the meal service below, must match those in
        // fillLookupLists(), which fills the same boxes.
        loadListItems(m_window.cbAircraftType, m_window.m_context.lookups.aircraftTypes, 15);
        focusWhenUsable(m_window.cbAircraftType);
    });
    m_window.hlMealService->SetOnMasterReturn([this, reloadLists, focusWhenUsable](THyperLabel *, QStringList &) {
        reloadLists();
        const TfmInventory::LoadingScope loading(m_window);
        loadListItems(m_window.cbMealService, m_window.m_context.lookups.mealServices, 20);
        focusWhenUsable(m_window.cbMealService);
    });

    // These lists are static because the column layouts keep a callback that refers to them long
    // after this method has returned. Their order has to follow the columns of the grids.
    static const QStringList detailFields{QStringLiteral("INVENTORYDETAILNO"), QStringLiteral("QUANTITY"), QStringLiteral("DESCRIPTION"),
                                          QStringLiteral("CATEGORY"),          QStringLiteral("SOLD"),     QStringLiteral("AVAILABLE")};
    static const QStringList itineraryFields{QStringLiteral("STARTDATETIME"), QStringLiteral("STARTCITYNAME"), QStringLiteral("ENDDATETIME"),
                                             QStringLiteral("ENDCITYNAME")};
    static const QStringList allocationFields{QStringLiteral("DBTITLE"), QStringLiteral("ALLOCATED"), QStringLiteral("AVAILABLE"), QStringLiteral("ISACTIVE")};
    const auto columns = [this](QTableWidget *grid, const QStringList &fields) {
        auto *layout = new TGridColReg(grid, &m_window);
        // Maps a column index to its field name; an index past the end of the list gives an empty
        // string. The reference captured here is to one of the static lists above, not to a
        // temporary.
        layout->SetFieldNameOf([&fields](int column) { return fields.value(column); });
        return layout;
    };
    m_window.m_detailColumns = columns(m_window.grDetails, detailFields);
    m_window.m_itineraryColumns = columns(m_window.grItinerary, itineraryFields);
    m_window.m_allocationColumns = columns(m_window.m_details->grSyncAlloc, allocationFields);
}

// Connects the boxes to their look-ups. The handlers for region and checks are skipped while a
// record loads, since filling the controls raises the same signals as the user does.
void InventoryLookups::connectLookups()
{
    connect(m_window.cbRegion, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_window.LoadingRecord())
            regionChanged();
    });
    // A check list keeps no focus across a change of tab.
    for (QTabWidget *pages : {m_window.pcInventory, m_window.m_details->pcDetail}) {
        connect(pages, &QTabWidget::tabBarClicked, this, [this] {
            if (m_window.clbDestination->hasFocus())
                m_window.clbDestination->clearFocus();
        });
    }
    connect(m_window.clbDestination, &QListWidget::itemChanged, this, [this] {
        if (!m_window.LoadingRecord())
            destinationChecked();
    });
    // The city lists are filled when one of the four city boxes is first entered.
    auto *cityFocus = new InvFocusHook(this, [this] { loadCityLists(); });
    // An editable combo box has a line edit inside it, and the focus may reach either of them, so
    // both are watched. Repeated calls cost little, as loadCityLists() returns once its flag is
    // set.
    for (QComboBox *box : {m_window.cbDepartCityCode, m_window.cbDepartCityName, m_window.cbArriveCityCode, m_window.cbArriveCityName}) {
        box->installEventFilter(cityFocus);
        box->lineEdit()->installEventFilter(cityFocus);
    }
    // Raised by typing only, so a code filled in by cityNameLeft() does not count as typed and may
    // be replaced when the name changes again.
    connect(m_window.cbDepartCityCode->lineEdit(), &QLineEdit::textEdited, this, [this] { m_window.m_depCityChanged = true; });
    connect(m_window.cbArriveCityCode->lineEdit(), &QLineEdit::textEdited, this, [this] { m_window.m_arrCityChanged = true; });
    connect(m_window.cbDepartCityCode->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityCodeLeft(m_window.cbDepartCityCode, m_window.cbDepartCityName); });
    connect(m_window.cbArriveCityCode->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityCodeLeft(m_window.cbArriveCityCode, m_window.cbArriveCityName); });
    // The flag is read at the moment the name is left, so it reflects codes typed up to then.
    connect(m_window.cbDepartCityName->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityNameLeft(m_window.cbDepartCityName, m_window.cbDepartCityCode, m_window.m_depCityChanged); });
    connect(m_window.cbArriveCityName->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityNameLeft(m_window.cbArriveCityName, m_window.cbArriveCityCode, m_window.m_arrCityChanged); });
    connect(m_window.cbProvider->lineEdit(), &QLineEdit::editingFinished, this, [this] { providerLeft(); });
    connect(m_window.cbCode->lineEdit(), &QLineEdit::editingFinished, this, [this] { codeLeft(); });
}

// Fills the lists from the current look-ups while keeping the shown texts. The numbers are upper
// bounds on length, and a shorter limit in the list itself wins.
void InventoryLookups::fillLookupLists()
{
    loadListItems(m_window.cbAircraftType, m_window.m_context.lookups.aircraftTypes, 15);
    loadListItems(m_window.cbMealService, m_window.m_context.lookups.mealServices, 20);
    fillDestinationControls();
}

// ---------------------------------------------------------------------------
// Destinations

void InventoryLookups::fillDestinationControls()
{
    const InventoryLookupLists::Items &destinations = m_window.m_context.lookups.destinations;
    // The list decides the mode: free text shows the combo box, otherwise the check list is shown.
    // The two are never visible together, and the other methods here follow this flag.
    m_window.m_allowDestFreeFlow = destinations.freeText;
    m_window.cbDestination->setVisible(m_window.m_allowDestFreeFlow);
    m_window.clbDestination->setVisible(!m_window.m_allowDestFreeFlow);
    // A list limit of 40 gives 40, 200 is cut to 80, and 0 means no limit of its own and gives 80.
    m_window.cbDestination->lineEdit()->setMaxLength(destinations.maxLength >= 1 ? std::min(destinations.maxLength, 80) : 80);
    // Comes last because it fills whichever control the flag set above selects.
    regionChanged();
}

void InventoryLookups::regionChanged()
{
    // No selection, or an item without data, reads as 0 and offers the destinations of all
    // regions.
    const qint64 region = m_window.cbRegion->currentData().toLongLong();
    QStringList names;
    if (region <= 0) {
        names = m_window.m_context.lookups.destinations.texts;
    } else {
        for (const LookupList::Item &item : m_window.m_context.lookups.destinationsByRegion) {
            // Names that differ only in case are offered once: after "Paris", a "PARIS" of the
            // same region is skipped.
            if (item.object == region && !names.contains(item.text, Qt::CaseInsensitive))
                names << item.text;
        }
    }
    // Needed because rebuilding the check list raises itemChanged, which would otherwise run
    // destinationChecked() on a half-built list.
    const TfmInventory::LoadingScope loading(m_window);
    if (m_window.m_allowDestFreeFlow) {
        setComboItems(m_window.cbDestination, names);
        return;
    }
    m_window.clbDestination->clear();
    m_window.clbDestination->addItems(names);
    // Puts the checked names back. A destination checked under one region thus stays listed and
    // checked when another region is chosen.
    mergeDestinationChecks();
}

// Rebuilds the check list as the union of its present items and m_destinationList. With Oslo and
// Rome listed and Paris in m_destinationList, the result is Oslo, Paris, Rome with Paris checked.
void InventoryLookups::mergeDestinationChecks()
{
    const TfmInventory::LoadingScope loading(m_window);
    QStringList items = checkListItems(m_window.clbDestination);
    for (const QString &name : std::as_const(m_window.m_destinationList)) {
        if (!items.contains(name))
            items << name;
    }
    items.sort(Qt::CaseInsensitive);
    m_window.clbDestination->clear();
    for (const QString &name : std::as_const(items)) {
        // Passing the list as parent inserts the item at once and makes the list its owner. The
        // flag and check state set next therefore already raise itemChanged. Without the loading
        // scope, destinationChecked() would find a kept name still unchecked and remove it.
        auto *item = new QListWidgetItem(name, m_window.clbDestination);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_window.m_destinationList.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

// Brings m_destinationList in line with the checks. The signal handler does not pass on which item
// changed, so every item is compared; names that already agree are left alone.
void InventoryLookups::destinationChecked()
{
    for (int i = 0; i < m_window.clbDestination->count(); ++i) {
        const QListWidgetItem *item = m_window.clbDestination->item(i);
        const bool listed = m_window.m_destinationList.contains(item->text());
        if (item->checkState() == Qt::Checked && !listed)
            m_window.m_destinationList << item->text();
        else if (item->checkState() != Qt::Checked && listed)
            m_window.m_destinationList.removeAll(item->text());
    }
    // The order set here is the one in which the names are joined for display and written as rows.
    m_window.m_destinationList.sort(Qt::CaseInsensitive);
    m_window.m_destinationChanged = true;
    m_window.SetRecordChanged(true);
}

// Writes one row for each checked name, or a single row for the typed text. Blank text writes no
// row.
void InventoryLookups::writeDestinationRows()
{
    if (!m_window.m_allowDestFreeFlow) {
        for (const QString &name : std::as_const(m_window.m_destinationList))
            m_window.m_inv->AppendDestination(name);
        return;
    }
    // Two names joined by a slash stay one row.
    const QString text = m_window.cbDestination->currentText().trimmed();
    if (!text.isEmpty())
        m_window.m_inv->AppendDestination(text);
}

// Gives one text in both modes; checked Paris and Rome read "Paris/Rome", just as a user might
// type them.
QString InventoryLookups::destinationsText() const
{
    return m_window.m_allowDestFreeFlow ? m_window.cbDestination->currentText() : m_window.m_destinationList.join(u'/');
}

// ---------------------------------------------------------------------------
// Cities, provider and airline code

void InventoryLookups::loadCityLists()
{
    // Without a city client the flag stays unset and nothing is loaded.
    if (m_window.m_citiesLoaded || !m_window.m_context.cities)
        return;
    m_window.m_citiesLoaded = true;
    // Boxes that already hold items are not filled a second time. Whoever wants fresh lists has to
    // empty them as well as reset the flag, as the city links do.
    if (m_window.cbDepartCityCode->count() > 0 || m_window.cbDepartCityName->count() > 0)
        return;
    LookupList codes, names;
    m_window.m_context.cities->PopulateCity(codes, names);
    const TfmInventory::LoadingScope loading(m_window);
    // Departure and arrival share one query; each box keeps its own text through setComboItems().
    for (auto [code, name] : {std::pair{m_window.cbDepartCityCode, m_window.cbDepartCityName}, {m_window.cbArriveCityCode, m_window.cbArriveCityName}}) {
        setComboItems(code, codes.texts());
        setComboItems(name, names.texts());
    }
}

// Tidies the code first, so " lhr " becomes "LHR", then looks up its name. A code that is not
// found leaves the name as it was.
void InventoryLookups::cityCodeLeft(QComboBox *code, QComboBox *name)
{
    const QString text = code->currentText().trimmed().toUpper();
    if (text != code->currentText())
        code->setEditText(text);
    if (m_window.LoadingRecord() || m_window.ReadOnlyMode() || !m_window.m_context.cities || text.isEmpty())
        return;
    const QString found = m_window.m_context.cities->LookUpCityNameByCityCode(text, QString());
    if (!found.isEmpty())
        ComboBoxFuncs::SetComboTextByItem(name, found, true);
}

// Fills the code from the name, but not over a code the user typed. Setting the code by program
// raises no textEdited, so the flag stays clear.
void InventoryLookups::cityNameLeft(QComboBox *name, QComboBox *code, bool codeChanged)
{
    const QString text = name->currentText().trimmed();
    if (m_window.LoadingRecord() || m_window.ReadOnlyMode() || codeChanged || !m_window.m_context.cities || text.isEmpty())
        return;
    const QString found = m_window.m_context.cities->LookUpCityCodeByCityName(text, QString());
    if (!found.isEmpty())
        code->setEditText(found);
}

// Fills the address boxes for a provider picked or typed from the list. A name that is not in the
// list has no number to look up, so the address stays as entered.
void InventoryLookups::providerLeft()
{
    if (m_window.LoadingRecord() || m_window.ReadOnlyMode() || !m_window.m_context.vendorAddress)
        return;
    // MatchFixedString ignores case, so "acme tours" finds the item "Acme Tours", but the whole
    // text has to match.
    const int index = m_window.cbProvider->findText(m_window.cbProvider->currentText(), Qt::MatchFixedString);
    if (index < 0)
        return;
    std::optional<InventoryVendorAddress> address;
    try {
        address = m_window.m_context.vendorAddress(m_window.cbProvider->itemData(index).toLongLong());
    } catch (const std::exception &) {
        // The address is a convenience: a failed look-up leaves the fields as they are.
        return;
    }
    // A look-up that succeeds without an address blanks all eight boxes, so the previous
    // provider's address does not remain. This differs from a failed look-up, which returned
    // above.
    const InventoryVendorAddress shown = address.value_or(InventoryVendorAddress{});
    // Each value is cut to the length its box accepts: with a maxLength of 10, a 12-character
    // value loses its last two characters.
    for (auto [edit, text] : {std::pair{m_window.edAddr1, shown.address1}, {m_window.edAddr2, shown.address2}, {m_window.edCity, shown.city},
                              {m_window.edState, shown.state}, {m_window.edZip, shown.zip}, {m_window.edCountry, shown.country},
                              {m_window.edPhone, shown.phone}, {m_window.edFax, shown.fax}})
        edit->setText(text.left(edit->maxLength()));
}

// Looks up the provider's name for the code in the box. The upper-case form is used for the
// look-up and is not written back to the box.
void InventoryLookups::codeLeft()
{
    const QString code = m_window.cbCode->currentText().trimmed().toUpper();
    if (m_window.LoadingRecord() || m_window.ReadOnlyMode() || code.isEmpty() || !m_window.m_context.providerNameForCode)
        return;
    QString name;
    try {
        name = m_window.m_context.providerNameForCode(code);
    } catch (const std::exception &) {
        // As with the address, a failed look-up is passed over silently and the provider stays as
        // it is. An empty name has the same effect.
        return;
    }
    if (!name.isEmpty())
        ComboBoxFuncs::SetComboTextByItem(m_window.cbProvider, name, true);
}

// ---------------------------------------------------------------------------
// Kept layouts

void InventoryLookups::restoreGridLayouts()
{
    // The keys are taken by pointer, so the strings are read from the context without copying them
    // into the pairs.
    for (auto [layout, key] : {std::pair{m_window.m_detailColumns, &m_window.m_context.detailGridKey},
                               {m_window.m_itineraryColumns, &m_window.m_context.itineraryGridKey},
                               {m_window.m_allocationColumns, &m_window.m_context.allocationGridKey}}) {
        // The path has to be set before loading, since it tells the layout object where its grid's
        // settings are kept.
        layout->SetRegPath(*key);
        layout->LoadGridLayout();
    }
}

// Must pair each grid with the same key as restoreGridLayouts(), or a grid would be given another
// grid's layout the next time. The path is set again here, so saving does not depend on a restore
// having run.
void InventoryLookups::saveGridLayouts()
{
    for (auto [layout, key] : {std::pair{m_window.m_detailColumns, &m_window.m_context.detailGridKey},
                               {m_window.m_itineraryColumns, &m_window.m_context.itineraryGridKey},
                               {m_window.m_allocationColumns, &m_window.m_context.allocationGridKey}}) {
        layout->SetRegPath(*key);
        layout->SaveGridLayout();
    }
}

