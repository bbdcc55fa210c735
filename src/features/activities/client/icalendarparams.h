#pragma once

#include "features/activities/client/icalendarvalues.h"

/// What sets one property parameter apart: its name, value type, whether it takes several values and its allowed words.
struct ICalParamKind
{
    const char *name;
    const char *valueType;
    bool multipleValues;
    /// The only values allowed (case-sensitive), null-terminated; none when any value goes.
    const char *const *allowedValues = nullptr;
};

/// A property parameter (RFC 5545, section 3.2): a name and its values.
class TVlPropertyParam : public TVlCustomiCalendarItem
{
public:
    TVlPropertyParam(TVlCustomiCalendarItem *parent, const ICalParamKind &kind);

    bool CreateZeroIndexValueIfNotExists() const { return m_createZeroIndexValue; }
    void SetCreateZeroIndexValueIfNotExists(bool on) { m_createZeroIndexValue = on; }
    virtual bool MultipleValuesAllowed() const { return m_kind.multipleValues; }

    /// Appends a new value of the parameter's type; refused when the parameter takes one value and has it.
    TVlPropertyValueDataType &AddParamValue();
    /// The value at `index`; the first is made on demand while CreateZeroIndexValueIfNotExists is on.
    TVlPropertyValueDataType &GetValue(int index);
    int valueCount() const { return int(m_values.size()); }

    bool IsNull() const override;
    /// The parameter as written on a property line: NAME=value,value; empty while null.
    QString AsiCalString() const;
    /// Parameters are written through AsiCalString only.
    void GetData(QStringList &lines) const override;

protected:
    QString GetName() const override { return QLatin1String(m_kind.name); }
    void ClearItems() override { m_values.clear(); }
    void Initialize() override { m_createZeroIndexValue = true; }
    virtual std::unique_ptr<TVlPropertyValueDataType> CreateValue();

private:
    void checkAllowedValue(TVlCustomiCalendarItem &value) const;

    ICalParamKind m_kind;
    TVlPropertyValueDataTypeList m_values;
    bool m_createZeroIndexValue = true;
};

/// An extension parameter: any name beginning "X-", TEXT values, any number of them.
class TVlParamX : public TVlPropertyParam
{
public:
    /// The name trimmed and upper-cased, with "X-" put in front when missing.
    TVlParamX(TVlCustomiCalendarItem *parent, const QString &name);

protected:
    QString GetName() const override { return m_paramName; }

private:
    QString m_paramName;
};

namespace TVlCalendarParamFactory {

/// The parameter `name` names (trimmed, any case), with `parent`; none for an unknown name.
std::unique_ptr<TVlPropertyParam> CreateParam(TVlCustomiCalendarItem *parent, const QString &name);

} // namespace TVlCalendarParamFactory

/// The text a list index outside the list raises.
[[noreturn]] void throwICalIndexError(int index);
