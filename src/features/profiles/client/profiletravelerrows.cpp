// Travelers, cards and communications of the profile editing model.

#include "features/profiles/client/profiletravelerrows.h"

#include "data/dataset/dataset.h"
#include "features/profiles/client/tdmprofileclient.h"

#include "data/dataset/dscopylist.h"
#include "features/profiles/client/profileclientrules.h"
#include "features/profiles/client/profileclientservices.h"
#include "features/profiles/model/profilescolumns.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <vector>

namespace CardCols = ProfilesTables::CardCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

namespace Rules = ProfileClientRules;

namespace {

const QString Yes = QStringLiteral("Y");
const QString PassengerNoField = QStringLiteral("PASSENGERNO");
const QString SortNo = QStringLiteral("SORTNO");

qint64 numberOf(const DataSet &row, const QString &column)
{
    return row.fieldByName(column).asLargeInt();
}

// Works on the current row, so the caller positions the cursor first. Where the rows are ordered
// by SORTNO the post can move the row, so a loop that calls this must not depend on that order.
void writeSortNo(DataSet &dataSet, int sortNo)
{
    dataSet.edit();
    dataSet.fieldByName(SortNo).setAsInteger(sortNo);
    dataSet.post();
}

/// Returns a cursor to a remembered row when it still exists.
class RowKeeper
{
public:
    // An inactive data set has no row to remember, so it gets an empty bookmark.
    explicit RowKeeper(DataSet &dataSet)
        : m_dataSet(dataSet)
        , m_bookmark(dataSet.isActive() ? dataSet.bookmark() : Bookmark())
    {
    }
    // Runs only when called; leaving the scope restores nothing. A search can thus decide to stay
    // on the row it found. The bookmark is checked because the row may have been deleted
    // meanwhile.
    void restore()
    {
        if (m_dataSet.isActive() && m_dataSet.bookmarkValid(m_bookmark))
            m_dataSet.gotoBookmark(m_bookmark);
    }

private:
    DataSet &m_dataSet;
    Bookmark m_bookmark;
};

} // namespace

// ---------------------------------------------------------------------------
// Travelers

qint64 ProfileTravelerRows::PassengerNoOfPrimaryPassenger()
{
    return Rules::primaryTravelerNo(m_profile.dsPassenger());
}

void ProfileTravelerRows::RestoreCurrentTraveler(qint64 PassengerNo)
{
    DataSet &travelers = m_profile.dsPassenger();
    if (PassengerNo == -1 || !travelers.isActive() || travelers.isEmpty())
        return;
    // A PassengerNo of -1 means there was no current traveler. The comparison avoids a search when
    // the cursor is already right; a traveler that no longer exists leaves it to locate.
    if (travelers.fieldByName(PassengerCols::PassengerNo).asLargeInt() != PassengerNo)
        travelers.locate(PassengerCols::PassengerNo, {PassengerNo});
}

bool ProfileTravelerRows::GetPrimaryTraveler(qint64 &PassengerNo, QString &TravelerName)
{
    PassengerNo = 0;
    TravelerName.clear();
    if (!m_profile.dsPassenger().isActive() || m_profile.dsPassenger().isEmpty())
        return false;
    auto answer = [&] {
        PassengerNo = numberOf(m_profile.dsPassenger(), PassengerNoField);
        TravelerName = m_profile.dsPassenger().fieldByName(PassengerCols::Name).asString();
        return true;
    };
    // The current row is tried first, so the common case needs no walk and no cursor movement.
    if (m_profile.dsPassenger().fieldByName(ProfilePassengerCols::IsPrimary).asString() == Yes)
        return answer();
    const qint64 current = numberOf(m_profile.dsPassenger(), PassengerNoField);
    Rules::ControlsDisabled quiet(m_profile.dsPassenger());
    bool found = false;
    // The answer is read while the cursor is on the primary traveler, before the code below moves
    // it back. When no row is marked primary the loop runs to the end and the outputs stay 0 and
    // empty.
    for (m_profile.dsPassenger().first(); !m_profile.dsPassenger().eof(); m_profile.dsPassenger().next()) {
        if (m_profile.dsPassenger().fieldByName(ProfilePassengerCols::IsPrimary).asString() == Yes) {
            found = answer();
            break;
        }
    }
    // The cursor goes back to the traveler that was current, because the card and communication
    // lists of travelers depend on it. The search is skipped when the walk ended on that same row.
    if (m_profile.dsPassenger().eof() || numberOf(m_profile.dsPassenger(), PassengerNoField) != current)
        m_profile.dsPassenger().locate(PassengerNoField, {current});
    return found;
}

int ProfileTravelerRows::GetNextTravelerSortNo()
{
    if (!m_profile.dsPassenger().isActive() || m_profile.dsPassenger().isEmpty())
        return 1;
    const Field &sortNo = m_profile.dsPassenger().fieldByName(SortNo);
    int highest = 0;
    for (int row = 0; row < m_profile.dsPassenger().recordCount(); ++row)
        highest = std::max(highest, m_profile.dsPassenger().valueAt(row, sortNo).toInt());
    // Sort numbers 1, 2 and 5 give 6, so gaps are not filled. Rows that are all numbered 0 give 0,
    // which keeps an unnumbered list unnumbered, whereas an empty list starts at 1. Reading by
    // valueAt leaves the cursor alone.
    return highest > 0 ? highest + 1 : 0;
}

void ProfileTravelerRows::FixPassengerSortNos()
{
    DataSet &travelers = m_profile.dsPassenger();
    if (!travelers.isActive() || travelers.isEmpty())
        return;
    Rules::ControlsDisabled quiet(travelers);
    const qint64 current = numberOf(travelers, PassengerNoField);
    const Field &sortNo = travelers.fieldByName(SortNo);
    const Field &key = travelers.fieldByName(PassengerNoField);
    // Records the travelers in their present order, which is the order the new numbers must
    // reproduce. If row n already has number n throughout, nothing is edited.
    std::vector<qint64> order;
    bool numbered = true;
    for (int row = 0; row < travelers.recordCount(); ++row) {
        order.push_back(travelers.valueAt(row, key).toLongLong());
        if (travelers.valueAt(row, sortNo).toInt() != row + 1)
            numbered = false;
    }
    if (!numbered) {
        // Without an index the rows stay put while their sort numbers change.
        const QString indexName = travelers.indexName();
        const QString indexFieldNames = travelers.indexFieldNames();
        travelers.setIndexFieldNames(QString());
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            // The wanted number is the traveler's place in the recorded order, not in the walk,
            // since lifting the index can change the sequence of rows. Travelers 7, 4, 9 numbered
            // 2, 5, 5 become 1, 2, 3, and only rows whose number differs are posted.
            const auto at = std::find(order.begin(), order.end(), numberOf(travelers, PassengerNoField));
            const int wanted = int(at - order.begin()) + 1;
            if (travelers.fieldByName(SortNo).asInteger() != wanted)
                writeSortNo(travelers, wanted);
        }
        // An index is set either by name or by field names, so the one that was in force is put
        // back; a named index takes precedence.
        if (!indexName.isEmpty())
            travelers.setIndexName(indexName);
        else
            travelers.setIndexFieldNames(indexFieldNames);
    }
    // Searching by key finds the traveler again even though the walk moved the cursor and the
    // index was switched.
    travelers.locate(PassengerNoField, {current});
}

void ProfileTravelerRows::ClearTravelerSortNos()
{
    DataSet &clone = m_profile.dsPassengerCLONE();
    if (!clone.isActive() || clone.isEmpty())
        return;
    Rules::ControlsDisabled quiet(clone);
    // Rows numbered 0 move within the order, so the rows to clear are collected first.
    std::vector<Bookmark> rows;
    for (; !clone.eof(); clone.next())
        rows.push_back(clone.bookmark());
    for (const Bookmark &row : rows) {
        clone.gotoBookmark(row);
        // Rows that already have 0 are not posted, so they are not marked as changed.
        if (clone.fieldByName(SortNo).asInteger() != 0)
            writeSortNo(clone, 0);
    }
    clone.first();
}

// Exchanges two travelers' places using the numbers the caller passes, not those in the rows.
// Traveler 11 with 2 and traveler 14 with 3 end as 3 and 2. Both are found by key, so the first
// post may reorder the rows without harm. If one is missing the other is still written, and the
// cursor stays on the last one found.
void ProfileTravelerRows::ChangePassSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo)
{
    if (!m_profile.dsPassenger().isActive())
        return;
    if (m_profile.dsPassenger().locate(PassengerNoField, {FromRecNo}))
        writeSortNo(m_profile.dsPassenger(), ToSortNo);
    if (m_profile.dsPassenger().locate(PassengerNoField, {ToRecNo}))
        writeSortNo(m_profile.dsPassenger(), FromSortNo);
}

void ProfileTravelerRows::SaveNewTraveler(const QString &ProfType, const QString &CourtesyTitle,
                                       const QString &FirstName, const QString &LastName, const QString &MiddleInit,
                                       bool IsPrimary)
{
    Q_UNUSED(ProfType);
    // One of the two names is enough; blanks alone do not count, and no row is inserted then.
    if (FirstName.trimmed().isEmpty() && LastName.trimmed().isEmpty())
        return;
    DataSet &travelers = m_profile.dsPassenger();
    travelers.insert();
    // A title for a couple ("Mr. and Mrs.", "Mr. & Mrs.") does not suit one traveler.
    const QString upperTitle = CourtesyTitle.toUpper();
    if (!upperTitle.contains(QLatin1String("AND")) && !upperTitle.contains(u'&'))
        travelers.fieldByName(PassengerCols::CourtesyTitle).setAsString(CourtesyTitle);
    // Smith, John and Q give "Smith/John Q". Without a middle initial the trailing blank is
    // trimmed to "Smith/John", and without a last name the slash stays, as in "/John".
    const QString name = (LastName + u'/' + FirstName + u' ' + MiddleInit).trimmed();
    travelers.fieldByName(PassengerCols::Name).setAsString(name);
    // This column may be missing from the data set, so it is looked up with findField; the others
    // are required.
    if (Field *upper = travelers.findField(PassengerCols::NameUpper))
        upper->setAsString(name.toUpper());
    travelers.fieldByName(PassengerCols::LastName).setAsString(LastName);
    travelers.fieldByName(PassengerCols::FirstName).setAsString(FirstName);
    travelers.fieldByName(PassengerCols::MiddleInit).setAsString(MiddleInit);
    travelers.fieldByName(ProfilePassengerCols::IsPrimary).setAsString(IsPrimary ? Yes : QStringLiteral("N"));
    travelers.post();
}

// Copies traveler CopyFromNo into the current row of this profile's traveler list, so the caller
// prepares that row first. OriginDM is a working module: it gets the source profile loaded,
// replacing what it held. Returns the PASSENGERNO of the target row.
qint64 ProfileTravelerRows::CopyPassenger(TdmProfileClient &OriginDM, qint64 CopyFromNo)
{
    Rules::ControlsDisabled quiet(m_profile.dsPassenger());
    qint64 profileNo = 0;
    if (m_profile.Services())
        profileNo = m_profile.Services()->GetProfileLinkNoFromPassenger(CopyFromNo);
    if (profileNo > 0) {
        OriginDM.LoadProfile(profileNo, false);
        DataSet &origin = OriginDM.dsPassenger();
        // A profile number alone is not enough: the traveler must also be among the rows just
        // loaded. Otherwise control falls through to the exception, as it does without services or
        // a linked profile.
        if (origin.locate(PassengerNoField, {CopyFromNo})) {
            QObject owner;
            TDSCopyList copyList(&owner);
            copyList.MatchFields(origin, m_profile.dsPassenger());
            // These columns belong to the traveler's place in this profile and must not come from
            // the source. They are dropped after MatchFields has paired the columns and before
            // CopyRecord uses the pairs; the list is indexed by the target's columns.
            for (const char *kept : {"PROFILE_LINKNO", "ISPRIMARY", "RELATIONSHIP", "DEPT", "SORTNO"})
                copyList.Items(m_profile.dsPassenger().fieldByName(QString::fromLatin1(kept)).column()).Ignore();
            copyList.CopyRecord(origin, m_profile.dsPassenger(), false);

            // The server stores an inserted card's number from CCNUMBER.
            DataSet &cards = m_profile.dsPassCCFF();
            for (cards.first(); !cards.eof(); cards.next()) {
                // A card without an encrypted number has nothing to hand over, so its CCNUMBER is
                // left as it is.
                if (cards.fieldByName(CardCols::NumberEncrypt).isNull())
                    continue;
                cards.edit();
                cards.fieldByName(CardCols::CCNumber)
                    .setAsString(cards.fieldByName(QStringLiteral("NUMBERDECRYPT")).asString());
                cards.post();
            }
            return numberOf(m_profile.dsPassenger(), PassengerNoField);
        }
    }
    throw Exception(QCoreApplication::translate(
        "TdmProfileClient", "Cannot locate PROFILE attrached to TRAVELER... perhaps recently deleted"));
}

bool ProfileTravelerRows::DeleteSelectedTraveler()
{
    // The number is read before anything is deleted, because afterwards the cursor no longer
    // stands on this traveler. There must be a current row; the method does not check for one.
    const qint64 passengerNo = numberOf(m_profile.dsPassenger(), PassengerNoField);
    // The combined lists hold copies of the travelers' rows, which deleting the traveler does not
    // remove here, so they are taken out first by traveler number. An inactive list is passed
    // over.
    for (DataSet *combined : {&m_profile.dsProfileCommCLONE(), &m_profile.dsProfileCCFFCLONE()}) {
        if (combined->isActive())
            Rules::removeCopiesOfTraveler(*combined, passengerNo);
    }
    m_profile.dsPassenger().deleteRow();
    return true;
}

bool ProfileTravelerRows::IsTravelerLinkedToMultipleProfiles(qint64 PassengerNo)
{
    // Searches the clone by row number, so neither the selected traveler nor the lists that depend
    // on it move. A count of 1 is not multiple, 2 is; an unknown traveler gives false.
    DataSet &clone = m_profile.dsPassengerCLONE();
    if (!clone.isActive() || clone.isEmpty())
        return false;
    const Field &key = clone.fieldByName(PassengerNoField);
    const Field &links = clone.fieldByName(QStringLiteral("LinkedProfileCount"));
    for (int row = 0; row < clone.recordCount(); ++row) {
        if (clone.valueAt(row, key).toLongLong() == PassengerNo)
            return clone.valueAt(row, links).toInt() > 1;
    }
    return false;
}

int ProfileTravelerRows::GetNumberOfProfilesLinkedToPassenger(qint64 PassengerNo)
{
    Q_UNUSED(PassengerNo);
    // The count comes from the current row, so the cursor must already stand on the traveler in
    // question.
    return m_profile.dsPassenger().fieldByName(QStringLiteral("LinkedProfileCount")).asInteger();
}

// ---------------------------------------------------------------------------
// Cards and communications

DataSet *ProfileTravelerRows::findInLists(DataSet &combined, DataSet &travelerList, const char *keyColumn, qint64 key)
{
    const QString column = QString::fromLatin1(keyColumn);
    // The profile's own list is tried first because it needs no change of traveler. When the key
    // is there, its cursor is left on the row for the caller.
    if (combined.isActive()) {
        Rules::ControlsDisabled quiet(combined);
        if (combined.locate(column, {key}))
            return &combined;
    }
    if (!m_profile.dsPassenger().isActive())
        return nullptr;
    RowKeeper traveler(m_profile.dsPassenger());
    Rules::ControlsDisabled quiet(m_profile.dsPassenger());
    // The traveler list shows the rows of the current traveler, so each traveler has to be made
    // current before the list can be searched.
    for (m_profile.dsPassenger().first(); !m_profile.dsPassenger().eof(); m_profile.dsPassenger().next()) {
        // Returns without restoring the traveler: the list is useful to the caller only while the
        // row's owner is current. Only a failed search puts the former traveler back.
        if (travelerList.isActive() && travelerList.locate(column, {key}))
            return &travelerList;
    }
    traveler.restore();
    return nullptr;
}

namespace {

/// The list of the parent named when no list holds the row.
DataSet *listOfParent(DataSet &combined, DataSet &travelers, DataSet &travelerList, const QString &ParentTable,
                      qint64 ParentRecNo)
{
    if (ParentTable == QLatin1String("PROFILE"))
        return &combined;
    // Makes the parent traveler current, so that the returned list is that traveler's. An unknown
    // traveler or any other table name gives null.
    if (ParentTable == QLatin1String("PASSENGER") && travelers.isActive()
        && travelers.locate(PassengerNoField, {ParentRecNo}))
        return &travelerList;
    return nullptr;
}

} // namespace

// A card that is found is the current row of the returned list. If it is not found, the parent's
// list is returned with its cursor elsewhere, so a non-null result does not prove that the card
// exists. Either way the current traveler may have changed.
DataSet *ProfileTravelerRows::GetCCDataSetByParentInfo(const QString &ParentTable, qint64 ParentRecNo, qint64 CCNo)
{
    if (DataSet *found = findInLists(m_profile.dsProfileCCFF(), m_profile.dsPassCCFF(), "CCNO", CCNo))
        return found;
    return listOfParent(m_profile.dsProfileCCFF(), m_profile.dsPassenger(), m_profile.dsPassCCFF(), ParentTable,
                        ParentRecNo);
}

// Follows the same two steps as GetCCDataSetByParentInfo, with COMMNO as the key: the row's own
// list first, then the list of the parent named.
DataSet *ProfileTravelerRows::GetCommDataSetByParentInfo(const QString &ParentTable, qint64 ParentRecNo, qint64 CommNo)
{
    if (DataSet *found = findInLists(m_profile.dsProfileCommun(), m_profile.dsPassCommun(), "COMMNO", CommNo))
        return found;
    return listOfParent(m_profile.dsProfileCommun(), m_profile.dsPassenger(), m_profile.dsPassCommun(), ParentTable,
                        ParentRecNo);
}

bool ProfileTravelerRows::DeleteCard(qint64 recno)
{
    const QString key = QStringLiteral("CCNO");
    // A card may be deleted from the profile's list and from a traveler's in one call, so a hit in
    // the first does not end the search. The result is true if either held it.
    bool deleted = false;
    if (m_profile.dsProfileCCFF().isActive() && m_profile.dsProfileCCFF().locate(key, {recno})) {
        m_profile.dsProfileCCFF().deleteRow();
        deleted = true;
    }
    if (m_profile.dsPassenger().isActive()) {
        RowKeeper traveler(m_profile.dsPassenger());
        Rules::ControlsDisabled quiet(m_profile.dsPassenger());
        for (m_profile.dsPassenger().first(); !m_profile.dsPassenger().eof(); m_profile.dsPassenger().next()) {
            if (m_profile.dsPassCCFF().isActive() && m_profile.dsPassCCFF().locate(key, {recno})) {
                m_profile.dsPassCCFF().deleteRow();
                deleted = true;
                // The search stops at the first traveler that has the card.
                break;
            }
        }
        // The travelers were only walked to reach their cards, so the selected one is made current
        // again, whether or not a card was deleted.
        traveler.restore();
    }
    return deleted;
}

bool ProfileTravelerRows::DeleteComm(qint64 recno)
{
    const QString key = QStringLiteral("COMMNO");
    // Unlike in DeleteCard, a hit in the profile's list ends the work, and the travelers are not
    // searched.
    if (m_profile.dsProfileCommun().isActive() && m_profile.dsProfileCommun().locate(key, {recno})) {
        m_profile.dsProfileCommun().deleteRow();
        return true;
    }
    if (!m_profile.dsPassenger().isActive())
        return false;
    RowKeeper traveler(m_profile.dsPassenger());
    Rules::ControlsDisabled quiet(m_profile.dsPassenger());
    bool deleted = false;
    for (m_profile.dsPassenger().first(); !m_profile.dsPassenger().eof(); m_profile.dsPassenger().next()) {
        if (m_profile.dsPassCommun().isActive() && m_profile.dsPassCommun().locate(key, {recno})) {
            m_profile.dsPassCommun().deleteRow();
            deleted = true;
            break;
        }
    }
    traveler.restore();
    return deleted;
}

void ProfileTravelerRows::ChangeCommSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo)
{
    // Looks in the profile's list first and then through the travelers, so the two rows may belong
    // to different lists. A number found in neither is passed over silently. The selected traveler
    // is current again afterwards.
    auto setSortNo = [this](qint64 commNo, int sortNo) {
        DataSet &profileComms = m_profile.dsProfileCommun();
        if (profileComms.isActive() && profileComms.locate(CommunicationCols::CommNo, {commNo})) {
            writeSortNo(m_profile.dsProfileCommun(), sortNo);
            return;
        }
        if (!m_profile.dsPassenger().isActive())
            return;
        RowKeeper traveler(m_profile.dsPassenger());
        Rules::ControlsDisabled quiet(m_profile.dsPassenger());
        for (m_profile.dsPassenger().first(); !m_profile.dsPassenger().eof(); m_profile.dsPassenger().next()) {
            DataSet &travelerComms = m_profile.dsPassCommun();
            if (travelerComms.isActive() && travelerComms.locate(CommunicationCols::CommNo, {commNo})) {
                writeSortNo(m_profile.dsPassCommun(), sortNo);
                break;
            }
        }
        traveler.restore();
    };
    // The numbers are crossed: row 21 with 1 and row 25 with 4 end as 4 and 1. Each row is found
    // by its key, so the first write cannot mislead the second.
    setSortNo(FromRecNo, ToSortNo);
    setSortNo(ToRecNo, FromSortNo);
    if (m_profile.dsProfileCommun().isActive()) {
        Rules::ControlsDisabled quiet(m_profile.dsProfileCommun());
        // Leaves the profile's list on the moved row, since the second write left it on the other
        // one. A row that belongs to a traveler is not found here.
        m_profile.dsProfileCommun().locate(CommunicationCols::CommNo, {FromRecNo});
    }
}

QString ProfileTravelerRows::GetProfilePrimaryCommValue(int CommType)
{
    DataSet &comms = m_profile.dsProfileCommCLONE();
    if (!comms.isActive())
        return {};
    QString own;
    QString primaryTraveler;
    bool haveOwn = false;
    bool haveTraveler = false;
    // Walks the whole combined list, because the profile's own value may come after a traveler's.
    // If several rows of a group qualify, the last one counts. The clone's cursor ends behind the
    // last row.
    for (comms.first(); !comms.eof(); comms.next()) {
        if (comms.fieldByName(CommunicationCols::CommType_LinkNo).asInteger() != CommType
            || comms.fieldByName(CommunicationCols::IsPrimary).asString() != Yes)
            continue;
        const Field &group = comms.fieldByName(QStringLiteral("EXTRASORTNO"));
        // A row without a group belongs to neither candidate and is passed over.
        if (group.isNull())
            continue;
        if (group.asInteger() == 1) {
            own = comms.fieldByName(CommunicationCols::CommValue).asString();
            haveOwn = true;
        } else if (group.asInteger() == Rules::PrimaryTravelerCommGroup) {
            primaryTraveler = comms.fieldByName(CommunicationCols::CommValue).asString();
            haveTraveler = true;
        }
    }
    // The profile's own primary value wins over the primary traveler's. The flags, not the texts,
    // decide: an own row with an empty value still hides the traveler's.
    if (haveOwn)
        return own;
    return haveTraveler ? primaryTraveler : QString();
}

QVariant ProfileTravelerRows::combinedCommValue(int i, QStringView column)
{
    if (!m_profile.dsProfileCommun().isActive() || m_profile.dsProfileCommun().isEmpty())
        return {};
    DataSet &comms = m_profile.dsProfileCommCLONE();
    // Positions count from 1 and are held within the list: with three rows, 0 reads the first and
    // 9 the third. The clone's cursor does not move.
    const int row = std::clamp(i, 1, comms.recordCount()) - 1;
    return comms.valueAt(row, comms.fieldByName(column));
}

QString ProfileTravelerRows::GetCommDesc(int i)
{
    return combinedCommValue(i, CommunicationCols::Description).toString();
}

QString ProfileTravelerRows::GetCommValue(int i)
{
    return combinedCommValue(i, CommunicationCols::CommValue).toString();
}

QString ProfileTravelerRows::GetCommType(int i)
{
    // Without communications the value is an invalid QVariant, which reads as 0 and gives an empty
    // text, as an unlisted type does.
    switch (combinedCommValue(i, CommunicationCols::CommType_LinkNo).toInt()) {
    case 1:
        return QStringLiteral("F");
    case 2:
        return QStringLiteral("P");
    case 3:
        return QStringLiteral("E");
    case 4:
        return QStringLiteral("W");
    case 5:
        // Type 5 is told apart by its subtype, read from the same position: type 5 with subtype 3
        // gives "LI". An unlisted subtype gives an empty text, not a general code for type 5.
        switch (combinedCommValue(i, CommunicationCols::SOCMedSubType_LinkNo).toInt()) {
        case 1:
            return QStringLiteral("FB");
        case 2:
            return QStringLiteral("TW");
        case 3:
            return QStringLiteral("LI");
        case 4:
            return QStringLiteral("G+");
        default:
            return {};
        }
    default:
        return {};
    }
}

