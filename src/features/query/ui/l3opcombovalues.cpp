/*
 * Converts operator boxes and value lists into the query's stored values and back, matching each
 * text with the record number of a list item. An entry keeps its text beside the number, so it can
 * still be shown when its item has left the list.
 */
#include "features/query/ui/l3opcombovalues.h"

#include "features/query/ui/tfieldopbox.h"
#include "ui/opcombochecklist.h"

namespace L3OpComboValues {

void ToValue(const TOpComboCheckList &box, TabValues::OpCombo &value)
{
    value.clear();
    const bool checkList = box.Mode() == TComboCheckMode::ccmCheckListComboBox;
    value.mode = checkList ? 1 : 0;
    const QStringList texts = checkList ? TOpComboCheckList::ReadValueList(box.text())
                                        : (box.text().isEmpty() ? QStringList() : QStringList{box.text()});
    const LookupList &items = box.Items();
    for (const QString &text : texts) {
        qint64 recNo = 0;
        // The search ignores case and the first match wins: with an item Red numbered 5, the text
        // red is stored as red with 5, and a text that matches nothing keeps 0.
        for (qsizetype i = 0; i < items.count(); ++i)
            if (items.text(i).compare(text, Qt::CaseInsensitive) == 0) {
                recNo = items.object(i);
                break;
            }
        value.Add(text, recNo);
    }
}

void FromValue(const TabValues::OpCombo &value, TOpComboCheckList &box)
{
    const LookupList &items = box.Items();
    QStringList texts;
    for (const TabValues::OpCombo::Entry &entry : value.entries) {
        QString text = entry.text;
        const qsizetype at = entry.recNo > 0 ? items.indexOfObject(entry.recNo) : -1;
        if (at >= 0)
            text = items.text(at);
        // The stored mode decides, not the box's own: unquoted, a value such as A,B would read
        // back as two.
        if (value.mode == 1 && text.contains(u','))
            text = u'"' + text + u'"';
        texts << text;
    }
    box.setText(texts.join(u','));
}

void ToValue(const TFieldOpBox &box, TabValues::Op &value)
{
    value.op = box.GetFieldOp();
}

void FromValue(const TabValues::Op &value, TFieldOpBox &box)
{
    box.SetFieldOp(value.op);
}

} // namespace L3OpComboValues
