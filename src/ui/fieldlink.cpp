#include "ui/fieldlink.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

bool fieldChecked(const Field &field)
{
    if (field.isNull())
        return false;
    if (field.dataType() == ftBoolean)
        return field.asBoolean();
    if (isTextType(field.dataType()))
        return field.asString().compare(Yes, Qt::CaseInsensitive) == 0;
    return field.asLargeInt() != 0;
}

void writeChecked(Field &field, bool checked)
{
    if (field.dataType() == ftBoolean)
        field.setAsBoolean(checked);
    else if (isTextType(field.dataType()))
        field.setAsString(checked ? Yes : No);
    else
        field.setAsLargeInt(checked ? 1 : 0);
}

bool itemsCarryData(const QComboBox *combo)
{
    return combo->count() > 0 && combo->itemData(0).isValid();
}

int comboIndexOf(const QComboBox *combo, const Field &field)
{
    if (field.isNull())
        return -1;
    if (!itemsCarryData(combo))
        return combo->findText(field.asString());
    const QString value = field.asString();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString() == value)
            return i;
    }
    return -1;
}

bool isDateOnly(const Field &field)
{
    return field.dataType() == ftDate;
}

} // namespace

FieldLink::FieldLink(QWidget *editor, DataSet &dataSet, const QString &fieldName)
    : QObject(editor)
    , m_editor(editor)
    , m_dataSet(&dataSet)
    , m_fieldName(fieldName)
{
    EditControls::ConnectChanged(editor, this, [this] {
        if (!m_showing)
            userChanged();
    });
    // A line edit reports leaving (and Enter) itself; text edits are watched for it.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        connect(edit, &QLineEdit::editingFinished, this, &FieldLink::tryWrite);
    else
        editor->installEventFilter(this);
    dataSet.addObserver(this);
    refresh();
}

Field *FieldLink::field() const
{
    return m_dataSet->isActive() ? m_dataSet->findField(m_fieldName) : nullptr;
}

void FieldLink::updateRecord()
{
    if (m_modified)
        write();
}

void FieldLink::refresh()
{
    m_modified = false;
    show(field());
}

FieldLink *FieldLink::of(const QWidget *editor)
{
    return editor ? editor->findChild<FieldLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void FieldLink::updateRecords(const QWidget *root)
{
    if (!root)
        return;
    const QList<FieldLink *> links = root->findChildren<FieldLink *>();
    for (FieldLink *link : links)
        link->updateRecord();
}

bool FieldLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        tryWrite();
    return QObject::eventFilter(watched, event);
}

void FieldLink::dataChanged(DataSet &)
{
    refresh();
}

void FieldLink::rowEdited(DataSet &, const Field *edited)
{
    if (m_writing)
        return;
    if (!edited) {
        // Posted or cancelled: the field holds the row's value again.
        refresh();
    } else if (!m_modified && edited->fieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0) {
        show(edited);
    }
}

void FieldLink::cursorMoved(DataSet &)
{
    refresh();
}

void FieldLink::stateChanged(DataSet &dataSet)
{
    if (!m_modified || dataSet.state() == DataSetState::Browse
        || dataSet.state() == DataSetState::Inactive)
        refresh();
}

void FieldLink::userChanged()
{
    if (!field())
        return;
    m_modified = true;
    try {
        if (m_dataSet->state() == DataSetState::Browse)
            m_dataSet->edit();
    } catch (const Exception &error) {
        emit writeFailed(error.message());
    }
    emit edited();
    if (writesAtOnce())
        tryWrite();
}

void FieldLink::tryWrite()
{
    if (!m_modified)
        return;
    try {
        write();
    } catch (const Exception &error) {
        emit writeFailed(error.message());
    }
}

void FieldLink::write()
{
    Field *target = field();
    if (!target)
        return;
    if (m_dataSet->state() == DataSetState::Browse)
        m_dataSet->edit();
    m_writing = true;
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_writing};

    if (auto *check = qobject_cast<QCheckBox *>(m_editor)) {
        writeChecked(*target, check->isChecked());
    } else if (auto *combo = qobject_cast<QComboBox *>(m_editor)) {
        if (combo->isEditable())
            target->setAsString(combo->currentText());
        else if (combo->currentIndex() < 0)
            target->clear();
        else if (itemsCarryData(combo))
            target->setValue(combo->currentData());
        else
            target->setAsString(combo->currentText());
    } else if (auto *dateTime = qobject_cast<QDateTimeEdit *>(m_editor)) {
        if (dateTime->dateTime() == dateTime->minimumDateTime())
            target->clear();
        else if (isDateOnly(*target))
            target->setValue(dateTime->date());
        else
            target->setAsDateTime(dateTime->dateTime());
    } else if (auto *spin = qobject_cast<QSpinBox *>(m_editor)) {
        target->setAsLargeInt(spin->value());
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(m_editor)) {
        target->setAsString(QString::number(doubleSpin->value(), 'f', doubleSpin->decimals()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(m_editor)) {
        target->setAsString(edit->text());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(m_editor)) {
        target->setAsString(memo->toPlainText());
    } else if (auto *rich = qobject_cast<QTextEdit *>(m_editor)) {
        target->setAsString(rich->toPlainText());
    }
    m_modified = false;
}

void FieldLink::show(const Field *source)
{
    m_showing = true;
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_showing};

    const QString text = source ? source->text() : QString();
    if (auto *check = qobject_cast<QCheckBox *>(m_editor)) {
        check->setChecked(source && fieldChecked(*source));
    } else if (auto *combo = qobject_cast<QComboBox *>(m_editor)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(source ? comboIndexOf(combo, *source) : -1);
    } else if (auto *dateTime = qobject_cast<QDateTimeEdit *>(m_editor)) {
        if (dateTime->specialValueText().isEmpty())
            dateTime->setSpecialValueText(QStringLiteral(" "));
        if (!source || source->isNull())
            dateTime->setDateTime(dateTime->minimumDateTime());
        else if (isDateOnly(*source))
            dateTime->setDate(source->value().toDate());
        else {
            // Held as wall-clock fields; shown as the same wall-clock time.
            const QDateTime held = source->asDateTime();
            dateTime->setDateTime(QDateTime(held.date(), held.time()));
        }
    } else if (auto *spin = qobject_cast<QSpinBox *>(m_editor)) {
        spin->setValue(source ? int(source->asLargeInt()) : 0);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(m_editor)) {
        doubleSpin->setValue(source ? source->asFloat() : 0.0);
    } else if (auto *edit = qobject_cast<QLineEdit *>(m_editor)) {
        EditControls::FitToField(edit, source);
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(m_editor)) {
        memo->setPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(m_editor)) {
        rich->setPlainText(text);
    }
}

bool FieldLink::writesAtOnce() const
{
    return !qobject_cast<QLineEdit *>(m_editor) && !qobject_cast<QPlainTextEdit *>(m_editor)
        && !qobject_cast<QTextEdit *>(m_editor);
}
