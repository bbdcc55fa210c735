/*
 * Applies the row rules for one traveler under edit, writing through the dataset cursors the
 * caller passes in. The functions keep no state of their own, so what they change depends on which
 * row is current when they are called. Flag checks read other rows by index and move the cursor
 * only to a row that has to change. The save points at the end bracket such an edit: taken before
 * it, restored to undo it.
 */
#include "features/profiles/client/travelerrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/newtravelerinfo.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

#include <QList>

namespace TravelerRows {

void AppendNew(DataSet &travelers, DataSet &comms, int sortNo, const NewTravelerInfo *info, int phonePermission,
               int emailPermission)
{
    // The traveler row is posted before any communication is appended. No traveler number is
    // written into the communications here, so `comms` itself has to tie them to this row.
    travelers.append();
    travelers.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("/"));
    travelers.fieldByName(QStringLiteral("SORTNO")).setAsInteger(sortNo);
    // The "/" placeholder gives way to last name, slash, first name: "Smith" and "Ann" become
    // "Smith/Ann".
    if (info) {
        const QString name = info->lastName + QLatin1Char('/') + info->firstName;
        travelers.fieldByName(QStringLiteral("NAME")).setAsString(name);
        // Looked up with findField because a dataset may come without this column; the other names
        // are required.
        if (Field *upper = travelers.findField(QStringLiteral("NAMEUPPER")))
            upper->setAsString(name.toUpper());
        travelers.fieldByName(QStringLiteral("FIRSTNAME")).setAsString(info->firstName);
        travelers.fieldByName(QStringLiteral("LASTNAME")).setAsString(info->lastName);
        travelers.fieldByName(QStringLiteral("MIDDLEINIT")).setAsString(info->middleName);
    }
    travelers.post();
    // Type 2 is used for the phone and 3 for the e-mail. A permission other than 1, such as 0, is
    // stored as "N".
    const auto addComm = [&comms](int type, const QString &value, int permission) {
        comms.append();
        comms.fieldByName(ProfilesTables::CommunicationCols::IsPrimary).setAsString(QStringLiteral("Y"));
        comms.fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo).setAsInteger(type);
        comms.fieldByName(ProfilesTables::CommunicationCols::CommValue).setAsString(value);
        comms.fieldByName(ProfilesTables::CommunicationCols::PermitMarket)
            .setAsString(permission == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
        comms.post();
    };
    if (info && !info->phone.isEmpty())
        addComm(2, info->phone, phonePermission);
    if (info && !info->email.isEmpty())
        addComm(3, info->email, emailPermission);
}

void MakeBlankRowLike(DataSet &blank, const DataSet &like)
{
    // Only column definitions are taken over, no values, so the one posted row starts without any
    // data from `like`.
    FieldDefs defs;
    for (int i = 0; i < like.fieldCount(); ++i) {
        const Field &field = like.field(i);
        if (field.dataType() != ftDataSet)
            defs.add(field.fieldName(), field.dataType(), field.size());
    }
    blank.setFieldDefs(defs);
    blank.createDataSet();
    blank.append();
    blank.post();
}

void LinkOwnAddress(DataSet &row)
{
    const Field &addressNo = row.fieldByName(QStringLiteral("ADDR_ADDRESSNO"));
    Field &addressLink = row.fieldByName(QStringLiteral("ADDRESS_LINKNO"));
    // An address already linked returns before edit(), so the row is not touched needlessly. With
    // address 57, a link that is null or 40 becomes 57.
    if (addressNo.isNull() || (!addressLink.isNull() && addressLink.asLargeInt() == addressNo.asLargeInt()))
        return;
    row.edit();
    addressLink.setAsLargeInt(addressNo.asLargeInt());
    row.post();
}

// Columns are matched by name, so the two datasets may differ in order and number of columns.
// Values come from the current row of `defaults`; a column missing in `row` is skipped, and a
// value already present is never overwritten.
void FillEmptyFields(DataSet &row, const DataSet &defaults)
{
    row.edit();
    for (int i = 0; i < defaults.fieldCount(); ++i) {
        const Field &from = defaults.field(i);
        if (from.dataType() == ftDataSet || from.isNull())
            continue;
        Field *to = row.findField(from.fieldName());
        if (to && to->isNull() && !to->isReadOnly())
            to->setValue(from.value());
    }
    row.post();
}

// Walks the rows in their present order, so that order decides which primary is the first. With
// primaries of types 2, 2 and 3, only the second row loses its flag.
void KeepFirstPrimaryCommunication(DataSet &comms)
{
    if (!comms.isActive() || comms.isEmpty())
        return;
    const Field &type = comms.fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo);
    const Field &primary = comms.fieldByName(ProfilesTables::CommunicationCols::IsPrimary);
    const int at = comms.recNo();
    QList<int> typesWithPrimary;
    for (int row = 0; row < comms.recordCount(); ++row) {
        if (comms.valueAt(row, primary).toString() != u"Y")
            continue;
        const int commType = comms.valueAt(row, type).toInt();
        if (!typesWithPrimary.contains(commType)) {
            typesWithPrimary << commType;
            continue;
        }
        // valueAt() counts rows from 0 and setRecNo() from 1, hence the added one.
        comms.setRecNo(row + 1);
        comms.edit();
        comms.fieldByName(ProfilesTables::CommunicationCols::IsPrimary).setAsString(QStringLiteral("N"));
        comms.post();
    }
    if (at >= 1 && at <= comms.recordCount())
        comms.setRecNo(at);
}

void KeepOnePrimaryTraveler(DataSet &travelers, qint64 editedNo)
{
    // Read from the current row, so the cursor must stand on traveler `editedNo` when this is
    // called.
    const bool editedIsPrimary = travelers.fieldByName(QStringLiteral("ISPRIMARY")).asString() == u"Y";
    const Field &key = travelers.fieldByName(ProfilesTables::PassengerCols::PassengerNo);
    const Field &primary = travelers.fieldByName(QStringLiteral("ISPRIMARY"));
    // Starting as true leaves no room for another primary. If traveler 7 is edited and primary,
    // primaries 3 and 9 are both cleared; if 7 is not primary, 3 keeps the flag and 9 loses it.
    bool kept = editedIsPrimary;
    for (int row = 0; row < travelers.recordCount(); ++row) {
        if (travelers.valueAt(row, primary).toString() != u"Y" || travelers.valueAt(row, key).toLongLong() == editedNo)
            continue;
        if (!kept) {
            kept = true;
            continue;
        }
        travelers.setRecNo(row + 1);
        travelers.edit();
        travelers.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QStringLiteral("N"));
        travelers.post();
    }
}

} // namespace TravelerRows

// A nested list that is not open is marked -1, which Restore() takes as nothing to roll back. The
// travelers themselves must be open.
void TravelerSavePoints::Take(TdmProfileClient &profile)
{
    m_travelers = profile.dsPassenger().savePoint();
    m_communications = profile.dsPassCommun().isActive() ? profile.dsPassCommun().savePoint() : -1;
    m_cards = profile.dsPassCCFF().isActive() ? profile.dsPassCCFF().savePoint() : -1;
    m_pnrs = profile.dsPassPNR().isActive() ? profile.dsPassPNR().savePoint() : -1;
}

// Needs an earlier Take() on the same profile. A nested list is restored only if it was open then
// and still is.
void TravelerSavePoints::Restore(TdmProfileClient &profile) const
{
    // The nested levels first: the travelers' point also rolls back the levels below it.
    if (m_pnrs >= 0 && profile.dsPassPNR().isActive())
        profile.dsPassPNR().restoreSavePoint(m_pnrs);
    if (m_cards >= 0 && profile.dsPassCCFF().isActive())
        profile.dsPassCCFF().restoreSavePoint(m_cards);
    if (m_communications >= 0 && profile.dsPassCommun().isActive())
        profile.dsPassCommun().restoreSavePoint(m_communications);
    profile.dsPassenger().restoreSavePoint(m_travelers);
}
