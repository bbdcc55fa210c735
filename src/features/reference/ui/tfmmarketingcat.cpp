/*
 * Shows the categories from the client's dataset in the lookup grid and changes them there.
 * LoadData fills the dataset, then setUpColumns leaves only the name visible; the hidden key and
 * sort number still drive the work. Adding, renaming, deleting and moving post to that dataset and
 * call SetDataChanged, and ApplyChanges passes the result on through the client. The clients in
 * m_sources are borrowed: categories is required and has to outlive the window, while codes and
 * profileRules may be null.
 */
#include "features/reference/ui/tfmmarketingcat.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/ui/categoryformattypes.h"
#include "features/reference/ui/lookupsidebuttons.h"
#include "features/reference/ui/tfmcategoryname.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

#include <algorithm>

namespace MarketingCategoryCols = ReferenceTables::MarketingCategoryCols;
namespace MarketingCodeColumns = ReferenceTables::MarketingCodeCols;

TfmMarketingCat::TfmMarketingCat(const Sources &sources, QWidget *parent)
    : TfmBaseLookup(parent, sources.syncCopy)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmMarketingCat"));
    setWindowTitle(tr("Marketing Categories"));
    m_up = AddLookupSideButton(*this, tr("Up"), QStringLiteral("btnUp"));
    m_down = AddLookupSideButton(*this, tr("Down"), QStringLiteral("btnDown"));
    connect(m_up, &QPushButton::clicked, this, [this] { move(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(false); });
    SetUpDataGrid(grdLookup(), m_sources.categories->GetMainQueryDataset());
    resize(420, 460);
}

TfmMarketingCat::~TfmMarketingCat()
{
    // The dataset belongs to the client, not to the window, so the client must still be alive when
    // this runs.
    CategoryFormatTypes::ReleaseColumns(m_sources.categories->GetMainQueryDataset());
}

void TfmMarketingCat::showEvent(QShowEvent *event)
{
    TfmBaseLookup::showEvent(event);
    // A spontaneous show comes from the window system, for example on a restore after minimising.
    // The buttons are switched off on shows the program asked for, and only in a sync copy.
    if (!event->spontaneous() && SyncCopy()) {
        m_up->setEnabled(false);
        m_down->setEnabled(false);
    }
}

void TfmMarketingCat::LoadData()
{
    TfmBaseLookup::LoadData();
    m_sources.categories->PrepareQuery();
    m_sources.categories->LoadMarketingCategories();
    m_sources.categories->GetMainQueryDataset().first();
    if (m_sources.codes) {
        m_sources.codes->PrepareQuery();
        m_sources.codes->LoadMarketingCodes();
    }
    if (m_sources.profileRules) {
        m_sources.profileRules->PrepareQuery();
        m_sources.profileRules->LoadProfileMandatory();
    }
    setUpColumns();
}

void TfmMarketingCat::setUpColumns()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive())
        return;
    // Hiding every field first means that a column added to the dataset later stays out of the
    // grid until it is named here.
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    Field &name = rows.fieldByName(MarketingCategoryCols::DESCRIPTION);
    name.setVisible(true);
    name.setDisplayLabel(tr("Category Name"));
    if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model()))
        model->refresh();
}

void TfmMarketingCat::AddRecord()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    TfmCategoryName dialog(this);
    dialog.Prepare(-1, true, false, false, QString(), 0, 0);
    dialog.setWindowTitle(tr("Marketing Category"));
    // This number goes to the dialog only: with 4 rows it is 5, and the row written below does not
    // take it.
    dialog.SetCatNo(rows.recordCount() + 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Field &sortField = rows.fieldByName(MarketingCategoryCols::SORTNO);
    // The scan runs before the insert, so the new row has no part in it. Sort numbers 2, 7 and 5
    // give 8, and an empty list gives 1. The row count would not do, since deletions leave gaps.
    qint64 highest = 0;
    for (int row = 0; row < rows.recordCount(); ++row)
        highest = std::max(highest, rows.valueAt(row, sortField).toLongLong());
    m_sources.categories->InsertMarketingCategory();
    rows.fieldByName(MarketingCategoryCols::DESCRIPTION).setAsString(dialog.edCatName->text());
    rows.fieldByName(MarketingCategoryCols::SORTNO).setAsLargeInt(highest + 1);
    rows.post();
    SetDataChanged(true);
}

void TfmMarketingCat::ModifyRecord()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return;
    TfmCategoryName dialog(this);
    dialog.Prepare(rows.fieldByName(MarketingCategoryCols::CATEGORYNO).asInteger(), false, false, false,
                   rows.fieldByName(MarketingCategoryCols::DESCRIPTION).asString(), 0, 0);
    dialog.setWindowTitle(tr("Marketing Category"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    rows.edit();
    rows.fieldByName(MarketingCategoryCols::DESCRIPTION).setAsString(dialog.edCatName->text());
    rows.post();
    SetDataChanged(true);
}

void TfmMarketingCat::DeleteRecord()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    if (!messages.askYesNo(this, tr("Delete Category name from list?")))
        return;
    const qint64 category = rows.fieldByName(MarketingCategoryCols::CATEGORYNO).asLargeInt();
    // The count stays 0 when there is no codes source or its dataset is inactive.
    int count = 0;
    if (m_sources.codes) {
        DataSet &codes = m_sources.codes->GetMainQueryDataset();
        if (codes.isActive()) {
            const Field &link = codes.fieldByName(MarketingCodeColumns::Category_LinkNo);
            for (int row = 0; row < codes.recordCount(); ++row)
                count += codes.valueAt(row, link).toLongLong() == category ? 1 : 0;
        }
    }
    if (count > 0) {
        messages.showInformation(
            this, FormatTabArgs(tr("Cannot delete marketing category.  %1 marketing code(s) exist for category %2."),
                                QString::number(count) + u'\t'
                                    + rows.fieldByName(MarketingCategoryCols::DESCRIPTION).asString()));
        return;
    }
    rows.deleteRow();
    SetDataChanged(true);
}

void TfmMarketingCat::move(bool up)
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return;
    // recNo counts from 1: the first row cannot go up, and the last, where recNo equals
    // recordCount, cannot go down.
    if ((up && rows.recNo() <= 1) || (!up && rows.recNo() >= rows.recordCount()))
        return;
    const LookupBusyCursor busy;
    const qint64 ownSort = rows.fieldByName(MarketingCategoryCols::SORTNO).asLargeInt();
    const qint64 own = rows.fieldByName(MarketingCategoryCols::CATEGORYNO).asLargeInt();
    if (up)
        rows.prior();
    else
        rows.next();
    const qint64 otherSort = rows.fieldByName(MarketingCategoryCols::SORTNO).asLargeInt();
    const qint64 other = rows.fieldByName(MarketingCategoryCols::CATEGORYNO).asLargeInt();
    const auto write = [&rows](qint64 key, qint64 sort) {
        // Each row is found again by its key, because the cursor now stands on the neighbour and a
        // post that changes a sort number may move rows.
        rows.locate(MarketingCategoryCols::CATEGORYNO.toString(), {key});
        rows.edit();
        rows.fieldByName(MarketingCategoryCols::SORTNO).setAsLargeInt(sort);
        rows.post();
    };
    // Both sort numbers were read before either write. With 3 on the chosen row and 2 on the one
    // above, "Up" leaves them at 2 and 3. The chosen row is written last so that it is current
    // again and a second click moves it further.
    write(other, ownSort);
    write(own, otherSort);
    SetDataChanged(true);
}

void TfmMarketingCat::ApplyChanges()
{
    m_sources.categories->ApplyUpdates(windowTitle());
}
