/*
 * Shows the travel type rows of a shared client module in a lookup grid and lets the user rename a
 * type or move it to another category. LoadData fills the module and the category list,
 * arrangeColumns then shapes the dataset's fields, and the grid is bound after that. ModifyRecord
 * edits the current row through a dialog and marks the window as changed, and ApplyChanges sends
 * the cached rows.
 */
#include "features/settings/ui/tfmtraveltypes.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/tfmtraveltypedetail.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace TravelTypeCols = SettingsTables::TravelTypeCols;

TfmTravelTypes::TfmTravelTypes(TdmTravelTypeClient &types, bool syncCopy, QWidget *parent)
    : TfmBaseLookup(parent, syncCopy)
    , m_types(types)
{
    setObjectName(QStringLiteral("fmTravelTypes"));
    setWindowTitle(tr("Travel Types"));
    btnAdd()->setEnabled(false);
    btnDelete()->setEnabled(false);
    resize(560, 480);
}

TfmTravelTypes::~TfmTravelTypes()
{
    // The category names belong to this window's grid; the module outlives it.
    if (Field *category = m_types.MainCDS().findField(TravelTypeCols::TravelCategory_LinkNo))
        category->setOnGetText({});
}

void TfmTravelTypes::SetControlsEnabled(bool enabled)
{
    // The base class goes first, so that Add and Delete end up disabled whatever it has just set
    // for them.
    TfmBaseLookup::SetControlsEnabled(enabled);
    btnAdd()->setEnabled(false);
    btnDelete()->setEnabled(false);
}

void TfmTravelTypes::LoadData()
{
    m_types.PrepareQuery();
    m_types.LoadTravelTypes();
    m_types.GetTravelCats(m_categories);
    // Has to follow GetTravelCats, because the category callback takes a copy of m_categories.
    // Running it on every load gives the callback the fresh list.
    arrangeColumns();
    DataSet &rows = m_types.MainCDS();
    // The grid is bound once; later loads find its model in place and refresh it.
    if (!m_gridBound) {
        SetUpDataGrid(grdLookup(), rows);
        m_gridBound = true;
    } else if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model())) {
        model->refresh();
    }
    rows.first();
}

void TfmTravelTypes::arrangeColumns()
{
    DataSet &rows = m_types.MainCDS();
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    const auto show = [&rows](const QString &name, const QString &label, int width) {
        Field &field = rows.fieldByName(name);
        field.setVisible(true);
        field.setDisplayLabel(label);
        field.setDisplayWidth(width);
        return &field;
    };
    show(TravelTypeCols::TravelTypeNo, tr("Travel Type No."), 10)->setIndex(0);
    Field *category = show(TravelTypeCols::TravelCategory_LinkNo, tr("Travel Category"), 20);
    category->setIndex(1);
    category->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const NumberedTextList categories = m_categories;
    category->setOnGetText([categories](const Field &sender, QString &text, bool) {
        const qint64 number = sender.asLargeInt();
        text.clear();
        for (const NumberedText &each : categories) {
            // The null test keeps an empty link blank, even if a category had the number that
            // asLargeInt gives for null.
            if (!sender.isNull() && each.number == number) {
                text = each.text;
                return;
            }
        }
    });
    show(TravelTypeCols::TravelType, tr("Travel Type"), 25)->setIndex(2);
}

void TfmTravelTypes::ApplyChanges()
{
    m_types.ApplyUpdates(windowTitle());
}

void TfmTravelTypes::ModifyRecord()
{
    DataSet &rows = m_types.MainCDS();
    if (!rows.isActive() || rows.isEmpty())
        return;
    Field &category = rows.fieldByName(TravelTypeCols::TravelCategory_LinkNo);
    // A null category travels through the dialog as -1. If Category(stored) hands back -1, the
    // comparison below finds no change and the field stays null instead of receiving -1.
    const qint64 stored = category.isNull() ? -1 : category.asLargeInt();
    TfmTravelTypeDetail detail(this);
    detail.ShowType(rows.fieldByName(TravelTypeCols::TravelTypeNo).asLargeInt(),
                    rows.fieldByName(TravelTypeCols::TravelType).asString(), stored, m_categories);
    if (detail.exec() != QDialog::Accepted)
        return;
    rows.edit();
    rows.fieldByName(TravelTypeCols::TravelType).setAsString(detail.edTravelType->text().trimmed());
    // A type whose category is none of the list keeps it unless another is picked.
    if (const qint64 picked = detail.Category(stored); picked != stored)
        category.setAsLargeInt(picked);
    rows.post();
    SetDataChanged(true);
}
