#include "veloredits.h"
#include "ui/standardicons.h"

#include "messagepresenter.h"
#include "raizecompfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "platform/inifile.h"
#include "util/lookuplist.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int ReopenGuardMs = 500;

// Below the anchor, left-aligned; above it when the screen's bottom is too
// close, and right-aligned when the screen's right edge is.
QPoint dropDownPosition(const QWidget *anchor, const QSize &size)
{
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    QPoint pos = below;
    const QScreen *screen = anchor->screen();
    if (!screen)
        return pos;
    const QRect area = screen->availableGeometry();
    if (pos.x() + size.width() > area.right())
        pos.setX(qMax(area.left(), area.right() - size.width()));
    if (pos.y() + size.height() > area.bottom())
        pos.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - size.height());
    return pos;
}

} // namespace

QDate StepDate(int amount, int unit, const QDate &date)
{
    if (amount == 0 || !date.isValid())
        return date;
    switch (unit) {
    case 1:
        return date.addMonths(amount);
    case 2:
        return date.addYears(amount);
    default:
        return date.addDays(amount);
    }
}

// ---------------------------------------------------------------------------
// TVlDateEdit

TVlDateEdit::TVlDateEdit(QWidget *parent)
    : TDateEdit(parent)
{
    m_button = addAction(StandardIcon(this, QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(m_button, &QAction::triggered, this, &TVlDateEdit::DropDown);
}

TVlDateEdit::~TVlDateEdit()
{
    delete m_window;
}

QDate TVlDateEdit::Date()
{
    refreshEntryOrder();
    return Value();
}

void TVlDateEdit::SetDate(const QDate &date)
{
    try {
        SetValue(date);
    } catch (const Exception &) {
        // A date the display format cannot show leaves the edit empty, without an error.
        setDayNumber(0);
    }
}

void TVlDateEdit::SetDate(const QDateTime &dateTime)
{
    SetDate(dateTime.isValid() ? dateTime.date() : QDate());
}

void TVlDateEdit::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    m_button->setVisible(!readOnly || property(RaizeCompFuncs::KeepButtonsProperty).toBool());
}

QWidget *TVlDateEdit::CalendarWindow() const
{
    return m_window;
}

void TVlDateEdit::DropDown()
{
    if (m_window) {
        closeCalendar();
        return;
    }
    if (m_closedAt.isValid() && m_closedAt.elapsed() < ReopenGuardMs)
        return;
    // An invalid text raises its message here, before anything is shown, unless
    // leaving the edit has already said it: then the calendar starts on today.
    const QDate start = text().trimmed().isEmpty() || TextRefused() ? QDate::currentDate() : Date();

    m_window = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->setFrameShape(QFrame::Box);
    m_window->setBackgroundRole(QPalette::Button);
    m_window->setAutoFillBackground(true);
    m_calendar = new QCalendarWidget(m_window);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    m_calendar->move(1, 1);
    m_calendar->adjustSize();
    m_window->resize(m_calendar->size() + QSize(2, 2));
    m_calendar->installEventFilter(this);
    for (QWidget *child : m_calendar->findChildren<QWidget *>())
        child->installEventFilter(this);
    // A click on a day picks it, as Enter and a double click do.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this] { takeCalendarDate(); });
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { takeCalendarDate(); });
    connect(m_window, &QObject::destroyed, this, [this] { m_closedAt.start(); });

    m_window->move(dropDownPosition(this, m_window->size()));
    m_window->show();
    m_calendar->setFocus();
}

bool TVlDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_calendar)
        return TDateEdit::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QDate date = m_calendar->selectedDate();
    const bool ctrl = key->modifiers() == Qt::ControlModifier;
    auto step = [this, &date](int amount, int unit) {
        m_calendar->setSelectedDate(StepDate(amount, unit, date));
        return true;
    };
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        takeCalendarDate();
        return true;
    case Qt::Key_Escape:
        closeCalendar();
        return true;
    case Qt::Key_Left:
        return step(-1, 0);
    case Qt::Key_Right:
        return step(1, 0);
    case Qt::Key_Up:
        return step(-7, 0);
    case Qt::Key_Down:
        return step(7, 0);
    case Qt::Key_PageUp:
        return step(-1, ctrl ? 2 : 1);
    case Qt::Key_PageDown:
        return step(1, ctrl ? 2 : 1);
    default:
        return TDateEdit::eventFilter(watched, event);
    }
}

void TVlDateEdit::takeCalendarDate()
{
    if (!m_calendar)
        return;
    const QDate date = m_calendar->selectedDate();
    const QDate old = dateFromDayNumber(storedValue());
    SetDate(date);
    closeCalendar();
    if (date != old)
        emit OnValueChanged();
}

void TVlDateEdit::closeCalendar()
{
    if (m_window)
        m_window->close();
    m_window = nullptr;
    m_calendar = nullptr;
    m_closedAt.start();
    setFocus();
}

// ---------------------------------------------------------------------------
// TVlComboBox

TVlComboBox::TVlComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &TVlComboBox::updateHint);
    connect(this, &QComboBox::editTextChanged, this, &TVlComboBox::updateHint);
}

void TVlComboBox::SetMaxDropDownWidth(int width)
{
    m_maxDropDownWidth = width < this->width() ? 0 : width;
}

int TVlComboBox::DropDownWidth() const
{
    if (!m_autoAdjust)
        return width();
    const QFontMetrics metrics(font());
    int widest = width();
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(itemText(i)) + 8);
    if (count() > maxVisibleItems())
        widest += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (m_maxDropDownWidth > 0 && m_maxDropDownWidth < widest)
        widest = m_maxDropDownWidth;
    return widest;
}

void TVlComboBox::showPopup()
{
    view()->setMinimumWidth(DropDownWidth());
    QComboBox::showPopup();
}

void TVlComboBox::updateHint()
{
    setToolTip(currentIndex() >= 0 ? itemText(currentIndex()) : currentText());
}

// ---------------------------------------------------------------------------
// TLookupComboBox

TLookupComboBox::TLookupComboBox(QWidget *parent)
    : TVlComboBox(parent)
{
}

void TLookupComboBox::addLookupItem(const QString &text, qint64 recordNo)
{
    addItem(text, QVariant::fromValue(recordNo));
}

qint64 TLookupComboBox::RecordNoAt(int index) const
{
    return itemData(index).toLongLong();
}

qint64 TLookupComboBox::ObjectNo() const
{
    const int index = currentIndex();
    if (index < 0 || (!isEditable() && index == 0 && m_firstIsBlank))
        return -1;
    return RecordNoAt(index);
}

void TLookupComboBox::SetDesiredNo(qint64 recordNo)
{
    m_desiredNo = recordNo;
    setCurrentIndex(-1);
    if (isEditable())
        clearEditText();
    for (int i = isEditable() ? 0 : 1; i < count(); ++i) {
        if (RecordNoAt(i) == recordNo) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TLookupComboBox::LoadFromDataSet(DataSet &dataset)
{
    clear();
    dataset.first();
    while (!dataset.eof()) {
        addLookupItem(dataset.fieldByName(m_lookupFieldName).asString(),
                      dataset.fieldByName(m_lookupRecordNoName).asLargeInt());
        dataset.next();
    }
}

void TLookupComboBox::LoadFromList(const LookupList &list)
{
    clear();
    for (const LookupList::Item &item : list)
        addLookupItem(item.text, item.object);
}

void TLookupComboBox::LoadFromCache(const QString &fileName, const QString &sectionName)
{
    LookupList list;
    TCacheFile(fileName).LoadFromCache(list, sectionName);
    LoadFromList(list);
}

// ---------------------------------------------------------------------------
// TCacheFile

TCacheFile::TCacheFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

void TCacheFile::SaveToCache(const LookupList &list, const QString &sectionName)
{
    IniFile file(m_fileName);
    file.eraseSection(sectionName);
    file.writeInteger(sectionName, QStringLiteral("COUNT"), int(list.count()));
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QString n = QString::number(i + 1);
        file.writeString(sectionName, QStringLiteral("ITEM") + n, list.text(i));
        file.writeString(sectionName, QStringLiteral("RECORDNO") + n, QString::number(list.object(i)));
    }
}

void TCacheFile::LoadFromCache(LookupList &list, const QString &sectionName) const
{
    const IniFile file(m_fileName);
    const int count = file.readInteger(sectionName, QStringLiteral("COUNT"), 0);
    LookupList loaded;
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        bool ok = false;
        const qint64 recordNo =
            file.readString(sectionName, QStringLiteral("RECORDNO") + n, QStringLiteral("-1")).toLongLong(&ok);
        if (!ok || recordNo == -1)
            throw Exception(QStringLiteral("CACHE FILE ERROR"));
        loaded.add(file.readString(sectionName, QStringLiteral("ITEM") + n, QString()), recordNo);
    }
    list.clear();
    for (const LookupList::Item &item : loaded)
        list.add(item.text, item.object);
}
