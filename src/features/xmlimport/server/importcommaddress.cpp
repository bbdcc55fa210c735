/*
 * Merges an imported profile's communications and addresses into its stored rows. For both, the
 * types already in use are read once into a set that is passed along by reference and grows with
 * each new type written, so later records of the same import see what earlier ones took. The
 * include values and the update option decide whether a record is written, replaces a stored one
 * or is passed over. The row writers turn exceptions into empty text or false, which the callers
 * report as a failed element or use to stop. The collected values and records are cleared at the
 * end of each save, whatever the outcome.
 */
#include "features/xmlimport/server/importcommaddress.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"
#include "util/phonenumberfuncs.h"

#include <QSet>

using XmlImport::ElementValues;
using XmlImport::ProfileReadState;

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");
// Each text serves as both the name of the incoming value and the name of the column it is bound
// to, so the two have to stay the same.
constexpr const char *Months[] = {"JAN1", "FEB2", "MAR3", "APR4", "MAY5", "JUN6",
                                  "JUL7", "AUG8", "SEP9", "OCT10", "NOV11", "DEC12"};

QStringList typeItems(const QString &types)
{
    // Empty items are kept: "1, ,4" gives "1", "" and "4", and an empty text gives one empty item.
    // HasOtherAddrType counts such items, while saveInstance steps over them.
    QStringList items = types.split(u',');
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

bool hasLetterOrDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool isGeneralType(const QString &type)
{
    return type == u"1" || type == u"2" || type == u"3";
}

} // namespace

bool ImportCommAddress::HasGeneralAddrType(const QString &types)
{
    if (types.trimmed().isEmpty())
        return false;
    const QStringList items = typeItems(types);
    return std::any_of(items.begin(), items.end(), isGeneralType);
}

bool ImportCommAddress::HasOtherAddrType(const QString &types)
{
    // Without this check a blank list would split into one empty item and count as another type.
    // "1," is still true through its empty second item.
    if (types.trimmed().isEmpty())
        return false;
    const QStringList items = typeItems(types);
    return std::any_of(items.begin(), items.end(),
                       [](const QString &item) { return item.isEmpty() || item == u"4" || item == u"5"; });
}

bool ImportCommAddress::included(TIncludeValue value) const
{
    return m_run.ImportSettings().IncludeValues.contains(value);
}

bool ImportCommAddress::writesGeneral(const ProfileReadState &state) const
{
    return state.FpiProfile == XmlImport::TProfileImport::piInsert
           || m_run.ImportSettings().UpdateOption == TUpdateOption::uoUpdateGen;
}

QString ImportCommAddress::storedValue(const ElementValues &record) const
{
    QString value = record.value(QStringLiteral("COMMVALUE"));
    const QString type = record.value(QStringLiteral("COMMTYPENO"));
    // Only these two types are normalised. A number that cannot be normalised keeps its original
    // text, and one such as "--" becomes empty, which saveCommunication takes as nothing to write.
    if (type == u"1" || type == u"2") {
        QString formatted;
        QString extra;
        if (PhoneNumberFuncs::NormalizePhoneNumber(m_run.DefaultCountryCode(), m_run.DefaultAreaCode(), value,
                                                   formatted, extra))
            value = formatted;
        if (!hasLetterOrDigit(value))
            value.clear();
    }
    return value;
}

void ImportCommAddress::SaveCommunications(ProfileReadState &state)
{
    if (!state.FlstElementList.isEmpty()) {
        // Read once before the loop; saveCommunication adds to the set, so a second primary record
        // of the same type finds the slot taken.
        QSet<qint64> primaryTypes = m_xml.GetCommTypes(state.profileKey());
        for (const ElementValues &record : std::as_const(state.FlstElementList)) {
            if (!saveCommunication(state, record, primaryTypes)) {
                XmlImport::ReportElementFailure(m_run, state,
                                                QStringLiteral("Communication element [COMMNO=%1] was not Imported")
                                                    .arg(record.value(QStringLiteral("COMMNO"))));
            }
        }
    }
    // Set even when there was no record or some of them failed.
    state.FlstLinkNos.set(QStringLiteral("COMMNO"), XmlImport::ExistsMarker);
    state.FlstElementList.clear();
}

bool ImportCommAddress::saveCommunication(ProfileReadState &state, const ElementValues &record,
                                          QSet<qint64> &primaryTypes)
{
    const QString value = storedValue(record);
    // True also stands for a record deliberately passed over: empty, not included or already
    // stored. Only a failed write answers false and gets reported.
    if (value.isEmpty())
        return true;
    const QString isPrimary = record.value(QStringLiteral("ISPRIMARY"));
    const bool primary = isPrimary == Yes;
    // Primary records belong to the general information, whatever the include values say; the
    // others need ivCommunication.
    const bool taken = primary ? writesGeneral(state) : included(TIncludeValue::ivCommunication);
    if (!taken)
        return true;
    const QString profileNo = state.profileKey();
    const QString passengerName = record.value(QStringLiteral("PASSENGERNAME"));
    // Only a profile that existed before is searched for an equal row, so equal records of a new
    // profile are each written.
    if (state.FpiProfile != XmlImport::TProfileImport::piInsert) {
        const QString passengerNo =
            passengerName.isEmpty() ? QString() : m_xml.FindProfilePassenger(profileNo, passengerName);
        // A record naming a traveler the profile does not have cannot equal a stored one.
        if ((passengerName.isEmpty() || !passengerNo.isEmpty())
            && m_xml.HasCommunication(profileNo, value, isPrimary, passengerNo))
            return true;
    }
    const QString type = record.value(QStringLiteral("COMMTYPENO"));
    const QString description = record.value(QStringLiteral("DESCRIPTION"));
    // The flag is the only part that differs between the writes below.
    const auto insert = [&](const QString &flag) {
        return !InsertCommunication(profileNo, flag, passengerName, description, value, type).isEmpty();
    };
    if (!primary)
        return insert(isPrimary);
    const auto typeNo = TdmXml::WholeNumber(type);
    // A type that is not a whole number has no slot to look up: the record is written as primary
    // and the set stays as it is.
    if (!typeNo || !primaryTypes.contains(*typeNo)) {
        const bool written = insert(Yes);
        // The slot counts as taken only once the row is written, so after a failure a later record
        // of the type can still fill it.
        if (written && typeNo)
            primaryTypes.insert(*typeNo);
        return written;
    }
    // With this option writesGeneral lets primaries through for a new profile only. Of two records
    // flagged "Y" for type 1, the first keeps the slot and the second is stored with "N".
    if (m_run.ImportSettings().UpdateOption == TUpdateOption::uoDoNotUpdateGen)
        return insert(No);
    // The order matters: if ReplaceCommType fails, no second primary is added for the type.
    return m_xml.ReplaceCommType(profileNo, type) && insert(Yes);
}

QString ImportCommAddress::InsertCommunication(const QString &profileNo, const QString &isPrimary,
                                               const QString &passengerName, const QString &description,
                                               const QString &value, const QString &commType)
{
    using namespace ProfilesTables;
    using ImportTables::sqlName;
    try {
        m_inserts.ResetCommunication();
        ImportStatement &insert = *m_inserts.qCommunication();
        const qint64 key = m_xml.GetNextId(QStringLiteral("COMMNO_GENERATOR"));
        insert.bindValue(sqlName(CommunicationCols::CommNo), key);
        insert.bindValue(sqlName(CommunicationCols::Profile_LinkNo), profileNo);
        // An empty flag is stored as null, not as empty text.
        insert.bindValue(sqlName(CommunicationCols::IsPrimary), isPrimary.isEmpty() ? QVariant() : QVariant(isPrimary));
        insert.bindValue(sqlName(CommunicationCols::CommType_LinkNo), commType);
        insert.bindText(sqlName(CommunicationCols::CommValue), value);
        insert.bindText(sqlName(CommunicationCols::Description), description);
        // A name that matches no passenger of the profile leaves the link unbound; the
        // communication is written all the same.
        if (m_run.KspDatabase() && !passengerName.isEmpty()) {
            const QString passengerNo = m_xml.FindProfilePassenger(profileNo, passengerName);
            if (!passengerNo.isEmpty())
                insert.bindValue(sqlName(CommunicationCols::Passenger_LinkNo), passengerNo);
        }
        insert.execute();
        return QString::number(key);
    } catch (const std::exception &) {
        return {};
    }
}

ImportCommAddress::AddressValues ImportCommAddress::AddressOf(const ElementValues &values)
{
    const auto v = [&values](const char *name) { return values.value(QLatin1String(name)); };
    // The values fill AddressValues by position. All members are text, so a changed order would
    // still compile and put values into the wrong columns.
    return {v("ADDRESS1"), v("ADDRESS2"), v("CITY"), v("STATE"), v("ZIP"), v("COUNTRY"), v("APTSUITE"), v("DESCRIPTION")};
}

QString ImportCommAddress::InsertAddress(const QString &profileNo, const AddressValues &address)
{
    using namespace ProfilesTables;
    using ImportTables::sqlName;
    try {
        m_inserts.ResetAddress();
        ImportStatement &insert = *m_inserts.qAddress();
        const qint64 key = m_xml.GetNextId(QStringLiteral("ADDRESSNO_GENERATOR"));
        insert.bindValue(sqlName(AddressCols::AddressNo), key);
        insert.bindValue(sqlName(AddressCols::Profile_LinkNo), profileNo);
        // The pointers refer to the caller's address, which outlives the loop, so no text is
        // copied.
        const std::pair<ColumnName, const QString *> texts[] = {
            {AddressCols::Address1, &address.address1}, {AddressCols::Address2, &address.address2},
            {AddressCols::City, &address.city},         {AddressCols::State, &address.state},
            {AddressCols::Zip, &address.zip},           {AddressCols::Country, &address.country},
            {AddressCols::AptSuite, &address.aptSuite},
        };
        for (const auto &[column, text] : texts)
            insert.bindText(sqlName(column), *text);
        // The description is bound only for this kind of database; elsewhere the column is left
        // out of the binding.
        if (m_run.KspDatabase())
            insert.bindText(sqlName(AddressCols::Description), address.description);
        insert.execute();
        return QString::number(key);
    } catch (const std::exception &) {
        return {};
    }
}

bool ImportCommAddress::InsertAddrInstance(const QString &profileNo, const QString &addrType,
                                           const ElementValues &months, const QString &addressNo)
{
    using namespace ProfilesTables;
    using ImportTables::sqlName;
    try {
        m_inserts.ResetAddrInstance();
        ImportStatement &insert = *m_inserts.qAddrInstance();
        insert.bindValue(sqlName(AddrInstanceCols::Profile_LinkNo), profileNo);
        insert.bindValue(sqlName(AddrInstanceCols::AddrType_LinkNo), addrType);
        insert.bindValue(sqlName(AddrInstanceCols::Address_LinkNo), addressNo);
        for (const char *month : Months) {
            // Only the first character is kept, so "YES" is bound as "Y". Months without a value
            // stay unbound, which is how the default instances, passed with no values, are
            // written.
            const QString flag = months.value(QLatin1String(month)).left(1);
            if (!flag.isEmpty())
                insert.bindValue(QLatin1String(month), flag);
        }
        insert.execute();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void ImportCommAddress::SaveAddress(ProfileReadState &state)
{
    const QString profileNo = state.profileKey();
    QSet<qint64> types = m_xml.GetAddrTypes(profileNo);
    // An address without records leaves this empty. Both type checks then answer false and nothing
    // is written.
    const QString lastTypes = state.FlstElementList.isEmpty()
                                  ? QString()
                                  : state.FlstElementList.last().value(QStringLiteral("ADDRTYPENO"));
    const bool imported = (writesGeneral(state) && HasGeneralAddrType(lastTypes))
                          || (included(TIncludeValue::ivAddress) && HasOtherAddrType(lastTypes));
    if (imported) {
        const AddressValues address = AddressOf(state.FlstElementParent);
        QString addressNo;
        // An equal address of an existing profile is used again, so its instances share one row;
        // for a new profile the search is left out.
        if (state.FpiProfile != XmlImport::TProfileImport::piInsert) {
            using namespace ProfilesTables;
            addressNo = m_xml.FindAddress(profileNo, {{AddressCols::Address1, address.address1},
                                                      {AddressCols::Address2, address.address2},
                                                      {AddressCols::City, address.city},
                                                      {AddressCols::State, address.state},
                                                      {AddressCols::Zip, address.zip},
                                                      {AddressCols::Country, address.country},
                                                      {AddressCols::AptSuite, address.aptSuite},
                                                      {AddressCols::Description, address.description}});
        }
        if (addressNo.isEmpty())
            addressNo = InsertAddress(profileNo, address);
        // Instances link to an address number, so without one there is nothing to write.
        if (!addressNo.isEmpty()) {
            for (const ElementValues &record : std::as_const(state.FlstElementList)) {
                if (!saveInstance(state, record, addressNo, types)) {
                    XmlImport::ReportElementFailure(
                        m_run, state,
                        QStringLiteral("Address element [ADDRESSNO=%1, ADDRTYPENO=%2] was not Imported")
                            .arg(addressNo, record.value(QStringLiteral("ADDRTYPENO"))));
                }
            }
        }
    }
    // Cleared also when the address was not taken, or its values would mix with those of the next
    // one.
    state.FlstElementParent.clear();
    state.FlstElementList.clear();
}

bool ImportCommAddress::saveInstance(ProfileReadState &state, const ElementValues &record, const QString &addressNo,
                                     QSet<qint64> &types)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    const bool inserted = state.FpiProfile == XmlImport::TProfileImport::piInsert;
    const bool updateGen = settings.UpdateOption == TUpdateOption::uoUpdateGen;
    const QString profileNo = state.profileKey();
    bool done = true;
    for (const QString &type : typeItems(record.value(QStringLiteral("ADDRTYPENO")))) {
        // An empty item names no type to write and counts as done.
        if (type.isEmpty()) {
            done = true;
            continue;
        }
        const auto typeNo = TdmXml::WholeNumber(type);
        // A type holds one instance, so the stored one is deleted before the new one goes in, and
        // a failed delete prevents the insert. The set needs no change, as the type was already in
        // it.
        if (typeNo && types.contains(*typeNo)) {
            // The stored instance stays unless the general information is updated.
            if (!updateGen)
                done = true;
            else
                done = m_xml.DeleteAddrInstance(profileNo, type) && InsertAddrInstance(profileNo, type, record, addressNo);
            continue;
        }
        // Reached for types the profile does not hold yet. When an existing profile is updated
        // with its general values but without ivAddress, a list "2,4" writes 2 and skips 4.
        const bool skipped = !inserted && settings.ImportOption == TImportOption::ioUpdate
                             && !included(TIncludeValue::ivAddress) && !(updateGen && isGeneralType(type));
        if (skipped) {
            done = true;
            continue;
        }
        done = InsertAddrInstance(profileNo, type, record, addressNo);
        // Remembered so that a later record naming the same type takes the branch for a held type
        // instead of adding a second instance.
        if (done && typeNo)
            types.insert(*typeNo);
    }
    return done;
}

void ImportCommAddress::EnsureDefaultAddressInstances(ProfileReadState &state)
{
    const QString profileNo = state.profileKey();
    if (profileNo.isEmpty())
        return;
    // The address of type 1 is the base: types 2 and 3 are linked to the same row, not to copies
    // of it.
    QString addressNo = m_xml.FindAddrInstanceAddress(profileNo, QStringLiteral("1"));
    if (addressNo.isEmpty()) {
        // With no instance of type 1, an address of empty texts is made to carry the defaults.
        // This happens for an existing profile too.
        addressNo = InsertAddress(profileNo, {});
        if (addressNo.isEmpty() || !InsertAddrInstance(profileNo, QStringLiteral("1"), {}, addressNo))
            return;
    } else if (state.ProfAction.Action != XmlImport::TRecordAction::raInserted) {
        // A profile that already had type 1 and was not inserted by this import keeps its
        // instances unchanged.
        return;
    }
    // Read after type 1 is settled; only the missing ones of 2 and 3 are added, and a failure here
    // is not reported.
    const QSet<qint64> types = m_xml.GetAddrTypes(profileNo);
    for (const qint64 type : {2, 3}) {
        if (!types.contains(type))
            InsertAddrInstance(profileNo, QString::number(type), {}, addressNo);
    }
}
