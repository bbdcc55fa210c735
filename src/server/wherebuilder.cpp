/*
 * Builds the conditions of a WHERE clause from the parameters of a request. start must run before
 * the add methods, since it sets the request they read and empties the conditions and bound values
 * they collect. An add method returns true when it put a condition in and false when it left the
 * filter out; invalid names raise an exception. Column and parameter names become part of the
 * statement text, so they are tested before they are used. keyCondition stands apart: it returns
 * its text and leaves the collected conditions alone.
 */
#include "server/wherebuilder.h"

#include "util/codecondition.h"

#include "data/dataset/params.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/textroutines.h"
#include "platform/exception.h"

namespace {

// A column is a name, or an alias and a name: "B.BookingNo". Read in place: a request checks dozens.
bool isColumnName(const QString &column)
{
    const qsizetype dot = column.indexOf(u'.');
    if (dot < 0)
        return IsPlainSqlIdentifier(column);
    // With "A.B.C" the rest after the first dot is "B.C", which still has a dot and is refused, so
    // one alias is the limit.
    const QStringView name = QStringView(column).mid(dot + 1);
    return !name.contains(u'.') && IsPlainSqlIdentifier(QStringView(column).left(dot)) && IsPlainSqlIdentifier(name);
}

bool isComparison(const QString &op)
{
    // The operator is pasted into the statement, so only these six spellings pass; "like" is
    // refused.
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                         QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    return comparisons.contains(op);
}

// The texts a builder writes into the statement come from the module's code; anything else is a fault there.
void checkNames(const QString &column, const QString &paramName)
{
    if (!isColumnName(column))
        throw Exception(QStringLiteral("WhereBuilder: Invalid column name: ") + column);
    if (!IsPlainSqlIdentifier(paramName))
        throw Exception(QStringLiteral("WhereBuilder: Invalid parameter name: ") + paramName);
}

} // namespace

void WhereBuilder::start(const Params *request, int databaseType)
{
    m_conditions.clear();
    m_values = SqlBoundValues();
    // Only the pointer is kept, so the request must live as long as the builder reads from it.
    // Null is accepted here, but the first parameter read then throws.
    m_request = request;
    m_databaseType = databaseType;
}

const Param &WhereBuilder::requestParam(const QString &name) const
{
    if (!m_request)
        throw Exception(QStringLiteral("WhereBuilder: No request parameters for ") + name);
    return m_request->paramByName(name);
}

bool WhereBuilder::isNull(const QString &name) const
{
    return requestParam(name).isNull();
}

QString WhereBuilder::textOrEmpty(const QString &name) const
{
    return isNull(name) ? QString() : requestParam(name).asString();
}

bool WhereBuilder::add(const QString &condition)
{
    // An empty condition means there is nothing to filter; stringCompareCondition returns one to
    // have its caller report false.
    if (condition.isEmpty())
        return false;
    m_conditions << condition;
    return true;
}

bool WhereBuilder::addIntParam(const QString &column, const QString &paramName, qint64 minValue)
{
    checkNames(column, paramName);
    // A value below minValue counts as not given: with a minimum of 1, 0 adds nothing, while 5
    // adds "B.BookingNo=:BookingNo" and the number stays in the request parameter.
    if (isNull(paramName) || requestParam(paramName).asLargeInt() < minValue)
        return false;
    return add(column + QStringLiteral("=:") + paramName);
}

bool WhereBuilder::addYNParam(const QString &column, const QString &paramName)
{
    checkNames(column, paramName);
    if (isNull(paramName))
        return false;
    return add(column + (requestParam(paramName).asBoolean() ? QStringLiteral("='Y'") : QStringLiteral("='N'")));
}

bool WhereBuilder::addParamCompare(const QString &column, const QString &paramName, const QString &op, bool useUpper)
{
    checkNames(column, paramName);
    if (!isComparison(op))
        throw Exception(QStringLiteral("WhereBuilder: Invalid comparison: ") + op);
    if (requestParam(paramName).asString().isEmpty())
        return false;
    // Upper goes around the parameter only, so the column must already hold upper case text for an
    // equal match.
    if (useUpper)
        return add(column + u' ' + op + QStringLiteral(" Upper(:") + paramName + u')');
    return add(column + u' ' + op + QStringLiteral(" :") + paramName);
}

bool WhereBuilder::addInList(const QString &column, const QString &paramName)
{
    checkNames(column, paramName);
    const QString text = requestParam(paramName).asString();
    if (text.trimmed().isEmpty())
        return false;
    int count = 0;
    QString list;
    // Every item becomes a bound 64-bit integer: no item text reaches the statement.
    NormalizeValueList(text, count, list, m_values, paramName);
    if (count < 1)
        return false;
    // The list comes in parentheses; for one item they are cut off, so "(:X)" gives a plain
    // comparison with ":X".
    if (count == 1)
        return add(column + u'=' + list.mid(1, list.size() - 2));
    return add(column + QStringLiteral(" in ") + list);
}

bool WhereBuilder::addCodeCondition(const QString &column, const QString &paramName)
{
    checkNames(column, paramName);
    const std::optional<CodeCondition> condition = CodeCondition::decode(requestParam(paramName).asString());
    // Unreadable text throws instead of returning false, since leaving out the condition would
    // return more rows than were asked for.
    if (!condition)
        throw ConversionError(QStringLiteral("Invalid code condition in %1").arg(paramName));
    if (condition->isEmpty())
        return false;
    QStringList markers;
    for (const QString &code : condition->codes)
        markers << u':' + m_values.add(paramName, code);
    // NotEqual uses the first code alone. An operator without a case of its own becomes an "in"
    // list, which also serves a single code.
    switch (condition->op) {
    case CodeCondition::Operator::NotEqual:
        return add(column + QStringLiteral("<>") + markers.first());
    case CodeCondition::Operator::NotIn:
        return add(column + QStringLiteral(" not in (") + markers.join(u',') + u')');
    default:
        return add(column + QStringLiteral(" in (") + markers.join(u',') + u')');
    }
}

bool WhereBuilder::addStringCompareMode(const QString &column, const QString &paramName, bool isBlob,
                                        bool caseInsensitive, bool columnIsUpper, int compareMode)
{
    checkNames(column, paramName);
    if (compareMode <= 0)
        return false;
    return add(stringCompareCondition(column, paramName, isBlob, caseInsensitive, columnIsUpper, compareMode));
}

bool WhereBuilder::addStringCompare(const QString &column, const QString &paramName,
                                    const QString &compareModeParamName, bool isBlob, bool caseInsensitive,
                                    bool columnIsUpper)
{
    checkNames(column, paramName);
    int mode = 1;
    if (!compareModeParamName.isEmpty() && !isNull(compareModeParamName))
        mode = requestParam(compareModeParamName).asInteger();
    const QString text = textOrEmpty(paramName);
    // Fewer than two values go to the single comparison, which handles a null parameter; two or
    // more become one condition over the list.
    if (SplitValueList(text).size() < 2) {
        if (mode <= 0)
            return false;
        return add(stringCompareCondition(column, paramName, isBlob, caseInsensitive, columnIsUpper, mode));
    }
    return add(BuildListCompareCondition(column, text, caseInsensitive, m_databaseType, mode, columnIsUpper, m_values));
}

QString WhereBuilder::stringCompareCondition(const QString &column, const QString &paramName, bool isBlob,
                                             bool caseInsensitive, bool columnIsUpper, int compareMode)
{
    checkNames(column, paramName);
    // The two blank modes go on without a text, so a null parameter stops only the other modes.
    if (compareMode != scmBlank && compareMode != scmNotBlank && isNull(paramName))
        return {};
    return BuildStringCompareCondition(column, textOrEmpty(paramName), compareMode, m_databaseType, paramName, isBlob,
                                       caseInsensitive, columnIsUpper, m_values);
}

QString WhereBuilder::keyCondition(const QString &keyFields, bool addAgency)
{
    static const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");
    QStringList keys = SplitNameList(keyFields);
    bool hasAgency = false;
    for (const QString &key : keys) {
        if (!IsPlainSqlIdentifier(key))
            throw Exception(QStringLiteral("BuildKeyWhere: Invalid key field name: ") + key);
        // Compared without case, so a key already written as Agency_LinkNo is not added a second
        // time.
        hasAgency = hasAgency || key.compare(AgencyLinkNo, Qt::CaseInsensitive) == 0;
    }
    if (addAgency && !hasAgency)
        keys << AgencyLinkNo;
    QStringList conditions;
    // Each key is its own parameter name: BookingNo with addAgency gives "BookingNo=:BookingNo and
    // AGENCY_LINKNO=:AGENCY_LINKNO". Whoever runs the statement must bind these names. No keys and
    // no agency give an empty text.
    for (const QString &key : keys)
        conditions << key + QStringLiteral("=:") + key;
    return conditions.join(QStringLiteral(" and "));
}
