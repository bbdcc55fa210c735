#include "ui/extedit.h"

TExtEdit::TExtEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

QString TExtEdit::Text()
{
    QString value = QLineEdit::text();
    if (!m_designing && m_onGetText)
        m_onGetText(this, value);
    if (value != QLineEdit::text())
        QLineEdit::setText(value);
    return value;
}

void TExtEdit::SetText(const QString &value)
{
    QString stored = value;
    if (!m_designing && m_onSetText)
        m_onSetText(this, stored);
    QLineEdit::setText(stored);
}
