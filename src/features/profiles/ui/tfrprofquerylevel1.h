#pragma once

#include "features/profiles/client/profilefilterforms.h"
#include "features/profiles/client/profqueryl1sources.h"
#include "features/query/ui/tfrbasefilter.h"

class LookupList;
class QComboBox;
class QLabel;
class TDMBaseLocalDatasnap;
class TKSCache;
class QLineEdit;
class QPushButton;
class TIBBranchComboBox;
class TNumEdit;
class TVLProfileEdit;

/**
 * The one-line profile quick filter: a field chooser and the value controls
 * of the chosen field (an edit, the profile-type pick-list, the branch combo,
 * the primary-agent edit, the profile-number edit or the three phone parts)
 * and the Find button. The manager runs the level-1 query from the chooser's
 * caption and the value the frame reports; a saved view keeps the chooser by
 * its English caption.
 */
class TfrBaseProfQueryL1 : public TfrBaseFilterLevel1
{
    Q_OBJECT

public:
    /// Saved-view group of the level-1 frames.
    static constexpr int GroupNo = 10000;

    explicit TfrBaseProfQueryL1(QWidget *parent = nullptr);

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const ProfQueryL1Sources &sources);
    const ProfQueryL1Sources &Sources() const { return m_sources; }

    void DoOnCreateFrame() override;
    bool IsComponentValid(QObject *sender) override;
    void UpdateFilter(QObject *sender) override;
    void Translate() override;

    /// Whether a chooser caption names the field: the translated or the English caption
    /// (Membership ID and Associate ID by the translated caption only).
    static bool IsProfileTypeField(const QString &caption);
    static bool IsBranchField(const QString &caption);
    static bool IsPrimaryAgentField(const QString &caption);
    static bool IsProfileNoField(const QString &caption);
    static bool IsMembershipIDField(const QString &caption);
    static bool IsAssociateIDField(const QString &caption);
    static bool IsPhoneField(const QString &caption);
    static bool IsFAXField(const QString &caption);
    static bool IsEmailField(const QString &caption);
    static bool IsWebSiteField(const QString &caption);
    /// The profile-type pick-list's captions, a blank first.
    static QStringList ProfileTypeItems();
    /// The chooser's captions as the agency settings show them.
    static QStringList FieldCaptions(bool membershipId, bool associateId);

    QComboBox *cbProfFields1 = nullptr;
    QLineEdit *edProfField1 = nullptr;
    QComboBox *ccProfType1 = nullptr;
    TIBBranchComboBox *cbBranch1 = nullptr;
    TVLProfileEdit *cbPrimaryAgent1 = nullptr;
    TNumEdit *neProfNo1 = nullptr;
    QLineEdit *edCC1 = nullptr;
    QLineEdit *edAC1 = nullptr;
    QLineEdit *edPS1 = nullptr;
    QLabel *lPlus1 = nullptr;
    QLabel *lOpen1 = nullptr;
    QLabel *lClose1 = nullptr;
    QPushButton *btnFind = nullptr;

protected:
    /// One criterion's controls.
    struct Criterion
    {
        QComboBox *fields = nullptr;
        QLineEdit *edit = nullptr;
        QComboBox *profType = nullptr;
        TIBBranchComboBox *branch = nullptr;
        TVLProfileEdit *agent = nullptr;
        TNumEdit *profNo = nullptr;
        QLineEdit *cc = nullptr;
        QLineEdit *ac = nullptr;
        QLineEdit *ps = nullptr;
        QLabel *plus = nullptr;
        QLabel *open = nullptr;
        QLabel *close = nullptr;
    };

    QString GetFieldName1() const override;
    QString GetFieldName2() const override;
    QString GetFieldValue1() const override;
    QString GetFieldValue2() const override;
    void SetControlsReadOnly(bool readOnly) override;

    /// Refuses a second communication field; nothing in this class.
    virtual void CommTypeCheck(QComboBox *changing);
    /// Shows the value controls of the criterion's chosen field.
    void ShowValueControls(const Criterion &c);
    /// The value the criterion reports for its chosen field.
    QString CriterionValue(const Criterion &c) const;
    /// Selects the pick-list item of the code in the criterion's edit; throws for an unknown code.
    void SyncProfileType(const Criterion &c);
    /// Copies the chosen type's code into the criterion's edit.
    void ProfileTypeToEdit(const Criterion &c);
    bool AgentEditLocked() const;
    void SelectField(QComboBox *combo, const QString &englishCaption);

    /// Makes one criterion's controls (tags from the table of the frame) in `row`.
    void MakeCriterion(Criterion &c, int criterion, QWidget *row);

    Criterion m_c1;
    ProfQueryL1Sources m_sources;
    bool m_sourcesSet = false;
};

/// The Level 1 tab of the profile manager: two criteria and a Reset button.
class TfrProfQueryLevel1 : public TfrBaseProfQueryL1
{
    Q_OBJECT

public:
    explicit TfrProfQueryLevel1(QWidget *parent = nullptr);

    void DoOnCreateFrame() override;
    bool IsComponentValid(QObject *sender) override;
    void UpdateFilter(QObject *sender) override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void Translate() override;

    QComboBox *cbProfFields2 = nullptr;
    QLineEdit *edProfField2 = nullptr;
    QComboBox *ccProfType2 = nullptr;
    TIBBranchComboBox *cbBranch2 = nullptr;
    TVLProfileEdit *cbPrimaryAgent2 = nullptr;
    TNumEdit *neProfNo2 = nullptr;
    QLineEdit *edCC2 = nullptr;
    QLineEdit *edAC2 = nullptr;
    QLineEdit *edPS2 = nullptr;
    QLabel *lPlus2 = nullptr;
    QLabel *lOpen2 = nullptr;
    QLabel *lClose2 = nullptr;
    QPushButton *btnResetFilters = nullptr;

protected:
    QString GetFieldName2() const override;
    QString GetFieldValue2() const override;
    void ClearFrame() override;
    void SetControlsReadOnly(bool readOnly) override;
    void CommTypeCheck(QComboBox *changing) override;

    Criterion m_c2;
};

/// The dashboard's "Find A Profile" box.
class TfrDashQueryLevel1 : public TfrBaseProfQueryL1, public ProfileFinder
{
    Q_OBJECT

public:
    explicit TfrDashQueryLevel1(QWidget *parent = nullptr);
    void Translate() override;

    TfrBaseFilterLevel1 &Frame() override { return *this; }
    TDMBaseLocalDatasnap *AgentLookup() const override { return m_sources.agentLookup; }
    bool AgentInvalid() override;
    bool AgentChoosing() const override;
    void ApplyChosenField() override;
    /// Calls `hooks` from its controls.
    void Connect(const ProfileFinderHooks &hooks);
};
