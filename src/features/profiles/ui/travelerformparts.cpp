/*
 * Helpers that carry values between a dataset row and edit controls, and that fill combos and
 * build list captions. Empty input is stored as null and null is read back as empty text, so both
 * directions agree.
 */
#include "features/profiles/ui/travelerformparts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/hyperlabel.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QDateTime>

namespace TravelerForm {

QString Text(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

QString TextOf(const DataSet &rows, const char *column)
{
    const Field *field = rows.findField(QString::fromLatin1(column));
    return field && !field->isNull() ? field->asString() : QString();
}

void PutText(DataSet &rows, const QString &column, const QString &value)
{
    Field &field = rows.fieldByName(column);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

void PutDate(DataSet &rows, const QString &column, TVlDateEdit *edit)
{
    Field &field = rows.fieldByName(column);
    // Blank text means no date, whatever Date() would still return.
    const QDate date = edit->text().trimmed().isEmpty() ? QDate() : edit->Date();
    // A null QTime gives midnight of that day.
    if (date.isValid())
        field.setValue(QDateTime(date, QTime()));
    else
        field.clear();
}

void ForceComboText(QComboBox *combo, const QString &text)
{
    // MatchFixedString ignores case, so "window" selects an item "Window". An unlisted text leaves
    // a combo that isn't editable without a selection.
    const int at = combo->findText(text, Qt::MatchFixedString);
    if (at >= 0)
        combo->setCurrentIndex(at);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1);
}

void Refill(QComboBox *combo, const QStringList &items)
{
    // Read before clear(), which would lose it.
    const QString current = combo->currentText();
    combo->clear();
    combo->addItems(items);
    ForceComboText(combo, current);
}

QLabel *ListCaptions::make(QWidget *parent, const char *name, const QString &text, int list) const
{
    auto *label = new THyperLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    label->SetBufferID(list);
    // The callback is copied into the label, which may therefore outlive this ListCaptions.
    label->SetOnMasterReturn([returned = returned](THyperLabel *sender, QStringList &) {
        if (returned)
            returned(sender->BufferID());
    });
    if (controller)
        label->SetMasterControler(controller);
    return label;
}

} // namespace TravelerForm
