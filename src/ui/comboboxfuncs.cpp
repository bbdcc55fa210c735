/*
 * Fills combo boxes and finds their entries by text, ignoring case. Both selecting functions share
 * one helper, which needs a full match, while ItemNamedByText also accepts the beginning of a
 * name. No state is kept outside the combo box.
 */
#include "comboboxfuncs.h"

#include "util/lookuplist.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

int matchingItem(const QComboBox *combo, const QString &text)
{
    int candidate = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            candidate = i;
            break;
        }
    }
    if (candidate < 0 || combo->itemText(candidate) == text)
        return candidate;
    // Entries differing only in case are searched for the exact spelling as long as they follow
    // each other: in "abc", "ABC", "x" the text "ABC" gives 1, while in "abc", "x", "ABC" it gives
    // 0.
    for (int i = candidate + 1; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (item.compare(text, Qt::CaseInsensitive) != 0)
            break;
        if (item == text)
            return i;
    }
    return candidate;
}

void selectByText(QComboBox *combo, const QString &text, bool noChangeEvent)
{
    const int index = matchingItem(combo, text);
    {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
        // Index -1 has emptied the edit field, so the unlisted text goes in afterwards.
        if (index < 0 && combo->isEditable())
            combo->setEditText(text);
    }
    // With signals blocked above, a change is reported only when the entry found is spelled
    // differently: "abc" selecting "ABC" emits "ABC", an exact or missing match emits nothing.
    if (!noChangeEvent && index >= 0 && !text.trimmed().isEmpty() && combo->itemText(index) != text)
        emit combo->currentTextChanged(combo->currentText());
}

} // namespace

namespace ComboBoxFuncs {

void SelectComboItemByText(QComboBox *combo, const QString &text, bool noChangeEvent)
{
    selectByText(combo, text, noChangeEvent);
}

void SetComboTextByItem(QComboBox *combo, const QString &text, bool noChangeEvent)
{
    selectByText(combo, text, noChangeEvent);
}

void LoadComboItems(QComboBox *combo, const QStringList &items, int maxLength, bool allowEdit)
{
    // Must come first: lineEdit() and completer() are null while the combo box is not editable.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength >= 1 ? maxLength : 32767);
    combo->lineEdit()->setReadOnly(!allowEdit);
    combo->clear();
    for (const QString &item : items)
        combo->addItem(maxLength >= 1 ? item.left(maxLength) : item);
    combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void AddLookupItems(QComboBox *combo, const LookupList &items)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    if (!model || combo->modelColumn() != 0) {
        for (const LookupList::Item &item : items)
            combo->addItem(item.text, item.object);
        return;
    }
    // Appending all rows at once makes the model announce one insertion instead of one per item;
    // the model then owns the rows.
    QList<QStandardItem *> rows;
    rows.reserve(items.count());
    for (const LookupList::Item &item : items) {
        auto *row = new QStandardItem(item.text);
        row->setData(item.object, Qt::UserRole);
        rows.append(row);
    }
    if (!rows.isEmpty())
        model->invisibleRootItem()->appendRows(rows);
}

int ItemNamedByText(const QComboBox *combo)
{
    const QString typed = combo->currentText().trimmed();
    if (typed.isEmpty())
        return -1;
    const auto startsWithTyped = [&](int index) {
        const QString name = combo->itemText(index).trimmed();
        return !name.isEmpty() && name.startsWith(typed, Qt::CaseInsensitive);
    };
    int starting = -1;
    int startingCount = 0;
    for (int i = 0; i < combo->count(); ++i) {
        if (!startsWithTyped(i))
            continue;
        if (combo->itemText(i).trimmed().compare(typed, Qt::CaseInsensitive) == 0)
            return i;
        starting = i;
        ++startingCount;
    }
    // No full name matched: with "Ann" and "Anna", typing "an" gives the current entry if it is
    // one of them, else -1, as two names fit.
    if (combo->currentIndex() >= 0 && startsWithTyped(combo->currentIndex()))
        return combo->currentIndex();
    return startingCount == 1 ? starting : -1;
}

} // namespace ComboBoxFuncs
