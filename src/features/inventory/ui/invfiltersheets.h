#pragma once

#include "features/inventory/ui/tfrl2invfilter.h"

#include <QCoreApplication>

class QTabWidget;
class QWidget;

/**
 * The five tab sheets of the inventory filter dialogs (Inventory, Itinerary,
 * Flight Info, Address, Details, in that order) and the tabs a travel
 * category offers on them.
 */
class InvFilterSheets
{
    Q_DECLARE_TR_FUNCTIONS(InvFilterSheets)

public:
    /// Adds the five sheets to `tabs` (adding the first one makes it current, which a dialog may act on).
    void AddTo(QTabWidget *tabs);

    QWidget *sheetOf(InvFilterTab tab) const { return m_sheets[int(tab)]; }
    /// Whether `sheet` is one of the five, and which.
    bool tabOn(const QWidget *sheet, InvFilterTab &tab) const;
    /// Offers the tabs of the laid-out `category`; the flight tab reads "Train Info" for Rail.
    void ShowCategory(int category);

    static constexpr int Count = 5;

private:
    QTabWidget *m_tabs = nullptr;
    QWidget *m_sheets[Count] = {};
};
