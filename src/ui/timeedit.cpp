/*
 * Runs a combo box whose edit text is the actual value and whose list is a set of suggestions
 * built from the step, start time and format. UpdateList rebuilds the suggestions; each text
 * change goes through addTypedTime, which sorts a readable time into them. Text is turned into
 * times by parseTime alone, for the user's input and the list's own items alike, so items must
 * stay readable in the active format. Code that changes the list blocks this object's signals,
 * since editTextChanged would otherwise call addTypedTime again in the middle of the change.
 */
#include "timeedit.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace {

constexpr int MsecsPerDay = 24 * 60 * 60 * 1000;

} // namespace

TTimeEdit::TTimeEdit(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this] { addTypedTime(); });
    UpdateList();
}

double TTimeEdit::timeToFraction(const QTime &time)
{
    return time.isValid() ? double(time.msecsSinceStartOfDay()) / MsecsPerDay : -1;
}

QTime TTimeEdit::fractionToTime(double time)
{
    if (time < 0)
        return {};
    // The whole days are dropped, so a full date-time works too: 2.75 gives 0.75, which is 18:00.
    const double fraction = time - std::floor(time);
    // A fraction just below 1 can round up to 86400000 ms, which is no valid time of day; the
    // remainder turns it into midnight.
    return QTime::fromMSecsSinceStartOfDay(int(std::llround(fraction * MsecsPerDay)) % MsecsPerDay);
}

QString TTimeEdit::activeFormat() const
{
    const QString format = m_military ? m_formatMilitaryTime : m_formatNormalTime;
    return format == u"t" ? QLocale().timeFormat(QLocale::ShortFormat) : format;
}

QTime TTimeEdit::parseTime(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QLocale locale;
    // What the list shows first, then the usual ways of typing a time.
    const QString formats[] = {activeFormat(),
                               locale.timeFormat(QLocale::ShortFormat),
                               locale.timeFormat(QLocale::LongFormat),
                               QStringLiteral("h:mm AP"),
                               QStringLiteral("h:mmAP"),
                               QStringLiteral("h:mm:ss AP"),
                               QStringLiteral("H:mm"),
                               QStringLiteral("H:mm:ss")};
    // The first format that fits wins. With "h:mm AP" active, "14:30" fails there and is read by a
    // later 24-hour format.
    for (const QString &format : formats) {
        const QTime time = locale.toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    return {};
}

double TTimeEdit::Value() const
{
    return timeToFraction(parseTime(currentText()));
}

void TTimeEdit::SetValue(double time)
{
    if (time < 0)
        setEditText(QString());
    else
        setEditText(QLocale().toString(fractionToTime(time), activeFormat()));
}

void TTimeEdit::UpdateList()
{
    const QString text = currentText();
    const int caret = lineEdit() ? lineEdit()->cursorPosition() : 0;
    {
        // The block ends with this scope, before addTypedTime runs below on the restored text.
        const QSignalBlocker blocker(this);
        clear();
        // A 30-minute step gives 48 slots. SetMinuteIntervals keeps the step between 1 and 60, so
        // the division is never by zero.
        const int slotCount = 1440 / m_minuteIntervals;
        const QLocale locale;
        const QString format = activeFormat();
        // Compared in whole milliseconds so that a start on a slot lists that slot.
        const QTime start = fractionToTime(m_startTime);
        for (int i = 0; i < slotCount; ++i) {
            // The product needs 64 bits: from i = 25 on, i * 86400000 exceeds a 32-bit int.
            const QTime slot = QTime::fromMSecsSinceStartOfDay(int(qint64(i) * MsecsPerDay / slotCount));
            if (slot >= start)
                addItem(locale.toString(slot, format));
        }
        // The first item added to an empty combo box becomes current and fills the edit line, so
        // the selection is dropped before the text is put back.
        setCurrentIndex(-1);
        setEditText(text);
        if (lineEdit())
            lineEdit()->setCursorPosition(caret);
    }
    if (!text.isEmpty())
        addTypedTime();
}

void TTimeEdit::addTypedTime()
{
    const QTime time = parseTime(currentText());
    // Midnight is not added from typed text; it is listed only as slot 0 of UpdateList.
    if (!time.isValid() || time.msecsSinceStartOfDay() == 0)
        return;
    const QString shown = QLocale().toString(time, activeFormat());
    // Comparing the formatted text catches times that differ only in parts the format hides:
    // 10:15:30 shows as "10:15 AM" and is not added beside an equal item.
    if (findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    const QString typed = currentText();
    const int caret = lineEdit() ? lineEdit()->cursorPosition() : 0;
    int position = count();
    for (int i = 0; i < count(); ++i) {
        const QTime listed = parseTime(itemText(i));
        if (listed == time)
            return;
        // The list ascends, so the place is before the first later time: 10:15 goes between 10:00
        // and 10:30. With no later time it goes to the end.
        if (listed.isValid() && listed > time) {
            position = i;
            break;
        }
    }
    const QSignalBlocker blocker(this);
    insertItem(position, shown);
    // Inserting may move the current item; the user's text stays as typed.
    if (currentText() != typed)
        setEditText(typed);
    if (lineEdit())
        lineEdit()->setCursorPosition(caret);
}

void TTimeEdit::GotoClosestTime(double time)
{
    const QTime target = fractionToTime(time);
    // Half a step back makes the first match the nearest slot. With 30 minutes, 10:10 searches
    // from 9:55 and picks 10:00, while 10:20 searches from 10:05 and picks 10:30.
    const int earliest = target.msecsSinceStartOfDay() - m_minuteIntervals * 60 * 1000 / 2;
    for (int i = 0; i < count(); ++i) {
        const QTime listed = parseTime(itemText(i));
        if (listed.isValid() && listed.msecsSinceStartOfDay() >= earliest) {
            setCurrentIndex(i);
            return;
        }
    }
    // Reached when the time lies more than half a step after the last item: in a full-day list
    // 23:50 searches from 23:35, passes 23:30 and wraps to 00:00.
    if (count() > 0)
        setCurrentIndex(0);
}

void TTimeEdit::SetStartTime(double time)
{
    m_startTime = time;
    UpdateList();
}

void TTimeEdit::SetMinuteIntervals(int minutes)
{
    if (minutes == m_minuteIntervals || minutes < 1 || minutes > 60)
        return;
    m_minuteIntervals = minutes;
    UpdateList();
}

void TTimeEdit::SetMilitary(bool military)
{
    if (military == m_military)
        return;
    m_military = military;
    UpdateList();
}

void TTimeEdit::SetAutoUpdateList(bool autoUpdate)
{
    if (autoUpdate == m_autoUpdateList)
        return;
    m_autoUpdateList = autoUpdate;
    if (autoUpdate)
        UpdateList();
}

void TTimeEdit::showPopup()
{
    // Emitted before the list opens, so a directly connected slot can still change the items.
    emit OnDropDown();
    QComboBox::showPopup();
}
