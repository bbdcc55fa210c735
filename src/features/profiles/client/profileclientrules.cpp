/*
 * Works directly on a profile's open data sets to keep one primary row, hand out sort numbers,
 * copy travelers' rows and set defaults. The combined card and communication lists hold the
 * profile's own rows, whose traveler link is null, beside copies of travelers' rows, whose link is
 * set; the removal functions and the profile-level primary rule tell them apart by that. Many
 * functions move the cursor, and some take the current row as their input, so callers must mind
 * where it stands before and after a call.
 */
#include "features/profiles/client/profileclientrules.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fieldhandle.h"
#include "features/profiles/model/profilescolumns.h"

#include <algorithm>
#include <vector>

namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace ProfileClientRules {

namespace {

const QString SortNoField = QStringLiteral("SORTNO");
const QString PassengerNoField = QStringLiteral("PASSENGERNO");
const QString PassengerLinkField = CommunicationCols::Passenger_LinkNo;
const QString IsPrimaryField = QStringLiteral("ISPRIMARY");
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

bool isPrimary(const DataSet &dataSet)
{
    return dataSet.fieldByName(IsPrimaryField).asString() == Yes;
}

/// Sets ISPRIMARY of the current row, posting only when it changes.
void writePrimary(DataSet &dataSet, const QString &flag)
{
    Field &field = dataSet.fieldByName(IsPrimaryField);
    if (field.asString() == flag)
        return;
    dataSet.edit();
    field.setAsString(flag);
    dataSet.post();
}

/// Same-named fields of two open datasets, paired once for copying many rows.
class FieldPairs
{
public:
    // Pairs each source field with the target field of the same name. Nested data sets, names in
    // `excluded` (in any letter case) and names the target lacks are left out. The pairs are plain
    // pointers, so the fields of both data sets must outlive this object.
    FieldPairs(const DataSet &source, DataSet &target, const QStringList &excluded = {})
    {
        for (int i = 0; i < source.fieldCount(); ++i) {
            const Field &from = source.field(i);
            if (from.dataType() == ftDataSet)
                continue;
            if (excluded.contains(from.fieldName(), Qt::CaseInsensitive))
                continue;
            Field *to = target.findField(from.fieldName());
            if (!to || to->dataType() == ftDataSet)
                continue;
            m_pairs.emplace_back(&from, to);
        }
    }

    // Copies between the current rows; the target must already be in edit or append state, and
    // posting is left to the caller.
    void copyRow() const
    {
        for (const auto &[from, to] : m_pairs)
            to->setValue(from->value());
    }

private:
    std::vector<std::pair<const Field *, Field *>> m_pairs;
};

/// Copies of the rows of a traveler's cards or communications among the profile's own.
class TravelerRowCopier
{
public:
    // The name column is looked up once and may be absent, in which case copies simply carry no
    // traveler name.
    TravelerRowCopier(const DataSet &source, DataSet &target)
        : m_target(target)
        , m_fields(source, target)
        , m_travelerName(target.findField(QStringLiteral("TravelerName")))
    {
    }

    /// Appends a copy of the source's current row with the traveler's name, left unposted.
    void appendCopy(const QString &travelerName) const
    {
        m_target.append();
        m_fields.copyRow();
        if (m_travelerName)
            m_travelerName->setAsString(travelerName);
    }

private:
    DataSet &m_target;
    FieldPairs m_fields;
    Field *m_travelerName;
};

} // namespace

// Disabling here and enabling in the destructor keeps the two calls paired on every way out of a
// scope, early returns and exceptions included.
ControlsDisabled::ControlsDisabled(DataSet &dataSet)
    : m_dataSet(dataSet)
{
    m_dataSet.disableControls();
}

ControlsDisabled::~ControlsDisabled()
{
    m_dataSet.enableControls();
}

void copyFieldsByName(const DataSet &source, DataSet &target, const QStringList &excluded)
{
    FieldPairs(source, target, excluded).copyRow();
}

// Fills our row of a traveler from another profile's lists and copies that traveler's cards and
// communications. Both traveler cursors are placed on the traveler first. All rows that
// `theirs.cards` and `theirs.communications` then show are copied, so after the locate they must
// hold this traveler's rows only. False means that one of the lists lacks the traveler, and
// nothing was copied.
bool copyLinkedTraveler(const TravelerLists &theirs, const TravelerLists &ours, qint64 passengerNo)
{
    if (!theirs.travelers.locate(PassengerNoField, {passengerNo}))
        return false;
    // The caller adds the row first; without it there is nothing to fill.
    if (!ours.travelers.locate(PassengerNoField, {passengerNo}))
        return false;
    ControlsDisabled quiet(ours.travelers);
    ours.travelers.edit();
    // The excluded columns keep what the caller put into our row; the other columns with a
    // counterpart are overwritten.
    copyFieldsByName(theirs.travelers, ours.travelers,
                     {QStringLiteral("PROFILE_LINKNO"), QStringLiteral("RELATIONSHIP"), QStringLiteral("DEPT"),
                      QStringLiteral("SORTNO"), QStringLiteral("ISPRIMARY")});
    // Must follow the copy, which brings over their count where both lists have the column: 2
    // there becomes 3 here. Raised earlier, the count would be overwritten.
    Field &links = ours.travelers.fieldByName(QStringLiteral("LINKEDPROFILECOUNT"));
    links.setAsInteger(links.asInteger() + 1);
    ours.travelers.post();
    const std::pair<DataSet *, DataSet *> details[] = {
        {&theirs.cards, &ours.cards},
        {&theirs.communications, &ours.communications},
    };
    for (const auto &[from, to] : details) {
        for (from->first(); !from->eof(); from->next()) {
            to->append();
            copyFieldsByName(*from, *to);
            to->post();
        }
    }
    return true;
}

// Returns the larger of `counter` and the highest SORTNO: 4 with rows 2 and 7 gives 7, and an
// empty or closed data set gives 4 back. Rows are read by index, without stepping the cursor.
int raisedToMaxSortNo(DataSet &dataSet, int counter)
{
    if (!dataSet.isActive())
        return counter;
    const Field &sortNo = dataSet.fieldByName(SortNoField);
    for (int row = 0; row < dataSet.recordCount(); ++row)
        counter = std::max(counter, dataSet.valueAt(row, sortNo).toInt());
    return counter;
}

void raiseSortNo(int &counter, int sortNo)
{
    counter = std::max(counter, sortNo);
}

// The counter holds the last number given out, so it is raised before it is returned: 7 becomes 8,
// and 8 is the answer.
int takeNextSortNo(int &counter)
{
    return ++counter;
}

// The first row marked "Y" wins; -1 stands for a closed data set as well as for no primary
// traveler.
qint64 primaryTravelerNo(DataSet &travelers)
{
    if (!travelers.isActive())
        return -1;
    const Field &primary = travelers.fieldByName(IsPrimaryField);
    const Field &key = travelers.fieldByName(PassengerNoField);
    for (int row = 0; row < travelers.recordCount(); ++row) {
        if (travelers.valueAt(row, primary).toString() == Yes)
            return travelers.valueAt(row, key).toLongLong();
    }
    return -1;
}

// Makes the current row the only primary one. The others are cleared first and the chosen row is
// written last, which also leaves the cursor where the caller had it.
void setPrimaryTraveler(DataSet &travelers)
{
    if (!travelers.isActive() || travelers.isEmpty())
        return;
    ControlsDisabled quiet(travelers);
    const Bookmark chosen = travelers.bookmark();
    const Field &primary = travelers.fieldByName(IsPrimaryField);
    std::vector<Bookmark> others;
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        if (travelers.bookmark() != chosen && primary.asString() == Yes)
            others.push_back(travelers.bookmark());
    }
    // Rows are collected first: a post may move a row within the list's order.
    for (const Bookmark &row : others) {
        travelers.gotoBookmark(row);
        writePrimary(travelers, No);
    }
    travelers.gotoBookmark(chosen);
    writePrimary(travelers, Yes);
}

// Makes the current row primary among the rows of its own communication type; other types keep
// their flags. With `profileLevel` set, rows linked to a traveler are passed over too, so making a
// profile's own phone primary leaves a traveler's primary phone alone.
void setPrimaryCommunication(DataSet &comms, bool profileLevel)
{
    if (!comms.isActive() || comms.isEmpty())
        return;
    ControlsDisabled quiet(comms);
    const Bookmark chosen = comms.bookmark();
    const Field &type = comms.fieldByName(CommunicationCols::CommType_LinkNo);
    const Field &link = comms.fieldByName(PassengerLinkField);
    // Taken as a value before the scan, because `type` reads whichever row the cursor is on.
    const QVariant commType = type.value();
    std::vector<Bookmark> others;
    for (comms.first(); !comms.eof(); comms.next()) {
        if (comms.bookmark() == chosen || type.value() != commType || !isPrimary(comms))
            continue;
        if (profileLevel && !link.isNull())
            continue;
        others.push_back(comms.bookmark());
    }
    for (const Bookmark &row : others) {
        comms.gotoBookmark(row);
        writePrimary(comms, No);
    }
    comms.gotoBookmark(chosen);
    writePrimary(comms, Yes);
}

// Appends each traveler's cards and communications to the combined lists. With `groupNumbers` set,
// communications also get a sort group: the primary traveler's go into PrimaryTravelerCommGroup
// and each other traveler takes the next number up. The answer is the highest group reached, from
// which a caller can go on counting, or 0 without grouping. Copies already in the lists are not
// looked for, so a second call adds them again.
int appendTravelerCopies(DataSet &travelers, DataSet &travelerCards, DataSet &travelerComms, DataSet &cards,
                         DataSet &comms, bool groupNumbers)
{
    if (!travelers.isActive())
        return groupNumbers ? PrimaryTravelerCommGroup : 0;
    int group = PrimaryTravelerCommGroup;
    if (travelers.isEmpty()) {
        travelers.first();
        return groupNumbers ? group : 0;
    }
    const FieldHandle isPrimaryTraveler = travelers.fieldHandle(IsPrimaryField);
    const FieldHandle travelerName = travelers.fieldHandle(PassengerCols::Name);
    // The nested cursors keep their fields while they follow the travelers.
    const TravelerRowCopier cardCopier(travelerCards, cards);
    const TravelerRowCopier commCopier(travelerComms, comms);
    // These columns are asked for only when grouping is on, so a list used without it need not
    // have them.
    Field *extraSortNo = groupNumbers ? &comms.fieldByName(QStringLiteral("ExtraSortNo")) : nullptr;
    Field *isPrimaryTravelerComm = groupNumbers ? &comms.fieldByName(QStringLiteral("ISPRIMPASS")) : nullptr;
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        const bool primary = isPrimaryTraveler.asString() == Yes;
        const QString name = travelerName.asString();
        // Counts every non-primary traveler, even one without communications. For travelers B, A
        // (primary) and C the groups are base + 1, base and base + 2, whatever place the primary
        // one has in the list.
        if (!primary)
            ++group;
        for (travelerCards.first(); !travelerCards.eof(); travelerCards.next()) {
            cardCopier.appendCopy(name);
            cards.post();
        }
        for (travelerComms.first(); !travelerComms.eof(); travelerComms.next()) {
            commCopier.appendCopy(name);
            if (groupNumbers) {
                extraSortNo->setAsInteger(primary ? PrimaryTravelerCommGroup : group);
                isPrimaryTravelerComm->setAsString(primary ? Yes : No);
            }
            comms.post();
        }
    }
    travelers.first();
    return groupNumbers ? group : 0;
}

// Deletes each row with a traveler link and keeps the profile's own. The loop steps on only past a
// kept row: after a delete the cursor is already on the following one, and another next() would
// skip it.
void removeTravelerCopies(DataSet &combined)
{
    if (!combined.isActive())
        return;
    ControlsDisabled quiet(combined);
    combined.first();
    while (!combined.eof()) {
        if (combined.fieldByName(PassengerLinkField).isNull())
            combined.next();
        else
            combined.deleteRow();
    }
}

void removeCopiesOfTraveler(DataSet &combined, qint64 passengerNo)
{
    if (!combined.isActive())
        return;
    ControlsDisabled quiet(combined);
    combined.first();
    while (!combined.eof()) {
        const Field &link = combined.fieldByName(PassengerLinkField);
        // The null test comes first so that a profile's own row is never compared by number.
        if (!link.isNull() && link.asLargeInt() == passengerNo)
            combined.deleteRow();
        else
            combined.next();
    }
}

// Limits the address list to the first address that has a type row of PrimaryAddressType.
// `addressTypes` has to follow the address cursor, since its rows are taken as those of the
// current address.
void showPrimaryAddressOnly(DataSet &addresses, DataSet &addressTypes)
{
    // An earlier filter has to go first, or it could hide the address being searched for.
    addresses.setFiltered(false);
    if (addresses.isEmpty()) {
        addresses.setFilter(QString());
        return;
    }
    qint64 shown = -1;
    const FieldHandle addressType = addressTypes.fieldHandle(AddrInstanceCols::AddrType_LinkNo);
    const Field &addressNo = addresses.fieldByName(AddressCols::AddressNo);
    for (addresses.first(); !addresses.eof() && shown == -1; addresses.next()) {
        for (addressTypes.first(); !addressTypes.eof(); addressTypes.next()) {
            if (addressType.asInteger() == PrimaryAddressType) {
                // The number is kept at once because the outer loop moves on one more row before
                // it ends. If no address matches, the filter is set to number -1.
                shown = addressNo.asLargeInt();
                break;
            }
        }
    }
    addresses.setFilter(addressNo.fieldName() + u'=' + QString::number(shown));
    addresses.setFiltered(true);
}

// Only sets fields: the caller puts the row into append or edit state beforehand and posts it
// afterwards.
void setNewProfileDefaults(DataSet &profile, qint64 profileNo, const QString &profileType)
{
    profile.fieldByName(ProfileCols::ProfileNo).setAsLargeInt(profileNo);
    profile.fieldByName(ProfileCols::ProfileType_LinkCode).setAsString(profileType);
    profile.fieldByName(ProfileCols::IsActive).setAsString(Yes);
    profile.fieldByName(ProfileCols::UnappliedBalance).setAsCurrency(Currency());
    profile.fieldByName(ProfileCols::KSNotesBlobType_LinkNo).setAsLargeInt(2);
}

// Adds one blank address and three type rows that all point to it, one for each of the types 1, 2
// and 3.
void addDefaultAddress(DataSet &addresses, DataSet &addressTypes)
{
    addresses.append();
    addresses.post();
    // Neither number is set here, so the address data set must fill both by the time the row is
    // posted. The type rows can be linked only after that.
    const qint64 addressNo = addresses.fieldByName(AddressCols::AddressNo).asLargeInt();
    const QVariant profileNo = addresses.fieldByName(AddressCols::Profile_LinkNo).value();
    for (int type : {1, 2, 3}) {
        addressTypes.append();
        addressTypes.fieldByName(AddrInstanceCols::Address_LinkNo).setAsLargeInt(addressNo);
        addressTypes.fieldByName(AddrInstanceCols::Profile_LinkNo).setValue(profileNo);
        addressTypes.fieldByName(AddrInstanceCols::AddrType_LinkNo).setAsLargeInt(type);
        addressTypes.post();
    }
}

} // namespace ProfileClientRules
