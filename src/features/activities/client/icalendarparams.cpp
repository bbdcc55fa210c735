/*
 * Holds property parameters such as CN or TZID and turns them into "NAME=value" text. The factory
 * finds a parameter's kind by name, and the kind decides the type of its values and which texts
 * are allowed. Values are owned by the parameter, are checked as they change where a list applies,
 * and are quoted on output.
 */
#include "features/activities/client/icalendarparams.h"

namespace {

// The closing null pointer ends the loop in `checkAllowedValue`, so it must stay last.
constexpr const char *RangeValues[] = {"THISANDFUTURE", "THISANDPRIOR", nullptr};
constexpr const char *RelatedValues[] = {"START", "END", nullptr};

// Only RANGE and RELATED restrict their texts to a list.
constexpr ICalParamKind ParamKinds[] = {
    {"ALTREP", "URI", false},
    {"CN", "TEXT", false},
    {"CUTYPE", "TEXT", false},
    {"DELEGATED-FROM", "CAL-ADDRESS", true},
    {"DELEGATED-TO", "CAL-ADDRESS", true},
    {"DIR", "URI", false},
    {"ENCODING", "TEXT", false},
    {"FMTTYPE", "TEXT", false},
    {"FBTYPE", "TEXT", false},
    {"LANGUAGE", "TEXT", false},
    {"MEMBER", "CAL-ADDRESS", true},
    {"PARTSTAT", "TEXT", false},
    {"RANGE", "TEXT", false, RangeValues},
    {"RELATED", "TEXT", false, RelatedValues},
    {"RELTYPE", "TEXT", false},
    {"ROLE", "TEXT", false},
    {"RSVP", "BOOLEAN", false},
    {"SENT-BY", "CAL-ADDRESS", false},
    {"TZID", "TEXT", false},
    {"VALUE", "TEXT", false},
};

constexpr ICalParamKind XParamKind{"X-", "TEXT", true};

bool alwaysQuoted(const TVlPropertyValueDataType &value)
{
    // The cast also matches classes derived from `TVlVDTUri`.
    return dynamic_cast<const TVlVDTUri *>(&value) != nullptr;
}

} // namespace

void throwICalIndexError(int index)
{
    throw EVlCalendarExceptionError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TVlPropertyParam::TVlPropertyParam(TVlCustomiCalendarItem *parent, const ICalParamKind &kind)
    : TVlCustomiCalendarItem(parent)
    , m_kind(kind)
{
}

std::unique_ptr<TVlPropertyValueDataType> TVlPropertyParam::CreateValue()
{
    return createPropertyValue(QLatin1String(m_kind.valueType), this);
}

TVlPropertyValueDataType &TVlPropertyParam::AddParamValue()
{
    if (!MultipleValuesAllowed() && !m_values.empty())
        throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" does not allow more than 1 value."));
    std::unique_ptr<TVlPropertyValueDataType> value = CreateValue();
    // Attached before the value is handed out, so that its first setting is checked too.
    if (m_kind.allowedValues)
        value->SetOnChange([this](TVlCustomiCalendarItem &sender) { checkAllowedValue(sender); });
    m_values.push_back(std::move(value));
    return *m_values.back();
}

// With `m_createZeroIndexValue` set, asking for index 0 of an empty parameter creates the value.
// Any other index outside the list throws.
TVlPropertyValueDataType &TVlPropertyParam::GetValue(int index)
{
    if (m_createZeroIndexValue && index == 0 && m_values.empty())
        AddParamValue();
    if (index < 0 || index >= int(m_values.size()))
        throwICalIndexError(index);
    return *m_values[size_t(index)];
}

// True for no values as well as for blank ones only.
bool TVlPropertyParam::IsNull() const
{
    for (const auto &value : m_values) {
        if (!value->IsNull())
            return false;
    }
    return true;
}

void TVlPropertyParam::checkAllowedValue(TVlCustomiCalendarItem &sender) const
{
    // Only the first value is checked, and a blank one passes.
    if (m_values.empty() || m_values.front().get() != &sender || sender.IsNull())
        return;
    const QString text = m_values.front()->AsString();
    for (const char *const *allowed = m_kind.allowedValues; *allowed; ++allowed) {
        // The comparison is case-sensitive: for RELATED, "START" passes and "start" is refused.
        if (text == QLatin1String(*allowed))
            return;
    }
    throw EVlCalendarExceptionError(u'"' + text + QStringLiteral("\" is not a valid value for ") + ItemName());
}

// A CN of "Team A" becomes CN="Team A" because of the space, while a plain word stays unquoted.
// Blank values are left out, so they leave no stray comma, and a wholly blank parameter gives an
// empty string without its name.
QString TVlPropertyParam::AsiCalString() const
{
    if (IsNull())
        return {};
    QStringList texts;
    for (const auto &value : m_values) {
        if (value->IsNull())
            continue;
        const QString text = value->AsString();
        // A double quote would end the quoted text early, so it is refused.
        if (text.contains(u'"'))
            throw EVlCalendarExceptionError(
                ItemName() + QStringLiteral(" is invalid.  Property parameters cannot contain double-quote characters."));
        const bool quoted = alwaysQuoted(*value) || text.contains(u':') || text.contains(u';')
                            || text.contains(u' ') || text.contains(u',');
        texts << (quoted ? u'"' + text + u'"' : text);
    }
    return ItemName() + u'=' + texts.join(u',');
}

void TVlPropertyParam::GetData(QStringList &) const
{
    throw EVlCalendarExceptionError(QStringLiteral("Please use AsiCalString instead for ") + ItemName()
                                    + QStringLiteral("."));
}

// The name is normalised first, so "foo" and " x-foo " both become "X-FOO".
TVlParamX::TVlParamX(TVlCustomiCalendarItem *parent, const QString &name)
    : TVlPropertyParam(parent, XParamKind)
    , m_paramName(iCalName(name))
{
    if (!isXName(m_paramName))
        m_paramName.prepend(QLatin1String("X-"));
}

// Listed names are tried before extension names. An unknown name without "X-" gives null, which
// the caller must handle.
std::unique_ptr<TVlPropertyParam> TVlCalendarParamFactory::CreateParam(TVlCustomiCalendarItem *parent,
                                                                       const QString &name)
{
    const QString wanted = iCalName(name);
    for (const ICalParamKind &kind : ParamKinds) {
        if (wanted == QLatin1String(kind.name))
            return makeICalItem<TVlPropertyParam>(parent, kind);
    }
    if (isXName(wanted))
        return makeICalItem<TVlParamX>(parent, wanted);
    return nullptr;
}
