#pragma once

#include "platform/exception.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

/**
 * The calendar model that writes reminders as iCalendar text (RFC 5545):
 * components hold properties, properties hold parameters and values, and each
 * of them is an item that writes itself. The model writes only; SetData reads
 * nothing.
 */

/// Every refusal of the calendar model, with the user's text.
class EVlCalendarExceptionError : public Exception
{
public:
    using Exception::Exception;
};

/// How often a name may occur in a rule list.
enum class ICalCardinality {
    Any = 0,         ///< any number
    AtMostOne = 1,   ///< at most one
    ExactlyOne = 2,  ///< exactly one, required
    OneOrMore = 3,   ///< one or more, required
};

/// A list of allowed names, each with its cardinality; "X-" stands for every name beginning "X-".
class ICalRuleList
{
public:
    struct Rule
    {
        QString name;
        ICalCardinality code;
    };

    void clear() { m_rules.clear(); }
    void add(const QString &name, ICalCardinality code) { m_rules.push_back({name, code}); }
    /// The rule of `name` (already trimmed and upper-cased), else that of "X-" for an X- name, else none.
    const Rule *find(const QString &name) const;
    const Rule *findExact(const QString &name) const;
    const std::vector<Rule> &rules() const { return m_rules; }

private:
    std::vector<Rule> m_rules;
};

/// The name of a request trimmed and upper-cased, as every look-up of the model takes it.
QString iCalName(const QString &name);

/// Whether `name` (upper case) is an extension name.
bool isXName(const QString &name);

/**
 * Base of every value, parameter, property and component. An item is null from
 * its creation and after every Clear until one of its setters runs.
 */
class TVlCustomiCalendarItem
{
public:
    using ChangeHandler = std::function<void(TVlCustomiCalendarItem &sender)>;

    explicit TVlCustomiCalendarItem(TVlCustomiCalendarItem *parent);
    virtual ~TVlCustomiCalendarItem();
    TVlCustomiCalendarItem(const TVlCustomiCalendarItem &) = delete;
    TVlCustomiCalendarItem &operator=(const TVlCustomiCalendarItem &) = delete;

    /// Builds the item's rule lists and clears it; the factories call it once after construction.
    void prepare();

    virtual bool IsNull() const { return m_isNull; }
    /// The item's iCalendar name in upper case.
    QString ItemName() const { return GetName().toUpper(); }
    TVlCustomiCalendarItem *Parent() const { return m_parent; }
    void SetOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    /// Empties the item's children and value and marks it null.
    void Clear();
    /// Appends the item's iCalendar lines.
    virtual void GetData(QStringList &lines) const = 0;
    /// The model does not read calendars.
    virtual void SetData(const QStringList &lines);

protected:
    virtual void ClearValue() {}
    virtual void ClearItems() {}
    virtual QString GetName() const = 0;
    virtual void ItemAdded(TVlCustomiCalendarItem &item);
    virtual void Initialize() {}
    /// Marks the item set and tells its change handler.
    void Changed();

private:
    bool m_isNull = true;
    TVlCustomiCalendarItem *m_parent;
    ChangeHandler m_onChange;
};

/// Makes an item of class T and prepares it, as every factory of the model does.
template<class T, class... Args>
std::unique_ptr<T> makeICalItem(Args &&...args)
{
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    item->prepare();
    return item;
}

/**
 * Base of the value types. AsString is the workstation's display form that
 * callers set values with; AsiCalString the fixed iCalendar form of the output.
 */
class TVlPropertyValueDataType : public TVlCustomiCalendarItem
{
public:
    using TVlCustomiCalendarItem::TVlCustomiCalendarItem;

    /// Empty while the value is null.
    QString AsiCalString() const;
    virtual QString AsString() const = 0;
    virtual void SetAsString(const QString &text) = 0;
    /// Values are written through AsiCalString only.
    void GetData(QStringList &lines) const override;
    /// The class name that messages name.
    virtual QString className() const = 0;

protected:
    virtual QString BuildAsiCalString() const = 0;
    /// The text of a refused reading: the text quoted, `what` and the item's name.
    QString refusal(const QString &text, const char *what) const;
};

/// The values of a parameter or a property, in the order they were added; owns them.
using TVlPropertyValueDataTypeList = std::vector<std::unique_ptr<TVlPropertyValueDataType>>;
