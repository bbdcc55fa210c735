/*
 * Lists a traveler's PNR entries from the clone data module's data set and sends add, modify and
 * delete to the PNREntryForm functions. The data set is fetched anew for each step and is null
 * outside a traveler window, in which case the step reports false.
 */
#include "features/profiles/ui/tfrtravelerpnrs.h"

#include "data/dataset/dataset.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/ui/tfmpnrentry.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "ui/cdslistview.h"
#include "util/ksenvironment.h"

TfrTravelerPNRs::TfrTravelerPNRs(QWidget *parent)
    : TfrTravelerListView(parent)
{
    setObjectName(QStringLiteral("frTravelerPNRs"));
    const struct { const char *caption; const char *field; int width; } columns[] = {
        {"GDS", "CRS", 90},
        {"Description of Entry", "Description", 180},
        {"PNR Entry", "Entry", 280},
        {"Always Move this Entry", "AlwaysMove", 90},
        {"Display on Selection Screen", "DisplayOnScreen", 100},
        {"Assign Name Field Position", "AssignPosition", 100}};
    // Add returns the new column, so its width is set in the same statement.
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), QString::fromLatin1(column.field)).Width =
            column.width;
}

DataSet *TfrTravelerPNRs::GetDataSet()
{
    TdmTravelerClone *clone = dmTravelerClone();
    return clone ? &clone->dsPassPNRCLONE() : nullptr;
}

// The key comes from the environment of the profile window behind the traveler window; if any link
// of that chain is null, the key is emptied.
void TfrTravelerPNRs::GetColumnsRegKey(QString &key)
{
    TfmTravelerDSP *form = TravelerForm();
    TfmProfileDSP *profile = form ? form->ProfileForm() : nullptr;
    key = profile && profile->Context().environment ? profile->Context().environment->GetPASSPNRGRIDREGKEY()
                                                    : QString();
}

// The base class supplies the stored text first, and only the CRS column is then turned into a
// display name. The column is recognised by field name, not position, so a changed column order
// does not matter. The index is checked before it is used on the column list.
void TfrTravelerPNRs::GetFieldText(int columnIndex, QString &text)
{
    TfrTravelerListView::GetFieldText(columnIndex, text);
    if (columnIndex >= 0 && columnIndex < listview->QueryColFields().Count()
        && listview->QueryColFields().Items(columnIndex).FieldName().toUpper() == u"CRS")
        text = StoredCrsDisplayName(text);
}

bool TfrTravelerPNRs::DoAddRecord()
{
    DataSet *rows = GetDataSet();
    // With a null data set the && skips the entry form, and afterStep still runs with false.
    return afterStep(rows && PNREntryForm::AddPNREntry(*rows, GetTravelerRecordNo(), TPNREntryLevelType::pnrTraveler,
                                                       ReadOnlyMode(), this));
}

bool TfrTravelerPNRs::DoModifyRecord()
{
    DataSet *rows = GetDataSet();
    return afterStep(rows && PNREntryForm::ModifyPNREntry(*rows, GetTravelerRecordNo(),
                                                          TPNREntryLevelType::pnrTraveler, ReadOnlyMode(), this));
}

bool TfrTravelerPNRs::DoDeleteRecord()
{
    DataSet *rows = GetDataSet();
    // Deletion follows the same pattern: the row is handled first, then afterStep restores the
    // traveler cursor whatever the outcome.
    return afterStep(rows && PNREntryForm::DeletePNREntry(*rows, this));
}
