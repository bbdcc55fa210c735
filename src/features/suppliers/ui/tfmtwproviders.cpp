/*
 * Lists the providers in a grid over the client's dataset and adds, changes or deletes the current
 * row through the provider dialog. The grid, the dialog and the edit methods all work on that one
 * dataset, so a posted row needs no copying back. LoadData has to run before the list is of use,
 * as changing and deleting do nothing while the dataset is closed or empty. Each completed edit
 * sets the changed flag, and ApplyChanges hands the pending updates to the client.
 */
#include "features/suppliers/ui/tfmtwproviders.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/ui/tfmtidewireprovdetail.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QTableView>

namespace {

namespace ProviderCol = ProfilesTables::TidewireProviderCols;

} // namespace

TfmTWProviders::TfmTWProviders(TdmTWProviderClient &providers, bool readOnly, QWidget *parent)
    : TfmBaseLookup(parent, readOnly)
    , m_providers(providers)
{
    setObjectName(QStringLiteral("fmTWProviders"));
    setWindowTitle(tr("Tide Wire Providers"));
    resize(960, 460);
    SetUpDataGrid(grdLookup(), m_providers.GetMainQueryDataset());
    if (readOnly)
        SetReadOnlyMode(true);
}

TfmTWProviders::~TfmTWProviders() = default;

DataSet &TfmTWProviders::Providers() const
{
    return m_providers.GetMainQueryDataset();
}

// The column setup comes last because it needs the open dataset.
void TfmTWProviders::LoadData()
{
    m_providers.PrepareQuery();
    m_providers.LoadTWProviders();
    setColumns();
}

// Hides the internal columns, labels the others and selects the first row. With a closed dataset
// it leaves everything as it is.
void TfmTWProviders::setColumns()
{
    DataSet &rows = Providers();
    if (!rows.isActive())
        return;
    for (const ColumnName &hidden : {ProviderCol::TidewireNo, ProviderCol::ProvLevel, ProviderCol::IsGeneric,
                                     ProviderCol::XmlImportInd})
        rows.fieldByName(hidden).setVisible(false);
    const std::pair<ColumnName, const char *> labels[] = {
        {ProviderCol::ProviderName, "Provider Name"},
        {ProviderCol::ProvUrl, "URL"},
        {ProviderCol::TravelCat_LinkNo, "Travel Category"},
        {ProviderCol::IsActive, "Active"},
        {ProviderCol::Authentication, "Authentication"},
        {ProviderCol::AuthUrl, "Authentication URL"},
        {ProviderCol::InventoryImport, "Enable Inventory Import"},
    };
    for (const auto &[column, label] : labels)
        rows.fieldByName(column).setDisplayLabel(tr(label));
    // The list names only the tour and the insurance providers' category.
    Field &category = rows.fieldByName(ProviderCol::TravelCat_LinkNo);
    category.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Changes only the text shown, not the stored number: 5 shows as Tour, 8 as Insurance, and a
    // null or any other number, such as 3, as an empty cell.
    category.setOnGetText([](const Field &sender, QString &text, bool) {
        const int category = sender.isNull() ? 0 : sender.asInteger();
        text = category == 5 ? tr("Tour") : category == 8 ? tr("Insurance") : QString();
    });
    // Labels and visibility were set on the fields after the grid was bound, so the model has to
    // be refreshed before the columns are measured.
    if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model()))
        model->refresh();
    grdLookup()->resizeColumnsToContents();
    if (rows.recordCount() > 0)
        grdLookup()->selectRow(0);
}

bool TfmTWProviders::hasProviders() const
{
    const DataSet &rows = Providers();
    return rows.isActive() && rows.recordCount() > 0;
}

void TfmTWProviders::ApplyChanges()
{
    m_providers.ApplyUpdates(QString());
}

// The row is inserted only after OK, so cancelling leaves the dataset untouched.
void TfmTWProviders::AddRecord()
{
    TfmTidewireProvDetail dialog(this);
    // Entry 0 is the blank category. Having it selected, rather than nothing, makes
    // WriteFormToDataset store the new provider as generic.
    dialog.cbTravelCat()->setCurrentIndex(0);
    dialog.cbStatus()->setCurrentIndex(0);
    dialog.cbXMLImportInd()->setCurrentIndex(0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_providers.InsertTWProvider();
    DataSet &rows = Providers();
    dialog.WriteFormToDataset(rows);
    rows.post();
    grdLookup()->resizeColumnsToContents();
    SetDataChanged(true);
}

void TfmTWProviders::ModifyRecord()
{
    if (!hasProviders())
        return;
    DataSet &rows = Providers();
    TfmTidewireProvDetail dialog(this);
    dialog.ReadDataSetToForm(rows);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Edit state begins only once the dialog is accepted, so a cancelled change leaves no
    // half-edited row. WriteFormToDataset needs that state, and post ends it.
    rows.edit();
    dialog.WriteFormToDataset(rows);
    rows.post();
    grdLookup()->resizeColumnsToContents();
    SetDataChanged(true);
}

// Refuses pre-defined providers first, then those linked to vendors, and asks for confirmation
// only when deletion is possible. The changed flag is set only if a row was really deleted.
void TfmTWProviders::DeleteRecord()
{
    if (!hasProviders())
        return;
    DataSet &rows = Providers();
    MessagePresenter &messages = MessagePresenter::instance();
    if (rows.fieldByName(ProviderCol::IsGeneric).asString() == QLatin1String("N")) {
        messages.showError(this, tr("Delete failed. Tide Wire Provider is pre-defined."));
        return;
    }
    // The link check goes by the provider's number, not its name, and asks the client because this
    // list holds no vendor data.
    if (m_providers.IsProviderLinkedToVendors(rows.fieldByName(ProviderCol::TidewireNo).asLargeInt())) {
        messages.showError(this, tr("Delete failed. Vendors are attached to this Tide Wire Provider."));
        return;
    }
    if (!messages.askYesNo(this, LookupString(QStringLiteral("TEXT_DELETE"), QStringLiteral("Delete?"))))
        return;
    rows.deleteRow();
    SetDataChanged(true);
}
