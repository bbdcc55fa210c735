#include "ui/editcontrols.h"

#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>

namespace EditControls {

namespace {

// Widgets whose children are their own workings, not controls of the form. A scroll area that holds a page
// (the body of a window smaller than its page) holds the form's own controls.
bool isComposite(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || (qobject_cast<const QAbstractScrollArea *>(widget) && !qobject_cast<const QScrollArea *>(widget));
}

/// The widgets below `parent` in its window, going below a widget only where `descend` says so.
template <typename Descend>
void collectBelow(const QWidget *parent, QList<QWidget *> &widgets, const Descend &descend)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        widgets << widget;
        if (descend(widget))
            collectBelow(widget, widgets, descend);
    }
}

/// Whether `control` has `color` set as its background in every group already.
bool hasBackground(const QWidget *control, const QColor &color)
{
    const QPalette &current = control->palette();
    const auto baseIs = [&current, &color](QPalette::ColorGroup group) {
        const QBrush &brush = current.brush(group, QPalette::Base);
        return current.isBrushSet(group, QPalette::Base) && brush.style() == Qt::SolidPattern && brush.color() == color;
    };
    return control->testAttribute(Qt::WA_SetPalette) && baseIs(QPalette::Active) && baseIs(QPalette::Inactive)
           && baseIs(QPalette::Disabled);
}

} // namespace

bool IsComponentOwner(const QObject *object)
{
    return object && (object->inherits("TfrmBase") || object->inherits("TfmBaseDlg"));
}

QWidget *OwnerOf(const QWidget *widget)
{
    for (QWidget *parent = widget ? widget->parentWidget() : nullptr; parent;
         parent = parent->parentWidget()) {
        if (IsComponentOwner(parent))
            return parent;
    }
    return nullptr;
}

QList<QWidget *> OwnedWidgets(const QWidget *owner)
{
    QList<QWidget *> widgets;
    if (owner)
        collectBelow(owner, widgets,
                     [](const QWidget *widget) { return !IsComponentOwner(widget) && !isComposite(widget); });
    return widgets;
}

QList<QWidget *> WidgetsInWindow(const QWidget *root)
{
    QList<QWidget *> widgets;
    if (root)
        collectBelow(root, widgets, [](const QWidget *) { return true; });
    return widgets;
}

bool IsEditControl(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QCheckBox *>(widget);
}

bool ConnectChanged(QWidget *control, QObject *context, std::function<void()> changed)
{
    auto call = [changed = std::move(changed)] { changed(); };
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QObject::connect(edit, &QLineEdit::textChanged, context, call);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        QObject::connect(memo, &QPlainTextEdit::textChanged, context, call);
    } else if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        QObject::connect(rich, &QTextEdit::textChanged, context, call);
    } else if (auto *dateTime = qobject_cast<QDateTimeEdit *>(control)) {
        QObject::connect(dateTime, &QDateTimeEdit::dateTimeChanged, context, call);
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        QObject::connect(spin, &QSpinBox::valueChanged, context, call);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(control)) {
        QObject::connect(doubleSpin, &QDoubleSpinBox::valueChanged, context, call);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, context, call);
        QObject::connect(combo, &QComboBox::editTextChanged, context, call);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        QObject::connect(check, &QCheckBox::stateChanged, context, call);
    } else {
        return false;
    }
    return true;
}

void SetReadOnly(QWidget *control, bool readOnly)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setReadOnly(readOnly);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setReadOnly(readOnly);
    else if (auto *rich = qobject_cast<QTextEdit *>(control))
        rich->setReadOnly(readOnly);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->setReadOnly(readOnly);
    else if (control)
        control->setEnabled(!readOnly);
}

bool IsReadOnly(const QWidget *control)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->isReadOnly();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return spin->isReadOnly();
    return control && !control->isEnabled();
}

void SetPalette(QWidget *control, const QPalette &palette)
{
    const QPalette &current = control->palette();
    if (control->testAttribute(Qt::WA_SetPalette) && current.resolveMask() == palette.resolveMask() && current == palette)
        return;
    control->setPalette(palette);
}

void SetBackground(QWidget *control, const QColor &color)
{
    SetBackgrounds({control}, color);
}

void SetBackgrounds(const QList<QWidget *> &controls, const QColor &color)
{
    // A form's controls mostly hold one palette: each palette met is coloured once, and every control
    // holding the same one (the same colours, set as explicitly) takes that copy.
    QPalette source;
    QPalette coloured;
    bool colouredOnce = false;
    for (QWidget *control : controls) {
        // Set already in every group: the same palette again would only cost its copy and compare.
        if (!control || hasBackground(control, color))
            continue;
        const QPalette &current = control->palette();
        const bool sameAsSource = colouredOnce && current.resolveMask() == source.resolveMask()
                                  && (current.isCopyOf(source) || current == source);
        if (!sameAsSource) {
            source = current;
            coloured = current;
            coloured.setColor(QPalette::Base, color);
            colouredOnce = true;
        }
        SetPalette(control, coloured);
    }
}

void ShowText(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text && !edit->isModified() && !edit->isUndoAvailable() && !edit->isRedoAvailable()
        && !edit->hasSelectedText() && edit->cursorPosition() == edit->text().size())
        return;
    edit->setText(text);
}

void FitToField(QLineEdit *edit, const Field *field)
{
    if (edit && field && isTextType(field->dataType()) && !isBlobType(field->dataType()) && field->size() > 0
        && edit->maxLength() != field->size())
        edit->setMaxLength(field->size());
}

QColor Background(const QWidget *control)
{
    return control ? control->palette().color(QPalette::Base) : QColor();
}

void SetOwnedBackgrounds(const QWidget *owner, const QColor &color)
{
    QList<QWidget *> edits = OwnedWidgets(owner);
    edits.removeIf(
        [](const QWidget *widget) { return !IsEditControl(widget) || qobject_cast<const QCheckBox *>(widget); });
    SetBackgrounds(edits, color);
}

void SetOwnedReadOnly(const QWidget *owner, bool readOnly)
{
    for (QWidget *widget : OwnedWidgets(owner)) {
        if (IsEditControl(widget))
            SetReadOnly(widget, readOnly);
    }
}

void SetComboColor(const QObject *caller, const QColor &color, QWidget *control)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo) {
        throw Exception(QStringLiteral("%1.SetControlColor does not support %2")
                            .arg(QString::fromLatin1(caller->metaObject()->className()),
                                 control ? QString::fromLatin1(control->metaObject()->className())
                                         : QStringLiteral("nil")));
    }
    if (combo->isEditable())
        SetBackground(combo, color);
}

} // namespace EditControls
