#pragma once

#include "features/activities/client/icalendarproperty.h"

/// One component class: its name, its rule lists ("NAME:code" words) and the property pair that replace each other.
struct ICalComponentKind
{
    const char *name;
    const char *propertyRules;
    const char *componentRules;
    /// Two property names of which adding one removes the other; empty when none.
    const char *replacing = "";
};

/**
 * A component (RFC 5545, section 3.6): a BEGIN/END block of properties and
 * sub-components under rule lists of allowed names with cardinalities.
 */
class TVlCalendarComponent : public TVlCustomiCalendarItem
{
public:
    TVlCalendarComponent(TVlCustomiCalendarItem *parent, const ICalComponentKind &kind);
    ~TVlCalendarComponent() override;

    /// Appends "BEGIN:", the checked content and "END:"; a refusal comes after the BEGIN line.
    void GetData(QStringList &lines) const override;

    TVlComponentProperty &AddComponentProperty(const QString &name);
    TVlComponentProperty *FindComponentProperty(const QString &name, int occurrence = 0) const;
    TVlComponentProperty &ComponentPropertyByName(const QString &name, int occurrence = 0) const;
    TVlComponentProperty &GetComponentPropertyItem(int index) const;
    int propertyCount() const { return int(m_properties.size()); }

    TVlCalendarComponent &AddComponentItem(const QString &name);
    TVlCalendarComponent *FindComponentItem(const QString &name, int occurrence = 0) const;
    TVlCalendarComponent &ComponentItemByName(const QString &name, int occurrence = 0) const;
    TVlCalendarComponent &GetComponentItem(int index) const;
    int componentCount() const { return int(m_components.size()); }

    /// Rebuilds the allowed property names and drops the properties they no longer allow.
    void RebuildPropertyRules();

    bool IsNull() const override;

protected:
    QString GetName() const override { return QLatin1String(m_kind.name); }
    void ClearItems() override;
    void Initialize() override;
    void ItemAdded(TVlCustomiCalendarItem &item) override;
    virtual void FillPropertyRules(ICalRuleList &rules) const;
    virtual void FillComponentRules(ICalRuleList &rules) const;
    virtual void ValidateComponents() const;
    virtual void ValidateProperties() const;
    virtual void WriteContent(QStringList &lines) const;

    /// Whether a sub-component named `name` exists, `setOnly` asking for one that is not null.
    bool hasComponent(const QString &name, bool setOnly) const;
    bool hasProperty(const QString &name, bool setOnly) const;

private:
    const ICalRuleList::Rule &allowed(const ICalRuleList &rules, const QString &name) const;

    ICalComponentKind m_kind;
    std::vector<std::unique_ptr<TVlComponentProperty>> m_properties;
    std::vector<std::unique_ptr<TVlCalendarComponent>> m_components;
    ICalRuleList m_componentNameList;
    ICalRuleList m_propertyNameList;
};

/// The calendar: VERSION always, at least one set component.
class TVlVCalendar : public TVlCalendarComponent
{
public:
    TVlVCalendar();

protected:
    void ClearValue() override;
    void ValidateComponents() const override;
};

/// A time zone: at least one STANDARD or DAYLIGHT.
class TVlVTimeZone : public TVlCalendarComponent
{
public:
    explicit TVlVTimeZone(TVlCustomiCalendarItem *parent);

protected:
    void ValidateComponents() const override;
};

/// An alarm, whose allowed properties follow its ACTION value; DURATION and REPEAT only together.
class TVlVAlarm : public TVlCalendarComponent
{
public:
    explicit TVlVAlarm(TVlCustomiCalendarItem *parent);

protected:
    void FillPropertyRules(ICalRuleList &rules) const override;
    void ItemAdded(TVlCustomiCalendarItem &item) override;
    void ValidateProperties() const override;
};

namespace TVlCalendarComponentFactory {

/// The component `name` names (trimmed, any case); a VCALENDAR never has a parent; none for an unknown name.
std::unique_ptr<TVlCalendarComponent> CreateComponent(TVlCustomiCalendarItem *parent, const QString &name);

} // namespace TVlCalendarComponentFactory
