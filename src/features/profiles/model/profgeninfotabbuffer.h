#pragma once

#include "features/query/model/tabvalues.h"
#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "util/countrycodetype.h"

#include <QList>
#include <QStringList>

#include <array>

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

    /// The address criteria as the shared address routine takes them.
    TabBufferFuncs::AddressCriteria AddressValues() const;
    /// A typed or "=" date at the start of its day; invalid for an empty text, throws for an unreadable one.
    QDateTime dateOf(const QString &text) const;
    /// The login's allowed branch numbers, comma-separated; empty without a restriction.
    QString allowedBranches() const;
    static bool AnyChecked(const QList<CheckItem> &items);
};
