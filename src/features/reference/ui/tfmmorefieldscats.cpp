/*
 * Edits the rows of a category dataset held by a client module and queues the follow-up work until
 * the window saves or discards it. LoadData fills the datasets, then setUpColumns names and
 * formats the grid's columns. AddRecord and ModifyRecord both end in runDialog, which gives the
 * dialog callbacks into this class and writes the accepted answers into the current row. Two kinds
 * of side effect gather meanwhile: rule removals in m_drops and edits to the linked res card
 * categories. ApplyChanges sends both after the categories themselves, and CancelChanges throws
 * both away.
 */
#include "features/reference/ui/tfmmorefieldscats.h"

#include "data/columnname.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/ui/categoryformattypes.h"
#include "features/reference/ui/rescardcategoryeditor.h"
#include "features/reference/ui/tfmcategoryname.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace ProfileCatCols = ReferenceTables::MoreFieldCatCols;
namespace ResCardCatCols = ReferenceTables::RescardMoreFieldCatCols;

TfmMoreFieldsCats::TfmMoreFieldsCats(const Sources &sources, QWidget *parent)
    : TfmBaseLookup(parent, sources.syncCopy)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmMoreFieldsCats"));
    setWindowTitle(tr("More Fields Categories"));
    btnDelete()->setEnabled(false);
    btnDelete()->hide();
    SetUpDataGrid(grdLookup(), m_sources.categories->GetMainQueryDataset());
    resize(560, 420);
}

TfmMoreFieldsCats::~TfmMoreFieldsCats()
{
    // The cached rows outlive the window.
    CategoryFormatTypes::ReleaseColumns(m_sources.categories->GetMainQueryDataset());
}

void TfmMoreFieldsCats::LoadData()
{
    TfmBaseLookup::LoadData();
    m_sources.categories->PrepareQuery();
    m_sources.categories->LoadMoreFieldCats();
    // A res card dataset that is already active is not loaded again, since that could replace rows
    // holding unsaved edits.
    if (m_sources.resCardCategories && !m_sources.resCardCategories->GetMainQueryDataset().isActive()) {
        m_sources.resCardCategories->PrepareQuery();
        m_sources.resCardCategories->LoadRescardMoreFieldCats();
    }
    setUpColumns();
}

void TfmMoreFieldsCats::setUpColumns()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const struct
    {
        ColumnName column;
        const char *label;
    } columns[] = {{ProfileCatCols::MOREFIELDCATNO, "Category No"}, {ProfileCatCols::CATEGORY, "Category Name"},
                   {ProfileCatCols::FORMATTYPE, "Input Format"},   {ProfileCatCols::MAXLENGTH, "Max Length"},
                   {ProfileCatCols::ISACTIVE, "Active"}};
    for (const auto &column : columns)
        rows.fieldByName(column.column).setDisplayLabel(tr(column.label));
    Field &format = rows.fieldByName(ProfileCatCols::FORMATTYPE);
    format.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    format.setOnGetText(CategoryFormatTypes::FormatTypeText);
    rows.fieldByName(ProfileCatCols::MAXLENGTH).setOnGetText(CategoryFormatTypes::MaxLengthText);
    // The grid was tied to the dataset in the constructor, before the labels and text callbacks
    // were set, so the model is refreshed before the columns are sized to their contents.
    if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model()))
        model->refresh();
    grdLookup()->resizeColumnsToContents();
}

void TfmMoreFieldsCats::AddRecord()
{
    runDialog(true);
}

void TfmMoreFieldsCats::ModifyRecord()
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    // Without a current row there is nothing for the dialog to show or for edit() to work on.
    if (rows.isActive() && !rows.isEmpty())
        runDialog(false);
}

void TfmMoreFieldsCats::runDialog(bool isNew)
{
    DataSet &rows = m_sources.categories->GetMainQueryDataset();
    TfmCategoryName::Hooks hooks;
    // A callback is set only when the client it needs exists; otherwise it stays empty.
    if (TdmProfileMandatoryClient *rules = m_sources.profileRules)
        hooks.hasProfileRules = [rules](int catNo) { return CategoryRuleDrops::HasProfileRules(*rules, catNo); };
    // The two lookup functions use resCardCategories without testing it, so this test is what
    // keeps a null client from being dereferenced.
    if (m_sources.resCardCategories) {
        hooks.linkedResCardCategory = [this](int catNo) { return linkedResCardCategory(catNo); };
        hooks.linkedResCardMaxLength = [this](int catNo) { return linkedResCardMaxLength(catNo); };
        hooks.editResCardCategory = [this](int resCardCatNo) { editResCardCategory(resCardCatNo); };
    }
    TfmCategoryName dialog(this, std::move(hooks));
    if (isNew) {
        dialog.Prepare(-1, true, false, true, QString(), 0, CategoryFormatTypes::FullLength);
    } else {
        // Any ISACTIVE value other than "Y", an empty one included, is passed on as inactive.
        dialog.Prepare(rows.fieldByName(ProfileCatCols::MOREFIELDCATNO).asInteger(), false,
                       rows.fieldByName(ProfileCatCols::ISACTIVE).asString() != QStringLiteral("Y"), true,
                       rows.fieldByName(ProfileCatCols::CATEGORY).asString(), rows.fieldByName(ProfileCatCols::FORMATTYPE).asInteger(),
                       rows.fieldByName(ProfileCatCols::MAXLENGTH).asInteger());
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The row is inserted or put in edit mode only after the dialog was accepted, so a cancelled
    // dialog leaves the dataset untouched. Either call must come before the field writes below,
    // and post() ends it.
    if (isNew)
        m_sources.categories->InsertMoreFieldCat();
    else
        rows.edit();
    rows.fieldByName(ProfileCatCols::CATEGORY).setAsString(dialog.edCatName->text());
    rows.fieldByName(ProfileCatCols::FORMATTYPE).setAsInteger(dialog.FormatType());
    Field &length = rows.fieldByName(ProfileCatCols::MAXLENGTH);
    // The row stores 0 for "full length", so a chosen FullLength becomes 0 while a chosen 30 stays
    // 30. When the length box is disabled the value is forced to 0, but a row that already holds 0
    // is not written again.
    if (dialog.edtMaxLength->isEnabled()) {
        const int chosen = dialog.edtMaxLength->value();
        length.setAsInteger(chosen == CategoryFormatTypes::FullLength ? 0 : chosen);
    } else if (length.isNull() || length.asInteger() != 0) {
        length.setAsInteger(0);
    }
    rows.fieldByName(ProfileCatCols::ISACTIVE)
        .setAsString(dialog.chInactive->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
    rows.post();
    // The removal is only queued in m_drops here; it is carried out in ApplyChanges or forgotten
    // in CancelChanges.
    if (dialog.RulesRemovalAgreed())
        m_drops.DropProfileRules(dialog.CatNo());
    SetDataChanged(true);
}

// Scans the loaded rows and returns the number of the first one whose link equals catNo. The
// result is 0 when no row links to it or the dataset is not active.
int TfmMoreFieldsCats::linkedResCardCategory(int catNo) const
{
    DataSet &rows = m_sources.resCardCategories->GetMainQueryDataset();
    if (!rows.isActive())
        return 0;
    const Field &link = rows.fieldByName(ResCardCatCols::PROFMOREFIELDCAT_LINKNO);
    const Field &number = rows.fieldByName(ResCardCatCols::RESCARDMOREFIELDCATNO);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QVariant linked = rows.valueAt(row, link);
        if (!linked.isNull() && linked.toInt() == catNo)
            return rows.valueAt(row, number).toInt();
    }
    return 0;
}

// Several res card categories may link to the same profile category, so the tightest limit wins.
// With linked lengths 0, 40 and 25 the result is 25, because 0 means no limit and is passed over.
// The result is 0 when no linked row sets a limit.
int TfmMoreFieldsCats::linkedResCardMaxLength(int catNo) const
{
    DataSet &rows = m_sources.resCardCategories->GetMainQueryDataset();
    if (!rows.isActive())
        return 0;
    const Field &link = rows.fieldByName(ResCardCatCols::PROFMOREFIELDCAT_LINKNO);
    const Field &length = rows.fieldByName(ResCardCatCols::MAXLENGTH);
    int smallest = 0;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QVariant linked = rows.valueAt(row, link);
        const int max = rows.valueAt(row, length).toInt();
        if (!linked.isNull() && linked.toInt() == catNo && max > 0 && (smallest == 0 || max < smallest))
            smallest = max;
    }
    return smallest;
}

void TfmMoreFieldsCats::editResCardCategory(int resCardCatNo)
{
    // The editor shares m_drops with this window, so rule removals agreed to in it wait for the
    // same ApplyChanges.
    RescardCategoryEditor editor({.categories = m_sources.resCardCategories,
                                  .profileCategories = m_sources.categories,
                                  .rules = m_sources.resCardRules},
                                 m_drops);
    if (editor.Modify(this, resCardCatNo))
        SetDataChanged(true);
}

void TfmMoreFieldsCats::ApplyChanges()
{
    m_sources.categories->ApplyUpdates(windowTitle());
    m_drops.Apply(m_sources.profileRules, m_sources.resCardRules);
    if (TdmRescardMoreFieldCatsClient *resCard = m_sources.resCardCategories) {
        // The res card rows are sent only when they were loaded and hold changes, then queried
        // again so that the cache shows what was stored.
        if (resCard->GetMainQueryDataset().isActive() && resCard->GetMainQueryDataset().changeCount() > 0) {
            resCard->ApplyUpdates(windowTitle());
            resCard->PrepareQuery();
            resCard->LoadRescardMoreFieldCats();
        }
    }
}

void TfmMoreFieldsCats::CancelChanges()
{
    m_drops.Clear();
    if (TdmRescardMoreFieldCatsClient *resCard = m_sources.resCardCategories) {
        DataSet &rows = resCard->GetMainQueryDataset();
        // Only a dataset with pending edits is reverted and reloaded; one without changes is left
        // as it is.
        if (rows.isActive() && rows.changeCount() > 0) {
            rows.cancelUpdates();
            resCard->PrepareQuery();
            resCard->LoadRescardMoreFieldCats();
        }
    }
}
