/*
 * Keeps a numeric tag on a control as a dynamic property, and saves the values of single controls
 * to a QDataStream and reads them back. Apart from the kind number in front of a combo box's
 * value, nothing in the stream tells what a value belongs to, so reading must repeat the order of
 * writing.
 */
#include "ui/controlstreams.h"

#include "ui/velorctl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QVariant>

namespace ControlStreams {
namespace {

const char *const kTagProperty = "Tag";

} // namespace

int ControlTag(const QObject *control)
{
    return control ? control->property(kTagProperty).toInt() : 0;
}

void SetControlTag(QObject *control, int tag)
{
    control->setProperty(kTagProperty, tag);
}

void WriteControlToStream(QDataStream &stream, const QCheckBox &box)
{
    stream << box.isChecked();
}

void ReadControlFromStream(QDataStream &stream, QCheckBox &box)
{
    bool checked = false;
    stream >> checked;
    box.setChecked(checked);
}

void WriteControlToStream(QDataStream &stream, const QComboBox &combo)
{
    if (!combo.isEditable())
        stream << qint32(2) << qint32(combo.currentIndex());
    else
        stream << qint32(1) << combo.currentText();
}

// Kind 3 carries the text first and the index after it, so the index is applied last.
void ReadControlFromStream(QDataStream &stream, QComboBox &combo)
{
    qint32 kind = 0;
    stream >> kind;
    if (kind == 1 || kind == 3) {
        QString text;
        stream >> text;
        combo.setCurrentText(text);
    }
    if (kind == 2 || kind == 3) {
        qint32 index = -1;
        stream >> index;
        // An index past the end of a shorter list clears the selection: 5 with 3 items becomes -1.
        combo.setCurrentIndex(index < combo.count() ? index : -1);
    }
}

void WriteControlToStream(QDataStream &stream, const TNumEdit &edit)
{
    stream << edit.text();
}

void ReadControlFromStream(QDataStream &stream, TNumEdit &edit)
{
    QString text;
    stream >> text;
    edit.setText(text);
}

} // namespace ControlStreams
