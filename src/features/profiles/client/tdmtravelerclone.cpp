/*
 * Gives one traveler of a profile its own set of cursors for editing and carries the result back
 * into the profile-wide lists. CloneCurrentTraveler has to run first: it clones the profile and
 * its travelers, binds the nested datasets to the traveler clone, installs the insert handlers and
 * works out the sort numbers those handlers use. Which traveler the nested rows and handlers refer
 * to depends on the current row of the traveler clone, which FilterForPassengerNo can narrow to
 * one. The Apply methods then bring the combined communications and cards into line with the
 * nested ones.
 */
#include "features/profiles/client/tdmtravelerclone.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/profiles/client/profileclientrules.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>

namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

namespace Rules = ProfileClientRules;

namespace {

const QString PassengerNoField = QStringLiteral("PASSENGERNO");
const QString PassengerLinkField = QStringLiteral("PASSENGER_LINKNO");
const QString ExtraSortNoField = QStringLiteral("ExtraSortNo");

/// Gives each field of `clone` the display settings of its namesake in `source`.
void copyDisplaySettings(const DataSet &source, DataSet &clone)
{
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field &from = source.field(i);
        if (Field *to = clone.findField(from.fieldName()))
            to->assignDisplaySettings(from);
    }
}

} // namespace

TdmTravelerClone::TdmTravelerClone()
{
    const std::pair<DataSet *, const char *> names[] = {{&m_dsProfileCLONE, "dsProfileCLONE"},
                                                        {&m_dsPassengerCLONE, "dsPassengerCLONE"},
                                                        {&m_dsPassCommunCLONE, "dsPassCommunCLONE"},
                                                        {&m_dsPassCCFFCLONE, "dsPassCCFFCLONE"},
                                                        {&m_dsPassPNRCLONE, "dsPassPNRCLONE"},
                                                        {&m_dsPassVendorPrefsCLONE, "dsPassVendorPrefsCLONE"},
                                                        {&m_dsProfCommunCLONE, "dsProfCommunCLONE"},
                                                        {&m_dsProfCCFFCLONE, "dsProfCCFFCLONE"}};
    for (const auto &[dataSet, name] : names)
        dataSet->setName(QString::fromLatin1(name));
}

TdmTravelerClone::~TdmTravelerClone()
{
    // Nested cursors go before the traveler clone they are bound to.
    for (DataSet *dataSet : {&m_dsPassCommunCLONE, &m_dsPassCCFFCLONE, &m_dsPassPNRCLONE, &m_dsPassVendorPrefsCLONE})
        dataSet->close();
}

qint64 TdmTravelerClone::travelerNo() const
{
    // 0 stands for no traveler, either because nothing has been cloned yet or because the filter
    // leaves no row.
    if (!m_dsPassengerCLONE.isActive() || m_dsPassengerCLONE.isEmpty())
        return 0;
    return m_dsPassengerCLONE.fieldByName(PassengerNoField).asLargeInt();
}

void TdmTravelerClone::CloneCurrentTraveler(TdmProfileClient &D)
{
    // Nested datasets close before the traveler clone they hang on. Closing everything first lets
    // the method be called again for another traveler.
    for (DataSet *dataSet : {&m_dsPassCommunCLONE, &m_dsPassCCFFCLONE, &m_dsPassPNRCLONE, &m_dsPassVendorPrefsCLONE,
                             &m_dsProfileCLONE, &m_dsPassengerCLONE, &m_dsProfCommunCLONE, &m_dsProfCCFFCLONE})
        dataSet->close();

    m_dsProfileCLONE.cloneCursor(D.GetMainQueryDataset(), false, true);
    m_dsPassengerCLONE.cloneCursor(D.dsPassenger(), false, true);

    // The sort order is taken over before the datasets are bound below, so the nested rows come up
    // in the order the profile client uses.
    m_dsPassPNRCLONE.setIndexFieldNames(D.dsPassPNR().indexFieldNames());
    m_dsPassCommunCLONE.setIndexFieldNames(D.dsPassCommun().indexFieldNames());
    m_dsPassCCFFCLONE.setIndexFieldNames(D.dsPassCCFF().indexFieldNames());

    const std::pair<DataSet *, const char *> nested[] = {{&m_dsPassVendorPrefsCLONE, "PassengerPrefVendorQuery"},
                                                         {&m_dsPassPNRCLONE, "PassengerPNREntryQuery"},
                                                         {&m_dsPassCommunCLONE, "PassengerCommQuery"},
                                                         {&m_dsPassCCFFCLONE, "PassengerCardQuery"}};
    // Bound to fields of the clone, not of the original, so these rows follow the clone's current
    // traveler.
    for (const auto &[dataSet, field] : nested)
        dataSet->setDataSetField(&m_dsPassengerCLONE.fieldByName(QString::fromLatin1(field)));

    const std::pair<DataSet *, DataSet *> display[] = {{&D.dsPassPNR(), &m_dsPassPNRCLONE},
                                                       {&D.dsPassCommun(), &m_dsPassCommunCLONE},
                                                       {&D.dsPassCCFF(), &m_dsPassCCFFCLONE}};
    for (const auto &[source, clone] : display) {
        if (source->isActive())
            copyDisplaySettings(*source, *clone);
    }

    m_dsProfCommunCLONE.cloneCursor(D.dsProfileCommun(), true);
    m_dsProfCCFFCLONE.cloneCursor(D.dsProfileCCFF(), true);

    installHandlers();

    // These come last because they read the clones opened above. Both sort counters are seeded
    // from the profile-wide lists rather than from the traveler's own rows, so the other
    // travelers' numbers are taken into account.
    m_myProfCommExtraSortNo = GetMyProfCommExtraSortNo();
    m_maxCCFFSortNo = Rules::raisedToMaxSortNo(m_dsProfCCFFCLONE, 0);
    m_maxCommunicationSortNo = Rules::raisedToMaxSortNo(m_dsProfCommunCLONE, 0);
}

// Installs the handlers that fill in a new row's key, links and defaults. They look up the
// traveler at the moment of the insert, so a new nested row belongs to whichever traveler is
// current then, and they capture this object, whose members they need.
void TdmTravelerClone::installHandlers()
{
    auto setNumber = [](DataSet &row, const char *column, qint64 value) {
        row.fieldByName(QString::fromLatin1(column)).setAsLargeInt(value);
    };
    auto setText = [](DataSet &row, const char *column, const QString &value) {
        row.fieldByName(QString::fromLatin1(column)).setAsString(value);
    };

    m_dsPassengerCLONE.setAfterInsert([this, setNumber, setText](DataSet &row) {
        setNumber(row, "PASSENGERNO", GetNextTempRecNo());
        setNumber(row, "PROFILE_LINKNO", m_dsProfileCLONE.fieldByName(ProfileCols::ProfileNo).asLargeInt());
        // The first traveler becomes the primary one and later ones do not. This relies on
        // recordCount() not yet including the row being inserted.
        setText(row, "ISPRIMARY", row.recordCount() == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
    });
    m_dsPassCommunCLONE.setAfterInsert([this, setNumber, setText](DataSet &row) {
        setNumber(row, "COMMNO", GetNextTempRecNo());
        setNumber(row, "PASSENGER_LINKNO", travelerNo());
        setText(row, "ISVALID", QStringLiteral("Y"));
        row.fieldByName(CommunicationCols::SortNo).setAsInteger(Rules::takeNextSortNo(m_maxCommunicationSortNo));
        setText(row, "TravelerName", m_dsPassengerCLONE.fieldByName(PassengerCols::Name).asString());
        // Puts the row in the group worked out when the traveler was cloned, next to the
        // traveler's other communications in the combined list.
        row.fieldByName(ExtraSortNoField).setAsInteger(m_myProfCommExtraSortNo);
    });
    m_dsPassCCFFCLONE.setAfterInsert([this, setNumber, setText](DataSet &row) {
        setNumber(row, "CCNO", GetNextTempRecNo());
        setNumber(row, "PASSENGER_LINKNO", travelerNo());
        setText(row, "CCDATAMASKED", QStringLiteral("N"));
        row.fieldByName(CommunicationCols::SortNo).setAsInteger(Rules::takeNextSortNo(m_maxCCFFSortNo));
    });
    m_dsPassPNRCLONE.setAfterInsert([this, setNumber](DataSet &row) {
        setNumber(row, "ENTRYNO", GetNextTempRecNo());
        setNumber(row, "PASSENGER_LINKNO", travelerNo());
    });
    m_dsPassVendorPrefsCLONE.setAfterInsert(
        [this, setNumber](DataSet &row) { setNumber(row, "PASSENGER_LINKNO", travelerNo()); });
}

// Answers the group number of the traveler's rows in the combined communications: that of the
// first row linked to the traveler, else one above the highest in use. If the others stand in
// groups 4 and 6 and the primary group is not above 6, a traveler without rows gets 7. Values are
// read by row number, which leaves the cursor where it is.
int TdmTravelerClone::GetMyProfCommExtraSortNo()
{
    DataSet &comms = m_dsProfCommunCLONE;
    int highest = Rules::PrimaryTravelerCommGroup;
    if (!comms.isActive())
        return highest + 1;
    const qint64 traveler = travelerNo();
    const Field &link = comms.fieldByName(PassengerLinkField);
    const Field &group = comms.fieldByName(ExtraSortNoField);
    for (int row = 0; row < comms.recordCount(); ++row) {
        const QVariant linkValue = comms.valueAt(row, link);
        if (!linkValue.isNull() && linkValue.toLongLong() == traveler)
            return comms.valueAt(row, group).toInt();
        highest = std::max(highest, comms.valueAt(row, group).toInt());
    }
    return highest + 1;
}

// Shows only the given traveler, or everyone for 0; number 12 gives the filter "PASSENGERNO=12".
// Each setting is assigned only when it differs, so a repeated call with the same number sets
// nothing again.
void TdmTravelerClone::FilterForPassengerNo(qint64 PassNo)
{
    DataSet &travelers = m_dsPassengerCLONE;
    if (PassNo != 0) {
        const QString text = PassengerNoField + u'=' + QString::number(PassNo);
        if (travelers.filter() != text)
            travelers.setFilter(text);
        if (!travelers.filtered())
            travelers.setFiltered(true);
    } else {
        if (!travelers.filter().isEmpty())
            travelers.setFilter(QString());
        if (travelers.filtered())
            travelers.setFiltered(false);
    }
}

// Moves the communications clone to the given row of the current traveler. A closed or empty
// dataset is passed over quietly, but a number missing from a filled one raises and leaves the
// cursor at the end.
void TdmTravelerClone::ScrollToTravCommNo(qint64 recno)
{
    DataSet &comms = m_dsPassCommunCLONE;
    if (!comms.isActive() || comms.isEmpty())
        return;
    for (comms.first(); !comms.eof(); comms.next()) {
        if (comms.fieldByName(CommunicationCols::CommNo).asLargeInt() == recno)
            return;
    }
    throw Exception(QStringLiteral("record not found in TdmTravelerClone.ScrollToTravCommNo"));
}

// Swaps the sort numbers of two communications, which may belong to different travelers. The
// caller supplies the present numbers: row 101 at 3 and row 105 at 7 end up at 7 and 3.
void TdmTravelerClone::ChangeCommSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo)
{
    auto setSortNo = [this](qint64 commNo, int sortNo) {
        DataSet &travelers = m_dsPassengerCLONE;
        if (!travelers.isActive() || travelers.isEmpty())
            return;
        // The nested dataset holds only the current traveler's rows, so the travelers are walked
        // until one has the communication, and the bookmark leads back afterwards. A filter on the
        // travelers limits the walk, and a number not found changes nothing.
        const Bookmark here = travelers.bookmark();
        Rules::ControlsDisabled quiet(travelers);
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            DataSet &comms = m_dsPassCommunCLONE;
            Rules::ControlsDisabled quietComms(comms);
            if (comms.locate(CommunicationCols::CommNo, {commNo})) {
                comms.edit();
                comms.fieldByName(CommunicationCols::SortNo).setAsInteger(sortNo);
                comms.post();
                break;
            }
        }
        if (travelers.bookmarkValid(here))
            travelers.gotoBookmark(here);
    };
    setSortNo(FromRecNo, ToSortNo);
    setSortNo(ToRecNo, FromSortNo);
}

// Makes the traveler's rows in the combined target match the nested source by key. With keys 1, 2
// and 5 in the source and 1 and 3 in the target, 1 is overwritten, 2 and 5 are appended and 3 is
// deleted. After a failure the rows already posted stay as they are.
void TdmTravelerClone::applyToCombined(DataSet &source, DataSet &target, const QString &key)
{
    if (!source.isActive() || !target.isActive())
        return;
    const qint64 traveler = travelerNo();
    const QString travelerName = m_dsPassengerCLONE.fieldByName(PassengerCols::Name).asString();
    const QString travelerPrimary = m_dsPassengerCLONE.fieldByName(ProfilePassengerCols::IsPrimary).asString();
    const QString targetFilter = target.filter();
    const bool targetFiltered = target.filtered();
    const bool sourceFiltered = source.filtered();
    auto restoreFilters = [&] {
        if (target.filter() != targetFilter)
            target.setFilter(targetFilter);
        target.setFiltered(targetFiltered);
        source.setFiltered(sourceFiltered);
    };

    try {
        // Confines the target to this traveler. Without it the deleting pass below would also
        // remove the other travelers' rows, as their keys are not in the source.
        const QString filter = PassengerLinkField + u'=' + QString::number(traveler);
        if (target.filter() != filter)
            target.setFilter(filter);
        target.setFiltered(true);
        // A source row hidden by a filter would be missing from the keys, and its copy in the
        // target would then be deleted.
        source.setFiltered(false);

        std::set<qint64> keys;
        for (source.first(); !source.eof(); source.next()) {
            const qint64 rowKey = source.fieldByName(key).asLargeInt();
            keys.insert(rowKey);
            if (target.locate(key, {rowKey})) {
                target.edit();
                // The key already matches, and ExtraSortNo is left out so that an existing row
                // keeps its group in the combined list.
                Rules::copyFieldsByName(source, target, {key, ExtraSortNoField});
            } else {
                target.append();
                Rules::copyFieldsByName(source, target);
            }
            // Looked up with findField because communications and cards share this method and a
            // target need not have these columns.
            if (Field *name = target.findField(QStringLiteral("TravelerName")))
                name->setAsString(travelerName);
            if (Field *primary = target.findField(QStringLiteral("ISPRIMPASS")))
                primary->setAsString(travelerPrimary);
            target.post();
        }
        // Copies of rows the traveler no longer has go too.
        target.first();
        // Deleting brings up the following row by itself, so only a kept row calls next(); doing
        // both would skip a row.
        while (!target.eof()) {
            if (keys.count(target.fieldByName(key).asLargeInt()) == 0)
                target.deleteRow();
            else
                target.next();
        }
    } catch (...) {
        // A half-filled row is dropped before the filters change, so it is not left pending when
        // the exception goes on to the caller.
        if (target.state() != DataSetState::Browse)
            target.cancel();
        restoreFilters();
        throw;
    }
    restoreFilters();
}

void TdmTravelerClone::ApplyTravelerCommToProfComm()
{
    applyToCombined(m_dsPassCommunCLONE, m_dsProfCommunCLONE, QStringLiteral("COMMNO"));
}

void TdmTravelerClone::ApplyTravelerCCToProfCC()
{
    applyToCombined(m_dsPassCCFFCLONE, m_dsProfCCFFCLONE, QStringLiteral("CCNO"));
}

// The two lists are applied one after the other; if the cards fail, the communications are already
// applied.
void TdmTravelerClone::ApplyTravelerCommCCToProfCommCC()
{
    ApplyTravelerCommToProfComm();
    ApplyTravelerCCToProfCC();
}
