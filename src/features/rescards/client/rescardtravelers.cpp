// The res card's travelers as the res card, reservation and provider screens pick them, and keeping
// the reservation and provider rows in step when a res card traveler goes. Works on the module's
// cursors only.

#include "features/rescards/client/rescardtravelers.h"

#include "features/rescards/client/tdmrescardclient.h"

#include "data/dataset/field.h"
#include "features/rescards/model/rescardscolumns.h"
#include "util/lookuplist.h"

#include <QStringBuilder>

#include <utility>

namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;
namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {

const QString ResPassNo = RescardPassengersCols::RESCARDPASSENGERNO;
// The reservation's and the provider's traveler rows both carry this link; its value is the
// RESCARDPASSENGERNO of the res card traveler.
const QString ResPassLink = QStringLiteral("RESCARDPASSENGER_LINKNO");

qint64 whole(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asLargeInt();
}

QString text(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asString();
}

/// Deletes the rows of `dataSet` whose traveler link is `passNo`.
void deleteTravelerRows(DataSet &dataSet, qint64 passNo)
{
    dataSet.first();
    while (!dataSet.eof()) {
        // The cursor is advanced only past rows that are kept. The loop counts on deleteRow
        // leaving it on the row that followed the deleted one, so a next() there as well would
        // skip a row.
        if (whole(dataSet, ResPassLink) == passNo)
            dataSet.deleteRow();
        else
            dataSet.next();
    }
}

} // namespace

/// The name columns of the travelers' cursor, found once for a walk over its rows. The linked
/// traveler's columns are looked for only as a linked row needs them.
class RescardTravelers::NameFields
{
public:
    // The fields are held by reference and read the row the cursor is on at the time of each call,
    // so one object serves a whole walk. It must not outlive the data set.
    explicit NameFields(const DataSet &rows)
        : m_rows(rows),
          m_link(rows.fieldByName(RescardPassengersCols::PASSENGER_LINKNO)),
          m_lastName(rows.fieldByName(RescardPassengersCols::PASSLASTNAME)),
          m_firstName(rows.fieldByName(RescardPassengersCols::PASSFIRSTNAME)),
          m_middleName(rows.fieldByName(RescardPassengersCols::MIDDLENAME))
    {
    }

    QString nameOfCurrent(bool useRescardName)
    {
        // A row without a linked traveler falls through to its own names even when the linked ones
        // are preferred.
        if (!useRescardName && !m_link.isNull()) {
            // The three pointers are set together, so testing one is enough.
            if (!m_linkedLastName) {
                m_linkedLastName = &m_rows.fieldByName(u"LASTNAME");
                m_linkedFirstName = &m_rows.fieldByName(u"FIRSTNAME");
                m_linkedMiddleInitial = &m_rows.fieldByName(u"MIDDLEINIT");
            }
            return joined(*m_linkedLastName, *m_linkedFirstName, *m_linkedMiddleInitial);
        }
        return joined(m_lastName, m_firstName, m_middleName);
    }

private:
    /// LAST/FIRST MIDDLE, trimmed, made in one piece.
    static QString joined(const Field &last, const Field &first, const Field &middle)
    {
        // Declaring the result as QString makes the % expression build the string here, while the
        // temporaries it refers to still exist. SMITH, JOHN and an empty middle name give
        // "SMITH/JOHN ", whose last space the trim removes.
        QString name = last.asString() % u'/' % first.asString() % u' ' % middle.asString();
        return std::move(name).trimmed();
    }

    const DataSet &m_rows;
    const Field &m_link;
    const Field &m_lastName;
    const Field &m_firstName;
    const Field &m_middleName;
    const Field *m_linkedLastName = nullptr;
    const Field *m_linkedFirstName = nullptr;
    const Field *m_linkedMiddleInitial = nullptr;
};

RescardTravelers::RescardTravelers(TdmRescardClient &card)
    : m_card(card)
{
}

// Names the row the cursor is on and moves nothing. The columns are looked up again on each call,
// which is why the full list below keeps one NameFields for its walk instead.
QString RescardTravelers::RescardPassengerDisplayName(const DataSet &row) const
{
    return NameFields(row).nameOfCurrent(m_card.UseRescardPassengerName);
}

// Each entry pairs a display name with the res card traveler's key. When the cursor is not active
// the list keeps its former entries; otherwise it is refilled and the cursor ends on the first
// traveler.
void RescardTravelers::GetRescardPassengerList(LookupList &L)
{
    DataSet &travelers = m_card.cdsResPass();
    if (!travelers.isActive())
        return;
    L.clear();
    NameFields names(travelers);
    const Field &number = travelers.fieldByName(ResPassNo);
    for (travelers.first(); !travelers.eof(); travelers.next())
        L.add(names.nameOfCurrent(m_card.UseRescardPassengerName), number.asLargeInt());
    travelers.first();
}

// Lists the current reservation's travelers in the order of the res card, since the res card's
// cursor drives the outer loop. The number stored with each name is the key of the reservation's
// traveler row, not that of the res card traveler.
void RescardTravelers::GetReservationPassengersList(LookupList &L)
{
    DataSet &onReservation = m_card.cdsResvtnPass();
    if (!onReservation.isActive())
        return;
    L.clear();
    DataSet &travelers = m_card.cdsResPass();
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        const qint64 passNo = whole(travelers, ResPassNo);
        for (onReservation.first(); !onReservation.eof(); onReservation.next()) {
            if (whole(onReservation, ResPassLink) == passNo) {
                L.add(RescardPassengerDisplayName(travelers),
                      whole(onReservation, ResrvtnPassengersCols::RESRVTNPASSENGERNO));
                // Only the first reservation row of a traveler is listed, so a traveler linked
                // twice still appears once.
                break;
            }
        }
    }
    travelers.first();
    onReservation.first();
}

// Here the provider's rows set the order and each entry holds the key of the provider's traveler
// row. Two rows linked to the same traveler give two entries, told apart by their keys; a row
// whose link matches no traveler gives none.
void RescardTravelers::GetProviderPassengersList(LookupList &L)
{
    DataSet &onProvider = m_card.cdsProvPass();
    if (!onProvider.isActive())
        return;
    L.clear();
    DataSet &travelers = m_card.cdsResPass();
    for (onProvider.first(); !onProvider.eof(); onProvider.next()) {
        const qint64 passNo = whole(onProvider, ResPassLink);
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            if (whole(travelers, ResPassNo) == passNo)
                L.add(RescardPassengerDisplayName(travelers),
                      whole(onProvider, ResProvPassengersCols::PROVPASSENGERNO));
        }
    }
    onProvider.first();
    travelers.first();
}

// Follows the reservation's order but stores the res card traveler's key, unlike
// GetReservationPassengersList, which stores the reservation row's.
void RescardTravelers::GetReservationPassengersListForSP(LookupList &L)
{
    DataSet &onReservation = m_card.cdsResvtnPass();
    if (!onReservation.isActive())
        return;
    L.clear();
    DataSet &travelers = m_card.cdsResPass();
    for (onReservation.first(); !onReservation.eof(); onReservation.next()) {
        const qint64 passNo = whole(onReservation, ResPassLink);
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            // Since the stored number is the traveler's key, looking it up in the list is what
            // keeps a traveler linked by several rows from being added again.
            if (whole(travelers, ResPassNo) == passNo && L.indexOfObject(passNo) < 0)
                L.add(RescardPassengerDisplayName(travelers), passNo);
        }
    }
    onReservation.first();
    travelers.first();
}

// Adds to the counts it is given and never resets them, so the caller sets the starting values. A
// PassNo of -1 counts every traveler; a key that is not found adds nothing. The travelers' cursor
// is left where the walk stopped.
void RescardTravelers::GetPassengerTypeCount(qint64 PassNo, int &AdultCnt, int &ChildCnt)
{
    DataSet &travelers = m_card.cdsResPass();
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        const bool isThisOne = whole(travelers, ResPassNo) == PassNo;
        if (PassNo == -1 || isThisOne) {
            // The types are compared exactly as the editors write them.
            const QString type = text(travelers, RescardPassengersCols::PASSTYPE);
            if (type == QLatin1String("Adult"))
                ++AdultCnt;
            else if (type == QLatin1String("Child"))
                ++ChildCnt;
        }
        // A single key needs no further rows once found, whatever its type was.
        if (PassNo != -1 && isThisOne)
            break;
    }
}

// Relies on GetPassengerTypeCount adding up across calls: starting from 0 and 0, a reservation
// with two adults and a child ends at 2 and 1. Starting values other than zero are carried into
// the result.
void RescardTravelers::GetPassAdultChildCount(int &AdultCnt, int &ChildCnt)
{
    DataSet &onReservation = m_card.cdsResvtnPass();
    for (onReservation.first(); !onReservation.eof(); onReservation.next())
        GetPassengerTypeCount(whole(onReservation, ResPassLink), AdultCnt, ChildCnt);
}

// Appends one row to the current reservation for each res card traveler. Rows already there are
// neither looked at nor removed, so a second call adds everybody again.
void RescardTravelers::DefaultReservationPassengers()
{
    namespace Pass = ResrvtnPassengersCols;
    // These columns are left null rather than zero, which keeps "not entered" distinct from an
    // entered 0. A ticket, amount or rate column that new rows should start without belongs in
    // this list.
    static constexpr ColumnName emptied[] = {Pass::STARTTICKETNUMBER,
                                             Pass::ENDTICKETNUMBER,
                                             Pass::BASE,
                                             Pass::TAX,
                                             Pass::COMMISSION,
                                             Pass::FARELATTER,
                                             Pass::FAREREMARKS,
                                             Pass::TAX1AMT,
                                             Pass::TAX2AMT,
                                             Pass::TAX3AMT,
                                             Pass::TAX4AMT,
                                             Pass::TAX1RATE,
                                             Pass::TAX2RATE,
                                             Pass::TAX3RATE,
                                             Pass::TAX4RATE,
                                             Pass::INCLUDEGST,
                                             Pass::CLIENTGSTAMT,
                                             Pass::CLIENTGSTRATE,
                                             Pass::COMMGSTAMT,
                                             Pass::COMMGSTRATE,
                                             Pass::COMMPERCENT,
                                             Pass::INVENTORYINSTANCE_LINKNO};
    DataSet &travelers = m_card.cdsResPass();
    DataSet &onReservation = m_card.cdsResvtnPass();
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        onReservation.append();
        onReservation.fieldByName(ResPassLink).setAsLargeInt(whole(travelers, ResPassNo));
        // Both tables name the traveler's name columns alike.
        for (QStringView column : {RescardPassengersCols::PASSNAME, RescardPassengersCols::MIDDLENAME})
            onReservation.fieldByName(column).setAsString(text(travelers, column));
        for (ColumnName column : emptied)
            onReservation.fieldByName(column).clear();
        // The link, names and emptied columns are all set between append and post, so the row is
        // stored complete in one step.
        onReservation.post();
    }
}

// Tells whether the traveler has a ticket number or a non-zero base, tax or commission on any
// reservation; other amounts, such as the separate taxes, do not count. On true the cursors stay
// on the row that decided it; on false the reservations' cursor is past its last row.
bool RescardTravelers::HasPassengerDetails(qint64 PassNo)
{
    DataSet &res = m_card.cdsResvtn();
    DataSet &onReservation = m_card.cdsResvtnPass();
    for (res.first(); !res.eof(); res.next()) {
        // The inner walk depends on cdsResvtnPass holding the travelers of the reservation the
        // outer cursor stands on, so it restarts for each one.
        for (onReservation.first(); !onReservation.eof(); onReservation.next()) {
            if (whole(onReservation, ResPassLink) != PassNo)
                continue;
            if (!text(onReservation, ResrvtnPassengersCols::STARTTICKETNUMBER).isEmpty()
                || !text(onReservation, ResrvtnPassengersCols::ENDTICKETNUMBER).isEmpty())
                return true;
            for (ColumnName amount :
                 {ResrvtnPassengersCols::BASE, ResrvtnPassengersCols::TAX, ResrvtnPassengersCols::COMMISSION}) {
                // The test is for unequal to zero, so a negative amount such as a refund counts as
                // a detail too.
                if (onReservation.fieldByName(amount).asAmount() != Currency())
                    return true;
            }
        }
    }
    return false;
}

// Removes the traveler's rows from every reservation and from each of its providers, but leaves
// the res card traveler's own row alone. The cursors are not put back: the reservations' one ends
// past the last row.
void RescardTravelers::DeleteRescardPassChildRecs(qint64 PassNo)
{
    DataSet &res = m_card.cdsResvtn();
    for (res.first(); !res.eof(); res.next()) {
        deleteTravelerRows(m_card.cdsResvtnPass(), PassNo);
        // The provider rows are reached through the current reservation and their travelers
        // through the current provider, so the two walks have to stay nested in this order.
        for (m_card.cdsResvtnProv().first(); !m_card.cdsResvtnProv().eof(); m_card.cdsResvtnProv().next())
            deleteTravelerRows(m_card.cdsProvPass(), PassNo);
    }
}
