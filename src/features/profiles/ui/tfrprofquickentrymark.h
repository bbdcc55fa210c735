#pragma once

#include "features/profiles/ui/tfrbaseprofquickentry.h"

class QGroupBox;
class QListWidget;
class TMarkCatList;
class TMarketingList;
class TMarketingManditoryFieldList;

/// A marketing category of the section: its caption and its check list, owned.
class TQEProfMarkGroup : public TQEProfGroup
{
public:
    ~TQEProfMarkGroup() override;
    void SetIsVisible(bool visible) override;
    QLabel *MarkCodeLabel() const { return m_label; }
    QListWidget *CheckListBox() const { return m_checkList; }
    void SetControls(QLabel *label, QListWidget *checkList);

private:
    QLabel *m_label = nullptr;
    QListWidget *m_checkList = nullptr;
};

class TQEProfMarkGroupList : public TQEProfGroupList
{
public:
    TQEProfMarkGroup *AddGroup(int catNo, QLabel *r, QLabel *l, QListWidget *c);
    TQEProfMarkGroup *Items(int index) const { return static_cast<TQEProfMarkGroup *>(TQEProfGroupList::Items(index)); }
};

/// The marketing section: one check list of codes per marketing category the rules name.
class TfrProfQuickEntryMark : public TfrBaseProfQuickEntry
{
    Q_OBJECT

public:
    explicit TfrProfQuickEntryMark(QWidget *parent = nullptr);

    ProfileTabType GetQuickEntryTab() const override { return ProfileTabType::ptMarketing; }
    /// The categories are made on the first call from `categories` and `markList`; later calls re-apply the rules.
    void PrepareFrame(const TMarketingManditoryFieldList &rules, const TMarkCatList &categories,
                      const TMarketingList &markList);
    /// Unchecks every code of `list`, then checks what the visible groups have checked.
    void SendValuesToMarketingList(TMarketingList &list) const;
    int CalcProperFrameHeight() const override;
    void UpdateRequiredSummary(SummaryEntries &required) override;
    void UpdateOptionalSummary(SummaryEntries &optional) override;
    TQEProfMarkGroupList &Groups() { return static_cast<TQEProfMarkGroupList &>(CompList()); }
    QGroupBox *GroupBox() const { return m_box; }

protected:
    std::unique_ptr<TQEProfGroupList> CreateCompList() const override;

private:
    void summary(SummaryEntries &entries, bool required);

    QGroupBox *m_box = nullptr;
    bool m_built = false;
};
