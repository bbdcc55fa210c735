#include "ui/textlengthguard.h"

#include "data/dataset/field.h"
#include "ui/fieldlink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

// QLineEdit's own maximum, which stands for "no limit".
constexpr int Unlimited = 32767;
// Long enough to be read; the next keystroke or click hides it sooner.
constexpr int NoticeMs = 10000;
// Marks a menu whose Paste the guard follows.
constexpr char WatchedProperty[] = "textLengthGuarded";

QString labelCaption(const QLabel *label)
{
    QString text = label->text();
    text.remove(u'&');
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

QString buddyCaption(const QLineEdit *edit)
{
    const QWidget *combo = qobject_cast<const QComboBox *>(edit->parentWidget());
    const QList<QLabel *> labels = edit->window()->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        const QWidget *buddy = label->buddy();
        if (buddy && (buddy == edit || (combo && buddy == combo)))
            return labelCaption(label);
    }
    return {};
}

QString formCaption(const QLineEdit *edit)
{
    const QWidget *field = qobject_cast<const QComboBox *>(edit->parentWidget()) ? edit->parentWidget() : edit;
    const QWidget *parent = field->parentWidget();
    const auto *form = parent ? qobject_cast<const QFormLayout *>(parent->layout()) : nullptr;
    if (!form)
        return {};
    const auto *label = qobject_cast<const QLabel *>(form->labelForField(const_cast<QWidget *>(field)));
    return label ? labelCaption(label) : QString();
}

// The label left of the edit in the grid that places it.
QString gridCaption(const QLineEdit *edit)
{
    QWidget *field = qobject_cast<const QComboBox *>(edit->parentWidget()) ? edit->parentWidget()
                                                                            : const_cast<QLineEdit *>(edit);
    const QWidget *parent = field->parentWidget();
    if (!parent)
        return {};
    const QList<QGridLayout *> grids = parent->findChildren<QGridLayout *>();
    for (const QGridLayout *grid : grids) {
        const int index = grid->indexOf(field);
        if (index < 0)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        const QLayoutItem *left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        const auto *label = left ? qobject_cast<const QLabel *>(left->widget()) : nullptr;
        return label ? labelCaption(label) : QString();
    }
    return {};
}

QString boundCaption(const QLineEdit *edit)
{
    const QWidget *editor = qobject_cast<const QComboBox *>(edit->parentWidget()) ? edit->parentWidget() : edit;
    const FieldLink *link = FieldLink::of(editor);
    const Field *field = link ? link->field() : nullptr;
    return field ? field->displayLabel() : QString();
}

bool limited(const QLineEdit *edit)
{
    return edit && edit->maxLength() < Unlimited && !edit->isReadOnly() && edit->isEnabled();
}

QLineEdit *typedEdit(QObject *watched)
{
    if (auto *edit = qobject_cast<QLineEdit *>(watched))
        return edit;
    // An editable combo box hands its keys to its edit itself.
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return nullptr;
}

// How many characters `edit` takes before it is full, the selection being replaced.
int room(const QLineEdit *edit)
{
    return edit->maxLength() - int(edit->text().size() - edit->selectedText().size());
}

QString typedText(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() ? text : QString();
}

QString clipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

// The Paste of an edit's standard menu: named so by newer Qt versions, else known by its caption.
QAction *pasteAction(const QMenu &menu)
{
    const QString caption = QLineEdit::tr("&Paste");
    const QList<QAction *> actions = menu.actions();
    for (QAction *action : actions) {
        if (action->objectName() == u"edit-paste" || action->text().section(u'\t', 0, 0) == caption)
            return action;
    }
    return nullptr;
}

// After the event that cut the text: the balloon's own watch hides it on the key that caused it.
// The balloon lies below the edit, often over the dialog's buttons: a click there goes through it to them.
void letClicksThroughTheBalloon()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible() && window->windowHandle())
            window->windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
    }
}

void tell(QLineEdit *edit, bool pasted)
{
    QPointer<QLineEdit> guarded(edit);
    QTimer::singleShot(0, edit, [guarded, pasted] {
        if (!guarded || !guarded->isVisible())
            return;
        QToolTip::showText(guarded->mapToGlobal(QPoint(0, guarded->height())),
                           TextLengthGuard::Notice(guarded, pasted), guarded, {}, NoticeMs);
        letClicksThroughTheBalloon();
    });
}

} // namespace

void TextLengthGuard::Install(QCoreApplication *application)
{
    if (!application || application->findChild<TextLengthGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new TextLengthGuard(application));
}

QString TextLengthGuard::FieldCaption(const QLineEdit *edit)
{
    if (!edit)
        return {};
    if (!edit->accessibleName().isEmpty())
        return edit->accessibleName();
    for (const auto &caption : {buddyCaption(edit), formCaption(edit), gridCaption(edit), boundCaption(edit)}) {
        if (!caption.isEmpty())
            return caption;
    }
    const QWidget *combo = qobject_cast<const QComboBox *>(edit->parentWidget());
    return combo ? combo->objectName() : edit->objectName();
}

QString TextLengthGuard::Notice(const QLineEdit *edit, bool pasted)
{
    const QString limit = tr("%1 holds at most %2 characters.").arg(FieldCaption(edit)).arg(edit->maxLength());
    return pasted ? tr("The pasted text was cut: %1").arg(limit) : limit;
}

bool TextLengthGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        // The context menu of an edit (its standard one is made for each use, as the edit's child).
        if (auto *menu = qobject_cast<QMenu *>(watched))
            watchMenu(*menu);
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    QLineEdit *edit = typedEdit(watched);
    if (!limited(edit))
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool pasted = key->matches(QKeySequence::Paste);
    const QString incoming = pasted ? clipboardText() : typedText(key);
    if (!incoming.isEmpty() && incoming.size() > room(edit))
        tell(edit, pasted);
    return false;
}

void TextLengthGuard::watchMenu(QMenu &menu)
{
    auto *edit = qobject_cast<QLineEdit *>(menu.parentWidget());
    QAction *paste = limited(edit) ? pasteAction(menu) : nullptr;
    if (!paste || menu.property(WatchedProperty).toBool())
        return;
    menu.setProperty(WatchedProperty, true);
    // Told at once, and again when a menu made for one use is gone: its going may take the balloon with it.
    connect(paste, &QAction::triggered, edit, [edit, menu = &menu, before = room(edit)] {
        if (clipboardText().size() <= before)
            return;
        tell(edit, true);
        connect(menu, &QObject::destroyed, edit, [edit] { tell(edit, true); });
    });
}
