#include "features/query/ui/morefieldinput.h"

#include "data/formattabargs.h"
#include "features/query/model/morefieldlistfuncs.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/validateballoonhint.h"
#include "platform/exception.h"
#include "ui/icombochecklist.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace {

const TMoreFieldsCat *categoryOf(const QObject *control, const TMoreFieldsCats &cats)
{
    return cats.GetMoreFieldCatByCategoryNo(MoreFieldCatNo(control));
}

QWidget *widgetSender(QObject *sender)
{
    auto *widget = qobject_cast<QWidget *>(sender);
    if (!widget)
        throw Exception(QStringLiteral("Sender is not QWidget"));
    return widget;
}

QComboBox *editableCombo(const QObject *object)
{
    auto *combo = qobject_cast<QComboBox *>(const_cast<QObject *>(object));
    return combo && combo->isEditable() ? combo : nullptr;
}

MoreFieldControlState stateOf(QObject *control)
{
    using Kind = MoreFieldControlState::Kind;
    if (const auto *checkList = dynamic_cast<const IComboCheckList *>(control)) {
        const bool list = checkList->Mode() == TComboCheckMode::ccmCheckListComboBox;
        return {list ? Kind::ValueList : Kind::SingleValue, checkList->checkListText(),
                checkList->checkListHasSelectedText(), checkList->checkListMaxLength()};
    }
    if (const QComboBox *combo = editableCombo(control)) {
        return {Kind::SingleValue, combo->currentText(), combo->lineEdit()->hasSelectedText(),
                combo->lineEdit()->maxLength()};
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return {Kind::SingleValue, edit->text(), edit->hasSelectedText(), edit->maxLength()};
    return {};
}

// The character a key press types, as the key filter judges it; none for keys
// that type nothing (arrows, Delete) and for Tab, which moves focus.
std::optional<QChar> typedChar(const QKeyEvent *event, const QWidget *control)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return std::nullopt;
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (qobject_cast<const QDialog *>(control->window()))
            return std::nullopt;
        return QChar(key == Qt::Key_Escape ? 27 : 13);
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && key >= Qt::Key_A
        && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    const QString text = event->text();
    if (text.isEmpty())
        return std::nullopt;
    return text.at(0);
}

} // namespace

void SetMoreFieldCatNo(QWidget *control, int catNo)
{
    control->setProperty(MoreFieldCatNoProperty, catNo);
}

int MoreFieldCatNo(const QObject *control)
{
    return control ? control->property(MoreFieldCatNoProperty).toInt() : 0;
}

void SetMoreFieldHint(QObject *Control, const TMoreFieldsCats &Cats)
{
    QWidget *widget = widgetSender(Control);
    const TMoreFieldsCat *cat = categoryOf(widget, Cats);
    if (!cat)
        return;
    const QString pattern = LookupString(QStringLiteral("StrMoreFieldHint"),
                                         QStringLiteral("Format Type: %1\r\nMax Length: %2"));
    const QString values = MoreFieldFormatTypeName(cat->FormatType()) + u'\t' + QString::number(cat->MaxLength());
    widget->setToolTip(FormatTabArgs(pattern + QStringLiteral("\r\n"), values));
}

void ShowMoreFieldFormatHint(QWidget *Control)
{
    QWidget *owner = ValidateBalloonHint::ownerOf(Control);
    // One balloon per parent: a validation balloon already there serves as the format balloon.
    ValidateBalloonHint *balloon = ValidateBalloonHint::find(owner, ValidateBalloonHint::MoreFieldFormatTag);
    if (!balloon)
        balloon = ValidateBalloonHint::find(owner);
    if (!balloon)
        balloon = new ValidateBalloonHint(owner);
    balloon->setTag(ValidateBalloonHint::MoreFieldFormatTag);
    balloon->setTitle(LookupString(QStringLiteral("StrMoreFieldFormatting"), QStringLiteral("More Field Formatting")));
    balloon->setDescription(Control->toolTip());
    balloon->showAt(Control);
}

void MoreFieldKeyPress(QObject *Sender, const TMoreFieldsCats &Cats, QChar &Key)
{
    QWidget *widget = widgetSender(Sender);
    const TMoreFieldsCat *cat = categoryOf(widget, Cats);
    if (!cat || IsMoreFieldKeyAccepted(*cat, stateOf(widget), Key))
        return;
    Key = QChar(0);
    ShowMoreFieldFormatHint(widget);
}

bool IsMoreFieldControl(const QObject *Sender)
{
    return dynamic_cast<const IComboCheckList *>(Sender) || editableCombo(Sender)
        || qobject_cast<const QLineEdit *>(Sender);
}

void MoreFieldExit(QObject *Sender, const TMoreFieldsCats &Cats)
{
    if (!IsMoreFieldControl(Sender)) {
        const QString className =
            Sender ? QString::fromLatin1(Sender->metaObject()->className()) : QStringLiteral("null");
        throw Exception(QStringLiteral("Sender (") + className + QStringLiteral(") is not supported."));
    }
    auto *widget = static_cast<QWidget *>(Sender);
    const TMoreFieldsCat *cat = categoryOf(widget, Cats);
    if (!cat)
        return;
    const int formatType = cat->FormatType();

    if (auto *checkList = dynamic_cast<IComboCheckList *>(Sender)) {
        if (checkList->Mode() == TComboCheckMode::ccmCheckListComboBox) {
            checkList->setCheckListText(
                RepairMoreFieldValueList(formatType, checkList->checkListText(), cat->MaxLength()));
            return;
        }
        const MoreFieldRepair repair = RepairMoreFieldText(formatType, checkList->checkListText(), 0);
        if (repair.refused) {
            checkList->setCheckListText(repair.text);
            ShowMoreFieldFormatHint(widget);
        }
        return;
    }
    if (QComboBox *combo = editableCombo(Sender)) {
        // Qt's line edit already cuts a longer text as it is set; the cut here is a guard.
        const MoreFieldRepair repair =
            RepairMoreFieldText(formatType, combo->currentText(), combo->lineEdit()->maxLength());
        if (repair.refused) {
            combo->setEditText(repair.text);
            ShowMoreFieldFormatHint(widget);
        }
        return;
    }
    auto *edit = static_cast<QLineEdit *>(widget);
    // The edit's own maximum length keeps longer input out; only the format is checked.
    const MoreFieldRepair repair = RepairMoreFieldText(formatType, edit->text(), 0);
    if (repair.refused) {
        edit->setText(repair.text);
        ShowMoreFieldFormatHint(widget);
    }
}

MoreFieldInputFilter::MoreFieldInputFilter(const TMoreFieldsCats &cats, QObject *parent)
    : QObject(parent)
    , m_cats(&cats)
{
}

void MoreFieldInputFilter::install(QWidget *control)
{
    if (!IsMoreFieldControl(control)) {
        MoreFieldExit(control, *m_cats); // throws the unsupported-sender error
        return;
    }
    control->installEventFilter(this);
}

bool MoreFieldInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A combo box made a drop-down list after install is no longer filtered.
    if (!IsMoreFieldControl(watched))
        return QObject::eventFilter(watched, event);
    auto *control = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const std::optional<QChar> typed = typedChar(static_cast<QKeyEvent *>(event), control);
        if (typed) {
            QChar key = *typed;
            MoreFieldKeyPress(control, *m_cats, key);
            if (key.isNull())
                return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Only leaving for another control of the window counts, not a popup or another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            MoreFieldExit(control, *m_cats);
    }
    return QObject::eventFilter(watched, event);
}
