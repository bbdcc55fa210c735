#pragma once

#include "ui/cdslistview.h"

#include <QObject>

#include <functional>

class TfrListView;
class TfrProfGenInfoDSP;
class TfrmProfileListView;

/**
 * The dialogs the General tab opens from its buttons: one address ("<<
 * Modify"), the profile's addresses, one quick special date ("..."), all
 * special dates and a vendor's supplier-connection links. Each list opens in
 * the sort order it was last left in on this tab. Lives as long as the tab.
 */
class GeneralTabDialogs : public QObject
{
    Q_OBJECT

public:
    /// Connects the tab's buttons to the dialogs.
    explicit GeneralTabDialogs(TfrProfGenInfoDSP &tab);

    void ModifyAddress();
    void ListAddresses();
    /// Opens slot 1 or 2 of the quick special dates (a new date when the slot is empty).
    void EditSpecialDate(int slot);
    void ListSpecialDates();
    void ListTidewireProviders();

private:
    /// Shows `dialog` with its frame in the remembered sort; true when the list changed anything.
    bool runList(TfrmProfileListView &dialog, TfrListView &frame, TSortByArray &sort,
                 const std::function<void()> &position = {});
    /// Stores the address the tab shows into its row when the user typed into it.
    void keepAddressEdits();
    /// Runs `action`, telling the user when it fails.
    void guarded(const std::function<void()> &action);

    TfrProfGenInfoDSP &m_tab;
    TSortByArray m_addressSort{};
    TSortByArray m_specialDateSort{};
    TSortByArray m_tidewireSort{};
};
