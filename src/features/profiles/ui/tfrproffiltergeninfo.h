#pragma once

#include "features/profiles/client/profilecriteriaframe.h"
#include "features/query/ui/tfrbasefilter.h"
#include "ui/filterprofileedit.h"

#include <QPair>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TIBBranchComboBox;
class TLookupComboBox;
class TNumEdit;
class TVLComboCheckList;
class TVlDateEdit;

/**
 * The General Info tab of the level-2 profile, activity and res card query
 * dialogs: the profile record's own criteria (type, number, names, address,
 * communication, agent, branch, status, special dates, audit dates). Each
 * criterion has a fixed operator. The criteria go to the general-information
 * and communication tab buffers of the query; saved views keep them as
 * CONTROL rows 3001-3999.
 */
class TfrProfFilterGenInfo : public TfrBaseFilter, public ProfileCriteriaFrame
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 3000;

    explicit TfrProfFilterGenInfo(QWidget *parent = nullptr);

    qint64 PrimaryAgent() const override;
    bool SearchesPrimaryAgent() const override { return true; }
    void FixPrimaryAgent(qint64 agentNo) override;
    void ClearPrimaryAgent() override;
    void StartWithoutStatus() override;
    void SearchProfile(qint64 profileNo) override;

    TVLComboCheckList *ccProfileType = nullptr;
    QLineEdit *edProfileName = nullptr;
    QLineEdit *edLastName = nullptr;
    QLineEdit *edFirstName = nullptr;
    QLineEdit *edMiddleInit = nullptr;
    QComboBox *cbCourtesyTitle = nullptr;
    QLineEdit *edAddlName = nullptr;
    QLabel *lbProfileID = nullptr;
    QLineEdit *edProfileID = nullptr;
    QCheckBox *chPrimary = nullptr;
    QCheckBox *chBillTo = nullptr;
    QCheckBox *chShipTo = nullptr;
    QCheckBox *chAlternateAddr = nullptr;
    QCheckBox *chSecondAddr = nullptr;
    QComboBox *cbFromMonth = nullptr;
    QComboBox *cbToMonth = nullptr;
    QLineEdit *edAddress1 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    QLineEdit *edAptSuite = nullptr;
    QComboBox *edCity = nullptr;
    QComboBox *edState = nullptr;
    QComboBox *edZip = nullptr;
    QLineEdit *edCountry = nullptr;
    QComboBox *cbAddrMarkPermit = nullptr;
    QCheckBox *chAddrInvalid = nullptr;
    QLineEdit *edInterfaceID = nullptr;
    QComboBox *edGrouping = nullptr;
    TFilterProfileEdit *cbPrimaryAgent = nullptr;
    TFilterProfileEdit *vlClient = nullptr;
    QLineEdit *edSalutation = nullptr;
    QLineEdit *edWebID = nullptr;
    /// Only whether the profile has a web password: blank, "Has Web Password", "Has No Web Password".
    QComboBox *cbWebPassword = nullptr;
    QComboBox *cbReferredBy = nullptr;
    QLineEdit *edVendorID = nullptr;
    QCheckBox *cbPreferredVendor = nullptr;
    QGroupBox *gbCommunications = nullptr;
    QComboBox *cbCommType = nullptr;
    QCheckBox *chCommPrimary = nullptr;
    QLabel *lbProfComEntry = nullptr;
    QLineEdit *edComm1 = nullptr;
    QLineEdit *edCC = nullptr;
    QLineEdit *edAC = nullptr;
    QLineEdit *edPS = nullptr;
    QComboBox *edCommDesc1 = nullptr;
    QLabel *lbMarkPermit = nullptr;
    QComboBox *cbMarkPermit = nullptr;
    QCheckBox *chCommInvalid = nullptr;
    QComboBox *cbMonth1 = nullptr;
    QLineEdit *edDay1 = nullptr;
    QLineEdit *edYear1 = nullptr;
    TLookupComboBox *cbDateType1 = nullptr;
    QComboBox *cbMonth2 = nullptr;
    QLineEdit *edDay2 = nullptr;
    QLineEdit *edYear2 = nullptr;
    TVlDateEdit *deProfFromCreateDate = nullptr;
    TVlDateEdit *deProfToCreateDate = nullptr;
    QComboBox *cbProfCreateUser = nullptr;
    TVlDateEdit *deProfFromModDate = nullptr;
    TVlDateEdit *deProfToModDate = nullptr;
    QComboBox *cbProfModifyUser = nullptr;
    TVLComboCheckList *ccProfTravelCategory = nullptr;
    TVLComboCheckList *ccColor = nullptr;
    QComboBox *cbProfStatus = nullptr;
    TIBBranchComboBox *cbBranch = nullptr;
    QLineEdit *edMisc1 = nullptr;
    QLineEdit *edMisc2 = nullptr;
    TNumEdit *neProfNoFrom = nullptr;
    TNumEdit *neProfNoTo = nullptr;
    TNumEdit *neAirlineNoFrom = nullptr;
    TNumEdit *neAirlineNoTo = nullptr;

    void DoOnCreateFrame() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void ValidateFrame(FilterErrors &errors) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void Translate() override;

    /// The branches the user may access (the all-branches line first) and whether the summary names them.
    void SetBranchesAllowed(const QStringList &branches) { m_branchesAllowed = branches; }
    /// The agency's travel categories and profile colours (caption, item number).
    void SetTravelCategories(const QStringList &captions);
    using TfrBase::SetColors;
    void SetColors(const QList<QPair<QString, qint64>> &colors);

    /// Shows the communication controls of the chosen type.
    void UpdateCommControls();
    /// The profile-type list offers only Leisure and Corporate; the vendor and airline rows are hidden.
    void RestrictToClientTypes();
    void UpdateSecondAddrMonths();
    /// True when `item` (one of the six profile-type captions) is checked.
    bool ProfileTypeChecked(const QString &caption) const;
    /// The profile-type captions, as the list offers them.
    static QStringList ProfileTypeCaptions();
    /// The communication type captions of cbCommType (the empty first item included).
    static QStringList CommTypeCaptions();

    /// Leaving a special-date day: a day without a month is removed and the user told.
    void CheckDay(QLineEdit *day, QComboBox *month);
    /// Before the group list drops down: the groups of the checked profile types (all kinds when none is checked).
    void edGroupingDropDown();

protected:
    void ClearFrame() override;

private:
    // The tab-buffer binding and the summary read the controls and the agency's choices.
    friend class GenInfoFilterTabValues;
    friend class GenInfoFilterSummary;

    void buildControls();
    /// The pick lists, the agency's settings and the edition from the application cache.
    void loadFromCache();
    void saveControl(QWidget *control, DataSet &controls, qint64 dialogLinkNo);
    void loadControl(QWidget *control, DataSet &controls, int groupNo);
    bool isPhoneOrFax() const;
    bool isSocialMedia() const;
    QString labelOf(QWidget *control) const;

    QStringList m_branchesAllowed;
    QList<QWidget *> m_tagged;
    QLabel *lbMisc1 = nullptr;
    QLabel *lbMisc2 = nullptr;
    // Whether the agency asks for marketing permissions of phone, fax, e-mail and social-media entries.
    bool m_phonePermission = true;
    bool m_faxPermission = true;
    bool m_emailPermission = true;
    bool m_socialPermission = true;
};
