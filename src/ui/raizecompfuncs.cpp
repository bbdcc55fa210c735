/*
 * Settles the text of auto-complete combos, sets or inverts the check marks of a list, and gives
 * an edit the same look in its active, inactive and disabled states. The functions keep no state
 * of their own and work directly on the widget passed in.
 */
#include "raizecompfuncs.h"

#include "comboboxfuncs.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>

namespace RaizeCompFuncs {

void AutoCompleteComboExit(QComboBox *combo, bool noChangeEvent)
{
    if (combo && combo->isEditable() && combo->completer())
        ComboBoxFuncs::SelectComboItemByText(combo, combo->currentText(), noChangeEvent);
}

void SetAllCheckStates(QListWidget *list, Qt::CheckState state)
{
    // `list` must not be null here or in InvertCheckStates; the other two functions accept null.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(state);
}

void InvertCheckStates(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        switch (item->checkState()) {
        case Qt::Unchecked:
            // A three-state item returns to its start after three calls, a two-state item after
            // two.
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

void KeepEditColors(QLineEdit *edit)
{
    if (!edit)
        return;
    edit->setProperty(KeepButtonsProperty, true);
    // This is a copy, so the colours take effect only with setPalette below. The active colours
    // are the source and stay unchanged.
    QPalette palette = edit->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Highlight}) {
        const QColor normal = palette.color(QPalette::Active, role);
        palette.setColor(QPalette::Inactive, role, normal);
        palette.setColor(QPalette::Disabled, role, normal);
    }
    edit->setPalette(palette);
    for (QAction *button : edit->actions())
        button->setVisible(true);
}

} // namespace RaizeCompFuncs
