#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

#include <array>

/**
 * The cached card programs (dmCard): the traveler and profile card screens
 * fill their pick lists from a code list and a description list per program
 * kind. A row belongs to a kind only when its CARDTYPE is exactly the kind's
 * name ("Credit Card", "Frequent Flyer", "Hotel Program", "Car Program",
 * "Cruise Program", "Other", "Discount Card"); other rows are in no list.
 * The lists keep the loaded order.
 */
class TdmCardClient : public LookupProviderClient
{
public:
    enum class Kind { CreditCard, FrequentFlyer, HotelProgram, CarProgram, CruiseProgram, Other, DiscountCard, Count };

    explicit TdmCardClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmCardClient() override;

    QString ClassName() const override { return QStringLiteral("TdmCardClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query and rebuilds the fourteen lists.
    void LoadCards() { Load(); }
    /// Appends a row with the next temporary key and answers the key.
    qint64 InsertCard() { return InsertRow(); }

    /// The stored CARDTYPE text of `kind`.
    static QString KindName(Kind kind);
    const LookupList &CodeList(Kind kind) const { return m_lists[index(kind)].codes; }
    const LookupList &DescList(Kind kind) const { return m_lists[index(kind)].descriptions; }

    const LookupList &CCCardCodeItemList() const { return CodeList(Kind::CreditCard); }
    const LookupList &CCCardDescItemList() const { return DescList(Kind::CreditCard); }
    const LookupList &FFCardCodeItemList() const { return CodeList(Kind::FrequentFlyer); }
    const LookupList &FFCardDescItemList() const { return DescList(Kind::FrequentFlyer); }
    const LookupList &HPCardCodeItemList() const { return CodeList(Kind::HotelProgram); }
    const LookupList &HPCardDescItemList() const { return DescList(Kind::HotelProgram); }
    const LookupList &CPCardCodeItemList() const { return CodeList(Kind::CarProgram); }
    const LookupList &CPCardDescItemList() const { return DescList(Kind::CarProgram); }
    const LookupList &CruiseProgCardCodeItemList() const { return CodeList(Kind::CruiseProgram); }
    const LookupList &CruiseProgCardDescItemList() const { return DescList(Kind::CruiseProgram); }
    const LookupList &OtherCardCodeItemList() const { return CodeList(Kind::Other); }
    const LookupList &OtherCardDescItemList() const { return DescList(Kind::Other); }
    const LookupList &DiscountCardCodeItemList() const { return CodeList(Kind::DiscountCard); }
    const LookupList &DiscountCardDescItemList() const { return DescList(Kind::DiscountCard); }

protected:
    void RebuildLists() override;

private:
    struct KindLists
    {
        LookupList codes;
        LookupList descriptions;
    };
    static std::size_t index(Kind kind) { return std::size_t(kind); }

    std::array<KindLists, std::size_t(Kind::Count)> m_lists;
};
