#pragma once

#include "data/userpermissions.h"

#include <QString>

#include <memory>
#include <vector>

/**
 * One user-defined field category in memory: its number, caption, format
 * type (1 None, 2 Letters Only, 3 Numbers Only, 4 Letters and Numbers Only)
 * and the longest value it allows. The setters clamp what a stored row may
 * hold: the caption is trimmed and cut to 20 characters, a format type out of
 * 1..4 becomes 1, a maximum length of 0 or less or above 80 becomes 80.
 */
class TMoreFieldsCat
{
public:
    static constexpr int MaxCategoryNameLength = 20;
    static constexpr int MaxLengthPossible = 80;

    explicit TMoreFieldsCat(int CatNo);
    virtual ~TMoreFieldsCat() = default;
    TMoreFieldsCat(const TMoreFieldsCat &) = delete;
    TMoreFieldsCat &operator=(const TMoreFieldsCat &) = delete;

    int CategoryNo() const { return m_categoryNo; }
    const QString &CategoryName() const { return m_categoryName; }
    void SetCategoryName(const QString &value);
    int FormatType() const { return m_formatType; }
    void SetFormatType(int value);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);
    /// Readers show and filter only categories whose access includes atRead.
    TSecAccessTypes Access() const { return m_access; }
    void SetAccess(TSecAccessTypes value) { m_access = value; }
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value) { m_isActive = value; }

private:
    int m_maxLength = MaxLengthPossible;
    int m_formatType = 1;
    QString m_categoryName;
    TSecAccessTypes m_access;
    int m_categoryNo;
    bool m_isActive = false;
};

/// A res card category: also the invoice UDID number and the profile category a new res card copies.
class TRescardMoreFieldCat : public TMoreFieldsCat
{
public:
    using TMoreFieldsCat::TMoreFieldsCat;

    int UDIDLink() const { return m_udidLink; }
    void SetUDIDLink(int value) { m_udidLink = value; }
    int ProfileMoreFieldLink() const { return m_profileMoreFieldLink; }
    void SetProfileMoreFieldLink(int value) { m_profileMoreFieldLink = value; }

private:
    int m_udidLink = 0;
    int m_profileMoreFieldLink = 0;
};

/// The categories of one family, owned, in the order they were added.
class TMoreFieldsCats
{
public:
    TMoreFieldsCats() = default;
    virtual ~TMoreFieldsCats() = default;
    TMoreFieldsCats(const TMoreFieldsCats &) = delete;
    TMoreFieldsCats &operator=(const TMoreFieldsCats &) = delete;

    int Count() const { return int(m_items.size()); }
    TMoreFieldsCat *GetItems(int Index) const { return m_items.at(std::size_t(Index)).get(); }
    TMoreFieldsCat *Add(std::unique_ptr<TMoreFieldsCat> MoreFieldCat);
    void Clear() { m_items.clear(); }
    /// The first category with that number, else nullptr.
    TMoreFieldsCat *GetMoreFieldCatByCategoryNo(int CatNo) const;
    /// The first category whose name equals CatName, letters compared without case, else nullptr.
    TMoreFieldsCat *GetMoreFieldCatByCategoryName(const QString &CatName) const;

private:
    std::vector<std::unique_ptr<TMoreFieldsCat>> m_items;
};

/// The res card family: a TMoreFieldsCats that holds TRescardMoreFieldCat items only.
class TRescardMoreFieldsCats : public TMoreFieldsCats
{
public:
    TRescardMoreFieldCat *GetItems(int Index) const
    {
        return static_cast<TRescardMoreFieldCat *>(TMoreFieldsCats::GetItems(Index));
    }
    TRescardMoreFieldCat *Add(std::unique_ptr<TRescardMoreFieldCat> ResCardMoreFieldCat)
    {
        return static_cast<TRescardMoreFieldCat *>(TMoreFieldsCats::Add(std::move(ResCardMoreFieldCat)));
    }
};
