/*
 * Fills an operator list for a data kind and translates between its captions and TFieldOperation
 * values. The box stores no operator of its own: GetFieldOp works it out from the selected caption
 * and the items present, and SetFieldOp searches the items for one that resolves to the wanted
 * operator. The summary methods build on GetFieldOp to decide whether the criterion's value
 * belongs in the line.
 */
#include "features/query/ui/tfieldopbox.h"

#include <QPalette>

TBaseFieldOpBox::TBaseFieldOpBox(QWidget *parent)
    : QComboBox(parent)
{
}

TFieldOpBox::TFieldOpBox(QWidget *parent)
    : TBaseFieldOpBox(parent)
{
    setEditable(false);
    // Only the colour roles set here change; the highlight colours are taken from the palette as
    // it is at construction.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Highlight));
    colours.setColor(QPalette::Button, colours.color(QPalette::Highlight));
    colours.setColor(QPalette::Text, colours.color(QPalette::HighlightedText));
    colours.setColor(QPalette::ButtonText, colours.color(QPalette::HighlightedText));
    setPalette(colours);
    m_dataKind = dkCustom;
    SetDataKind(dkString);
}

QStringList TFieldOpBox::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list.append(itemText(i));
    return list;
}

void TFieldOpBox::SetDataKind(TDataKind kind)
{
    m_dataKind = kind;
    if (kind == dkCustom)
        return;
    // The caption is saved before clear() loses it. Index -1, not the blank item, results when
    // nothing was chosen or the new kind lacks the caption; GetFieldOp reads that as foNoOp.
    const QString current = currentIndex() >= 0 ? currentText() : QString();
    clear();
    addItem(QString());
    addItems(FieldOpBoxes::DataKindCaptions(kind));
    setCurrentIndex(current.isEmpty() ? -1 : findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

TFieldOperation TFieldOpBox::GetFieldOp() const
{
    if (currentIndex() < 0)
        return foNoOp;
    return FieldOpBoxes::CaptionToFieldOp(currentText(), items());
}

void TFieldOpBox::SetFieldOp(TFieldOperation op)
{
    const QStringList list = items();
    const QString equal = FieldOpBoxes::FieldOpCaption(foEqual);
    const QString notEqual = FieldOpBoxes::FieldOpCaption(foNotEqual);
    // The operator is swapped only if the list has neither the plain caption nor the "is from"
    // one. With just a blank and a caption that resolves to foInAny, foEqual becomes foInAny and
    // the loop below selects index 1.
    if (op == foEqual && !list.contains(equal) && !list.contains(FieldOpBoxes::IsFromCaption))
        op = foInAny;
    else if (op == foNotEqual && !list.contains(notEqual) && !list.contains(FieldOpBoxes::IsNotFromCaption))
        op = foNotInAny;
    for (int i = 0; i < list.size(); ++i) {
        // Captions are resolved against the whole list, just as in GetFieldOp, so what is set here
        // reads back as the same operator. foNoOp may match only the first item, so a later
        // caption that resolves to foNoOp is not selected by mistake.
        if (FieldOpBoxes::CaptionToFieldOp(list.at(i), list) == op && !(op == foNoOp && i > 0)) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(list.isEmpty() ? -1 : 0);
}

QString TFieldOpBox::Summarize(const QString &fieldName, const QString &value) const
{
    const TFieldOperation op = GetFieldOp();
    const QString caption = currentIndex() >= 0 ? currentText() : QString();
    // Both blank tests need no operand, so the line ends after the caption and `value` is ignored,
    // even when it is filled.
    if (op == foIsBlank || op == foIsNotBlank)
        return fieldName + u' ' + caption;
    return fieldName + u' ' + caption + u' ' + value;
}

QString TFieldOpBox::SummarizeRange(const QString &fieldName, const QString &value1, const QString &toStr,
                                    const QString &value2) const
{
    const TFieldOperation op = GetFieldOp();
    const QString caption = currentIndex() >= 0 ? currentText() : QString();
    if (op == foIsBlank || op == foIsNotBlank)
        return fieldName + u' ' + caption;
    return fieldName + u' ' + caption + u' ' + value1 + u' ' + toStr + u' ' + value2;
}

QString TFieldOpBox::SummarizeRangeFloat(const QString &fieldName, double value1, double value2,
                                         bool allowZero) const
{
    return FieldOpBoxes::SummarizeRangeFloatOp(GetFieldOp(), fieldName, value1, value2, allowZero);
}
