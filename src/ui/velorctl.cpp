/*
 * Turns what is typed into a line edit into a 64-bit number and back, for dates, whole numbers and
 * fixed-point amounts. Losing focus or pressing Enter leads to CheckExit, which calls the
 * subclass's ValidateText; that parses the text, stores the number, shows it in its normal form
 * and reports a change, or throws for CheckExit to turn into a message. The stored number is only
 * as fresh as the last check, so the Value methods run ValidateText before they return it. The
 * SetValue methods store and show without a notice; the comparison with the old value, and the
 * notice, belong to ValidateText.
 */
#include "velorctl.h"

#include "messagepresenter.h"

#include "data/dataset/params.h"
#include "data/formattabargs.h"
#include "data/numberformat.h"
#include "data/numbertext.h"
#include "data/textroutines.h"
#include "data/worddate.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

#include <limits>

namespace {

const char *const CancelButtonProperty = "kvCancelButton";

// The free functions here have no class context of their own, so their messages are looked up
// under that of TBaseEdit.
QString tr(const char *text)
{
    return QCoreApplication::translate("TBaseEdit", text);
}

QString invalidDateMessage()
{
    return tr("Invalid Date. Please enter again.");
}

QString invalidNumberMessage()
{
    return tr("Invalid Number. Please enter again.");
}

// The tab separates the two arguments, the first for %1 and the second for %2.
QString rangeMessage(const QString &low, const QString &high)
{
    return FormatTabArgs(tr("Invalid Number.  Number must be in range %1 .. %2"), low + u'\t' + high);
}

QString greaterThanMessage(const QString &low)
{
    return FormatTabArgs(tr("Invalid Number.  Number must be greater than %1"), low);
}

// Only 0 to 9 count: QChar::isDigit would also accept the digits of other scripts, which
// QString::toLongLong does not read.
bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Held as qint64 so that comparisons with the edits' values, and qMax and qMin, work on one 64-bit
// type.
constexpr qint64 Int32Min = std::numeric_limits<qint32>::min();
constexpr qint64 Int32Max = std::numeric_limits<qint32>::max();

// 31 December 1979: the typed-date day count starts the day after.
const QDate WordDateBase(1979, 12, 31);
// Day 0 is this date, so 1 January 1900 is day 2; earlier dates have negative numbers.
const QDate DayNumberBase(1899, 12, 30);

} // namespace

// ---------------------------------------------------------------------------
// TBaseEdit

TBaseEdit::TBaseEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void TBaseEdit::showText(const QString &shown)
{
    // setText also drops the undo history and the modified flag and moves the cursor to the end,
    // so all of these must already match before the call can be left out; otherwise an undo could
    // bring back an older text.
    if (shown == text() && !isModified() && !hasSelectedText() && cursorPosition() == shown.size()
        && !isUndoAvailable() && !isRedoAvailable())
        return;
    setText(shown);
}

void TBaseEdit::SetAllowBlank(bool allowBlank)
{
    m_allowBlank = allowBlank;
}

// Only the text is emptied here; the stored value follows at the next ValidateText.
void TBaseEdit::SetIsBlank(bool blank)
{
    if (blank && !GetIsBlank())
        setText(QString());
}

bool TBaseEdit::GetIsBlank() const
{
    return text().isEmpty() && m_allowBlank;
}

QString TBaseEdit::GetEditText() const
{
    return text();
}

void TBaseEdit::SetEditText(const QString &text)
{
    setText(text);
}

void TBaseEdit::ValidateText()
{
}

void TBaseEdit::SetParamValue(Param &param)
{
    if (!IsBlank())
        param.setAsString(text());
}

void TBaseEdit::GetControlValue(QString &txtValue, qint64 &numValue) const
{
    txtValue = text();
    numValue = m_value;
}

void TBaseEdit::SetControlValue(const QString &, qint64)
{
}

// The value is zeroed before the check, so ValidateText sees no change of value and the notice for
// it has to be sent here. The check still runs because a subclass may show or refuse an empty text
// in its own way.
void TBaseEdit::Clear()
{
    setText(QString());
    if (m_value != 0) {
        m_value = 0;
        ValidateText();
        notifyValueChanged();
    }
}

void TBaseEdit::notifyValueChanged()
{
    // Set before the signal, so a slot that asks ValueChanged already gets true.
    m_valueChanged = true;
    emit OnValueChanged();
}

void TBaseEdit::setNumberControlValue(const QString &txtValue, qint64 numValue,
                                      const std::function<void(qint64)> &setNumber)
{
    // The text wins over the number: "12" with 0 goes in as the text "12", an empty text with 5
    // goes to setNumber. An empty text with 0 also reaches setNumber when the edit may not be
    // blank.
    if (AllowBlank() && txtValue.isEmpty() && numValue == 0) {
        setText(QString());
        setStoredValue(0);
    } else if (!txtValue.isEmpty()) {
        SetEditText(txtValue);
    } else {
        setNumber(numValue);
    }
}

// Also called by focusOutEvent and keyPressEvent. The state of an earlier refusal is cleared
// first, so TextRefused can only be true for the latest check.
bool TBaseEdit::CheckExit()
{
    m_canExit = true;
    m_refusedShown = false;
    try {
        ValidateText();
        return true;
    } catch (const Exception &error) {
        m_canExit = false;
        m_cancelPressed = false;
        m_refusedShown = true;
        // Read after the check, because a failed check can change the text itself: a whole number
        // outside its range empties the edit. TextRefused must compare with what was left in the
        // edit.
        m_refusedText = text();
        // The box takes the focus for a moment; that focus change is no exit.
        m_inExitCheck = true;
        setFocus(Qt::OtherFocusReason);
        MessagePresenter::instance().showError(this, error.message());
        m_inExitCheck = false;
        return false;
    }
}

void TBaseEdit::focusInEvent(QFocusEvent *event)
{
    m_cancelPressed = false;
    QLineEdit::focusInEvent(event);
}

// The order of the tests matters: focus changes that are no exit come first, then the cancel
// button, then the text already refused, and only then the check.
void TBaseEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus does not leave the edit.
    if (m_inExitCheck || event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason)
        return;
    // The new focus widget is already set while the old one hears of the change.
    if (cancelSkipsCheck() && IsCancelButton(QApplication::focusWidget()))
        m_cancelPressed = true;
    // Nothing is parsed on this path, so the stored value remains that of the last check. The flag
    // lasts until the edit gets focus again or a check fails.
    if (m_cancelPressed) {
        m_canExit = true;
        return;
    }
    // The user was told once why this text is refused; a second exit with it goes on.
    if (refusesTextOnce() && TextRefused())
        return;
    // The result is not needed: on failure CheckExit has already taken the focus back and shown
    // the message.
    CheckExit();
}

void TBaseEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ignored events go on to the parent, where a dialog presses its default button.
        if (CheckExit())
            event->ignore();
        else
            event->accept();
        return;
    // Escape goes to the parent without a check, so a dialog can be closed while the text is bad.
    case Qt::Key_Escape:
        event->ignore();
        return;
    default:
        break;
    }
    // Shortcuts (Ctrl+A, Ctrl+V…) are no typing, whatever text the platform gives their events.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys without text, such as the arrows, and control characters such as Backspace skip the
    // filter. Pasted text never passes through it either, so ValidateText has to cope with any
    // character.
    const QString typed = event->text();
    if (!shortcut && !typed.isEmpty() && typed.at(0).category() != QChar::Other_Control
        && !acceptsCharacter(typed.at(0))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TBaseEdit::acceptsCharacter(QChar) const
{
    return true;
}

void MarkCancelButton(QAbstractButton *button, bool cancel)
{
    if (button)
        button->setProperty(CancelButtonProperty, cancel);
}

// A null widget, as when no widget has the focus, fails the cast and gives false.
bool IsCancelButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    if (!button)
        return false;
    if (button->property(CancelButtonProperty).toBool())
        return true;
    // buttonRole takes a non-const pointer but does not change the button. Only a button whose
    // direct parent is the box is recognised this way.
    if (const auto *box = qobject_cast<const QDialogButtonBox *>(button->parentWidget()))
        return box->buttonRole(const_cast<QAbstractButton *>(button)) == QDialogButtonBox::RejectRole;
    return false;
}

// ---------------------------------------------------------------------------
// TDateEdit

QDate TextToDate(const QString &text, int order)
{
    const std::optional<QDate> date = TextToFullDate(text, order);
    if (!date)
        throw ConversionError(invalidDateMessage());
    return *date;
}

// Takes the format one run of equal letters at a time: "ddd d MMM yy" gives nothing for "ddd",
// then "DD", "MMM" and "YY", and the final trim drops the space the weekday left, for "DD MMM YY".
QString TypedDateForm(const QString &format)
{
    QString form;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            // Quoted text is copied without its quotes. When the closing quote is missing, the
            // rest of the format is taken and the index passes the end, which stops the loop.
            const qsizetype stop = end < 0 ? format.size() : end;
            form += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == u'd')
            form += run <= 2 ? QStringLiteral("DD") : QString(); // a weekday name is never typed
        else if (c == u'M')
            form += run <= 2 ? QStringLiteral("MM") : QStringLiteral("MMM");
        else if (c == u'y')
            form += run == 2 ? QStringLiteral("YY") : QStringLiteral("YYYY");
        else
            form += format.mid(i, run);
        i += run;
    }
    return form.trimmed();
}

// Only the first letter decides: "d.M.yyyy" gives 2, "yyyy-MM-dd" gives 1, "M/d/yyyy" gives 0, as
// does an empty format.
int DateEntryOrder()
{
    const QString format = StringFuncs::ShortDateFormat();
    const QChar first = format.isEmpty() ? QChar() : format.at(0).toUpper();
    return first == u'D' ? 2 : first == u'Y' ? 1 : 0;
}

TDateEdit::TDateEdit(QWidget *parent)
    : TBaseEdit(parent)
{
    SetAllowBlank(true);
    // Read once here; a later change of the short date format reaches the parser only through
    // refreshEntryOrder.
    m_entryOrder = DateEntryOrder();
}

// 0 is reserved for the empty edit, so the base date itself cannot be held as a value.
QDate TDateEdit::dateFromDayNumber(qint64 dayNumber)
{
    return dayNumber == 0 ? QDate() : DayNumberBase.addDays(dayNumber);
}

qint64 TDateEdit::dayNumberFromDate(const QDate &date)
{
    return date.isValid() ? DayNumberBase.daysTo(date) : 0;
}

QDate TDateEdit::Value()
{
    ValidateText();
    return dateFromDayNumber(storedValue());
}

qint64 TDateEdit::DayNumber()
{
    ValidateText();
    return storedValue();
}

void TDateEdit::SetValue(const QDate &date)
{
    setDayNumber(dayNumberFromDate(date));
}

void TDateEdit::SetValue(const QDateTime &dateTime)
{
    if (!dateTime.isValid()) {
        setDayNumber(0);
        return;
    }
    qint64 day = dayNumberFromDate(dateTime.date());
    const int msecs = dateTime.time().msecsSinceStartOfDay();
    constexpr int HalfDay = 12 * 60 * 60 * 1000;
    // At exactly noon, day 45001 goes up to 45002 while day 45000 stays. The test is for != 0
    // because % gives -1 for odd negative days.
    if (msecs > HalfDay || (msecs == HalfDay && day % 2 != 0))
        ++day;
    setDayNumber(day);
}

QString TDateEdit::formatDay(qint64 dayNumber) const
{
    return QLocale().toString(dateFromDayNumber(dayNumber), shownFormat());
}

// Stores and shows without a notice. The text shown is remembered in m_shownText so that
// ValidateText can tell it from a text the user has changed.
void TDateEdit::setDayNumber(qint64 dayNumber)
{
    setStoredValue(dayNumber);
    if (dayNumber == 0) {
        setText(QString());
        m_shownText.clear();
        return;
    }
    const QString shown = formatDay(dayNumber);
    // A day number beyond what QDate can hold formats as an empty text; it must not pass for a
    // blank edit, so it is refused.
    if (shown.isEmpty()) {
        setText(QString());
        m_shownText.clear();
        setStoredValue(0);
        throw ConversionError(invalidDateMessage());
    }
    setText(shown);
    m_shownText = shown;
}

std::optional<QDate> TDateEdit::DateOfText(const QString &text) const
{
    return TextToFullDate(text, m_entryOrder);
}

QString TDateEdit::shownFormat() const
{
    return m_dateFormat == u"c" ? StringFuncs::ShortDateFormat() : m_dateFormat;
}

QString TDateEdit::ExpectedForm() const
{
    return TypedDateForm(shownFormat());
}

QString TDateEdit::refusal() const
{
    const QString form = ExpectedForm();
    return form.isEmpty() ? invalidDateMessage() : invalidDateMessage() + QStringLiteral(" (") + form + u')';
}

void TDateEdit::putText(const QString &text)
{
    // The trimmed copy serves the blank test and the search for a leading "="; the parser gets the
    // text as given.
    const QString trimmed = TrimBlanksCR(text);
    if (AllowBlank() && trimmed.isEmpty()) {
        setStoredValue(0);
        setText(QString());
        m_shownText.clear();
        return;
    }
    const std::optional<QDate> date = DateOfText(text);
    // Empty text parses to a null date rather than to nothing, so the second test is what refuses
    // it when the edit may not be blank.
    if (!date || !date->isValid()) {
        setStoredValue(0);
        m_shownText.clear();
        throw ConversionError(refusal());
    }
    const qint64 dayNumber = dayNumberFromDate(*date);
    // With expressions resolved, "=" text is replaced by its date. Otherwise the text stays and
    // only the value is stored, so the date can move on as today changes.
    if (m_resolveDateExpr || !trimmed.startsWith(u'=')) {
        setDayNumber(dayNumber);
    } else {
        setStoredValue(dayNumber);
        setText(text);
        m_shownText.clear(); // an expression is evaluated again at every check
    }
}

// The difference from ValidateText is the failure path: text from the program is removed, while
// typed text stays for correction.
void TDateEdit::SetEditText(const QString &text)
{
    try {
        putText(text);
    } catch (const Exception &) {
        setText(QString());
        m_shownText.clear();
        throw;
    }
}

// A failed check sets the value to 0 and leaves before the notice. When the same date is then
// typed correctly, the old value is 0 and the change is reported.
void TDateEdit::ValidateText()
{
    const qint64 oldValue = storedValue();
    try {
        // Text of blanks alone counts as empty here and is left in the edit as it is.
        if (AllowBlank() && TrimBlanksCR(text()).isEmpty()) {
            setStoredValue(0);
        } else if (m_shownText.isEmpty() || text() != m_shownText) {
            // The text this edit showed for its value is not parsed again: a
            // short format with two-digit years would move a date set by the
            // program outside 1980-2079 into that window. What the user typed
            // stays in the edit when it is no date, for them to correct.
            putText(text());
        }
    } catch (const Exception &) {
        // Errors from setDayNumber carry the plain message; throwing again with refusal() gives
        // every failure the one that names the expected form.
        setStoredValue(0);
        throw ConversionError(refusal());
    }
    if (storedValue() == oldValue)
        return;
    notifyValueChanged();
    // Runs only after this edit's own date has changed. The other edit is filled through
    // setDayNumber, so it sends no OnValueChanged of its own.
    if (m_toDateControl && storedValue() != 0 && m_toDateControl->storedValue() == 0)
        m_toDateControl->setDayNumber(storedValue());
}

// The default is always shown as a date, so resolving is switched on for this one call and put
// back on both the normal and the throwing path. The text is kept as the default even when it is
// refused.
void TDateEdit::SetDefaultDate(const QString &text)
{
    m_defaultDate = text;
    const bool resolve = m_resolveDateExpr;
    m_resolveDateExpr = true;
    try {
        SetEditText(text);
    } catch (...) {
        m_resolveDateExpr = resolve;
        throw;
    }
    m_resolveDateExpr = resolve;
}

void TDateEdit::SetParamValue(Param &param)
{
    if (!IsBlank())
        param.setValue(Value());
}

// An expression is saved as text so that it is evaluated anew when restored; a plain date is saved
// as its day number, which does not depend on the date format. No check runs here, so the number
// is that of the last one.
void TDateEdit::GetControlValue(QString &txtValue, qint64 &numValue) const
{
    if (text().startsWith(u'=')) {
        txtValue = text();
        numValue = 0;
    } else {
        txtValue.clear();
        numValue = storedValue();
    }
}

void TDateEdit::SetControlValue(const QString &txtValue, qint64 numValue)
{
    // Text without "=" is ignored in favour of the number, matching what GetControlValue writes.
    if (txtValue.startsWith(u'='))
        SetEditText(txtValue);
    else if (numValue != 0)
        setDayNumber(numValue);
    else
        Clear();
}

// ---------------------------------------------------------------------------
// TNumEdit

TNumEdit::TNumEdit(QWidget *parent)
    : TBaseEdit(parent)
{
    // The text is still empty, so the override finds the edit blank and a new edit starts empty
    // instead of showing 0.
    SetAllowBlank(true);
}

qint64 TNumEdit::Value()
{
    ValidateText();
    return storedValue();
}

// With Min 5 and Max 0 there is no upper limit, and 4 is refused with "must be greater than 4",
// which is Min less one because Min itself is allowed.
void TNumEdit::checkRange(qint64 value) const
{
    // An empty edit that may be blank holds no number, so a Min of 5 does not refuse it; a typed 0
    // is still checked.
    if (value == 0 && IsBlank())
        return;
    const bool limited = m_min != 0 || m_max != 0;
    if (limited && (value < m_min || (m_max != 0 && value > m_max))) {
        if (m_max == 0)
            throw ConversionError(greaterThanMessage(QString::number(m_min - 1)));
        throw ConversionError(rangeMessage(QString::number(m_min), QString::number(m_max)));
    }
    // The 32-bit bounds hold even when neither limit is set.
    if (m_numType == TVlNumType::vlntInteger && (value < Int32Min || value > Int32Max)) {
        if (limited)
            throw ConversionError(rangeMessage(QString::number(m_min), QString::number(m_max)));
        throw ConversionError(rangeMessage(QString::number(Int32Min), QString::number(Int32Max)));
    }
}

void TNumEdit::showValue(qint64 value)
{
    if (value == 0 && m_blankZero) {
        showText(QString());
        return;
    }
    QString digits = QString::number(value);
    if (m_leadZeros) {
        // Pad the digits, never cut them, and keep the sign in front.
        const bool negative = value < 0;
        if (negative)
            digits.remove(0, 1);
        // With a width of 3, 7 becomes "007" and -7 becomes "-07", as the sign takes one place;
        // 12345 stays whole.
        digits = digits.rightJustified(m_displayWidth - (negative ? 1 : 0), u'0');
        if (negative)
            digits.prepend(u'-');
    }
    showText(digits);
}

// Works for the program and for ValidateText alike. The range check comes first and reads the
// current text through IsBlank, so the text must not be changed before it.
void TNumEdit::SetValue(qint64 value)
{
    try {
        checkRange(value);
    } catch (...) {
        setText(QString());
        setStoredValue(0);
        throw;
    }
    setStoredValue(value);
    showValue(value);
}

// Text that is no number stays in the edit with the value 0, whereas a number outside the range
// empties the edit through SetValue. A good text is rewritten in its normal form, so "007" becomes
// 7 when LeadZeros is off.
void TNumEdit::ValidateText()
{
    const qint64 oldValue = storedValue();
    const bool oldBlank = text().isEmpty();
    const QString typed = text();
    qint64 number = 0;
    if (!typed.isEmpty()) {
        try {
            number = StrToNum(typed);
        } catch (const Exception &) {
            setStoredValue(0);
            throw ConversionError(invalidNumberMessage());
        }
    }
    if (typed.isEmpty() && AllowBlank()) {
        setStoredValue(0);
    } else {
        // When blanks are not allowed, empty text is taken as 0 and must pass the range like a
        // typed 0.
        SetValue(number);
    }
    // The check itself can change whether the text is empty while the value stays 0: BlankZero
    // empties a typed "0", and an edit that may not be blank turns empty text into "0". Both are
    // reported.
    if (storedValue() != oldValue || text().isEmpty() != oldBlank)
        notifyValueChanged();
}

void TNumEdit::SetEditText(const QString &text)
{
    setText(text);
    try {
        ValidateText();
    } catch (...) {
        setText(QString());
        setStoredValue(0);
        throw;
    }
}

void TNumEdit::SetMin(qint64 min)
{
    if (m_max != 0 && m_max < min)
        min = m_max;
    if (m_numType == TVlNumType::vlntInteger)
        min = qMax(min, Int32Min);
    m_min = min;
    if (!IsBlank() && (m_min != 0 || m_max != 0) && storedValue() < m_min)
        SetValue(m_min);
}

void TNumEdit::SetMax(qint64 max)
{
    if (max != 0 && m_min > max)
        max = m_min;
    if (m_numType == TVlNumType::vlntInteger)
        max = qMin(max, Int32Max);
    m_max = max;
    // The width for leading zeros follows Max: 999 pads to 3 places, and 0 gives a width of 1,
    // which pads nothing.
    m_displayWidth = int(QString::number(max).size());
    if (!IsBlank() && max != 0 && storedValue() > max)
        SetValue(max);
}

// Redraws from the stored value, not from the text in the edit.
void TNumEdit::SetLeadZeros(bool leadZeros)
{
    m_leadZeros = leadZeros;
    if (!IsBlank())
        showValue(storedValue());
}

void TNumEdit::SetBlankZero(bool blankZero)
{
    m_blankZero = blankZero;
    if (!IsBlank())
        showValue(storedValue());
}

// The flag is changed first because IsBlank depends on it: once blanks are forbidden, an empty
// edit is no longer blank and its 0 is shown, unless BlankZero hides it.
void TNumEdit::SetAllowBlank(bool allowBlank)
{
    TBaseEdit::SetAllowBlank(allowBlank);
    if (!IsBlank())
        showValue(storedValue());
}

void TNumEdit::SetNumType(TVlNumType type)
{
    m_numType = type;
    ValidateText();
}

void TNumEdit::SetParamValue(Param &param)
{
    if (!IsBlank())
        param.setAsLargeInt(Value());
}

void TNumEdit::SetControlValue(const QString &txtValue, qint64 numValue)
{
    setNumberControlValue(txtValue, numValue, [this](qint64 value) { SetValue(value); });
}

// A minus is let in at any position; the check judges the whole text.
bool TNumEdit::acceptsCharacter(QChar ch) const
{
    return ch == u'-' || isAsciiDigit(ch);
}

// ---------------------------------------------------------------------------
// TDecimalEdit

TDecimalEdit::TDecimalEdit(QWidget *parent)
    : TBaseEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

qint64 TDecimalEdit::Value()
{
    ValidateText();
    return storedValue();
}

// Digits of 3 multiplies by 100, so a Min of 5 becomes 500, or 5.00 with 2 decimals. Digits of 0
// or 1 leaves the limit as it is.
qint64 TDecimalEdit::EffectiveMin() const
{
    qint64 value = m_min;
    for (int i = 1; i < m_digits; ++i)
        value *= 10;
    return value;
}

qint64 TDecimalEdit::EffectiveMax() const
{
    qint64 value = m_max;
    for (int i = 1; i < m_digits; ++i)
        value *= 10;
    return value;
}

QString TDecimalEdit::rangeMessage() const
{
    // The leading :: is needed, since the plain name would find this member instead of the
    // two-argument function.
    return ::rangeMessage(FormatScaled(EffectiveMin(), m_decimals), FormatScaled(EffectiveMax(), m_decimals));
}

// Collects digits on either side of the decimal point and skips every other character, which is
// how group separators drop out. With 2 decimals in an English locale, "1,234.567" gives "1234"
// and "567", keeps "56", rounds up on the 7 and returns 123457. One minus counts wherever it
// stands.
qint64 TDecimalEdit::parseAmount(const QString &text) const
{
    const QString decimalPoint = QLocale().decimalPoint();
    bool negative = false;
    bool inFraction = false;
    QString whole;
    QString fraction;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (isAsciiDigit(ch)) {
            (inFraction ? fraction : whole) += ch;
        } else if (ch == u'-') {
            if (negative)
                throw ConversionError(invalidNumberMessage());
            negative = true;
        } else if (!decimalPoint.isEmpty() && QStringView(text).mid(i).startsWith(decimalPoint)) {
            if (inFraction)
                throw ConversionError(invalidNumberMessage());
            inFraction = true;
            // The loop adds the last step itself, so only the further characters of a longer
            // decimal point are skipped here.
            i += decimalPoint.size() - 1;
        }
    }
    // Only the first dropped digit decides, and the sign is applied at the end, so halves go away
    // from zero: -0.125 becomes -0.13 with 2 decimals.
    const bool roundUp = fraction.size() > m_decimals && fraction.at(m_decimals) >= u'5';
    // Short fractions are filled with zeros to keep the scale: "7.5" with 2 decimals becomes
    // "750".
    QString digits = whole + fraction.left(m_decimals).leftJustified(m_decimals, u'0');
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    bool ok = true;
    qint64 magnitude = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    // A number too long for 64 bits is reported as out of range. The largest value is caught
    // before the increment, which would overflow.
    if (!ok || (roundUp && magnitude == std::numeric_limits<qint64>::max()))
        throw ConversionError(rangeMessage());
    if (roundUp)
        ++magnitude;
    return negative ? -magnitude : magnitude;
}

void TDecimalEdit::showValue(qint64 value)
{
    // A 0 leaves a blank edit empty, while a 0 typed into it is shown as an amount.
    if (value == 0 && (m_blankZero || IsBlank()))
        showText(QString());
    else
        showText(FormatScaled(value, m_decimals));
}

void TDecimalEdit::SetValue(qint64 value)
{
    setStoredValue(value);
    showValue(value);
}

// Both limits apply as soon as either is not 0, so unlike in TNumEdit a Max of 0 is a real limit:
// Min -500 with Max 0 refuses 1. On failure the value becomes 0 and the typed text stays.
void TDecimalEdit::ValidateText()
{
    const qint64 oldValue = storedValue();
    const bool oldBlank = text().isEmpty();
    const bool blank = AllowBlank() && text().isEmpty();
    qint64 amount = 0;
    try {
        if (!blank)
            amount = parseAmount(text());
        // A blank edit holds no amount, so it cannot be out of range.
        if (!blank && (EffectiveMin() != 0 || EffectiveMax() != 0)
            && (amount < EffectiveMin() || amount > EffectiveMax()))
            throw ConversionError(rangeMessage());
    } catch (...) {
        setStoredValue(0);
        throw;
    }
    SetValue(amount);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (storedValue() != oldValue || text().isEmpty() != oldBlank)
        notifyValueChanged();
}

// Refused text stays in the edit, unlike in the date and whole-number edits, which empty it.
void TDecimalEdit::SetEditText(const QString &text)
{
    setText(text);
    try {
        ValidateText();
    } catch (...) {
        setStoredValue(0);
        throw;
    }
}

// Places outside 0 to 9 are ignored without an error. The stored 1234 shows as 12.34 with 2
// decimals and as 1.234 with 3.
void TDecimalEdit::SetDecimals(int decimals)
{
    if (decimals < 0 || decimals > 9)
        return;
    m_decimals = decimals;
    if (!IsBlank())
        showValue(storedValue());
}

void TDecimalEdit::SetBlankZero(bool blankZero)
{
    m_blankZero = blankZero;
    if (!IsBlank())
        showValue(storedValue());
}

void TDecimalEdit::SetIsCurrency(bool isCurrency)
{
    m_isCurrency = isCurrency;
    if (isCurrency)
        SetDecimals(CurrencyDecimals);
}

void TDecimalEdit::SetAllowBlank(bool allowBlank)
{
    TBaseEdit::SetAllowBlank(allowBlank);
    // With BlankZero on, a 0 would be shown as empty text, which IsBlank would then take for a
    // blank edit.
    if (allowBlank)
        m_blankZero = false;
    if (!IsBlank())
        showValue(storedValue());
}

void TDecimalEdit::SetParamValue(Param &param)
{
    if (!IsBlank())
        param.setAsLargeInt(Value());
}

void TDecimalEdit::SetControlValue(const QString &txtValue, qint64 numValue)
{
    setNumberControlValue(txtValue, numValue, [this](qint64 value) { SetValue(value); });
}

// Group separators may be typed because parseAmount skips them; contains also covers separators
// longer than one character.
bool TDecimalEdit::acceptsCharacter(QChar ch) const
{
    const QLocale locale;
    return ch == u'-' || isAsciiDigit(ch) || locale.decimalPoint().contains(ch)
           || locale.groupSeparator().contains(ch);
}

// While the edit is disabled or read-only, a new value is stored and shown but neither sets the
// flag nor emits the signal.
void TDecimalEdit::notifyValueChanged()
{
    if (isEnabled() && !isReadOnly())
        TBaseEdit::notifyValueChanged();
}
