/*
 * Holds the table of iCalendar properties the model knows and gives each one the code that keeps
 * its parameters and values in step and writes it as a folded content line. CreateProperty picks a
 * row by name, Initialize loads the row's value types, and SetDataType derives the allowed
 * parameters from the current type. AddPropertyValue and AddParam check against those two lists,
 * so they refuse everything until Initialize has run. A value whose row has a checking rule gets a
 * change handler when it is added, and checkValue then judges its later changes. GetData reads the
 * result back, leaving out null parameters and values.
 */
#include "features/activities/client/icalendarproperty.h"

#include <algorithm>

namespace {

using PropRule = ICalPropertyRule;

// The first word of the types is the default, and only the other types are announced by a VALUE
// parameter, so swapping words changes the written line. A type needs an entry in
// createPropertyValue before a value of it can be made. The parameters of the Attach row are empty
// here because FillParamNames works them out from the type.
constexpr ICalPropertyKind PropertyKinds[] = {
    {"CALSCALE", "TEXT", false, "", PropRule::CalScale},
    {"METHOD", "TEXT", false, ""},
    {"PRODID", "TEXT", false, ""},
    {"VERSION", "TEXT", false, "", PropRule::Version},
    {"ATTACH", "URI BINARY", false, "", PropRule::Attach},
    {"CATEGORIES", "TEXT", true, "LANGUAGE"},
    {"CLASS", "TEXT", false, "LANGUAGE"},
    {"COMMENT", "TEXT", false, "ALTREP LANGUAGE"},
    {"DESCRIPTION", "TEXT", false, "ALTREP LANGUAGE"},
    {"GEO", "VELOR-GEO-FLOAT", false, ""},
    {"LOCATION", "TEXT", false, "ALTREP LANGUAGE"},
    {"PERCENT-COMPLETE", "INTEGER", false, ""},
    {"PRIORITY", "INTEGER", false, ""},
    {"RESOURCES", "TEXT", true, "ALTREP LANGUAGE"},
    {"STATUS", "TEXT", false, "", PropRule::StatusByParent},
    {"SUMMARY", "TEXT", false, "ALTREP LANGUAGE"},
    {"COMPLETED", "DATE-TIME", false, "", PropRule::Utc},
    {"DTEND", "DATE-TIME DATE", false, "VALUE TZID", PropRule::UtcUnlessFreeBusy},
    {"DUE", "DATE-TIME DATE", false, "VALUE TZID"},
    {"DTSTART", "DATE-TIME DATE", false, "VALUE TZID", PropRule::UtcUnlessFreeBusy},
    {"DURATION", "DURATION", false, "", PropRule::SignByParent},
    {"FREEBUSY", "PERIOD", true, "FBTYPE"},
    {"TRANSP", "TEXT", false, "", PropRule::Transparency},
    {"TZID", "TEXT", false, ""},
    {"TZNAME", "TEXT", false, "LANGUAGE", PropRule::TimeZoneName},
    {"TZOFFSETFROM", "UTC-OFFSET", false, ""},
    {"TZOFFSETTO", "UTC-OFFSET", false, ""},
    {"TZURL", "URI", false, ""},
    {"ATTENDEE", "CAL-ADDRESS", false,
     "CN ROLE PARTSTAT RSVP CUTYPE MEMBER DELEGATED-TO DELEGATED-FROM SENT-BY DIR LANGUAGE"},
    {"CONTACT", "TEXT", true, "ALTREP LANGUAGE"},
    {"ORGANIZER", "CAL-ADDRESS", false, "CN DIR SENT-BY LANGUAGE"},
    {"RECURRENCE-ID", "DATE-TIME DATE", false, "VALUE TZID"},
    {"RELATED-TO", "TEXT", false, "RELTYPE"},
    {"URL", "URI", false, ""},
    {"UID", "TEXT", false, ""},
    {"EXDATE", "DATE-TIME DATE", true, ""},
    {"EXRULE", "RECUR", false, ""},
    {"RDATE", "DATE-TIME DATE PERIOD", true, ""},
    {"RRULE", "RECUR", false, ""},
    {"ACTION", "TEXT", false, "", PropRule::Action},
    {"REPEAT", "INTEGER", false, ""},
    {"TRIGGER", "DURATION DATE-TIME", false, "TZID RELATED VALUE", PropRule::Trigger},
    {"CREATED", "DATE-TIME", false, ""},
    {"DTSTAMP", "DATE-TIME", false, "", PropRule::Utc},
    {"LAST-MODIFIED", "DATE-TIME", false, "", PropRule::Utc},
    {"SEQUENCE", "INTEGER", false, ""},
    {"REQUEST-STATUS", "TEXT", false, "LANGUAGE"},
};

// Kept apart from PropertyKinds because extension properties are recognised by their prefix, not
// by an equal name. TVlPropertyX reports its own name instead of this one.
constexpr ICalPropertyKind XPropertyKind{"X-", "TEXT", true, ""};

QStringList iCalWords(const char *text)
{
    // Skipping empty parts turns a text without words into an empty list, so a row without
    // parameters does not add a nameless rule.
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

/// The status iCalWords a component allows; empty for a component without a rule.
QStringList iCalStatusWords(const QString &parent)
{
    if (parent == QLatin1String("VEVENT"))
        return iCalWords("TENTATIVE CONFIRMED CANCELLED");
    if (parent == QLatin1String("VTODO"))
        return iCalWords("NEEDS-ACTION COMPLETED IN-PROCESS CANCELLED");
    if (parent == QLatin1String("VJOURNAL"))
        return iCalWords("DRAFT FINAL CANCELLED");
    // checkValue reads the empty list as "no restriction", not as "nothing allowed".
    return {};
}

/// UTF-8 octets of the character starting at `i` (a surrogate pair counts as one character).
int utf8OctetsAt(const QString &text, qsizetype i, qsizetype &units)
{
    const char16_t c = text.at(i).unicode();
    units = 1;
    // The bound is tested before the next unit is read, so a high surrogate at the very end of the
    // text is treated as unpaired.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        units = 2;
        return 4;
    }
    // For example U+0041 takes 1 octet, U+00E9 takes 2 and U+20AC takes 3. A surrogate without its
    // partner also lands here and counts as 3.
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

} // namespace

// Counts UTF-8 octets while stepping through UTF-16 units, because the limit applies to the
// encoded line. 200 ASCII characters come out as pieces of 75, 74 and 51, since each continuation
// spends one octet on its blank. Empty input gives one empty line, not an empty list.
QStringList foldICalLine(const QString &line)
{
    constexpr int MostOctets = 75;
    QStringList lines;
    QString current;
    int octets = 0;
    for (qsizetype i = 0; i < line.size();) {
        qsizetype units = 1;
        const int size = utf8OctetsAt(line, i, units);
        // Tested before the character is added, so a character is never split: at 74 octets, a
        // two-octet character moves to the next line and this one ends at 74.
        if (octets + size > MostOctets) {
            lines << current;
            current = QStringLiteral(" ");
            octets = 1;
        }
        current += line.mid(i, units);
        octets += size;
        i += units;
    }
    lines << current;
    return lines;
}

// The copied kind still holds plain pointers, so its texts must outlive the property, as string
// literals do. Types and parameters stay unset until Initialize, which relies on virtual calls
// that would not reach a derived class from here.
TVlComponentProperty::TVlComponentProperty(TVlCustomiCalendarItem *parent, const ICalPropertyKind &kind)
    : TVlCustomiCalendarItem(parent)
    , m_kind(kind)
{
}

TVlComponentProperty::~TVlComponentProperty() = default;

void TVlComponentProperty::FillDataTypes(QStringList &types) const
{
    types = iCalWords(m_kind.types);
}

QString TVlComponentProperty::GetDefaultDataType() const
{
    return iCalWords(m_kind.types).value(0);
}

// Builds the rules AddParam checks against. ATTACH is the one row whose list depends on the type:
// ENCODING and VALUE for BINARY, FMTTYPE otherwise.
void TVlComponentProperty::FillParamNames(const QString &typeName, ICalRuleList &names) const
{
    names.clear();
    if (m_kind.rule != PropRule::TimeZoneName)
        names.add(QStringLiteral("X-"), ICalCardinality::Any);
    QStringList allowed = iCalWords(m_kind.params);
    if (m_kind.rule == PropRule::Attach)
        allowed = typeName == QLatin1String("BINARY") ? iCalWords("ENCODING VALUE") : iCalWords("FMTTYPE");
    for (const QString &name : allowed)
        names.add(name, ICalCardinality::AtMostOne);
}

// Runs inside SetDataType once the parameter rules for the new type are in place, because AddParam
// would refuse ENCODING or RELATED under the old ones. DataType() still returns the previous type
// here, so use the argument.
void TVlComponentProperty::DataTypeChanged(const QString &typeName)
{
    if (m_kind.rule == PropRule::Attach && typeName == QLatin1String("BINARY")) {
        TVlPropertyParam *encoding = FindParam(QStringLiteral("ENCODING"));
        (encoding ? *encoding : AddParam(QStringLiteral("ENCODING"))).GetValue(0).SetAsString(QStringLiteral("BASE64"));
    }
    if (m_kind.rule == PropRule::Trigger) {
        if (typeName == QLatin1String("DURATION")) {
            if (!FindParam(QStringLiteral("RELATED")))
                AddParam(QStringLiteral("RELATED"));
        } else {
            removeParams([](const TVlPropertyParam &param) { return param.ItemName() == QLatin1String("RELATED"); });
        }
    }
}

// The type list has to be filled before SetDataType, which refuses a type that is not in it.
void TVlComponentProperty::Initialize()
{
    m_createZeroIndexValue = true;
    FillDataTypes(m_dataTypeList);
    SetDataType(GetDefaultDataType());
}

void TVlComponentProperty::ClearItems()
{
    m_values.clear();
    m_params.clear();
}

// Needs m_dataType set and m_values empty: both properties take a single value, so
// AddPropertyValue raises if an old one is still there.
void TVlComponentProperty::ClearValue()
{
    if (m_kind.rule == PropRule::CalScale)
        AddPropertyValue(m_dataType).SetAsString(QStringLiteral("GREGORIAN"));
    else if (m_kind.rule == PropRule::Version)
        AddPropertyValue(m_dataType).SetAsString(QStringLiteral("2.0"));
}

// Destroys the matching parameters and keeps the order of the rest, which is the order GetData
// writes them in. Pointers and references to a removed parameter end here.
void TVlComponentProperty::removeParams(const std::function<bool(const TVlPropertyParam &)> &unwanted)
{
    m_params.erase(std::remove_if(m_params.begin(), m_params.end(),
                                  [&unwanted](const std::unique_ptr<TVlPropertyParam> &param) { return unwanted(*param); }),
                   m_params.end());
}

// Setting the current type again returns early and keeps the values. For a real change the order
// matters: rules first, then removal of parameters that no longer fit, then VALUE, then the type's
// own parameters. ATTACH going from URI to BINARY loses FMTTYPE and gains VALUE=BINARY and
// ENCODING=BASE64.
void TVlComponentProperty::SetDataType(const QString &typeName)
{
    const QString type = iCalName(typeName);
    if (type == m_dataType)
        return;
    if (!m_dataTypeList.contains(type))
        throw EVlCalendarExceptionError(u'"' + type + QStringLiteral("\" is not a valid data type for ") + ItemName());
    // Existing values are objects of the old type's class and cannot be carried over.
    m_values.clear();
    FillParamNames(type, m_paramNameList);
    if (m_paramNameList.findExact(QStringLiteral("X-"))) {
        // Extension parameters survive a type change. The list holds only the bare "X-" entry, so
        // an exact search misses a full extension name, and isXName keeps it.
        removeParams([this](const TVlPropertyParam &param) {
            return !m_paramNameList.findExact(param.ItemName()) && !isXName(param.ItemName());
        });
    }
    // A reader assumes the default type when VALUE is absent. DTSTART set to DATE therefore gets
    // VALUE=DATE, and going back to DATE-TIME drops the parameter.
    if (type != GetDefaultDataType()) {
        TVlPropertyParam *value = FindParam(QStringLiteral("VALUE"));
        (value ? *value : AddParam(QStringLiteral("VALUE"))).GetValue(0).SetAsString(type);
    } else {
        removeParams([](const TVlPropertyParam &param) { return param.ItemName() == QLatin1String("VALUE"); });
    }
    DataTypeChanged(type);
    m_dataType = type;
}

// The type may be any one the property accepts, not just the current DataType, which stays as it
// is. The property owns the value, and the reference lasts until the values are cleared.
TVlPropertyValueDataType &TVlComponentProperty::AddPropertyValue(const QString &typeName)
{
    const QString type = iCalName(typeName);
    if (!m_dataTypeList.contains(type))
        throw EVlCalendarExceptionError(u'"' + type + QStringLiteral("\" is not a valid data type for ") + ItemName());
    if (!MultipleValuesAllowed() && !m_values.empty())
        throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" does not allow more than 1 value."));
    std::unique_ptr<TVlPropertyValueDataType> value = createPropertyValue(type, this);
    // RECUR is a type name without values: EXRULE and RRULE stay empty.
    if (!value)
        throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" cannot hold a ") + type + QStringLiteral(" value."));
    m_values.push_back(std::move(value));
    // Called after the value is in the list, so the handler is attached to an object the property
    // already owns.
    ItemAdded(*m_values.back());
    return *m_values.back();
}

// Only index 0 of an empty list is made on demand; index 1 on an empty property raises an index
// error. The new value goes through AddPropertyValue, so it gets the same checks and handler as an
// explicit one.
TVlPropertyValueDataType &TVlComponentProperty::GetValue(int index)
{
    if (m_createZeroIndexValue && index == 0 && m_values.empty())
        AddPropertyValue(m_dataType);
    if (index < 0 || index >= int(m_values.size()))
        throwICalIndexError(index);
    return *m_values[size_t(index)];
}

// Parameters listed in the kind may appear once, so a second TZID on DTSTART raises, while the X-
// rule has no limit. The property owns the parameter, and the reference survives later additions
// because the list holds pointers.
TVlPropertyParam &TVlComponentProperty::AddParam(const QString &name)
{
    const QString wanted = iCalName(name);
    const ICalRuleList::Rule *rule = m_paramNameList.find(wanted);
    if (!rule)
        throw EVlCalendarExceptionError(u'"' + wanted + QStringLiteral("\" is not a valid parameter for ") + ItemName());
    if ((rule->code == ICalCardinality::AtMostOne || rule->code == ICalCardinality::ExactlyOne) && FindParam(wanted))
        throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" does not allow more than 1 instance of parameter \"")
                                        + rule->name + QStringLiteral("\"."));
    m_params.push_back(TVlCalendarParamFactory::CreateParam(this, wanted));
    return *m_params.back();
}

TVlPropertyParam *TVlComponentProperty::FindParam(const QString &name, int occurrence) const
{
    const QString wanted = iCalName(name);
    for (const auto &param : m_params) {
        // The counter goes down only on a name match, because && stops before it otherwise. With
        // occurrence 1 the first match compares 1 with 0 and is skipped, and the second is
        // returned. A negative occurrence finds nothing.
        if (param->ItemName() == wanted && occurrence-- == 0)
            return param.get();
    }
    return nullptr;
}

TVlPropertyParam &TVlComponentProperty::ParamByName(const QString &name, int occurrence) const
{
    TVlPropertyParam *param = FindParam(name, occurrence);
    if (!param)
        throw EVlCalendarExceptionError(u'"' + name + QStringLiteral("\" not found for ") + ItemName()
                                        + QStringLiteral("."));
    return *param;
}

TVlPropertyParam &TVlComponentProperty::GetParam(int index) const
{
    if (index < 0 || index >= int(m_params.size()))
        throwICalIndexError(index);
    return *m_params[size_t(index)];
}

// A property without values is null too, since all_of is true for an empty list. Parameters do not
// count, so GetData writes nothing for a property that has only parameters.
bool TVlComponentProperty::IsNull() const
{
    return std::all_of(m_values.begin(), m_values.end(), [](const auto &value) { return value->IsNull(); });
}

QString TVlComponentProperty::parentName() const
{
    return Parent() ? Parent()->ItemName() : QString();
}

// The parent's name is looked up now, when the value is added, so under VFREEBUSY no UTC handler
// is attached at all. The handler captures this, which holds because the property owns the values.
void TVlComponentProperty::ItemAdded(TVlCustomiCalendarItem &item)
{
    const bool utcCheck = m_kind.rule == PropRule::Utc || m_kind.rule == PropRule::Trigger
                          || (m_kind.rule == PropRule::UtcUnlessFreeBusy && parentName() != QLatin1String("VFREEBUSY"));
    const bool checked = utcCheck || m_kind.rule == PropRule::Version || m_kind.rule == PropRule::StatusByParent
                         || m_kind.rule == PropRule::Transparency || m_kind.rule == PropRule::SignByParent
                         || m_kind.rule == PropRule::Action;
    if (checked)
        item.SetOnChange([this](TVlCustomiCalendarItem &value) { checkValue(value); });
}

// Works after the fact: the value already holds its new content when the rule is applied. Null
// values pass the word checks, so clearing a status is not refused.
void TVlComponentProperty::checkValue(TVlCustomiCalendarItem &item)
{
    auto &value = static_cast<TVlPropertyValueDataType &>(item);
    const QString parent = parentName();
    auto refuseWord = [&](const QString &word) {
        throw EVlCalendarExceptionError(u'"' + word + QStringLiteral("\" is not a valid value for ") + ItemName()
                                        + QStringLiteral(" if parent is ") + parent);
    };
    switch (m_kind.rule) {
    case PropRule::Version:
        // The comparison also stops the recursion: writing the text can signal a change that leads
        // straight back here.
        if (value.AsString() != QLatin1String("2.0"))
            value.SetAsString(QStringLiteral("2.0"));
        break;
    case PropRule::StatusByParent: {
        const QStringList allowed = iCalStatusWords(parent);
        // The comparison is case-sensitive, so "confirmed" is refused under VEVENT while
        // "CONFIRMED" passes. Without a parent there is no component to judge by and the word is
        // accepted.
        if (!value.IsNull() && Parent() && !allowed.isEmpty() && !allowed.contains(value.AsString()))
            refuseWord(value.AsString());
        break;
    }
    case PropRule::Transparency:
        if (!value.IsNull() && Parent() && value.AsString() != QLatin1String("OPAQUE")
            && value.AsString() != QLatin1String("TRANSPARENT"))
            refuseWord(value.AsString());
        break;
    case PropRule::SignByParent:
        if (auto *duration = dynamic_cast<TVlVDTDuration *>(&value); duration && Parent()) {
            if (parent == QLatin1String("VALARM") && !duration->isNegative())
                throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" must contain a negative interval value."));
            if (parent != QLatin1String("VALARM") && duration->isNegative())
                throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" cannot contain a negative interval value."));
        }
        break;
    case PropRule::Action:
        Changed();
        break;
    case PropRule::Trigger:
        if (m_dataType != QLatin1String("DATE-TIME"))
            break;
        [[fallthrough]];
    case PropRule::Utc:
    case PropRule::UtcUnlessFreeBusy:
        // Other value classes, such as a DATE in DTSTART, fail the cast and pass, since a date has
        // no UTC mark.
        if (auto *dateTime = dynamic_cast<TVlVDTDateTime *>(&value); dateTime && !dateTime->IsUTC())
            throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" must be UTC."));
        break;
    default:
        break;
    }
}

// Produces name, parameters and values in that order, such as DTSTART;VALUE=DATE:20240105. The
// commas added between values stay distinct from commas inside a text because TVlVDTText escapes
// its own.
void TVlComponentProperty::GetData(QStringList &lines) const
{
    if (IsNull())
        return;
    QString line = ItemName();
    for (const auto &param : m_params) {
        if (!param->IsNull())
            line += u';' + param->AsiCalString();
    }
    QStringList values;
    for (const auto &value : m_values) {
        if (!value->IsNull())
            values << value->AsiCalString();
    }
    line += u':' + values.join(u',');
    lines << foldICalLine(line);
}

TVlPropertyX::TVlPropertyX(TVlCustomiCalendarItem *parent, const QString &name)
    : TVlComponentProperty(parent, XPropertyKind)
    , m_propertyName(name)
{
}

// Returns null for a name that is neither in the table nor an extension name, so the caller has to
// test the result. The table is searched first, and the normalised name is what TVlPropertyX
// stores and writes.
std::unique_ptr<TVlComponentProperty> TVlCalendarPropertyFactory::CreateProperty(TVlCustomiCalendarItem *parent,
                                                                                const QString &name)
{
    const QString wanted = iCalName(name);
    for (const ICalPropertyKind &kind : PropertyKinds) {
        if (wanted == QLatin1String(kind.name))
            return makeICalItem<TVlComponentProperty>(parent, kind);
    }
    if (isXName(wanted))
        return makeICalItem<TVlPropertyX>(parent, wanted);
    return nullptr;
}
