/*
 * Creates the filter dialogs' five tab sheets and shows or hides them by travel category. AddTo
 * must run first, because the other methods work on the tab widget and sheets it stores.
 */
#include "features/inventory/ui/invfiltersheets.h"

#include "features/inventory/ui/invcategorylayout.h"

#include <QTabWidget>
#include <QWidget>

void InvFilterSheets::AddTo(QTabWidget *tabs)
{
    m_tabs = tabs;
    // The order must follow the InvFilterTab values: sheetOf and tabOn convert between a tab and
    // its array index by a cast.
    const struct
    {
        const char *name;
        const char *caption;
    } sheets[Count] = {{"tabInventory", QT_TR_NOOP("Inventory")},
                       {"tabItinerary", QT_TR_NOOP("Itinerary")},
                       {"tabFlightInfo", QT_TR_NOOP("Flight Info")},
                       {"tabAddress", QT_TR_NOOP("Address")},
                       {"tabInventoryDetails", QT_TR_NOOP("Details")}};
    for (int i = 0; i < Count; ++i) {
        m_sheets[i] = new QWidget;
        m_sheets[i]->setObjectName(QLatin1String(sheets[i].name));
        m_tabs->addTab(m_sheets[i], tr(sheets[i].caption));
    }
}

// `tab` is written only when the sheet is found; on false it keeps the caller's value.
bool InvFilterSheets::tabOn(const QWidget *sheet, InvFilterTab &tab) const
{
    for (int i = 0; i < Count; ++i) {
        if (m_sheets[i] == sheet) {
            tab = InvFilterTab(i);
            return true;
        }
    }
    return false;
}

void InvFilterSheets::ShowCategory(int category)
{
    const InvCategoryTabs shown = InvCategoryLayout::TabsOf(category);
    // Tabs are hidden rather than removed, so indexOf still finds them when a later category shows
    // them again.
    const auto show = [this](InvFilterTab tab, bool visible) {
        m_tabs->setTabVisible(m_tabs->indexOf(sheetOf(tab)), visible);
    };
    show(InvFilterTab::Address, shown.address);
    show(InvFilterTab::FlightInfo, shown.flightInfo);
    show(InvFilterTab::Itinerary, shown.itinerary);
    // For the other categories the caption is left as it was.
    if (category == InvCategory::None || category == InvCategory::Air || category == InvCategory::Rail)
        m_tabs->setTabText(m_tabs->indexOf(sheetOf(InvFilterTab::FlightInfo)),
                           category == InvCategory::Rail ? tr("Train Info") : tr("Flight Info"));
}
