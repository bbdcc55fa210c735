#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * A condition on a code column as a set of codes, kept apart from any SQL so
 * that the codes travel as values: the server binds each one. text() writes
 * it with quoted literals, for display and tests only.
 */
struct CodeCondition
{
    enum class Operator { None, In, NotIn, NotEqual };

    Operator op = Operator::None;
    QStringList codes;

    bool isEmpty() const { return op == Operator::None; }
    /// `field` + "<>'B'", " Not In ('B','C')" or " In ('A')"; empty for None.
    QString text(const QString &field) const;

    /// The form a request parameter carries: a JSON object of the operator and the codes.
    QString encode() const;
    /// Reads encode()'s form; None for empty text, nothing for text of another form.
    static std::optional<CodeCondition> decode(const QString &text);
};

/**
 * The condition over a check list's entries: `entryCodes` holds each entry's
 * code text, which may list several codes split at commas (honouring single
 * quotes, or double quotes when the text holds one). None when nothing is
 * checked, or, with `optimize`, when everything is; with `optimize`, exactly
 * one unchecked entry of more than two gives NotEqual (or NotIn for several
 * codes); otherwise In over the checked entries' codes.
 */
CodeCondition BuildCodeCondition(const QStringList &entryCodes, const QList<bool> &checked, bool optimize);
