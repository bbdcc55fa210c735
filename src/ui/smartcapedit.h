#pragma once

#include <QComboBox>
#include <QLineEdit>

/// When the smart-cap controls capitalise while typing.
enum class TSmartCapOption { scoNone, scoWhenTyping, scoWhenInitialBlank };

/**
 * A line edit that, as its option says, re-capitalises its words
 * (SmartCapEdit::CapitalizeWords) after every key release other than the
 * arrow keys, keeping the selection.
 */
class TSmartCapEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TSmartCapEdit(QWidget *parent = nullptr);

    TSmartCapOption SmartCapOption() const { return m_option; }
    void SetSmartCapOption(TSmartCapOption option) { m_option = option; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    TSmartCapOption m_option = TSmartCapOption::scoNone;
    bool m_blankWhenEnter = false;
};

/**
 * An editable combo with the same typing rule; a capitalised text that is an
 * item (ignoring case) takes the item's own spelling, also on leaving.
 */
class TSmartCapCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TSmartCapCombo(QWidget *parent = nullptr);

    TSmartCapOption SmartCapOption() const { return m_option; }
    void SetSmartCapOption(TSmartCapOption option) { m_option = option; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    TSmartCapOption m_option = TSmartCapOption::scoNone;
    bool m_blankWhenEnter = false;
};
