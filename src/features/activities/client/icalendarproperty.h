#pragma once

#include "features/activities/client/icalendarparams.h"

/// The extra behaviour of a property class.
enum class ICalPropertyRule {
    None,
    CalScale,          ///< cleared to one value "GREGORIAN"
    Version,           ///< cleared to "2.0" and always set back to it
    Attach,            ///< parameters by type; BINARY is BASE64-encoded
    StatusByParent,    ///< the status words of its component
    Utc,               ///< date-times must be UTC
    UtcUnlessFreeBusy, ///< date-times must be UTC, except in VFREEBUSY
    SignByParent,      ///< negative under VALARM only
    Transparency,      ///< OPAQUE or TRANSPARENT
    TimeZoneName,      ///< LANGUAGE only, no X- parameters
    Action,            ///< every change signals the property itself
    Trigger,           ///< UTC while DATE-TIME; RELATED kept while DURATION
};

/// One property class of the model: its name, value types (default first), parameters and rule.
struct ICalPropertyKind
{
    const char *name;
    /// Accepted value types, blank-separated, the default first.
    const char *types;
    bool multipleValues;
    /// Parameters allowed besides "X-", blank-separated.
    const char *params;
    ICalPropertyRule rule = ICalPropertyRule::None;
};

/// A property (RFC 5545, section 3.8): one line of a component with its parameters and values.
class TVlComponentProperty : public TVlCustomiCalendarItem
{
public:
    TVlComponentProperty(TVlCustomiCalendarItem *parent, const ICalPropertyKind &kind);
    ~TVlComponentProperty() override;

    virtual bool MultipleValuesAllowed() const { return m_kind.multipleValues; }
    bool CreateZeroIndexValueIfNotExists() const { return m_createZeroIndexValue; }
    void SetCreateZeroIndexValueIfNotExists(bool on) { m_createZeroIndexValue = on; }

    QString DataType() const { return m_dataType; }
    /// Changes the value type: the values go, the parameters follow the new type.
    void SetDataType(const QString &typeName);

    /// Appends a new value of `typeName`; refused for a type the property does not take or a second value.
    TVlPropertyValueDataType &AddPropertyValue(const QString &typeName);
    /// The value at `index`; the first is made on demand, of DataType, while CreateZeroIndexValueIfNotExists is on.
    TVlPropertyValueDataType &GetValue(int index);
    int valueCount() const { return int(m_values.size()); }

    TVlPropertyParam &AddParam(const QString &name);
    /// The `occurrence`-th parameter named `name` (any case), or none.
    TVlPropertyParam *FindParam(const QString &name, int occurrence = 0) const;
    TVlPropertyParam &ParamByName(const QString &name, int occurrence = 0) const;
    TVlPropertyParam &GetParam(int index) const;
    int paramCount() const { return int(m_params.size()); }

    bool IsNull() const override;
    /// Appends the property line, folded at 75 octets; nothing while the property is null.
    void GetData(QStringList &lines) const override;

protected:
    QString GetName() const override { return QLatin1String(m_kind.name); }
    void ClearItems() override;
    void ClearValue() override;
    void Initialize() override;
    void ItemAdded(TVlCustomiCalendarItem &item) override;
    virtual void FillDataTypes(QStringList &types) const;
    virtual QString GetDefaultDataType() const;
    virtual void FillParamNames(const QString &typeName, ICalRuleList &names) const;
    virtual void DataTypeChanged(const QString &typeName);

private:
    void checkValue(TVlCustomiCalendarItem &value);
    void removeParams(const std::function<bool(const TVlPropertyParam &)> &unwanted);
    QString parentName() const;

    ICalPropertyKind m_kind;
    QString m_dataType;
    TVlPropertyValueDataTypeList m_values;
    std::vector<std::unique_ptr<TVlPropertyParam>> m_params;
    bool m_createZeroIndexValue = true;
    QStringList m_dataTypeList;
    ICalRuleList m_paramNameList;
};

/// An extension property: a name beginning "X-", TEXT values, any number of them.
class TVlPropertyX : public TVlComponentProperty
{
public:
    TVlPropertyX(TVlCustomiCalendarItem *parent, const QString &name);

protected:
    QString GetName() const override { return m_propertyName; }

private:
    QString m_propertyName;
};

namespace TVlCalendarPropertyFactory {

/// The property `name` names (trimmed, any case), with `parent`; none for an unknown name.
std::unique_ptr<TVlComponentProperty> CreateProperty(TVlCustomiCalendarItem *parent, const QString &name);

} // namespace TVlCalendarPropertyFactory

/// `line` cut into RFC 5545 lines of at most 75 octets, each continuation led by a blank.
QStringList foldICalLine(const QString &line);

/// The value at `index` of `property` as the value class T; raises when it is of another type.
template<class T>
T &iCalValueAs(TVlComponentProperty &property, int index = 0)
{
    auto *value = dynamic_cast<T *>(&property.GetValue(index));
    if (!value)
        throw EVlCalendarExceptionError(property.ItemName() + QStringLiteral(" holds another value type."));
    return *value;
}
