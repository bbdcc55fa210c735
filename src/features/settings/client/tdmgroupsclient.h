#pragma once

#include "features/reference/client/lookupproviderclient.h"

#include <initializer_list>

class LookupList;

/// The kinds of groups, in their declaration order; GetGroupTypeNo gives each one's stored number.
enum class TGroupType {
    gtClient,
    gtVendor,
    gtAgent,
    gtOther,
    gtInvoice,
    gtPayment,
    gtInvoicePayment,
    gtResCard,
    gtInventory
};

/// A set of group types.
class TGroupTypes
{
public:
    TGroupTypes() = default;
    TGroupTypes(std::initializer_list<TGroupType> types);

    bool contains(TGroupType type) const { return (m_bits & bit(type)) != 0; }
    bool isEmpty() const { return m_bits == 0; }
    void add(TGroupType type) { m_bits |= bit(type); }

private:
    static quint32 bit(TGroupType type) { return quint32(1) << int(type); }

    quint32 m_bits = 0;
};

/**
 * The agency's groups the pick lists of profiles, invoices, payments, res
 * cards and inventory offer, loaded once (LoadGroups) and listed from memory.
 * New groups are added with InsertGroup and saved with ApplyUpdates, or in
 * one step with AddNewGroup; groups are never edited (the server refuses).
 */
class TdmGroupsClient : public LookupProviderClient
{
public:
    explicit TdmGroupsClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmGroupsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadGroups();
    /// The stored number of `GroupType`; raises "GroupType of <ordinal> is unknown" for another value.
    static qint64 GetGroupTypeNo(TGroupType GroupType);
    /**
     * Clears `L`, then adds the active groups of the requested types with
     * their type number: type by type in the order vendor, client, other,
     * agent, invoice, payment, invoice-payment, res card, inventory, each
     * type's groups in name order. No types: all but invoice-payment.
     */
    void GetZRDGroups(LookupList &L, TGroupTypes GroupTypes);
    /// Appends an active group with the next temporary key and answers the key; the row stays in insert state.
    qint64 InsertGroup();
    /**
     * Adds an active group of that name and type and saves it at once. A
     * failed save raises "Error Saving Groups: <reason>" and leaves no new row
     * behind; other pending changes stay.
     */
    void AddNewGroup(const QString &GroupName, TGroupType GroupType);
};
