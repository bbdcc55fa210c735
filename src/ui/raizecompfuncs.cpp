#include "raizecompfuncs.h"

#include "comboboxfuncs.h"

#include <QComboBox>
#include <QListWidget>

namespace RaizeCompFuncs {

void AutoCompleteComboExit(QComboBox *combo, bool noChangeEvent)
{
    if (combo && combo->isEditable() && combo->completer())
        ComboBoxFuncs::SelectComboItemByText(combo, combo->currentText(), noChangeEvent);
}

void SetAllCheckStates(QListWidget *list, Qt::CheckState state)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(state);
}

void InvertCheckStates(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        switch (item->checkState()) {
        case Qt::Unchecked:
            item->setCheckState(item->flags().testFlag(Qt::ItemIsUserTristate) ? Qt::PartiallyChecked
                                                                                : Qt::Checked);
            break;
        case Qt::Checked:
            item->setCheckState(Qt::Unchecked);
            break;
        case Qt::PartiallyChecked:
            item->setCheckState(Qt::Checked);
            break;
        }
    }
}

} // namespace RaizeCompFuncs
