#pragma once

#include "features/profiles/client/profilecriteriaframe.h"
#include "features/query/ui/tfrbasel3filter.h"
#include "util/countrycodetype.h"

#include <QList>
#include <QPair>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class TFieldOpBox;
class TFilterProfileEdit;
class THyperLabel;
class TLookupComboBox;
class TNumEdit;
class TOpComboCheckList;
class TVLComboCheckList;
class TVlDateEdit;

/**
 * The General Info tab of the level-3 filters: criteria on the profile
 * record itself (type, number, names, addresses, agent, group, web fields,
 * branch, colour, status, special dates, audit dates and users), each with
 * its own operator. Under "Does NOT Have" only the positive operators are
 * offered. In the profile manager the tab is always included: it then has
 * no filter-type choice and always means "Does Have". In the res card
 * manager it offers only the client criteria. The criteria go to the
 * general-information tab buffer of the query.
 */
class TfrL3ProfFilterGenInfo : public TfrBaseL3Filter, public ProfileCriteriaFrame
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 13000;

    explicit TfrL3ProfFilterGenInfo(QWidget *parent = nullptr);

    qint64 PrimaryAgent() const override;
    bool SearchesPrimaryAgent() const override;
    void FixPrimaryAgent(qint64 agentNo) override;
    void ClearPrimaryAgent() override;
    void StartWithoutStatus() override;
    void SearchProfile(qint64 profileNo) override;

    bool AlwaysInclude() const { return m_alwaysInclude; }
    /// Hides the filter-type row and means "Does Have" while set; either way the filter type is applied again.
    void SetAlwaysInclude(bool alwaysInclude);

    QLabel *lblMainFilterType = nullptr;
    QComboBox *cbMainFilterType = nullptr;
    QFrame *Bevel6 = nullptr;
    QWidget *pnGenInfo = nullptr;

    TVLComboCheckList *ccProfileType = nullptr;
    TNumEdit *neProfNoFrom = nullptr;
    TNumEdit *neProfNoTo = nullptr;
    TFieldOpBox *fbProfileName = nullptr;
    QLineEdit *edProfileName = nullptr;
    TFieldOpBox *fbLastName = nullptr;
    QLineEdit *edLastName = nullptr;
    TFieldOpBox *fbFirstName = nullptr;
    QLineEdit *edFirstName = nullptr;
    TFieldOpBox *fbMiddleInit = nullptr;
    QLineEdit *edMiddleInit = nullptr;
    THyperLabel *hlTitle = nullptr;
    TFieldOpBox *fbCourtesyTitle = nullptr;
    TOpComboCheckList *cbCourtesyTitle = nullptr;
    TFieldOpBox *fbAddlName = nullptr;
    QLineEdit *edAddlName = nullptr;
    QLabel *lbProfileID = nullptr;
    TFieldOpBox *fbProfileID = nullptr;
    QLineEdit *edProfileID = nullptr;

    QCheckBox *chPrimary = nullptr;
    QCheckBox *chBillTo = nullptr;
    QCheckBox *chShipTo = nullptr;
    QCheckBox *chAlternateAddr = nullptr;
    QCheckBox *chSecondAddr = nullptr;
    QComboBox *cbFromMonth = nullptr;
    QComboBox *cbToMonth = nullptr;
    QComboBox *cbAddrOp = nullptr;
    TFieldOpBox *fbAddress1 = nullptr;
    QLineEdit *edAddress1 = nullptr;
    TFieldOpBox *fbAddress2 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    TFieldOpBox *fbAptSuite = nullptr;
    QLineEdit *edAptSuite = nullptr;
    THyperLabel *hlZipCode = nullptr;
    TFieldOpBox *fbZip = nullptr;
    TOpComboCheckList *edZip = nullptr;
    QLabel *lbZipTo = nullptr;
    TOpComboCheckList *edZipTo = nullptr;
    THyperLabel *hlCity = nullptr;
    TFieldOpBox *fbCity = nullptr;
    TOpComboCheckList *edCity = nullptr;
    THyperLabel *hlState = nullptr;
    TFieldOpBox *fbState = nullptr;
    TOpComboCheckList *edState = nullptr;
    TFieldOpBox *fbCountry = nullptr;
    QLineEdit *edCountry = nullptr;
    QComboBox *cbAddrMarkPermit = nullptr;
    QCheckBox *chAddrInvalid = nullptr;

    TFieldOpBox *fbInterfaceID = nullptr;
    QLineEdit *edInterfaceID = nullptr;
    TFieldOpBox *fbPrimaryAgent = nullptr;
    TFilterProfileEdit *cbPrimaryAgent = nullptr;
    TFieldOpBox *fbGrouping = nullptr;
    TOpComboCheckList *edGrouping = nullptr;
    TFieldOpBox *fbWebID = nullptr;
    QLineEdit *edWebID = nullptr;
    /// Only whether the profile has a web password: a password is never typed, compared or shown here.
    TFieldOpBox *fbWebPassword = nullptr;
    QLabel *lbVendorID = nullptr;
    TFieldOpBox *fbVendorID = nullptr;
    QLineEdit *edVendorID = nullptr;
    QLabel *lbPreferredVendor = nullptr;
    QComboBox *cbPreferredVendor = nullptr;
    THyperLabel *lbProfRefBy = nullptr;
    TFieldOpBox *fbReferredBy = nullptr;
    TOpComboCheckList *cbReferredBy = nullptr;
    TFieldOpBox *fbSalutation = nullptr;
    QLineEdit *edSalutation = nullptr;
    TFieldOpBox *fbBranch = nullptr;
    TOpComboCheckList *cbBranch = nullptr;
    QLabel *lbMisc1 = nullptr;
    TFieldOpBox *fbMisc1 = nullptr;
    QLineEdit *edMisc1 = nullptr;
    QLabel *lbMisc2 = nullptr;
    TFieldOpBox *fbMisc2 = nullptr;
    QLineEdit *edMisc2 = nullptr;
    QLabel *lbAirlineNo = nullptr;
    TFieldOpBox *fbAirlineNo = nullptr;
    TNumEdit *neAirlineNoFrom = nullptr;
    TNumEdit *neAirlineNoTo = nullptr;
    QLabel *lbProfTravelCategory = nullptr;
    TFieldOpBox *fbProfTravelCategory = nullptr;
    TVLComboCheckList *ccProfTravelCategory = nullptr;
    TFieldOpBox *fbColor = nullptr;
    TVLComboCheckList *ccColor = nullptr;
    QComboBox *cbProfStatus = nullptr;

    THyperLabel *hlType = nullptr;
    TFieldOpBox *fbDateType1 = nullptr;
    TLookupComboBox *cbDateType1 = nullptr;
    QComboBox *cbMonth1 = nullptr;
    QLineEdit *edDay1 = nullptr;
    QLineEdit *edYear1 = nullptr;
    QComboBox *cbMonth2 = nullptr;
    QLineEdit *edDay2 = nullptr;
    QLineEdit *edYear2 = nullptr;
    TFieldOpBox *fbProfCreateDate = nullptr;
    TVlDateEdit *deProfFromCreateDate = nullptr;
    TVlDateEdit *deProfToCreateDate = nullptr;
    TFieldOpBox *fbProfCreateUser = nullptr;
    TOpComboCheckList *cbProfCreateUser = nullptr;
    TFieldOpBox *fbProfModDate = nullptr;
    TVlDateEdit *deProfFromModDate = nullptr;
    TVlDateEdit *deProfToModDate = nullptr;
    TFieldOpBox *fbProfModifyUser = nullptr;
    TOpComboCheckList *cbProfModifyUser = nullptr;

    void DoOnCreateFrame() override;
    void ValidateFrame(FilterErrors &errors) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void Translate() override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    /// Offers the operators of the chosen filter type and shows the criteria for a chosen one.
    void ApplyFilterType();
    /// The profile-type list offers only Leisure and Corporate; the travel category, airline, vendor and
    /// preferred-vendor rows are hidden.
    void RestrictToClientTypes();
    /// The agency's edition: the zip range exists only in the US one, the Misc rows in the Australian and AMEA ones.
    void SetEdition(TCountryCodeType edition);
    TCountryCodeType Edition() const { return m_edition; }
    /// The agency's travel categories and profile colours (caption, item number).
    void SetTravelCategories(const QStringList &captions);
    using TfrBase::SetColors;
    void SetColors(const QList<QPair<QString, qint64>> &colors);
    /// The branches offered (number, name).
    void SetBranches(const QList<QPair<qint64, QString>> &branches);
    /// Leaving a special-date day: a day without a month is removed and the user told.
    void CheckDay(QLineEdit *day, QComboBox *month);
    /// The list behind a hyperlink label was edited: its lists are read again.
    void ReloadLinkedLists(THyperLabel *label);

protected:
    void ClearFrame() override;
    void ProcessMyLogin() override;

private:
    void buildControls();
    void loadFromCache();
    void updateSecondAddrMonths();
    void updateZipToVisibility();
    void fillWebPasswordOps(bool doesNot);
    void reloadPlaces();
    void reloadDateTypes();
    /// The operator boxes of one group of the filter-type table.
    QList<TFieldOpBox *> textOpBoxes() const;

    bool m_alwaysInclude = false;
    bool m_inLogin = false;
    TCountryCodeType m_edition = TCountryCodeType::Ver_US;
    /// Each operator box with the value controls it governs.
    QList<QPair<TFieldOpBox *, QList<QWidget *>>> m_governed;
    QList<TFieldOpBox *> m_opBoxes;
};

/// Registers the general-information tab (both forms) into the query engine for every search that shows a profile's criteria.
void RegisterProfileGeneralInfoFilterTab();
void UnregisterProfileGeneralInfoFilterTab();
