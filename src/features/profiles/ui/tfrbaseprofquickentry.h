#pragma once

#include "features/reference/client/tproftype.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/tfrbase.h"

#include <QLabel>
#include <QPointer>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

/**
 * What the quick-entry sections ask of the form that hosts them: the type
 * being entered, which tabs exist for it and which the user may see, the
 * asterisk styling and the summary refresh.
 */
class ProfQuickEntryHost
{
public:
    virtual ~ProfQuickEntryHost() = default;
    virtual TProfType QuickEntryProfType() const = 0;
    virtual bool IsTabValid(ProfileTabType tab) const = 0;
    /// The tab is among those the user may see for the type.
    virtual bool TabAllowed(ProfileTabType tab) const = 0;
    virtual void PrepareRequiredFieldMarker(QLabel *label) = 0;
    virtual void TimerRefreshSummary() = 0;
    /// "%1 %2" with "Profile" and the caption: the entry text of a profile field.
    virtual QString GetProfileNodeText(const QString &caption) const = 0;
    /// A section's control changed: the form is changed unless it is loading.
    virtual void QuickEntryControlChanged() = 0;
    /// Whether the primary phone, its description or the e-mail is missing under rule `mode` ("M" or "O"),
    /// weighing the profile's entry against the traveler's.
    virtual bool RequiredOptionalPrimaryPhoneEntryIsBlank(const QString &mode) const = 0;
    virtual bool RequiredOptionalPrimaryPhoneDescIsBlank(const QString &mode) const = 0;
    virtual bool RequiredOptionalPrimaryEmailEntryIsBlank(const QString &mode) const = 0;
};

/// The summary entries a section adds: the entry text and the control it leads to.
struct SummaryEntry
{
    QString text;
    QWidget *control = nullptr;
};
using SummaryEntries = std::vector<SummaryEntry>;

/// One rule-driven field group of a section: shown or not, its rule letter and its asterisk.
class TQEProfGroup
{
public:
    TQEProfGroup() = default;
    virtual ~TQEProfGroup();
    TQEProfGroup(const TQEProfGroup &) = delete;
    TQEProfGroup &operator=(const TQEProfGroup &) = delete;

    bool IsVisible() const { return m_isVisible; }
    virtual void SetIsVisible(bool visible);
    QLabel *ManLabel() const { return m_manLabel; }
    /// Takes the asterisk (owned from now on).
    void SetManLabel(QLabel *label);
    const QString &OptType() const { return m_optType; }
    void SetOptType(const QString &type) { m_optType = type; }
    int CatNo() const { return m_catNo; }
    void SetCatNo(int catNo) { m_catNo = catNo; }

protected:
    /// Deletes a control the group owns.
    static void release(QWidget *widget);

private:
    bool m_isVisible = false;
    QPointer<QLabel> m_manLabel;
    QString m_optType;
    int m_catNo = 0;
};

/// The groups of a section, owned.
class TQEProfGroupList
{
public:
    virtual ~TQEProfGroupList() = default;
    int Count() const { return int(m_items.size()); }
    TQEProfGroup *Items(int index) const { return m_items.at(std::size_t(index)).get(); }
    void Add(std::unique_ptr<TQEProfGroup> group) { m_items.push_back(std::move(group)); }
    bool AnyVisible() const;

private:
    std::vector<std::unique_ptr<TQEProfGroup>> m_items;
};

/**
 * Base of the quick-entry sections: each belongs to one profile tab, shows
 * only what the type's rules ask for and adds its empty fields to the form's
 * summary.
 */
class TfrBaseProfQuickEntry : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrBaseProfQuickEntry(QWidget *parent = nullptr);

    virtual ProfileTabType GetQuickEntryTab() const = 0;
    virtual void UpdateRequiredSummary(SummaryEntries &required) = 0;
    virtual void UpdateOptionalSummary(SummaryEntries &optional) = 0;
    virtual int CalcProperFrameHeight() const = 0;

    TProfType GetProfType() const;
    void RefreshSummaries() const;
    /// A mandatory field, a tab that exists for the type, and a user who may not see that tab.
    bool FrameRequiredButNotAccessable() const;
    bool HasManditory() const { return m_hasManditory; }
    /// The section's groups (the list made by CreateCompList on first use).
    TQEProfGroupList &CompList();

protected:
    /// The list class of the section; called once.
    virtual std::unique_ptr<TQEProfGroupList> CreateCompList() const;
    /// The host form; throws when the section sits on none.
    ProfQuickEntryHost &Host() const;
    /// The section may be shown: its tab exists for the type and the user may see it.
    bool TabTestPasses() const;
    /// A new asterisk label on `parent`, styled by the form.
    QLabel *newMarker(QWidget *parent);

    bool m_hasManditory = false;
    std::unique_ptr<TQEProfGroupList> m_compList;
};
