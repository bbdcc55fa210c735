/*
 * Holds the shared behaviour of the calendar items: name rules, the null flag, clearing and change
 * notification. Items start null through `prepare`, and `Changed` ends that state and calls the
 * handler.
 */
#include "features/activities/client/icalendarbase.h"

const ICalRuleList::Rule *ICalRuleList::findExact(const QString &name) const
{
    for (const Rule &rule : m_rules) {
        if (rule.name == name)
            return &rule;
    }
    return nullptr;
}

const ICalRuleList::Rule *ICalRuleList::find(const QString &name) const
{
    if (const Rule *rule = findExact(name))
        return rule;
    // "X-FOO" without an entry of its own gets the "X-" rule, if the list has one.
    return isXName(name) ? findExact(QStringLiteral("X-")) : nullptr;
}

QString iCalName(const QString &name)
{
    return name.trimmed().toUpper();
}

bool isXName(const QString &name)
{
    return name.startsWith(QLatin1String("X-"));
}

TVlCustomiCalendarItem::TVlCustomiCalendarItem(TVlCustomiCalendarItem *parent)
    : m_parent(parent)
{
}

TVlCustomiCalendarItem::~TVlCustomiCalendarItem() = default;

void TVlCustomiCalendarItem::prepare()
{
    // The rule lists come first because `Clear` may add properties, which are looked up in them.
    Initialize();
    Clear();
}

void TVlCustomiCalendarItem::Clear()
{
    // The order matters: `ClearValue` may add a default property, which `ClearItems` would delete
    // and whose `Changed` call would reset the flag.
    ClearItems();
    ClearValue();
    m_isNull = true;
}

void TVlCustomiCalendarItem::SetData(const QStringList &) {}

void TVlCustomiCalendarItem::ItemAdded(TVlCustomiCalendarItem &) {}

void TVlCustomiCalendarItem::Changed()
{
    m_isNull = false;
    if (m_onChange)
        m_onChange(*this);
}

QString TVlPropertyValueDataType::AsiCalString() const
{
    return IsNull() ? QString() : BuildAsiCalString();
}

void TVlPropertyValueDataType::GetData(QStringList &) const
{
    throw EVlCalendarExceptionError(QStringLiteral("GetData not supported for ") + className()
                                    + QStringLiteral(". Please use AsiCalString instead."));
}

QString TVlPropertyValueDataType::refusal(const QString &text, const char *what) const
{
    return u'"' + text + u'"' + QLatin1String(what) + ItemName();
}
