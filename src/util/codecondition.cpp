/*
 * Turns the ticks of a check list into a condition on a code column, and carries that condition as
 * JSON or writes it as readable text. BuildCodeCondition picks the operator and collects the
 * codes; encode and decode are a pair that must agree on operator names and JSON keys. An operator
 * of None means no restriction and travels as empty text.
 */
#include "codecondition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString quoted(const QString &code)
{
    QString inner = code;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

// Quote marks only switch comma splitting off and on and are dropped themselves: "A,B",C in double
// quotes gives the codes A,B and C. Each code is trimmed, and the last piece is appended even when
// empty, so the result has at least one element.
QStringList splitCodes(const QString &text)
{
    const QChar quote = text.contains(u'"') ? u'"' : u'\'';
    QStringList codes;
    QString current;
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == quote) {
            inQuotes = !inQuotes;
        } else if (c == u',' && !inQuotes) {
            codes << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    codes << current.trimmed();
    return codes;
}

// Both encode and decode take the names from here, so renaming one changes the form that decode
// accepts.
const char *operatorName(CodeCondition::Operator op)
{
    switch (op) {
    case CodeCondition::Operator::In:
        return "In";
    case CodeCondition::Operator::NotIn:
        return "NotIn";
    case CodeCondition::Operator::NotEqual:
        return "NotEqual";
    case CodeCondition::Operator::None:
        break;
    }
    return "";
}

} // namespace

QString CodeCondition::encode() const
{
    if (isEmpty())
        return {};
    QJsonObject object;
    object.insert(QStringLiteral("op"), QString::fromLatin1(operatorName(op)));
    object.insert(QStringLiteral("codes"), QJsonArray::fromStringList(codes));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<CodeCondition> CodeCondition::decode(const QString &text)
{
    CodeCondition condition;
    if (text.trimmed().isEmpty())
        return condition;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QString op = document.object().value(QStringLiteral("op")).toString();
    for (const Operator candidate : {Operator::In, Operator::NotIn, Operator::NotEqual}) {
        if (op == QLatin1String(operatorName(candidate)))
            condition.op = candidate;
    }
    const QJsonValue codes = document.object().value(QStringLiteral("codes"));
    // An unknown or absent operator name has left op at None, so it is refused here.
    if (condition.isEmpty() || !codes.isArray())
        return std::nullopt;
    for (const QJsonValue &code : codes.toArray()) {
        if (!code.isString())
            return std::nullopt;
        condition.codes << code.toString();
    }
    // NotEqual needs exactly one code because text() writes only the first; the set operators need
    // at least one.
    if (condition.codes.isEmpty() || (condition.op == Operator::NotEqual && condition.codes.size() != 1))
        return std::nullopt;
    return condition;
}

QString CodeCondition::text(const QString &field) const
{
    QStringList literals;
    for (const QString &code : codes)
        literals << quoted(code);
    switch (op) {
    case Operator::NotEqual:
        return field + QStringLiteral("<>") + literals.value(0);
    case Operator::NotIn:
        return field + QStringLiteral(" Not In (") + literals.join(u',') + u')';
    case Operator::In:
        return field + QStringLiteral(" In (") + literals.join(u',') + u')';
    case Operator::None:
        break;
    }
    return {};
}

CodeCondition BuildCodeCondition(const QStringList &entryCodes, const QList<bool> &checked, bool optimize)
{
    CodeCondition result;
    const qsizetype count = qMin(entryCodes.size(), checked.size());
    qsizetype checkedCount = 0;
    // Holds the last unchecked index, which is the sole one when checkedCount is count − 1.
    qsizetype unchecked = -1;
    for (qsizetype i = 0; i < count; ++i) {
        if (checked.at(i))
            ++checkedCount;
        else
            unchecked = i;
    }
    if (checkedCount == 0 || (optimize && checkedCount == count))
        return result;
    // With A, B, C and only B unchecked the result is NotEqual B; an unchecked entry listing B,D
    // gives NotIn. With two entries, one checked, In is just as short.
    if (optimize && count > 2 && checkedCount == count - 1) {
        result.codes = splitCodes(entryCodes.at(unchecked));
        result.op = result.codes.size() > 1 ? CodeCondition::Operator::NotIn : CodeCondition::Operator::NotEqual;
        return result;
    }
    result.op = CodeCondition::Operator::In;
    for (qsizetype i = 0; i < count; ++i) {
        if (checked.at(i))
            result.codes << splitCodes(entryCodes.at(i));
    }
    return result;
}
