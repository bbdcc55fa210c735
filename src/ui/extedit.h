#pragma once

#include <QLineEdit>

#include <functional>

/**
 * A single-line edit whose text passes through two hooks, so that its owner
 * can show a value in one form and keep it in another (a phone number, for
 * example). Text() runs the get hook and leaves its answer in the control;
 * SetText() runs the set hook before storing. UnformattedText() is the
 * control's text untouched. While designing (SetDesigning(true)) neither hook
 * runs.
 */
class TExtEdit : public QLineEdit
{
    Q_OBJECT

public:
    /// Receives the text and may replace it.
    using TextHook = std::function<void(TExtEdit *sender, QString &curText)>;

    explicit TExtEdit(QWidget *parent = nullptr);

    void SetOnGetText(TextHook hook) { m_onGetText = std::move(hook); }
    void SetOnSetText(TextHook hook) { m_onSetText = std::move(hook); }
    bool Designing() const { return m_designing; }
    void SetDesigning(bool on) { m_designing = on; }

    QString Text();
    void SetText(const QString &value);
    QString UnformattedText() const { return QLineEdit::text(); }

private:
    TextHook m_onGetText;
    TextHook m_onSetText;
    bool m_designing = false;
};
