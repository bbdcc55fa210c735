/*
 * Lists the stored profile colours in a lookup window and lets them be added, changed and deleted
 * on datasets borrowed from the lookup-items module. Each item holds colour and title in one
 * encoded string, decoded for display and encoded again on edit. LoadData fills the module and
 * bindColors narrows and dresses its datasets for the grid; the edits stay in those datasets until
 * ApplyChanges sends them. Since the datasets belong to the module, restoreItems undoes the view
 * settings when the window goes.
 */
#include "features/profiles/ui/tfmprofcolortypes.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profilecolorfuncs.h"
#include "features/profiles/ui/tfmprofilecoloritem.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QHeaderView>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

namespace ColorCat = ReferenceTables::KSPLookupCatCols;
namespace ColorItem = ReferenceTables::KSPLookupItemCols;

// The grid's background: the shared panel colour of the program.
const QColor ColorListBackground(217, 226, 249);

// Written into the category row that AddRecord inserts, so unlike the window title it is not
// translated.
const QString ColorCategoryName = QStringLiteral("Profile Colors");

/// Draws each stored colour's title in that colour.
class ProfileColorDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Decodes the raw value, because the display text has been reduced to the title by the handler
    // set in bindColors and no longer carries the colour.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        QColor color;
        QString title;
        ProfileColorFuncs::DecodeProfileColor(index.data(DataSetTableModel::RawValueRole).toString(), color, title);
        // A selected row keeps the selection's own text colour, readable on any colour.
        option->palette.setColor(QPalette::Text, color);
    }
};

} // namespace

// The module is kept by reference and used again in the destructor, so it must outlive the window.
TfmProfColorTypes::TfmProfColorTypes(TdmKSPLookupItemsClient &items, bool syncCopy, QWidget *parent)
    : TfmBaseLookup(parent, syncCopy)
    , m_items(items)
{
    setObjectName(QStringLiteral("fmProfColorTypes"));
    setWindowTitle(tr("Profile Colors"));
    resize(420, 480);
    QTableView *grid = grdLookup();
    SetUpDataGrid(grid, m_items.LookupItemCDS());
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, ColorListBackground);
    grid->setPalette(palette);
    // Alternating rows would paint every second row in another palette colour than the background
    // set above.
    grid->setAlternatingRowColors(false);
    // The view does not take ownership of a delegate; the grid is given as its parent so that it
    // is deleted with the grid.
    grid->setItemDelegate(new ProfileColorDelegate(grid));
    if (syncCopy)
        SetReadOnlyMode(true);
}

TfmProfColorTypes::~TfmProfColorTypes()
{
    restoreItems();
}

DataSet &TfmProfColorTypes::Colors() const
{
    return m_items.LookupItemCDS();
}

void TfmProfColorTypes::LoadData()
{
    m_items.PrepareQuery();
    m_items.LoadKSPLookupItems();
    bindColors();
}

// Runs after loading and again when AddRecord has created the category, so it must bear
// repetition. Inactive datasets end it early, without an error.
void TfmProfColorTypes::bindColors()
{
    DataSet &categories = m_items.MainCDS();
    if (!categories.isActive())
        return;
    // The filter compares the category number column with the colours' number, so it ends in
    // "=48". The text stays on the dataset when filtering is switched off, which lets ApplyChanges
    // switch it on again without rebuilding it.
    categories.setFilter(ColorCat::KSPLookupCatNo + u'=' + QString::number(TdmKSPLookupItemsClient::ProfileColorCategory));
    categories.setFiltered(true);
    DataSet &rows = m_items.LookupItemCDS();
    if (!rows.isActive())
        return;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        Field &field = rows.field(i);
        const QString name = field.fieldName();
        // Only the first sight of a column is recorded. On a second run the fields already carry
        // this window's settings, and saving those would make restoreItems put back the wrong
        // state.
        if (!m_columnsBefore.contains(name.toUpper()))
            m_columnsBefore.insert(name.toUpper(), {field.isVisible(), field.displayLabel()});
        const bool shown = name.compare(ColorItem::ItemValue, Qt::CaseInsensitive) == 0;
        field.setVisible(shown);
        if (!shown)
            continue;
        field.setDisplayLabel(tr("Profile Color"));
        // Shows the title part only; the decoded colour is dropped here, as the delegate does the
        // drawing.
        field.setOnGetText([](const Field &sender, QString &text, bool) {
            QColor color;
            ProfileColorFuncs::DecodeProfileColor(sender.asString(), color, text);
        });
    }
    // Sorts on the stored string, not on the title shown, so rows follow the encoded colour.
    rows.setIndexFieldNames(ColorItem::ItemValue);
    rows.first();
    // Column visibility and labels were changed on the fields behind the model, so it is told to
    // read them again.
    if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model()))
        model->refresh();
    if (rows.recordCount() > 0)
        grdLookup()->selectRow(0);
}

bool TfmProfColorTypes::hasColors() const
{
    const DataSet &rows = m_items.LookupItemCDS();
    return rows.isActive() && rows.recordCount() > 0;
}

// Reverses bindColors step by step: visibility and labels from the saved copy, then the text
// handler, the sort order and the category filter. Columns no longer present are passed over.
void TfmProfColorTypes::restoreItems()
{
    DataSet &rows = m_items.LookupItemCDS();
    if (rows.isActive()) {
        for (auto column = m_columnsBefore.cbegin(); column != m_columnsBefore.cend(); ++column) {
            if (Field *field = rows.findField(column.key())) {
                field->setVisible(column.value().first);
                field->setDisplayLabel(column.value().second);
            }
        }
        if (Field *value = rows.findField(ColorItem::ItemValue))
            value->setOnGetText({});
        rows.setIndexFieldNames(QString());
    }
    DataSet &categories = m_items.MainCDS();
    if (categories.isActive())
        categories.setFiltered(false);
}

// The filter comes off for the update only. Controls are disabled meanwhile, so the other
// categories do not show up in bound views.
void TfmProfColorTypes::ApplyChanges()
{
    // Unfiltered, so that the change log of every category is sent.
    DataSet &categories = m_items.MainCDS();
    categories.disableControls();
    categories.setFiltered(false);
    const auto refilter = [&categories] {
        categories.setFiltered(true);
        categories.enableControls();
    };
    // Both ways out restore the filter and the controls; the error is then passed on, so the
    // caller still learns that the save failed.
    try {
        m_items.ApplyUpdates(QString());
    } catch (...) {
        refilter();
        throw;
    }
    refilter();
}

// The dialog comes first, so a cancel leaves neither an empty item nor a needless category row
// behind.
void TfmProfColorTypes::AddRecord()
{
    TfmProfileColorItem dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    DataSet &categories = m_items.MainCDS();
    if (!categories.isActive())
        return;
    // An agency keeps the colours' category row only once it lists a colour.
    if (categories.isEmpty()) {
        // The category row goes in before the item that refers to it by number; bindColors then
        // sets up the item columns and order for the rows as they now stand.
        m_items.InsertKSPLookupCategory(TdmKSPLookupItemsClient::ProfileColorCategory, ColorCategoryName);
        bindColors();
    }
    m_items.InsertKSPLookupItem();
    DataSet &rows = m_items.LookupItemCDS();
    // Ties the new item to the colours' category by its number.
    rows.fieldByName(ColorItem::KSPLookupCat_LinkNo).setAsLargeInt(TdmKSPLookupItemsClient::ProfileColorCategory);
    rows.fieldByName(ColorItem::ItemValue)
        .setAsString(ProfileColorFuncs::EncodeProfileColor(dialog.ProfileColor(), dialog.ColorTitle()));
    rows.post();
    SetDataChanged(true);
}

// Works on the dataset's current row. An empty list returns before any field is read.
void TfmProfColorTypes::ModifyRecord()
{
    if (!hasColors())
        return;
    DataSet &rows = m_items.LookupItemCDS();
    QColor color;
    QString title;
    ProfileColorFuncs::DecodeProfileColor(rows.fieldByName(ColorItem::ItemValue).asString(), color, title);
    TfmProfileColorItem dialog(this);
    dialog.LoadColorDetails(color, title);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Edit mode begins only after the dialog is accepted, so a cancel has nothing to undo. Only
    // the encoded string changes; the category link stays.
    rows.edit();
    rows.fieldByName(ColorItem::ItemValue)
        .setAsString(ProfileColorFuncs::EncodeProfileColor(dialog.ProfileColor(), dialog.ColorTitle()));
    rows.post();
    SetDataChanged(true);
}

void TfmProfColorTypes::DeleteRecord()
{
    if (!hasColors())
        return;
    if (!MessagePresenter::instance().askYesNo(this, LookupString(QStringLiteral("TEXT_DELETE"), QStringLiteral("Delete?"))))
        return;
    // A failed delete is reported and returns before the data is marked as changed, so it does not
    // by itself give the window something to save.
    try {
        m_items.LookupItemCDS().deleteRow();
    } catch (const Exception &) {
        MessagePresenter::instance().showError(this, tr("Error Deleting record"));
        return;
    }
    SetDataChanged(true);
}
