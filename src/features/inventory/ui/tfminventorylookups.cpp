// The inventory window's look-ups: destinations by region (typed or checked),
// the agency's lists behind the look-up links, cities, the provider's address
// and name, and the kept grid layouts.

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
    const int length = items.maxLength >= 1 ? std::min(items.maxLength, columnLength) : columnLength;
    ComboBoxFuncs::LoadComboItems(combo, items.texts, length, items.freeText);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void setComboItems(QComboBox *combo, const QStringList &items)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QStringList checkListItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

void TfmInventory::buildLookupLinks()
{
    for (THyperLabel *link : {hlDestination, hlDepartCity, hlArriveCity, lbAircraftType, hlMealService}) {
        if (m_context.listController)
            link->SetMasterControler(m_context.listController);
    }
    const auto reloadLists = [this] {
        if (m_context.reloadLookups)
            m_context.lookups = m_context.reloadLookups();
    };
    const auto focusWhenUsable = [](QWidget *control) {
        if (control->isVisibleTo(control->window()) && control->isEnabled())
            control->setFocus();
    };
    hlDestination->SetOnMasterReturn([this, reloadLists, focusWhenUsable](THyperLabel *, QStringList &) {
        reloadLists();
        // The mode may change with the list: what was typed or checked is kept.
        const bool wasFreeText = m_allowDestFreeFlow;
        const QString typed = cbDestination->currentText().trimmed();
        {
            const LoadingScope loading(*this);
            fillDestinationControls();
            if (wasFreeText && !m_allowDestFreeFlow) {
                m_destinationList = typed.isEmpty() ? QStringList() : QStringList{typed};
                mergeDestinationChecks();
            } else if (!wasFreeText && m_allowDestFreeFlow) {
                cbDestination->setEditText(m_destinationList.join(u'/'));
            }
        }
        focusWhenUsable(m_allowDestFreeFlow ? static_cast<QWidget *>(cbDestination) : clbDestination);
    });
    for (auto [link, code] : {std::pair{hlDepartCity, cbDepartCityCode}, {hlArriveCity, cbArriveCityCode}}) {
        link->SetOnMasterReturn([this, focusWhenUsable, code = code](THyperLabel *, QStringList &) {
            m_citiesLoaded = false;
            for (QComboBox *box : {cbDepartCityCode, cbDepartCityName, cbArriveCityCode, cbArriveCityName})
                setComboItems(box, {});
            loadCityLists();
            focusWhenUsable(code);
        });
    }
    lbAircraftType->SetOnMasterReturn([this, reloadLists, focusWhenUsable](THyperLabel *, QStringList &) {
        reloadLists();
        const LoadingScope loading(*this);
        loadListItems(cbAircraftType, m_context.lookups.aircraftTypes, 15);
        focusWhenUsable(cbAircraftType);
    });
    hlMealService->SetOnMasterReturn([this, reloadLists, focusWhenUsable](THyperLabel *, QStringList &) {
        reloadLists();
        const LoadingScope loading(*this);
        loadListItems(cbMealService, m_context.lookups.mealServices, 20);
        focusWhenUsable(cbMealService);
    });

    static const QStringList detailFields{QStringLiteral("INVENTORYDETAILNO"), QStringLiteral("QUANTITY"), QStringLiteral("DESCRIPTION"),
                                          QStringLiteral("CATEGORY"),          QStringLiteral("SOLD"),     QStringLiteral("AVAILABLE")};
    static const QStringList itineraryFields{QStringLiteral("STARTDATETIME"), QStringLiteral("STARTCITYNAME"), QStringLiteral("ENDDATETIME"),
                                             QStringLiteral("ENDCITYNAME")};
    static const QStringList allocationFields{QStringLiteral("DBTITLE"), QStringLiteral("ALLOCATED"), QStringLiteral("AVAILABLE"), QStringLiteral("ISACTIVE")};
    const auto columns = [this](QTableWidget *grid, const QStringList &fields) {
        auto *layout = new TGridColReg(grid, this);
        layout->SetFieldNameOf([&fields](int column) { return fields.value(column); });
        return layout;
    };
    m_detailColumns = columns(grDetails, detailFields);
    m_itineraryColumns = columns(grItinerary, itineraryFields);
    m_allocationColumns = columns(m_details->grSyncAlloc, allocationFields);
}

void TfmInventory::connectLookups()
{
    connect(cbRegion, &QComboBox::currentIndexChanged, this, [this] {
        if (!LoadingRecord())
            regionChanged();
    });
    // A check list keeps no focus across a change of tab.
    for (QTabWidget *pages : {pcInventory, m_details->pcDetail}) {
        connect(pages, &QTabWidget::tabBarClicked, this, [this] {
            if (clbDestination->hasFocus())
                clbDestination->clearFocus();
        });
    }
    connect(clbDestination, &QListWidget::itemChanged, this, [this] {
        if (!LoadingRecord())
            destinationChecked();
    });
    // The city lists are filled when one of the four city boxes is first entered.
    auto *cityFocus = new InvFocusHook(this, [this] { loadCityLists(); });
    for (QComboBox *box : {cbDepartCityCode, cbDepartCityName, cbArriveCityCode, cbArriveCityName}) {
        box->installEventFilter(cityFocus);
        box->lineEdit()->installEventFilter(cityFocus);
    }
    connect(cbDepartCityCode->lineEdit(), &QLineEdit::textEdited, this, [this] { m_depCityChanged = true; });
    connect(cbArriveCityCode->lineEdit(), &QLineEdit::textEdited, this, [this] { m_arrCityChanged = true; });
    connect(cbDepartCityCode->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityCodeLeft(cbDepartCityCode, cbDepartCityName); });
    connect(cbArriveCityCode->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityCodeLeft(cbArriveCityCode, cbArriveCityName); });
    connect(cbDepartCityName->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityNameLeft(cbDepartCityName, cbDepartCityCode, m_depCityChanged); });
    connect(cbArriveCityName->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cityNameLeft(cbArriveCityName, cbArriveCityCode, m_arrCityChanged); });
    connect(cbProvider->lineEdit(), &QLineEdit::editingFinished, this, [this] { providerLeft(); });
    connect(cbCode->lineEdit(), &QLineEdit::editingFinished, this, [this] { codeLeft(); });
}

void TfmInventory::fillLookupLists()
{
    loadListItems(cbAircraftType, m_context.lookups.aircraftTypes, 15);
    loadListItems(cbMealService, m_context.lookups.mealServices, 20);
    fillDestinationControls();
}

// ---------------------------------------------------------------------------
// Destinations

void TfmInventory::fillDestinationControls()
{
    const InventoryLookupLists::Items &destinations = m_context.lookups.destinations;
    m_allowDestFreeFlow = destinations.freeText;
    cbDestination->setVisible(m_allowDestFreeFlow);
    clbDestination->setVisible(!m_allowDestFreeFlow);
    cbDestination->lineEdit()->setMaxLength(destinations.maxLength >= 1 ? std::min(destinations.maxLength, 80) : 80);
    regionChanged();
}

void TfmInventory::regionChanged()
{
    const qint64 region = cbRegion->currentData().toLongLong();
    QStringList names;
    if (region <= 0) {
        names = m_context.lookups.destinations.texts;
    } else {
        for (const LookupList::Item &item : m_context.lookups.destinationsByRegion) {
            if (item.object == region && !names.contains(item.text, Qt::CaseInsensitive))
                names << item.text;
        }
    }
    const LoadingScope loading(*this);
    if (m_allowDestFreeFlow) {
        setComboItems(cbDestination, names);
        return;
    }
    clbDestination->clear();
    clbDestination->addItems(names);
    mergeDestinationChecks();
}

void TfmInventory::mergeDestinationChecks()
{
    const LoadingScope loading(*this);
    QStringList items = checkListItems(clbDestination);
    for (const QString &name : std::as_const(m_destinationList)) {
        if (!items.contains(name))
            items << name;
    }
    items.sort(Qt::CaseInsensitive);
    clbDestination->clear();
    for (const QString &name : std::as_const(items)) {
        auto *item = new QListWidgetItem(name, clbDestination);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_destinationList.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

void TfmInventory::destinationChecked()
{
    for (int i = 0; i < clbDestination->count(); ++i) {
        const QListWidgetItem *item = clbDestination->item(i);
        const bool listed = m_destinationList.contains(item->text());
        if (item->checkState() == Qt::Checked && !listed)
            m_destinationList << item->text();
        else if (item->checkState() != Qt::Checked && listed)
            m_destinationList.removeAll(item->text());
    }
    m_destinationList.sort(Qt::CaseInsensitive);
    m_destinationChanged = true;
    SetRecordChanged(true);
}

void TfmInventory::writeDestinationRows()
{
    if (!m_allowDestFreeFlow) {
        for (const QString &name : std::as_const(m_destinationList))
            m_inv->AppendDestination(name);
        return;
    }
    // Two names joined by a slash stay one row.
    const QString text = cbDestination->currentText().trimmed();
    if (!text.isEmpty())
        m_inv->AppendDestination(text);
}

QString TfmInventory::destinationsText() const
{
    return m_allowDestFreeFlow ? cbDestination->currentText() : m_destinationList.join(u'/');
}

// ---------------------------------------------------------------------------
// Cities, provider and airline code

void TfmInventory::loadCityLists()
{
    if (m_citiesLoaded || !m_context.cities)
        return;
    m_citiesLoaded = true;
    if (cbDepartCityCode->count() > 0 || cbDepartCityName->count() > 0)
        return;
    LookupList codes, names;
    m_context.cities->PopulateCity(codes, names);
    const LoadingScope loading(*this);
    for (auto [code, name] : {std::pair{cbDepartCityCode, cbDepartCityName}, {cbArriveCityCode, cbArriveCityName}}) {
        setComboItems(code, codes.texts());
        setComboItems(name, names.texts());
    }
}

void TfmInventory::cityCodeLeft(QComboBox *code, QComboBox *name)
{
    const QString text = code->currentText().trimmed().toUpper();
    if (text != code->currentText())
        code->setEditText(text);
    if (LoadingRecord() || ReadOnlyMode() || !m_context.cities || text.isEmpty())
        return;
    const QString found = m_context.cities->LookUpCityNameByCityCode(text, QString());
    if (!found.isEmpty())
        ComboBoxFuncs::SetComboTextByItem(name, found, true);
}

void TfmInventory::cityNameLeft(QComboBox *name, QComboBox *code, bool codeChanged)
{
    const QString text = name->currentText().trimmed();
    if (LoadingRecord() || ReadOnlyMode() || codeChanged || !m_context.cities || text.isEmpty())
        return;
    const QString found = m_context.cities->LookUpCityCodeByCityName(text, QString());
    if (!found.isEmpty())
        code->setEditText(found);
}

void TfmInventory::providerLeft()
{
    if (LoadingRecord() || ReadOnlyMode() || !m_context.vendorAddress)
        return;
    const int index = cbProvider->findText(cbProvider->currentText(), Qt::MatchFixedString);
    if (index < 0)
        return;
    std::optional<InventoryVendorAddress> address;
    try {
        address = m_context.vendorAddress(cbProvider->itemData(index).toLongLong());
    } catch (const std::exception &) {
        // The address is a convenience: a failed look-up leaves the fields as they are.
        return;
    }
    const InventoryVendorAddress shown = address.value_or(InventoryVendorAddress{});
    for (auto [edit, text] : {std::pair{edAddr1, shown.address1}, {edAddr2, shown.address2}, {edCity, shown.city},
                              {edState, shown.state}, {edZip, shown.zip}, {edCountry, shown.country},
                              {edPhone, shown.phone}, {edFax, shown.fax}})
        edit->setText(text.left(edit->maxLength()));
}

void TfmInventory::codeLeft()
{
    const QString code = cbCode->currentText().trimmed().toUpper();
    if (LoadingRecord() || ReadOnlyMode() || code.isEmpty() || !m_context.providerNameForCode)
        return;
    QString name;
    try {
        name = m_context.providerNameForCode(code);
    } catch (const std::exception &) {
        return;
    }
    if (!name.isEmpty())
        ComboBoxFuncs::SetComboTextByItem(cbProvider, name, true);
}

// ---------------------------------------------------------------------------
// Kept layouts

void TfmInventory::restoreGridLayouts()
{
    for (auto [layout, key] : {std::pair{m_detailColumns, &m_context.detailGridKey},
                               {m_itineraryColumns, &m_context.itineraryGridKey},
                               {m_allocationColumns, &m_context.allocationGridKey}}) {
        layout->SetRegPath(*key);
        layout->LoadGridLayout();
    }
}

void TfmInventory::saveGridLayouts()
{
    for (auto [layout, key] : {std::pair{m_detailColumns, &m_context.detailGridKey},
                               {m_itineraryColumns, &m_context.itineraryGridKey},
                               {m_allocationColumns, &m_context.allocationGridKey}}) {
        layout->SetRegPath(*key);
        layout->SaveGridLayout();
    }
}

void TfmInventory::FormClose()
{
    ++m_details->DisableDetailMoves;
    saveGridLayouts();
    SaveFormState();
    TfmBaseTransactionRecord::FormClose();
}
