/*
 * Lists the res card categories in a lookup grid and lets them be added or changed through
 * RescardCategoryEditor. LoadData fills the client modules first, and setUpColumns then labels,
 * orders and hooks the fields of the open dataset that the grid shows. Both editing methods lend
 * the editor the same m_drops, so rule drops gather there until ApplyChanges saves the categories
 * and applies them, or CancelChanges clears them. The window does not own the modules, so the
 * destructor releases the columns of a dataset that may outlive it.
 */
#include "features/reference/ui/tfmrescardmorefieldscat.h"

#include "data/columnname.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/ui/categoryformattypes.h"
#include "features/reference/ui/rescardcategoryeditor.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"

#include <QPushButton>
#include <QTableView>

namespace ResCardCatCols = ReferenceTables::RescardMoreFieldCatCols;

// categories is dereferenced here and again in the destructor, so it must be set and outlive the
// window; profileCategories may be null, which leaves the link column blank.
TfmRescardMoreFieldsCat::TfmRescardMoreFieldsCat(const Sources &sources, QWidget *parent)
    : TfmBaseLookup(parent, sources.syncCopy)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmRescardMoreFieldsCat"));
    setWindowTitle(tr("Res Card More Fields Categories"));
    btnDelete()->setEnabled(false);
    btnDelete()->hide();
    SetUpDataGrid(grdLookup(), m_sources.categories->GetMainQueryDataset());
    resize(760, 420);
}

TfmRescardMoreFieldsCat::~TfmRescardMoreFieldsCat()
{
    CategoryFormatTypes::ReleaseColumns(m_sources.categories->GetMainQueryDataset());
}

void TfmRescardMoreFieldsCat::LoadData()
{
    TfmBaseLookup::LoadData();
    // Profile categories already open are reused rather than loaded again; the link column needs
    // them to turn numbers into names.
    if (m_sources.profileCategories && !m_sources.profileCategories->GetMainQueryDataset().isActive()) {
        m_sources.profileCategories->PrepareQuery();
        m_sources.profileCategories->LoadMoreFieldCats();
    }
    m_sources.categories->PrepareQuery();
    m_sources.categories->LoadRescardMoreFieldCats();
    setUpColumns();
}

void TfmRescardMoreFieldsCat::setUpColumns()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive())
        return;
    // The order here is the column order: index runs from 0, so CATEGORY gets 1 and ISACTIVE 6.
    const struct
    {
        ColumnName column;
        const char *label;
    } columns[] = {{ResCardCatCols::RESCARDMOREFIELDCATNO, "No."},
                   {ResCardCatCols::CATEGORY, "Category"},
                   {ResCardCatCols::PROFMOREFIELDCAT_LINKNO, "Profile More Field Cat Link"},
                   {ResCardCatCols::UDIDNO, "UDID No."},
                   {ResCardCatCols::FORMATTYPE, "Input Format"},
                   {ResCardCatCols::MAXLENGTH, "Max Length"},
                   {ResCardCatCols::ISACTIVE, "Active"}};
    int index = 0;
    for (const auto &column : columns) {
        Field &field = rows.fieldByName(column.column);
        field.setDisplayLabel(tr(column.label));
        field.setIndex(index++);
    }
    rows.fieldByName(ResCardCatCols::SORTNO).setVisible(false);
    TdmMoreFieldCatsClient *profile = m_sources.profileCategories;
    Field &link = rows.fieldByName(ResCardCatCols::PROFMOREFIELDCAT_LINKNO);
    link.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The handler captures the module pointer by value, not the window; an empty link or a null
    // module shows as blank.
    link.setOnGetText([profile](const Field &sender, QString &text, bool) {
        text.clear();
        if (profile && !sender.isNull())
            text = profile->LookupValue(sender.asLargeInt(), ReferenceTables::MoreFieldCatCols::CATEGORY.toString()).toString();
    });
    Field &format = rows.fieldByName(ResCardCatCols::FORMATTYPE);
    format.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    format.setOnGetText(CategoryFormatTypes::FormatTypeText);
    rows.fieldByName(ResCardCatCols::MAXLENGTH).setOnGetText(CategoryFormatTypes::MaxLengthText);
    // The grid was bound in the constructor, before the fields had these labels and positions, so
    // the model is refreshed before the widths are measured.
    if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model()))
        model->refresh();
    grdLookup()->resizeColumnsToContents();
}

void TfmRescardMoreFieldsCat::AddRecord()
{
    RescardCategoryEditor editor(
        {.categories = m_sources.categories, .profileCategories = m_sources.profileCategories, .rules = m_sources.rules},
        m_drops);
    if (editor.Add(this))
        SetDataChanged(true);
}

void TfmRescardMoreFieldsCat::ModifyRecord()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return;
    RescardCategoryEditor editor(
        {.categories = m_sources.categories, .profileCategories = m_sources.profileCategories, .rules = m_sources.rules},
        m_drops);
    // The row is handed over by its number, not its position in the grid.
    if (editor.Modify(this, rows.fieldByName(ResCardCatCols::RESCARDMOREFIELDCATNO).asInteger()))
        SetDataChanged(true);
}

void TfmRescardMoreFieldsCat::ApplyChanges()
{
    // An exception from ApplyUpdates skips the next step, so no rule is dropped for categories
    // that failed to save.
    m_sources.categories->ApplyUpdates(windowTitle());
    m_drops.Apply(nullptr, m_sources.rules);
}
