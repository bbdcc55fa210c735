#pragma once

#include "features/profiles/ui/tfrbaseprofquickentry.h"
#include "features/reference/client/manditoryfields.h"

class QComboBox;
class QLineEdit;
class TIBBranchComboBox;
class TKSGlobalSettings;
class THyperLabel;
class TSmartCapEdit;
class TVLComboCheckList;
class TVLProfileEdit;
class TVlComboBox;

/// A group of the general section: its rule letter (empty: hidden) and its three controls (not owned).
class TQEProfMiscGroup : public TQEProfGroup
{
public:
    QString ManFlag;
    QLabel *Req = nullptr;
    QLabel *Title = nullptr;
    QWidget *CompBox = nullptr;
};

class TQEProfMiscGroupList : public TQEProfGroupList
{
public:
    TQEProfMiscGroup *AddGroup(const QString &manFlag, QLabel *r, QLabel *l, QWidget *c);
    TQEProfMiscGroup *Items(int index) const { return static_cast<TQEProfMiscGroup *>(TQEProfGroupList::Items(index)); }
};

/**
 * The general section: interface ID, primary agent, branch and the other
 * identifiers of the new profile, laid out in rows that wrap at the section's
 * width.
 */
class TfrProfQuickEntryMisc : public TfrBaseProfQuickEntry
{
    Q_OBJECT

public:
    explicit TfrProfQuickEntryMisc(QWidget *parent = nullptr);

    ProfileTabType GetQuickEntryTab() const override { return ProfileTabType::ptGeneral; }
    /// The agency settings the section reads (edition, membership ID, travel categories); not owned.
    void SetGlobalSettings(TKSGlobalSettings *settings) { m_settings = settings; }
    void PrepareFrame(TProfType profType, const TProfManditoryField &rules);
    /// Places the groups again for the section's current width.
    void LayoutGroups();
    int CalcProperFrameHeight() const override;
    void UpdateRequiredSummary(SummaryEntries &required) override;
    void UpdateOptionalSummary(SummaryEntries &optional) override;
    TQEProfMiscGroupList &Groups() { return static_cast<TQEProfMiscGroupList &>(CompList()); }

    QLineEdit *edInterfaceID = nullptr;
    TVLProfileEdit *cbPrimaryAgent = nullptr;
    TIBBranchComboBox *cbBranch = nullptr;
    TSmartCapEdit *edSalutation = nullptr;
    QLineEdit *edWebID = nullptr;
    QLineEdit *edWebPassword = nullptr;
    TVlComboBox *cbReferredBy = nullptr;
    TSmartCapEdit *edMemID = nullptr;
    QLineEdit *edMisc1 = nullptr;
    QLineEdit *edMisc2 = nullptr;
    QLineEdit *edVendorID = nullptr;
    TVLComboCheckList *ccTravelCategory = nullptr;
    THyperLabel *hlReferredBy = nullptr;

protected:
    std::unique_ptr<TQEProfGroupList> CreateCompList() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Field
    {
        QLabel *title;
        QWidget *box;
        QLabel *man;
        ProfField rule;
    };
    void summary(SummaryEntries &entries, bool required);
    bool fieldEmpty(const QWidget *box) const;

    std::vector<Field> m_fields;
    TKSGlobalSettings *m_settings = nullptr;
    QString m_rules[int(ProfField::Count)];
    bool m_laying = false;
};
