#pragma once

#include "features/profiles/ui/tfrbaseprofquickentry.h"

#include <functional>

class QComboBox;
class QGroupBox;
class THyperControler;
class THyperLabel;
class TMoreFieldItemsList;
class TMoreFieldManditoryFieldList;
class TMoreFieldsBox;
class TMoreFieldsCats;

/// A more field of the section: its row of the section's more-fields box.
class TQEProfMFGroup : public TQEProfGroup
{
public:
    void SetIsVisible(bool visible) override;
    THyperLabel *MFLabel() const;
    QComboBox *ComboBox() const;
    void SetRow(TMoreFieldsBox *box, int row);

private:
    TMoreFieldsBox *m_box = nullptr;
    int m_row = -1;
};

class TQEProfMFGroupList : public TQEProfGroupList
{
public:
    TQEProfMFGroup *AddGroup(int catNo, QLabel *r, TMoreFieldsBox *box, int row);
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
    TMoreFieldsBox *MoreFieldsBox() const { return m_fields; }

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
    TMoreFieldsBox *m_fields = nullptr;
    THyperControler *m_controler = nullptr;
    const TMoreFieldItemsList *m_items = nullptr;
    bool m_built = false;
    bool m_udfDisabled = false;
    std::function<void(int)> m_listEditor;
};
