/*
 * Takes the search edit from typed text to a chosen record. Typing drops the held record number
 * and marks the edit unresolved; a key or the button then calls ResolveText, and DropDownList runs
 * the query, fills the list and either takes an entry at once or waits for a choice. Taking an
 * entry moves the query to the same row for AcceptRecord to read, so list order and row order must
 * stay equal. m_value and m_invalid carry the result, and m_settingText keeps the edit's own text
 * changes from counting as typing. TVLComboEdit supplies the rows from a client module or a given
 * dataset.
 */
#include "vlcomboedit.h"
#include "ui/standardicons.h"

#include "messagepresenter.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "platform/exception.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyle>

namespace {

QString trEdit(const char *text)
{
    return QCoreApplication::translate("TVLBaseComboEdit", text);
}

constexpr int PreviewWidth = 160;
constexpr int PreviewRows = 6;

} // namespace

TVLBaseComboEdit::TVLBaseComboEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_button = addAction(StandardIcon(this, QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_button->setVisible(false);
    connect(m_button, &QAction::triggered, this, [this] { resolveShowingErrors(); });
    // textChanged also fires for setText and clear, so the flag tells typing apart from the edit's
    // own changes, which set value and state themselves.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingText && m_changeHandling)
            textChangedByUser();
    });
}

// List and preview are children of the window, not of the edit, so they would stay behind if not
// deleted here. If the window destroyed them first, the QPointers are already null.
TVLBaseComboEdit::~TVLBaseComboEdit()
{
    delete m_list;
    delete m_preview;
}

void TVLBaseComboEdit::SetText(const QString &text)
{
    m_settingText = true;
    setText(text);
    m_settingText = false;
    // With change handling off the held record number survives a new text.
    if (m_changeHandling)
        clearValue();
    if (!text.isEmpty()) {
        m_invalid = true;
        ShowButton();
    } else {
        // An emptied edit is valid when blank is allowed or a number is still held; button and
        // font stay as they were.
        m_invalid = !HasValidValue();
    }
}

void TVLBaseComboEdit::ShowButton()
{
    QFont plain = font();
    plain.setUnderline(false);
    setFont(plain);
    m_button->setVisible(true);
}

void TVLBaseComboEdit::HideButton()
{
    QFont link = font();
    link.setUnderline(true);
    setFont(link);
    m_button->setVisible(false);
}

bool TVLBaseComboEdit::ButtonVisible() const
{
    return m_button->isVisible();
}

void TVLBaseComboEdit::GetControlValue(QString &txtValue, qint64 &numValue) const
{
    txtValue = text();
    numValue = m_value;
}

// Blank means an empty string here: a single space with no record chosen is not valid.
bool TVLBaseComboEdit::HasValidValue() const
{
    return m_value != 0 || (m_allowBlank && text().isEmpty());
}

// The signal goes out last, so a listener reads the new text, number and state together. It is
// sent even when the number is the same as before.
void TVLBaseComboEdit::setResolved(const QString &text, qint64 value)
{
    m_settingText = true;
    setText(text);
    m_settingText = false;
    m_value = value;
    m_invalid = false;
    HideButton();
    emit OnValueChanged();
}

// Returning early at 0 keeps the signal to real changes: typing three letters over record 12 tells
// listeners once, at the first letter.
void TVLBaseComboEdit::clearValue()
{
    if (m_value == 0)
        return;
    m_value = 0;
    emit OnValueChanged();
}

void TVLBaseComboEdit::textChangedByUser()
{
    clearValue();
    m_invalid = !HasValidValue();
    // With m_queryAll an empty edit is worth searching too, so the button stays although the blank
    // is valid.
    if (m_invalid || (m_queryAll && text().isEmpty())) {
        ShowButton();
    } else {
        // HideButton is not used here because it underlines, and a valid blank is no link.
        QFont plain = font();
        plain.setUnderline(false);
        setFont(plain);
        m_button->setVisible(false);
    }
}

void TVLBaseComboEdit::resolveShowingErrors()
{
    try {
        ResolveText();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// True means there were matches, not that the list is showing: a single or named match can be
// taken at once, and the list then stays hidden. Callers that care ask Choosing().
bool TVLBaseComboEdit::DropDownList()
{
    delete m_list;
    delete m_preview;
    if (!RunQuery()) {
        setFocus();
        // With free flow the unmatched text stands as it is, yet the button is still shown for
        // another search.
        m_invalid = !m_allowFreeFlow;
        ShowButton();
        return false;
    }
    // The window is the parent so that the list can reach beyond the edit and its container; its
    // position is therefore mapped to window coordinates.
    QWidget *form = window();
    m_list = new QListWidget(form);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(true);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_list->move(mapTo(form, QPoint(0, height())));
    FillList();
    // The highlight follows the mouse, which needs the mouse tracking set above. The disabled last
    // line is passed over.
    connect(m_list, &QListWidget::itemEntered, m_list, [list = m_list.data()](QListWidgetItem *item) {
        if (item->flags() & Qt::ItemIsEnabled)
            list->setCurrentItem(item);
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (m_preview)
            m_preview->setText(GetPreviewText(m_list->currentRow()));
    });

    const int named = m_takeNamedMatch ? entryNamedByText() : -1;
    // For a caller such as Unresolved() a lone entry is taken even if its name differs from the
    // typed text; otherwise m_matchSingle decides.
    if (m_list->count() == 1 && (m_matchSingle || m_takeNamedMatch)) {
        m_list->setCurrentRow(0);
        SelectListItem();
        return true;
    }
    if (named >= 0) {
        m_list->setCurrentRow(named);
        SelectListItem();
        return true;
    }
    const int rowHeight = m_list->sizeHintForRow(0);
    // A short list gets one spare row: with a maximum of 8, 3 matches give 4 rows, while 20
    // matches give 8 and a scroll bar.
    const int rows = m_list->count() < m_maxHeight ? m_list->count() + 1 : m_maxHeight;
    m_list->resize(width() + 2, rows * rowHeight + 2 * m_list->frameWidth());
    m_list->setCurrentRow(0);
    m_list->show();
    m_list->raise();
    if (m_showPreview)
        showPreview();
    // From here the keys go to the list and come back through eventFilter.
    m_list->setFocus();
    return true;
}

void TVLBaseComboEdit::showPreview()
{
    QWidget *form = window();
    m_preview = new QLabel(form);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview->setWordWrap(true);
    m_preview->setFixedSize(PreviewWidth, PreviewRows * fontMetrics().height());
    // Right of the list when the form has room, else left of it, else at the form's left edge.
    const QRect list = m_list->geometry();
    int x = list.right() + 1;
    int width = PreviewWidth;
    if (x + PreviewWidth > form->width()) {
        x = list.left() - PreviewWidth;
        if (x < 0) {
            x = 0;
            // For a list at x 100 to 500 in a form 600 wide, the right side would end at 661 and
            // the left side start at -60, so the panel goes to 0 and shrinks to 100. The minimum
            // of 1 covers a list at the form's edge.
            width = qMax(1, list.left());
        }
    }
    m_preview->setFixedWidth(width);
    m_preview->move(x, list.top());
    m_preview->setText(GetPreviewText(m_list->currentRow()));
    m_preview->show();
    m_preview->raise();
}

void TVLBaseComboEdit::FillList()
{
    DataSet *rows = QueryRows();
    if (!rows)
        return;
    int added = 0;
    while (!rows->eof()) {
        // Exactly 200 rows end the loop without the extra line; row 201 brings it.
        if (added == MaxListRows) {
            auto *more = new QListWidgetItem(trEdit("More matches: type more letters"), m_list);
            // Without flags the line is skipped by hovering, by the name search and by
            // SelectListItem, which matters because it stands for no single row.
            more->setFlags(Qt::NoItemFlags);
            break;
        }
        auto *entry = new QListWidgetItem(GetItemText(), m_list);
        entry->setData(Qt::UserRole, GetItemName());
        ++added;
        // One step per entry keeps entry i on row i, which moveToEntry counts on.
        rows->next();
    }
}

QString TVLBaseComboEdit::GetItemText()
{
    DataSet *rows = QueryRows();
    return rows && rows->fieldCount() > 0 ? rows->field(0).asString() : QString();
}

QString TVLBaseComboEdit::GetItemName()
{
    return GetItemText();
}

QString TVLBaseComboEdit::GetPreviewText(int)
{
    return {};
}

// Both sides are trimmed and compared without case; of several entries with the same name the
// first wins.
int TVLBaseComboEdit::entryNamedByText() const
{
    const QString typed = text().trimmed();
    for (int i = 0; m_list && i < m_list->count(); ++i) {
        const QListWidgetItem *entry = m_list->item(i);
        if ((entry->flags() & Qt::ItemIsEnabled)
            && entry->data(Qt::UserRole).toString().trimmed().compare(typed, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TVLBaseComboEdit::resolveTakingNamedMatch()
{
    // The rollback resets the flag even when ResolveText throws, so a later ordinary search shows
    // its list again.
    const QScopedValueRollback taking(m_takeNamedMatch, true);
    ResolveText();
}

bool TVLBaseComboEdit::Unresolved()
{
    if (!m_invalid)
        return false;
    // A new search would delete the list the user is choosing from, and blank text names nothing
    // to search for.
    if (text().trimmed().isEmpty() || Choosing())
        return true;
    try {
        resolveTakingNamedMatch();
    } catch (const std::exception &) {
        // Nothing matched: the caller says so in its own words.
    }
    return m_invalid;
}

bool TVLBaseComboEdit::Choosing() const
{
    return m_list && m_list->isVisible();
}

// Entry 2 is reached by two steps from the first row. An index past the last row ends at eof and
// gives false.
bool TVLBaseComboEdit::moveToEntry(int index)
{
    DataSet *rows = QueryRows();
    if (!rows || !rows->isActive() || index < 0)
        return false;
    rows->first();
    for (int i = 0; i < index && !rows->eof(); ++i)
        rows->next();
    return !rows->eof();
}

// This version passes on the number already held, so it changes the text alone; an override has to
// supply the record's own number.
void TVLBaseComboEdit::AcceptRecord()
{
    if (m_list && m_list->currentItem())
        setResolved(m_list->currentItem()->text(), m_value);
}

void TVLBaseComboEdit::SelectListItem()
{
    const int index = m_list ? m_list->currentRow() : -1;
    const bool enabled = index >= 0 && (m_list->item(index)->flags() & Qt::ItemIsEnabled);
    // The query must stand on the entry's row before AcceptRecord reads it. Row -1, as left by
    // Escape, falls through to the unresolved state.
    if (enabled && moveToEntry(index)) {
        AcceptRecord();
        m_invalid = false;
        HideButton();
    } else {
        m_invalid = true;
        ShowButton();
    }
}

void TVLBaseComboEdit::finishList()
{
    // Hiding the list can take its focus and send FocusOut back through eventFilter; the flag
    // stops that second run from selecting again.
    if (m_finishing || !m_list || !m_list->isVisible())
        return;
    m_finishing = true;
    m_list->hide();
    if (m_preview)
        m_preview->hide();
    SelectListItem();
    setFocus();
    m_finishing = false;
}

// Keys and focus changes arrive at the list itself, mouse events at its viewport, so both are
// watched. Losing focus takes the highlighted entry just as Enter does.
bool TVLBaseComboEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (m_list && watched == m_list) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Clearing the row first makes finishList close the list without taking an entry; the
            // typed text stays.
            if (key == Qt::Key_Escape)
                m_list->setCurrentRow(-1);
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Escape) {
                finishList();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            finishList();
        }
    } else if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A click below the last entry hits no item and leaves the list open.
        if (mouse->button() == Qt::LeftButton && m_list->itemAt(mouse->position().toPoint())) {
            finishList();
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

bool TVLBaseComboEdit::event(QEvent *event)
{
    // Tab reaches keyPressEvent only this way: the widget takes it before focus moves.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        if (m_invalid && !text().isEmpty())
            resolveShowingErrors();
        // Focus stays while the text is unmatched or the list waits for a choice; an empty edit
        // lets Tab pass even when it is unresolved.
        if (!(m_invalid && !text().isEmpty()) && !(m_list && m_list->isVisible()))
            focusNextChild();
        return true;
    }
    return QLineEdit::event(event);
}

void TVLBaseComboEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_invalid) {
            resolveShowingErrors();
            event->accept();
        } else {
            event->ignore(); // on to the dialog's default button
        }
        return;
    case Qt::Key_Escape:
        m_settingText = true;
        clear();
        m_settingText = false;
        clearValue();
        m_invalid = !HasValidValue();
        // ShowButton is called for the plain font; the next line then shows the button only if the
        // blank is not valid.
        ShowButton();
        m_button->setVisible(m_invalid);
        event->ignore(); // on to the dialog, which closes
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void TVLBaseComboEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_changeHandling && ((m_value == 0 && m_queryAll) || m_invalid))
        m_button->setVisible(true);
}

void TVLBaseComboEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_changeHandling)
        return;
    // Unmatched text keeps its button after the focus has gone, as a sign that it is still open.
    if (!m_invalid || (m_allowBlank && text().isEmpty()))
        m_button->setVisible(false);
}

// Each call builds a new menu owned by the edit; a caller that does not delete it leaves it there
// until the edit goes.
QMenu *TVLBaseComboEdit::BuildPopupMenu()
{
    auto *menu = new QMenu(this);
    for (const char *caption : {"Cu&t", "&Copy", "&Paste", "&Delete"})
        menu->addAction(trEdit(caption))->setEnabled(false);
    menu->addSeparator();
    menu->addAction(trEdit("Select &All"))->setEnabled(false);
    return menu;
}

void TVLBaseComboEdit::contextMenuEvent(QContextMenuEvent *event)
{
    setFocus();
    QMenu *menu = BuildPopupMenu();
    // popup() returns at once, so the menu frees itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---------------------------------------------------------------------------
// TVLComboEdit

TVLComboEdit::TVLComboEdit(QWidget *parent)
    : TVLBaseComboEdit(parent)
{
}

// The rows stay null until RunQuery fetches them from the module; setting one source drops the
// other.
void TVLComboEdit::SetDataset(TDMBaseLocalDatasnap *module)
{
    m_module = module;
    m_rows = nullptr;
}

void TVLComboEdit::SetRows(DataSet *rows)
{
    m_module = nullptr;
    m_rows = rows;
}

// Clearing every parameter keeps values of the last search out of the next one. Rows given by an
// owner need no preparation.
void TVLComboEdit::PrepareQuery(qint64)
{
    if (!m_module)
        return;
    m_module->PrepareQuery();
    Params &params = m_module->GetParams();
    for (int i = 0; i < params.count(); ++i)
        params.at(i).clear();
}

void TVLComboEdit::setParam(const QString &name, const QVariant &value)
{
    if (!m_module)
        return;
    if (Param *param = m_module->GetParams().findParam(name))
        param->setValue(value);
}

bool TVLComboEdit::RunQuery()
{
    if (m_module) {
        m_module->RunQuery();
        // Fetched again after each run, so the pointer belongs to the module's current result.
        m_rows = &m_module->GetMainQueryDataset();
    }
    if (!m_rows || !m_rows->isActive() || m_rows->isEmpty()) {
        CloseQuery();
        return false;
    }
    // FillList reads from the current row on, so the query has to start at the first.
    m_rows->first();
    return true;
}

void TVLComboEdit::CloseQuery()
{
    // Rows given through SetRows belong to their owner and are left open.
    if (m_module && m_rows && m_rows->isActive())
        m_rows->close();
}

DataSet *TVLComboEdit::QueryRows() const
{
    return m_rows;
}
