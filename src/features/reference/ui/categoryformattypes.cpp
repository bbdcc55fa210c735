/*
 * Translates the numbers in FORMATTYPE and MAXLENGTH into what dialogs and grids show. The combo
 * box items carry the type number as data, so Select and Selected go by number and not by
 * position. The two text functions fit a field's text handler, and ReleaseColumns takes such
 * handlers off again.
 */
#include "features/reference/ui/categoryformattypes.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/morefieldlistfuncs.h"
#include "platform/exception.h"

#include <QComboBox>
#include <QSpinBox>

namespace CategoryFormatTypes {

void Fill(QComboBox *list)
{
    list->clear();
    for (int type = 1; type <= 4; ++type)
        list->addItem(MoreFieldFormatTypeName(type), type);
}

QComboBox *NewFormatList()
{
    auto *list = new QComboBox;
    list->setObjectName(QStringLiteral("cmbFormatType"));
    Fill(list);
    return list;
}

QSpinBox *NewLengthBox()
{
    auto *box = new QSpinBox;
    box->setObjectName(QStringLiteral("edtMaxLength"));
    box->setRange(1, FullLength);
    box->setValue(FullLength);
    return box;
}

void Select(QComboBox *list, int formatType)
{
    list->setCurrentIndex(list->findData(formatType));
}

int Selected(const QComboBox *list)
{
    // 0 cannot be mistaken for a format, as the items carry 1 to 4.
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

void FormatTypeText(const Field &sender, QString &text, bool)
{
    if (sender.isNull()) {
        text.clear();
        return;
    }
    try {
        text = MoreFieldFormatTypeName(sender.asInteger());
    } catch (const Exception &error) {
        text = error.message();
    }
}

void MaxLengthText(const Field &sender, QString &text, bool)
{
    const int length = sender.isNull() ? 0 : sender.asInteger();
    // A stored 0 or null shows 80, a stored 25 shows 25.
    text = QString::number(length == 0 ? FullLength : length);
}

void ReleaseColumns(DataSet &rows)
{
    if (!rows.isActive())
        return;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        rows.field(i).setOnGetText({});
        rows.field(i).setVisible(true);
    }
}

} // namespace CategoryFormatTypes
