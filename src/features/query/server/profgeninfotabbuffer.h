#pragma once

#include "features/query/model/tabvalues.h"
#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "util/countrycodetype.h"

#include <QList>
#include <QStringList>

#include <array>

class TKSPlusSQLGenerator;
class TKSUserPermissions;

/**
 * The profile filter's general information: who the profile is (type,
 * number, names, identifiers, agent, branch, status, creation and change),
 * where it is (its addresses or its travelers'), its special dates, travel
 * categories, colour and marketing group. The main tab of the profile
 * manager; the activity and res card managers use it for their profile.
 */
class TProfGenInfoTabBuffer2 : public TManagerTabBuffer
{
public:
    explicit TProfGenInfoTabBuffer2(TManagerQueryBuffer *owner);

    /// A text criterion: the value and its operator.
    struct TextCrit
    {
        QString text;
        TFieldOperation op = foNoOp;
    };
    /// A list criterion: the picked entries and their operator.
    struct ListCrit
    {
        TabValues::OpComboList list;
        TFieldOperation op = foNoOp;
    };
    struct CheckItem
    {
        QString caption;
        qint64 id = 0;
        bool checked = false;
    };

    enum ProfileType { Leisure, Corporate, Vendor, ServiceProvider, Agent, Other, ProfileTypeCount };

    int mainFilterType = 0; // 0 none, 1 does have, 2 does NOT have
    std::array<bool, ProfileTypeCount> profileTypes{};
    QString profNoFrom;
    QString profNoTo;
    TextCrit profileName, lastName, firstName, middleInit, addlName, profileID;
    ListCrit courtesyTitle;
    bool chPrimary = false, chBillTo = false, chShipTo = false, chAlternateAddr = false, chSecondAddr = false;
    int fromMonth = 0; // season months 0-11
    int toMonth = 0;
    int addrOp = 0;    // 0 includes any, 1 excludes all
    bool travelerAddress = false;
    int addrAttachProfPass = 0; // 1: the travelers' address
    TextCrit address1, address2, aptSuite;
    ListCrit city, state, zip;
    TabValues::OpComboList zipTo;
    TextCrit country;
    int addrMarkPermit = 0; // 0 any, 1 yes, 2 no
    bool addrInvalid = false;
    TextCrit interfaceID;
    ListCrit grouping;
    qint64 primaryAgentNo = 0;
    QString primaryAgentText;
    TFieldOperation primaryAgentOp = foNoOp;
    TextCrit salutation, webID, vendorID, misc1, misc2;
    /// Only the blank tests: the password itself never enters a filter.
    TFieldOperation webPasswordOp = foNoOp;
    ListCrit referredBy;
    int preferredVendor = 0; // 0 any, 1 is, 2 is not
    int month1 = 0;          // 1-12, 0 none
    QString day1, year1;
    int month2 = 0;
    QString day2, year2;
    qint64 dateType1 = -1;
    QString dateType1Text;
    TFieldOperation dateType1Op = foNoOp;
    QString profFromCreateDate, profToCreateDate;
    TFieldOperation profCreateDateOp = foNoOp;
    ListCrit profCreateUser;
    QString profFromModDate, profToModDate;
    TFieldOperation profModDateOp = foNoOp;
    ListCrit profModifyUser;
    /// By position: item k stands for travel category k + 1.
    QList<CheckItem> travelCategories;
    TFieldOperation travelCategoryOp = foNoOp;
    int profStatus = 1; // 0 any, 1 active, 2 inactive
    ListCrit branch;
    qint64 airlineNoFrom = 0;
    qint64 airlineNoTo = 0;
    TFieldOperation airlineNoOp = foNoOp;
    /// By id: the agency's profile colours.
    QList<CheckItem> colors;
    TFieldOperation colorOp = foNoOp;

    // Set by the owning query buffer.
    const TKSUserPermissions *MyLogin = nullptr;
    TCountryCodeType Edition = TCountryCodeType::Ver_US;
    TabBufferFuncs::DateResolver ResolveDate;
    void SetTravelCategories(const QStringList &captions);
    void SetColors(const QList<CheckItem> &colors);

    KV_MANAGER_TAB_CONTRACT(TProfGenInfoTabBuffer2, 13000);
    bool IsMainTab() const override { return true; }
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override;

    bool AddressInInitialState() const;
    bool HasAddressFilter() const { return !AddressInInitialState(); }
    bool ProfileAddressTypeChecked() const;
    bool HasAddrInstanceFilter() const { return ProfileAddressTypeChecked(); }
    bool UsesTravelerAddress() const;
    bool JoinedSideFirst() const;
    bool OnlyBlankSpecialDateType() const;
    bool OnlyNotEqualAddressOps() const;

    struct Added
    {
        bool addr = false;
        bool addrInst = false;
        bool comm = false;
        bool spDt = false;
        bool prTv = false;
        bool zrdGrp = false;
    };
    void BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &addrPrefix,
                    const QString &addrDefPrefix, const QString &specDatePrefix, const QString &profTravCatPrefix,
                    const QString &profZRDGrpPrefix, Added &added, bool isLevel1);

    struct Aliases
    {
        QString prof = QStringLiteral("P");
        QString addrProfPass = QStringLiteral("ADPP");
        QString addrPass = QStringLiteral("ADPAS");
        QString addr = QStringLiteral("A");
        QString addrDef = QStringLiteral("AD");
        QString specDate = QStringLiteral("SD");
        QString profTravCat = QStringLiteral("PTC");
        QString zrdGrp = QStringLiteral("TG");
    };
    struct Forces
    {
        bool addr = false;
        bool addrDef = false;
        bool specDate = false;
        bool travCat = false;
        bool zrdGrp = false;
    };
    void BuildFromJoin2(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f);
    void BuildFromJoin3(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f);

    /// The address criteria as the shared address routine takes them.
    TabBufferFuncs::AddressCriteria AddressValues() const;
    /// The season condition of a secondary address; empty without one.
    QString SeasonalAddressCondition(const QString &columnPrefix) const;

private:
    void addProfileCriteria(TKSPlusSQLGenerator &g, const QString &p, bool isLevel1) const;
    void addBranchCriteria(TKSPlusSQLGenerator &g, const QString &p) const;
    bool addAddressTypeCriteria(TKSPlusSQLGenerator &g, const QString &p, const QString &ad) const;
    bool addSpecialDateCriteria(TKSPlusSQLGenerator &g, const QString &sd, const QString &p) const;
    bool addTravelCategoryCriteria(TKSPlusSQLGenerator &g, const QString &ptc) const;
    bool addGroupCriteria(TKSPlusSQLGenerator &g, const QString &p, const QString &tg);
    void addColorCriteria(TKSPlusSQLGenerator &g, const QString &p) const;
    void addJoins(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f, const QString &zaPrefix);
    bool hasSpecialDateCriterion() const;
    QString specialDateSubSelect(const QString &alias, const QString &profKey, bool withType) const;
    bool ownProfilesRestricted() const;
    QString allowedBranches() const;
    QDateTime dateOf(const QString &text) const;
};
