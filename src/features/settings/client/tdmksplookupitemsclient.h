#pragma once

#include "client/datasetkeyindex.h"
#include "features/reference/client/tdmlocallookupitem.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/lookuplist.h"

#include <array>

/**
 * The cached lookup-items module the editors read: loaded once
 * (LoadKSPLookupItems), it hands out one list per lookup category and
 * answers each category's free-text flag and maximum item length from
 * memory.
 *
 * Lists are empty until the first load and rebuilt by every load. Kinds:
 * - plain lists hold the item texts sorted (ignoring case), duplicates kept;
 * - unique lists hold them sorted with texts equal but for case once;
 * - numbered lists start with an empty entry carrying -1, then the item texts
 *   sorted, each carrying its KSPLookupItemNo;
 * - the profile colour list holds the stored colour texts with their item
 *   numbers in item order (decoded by the interface's colour list).
 *
 * The category look-ups find the category's row through an index by
 * category number and read that row's current values; they never move the main dataset's
 * cursor, so an administration screen editing the items is not disturbed.
 */
class TdmKSPLookupItemsClient : public TdmLocalLookupItem, public ProfileColorSource
{
public:
    /// The category of the agency's profile colours.
    static constexpr qint64 ProfileColorCategory = 48;

    explicit TdmKSPLookupItemsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmKSPLookupItemsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmKSPLookupItemsClient"); }

    /// Runs the query and rebuilds the colour list and every item list. A failed load leaves them all empty.
    void LoadKSPLookupItems();
    /// True when the category's IsFreeFlow is exactly 'Y'; false for an unknown category.
    bool GetKSPLookupCatIsFreeFlow(qint64 CatID);
    /// The category's MaxLen; -1 for an unknown category.
    int GetKSPLookupCatMaxLen(qint64 CatID);
    /**
     * Appends a row to LookupItemCDS (the current category's items) with the
     * next temporary key and answers that key; the row stays in insert state
     * for the caller to set the item value and, where needed, the category.
     */
    qint64 InsertKSPLookupItem();
    /**
     * Appends the category `CatID` to the categories, named `description`, its
     * items' text free and of any length, and makes it the current one: an
     * agency keeps a category row only once it lists items in it.
     */
    void InsertKSPLookupCategory(qint64 CatID, const QString &description);

    const LookupList &ProfileColorList() const { return m_profileColors; }
    const LookupList &PrefixItemList() const { return list(Prefix); }
    const LookupList &CntryOfOriginItemList() const { return list(CntryOfOrigin); }
    const LookupList &PassengerDocIssueCity() const { return list(DocIssueCity); }
    const LookupList &ResCycleItemList() const { return list(ResCycle); }
    const LookupList &SourceOfBookingItemList() const { return list(SourceOfBooking); }
    const LookupList &ResSourceOfBookingItemList() const { return list(ResSourceOfBooking); }
    const LookupList &AircraftTypeItemList() const { return list(AircraftType); }
    const LookupList &RailTypeItemList() const { return list(RailType); }
    const LookupList &BeddingItemList() const { return list(Bedding); }
    const LookupList &MealServiceItemList() const { return list(MealService); }
    const LookupList &SeatTypeItemList() const { return list(SeatType); }
    const LookupList &ClassofServiceItemList() const { return list(ClassofService); }
    const LookupList &SegmentStatusItemList() const { return list(SegmentStatus); }
    const LookupList &ResItemAmtDescItemList() const { return list(ResItemAmtDesc); }
    const LookupList &ResStatusItemList() const { return list(ResStatus); }
    const LookupList &ReferredByItemList() const { return list(ReferredBy); }
    const LookupList &RelationshipItemList() const { return list(Relationship); }
    const LookupList &PositionItemList() const { return list(Position); }
    const LookupList &AirSpecialItemList() const { return list(AirSpecial); }
    const LookupList &CruiseDiningItemList() const { return list(CruiseDining); }
    const LookupList &CruiseSizeItemList() const { return list(CruiseSize); }
    const LookupList &DeparturePortItemList() const { return list(DeparturePort); }
    const LookupList &CruiseShipNameItemList() const { return list(CruiseShipName); }
    const LookupList &CarSpecialItemList() const { return list(CarSpecial); }
    const LookupList &HtlrmlocItemList() const { return list(Htlrmloc); }
    const LookupList &HtlBeddingItemList() const { return list(HtlBedding); }
    const LookupList &HtlSpecialItemList() const { return list(HtlSpecial); }
    const LookupList &CruiseSpecialItemList() const { return list(CruiseSpecial); }
    const LookupList &TourSpecialItemList() const { return list(TourSpecial); }
    const LookupList &ReminderTypeItemList() const { return list(ReminderType); }
    const LookupList &MailerTypeItemList() const { return list(MailerType); }
    const LookupList &ReminderRegardingItemList() const { return list(ReminderRegarding); }
    const LookupList &MailerRegardingItemList() const { return list(MailerRegarding); }
    const LookupList &NotesRegardingItemList() const { return list(NotesRegarding); }
    const LookupList &PhoneDescItemList() const { return list(PhoneDesc); }

    /// The profile colours' titles with their item numbers, in item order.
    NumberedTextList profileColors() const override;

private:
    // In the order the lists are rebuilt.
    enum ListId {
        Prefix, CntryOfOrigin, DocIssueCity, ResCycle, SourceOfBooking, ResSourceOfBooking, AircraftType,
        RailType, Bedding, MealService, SeatType, ClassofService, SegmentStatus, ResItemAmtDesc, ResStatus,
        ReferredBy, Relationship, Position, AirSpecial, CruiseDining, CruiseShipName, CruiseSize, DeparturePort,
        CruiseSpecial, CarSpecial, Htlrmloc, HtlBedding, HtlSpecial, ReminderType, ReminderRegarding,
        MailerRegarding, MailerType, NotesRegarding, PhoneDesc, TourSpecial, ListCount
    };

    const LookupList &list(ListId id) const { return m_lists[id]; }
    void clearLists();
    void rebuildLists();

    std::array<LookupList, ListCount> m_lists;
    LookupList m_profileColors;
    DatasetKeyIndex m_categoryRows;
};
