/*
 * Builds, checks and writes the BEGIN/END blocks of a calendar. Each component takes its allowed
 * names from an `ICalComponentKind`, whose word lists are parsed into rule lists when the factory
 * prepares the component. Adding a property or sub-component is checked against those lists at
 * once, while missing required ones are refused only when the text is written. Writing runs down
 * the tree: a component validates itself, writes its set properties and then has its set
 * sub-components do the same. Alarms also rebuild their property rules whenever their ACTION
 * reports a change.
 */
#include "features/activities/client/icalendarcomponents.h"

#include <algorithm>

namespace {

// Each word is a name and the number of an `ICalCardinality`: "DTSTART:2" is required exactly
// once, "SUMMARY:1" may occur once, and "COMMENT:0" may occur any number of times.
constexpr const char *EventAndToDoProperties =
    "CLASS:1 CREATED:1 DESCRIPTION:1 DTSTART:2 GEO:1 LAST-MODIFIED:1 LOCATION:1 ORGANIZER:1 PRIORITY:1 DTSTAMP:1 "
    "SEQUENCE:1 STATUS:1 SUMMARY:1 UID:2 URL:1 RECURRENCE-ID:1 DURATION:1 ATTACH:0 CATEGORIES:0 COMMENT:0 "
    "RESOURCES:0 ATTENDEE:0 CONTACT:0 EXDATE:0 EXRULE:0 REQUEST-STATUS:0 RELATED-TO:0 RDATE:0 RRULE:0";
constexpr const char *TimeZonePartProperties =
    "DTSTART:1 TZOFFSETTO:1 TZOFFSETFROM:1 COMMENT:0 RDATE:0 RRULE:0 TZNAME:0";

constexpr ICalComponentKind CalendarKind{"VCALENDAR", "VERSION:2 PRODID:2 METHOD:1 CALSCALE:1",
                                        "VEVENT:0 VTODO:0 VJOURNAL:0 VFREEBUSY:0 VTIMEZONE:0"};
// Code 0 for both parts cannot express that one of the two is needed;
// `TVlVTimeZone::ValidateComponents` checks that.
constexpr ICalComponentKind TimeZoneKind{"VTIMEZONE", "TZID:2 LAST-MODIFIED:1 TZURL:1", "STANDARD:0 DAYLIGHT:0"};
constexpr ICalComponentKind StandardKind{"STANDARD", TimeZonePartProperties, ""};
constexpr ICalComponentKind DaylightKind{"DAYLIGHT", TimeZonePartProperties, ""};
constexpr ICalComponentKind AlarmKind{"VALARM", "ACTION:2 TRIGGER:2 DURATION:1 REPEAT:1", ""};

/// VEVENT and VTODO share their rules but for the end: DTEND (with TRANSP) and DUE.
const ICalComponentKind &eventKind()
{
    // Static because the kind, and each component's copy of it, holds only a pointer into these
    // bytes. The space before "TRANSP" keeps it from fusing with the last word of the shared list.
    static const QByteArray rules = QByteArray(EventAndToDoProperties) + " TRANSP:1 DTEND:1";
    static const ICalComponentKind kind{"VEVENT", rules.constData(), "VALARM:0", "DTEND DURATION"};
    return kind;
}

const ICalComponentKind &toDoKind()
{
    static const QByteArray rules = QByteArray(EventAndToDoProperties) + " PERCENT-COMPLETE:1 COMPLETED:1 DUE:1";
    static const ICalComponentKind kind{"VTODO", rules.constData(), "VALARM:0", "DUE DURATION"};
    return kind;
}

// Appends to `rules` without clearing them, so lists can be combined. For "ATTENDEE:3" the colon
// is at index 8, which gives the name "ATTENDEE" and code 3, `OneOrMore`.
void addRuleWords(ICalRuleList &rules, const char *text)
{
    for (const QString &word : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = word.indexOf(u':');
        rules.add(word.left(colon), ICalCardinality(word.mid(colon + 1).toInt()));
    }
}

bool singleInstance(ICalCardinality code)
{
    return code == ICalCardinality::AtMostOne || code == ICalCardinality::ExactlyOne;
}

// Overlaps with `singleInstance` on `ExactlyOne` alone: `AtMostOne` is single but not required,
// `OneOrMore` is required but not single, and `Any` is neither.
bool requiredInstance(ICalCardinality code)
{
    return code == ICalCardinality::ExactlyOne || code == ICalCardinality::OneOrMore;
}

} // namespace

TVlCalendarComponent::TVlCalendarComponent(TVlCustomiCalendarItem *parent, const ICalComponentKind &kind)
    : TVlCustomiCalendarItem(parent)
    , m_kind(kind)
{
}

TVlCalendarComponent::~TVlCalendarComponent() = default;

void TVlCalendarComponent::FillPropertyRules(ICalRuleList &rules) const
{
    addRuleWords(rules, m_kind.propertyRules);
}

// Clears the list itself, unlike `FillPropertyRules`, whose caller has already cleared it and put
// the "X-" rule in.
void TVlCalendarComponent::FillComponentRules(ICalRuleList &rules) const
{
    rules.clear();
    addRuleWords(rules, m_kind.componentRules);
}

// Called from `prepare` and not from the constructor, so that the virtual calls reach the
// overrides of the derived class.
void TVlCalendarComponent::Initialize()
{
    RebuildPropertyRules();
    FillComponentRules(m_componentNameList);
}

void TVlCalendarComponent::ClearItems()
{
    m_properties.clear();
    m_components.clear();
}

// Judged by the content and not by the base class's flag: a component with no children, or with
// blank ones only, is null even after `Changed` has run. The test goes down through nested
// components.
bool TVlCalendarComponent::IsNull() const
{
    return std::all_of(m_properties.begin(), m_properties.end(), [](const auto &p) { return p->IsNull(); })
           && std::all_of(m_components.begin(), m_components.end(), [](const auto &c) { return c->IsNull(); });
}

// Runs on preparation and again when an alarm's ACTION changes. Properties that the new rules
// don't allow are destroyed, so references to them must not be used afterwards.
void TVlCalendarComponent::RebuildPropertyRules()
{
    m_propertyNameList.clear();
    m_propertyNameList.add(QStringLiteral("X-"), ICalCardinality::Any);
    FillPropertyRules(m_propertyNameList);
    QStringList seen;
    std::erase_if(m_properties, [this, &seen](const std::unique_ptr<TVlComponentProperty> &property) {
        const QString name = property->ItemName();
        // Extension names are kept without a look-up, since `findExact` would not match "X-FOO" to
        // the "X-" rule.
        if (isXName(name))
            return false;
        const ICalRuleList::Rule *rule = m_propertyNameList.findExact(name);
        if (!rule)
            return true;
        // A rule may have become stricter. Three ATTACH properties are fine for an EMAIL alarm,
        // but PROCEDURE allows one, so the first stays and the other two go.
        if (singleInstance(rule->code)) {
            if (seen.contains(name))
                return true;
            seen << name;
        }
        return false;
    });
}

// The returned reference points into `rules` and lasts only until that list is rebuilt. Property
// lists contain "X-", so extension properties pass; the component lists don't, so an extension
// component is refused.
const ICalRuleList::Rule &TVlCalendarComponent::allowed(const ICalRuleList &rules, const QString &name) const
{
    const ICalRuleList::Rule *rule = rules.find(name);
    if (!rule)
        throw EVlCalendarExceptionError(u'"' + name + QStringLiteral("\" is not a valid parameter for ") + ItemName());
    return *rule;
}

TVlComponentProperty &TVlCalendarComponent::AddComponentProperty(const QString &name)
{
    const QString wanted = iCalName(name);
    const ICalRuleList::Rule &rule = allowed(m_propertyNameList, wanted);
    // A second SUMMARY is refused here, while COMMENT and extension properties may repeat.
    if (singleInstance(rule.code) && FindComponentProperty(wanted))
        throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" does not allow more than 1 instance of parameter \"")
                                        + rule.name + QStringLiteral("\"."));
    m_properties.push_back(TVlCalendarPropertyFactory::CreateProperty(this, wanted));
    TVlComponentProperty &property = *m_properties.back();
    // Comes after the insertion, when a replaced counterpart can be removed. The erase may move
    // the pointers within the vector but not the property itself, so `property` stays valid.
    ItemAdded(property);
    Changed();
    return property;
}

TVlComponentProperty *TVlCalendarComponent::FindComponentProperty(const QString &name, int occurrence) const
{
    const QString wanted = iCalName(name);
    for (const auto &property : m_properties) {
        // The count goes down only on a matching name, because `&&` skips the decrement otherwise.
        // For COMMENT, SUMMARY, COMMENT and occurrence 1, the first COMMENT lowers it to 0 and the
        // second is returned.
        if (property->ItemName() == wanted && occurrence-- == 0)
            return property.get();
    }
    return nullptr;
}

TVlComponentProperty &TVlCalendarComponent::ComponentPropertyByName(const QString &name, int occurrence) const
{
    TVlComponentProperty *property = FindComponentProperty(name, occurrence);
    if (!property)
        throw EVlCalendarExceptionError(name + QStringLiteral(" not found in ") + ItemName());
    return *property;
}

TVlComponentProperty &TVlCalendarComponent::GetComponentPropertyItem(int index) const
{
    if (index < 0 || index >= int(m_properties.size()))
        throwICalIndexError(index);
    return *m_properties[size_t(index)];
}

// Same checks as for properties, but `ItemAdded` is not called, since replacement pairs concern
// properties only.
TVlCalendarComponent &TVlCalendarComponent::AddComponentItem(const QString &name)
{
    const QString wanted = iCalName(name);
    const ICalRuleList::Rule &rule = allowed(m_componentNameList, wanted);
    if (singleInstance(rule.code) && FindComponentItem(wanted))
        throw EVlCalendarExceptionError(ItemName() + QStringLiteral(" does not allow more than 1 instance of parameter \"")
                                        + rule.name + QStringLiteral("\"."));
    std::unique_ptr<TVlCalendarComponent> component = TVlCalendarComponentFactory::CreateComponent(this, rule.name);
    // VJOURNAL and VFREEBUSY pass the rules but the model has no class for them.
    if (!component)
        throw EVlCalendarExceptionError(u'"' + wanted + QStringLiteral("\" is not supported in ") + ItemName());
    m_components.push_back(std::move(component));
    Changed();
    return *m_components.back();
}

TVlCalendarComponent *TVlCalendarComponent::FindComponentItem(const QString &name, int occurrence) const
{
    const QString wanted = iCalName(name);
    for (const auto &component : m_components) {
        if (component->ItemName() == wanted && occurrence-- == 0)
            return component.get();
    }
    return nullptr;
}

TVlCalendarComponent &TVlCalendarComponent::ComponentItemByName(const QString &name, int occurrence) const
{
    TVlCalendarComponent *component = FindComponentItem(name, occurrence);
    if (!component)
        throw EVlCalendarExceptionError(u'"' + name + QStringLiteral("\" not found for ") + ItemName());
    return *component;
}

TVlCalendarComponent &TVlCalendarComponent::GetComponentItem(int index) const
{
    if (index < 0 || index >= int(m_components.size()))
        throwICalIndexError(index);
    return *m_components[size_t(index)];
}

// Keeps the two names of a replacing pair from standing side by side. Kinds without a pair split
// into an empty list and leave at once.
void TVlCalendarComponent::ItemAdded(TVlCustomiCalendarItem &item)
{
    const QStringList pair = QString::fromLatin1(m_kind.replacing).split(u' ', Qt::SkipEmptyParts);
    if (pair.size() != 2)
        return;
    const QString added = item.ItemName();
    const qsizetype which = pair.indexOf(added);
    if (which < 0)
        return;
    // The index is 0 or 1, so `1 - which` is the other name: adding DURATION (1) to an event
    // removes its DTEND (0), and adding DTEND removes DURATION. The removed property's value is
    // lost.
    const QString other = pair.at(1 - which);
    std::erase_if(m_properties, [&other](const auto &property) { return property->ItemName() == other; });
}

bool TVlCalendarComponent::hasComponent(const QString &name, bool setOnly) const
{
    return std::any_of(m_components.begin(), m_components.end(), [&](const auto &component) {
        return component->ItemName() == name && (!setOnly || !component->IsNull());
    });
}

bool TVlCalendarComponent::hasProperty(const QString &name, bool setOnly) const
{
    return std::any_of(m_properties.begin(), m_properties.end(), [&](const auto &property) {
        return property->ItemName() == name && (!setOnly || !property->IsNull());
    });
}

// The component lists above use code 0 throughout, so nothing is refused here for them; the
// calendar and the time zone add their own conditions in overrides.
void TVlCalendarComponent::ValidateComponents() const
{
    for (const ICalRuleList::Rule &rule : m_componentNameList.rules()) {
        if (requiredInstance(rule.code) && !hasComponent(rule.name, true))
            throw EVlCalendarExceptionError(QStringLiteral("At least one instance of the component ") + rule.name
                                            + QStringLiteral(" must exist for ") + ItemName());
    }
}

void TVlCalendarComponent::ValidateProperties() const
{
    for (const ICalRuleList::Rule &rule : m_propertyNameList.rules()) {
        // Asks for a set property: a UID that was added but never given a value still counts as
        // missing.
        if (requiredInstance(rule.code) && !hasProperty(rule.name, true))
            throw EVlCalendarExceptionError(QStringLiteral("At least one instance of the property ") + rule.name
                                            + QStringLiteral(" must exist for ") + ItemName());
    }
}

void TVlCalendarComponent::WriteContent(QStringList &lines) const
{
    // Both checks come before any content of this component is written. Sub-components check
    // themselves only when their turn comes, so a refusal there leaves the lines written so far in
    // `lines`.
    ValidateComponents();
    ValidateProperties();
    for (const auto &property : m_properties) {
        if (!property->IsNull())
            property->GetData(lines);
    }
    for (const auto &component : m_components) {
        // A blank sub-component is skipped whole, without a BEGIN/END pair.
        if (!component->IsNull())
            component->GetData(lines);
    }
}

void TVlCalendarComponent::GetData(QStringList &lines) const
{
    lines << QStringLiteral("BEGIN:") + ItemName();
    WriteContent(lines);
    lines << QStringLiteral("END:") + ItemName();
}

TVlVCalendar::TVlVCalendar()
    : TVlCalendarComponent(nullptr, CalendarKind)
{
}

// Runs at the end of each `Clear`, after the properties are gone, so the single VERSION allowed is
// never added twice.
void TVlVCalendar::ClearValue()
{
    AddComponentProperty(QStringLiteral("VERSION"));
}

// One component with a value is enough; blank ones don't count, because they would not be written.
void TVlVCalendar::ValidateComponents() const
{
    TVlCalendarComponent::ValidateComponents();
    for (int i = 0; i < componentCount(); ++i) {
        if (!GetComponentItem(i).IsNull())
            return;
    }
    throw EVlCalendarExceptionError(u'"' + ItemName() + QStringLiteral("\" must have at least one component."));
}

TVlVTimeZone::TVlVTimeZone(TVlCustomiCalendarItem *parent)
    : TVlCalendarComponent(parent, TimeZoneKind)
{
}

void TVlVTimeZone::ValidateComponents() const
{
    TVlCalendarComponent::ValidateComponents();
    if (!hasComponent(QStringLiteral("STANDARD"), false) && !hasComponent(QStringLiteral("DAYLIGHT"), false))
        throw EVlCalendarExceptionError(QStringLiteral("At least one instance of STANDARD or DAYLIGHT must exist within ")
                                        + ItemName());
}

TVlVAlarm::TVlVAlarm(TVlCustomiCalendarItem *parent)
    : TVlCalendarComponent(parent, AlarmKind)
{
}

// Without a set ACTION only the four basic properties of the kind are allowed, so ACTION must be
// set before DESCRIPTION or ATTACH can be added. The words are compared exactly, and any other
// word adds no rules.
void TVlVAlarm::FillPropertyRules(ICalRuleList &rules) const
{
    TVlCalendarComponent::FillPropertyRules(rules);
    TVlComponentProperty *action = FindComponentProperty(QStringLiteral("ACTION"));
    if (!action || action->IsNull())
        return;
    const QString word = action->GetValue(0).AsString();
    if (word == QLatin1String("AUDIO"))
        addRuleWords(rules, "ATTACH:0");
    else if (word == QLatin1String("DISPLAY"))
        addRuleWords(rules, "DESCRIPTION:2");
    else if (word == QLatin1String("EMAIL"))
        addRuleWords(rules, "DESCRIPTION:2 SUMMARY:2 ATTENDEE:3 ATTACH:0");
    else if (word == QLatin1String("PROCEDURE"))
        addRuleWords(rules, "ATTACH:1 DESCRIPTION:0");
}

void TVlVAlarm::ItemAdded(TVlCustomiCalendarItem &item)
{
    TVlCalendarComponent::ItemAdded(item);
    // The handler lives in a property that this component owns, so `this` outlives it. A change
    // from EMAIL to DISPLAY drops SUMMARY, ATTENDEE and ATTACH but keeps DESCRIPTION.
    if (item.ItemName() == QLatin1String("ACTION"))
        item.SetOnChange([this](TVlCustomiCalendarItem &) { RebuildPropertyRules(); });
}

void TVlVAlarm::ValidateProperties() const
{
    TVlCalendarComponent::ValidateProperties();
    const bool duration = hasProperty(QStringLiteral("DURATION"), false);
    const bool repeat = hasProperty(QStringLiteral("REPEAT"), false);
    // Past this point at least one of the two exists, so a missing DURATION means that REPEAT is
    // there. Each refusal throws, so the later checks can rely on the earlier ones: a set DURATION
    // alone passes two of them and is refused for the missing REPEAT.
    if (!duration && !repeat)
        return;
    auto refuse = [this](const char *text) {
        throw EVlCalendarExceptionError(QLatin1String(text) + ItemName());
    };
    if (!duration)
        refuse("DURATION must exist because REPEAT exists for ");
    if (!hasProperty(QStringLiteral("DURATION"), true))
        refuse("DURATION cannot be blank because REPEAT exists for ");
    if (!repeat)
        refuse("REPEAT must exist because DURATION exists for ");
    if (!hasProperty(QStringLiteral("REPEAT"), true))
        refuse("REPEAT cannot be blank because DURATION exists for ");
}

// The result is already prepared, with its rules built. Events, to-dos and time zone parts share
// the plain class and differ only in their kind. Callers must handle null.
std::unique_ptr<TVlCalendarComponent> TVlCalendarComponentFactory::CreateComponent(TVlCustomiCalendarItem *parent,
                                                                                  const QString &name)
{
    const QString wanted = iCalName(name);
    if (wanted == QLatin1String("VCALENDAR"))
        return makeICalItem<TVlVCalendar>();
    if (wanted == QLatin1String("VEVENT"))
        return makeICalItem<TVlCalendarComponent>(parent, eventKind());
    if (wanted == QLatin1String("VTODO"))
        return makeICalItem<TVlCalendarComponent>(parent, toDoKind());
    if (wanted == QLatin1String("VTIMEZONE"))
        return makeICalItem<TVlVTimeZone>(parent);
    if (wanted == QLatin1String("VALARM"))
        return makeICalItem<TVlVAlarm>(parent);
    if (wanted == QLatin1String("STANDARD"))
        return makeICalItem<TVlCalendarComponent>(parent, StandardKind);
    if (wanted == QLatin1String("DAYLIGHT"))
        return makeICalItem<TVlCalendarComponent>(parent, DaylightKind);
    return nullptr;
}
