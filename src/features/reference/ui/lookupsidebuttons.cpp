/*
 * Gives a look-up window a button column by rearranging its layout once, and ties an hourglass
 * cursor to a scope. sideColumn finds the column again by its object name, so later buttons join
 * it instead of wrapping the grid a second time.
 */
#include "features/reference/ui/lookupsidebuttons.h"

#include "ui/tfmbaselookup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace {

const char *const SideColumnName = "lookupSideButtons";

/// The column of side buttons, made on first use: the grid and the column share the grid's row.
QVBoxLayout *sideColumn(TfmBaseLookup &form)
{
    if (auto *column = form.findChild<QVBoxLayout *>(QLatin1String(SideColumnName)))
        return column;
    auto *outer = qobject_cast<QVBoxLayout *>(form.layout());
    QTableView *grid = form.grdLookup();
    // Read before the grid is removed, since indexOf would not find it afterwards and the new row
    // must take the same place.
    const int at = outer->indexOf(grid);
    outer->removeWidget(grid);
    auto *row = new QHBoxLayout;
    row->addWidget(grid, 1);
    auto *column = new QVBoxLayout;
    column->setObjectName(QLatin1String(SideColumnName));
    column->addStretch();
    row->addLayout(column);
    outer->insertLayout(at, row, 1);
    return column;
}

} // namespace

QPushButton *AddLookupSideButton(TfmBaseLookup &form, const QString &caption, const QString &objectName)
{
    QVBoxLayout *column = sideColumn(form);
    auto *button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    // The last item is the stretch, which has to stay at the bottom: with two buttons the count is
    // 3 and the next goes in at 2.
    column->insertWidget(column->count() - 1, button);
    return button;
}

LookupBusyCursor::LookupBusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

LookupBusyCursor::~LookupBusyCursor()
{
    QApplication::restoreOverrideCursor();
}
