#include "vlcombochecklist.h"
#include "ui/standardicons.h"

#include "data/dataset/params.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QStyle>

namespace {

QString trc(const char *text)
{
    return QCoreApplication::translate("TVLComboCheckList", text);
}

constexpr int MaxHintLength = 1024;

} // namespace

TVLComboCheckList::TVLComboCheckList(QWidget *parent)
    : QLineEdit(parent)
{
    m_button = addAction(StandardIcon(this, QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(m_button, &QAction::triggered, this, &TVLComboCheckList::DropDown);
    m_list = new QListWidget(this);
    m_list->setWindowFlags(Qt::Popup);
    m_list->setMouseTracking(true);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_updating)
            refreshSummary();
    });
    connect(m_list, &QListWidget::itemEntered, this, [this](QListWidgetItem *item) { m_list->setCurrentItem(item); });
    refreshSummary();
}

QStringList TVLComboCheckList::Items() const
{
    QStringList items;
    for (int i = 0; i < m_list->count(); ++i)
        items << m_list->item(i)->text();
    return items;
}

void TVLComboCheckList::SetItems(const QStringList &items)
{
    m_updating = true;
    m_list->clear();
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_lookup.clear();
    m_updating = false;
    refreshSummary();
}

void TVLComboCheckList::SetLookup(const QStringList &codes)
{
    if (codes.size() == m_list->count()) {
        m_lookup = codes;
        return;
    }
    m_lookup.clear();
    for (const QString &given : codes) {
        for (int i = 0; i < m_list->count(); ++i) {
            const QString firstWord = m_list->item(i)->text().trimmed().section(u' ', 0, 0).trimmed();
            if (given == firstWord)
                m_lookup << given;
        }
    }
}

void TVLComboCheckList::SetLookupValueOffset(int offset)
{
    m_lookupValueOffset = offset;
}

QString TVLComboCheckList::code(int index) const
{
    // Without one code per entry the entries are coded by position.
    if (m_lookup.size() == m_list->count())
        return m_lookup.at(index);
    return QString::number(index + m_lookupValueOffset);
}

bool TVLComboCheckList::GetChecked(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    return item && item->checkState() == Qt::Checked;
}

void TVLComboCheckList::SetChecked(int index, bool checked)
{
    if (QListWidgetItem *item = m_list->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TVLComboCheckList::CheckedCount() const
{
    int count = 0;
    for (int i = 0; i < m_list->count(); ++i)
        count += GetChecked(i) ? 1 : 0;
    return count;
}

bool TVLComboCheckList::AllChecked() const
{
    return m_list->count() > 0 && CheckedCount() == m_list->count();
}

void TVLComboCheckList::SetAllChecked(bool checked)
{
    m_updating = true;
    for (int i = 0; i < m_list->count(); ++i)
        SetChecked(i, checked);
    m_updating = false;
    refreshSummary();
}

QString TVLComboCheckList::CheckedValueList() const
{
    QStringList codes;
    for (int i = 0; i < m_list->count(); ++i) {
        if (GetChecked(i))
            codes << code(i);
    }
    return codes.join(u',');
}

QString TVLComboCheckList::LiteralValueList() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i) {
        if (GetChecked(i))
            texts << m_list->item(i)->text();
    }
    return texts.join(u',');
}

int TVLComboCheckList::CheckedValueBitMap() const
{
    if (AllChecked())
        return AllBits;
    int bits = 0;
    for (int i = 0; i < m_list->count() && i < 31; ++i) {
        if (GetChecked(i))
            bits |= 1 << i;
    }
    return bits;
}

void TVLComboCheckList::SetCheckedValueBitMap(int bits)
{
    if (bits == AllBits || bits == 0) {
        SetAllChecked(bits == AllBits);
        return;
    }
    m_updating = true;
    for (int i = 0; i < m_list->count(); ++i)
        SetChecked(i, i < 31 && (bits & (1 << i)) != 0);
    m_updating = false;
    refreshSummary();
}

void TVLComboCheckList::SetInitValues(const QString &values)
{
    m_initValues = values;
    m_updating = true;
    if (values.trimmed() == u"*") {
        for (int i = 0; i < m_list->count(); ++i)
            SetChecked(i, true);
    } else {
        for (const QString &wanted : values.split(u',')) {
            for (int i = 0; i < m_list->count(); ++i) {
                if (code(i) == wanted) {
                    SetChecked(i, true);
                    break;
                }
            }
        }
    }
    m_updating = false;
    refreshSummary();
}

void TVLComboCheckList::SetShowNone(bool show)
{
    m_showNone = show;
    refreshSummary();
}

void TVLComboCheckList::SetMaxDropDownWidth(int width)
{
    m_maxDropDownWidth = width < m_list->width() ? 0 : width;
}

void TVLComboCheckList::GetControlValue(QString &txtValue, qint64 &numValue) const
{
    numValue = 0;
    if (AllChecked())
        txtValue = QStringLiteral("*");
    else
        txtValue = CheckedValueList();
}

void TVLComboCheckList::SetControlValue(const QString &txtValue, qint64)
{
    if (txtValue == u"*") {
        SetAllChecked(true);
        return;
    }
    m_updating = true;
    for (int i = 0; i < m_list->count(); ++i)
        SetChecked(i, false);
    m_updating = false;
    SetInitValues(txtValue);
}

CodeCondition TVLComboCheckList::Condition(bool optimize) const
{
    QStringList codes;
    QList<bool> checked;
    for (int i = 0; i < m_list->count(); ++i) {
        codes << code(i);
        checked << GetChecked(i);
    }
    return BuildCodeCondition(codes, checked, optimize);
}

CodeCondition TVLComboCheckList::ParamCondition() const
{
    if (!SomethingChecked() || AllChecked())
        return {};
    return Condition(true);
}

void TVLComboCheckList::SetParamValue(Param &param) const
{
    const CodeCondition condition = ParamCondition();
    if (!condition.isEmpty())
        param.setAsString(condition.encode());
}

void TVLComboCheckList::refreshSummary()
{
    QString summary;
    if (AllChecked()) {
        summary = trc("All");
    } else if (!SomethingChecked()) {
        summary = trc("None");
    } else {
        QStringList texts;
        for (int i = 0; i < m_list->count(); ++i) {
            if (GetChecked(i))
                texts << m_list->item(i)->text();
        }
        summary = texts.join(u'/');
    }
    const bool emptyNone = !m_showNone && !SomethingChecked();
    setText(emptyNone ? QString() : u'[' + summary + u']');

    QString hint = summary.contains(u'/') ? QString(summary).replace(u'/', QStringLiteral(", ")) : u'[' + summary + u']';
    if (hint.size() > MaxHintLength)
        hint = hint.left(MaxHintLength) + QStringLiteral(" ...");
    setToolTip(hint);
    if (hint != m_hint) {
        m_hint = hint;
        emit OnValueChanged();
    }
}

void TVLComboCheckList::DropDown()
{
    if (m_list->isVisible()) {
        closeList();
        return;
    }
    const int rowHeight = m_list->count() > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height();
    int listWidth = width();
    if (m_autoAdjust) {
        listWidth = qMax(listWidth, m_list->sizeHintForColumn(0) + 8);
        if (m_maxDropDownWidth > 0)
            listWidth = qMin(listWidth, m_maxDropDownWidth);
    }
    int rows = m_list->count() + 1;
    if (m_maxHeight >= 0)
        rows = qMin(rows, m_maxHeight + 1);
    m_list->resize(listWidth, rows * rowHeight - 1 + 2 * m_list->frameWidth());
    m_list->move(mapToGlobal(QPoint(0, height())));
    m_button->setVisible(false);
    m_list->show();
    m_list->raise();
    m_list->setFocus();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void TVLComboCheckList::closeList()
{
    m_list->hide();
    m_button->setVisible(true);
    refreshSummary();
    setFocus();
}

bool TVLComboCheckList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab) {
                closeList();
                return true;
            }
        } else if (event->type() == QEvent::Hide) {
            m_button->setVisible(true);
            refreshSummary();
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void TVLComboCheckList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        DropDown();
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.at(0).unicode() >= u'!' && typed.at(0).unicode() <= 255;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Backspace
        || event->key() == Qt::Key_Delete || printable) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QMenu *TVLComboCheckList::BuildPopupMenu()
{
    auto *menu = new QMenu(this);
    menu->addAction(trc("Select All"), this, [this] { SetAllChecked(true); });
    menu->addAction(trc("Invert All"), this, [this] {
        m_updating = true;
        for (int i = 0; i < m_list->count(); ++i)
            SetChecked(i, !GetChecked(i));
        m_updating = false;
        refreshSummary();
    });
    if (m_list->count() <= MaxMenuEntries) {
        menu->addSeparator();
        for (int i = 0; i < m_list->count(); ++i) {
            QAction *action = menu->addAction(m_list->item(i)->text());
            action->setCheckable(true);
            action->setChecked(GetChecked(i));
            connect(action, &QAction::triggered, this, [this, i] { SetChecked(i, !GetChecked(i)); });
        }
    }
    return menu;
}

void TVLComboCheckList::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = BuildPopupMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
