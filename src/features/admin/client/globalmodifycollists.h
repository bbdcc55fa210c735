#pragma once

#include "features/query/client/tkspcollist.h"

#include <QString>

/**
 * The columns the global modify window can change, one list per record kind:
 * profiles, res cards and the three activity types. Each is an ordered list of
 * (table, field, caption, size, type) entries; no SQL is made from them. The
 * window finds an entry by its table, field and caption, never by position,
 * since the partner-segment entry and the more fields come and go.
 *
 * The profile's web password is not offered: a secret is neither set nor
 * exchanged in bulk.
 */
class TGlobalModProfColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;

    /// The more-field category number of a more-field table ("MOREFIELDSTABLE<n>"); 0 for any other table.
    static int MoreFieldCategoryOf(const QString &tableName);
    static bool IsMoreFieldTable(const QString &tableName);
    /// The address type of an address table: 1 primary ... 5 alternate; 0 for any other table.
    static int AddressTypeOf(const QString &tableName);
    /// The eight columns every address table offers, in their order.
    static const QStringList &AddressFields();
};

class TGlobalModResCardColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

class TGlobalModActivityReminderColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

class TGlobalModActivityNoteColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

class TGlobalModActivityMailerColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

/// The texts the global modify lists and runs compare by.
namespace GlobalModifyNames {
inline const QString CountryCode = QStringLiteral("Country code");
inline const QString AreaCode = QStringLiteral("Area code");
inline const QString MarketingPermission = QStringLiteral("Marketing Permission");
inline const QString MoreFieldsTable = QStringLiteral("MOREFIELDSTABLE");
} // namespace GlobalModifyNames
