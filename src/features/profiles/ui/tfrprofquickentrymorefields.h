#pragma once

#include "features/profiles/ui/tfrbaseprofquickentry.h"

#include <functional>

class MoreFieldInputFilter;
class QComboBox;
class QGroupBox;
class THyperControler;
class THyperLabel;
class TMoreFieldItemsList;
class TMoreFieldManditoryFieldList;
class TMoreFieldsCats;

/// A more field of the section: its caption hyperlink and its combo box, owned.
class TQEProfMFGroup : public TQEProfGroup
{
public:
    ~TQEProfMFGroup() override;
    void SetIsVisible(bool visible) override;
    THyperLabel *MFLabel() const { return m_label; }
    QComboBox *ComboBox() const { return m_combo; }
    void SetControls(THyperLabel *label, QComboBox *combo);

private:
    THyperLabel *m_label = nullptr;
    QComboBox *m_combo = nullptr;
};

class TQEProfMFGroupList : public TQEProfGroupList
{
public:
    TQEProfMFGroup *AddGroup(int catNo, QLabel *r, THyperLabel *l, QComboBox *c);
    TQEProfMFGroup *Items(int index) const { return static_cast<TQEProfMFGroup *>(TQEProfGroupList::Items(index)); }
};

/// The more-field section: one combo per more-field category the rules name, three to a row.
class TfrProfQuickEntryMoreFields : public TfrBaseProfQuickEntry
{
    Q_OBJECT

public:
    explicit TfrProfQuickEntryMoreFields(QWidget *parent = nullptr);
    ~TfrProfQuickEntryMoreFields() override;

    ProfileTabType GetQuickEntryTab() const override { return ProfileTabType::ptMoreFields; }
    /// The controls are made on the first call from the categories and pick lists; later calls re-apply the rules.
    void PrepareFrame(const TMoreFieldManditoryFieldList &rules, const TMoreFieldsCats &categories,
                      const TMoreFieldItemsList &items);
    int CalcProperFrameHeight() const override;
    void UpdateRequiredSummary(SummaryEntries &required) override;
    void UpdateOptionalSummary(SummaryEntries &optional) override;
    TQEProfMFGroupList &MFList() { return static_cast<TQEProfMFGroupList &>(CompList()); }
    QGroupBox *GroupBox() const { return m_box; }

    /// The user may not edit user-defined lists: clicking a caption does nothing.
    void SetUserDefinedFieldsDisabled(bool disabled) { m_udfDisabled = disabled; }
    /// Opens the list editor of a more-field category; none registered: captions do nothing.
    void SetListEditorOpener(std::function<void(int catNo)> opener) { m_listEditor = std::move(opener); }
    /// What clicking the caption of category `catNo` does.
    void CaptionClicked(int catNo);

protected:
    std::unique_ptr<TQEProfGroupList> CreateCompList() const override;

private:
    void summary(SummaryEntries &entries, bool required);

    QGroupBox *m_box = nullptr;
    THyperControler *m_controler = nullptr;
    std::unique_ptr<MoreFieldInputFilter> m_filter;
    const TMoreFieldItemsList *m_items = nullptr;
    bool m_built = false;
    bool m_udfDisabled = false;
    std::function<void(int)> m_listEditor;
};
