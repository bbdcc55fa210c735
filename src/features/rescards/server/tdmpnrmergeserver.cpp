/*
 * Assembles one profile and everything nested under it into a single packet. The constructor
 * creates one query per detail, AfterCreateHook gives each its text by position, GetData runs them
 * and copies the rows, and DoAfterGetRecords closes the details again. The packet's fields are not
 * declared anywhere: GetData derives them from the columns the results report, so a changed SELECT
 * list changes the packet. The statements share the parameters PROFILENO and AGENCY_LINKNO.
 * Encrypted card numbers and the web password are handled apart from the plain row copy, which
 * otherwise takes every column.
 */
#include "features/rescards/server/tdmpnrmergeserver.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/attachmentreadright.h"
#include "data/cardnumbers.h"
#include "features/settings/model/settingscolumns.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

const QString ProfileNo = QStringLiteral("PROFILENO");
const QString PassengerNo = ProfilesTables::PassengerCols::PassengerNo;
// This name and the other "q" names serve twice, as the query's name and as the nested field's
// name. GetData also compares against them to pick the special cases, so they must equal the
// literals in the constructor.
const QString Passenger = QStringLiteral("qPassenger");
const QString PassEntry = QStringLiteral("qPassEntry");

// The profile's own rows and those of its travelers, of the session's agency only.
const QString ProfileOrTravelerWhere =
    QStringLiteral("WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND (PROFILE_LINKNO = :PROFILENO OR "
                   "(PASSENGER_LINKNO IN (SELECT PASSENGER_LINKNO FROM PROFILEPASSENGER "
                   "WHERE PROFILE_LINKNO = :PROFILENO AND AGENCY_LINKNO = :AGENCY_LINKNO)))");

// PROFILE is joined to itself to get the primary agent's name. The agency test on A stands in the
// ON clause, so an agent that fails it leaves PRIMAGENTNAME null instead of removing the profile
// row.
const QString MainSQL = QStringLiteral(
    "SELECT P.NAME, P.PROFILETYPE_LINKCODE, P.COURTESYTITLE, P.MIDDLEINIT, P.FIRSTNAME, P.LASTNAME, P.PROFILENO, "
    "P.INTERFACEID, P.PRIMARYAGENT_LINKNO, A.NAME PRIMAGENTNAME, P.MODIFYBY, P.SALUTATION, P.REFERREDBY, P.WEBID, "
    "P.WEBPASSWORD, P.MISC1, P.MISC2, P.CREATEBY, P.SPUNIQUEID "
    "FROM PROFILE P LEFT JOIN PROFILE A ON P.PRIMARYAGENT_LINKNO=A.PROFILENO AND A.AGENCY_LINKNO = P.AGENCY_LINKNO "
    "WHERE P.PROFILENO = :PROFILENO AND P.AGENCY_LINKNO = :AGENCY_LINKNO");

// The outer join gives an address with no ADDRINSTANCE row once, with a null ADDRTYPE_LINKNO, and
// an address with two such rows twice.
const QString AddressSQL = QStringLiteral(
    "SELECT A.ADDRESS1, A.ADDRESS2, A.CITY, A.STATE, A.ZIP, A.COUNTRY, A.APTSUITE, AI.ADDRTYPE_LINKNO "
    "FROM ADDRESS A LEFT JOIN ADDRINSTANCE AI ON A.ADDRESSNO = AI.ADDRESS_LINKNO "
    "WHERE A.PROFILE_LINKNO = :PROFILENO AND A.AGENCY_LINKNO = :AGENCY_LINKNO");

// Rows of the profile and of its travelers arrive in one list, so PASSENGER_LINKNO is selected to
// tell them apart.
const QString CommSQL =
    QStringLiteral("SELECT COMMVALUE, DESCRIPTION, COMMTYPE_LINKNO, PASSENGER_LINKNO, ISPRIMARY FROM COMMUNICATION ")
    + ProfileOrTravelerWhere;

// The enciphered number stays here: the packet carries its short mask and a keyed digest that tells
// two numbers apart, and the card's key by which a workstation with the right asks for the number.
const QString CardSQL = QStringLiteral("SELECT CCNO, PROFILE_LINKNO, PASSENGER_LINKNO, CARDCODE, CARDDESCRIPTION, CCNUMBER, "
                                       "NUMBERENCRYPT, CAST(NULL AS VARCHAR(40)) CCMASKSHORT, "
                                       "CAST(NULL AS VARCHAR(64)) CCNUMBERKEY, EXPDATE, CARDDETAILS, NAMEONACCT, "
                                       "MERGETOPNR, CARDTYPE_LINKNO FROM CC ")
    + ProfileOrTravelerWhere + QStringLiteral(" ORDER BY CCNO");
const QString Card = QStringLiteral("qCard");
const QString NumberEncrypt = QStringLiteral("NUMBERENCRYPT");

// The birthday parts are zero-padded on the left: MMDD and YYYYMMDD.
const QString PassengerSQL = QStringLiteral(
    "SELECT T.PASSENGERNO, T.NAME, T.NAMEUPPER, T.COURTESYTITLE, T.FIRSTNAME, T.LASTNAME, T.MIDDLEINIT, "
    "T.SALUTATION, T.GENDER, T.CITIZENSHIP, PP.DEPT, PP.SORTNO, T.PASSPORTNO, T.ORIGINCOUNTRY, T.PASSPORTEXPIRE, "
    "T.ISSUEDATE, T.ISSUECITY, T.PASSPORTNO2, T.ORIGINCOUNTRY2, T.PASSPORTEXPIRE2, T.ISSUEDATE2, T.ISSUECITY2, "
    "T.AIRCLASS, T.AIRSEATS, T.AIRMEALS, T.AIRSPECIAL, T.CRUISEDINING, T.CRUISESIZE, T.CARTYPE, T.CARSPECIAL, "
    "T.HTLROOMLOCATION, T.HTLBEDDING, T.HTLSPECIAL, T.ESCORTPREFID, T.REDRESSNO, T.KNOWNTRAVNO, T.EMERGNCNAME, "
    "T.EMERGNCMISC, T.EMERGNCPHONE, T.AIRMEALPREF, T.AIRMEALPREFCODE, T.EMERGNCEMAIL, T.EMERGNCRELATIONSHIP, "
    "T.SPUNIQUEID, A.ADDRESS1, A.ADDRESS2, A.APTSUITE, A.CITY, A.STATE, A.ZIP, A.COUNTRY, "
    "RIGHT('00'||T.BIRTHMDYMONTH,2)|| RIGHT('00'||T.BIRTHMDYDAY,2) MONTHDAY, "
    "RIGHT('0000'||T.BIRTHMDYYEAR,4) || RIGHT('00'||T.BIRTHMDYMONTH,2)|| RIGHT('00'||T.BIRTHMDYDAY,2) YEARMONTHDAY "
    "FROM PROFILEPASSENGER PP LEFT JOIN PASSENGER T ON T.PASSENGERNO = PP.PASSENGER_LINKNO "
    "AND T.AGENCY_LINKNO = PP.AGENCY_LINKNO "
    "LEFT JOIN ADDRESS A ON T.ADDRESS_LINKNO=A.ADDRESSNO AND A.AGENCY_LINKNO = T.AGENCY_LINKNO "
    "WHERE PP.PROFILE_LINKNO = :PROFILENO AND PP.AGENCY_LINKNO = :AGENCY_LINKNO");

// Every traveler's entries in one read, grouped by traveler afterwards.
const QString PassEntrySQL = QStringLiteral(
    "SELECT PASSENGER_LINKNO, CRS, ENTRY, ASSIGNPOSITION, DISPLAYONSCREEN, FIELDGROUP, ALWAYSMOVE FROM PNRENTRY "
    "WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND PASSENGER_LINKNO IN (SELECT PASSENGER_LINKNO FROM PROFILEPASSENGER "
    "WHERE PROFILE_LINKNO = :PROFILENO AND AGENCY_LINKNO = :AGENCY_LINKNO) ORDER BY PASSENGER_LINKNO, CRS, ENTRYNO");

const QString MarketingSQL = QStringLiteral("SELECT MARKETINGVALUE FROM MARKETING WHERE PROFILE_LINKNO = :PROFILENO "
                                            "AND AGENCY_LINKNO = :AGENCY_LINKNO ORDER BY MARKETINGVALUE");

const QString MoreFieldSQL = QStringLiteral("SELECT MOREFIELDCAT_LINKNO, FIELDVALUE FROM PROFMOREFIELD "
                                            "WHERE PROFILE_LINKNO = :PROFILENO AND AGENCY_LINKNO = :AGENCY_LINKNO");

// The null test keeps entries that name a traveler out of the profile level; those are read by
// PassEntrySQL and nested under their traveler.
const QString PNREntrySQL =
    QStringLiteral("SELECT CRS, ENTRY, ASSIGNPOSITION, DISPLAYONSCREEN, ALWAYSMOVE FROM PNRENTRY "
                   "WHERE PROFILE_LINKNO = :PROFILENO AND AGENCY_LINKNO = :AGENCY_LINKNO "
                   "AND PASSENGER_LINKNO IS NULL ORDER BY CRS, ENTRYNO");

/// The columns of a statement's result as a packet level: nothing required, since outer joins leave gaps.
FieldDefs levelOf(const FieldDefs &columns)
{
    FieldDefs level;
    // Nested definitions are skipped because GetData adds the nested fields itself; a level starts
    // with flat columns only.
    level.assign(columns, FieldDefs::NestedFields::Skip);
    for (int i = 0; i < level.count(); ++i)
        level.at(i).required = false;
    return level;
}

/// `level` without the column `dropped`.
FieldDefs without(const FieldDefs &level, const QString &dropped)
{
    // Only name, type and size are carried into the new list, so any other attribute set on the
    // source level is not passed on.
    FieldDefs kept;
    for (int i = 0; i < level.count(); ++i) {
        const FieldDef &def = level.at(i);
        if (def.name.compare(dropped, Qt::CaseInsensitive) != 0)
            kept.add(def.name, def.type, def.size);
    }
    return kept;
}

/// Appends every row of `rows` to `target` (all columns, empty rows included).
void appendRows(DataSet &rows, DataSet &target)
{
    // The vector lives outside the loop so that every copy between these two datasets gets the
    // same one. Another pair of datasets needs its own, as with the two maps in GetData.
    std::vector<int> fieldMap;
    for (rows.first(); !rows.eof(); rows.next())
        CopyDatasetRecord(rows, target, nullptr, {}, true, false, {}, &fieldMap);
}

/// The card rows with the short mask and digest of each number in place of its ciphertext.
void appendCards(DataSet &rows, DataSet &target, TBaseDatabaseDataModule &session)
{
    // A key of this packet only: digests cannot be compared across requests or guessed from numbers.
    QByteArray packetKey(32, Qt::Uninitialized);
    // The buffer is created uninitialized and must be filled completely before the first digest.
    // Within one packet the same number gives the same digest, so duplicates can be recognised;
    // the next request draws a new key.
    QRandomGenerator::system()->generate(packetKey.begin(), packetKey.end());
    std::vector<int> fieldMap;
    for (rows.first(); !rows.eof(); rows.next()) {
        // The target level was built without NUMBERENCRYPT, so the ciphertext has no field to land
        // in. The mask and digest columns arrive as the nulls the statement casts.
        CopyDatasetRecord(rows, target, nullptr, {}, true, false, {}, &fieldMap);
        const Field &enciphered = rows.fieldByName(NumberEncrypt);
        // A card without an encrypted number keeps its row, with mask and digest left null.
        if (enciphered.isNull())
            continue;
        const QString number = session.DecryptField(enciphered);
        // Reopens the row just copied, so nothing may move the target's cursor between the copy
        // and this line.
        target.edit();
        target.fieldByName(QStringLiteral("CCMASKSHORT")).setAsString(MaskCardNumberShort(number));
        // SHA-256 yields 32 bytes, hence 64 hex digits, which is exactly the width the card
        // statement gives CCNUMBERKEY.
        target.fieldByName(QStringLiteral("CCNUMBERKEY"))
            .setAsString(QString::fromLatin1(
                QMessageAuthenticationCode::hash(number.toUtf8(), packetKey, QCryptographicHash::Sha256).toHex()));
        target.post();
    }
}

} // namespace

// The traveler entries' query is held apart from the detail list because its rows nest one level
// deeper, under a traveler and not under the profile.
TdmPNRMergeServer::TdmPNRMergeServer()
    : m_passEntry(CreateQuery(PassEntry, ServerQuery::TransactionKind::ReadOnly))
{
    // The order matters: AfterCreateHook assigns the statements by index, so "qAddress" at 0 gets
    // AddressSQL and "qPassenger" at 3 gets PassengerSQL. It is also the order of the nested
    // fields in the packet.
    for (const char *name : {"qAddress", "qComm", "qCard", "qPassenger", "qMarketing", "qMoreField", "qPNREntry"}) {
        const QString detail = QLatin1String(name);
        m_profileDetails.push_back({detail, &CreateQuery(detail, ServerQuery::TransactionKind::ReadOnly)});
    }
}

void TdmPNRMergeServer::AfterCreateHook()
{
    TdmBaseDSProvider::AfterCreateHook();
    MainQuery().setSql(MainSQL);
    // Must run parallel to the names in the constructor. The loop's bound is the number of
    // details, so a name added there needs a text at the same position here.
    const QString texts[] = {AddressSQL, CommSQL, CardSQL, PassengerSQL, MarketingSQL, MoreFieldSQL, PNREntrySQL};
    for (size_t i = 0; i < m_profileDetails.size(); ++i)
        m_profileDetails[i].query->setSql(texts[i]);
    m_passEntry.setSql(PassEntrySQL);
}

void TdmPNRMergeServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    // Declares the 64-bit request value that GetData reads back through SourceParams().
    params.createParam(ftLargeint, ProfileNo);
}

void TdmPNRMergeServer::openDetail(ServerQuery &query, const Params &values)
{
    // Binding comes first, so that the log shows this request's values and the query runs with
    // them.
    SetQueryParams(query, &values, true);
    LogQueryStart(query);
    LogQueryParams(query);
    OpenRequestQuery(query, false);
}

void TdmPNRMergeServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    // The read right is required before any statement runs. Without a number there is no profile
    // to check, and since a comparison with NULL matches no row, the result is an empty packet.
    const Param &requested = SourceParams().paramByName(ProfileNo);
    if (!requested.isNull())
        ProfileReadRight::require(GetDatabaseDM(), requested.value().toLongLong());
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    DataSet &profile = MainQuery().result();

    // The details are read even without the profile row: their columns give the nested shapes.
    Params profileKey;
    profileKey.createParam(ftLargeint, ProfileNo).setValue(SourceParams().paramByName(ProfileNo).value());
    // Found by name in the loop and dereferenced right after it, so the constructor's list must
    // contain "qPassenger".
    ServerQuery *passengers = nullptr;
    for (const Detail &detail : m_profileDetails) {
        openDetail(*detail.query, profileKey);
        if (detail.name == Passenger)
            passengers = detail.query;
    }
    DataSet &passengerRows = passengers->result();
    // Without travelers this finds nothing and only tells the traveler entries' columns.
    openDetail(m_passEntry, profileKey);

    // The shape is built completely before a row is copied: the profile's flat columns first, then
    // one dataset field per detail.
    FieldDefs shape = levelOf(profile.fieldDefs());
    for (const Detail &detail : m_profileDetails) {
        shape.add(detail.name, ftDataSet);
        FieldDefs &level = *shape.childDefs(shape.count() - 1);
        level = levelOf(detail.query->result().fieldDefs());
        // Dropping the column from the shape, not just from the rows, leaves the packet without
        // any field for the ciphertext.
        if (detail.name == Card)
            level = without(level, NumberEncrypt);
        if (detail.name == Passenger) {
            // Has to follow the assignment to `level` above, which replaces the whole level and
            // would wipe out a nested field added earlier.
            level.add(PassEntry, ftDataSet);
            *level.childDefs(level.count() - 1) = levelOf(m_passEntry.result().fieldDefs());
        }
    }

    // Whatever the base call left in the dataset is discarded here and replaced by the derived
    // shape.
    dataSet.close();
    dataSet.setFieldDefs(shape);
    dataSet.createDataSet();
    // Switched off before the first row goes in, so that filling the packet is not recorded as
    // edits.
    dataSet.setLogChanges(false);
    appendRows(profile, dataSet);
    // The nested datasets below attach to the current row, so the cursor must be on the profile.
    // If there is none, the packet leaves with its full shape and no rows.
    dataSet.first();
    if (dataSet.eof())
        return;
    // The web password is kept enciphered and never leaves the server in clear: the packet carries none.
    Field &webPassword = dataSet.fieldByName(ProfilesTables::ProfileCols::WebPassword);
    // The column remains in the shape because the main statement selects it; only its value is
    // removed.
    if (!webPassword.isNull()) {
        dataSet.edit();
        webPassword.clear();
        dataSet.post();
    }
    for (const Detail &detail : m_profileDetails) {
        DataSet nested;
        // Ties the nested dataset to the profile row; `dataSet` must not move while details are
        // being copied.
        nested.setDataSetField(&dataSet.fieldByName(detail.name));
        if (detail.name == Card) {
            appendCards(detail.query->result(), nested, GetDatabaseDM());
            continue;
        }
        if (detail.name != Passenger) {
            appendRows(detail.query->result(), nested);
            continue;
        }
        // Each traveler's rows of the one entry read, by their place in it.
        DataSet &entryRows = m_passEntry.result();
        QHash<qint64, std::vector<int>> entriesOf;
        // Places are appended in reading order, which keeps the statement's sorting by CRS and
        // ENTRYNO. If records 1 and 2 belong to traveler 7 and record 3 to traveler 9, the hash
        // holds 7 with {1, 2} and 9 with {3}.
        for (entryRows.first(); !entryRows.eof(); entryRows.next())
            entriesOf[entryRows.fieldByName(SettingsTables::PNREntryCols::Passenger_LinkNo).asLargeInt()].push_back(entryRows.recNo());
        std::vector<int> fieldMap;
        std::vector<int> entryFieldMap;
        for (passengerRows.first(); !passengerRows.eof(); passengerRows.next()) {
            // The traveler's row must exist before its entries, since they attach to a field of
            // the current nested row.
            CopyDatasetRecord(passengerRows, nested, nullptr, {}, true, false, {}, &fieldMap);
            const auto found = entriesOf.constFind(passengerRows.fieldByName(PassengerNo).asLargeInt());
            // A traveler without entries stays in the packet with an empty nested dataset.
            if (found == entriesOf.cend())
                continue;
            DataSet entries;
            entries.setDataSetField(&nested.fieldByName(PassEntry));
            for (const int recNo : *found) {
                // Jumping about in the entry rows does not disturb the enclosing loop, which walks
                // the traveler rows.
                entryRows.setRecNo(recNo);
                CopyDatasetRecord(entryRows, entries, nullptr, {}, true, false, {}, &entryFieldMap);
            }
        }
    }
}

void TdmPNRMergeServer::DoAfterGetRecords()
{
    TdmBaseDSProvider::DoAfterGetRecords();
    for (const Detail &detail : m_profileDetails)
        detail.query->close();
    // Not part of the detail list, so the loop above does not reach it.
    m_passEntry.close();
}
