#pragma once

#include "features/pnrbuilder/client/terminaldde.h"
#include "features/pnrbuilder/ui/tfmmergepnr.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>

/// An Apollo/Galileo terminal that takes every entry at once and keeps what it was handed.
class AcceptingTerminal final : public ITerminalDde
{
public:
    explicit AcceptingTerminal(QStringList &pokes)
        : m_pokes(pokes)
    {
    }
    bool open(const QString &, const QString &) override { return true; }
    bool poke(const QString &, const QByteArray &data) override
    {
        m_pokes << QString::fromLatin1(data);
        return true;
    }
    std::optional<QString> request(const QString &item) override
    {
        if (item == QLatin1String("KeyboardLocked"))
            return QStringLiteral("0");
        if (item == QLatin1String("LastReceive"))
            return QStringLiteral(">");
        return m_pokes.isEmpty() ? QString() : m_pokes.last();
    }
    void close() override {}

private:
    QStringList &m_pokes;
};

/// Every text of the dialog (its sent lines, editors) and the clipboard that holds a full card number.
inline QStringList HeldFullCardNumbers(const TfmMergePNR &dialog)
{
    static const QRegularExpression fullNumber(QStringLiteral("\\d{13,19}"));
    QStringList texts = dialog.SentLines();
    for (const QPlainTextEdit *editor : dialog.findChildren<QPlainTextEdit *>())
        texts << editor->toPlainText();
    for (const QLineEdit *editor : dialog.findChildren<QLineEdit *>())
        texts << editor->text();
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        texts << clipboard->text();
    return texts.filter(fullNumber);
}
