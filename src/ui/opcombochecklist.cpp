/*
 * Lets the user fill a line edit from a list, with one value from a popup or several values
 * checked in a dialog. The items live in m_items and the text holds what is chosen; both windows
 * are filled from these when opened and write back through takeListItem and ApplyCheckList. Keys
 * reach eventFilter while the popup's list has the focus, and keyPressEvent while the edit has it.
 * The windows are tracked by QPointers, which turn null when Qt deletes them.
 */
#include "opcombochecklist.h"
#include "ui/standardicons.h"

#include "util/valuelisttext.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int ReopenGuardMs = 500;

// Global position for a window of `size` under `box`. It flips above the box when it would pass
// the screen's bottom: a box at y 1000, 24 high, with a 200 high window and a bottom of 1079 gives
// 1224, so y becomes 800. When it would pass the right edge it is aligned with the box's right
// side, provided that does not start left of the screen.
QPoint placeBelow(const QWidget *box, const QSize &size)
{
    QPoint pos = box->mapToGlobal(QPoint(0, box->height()));
    if (const QScreen *screen = box->screen()) {
        const QRect area = screen->availableGeometry();
        if (pos.y() + size.height() > area.bottom())
            pos.setY(box->mapToGlobal(QPoint(0, 0)).y() - size.height());
        const int rightAligned = box->mapToGlobal(QPoint(box->width(), 0)).x() - size.width();
        if (pos.x() + size.width() > area.right() && rightAligned >= area.left())
            pos.setX(rightAligned);
    }
    return pos;
}

} // namespace

TOpComboCheckList::TOpComboCheckList(QWidget *parent)
    : QLineEdit(parent)
{
    m_arrow = addAction(StandardIcon(this, QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_checkButton = addAction(StandardIcon(this, QStyle::SP_DialogApplyButton), QLineEdit::TrailingPosition);
    connect(m_arrow, &QAction::triggered, this, &TOpComboCheckList::DropDownArrow);
    connect(m_checkButton, &QAction::triggered, this, &TOpComboCheckList::ShowCheckList);
    // Must come after both addAction calls, since applyButtons uses the two actions unchecked.
    applyButtons();
}

TOpComboCheckList::~TOpComboCheckList()
{
    // An open popup has to go while the members still exist: its destroyed signal runs the lambda
    // that starts m_closedAt, and leaving it to the base class's deletion of children would be too
    // late.
    delete m_window;
}

QStringList TOpComboCheckList::ReadValueList(const QString &text)
{
    return ValueListText::Split(text);
}

QString TOpComboCheckList::WriteValueList(const QStringList &values)
{
    return ValueListText::Join(values);
}

void TOpComboCheckList::applyButtons()
{
    const bool combo = m_mode == TComboCheckMode::ccmComboBox;
    m_arrow->setVisible(!m_readOnly && combo);
    m_checkButton->setVisible(!m_readOnly && !combo);
    // A list-only box blocks typing but keeps its button, so values can still be picked; a
    // read-only box loses the button as well.
    setReadOnly(m_readOnly || m_style == TOpComboCheckStyle::occsListOnly);
}

void TOpComboCheckList::SetMode(TComboCheckMode mode)
{
    m_mode = mode;
    applyButtons();
}

void TOpComboCheckList::SetItems(const LookupList &items)
{
    // `items` must not be this box's own Items(), which would be emptied before the loop reads it.
    m_items.clear();
    for (const LookupList::Item &item : items)
        m_items.add(item.text, item.object);
}

void TOpComboCheckList::SetStyle(TOpComboCheckStyle style)
{
    m_style = style;
    applyButtons();
}

void TOpComboCheckList::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    applyButtons();
}

void TOpComboCheckList::SetMaxDropDownWidth(int width)
{
    // Compared with the box's width at the time of the call: for a box 120 wide, 100 is stored as
    // 0 and 200 as 200.
    m_maxDropDownWidth = width < this->width() ? 0 : width;
}

int TOpComboCheckList::ItemIndex() const
{
    // The stored index survives a switch to check-list mode and shows again when combo mode
    // returns.
    return m_mode == TComboCheckMode::ccmCheckListComboBox ? -1 : m_itemIndex;
}

void TOpComboCheckList::SetItemIndex(int index)
{
    if (m_mode == TComboCheckMode::ccmComboBox)
        m_itemIndex = index;
}

bool TOpComboCheckList::GetItemChecked(int index) const
{
    return index >= 0 && index < m_items.count() && ReadValueList(text()).contains(m_items.text(index));
}

QStringList TOpComboCheckList::orderedItemTexts() const
{
    // Sorts a copy, so m_items keeps its own order. The popup and the key stepping both use this
    // order, which keeps list rows and text indexes in step.
    QStringList texts = m_items.texts();
    if (m_sorted)
        texts.sort(Qt::CaseInsensitive);
    return texts;
}

int TOpComboCheckList::itemOfText() const
{
    return orderedItemTexts().indexOf(text());
}

// --- combo mode -------------------------------------------------------------

void TOpComboCheckList::DropDownArrow()
{
    // Clicking the arrow while the list is open first makes Qt close the popup, and then triggers
    // the arrow. Without this check that one click would open the list again.
    if (m_closedAt.isValid() && m_closedAt.elapsed() < ReopenGuardMs)
        return;
    if (m_window) {
        closeDropDown();
        return;
    }
    m_window = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->setFont(font());
    m_list = new QListWidget(m_window);
    // Needed for itemEntered to fire while no mouse button is held, so the current row follows the
    // pointer.
    m_list->setMouseTracking(true);
    m_list->addItems(orderedItemTexts());
    m_list->setCurrentRow(itemOfText());
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemEntered, m_list, [list = m_list.data()](QListWidgetItem *item) {
        list->setCurrentItem(item);
    });
    connect(m_list, &QListWidget::itemClicked, this, [this] { takeListItem(true); });
    // Also covers a popup that Qt closes by itself on an outside click, where closeDropDown is not
    // called.
    connect(m_window, &QObject::destroyed, this, [this] { m_closedAt.start(); });

    // Between 1 and 8 rows are shown: 12 items of 18 pixels with a frame of 1 give 8 * 18 + 2 =
    // 146. An empty list has a row hint of -1, hence the inner qMax.
    const int rows = qMax(1, qMin(int(m_list->count()), 8));
    const int height = rows * qMax(1, m_list->sizeHintForRow(0)) + 2 * m_list->frameWidth();
    int width = this->width();
    if (m_autoAdjust) {
        width = qMax(width, m_list->sizeHintForColumn(0) + 8
                                + (m_list->count() > rows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0));
        if (m_maxDropDownWidth > 0)
            width = qMin(width, m_maxDropDownWidth);
    }
    m_window->resize(width, height);
    m_list->resize(width, height);
    m_window->move(placeBelow(this, m_window->size()));
    m_window->show();
    // Sends the keys to the list, where eventFilter handles them.
    m_list->setFocus();
}

void TOpComboCheckList::closeDropDown()
{
    // WA_DeleteOnClose deletes the popup later, from the event loop, so this can run inside one of
    // the list's own signals or events. Clearing the pointers at once makes the box count as
    // closed already.
    if (m_window)
        m_window->close();
    m_window = nullptr;
    m_list = nullptr;
    m_closedAt.start();
}

void TOpComboCheckList::takeListItem(bool close)
{
    // Without a current row the text stays as it is, but the popup can still be closed.
    if (m_list && m_list->currentItem()) {
        setText(m_list->currentItem()->text());
        m_itemIndex = m_list->currentRow();
        selectAll();
    }
    if (close)
        closeDropDown();
}

bool TOpComboCheckList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
            if (key->modifiers() & Qt::AltModifier) {
                closeDropDown();
                return true;
            }
            m_list->setCurrentRow(qMax(0, m_list->currentRow() - 1));
            takeListItem(false);
            return true;
        case Qt::Key_Down:
            // In an empty list this gives row -1, no current item, and takeListItem leaves the
            // text alone. Otherwise the text follows each step while the list stays open.
            m_list->setCurrentRow(qMin(m_list->count() - 1, m_list->currentRow() + 1));
            takeListItem(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            takeListItem(true);
            return true;
        case Qt::Key_Escape:
            closeDropDown();
            return true;
        default:
            break;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void TOpComboCheckList::keyPressEvent(QKeyEvent *event)
{
    if (m_mode != TComboCheckMode::ccmComboBox) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QStringList items = orderedItemTexts();
    const int current = items.indexOf(text());
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_window) {
            closeDropDown();
            return;
        }
        break;
    case Qt::Key_Up:
        if (!items.isEmpty()) {
            // A text that matches no item has index -1, so Up and Down both start at the first
            // item. At either end the step stops without wrapping round.
            setText(items.at(current <= 0 ? 0 : current - 1));
            selectAll();
        }
        return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            DropDownArrow();
            return;
        }
        if (!items.isEmpty() && current < items.size() - 1) {
            setText(items.at(current < 0 ? 0 : current + 1));
            selectAll();
        }
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
    // Typing moves the open list to the matching item, or clears its current row when none
    // matches.
    if (m_list)
        m_list->setCurrentRow(items.indexOf(text()));
}

void TOpComboCheckList::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Opening the list takes the focus from the edit too; the popup is then the active one and
    // must stay open.
    if (m_window && !m_window->isActiveWindow() && QApplication::activePopupWidget() != m_window)
        closeDropDown();
}

// --- check-list mode ----------------------------------------------------------

std::unique_ptr<QDialog> TOpComboCheckList::BuildCheckListWindow()
{
    auto window = std::make_unique<QDialog>(this, Qt::Tool);
    window->setFont(font());
    // Belongs to the returned dialog, so m_checkList turns null when the caller lets the dialog
    // go. ApplyCheckList must run before that.
    m_checkList = new QListWidget(window.get());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window.get());
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, window.get(), &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(m_checkList, 1);
    layout->addWidget(buttons);

    QStringList values = ReadValueList(text().trimmed());
    if (m_sorted)
        values.sort(Qt::CaseInsensitive);
    const auto addEntry = [this](const QString &entryText, qint64 object, bool checked, int row) {
        auto *entry = new QListWidgetItem(entryText);
        entry->setData(Qt::UserRole, object);
        // Without ItemIsEnabled the user cannot toggle the entry, though it still shows as checked
        // when its value is in the text.
        entry->setFlags(object == DisabledObject ? Qt::ItemIsUserCheckable : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        m_checkList->insertItem(row < 0 ? m_checkList->count() : row, entry);
    };
    const auto objectOf = [this](const QString &value) -> qint64 {
        for (const LookupList::Item &item : m_items) {
            if (item.text == value || item.text == value + QStringLiteral("  "))
                return item.object;
        }
        return 0;
    };
    const QStringList itemTexts = orderedItemTexts();
    // With items A, B, C and the text "C, X", this branch lists C, X, A, B. The other one keeps
    // the item order and puts unknown values on top: X, A, B, C.
    if (m_checkedSorted) {
        for (const QString &value : values)
            addEntry(value, objectOf(value), true, -1);
        for (const QString &item : itemTexts) {
            if (!values.contains(item))
                addEntry(item, objectOf(item), false, -1);
        }
    } else {
        for (const QString &item : itemTexts)
            addEntry(item, objectOf(item), values.contains(item), -1);
        int top = 0;
        for (const QString &value : values) {
            // Counting `top` up keeps several unknown values in text order; inserting each at row
            // 0 would reverse them.
            if (!itemTexts.contains(value))
                addEntry(value, 0, true, top++);
        }
    }

    int width = this->width();
    if (m_autoAdjust) {
        const int rows = m_checkList->count();
        width = qMax(width, m_checkList->sizeHintForColumn(0) + 21 + 8
                                + (rows > 10 ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0));
        if (m_maxDropDownWidth > 0)
            width = qMin(width, m_maxDropDownWidth);
    }
    // The minimum wins over the drop-down limit: a box 100 wide with a limit of 120 still gets
    // 166.
    window->resize(qMax(width, MinCheckListWidth), window->sizeHint().height());
    window->setMinimumWidth(MinCheckListWidth);
    window->move(placeBelow(this, window->size()));
    return window;
}

void TOpComboCheckList::ApplyCheckList()
{
    if (!m_checkList)
        return;
    QStringList checked;
    LookupList entries;
    for (int i = 0; i < m_checkList->count(); ++i) {
        const QListWidgetItem *entry = m_checkList->item(i);
        // A disabled entry never counts as checked, so its value drops out of the text.
        if (entry->checkState() == Qt::Checked && (entry->flags() & Qt::ItemIsEnabled))
            checked << entry->text();
        // Entries are taken in window order, so unless m_sorted is set, the items are reordered as
        // shown and gain the values that came only from the text.
        entries.add(entry->text(), entry->data(Qt::UserRole).toLongLong());
    }
    if (m_sorted) {
        checked.sort(Qt::CaseInsensitive);
        entries.sort();
    }
    setText(WriteValueList(checked));
    SetItems(entries);
}

void TOpComboCheckList::ShowCheckList()
{
    // Held until ApplyCheckList has read the list. Cancel leaves text and items unchanged.
    std::unique_ptr<QDialog> window = BuildCheckListWindow();
    if (window->exec() == QDialog::Accepted)
        ApplyCheckList();
}
