#pragma once

#include "data/columnname.h"
#include "features/reference/client/tproftype.h"

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

/**
 * The agency's field rules in memory: for each field of a record, whether it
 * is required ("M": the record is not saved while it is empty) or
 * recommended ("O": the user is asked whether to save anyway). Any other
 * flag, a lower-case letter included, is no rule. The rule modules fill the
 * rule sets in place on every load, so an editor may hold one across a
 * reload.
 */
namespace ManditoryFields {

inline const QString Mandatory = QStringLiteral("M");
inline const QString Optional = QStringLiteral("O");

/// True only for exactly "M".
inline bool IsMandatory(const QString &flag)
{
    return flag == Mandatory;
}
/// True only for exactly "O".
inline bool IsOptional(const QString &flag)
{
    return flag == Optional;
}

/// The position of a flag in a rule list (empty, "Required", "Optional"): 1 for "M", 2 for "O", else 0.
int RuleIndex(const QString &flag);
/// The flag a rule list position stands for: "M" for 1, "O" for 2, else empty.
QString RuleOfIndex(int index);

/// A field of a rule set: its name, the column it is stored in, and the caption administrators see.
struct FieldColumn
{
    const char *property;
    ColumnName column;
    const char *caption;
};

/// "Res Card More Field (<caption>) field is mandatory and must be completed before saving this record."
QString ResMoreFieldMandatoryText(const QString &caption);
/// "Res Card More Field (<caption>) field is not completed. Save Res Card anyway?"
QString ResMoreFieldOptionalText(const QString &caption);

} // namespace ManditoryFields

/// The activity kinds, numbered as the activity types 0, 1 and 2.
enum class TManActType { matReminder = 0, matNote = 1, matMailer = 2 };

/// Base of the three rule sets: made empty.
class TMandatoryItem
{
public:
    TMandatoryItem() = default;
    virtual ~TMandatoryItem() = default;
    TMandatoryItem(const TMandatoryItem &) = delete;
    TMandatoryItem &operator=(const TMandatoryItem &) = delete;

    /// Empties every flag and list.
    virtual void Reset() {}
};

/// One list rule: the category number it is about and its flag.
class TMandatoryField
{
public:
    TMandatoryField(int aFieldNo, const QString &aOpType)
        : m_fieldNo(aFieldNo)
        , m_opType(aOpType)
    {
    }
    virtual ~TMandatoryField() = default;
    TMandatoryField(const TMandatoryField &) = delete;
    TMandatoryField &operator=(const TMandatoryField &) = delete;

    int FieldNo() const { return m_fieldNo; }
    const QString &OpType() const { return m_opType; }

private:
    int m_fieldNo;
    QString m_opType;
};

class TMFTravelCat
{
public:
    explicit TMFTravelCat(int aTravelCat)
        : m_travelCat(aTravelCat)
    {
    }
    int TravelCat() const { return m_travelCat; }

private:
    int m_travelCat;
};

class TMFTravelCatList
{
public:
    int Add(int aTravelCat);
    int Count() const { return int(m_items.size()); }
    const TMFTravelCat &GetItem(int Index) const { return m_items.at(std::size_t(Index)); }
    bool Contains(int aTravelCat) const;
    void Clear() { m_items.clear(); }

private:
    std::vector<TMFTravelCat> m_items;
};

/// A res card more-field rule; with Required it applies only to res cards holding a reservation of a listed category.
class TResMandatoryMF : public TMandatoryField
{
public:
    TResMandatoryMF(int aFieldNo, const QString &aOpType, bool aRequired)
        : TMandatoryField(aFieldNo, aOpType)
        , m_required(aRequired)
    {
    }

    bool Required() const { return m_required; }
    TMFTravelCatList &TravelCats() { return m_travelCats; }
    const TMFTravelCatList &TravelCats() const { return m_travelCats; }
    /// Whether the rule concerns a res card whose reservations have these travel categories.
    bool AppliesTo(const QList<int> &reservationTravelCats) const;

private:
    bool m_required;
    TMFTravelCatList m_travelCats;
};

/// Owned list rules in the order added.
class TMandatoryFieldList
{
public:
    TMandatoryFieldList() = default;
    virtual ~TMandatoryFieldList() = default;
    TMandatoryFieldList(const TMandatoryFieldList &) = delete;
    TMandatoryFieldList &operator=(const TMandatoryFieldList &) = delete;

    int Add(std::unique_ptr<TMandatoryField> mf);
    int Add(int aFieldNo, const QString &aOpType);
    int Count() const { return int(m_items.size()); }
    TMandatoryField &GetItem(int Index) const { return *m_items.at(std::size_t(Index)); }
    /// Removes the rule at `Index`.
    void Delete(int Index) { m_items.erase(m_items.begin() + Index); }
    /// The index of the first rule about `FNo`, -1 when none.
    int IndexOfFieldNo(int FNo) const;
    /// The first rule about `FNo`, nullptr when none.
    TMandatoryField *FindFieldNo(int FNo) const;
    void SortByFieldNo();
    bool IsAnyMandatory() const { return IsAnyOpType(ManditoryFields::Mandatory); }
    bool IsAnyOptional() const { return IsAnyOpType(ManditoryFields::Optional); }
    void Clear() { m_items.clear(); }

protected:
    bool IsAnyOpType(const QString &opType) const;

private:
    std::vector<std::unique_ptr<TMandatoryField>> m_items;
};

/// Rules on marketing categories: met when the profile has a checked code of the category.
class TMarketingManditoryFieldList : public TMandatoryFieldList
{
};

/// Rules on profile more-field categories.
class TMoreFieldManditoryFieldList : public TMandatoryFieldList
{
};

/// Rules on res card more-field categories.
class TResManditoryMFList : public TMandatoryFieldList
{
public:
    using TMandatoryFieldList::Add;
    int Add(int aFieldNo, const QString &aOpType, bool aRequired);
    TResMandatoryMF &GetItem(int Index) const
    {
        return static_cast<TResMandatoryMF &>(TMandatoryFieldList::GetItem(Index));
    }
};

/// The profile and traveler fields a rule set holds a flag for, in property order (the Pass... ones are the traveler's).
enum class ProfField {
    ProfName, LastName, FirstName, MiddleName, CourtTitle, Addr1, Addr2, AptSuite, ZipCode, City, State, Country,
    InterfaceID, PrimAgent, BranchNo, WebID, WebPass, ReferredBy, Salutation, ProfileID, TravelerID, Misc1, Misc2,
    VendorID, TravCat, PrimPhoneNo, PrimPhoneDesc, PrimFAXNo, PrimFAXDesc, PrimEmailAddr, PrimWebAddr, SpecialDate1,
    SpecialDate2, Remarks, AgentRemarks, PassRelationship, PassCTitle, PassGender, PassFirstName, PassMiddleName,
    PassLastName, PassCitizenship, PassBMonth, PassBDay, PassBYear, PassSalutation, PassPrimPassNo, PassPrimIssueD,
    PassPrimIssueCity, PassPrimPassExpD, PassRedressNo, PassTravellerNo, PassEmergncName, PassEmergncContactRelation,
    PassEmergncContactEmail, PassEmergncPhone, PassEmergncMisc, Count
};

/// The rules of one profile type and its travelers.
class TProfManditoryField : public TMandatoryItem
{
public:
    static constexpr std::size_t FieldCount = std::size_t(ProfField::Count);
    /// Property, column and caption of each field, in the order of ProfField.
    static const std::array<ManditoryFields::FieldColumn, FieldCount> &Fields();

    explicit TProfManditoryField(TProfType aProfType);

    /// ProfManNo -1, every flag empty, both lists empty.
    void Reset() override;

    TProfType ProfType() const { return m_profType; }
    qint64 ProfManNo() const { return m_profManNo; }
    void SetProfManNo(qint64 value) { m_profManNo = value; }
    const QString &Flag(ProfField field) const { return m_flags.at(std::size_t(field)); }
    void SetFlag(ProfField field, const QString &value) { m_flags.at(std::size_t(field)) = value; }
    TMarketingManditoryFieldList &Marketing() { return m_marketing; }
    const TMarketingManditoryFieldList &Marketing() const { return m_marketing; }
    TMoreFieldManditoryFieldList &MoreFields() { return m_moreFields; }
    const TMoreFieldManditoryFieldList &MoreFields() const { return m_moreFields; }

private:
    TProfType m_profType;
    qint64 m_profManNo = -1;
    std::array<QString, FieldCount> m_flags;
    TMarketingManditoryFieldList m_marketing;
    TMoreFieldManditoryFieldList m_moreFields;
};

enum class ResField {
    ResCycle, SourceBooking, TripName, LocatorNo, GroupName, Region, Destination, ClientShipTo, ClientBillTo,
    TripReminder, AgentRemarks, ClientFeedback, ResConfNo, ResPassengers, ResBookingMethod, ResDepositDueDt,
    ResFinalDueDt, ResDepositAmt, HostCode, SPStartDt, SPEndDt, SPUniqueSP, Count
};

/// The res card, reservation and service-provider rules.
class TResMandatoryField : public TMandatoryItem
{
public:
    static constexpr std::size_t FieldCount = std::size_t(ResField::Count);
    /// In the order of ResField; note that NEWREGION feeds Region and REGION feeds Destination.
    static const std::array<ManditoryFields::FieldColumn, FieldCount> &Fields();

    TResMandatoryField() = default;
    void Reset() override;

    const QString &Flag(ResField field) const { return m_flags.at(std::size_t(field)); }
    void SetFlag(ResField field, const QString &value) { m_flags.at(std::size_t(field)) = value; }
    TResManditoryMFList &ResMoreFieldList() { return m_moreFields; }
    const TResManditoryMFList &ResMoreFieldList() const { return m_moreFields; }

private:
    std::array<QString, FieldCount> m_flags;
    TResManditoryMFList m_moreFields;
};

/// The rules of one activity kind.
class TActMandatoryField : public TMandatoryItem
{
public:
    explicit TActMandatoryField(TManActType aActType)
        : m_actType(aActType)
    {
    }
    void Reset() override;

    TManActType ActType_LinkNo() const { return m_actType; }
    /// The reminder type of reminders, the mailer type of mailers.
    QString ReminderType;
    QString Subject;
    QString Remarks;
    QString Alarm;

private:
    TManActType m_actType;
};
