#pragma once

#include "ui/tfmbaselookup.h"

#include <QHash>
#include <QPair>

class DataSet;
class TdmKSPLookupItemsClient;

/**
 * "Profile Colors": the agency's profile colours (the items of lookup
 * category 48 of the cached lookup-items module), ordered by their colour
 * code, each title drawn in its own colour. Add and Modify edit one colour in
 * "Profile Color"; OK saves every change through the module, which then holds
 * the new colours for the profile screens. On a synchronised copy the list
 * is only shown.
 *
 * While the window is open the module's categories stand filtered on the
 * colours; closing it leaves them unfiltered, the item columns as they were.
 */
class TfmProfColorTypes : public TfmBaseLookup
{
    Q_OBJECT

public:
    TfmProfColorTypes(TdmKSPLookupItemsClient &items, bool syncCopy, QWidget *parent = nullptr);
    ~TfmProfColorTypes() override;

    /// The colour items, in the order shown.
    DataSet &Colors() const;

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;

private:
    /// The categories filtered on the colours, the items' columns and order set.
    void bindColors();
    bool hasColors() const;
    void restoreItems();

    TdmKSPLookupItemsClient &m_items;
    // The item columns' visibility and labels before the window set them, by column name.
    QHash<QString, QPair<bool, QString>> m_columnsBefore;
};
