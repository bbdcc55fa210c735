#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

/**
 * The database's edition: the standard one or one made for a partner
 * network. The agency stores an edition number; GetPrivateLabelID turns it
 * into this enumeration, through which every decision goes (captions,
 * segmentation codes, marketing presets). The stored numbers are not in
 * enumerator order and leave gaps.
 */
enum class TPrivateLabelID {
    privUnknown,
    privVELOR,
    privHarloxTavrel,
    privZYR,
    privPelk,
    privDovr,
    privQorta,
    privLumerra,
    privQuillon,
    privOskelXib,
    privCorvane,
};

inline constexpr int PrivateLabelCount = int(TPrivateLabelID::privCorvane) + 1;

/// The stored number of each edition, by enumerator.
inline constexpr int PrivateLabelNumbers[PrivateLabelCount] = {0, 1, 6, 2, 15, 16, 17, 18, 4, 23, 24};

/// The edition of a stored number; privUnknown for a number that is no edition.
constexpr TPrivateLabelID GetPrivateLabelID(int Number)
{
    for (int i = 0; i < PrivateLabelCount; ++i) {
        if (PrivateLabelNumbers[i] == Number)
            return TPrivateLabelID(i);
    }
    return TPrivateLabelID::privUnknown;
}

/// The caption other screens put in front of partner-specific captions ("Unknown" for privUnknown).
QString PrivateLabelCaptions(TPrivateLabelID edition);

/// The editions whose partner gives segmentation codes to profiles.
constexpr bool InSegmentationEditions(TPrivateLabelID edition)
{
    switch (edition) {
    case TPrivateLabelID::privHarloxTavrel:
    case TPrivateLabelID::privDovr:
    case TPrivateLabelID::privQorta:
    case TPrivateLabelID::privLumerra:
    case TPrivateLabelID::privCorvane:
        return true;
    default:
        return false;
    }
}

/// The editions that use the standard marketing presets; moving between two of them offers none.
constexpr bool InStandardMarketingEditions(TPrivateLabelID edition)
{
    return edition == TPrivateLabelID::privUnknown || edition == TPrivateLabelID::privVELOR
        || edition == TPrivateLabelID::privCorvane;
}

/// A preset marketing code and its merge code for exchange with the partner (empty: none).
class TMCCodeAndID
{
public:
    TMCCodeAndID(QString codeValue, QString mergeID)
        : CodeValue(std::move(codeValue))
        , MergeID(std::move(mergeID))
    {
    }

    QString CodeValue;
    QString MergeID;
};

/// One preset marketing category with its codes, in the order added; owns its codes.
class TPrivateLabelMCatSetupList
{
public:
    explicit TPrivateLabelMCatSetupList(QString categoryName = {})
        : CategoryName(std::move(categoryName))
    {
    }

    QString CategoryName;

    int AddCodeAndMergeID(const QString &aCode, const QString &aMergeID);
    /// A code without a merge code.
    int AddCode(const QString &aCode);
    int Add(std::unique_ptr<TMCCodeAndID> aItem);
    /// Raises "List index out of bounds (<index>)" outside 0 to Count-1.
    TMCCodeAndID &GetItem(int Index) const;
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TMCCodeAndID>> m_items;
};

/// One edition's whole preset: its categories in the order added; owns them and their codes.
class TPrivateLabelSetupList
{
public:
    int AddMarketingCat(const QString &aCategory);
    int Add(std::unique_ptr<TPrivateLabelMCatSetupList> aItem);
    /// Raises "List index out of bounds (<index>)" outside 0 to Count-1.
    TPrivateLabelMCatSetupList &GetItem(int Index) const;
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TPrivateLabelMCatSetupList>> m_items;
};
