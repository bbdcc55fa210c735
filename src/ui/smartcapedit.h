#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

/// When the smart-cap controls capitalise while typing.
enum class TSmartCapOption { scoNone, scoWhenTyping, scoWhenInitialBlank };

/**
 * A line edit that, as its option says, re-capitalises its words
 * (SmartCapEdit::CapitalizeWords) after every key release other than the
 * arrow keys, keeping the selection. An edit that keeps codes (a country)
 * leaves a text of two or three capitals as typed: "USA" stays "USA".
 */
class TSmartCapEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TSmartCapEdit(QWidget *parent = nullptr);

    TSmartCapOption SmartCapOption() const { return m_option; }
    void SetSmartCapOption(TSmartCapOption option) { m_option = option; }
    bool KeepsCodes() const { return m_keepsCodes; }
    void SetKeepsCodes(bool keeps) { m_keepsCodes = keeps; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    TSmartCapOption m_option = TSmartCapOption::scoNone;
    bool m_blankWhenEnter = false;
    bool m_keepsCodes = false;
};

/**
 * An editable combo with the same typing rule; a capitalised text that is an
 * item (ignoring case) takes the item's own spelling, also on leaving, where
 * an item equal in plain ASCII capitals counts as well. A capitalised text
 * that is no item is set with the completion suspended.
 */
class TSmartCapCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TSmartCapCombo(QWidget *parent = nullptr);

    TSmartCapOption SmartCapOption() const { return m_option; }
    void SetSmartCapOption(TSmartCapOption option) { m_option = option; }
    /// Sets the edit text with the completion suspended, so that it stays as given.
    void ForceText(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    TSmartCapOption m_option = TSmartCapOption::scoNone;
    bool m_blankWhenEnter = false;
};

/**
 * The same typing rule for an edit of another class (a bound combo, a plain
 * line edit): installed on the widget that takes the keys, it re-capitalises
 * `edit` (the widget itself, or the combo's line edit).
 */
class TSmartCapFilter : public QObject
{
    Q_OBJECT

public:
    TSmartCapFilter(QWidget *watched, QLineEdit *edit, TSmartCapOption option);

    TSmartCapOption SmartCapOption() const { return m_option; }
    void SetSmartCapOption(TSmartCapOption option) { m_option = option; }
    /// As TSmartCapEdit::SetKeepsCodes.
    void SetKeepsCodes(bool keeps) { m_keepsCodes = keeps; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_edit;
    TSmartCapOption m_option;
    bool m_blankWhenEnter = false;
    bool m_keepsCodes = false;
};
