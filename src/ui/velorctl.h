#pragma once

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <optional>

class Param;
class QAbstractButton;

/**
 * The single-line edits that check what the user typed when the edit is left:
 * a date (TDateEdit), a whole number (TNumEdit) and a fixed-point amount
 * (TDecimalEdit). Each keeps its value as a 64-bit whole number beside the
 * text and re-reads the text whenever the value is asked for, so reading
 * Value() of an edit holding bad text throws ConversionError with the user's
 * message.
 *
 * Leaving the edit runs the check unless focus goes to a cancel button (see
 * MarkCancelButton); a failed check puts focus back and shows the message
 * through MessagePresenter. Enter runs the check and, when it passes, goes on
 * to the parent (so a dialog's default button acts); Escape always goes on.
 */
class TBaseEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TBaseEdit(QWidget *parent = nullptr);

    bool AllowBlank() const { return m_allowBlank; }
    virtual void SetAllowBlank(bool allowBlank);
    /// The text is empty and AllowBlank is set.
    bool IsBlank() const { return GetIsBlank(); }
    /// True empties a non-blank edit; false does nothing.
    void SetIsBlank(bool blank);

    /// Set whenever a check found a new value; the owner resets it.
    bool ValueChanged() const { return m_valueChanged; }
    void SetValueChanged(bool changed) { m_valueChanged = changed; }
    /// Whether the last exit check passed.
    bool CanExit() const { return m_canExit; }
    /// The last exit check refused the text the edit holds now, and said so.
    bool TextRefused() const { return !m_canExit && m_refusedShown && text() == m_refusedText; }

    virtual QString GetEditText() const;
    /// Puts a text in; the subclasses parse and check it (and may throw).
    virtual void SetEditText(const QString &text);
    /// Parses and checks the text, then stores and shows the value; throws
    /// ConversionError with the user's message.
    virtual void ValidateText();
    virtual void SetParamValue(Param &param);
    /// The content as a pair for saving and restoring a dialog's controls.
    virtual void GetControlValue(QString &txtValue, qint64 &numValue) const;
    virtual void SetControlValue(const QString &txtValue, qint64 numValue);
    /// Empties the text; a stored value other than 0 becomes 0 and is reported.
    virtual void Clear();

    /**
     * The check run when the edit is left: true when it passed. On failure
     * focus goes back to the edit and the message is shown.
     */
    bool CheckExit();

signals:
    void OnValueChanged();

protected:
    virtual bool GetIsBlank() const;
    qint64 storedValue() const { return m_value; }
    /// Stores without notice.
    void setStoredValue(qint64 value) { m_value = value; }
    /// Sets the flag and emits OnValueChanged.
    virtual void notifyValueChanged();
    /// Puts `shown` in as setText does, but leaves alone an edit that shows it already as setText
    /// left it (nothing selected or typed since, the cursor at the end): laying the same text out
    /// again is the costly part of filling a form.
    void showText(const QString &shown);
    /// The number edits' control-value rule: an empty text with 0 blanks an edit
    /// that may be blank, a text is put in as typed, else `setNumber` takes the number.
    void setNumberControlValue(const QString &txtValue, qint64 numValue,
                               const std::function<void(qint64)> &setNumber);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// Whether a typed character may go into the text (control characters always may).
    virtual bool acceptsCharacter(QChar ch) const;
    /// Whether moving to a cancel button skips the exit check.
    virtual bool cancelSkipsCheck() const { return true; }
    /// Whether leaving the edit again with the text it has just refused goes
    /// on without saying the message again.
    virtual bool refusesTextOnce() const { return false; }

private:
    qint64 m_value = 0;
    bool m_valueChanged = false;
    bool m_canExit = true;
    bool m_cancelPressed = false;
    bool m_allowBlank = false;
    bool m_inExitCheck = false;
    bool m_refusedShown = false;
    QString m_refusedText; // the text the last failed check said its message for
};

/**
 * Marks a button as a dialog's cancel button: moving focus from a validating
 * edit to it skips the edit's check. Buttons of a QDialogButtonBox with the
 * reject role count without the mark.
 */
void MarkCancelButton(QAbstractButton *button, bool cancel = true);
bool IsCancelButton(const QWidget *widget);

/**
 * The date a user typed, in entry order `order` (0 month-day-year, 1 year
 * first, 2 day first): any four-digit year, two-digit years 80-99 as 1980-1999
 * and 00-79 as 2000-2079, "=" expressions relative to today. A null date for
 * empty text; text that is no date throws ConversionError "Invalid Date.
 * Please enter again.".
 */
QDate TextToDate(const QString &text, int order);
/// The entry order of the user's short date format ("d" first 2, "y" first 1, else 0).
int DateEntryOrder();
/// A date format (Qt's letters) as a user reads it: "M/d/yyyy" is "MM/DD/YYYY", "d MMM yyyy" "DD MMM YYYY".
QString TypedDateForm(const QString &format);

/**
 * A date, stored as a day number (day 0 = 30 December 1899); 0 is an empty
 * edit. Typed text goes through the program's date-text parser (TextToWordDate)
 * in the field order of the user's short date format, so "=" expressions
 * relative to today work as well.
 *
 * A typed text that is no date stays as typed (its value is 0) and is refused
 * with "Invalid Date. Please enter again." followed by the form the edit
 * reads, e.g. "(MM/DD/YYYY)"; leaving the edit again with the same text does
 * not repeat the message. A text put in by the program that is no date
 * empties the edit.
 */
class TDateEdit : public TBaseEdit
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget *parent = nullptr);

    /// The date; a null date for an empty edit. Throws for bad text.
    QDate Value();
    /// A null date empties the edit.
    void SetValue(const QDate &date);
    /// Rounded to the nearest day (an exact half to the even day number).
    void SetValue(const QDateTime &dateTime);
    /// The stored day number after the check.
    qint64 DayNumber();

    bool ResolveDateExpr() const { return m_resolveDateExpr; }
    void SetResolveDateExpr(bool resolve) { m_resolveDateExpr = resolve; }
    /// A Qt date format; "c" (the default) is the short date format.
    QString DateFormat() const { return m_dateFormat; }
    void SetDateFormat(const QString &format) { m_dateFormat = format; }
    QString DefaultDate() const { return m_defaultDate; }
    /// Stores `text` and puts it in, showing an "=" expression as its date.
    void SetDefaultDate(const QString &text);
    /// A "to" date that takes this edit's date while it is still empty.
    TDateEdit *ToDateControl() const { return m_toDateControl; }
    void SetToDateControl(TDateEdit *edit) { m_toDateControl = edit; }

    void SetEditText(const QString &text) override;
    void ValidateText() override;
    void SetParamValue(Param &param) override;
    void GetControlValue(QString &txtValue, qint64 &numValue) const override;
    void SetControlValue(const QString &txtValue, qint64 numValue) override;

    static QDate dateFromDayNumber(qint64 dayNumber);
    static qint64 dayNumberFromDate(const QDate &date);

    /// How a date is typed here, as the refusal names it: the shown format in
    /// letters ("MM/DD/YYYY", "DD.MM.YYYY", "DD MMM YYYY").
    virtual QString ExpectedForm() const;

protected:
    /// Takes the entry order from the user's current short date format.
    void refreshEntryOrder() { m_entryOrder = DateEntryOrder(); }
    int EntryOrder() const { return m_entryOrder; }
    void setDayNumber(qint64 dayNumber);
    /// The date a typed text stands for: a null date for none, nothing for text that is no date.
    virtual std::optional<QDate> DateOfText(const QString &text) const;
    /// The shown date format ("c" read as the short date format).
    QString shownFormat() const;
    bool refusesTextOnce() const override { return true; }

private:
    QString formatDay(qint64 dayNumber) const;
    /// Parses and shows `text`; a text that is no date throws and stays as it is.
    void putText(const QString &text);
    QString refusal() const;

    bool m_resolveDateExpr = true;
    QString m_dateFormat = QStringLiteral("c");
    QString m_defaultDate;
    QPointer<TDateEdit> m_toDateControl;
    int m_entryOrder = 0;
    QString m_shownText; // the text last shown for the stored value
};

enum class TVlNumType { vlntComp, vlntInteger };

/** A whole number, optionally limited to Min..Max and to 32 bits. */
class TNumEdit : public TBaseEdit
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    /// Throws for bad text.
    qint64 Value();
    /// Checks the range; on failure the edit is emptied, the value set to 0 and the error thrown.
    void SetValue(qint64 value);
    qint64 IntValue() { return Value(); }
    void SetIntValue(qint64 value) { SetValue(value); }

    /// The range applies when either limit is not 0; a Max of 0 is no upper limit.
    qint64 Min() const { return m_min; }
    void SetMin(qint64 min);
    qint64 Max() const { return m_max; }
    void SetMax(qint64 max);
    bool LeadZeros() const { return m_leadZeros; }
    void SetLeadZeros(bool leadZeros);
    bool BlankZero() const { return m_blankZero; }
    void SetBlankZero(bool blankZero);
    TVlNumType NumType() const { return m_numType; }
    /// Re-checks the text under the new type (and may throw).
    void SetNumType(TVlNumType type);
    void SetAllowBlank(bool allowBlank) override;

    void SetEditText(const QString &text) override;
    void ValidateText() override;
    void SetParamValue(Param &param) override;
    void SetControlValue(const QString &txtValue, qint64 numValue) override;

protected:
    bool acceptsCharacter(QChar ch) const override;

private:
    void checkRange(qint64 value) const;
    void showValue(qint64 value);

    qint64 m_min = 0;
    qint64 m_max = 0;
    bool m_leadZeros = false;
    bool m_blankZero = false;
    TVlNumType m_numType = TVlNumType::vlntComp;
    int m_displayWidth = 10;
};

/**
 * A fixed-point amount in units of 10^-Decimals (with 2 decimals, 1234 is
 * 12.34), shown grouped in the user's locale. Min and Max are in the same
 * units, scaled by 10^(Digits-1) when Digits is 2 or more.
 */
class TDecimalEdit : public TBaseEdit
{
    Q_OBJECT

public:
    explicit TDecimalEdit(QWidget *parent = nullptr);

    /// Throws for bad text or an amount outside the limits.
    qint64 Value();
    /// Stores and shows without a range check.
    void SetValue(qint64 value);
    qint64 IntValue() { return Value(); }
    void SetIntValue(qint64 value) { SetValue(value); }

    qint64 Min() const { return m_min; }
    void SetMin(qint64 min) { m_min = min; }
    qint64 Max() const { return m_max; }
    void SetMax(qint64 max) { m_max = max; }
    int Decimals() const { return m_decimals; }
    /// 0 to 9; the stored whole number keeps its digits, so the shown amount changes scale.
    void SetDecimals(int decimals);
    int Digits() const { return m_digits; }
    void SetDigits(int digits) { m_digits = digits; }
    bool BlankZero() const { return m_blankZero; }
    void SetBlankZero(bool blankZero);
    bool IsCurrency() const { return m_isCurrency; }
    /// True sets Decimals back to the currency default.
    void SetIsCurrency(bool isCurrency);
    /// True also turns BlankZero off.
    void SetAllowBlank(bool allowBlank) override;

    qint64 EffectiveMin() const;
    qint64 EffectiveMax() const;

    void SetEditText(const QString &text) override;
    void ValidateText() override;
    void SetParamValue(Param &param) override;
    void SetControlValue(const QString &txtValue, qint64 numValue) override;

    /// Decimal places of a money amount.
    static constexpr int CurrencyDecimals = 2;

protected:
    bool acceptsCharacter(QChar ch) const override;
    void notifyValueChanged() override;

private:
    qint64 parseAmount(const QString &text) const;
    void showValue(qint64 value);
    QString rangeMessage() const;

    qint64 m_min = 0;
    qint64 m_max = 0;
    int m_decimals = CurrencyDecimals;
    int m_digits = 0;
    bool m_blankZero = false;
    bool m_isCurrency = false;
};
