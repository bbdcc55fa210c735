/*
 * Writes new values into the data sets of a loaded profile and answers whether the profile counts
 * as changed. A setter first checks that the profile type or the wanted row fits and answers false
 * if not, before it edits anything. Many of them depend on the cursor that a search or loop has
 * just placed. The marketing choices are numbered so that parity gives Yes or No and size gives
 * the reach, and the list of choice texts follows the same order.
 */
#include "features/admin/client/profilesetvalue.h"

#include "features/admin/client/phonecodes.h"
#include "features/admin/client/profilerows.h"

#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

#include <QRegularExpression>

namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfMoreFieldCols = ProfilesTables::ProfMoreFieldCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;
namespace TravelCatCols = ProfilesTables::ProfileTravelCategoryCols;

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

bool isTravelerTable(const QString &table)
{
    return table.compare(u"PROFILEPASSENGER", Qt::CaseInsensitive) == 0
           || table.compare(u"PASSENGER", Qt::CaseInsensitive) == 0;
}

bool isMoreFieldType(const QString &type)
{
    return type == u"I" || type == u"C" || type == u"A";
}

/// The PCC rule: an empty value clears a PCC, a value is written only where there is none.
bool setPcc(DataSet &row, Field &pcc, const QString &wanted)
{
    // With an empty wanted value there must be a PCC to clear; with a filled one there must be
    // none yet. An existing PCC is therefore never overwritten by another.
    const bool present = !pcc.asString().trimmed().isEmpty();
    if (wanted.isEmpty() ? !present : present)
        return false;
    ProfileRows::Edit(row);
    if (wanted.isEmpty())
        pcc.clear();
    else
        pcc.setAsString(wanted);
    return true;
}

/// Sets PERMITMARKET of the current row of `rows` to `value`.
void permit(DataSet &rows, const QString &value)
{
    ProfileRows::Edit(rows);
    rows.fieldByName(CommunicationCols::PermitMarket).setAsString(value);
    rows.post();
}

bool permitCommunications(TdmProfileClient &profile, int commType, int choice, const QString &value)
{
    // Choices 0 and 1 reach primary rows, 2 and 3 all of the profile's own rows, 4 and 5 also
    // those of the travelers.
    const bool primaryOnly = choice <= 1;
    bool changed = false;
    DataSet &own = profile.dsProfileCommun();
    for (own.first(); !own.eof(); own.next()) {
        // A row that carries a traveler name belongs to a traveler and is passed over here; a
        // result without that column has no such test.
        const Field *traveler = own.findField(QStringLiteral("TravelerName"));
        if ((primaryOnly && own.fieldByName(CommunicationCols::IsPrimary).asString() != Yes)
            || own.fieldByName(CommunicationCols::PermitMarket).asString() == value
            || own.fieldByName(CommunicationCols::CommType_LinkNo).asInteger() != commType
            || (traveler && !traveler->isNull()))
            continue;
        permit(own, value);
        changed = true;
    }
    // The travelers are visited for choices 4 and 5, and for a primary choice that changed none of
    // the profile's own rows. Choices 2 and 3 end here.
    if (!(choice >= 4 || (primaryOnly && !changed)))
        return changed;
    DataSet &travelers = profile.dsPassenger();
    DataSet &comms = profile.dsPassCommun();
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        if (primaryOnly && travelers.fieldByName(ProfilePassengerCols::IsPrimary).asString() != Yes)
            continue;
        for (comms.first(); !comms.eof(); comms.next()) {
            if ((primaryOnly && comms.fieldByName(CommunicationCols::IsPrimary).asString() != Yes)
                || comms.fieldByName(CommunicationCols::CommType_LinkNo).asInteger() != commType
                || comms.fieldByName(CommunicationCols::PermitMarket).asString() == value)
                continue;
            permit(comms, value);
            changed = true;
            // A primary choice stops at the first traveler row it changes, while choices 4 and 5
            // go on through them all.
            if (primaryOnly)
                return true;
        }
    }
    return changed;
}

bool permitAddresses(TdmProfileClient &profile, int choice, const QString &value)
{
    bool changed = false;
    DataSet &addresses = profile.dsAddress();
    DataSet &instances = profile.dsAddrInstance();
    for (addresses.first(); !addresses.eof(); addresses.next()) {
        for (instances.first(); !instances.eof(); instances.next()) {
            // Choices 0 and 1 take only addresses with an instance of type 1, the others take an
            // instance of any type. An address without instances is never reached.
            const bool qualifies =
                choice >= 2 || instances.fieldByName(AddrInstanceCols::AddrType_LinkNo).asInteger() == 1;
            // The value test also stops a second write when one address has several qualifying
            // instances.
            if (!qualifies || addresses.fieldByName(AddressCols::PermitMarket).asString() == value)
                continue;
            ProfileRows::Edit(addresses);
            addresses.fieldByName(AddressCols::PermitMarket).setAsString(value);
            addresses.post();
            changed = true;
        }
    }
    return changed;
}

} // namespace

namespace ProfileSetValue {

bool SetProfOrTravelerField(TdmProfileClient &profile, const RecordStep &step, const QString &table,
                            const QString &field, const QVariant &value, qint64 privateLabelNo)
{
    DataSet &main = profile.GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty())
        return false;
    // The profile row is the target unless the column belongs to a traveler table.
    DataSet *target = &main;
    if (isTravelerTable(table)) {
        target = &profile.dsPassenger();
        // A step without a traveler, or one whose traveler is not in this profile, is refused, so
        // the value cannot land on whichever traveler happens to be current.
        if (step.travelerKey == 0
            || !target->locate(QString(PassengerCols::PassengerNo), {QVariant(step.travelerKey)}))
            return false;
    }
    if (field.compare(ProfileCols::Rate1, Qt::CaseInsensitive) == 0 && ProfileRows::TypeOf(profile) != u"V")
        return false;
    Field &column = target->fieldByName(field);
    // This branch comes before the validity test below, so an invalid value, whose text is empty,
    // clears the PCC.
    if (field.compare(ProfileCols::PCC, Qt::CaseInsensitive) == 0)
        return setPcc(*target, column, value.toString().trimmed());
    // Invalid and null differ here: an invalid value leaves the column alone, a null one reaches
    // clear() below.
    if (!value.isValid())
        return false;
    ProfileRows::Edit(*target);
    // The segment and its private label number are written in the same edit, so they are posted
    // together.
    if (field.compare(ProfileCols::Seg_LinkNo2, Qt::CaseInsensitive) == 0)
        target->fieldByName(ProfileCols::PrivLabel_LinkNo2).setAsLargeInt(privateLabelNo);
    if (value.isNull())
        column.clear();
    else if (value.typeId() == QMetaType::LongLong)
        column.setAsLargeInt(value.toLongLong());
    else
        column.setValue(value);
    target->post();
    return true;
}

bool SetProfMoreField(TdmProfileClient &profile, int category, const QString &value)
{
    if (!isMoreFieldType(ProfileRows::TypeOf(profile)))
        return false;
    DataSet &fields = profile.dsMoreFields();
    // An existing row of the category is edited; otherwise a new one is appended and given its
    // category, so a category that has a row does not get a second one.
    if (fields.locate(QString(ProfMoreFieldCols::MoreFieldCat_LinkNo), {QVariant(category)})) {
        fields.edit();
    } else {
        fields.append();
        fields.fieldByName(ProfMoreFieldCols::MoreFieldCat_LinkNo).setAsInteger(category);
    }
    fields.fieldByName(ProfMoreFieldCols::FieldValue).setAsString(value);
    fields.post();
    return true;
}

bool SetProfAddressField(TdmProfileClient &profile, int addressType, const QString &field, const QString &value)
{
    // On success the addresses stand on the row that is edited below.
    if (!ProfileRows::FindAddressOfType(profile, addressType))
        return false;
    DataSet &addresses = profile.dsAddress();
    ProfileRows::Edit(addresses);
    addresses.fieldByName(field).setAsString(value);
    addresses.post();
    return true;
}

bool SetPrimaryPhoneCode(TdmProfileClient &profile, int commType, bool countryCode, const QString &code)
{
    DataSet &comms = profile.dsProfileCommun();
    // Only the first row that passes the tests is changed, because the loop returns after its
    // post. The answer is true even if the new number equals the old one.
    for (comms.first(); !comms.eof(); comms.next()) {
        if (comms.fieldByName(CommunicationCols::IsPrimary).asString() != Yes
            || comms.fieldByName(CommunicationCols::CommType_LinkNo).asInteger() != commType)
            continue;
        const Field *traveler = comms.findField(QStringLiteral("TravelerName"));
        if (traveler && !traveler->isNull())
            continue;
        Field &number = comms.fieldByName(CommunicationCols::CommValue);
        const QString old = number.asString();
        ProfileRows::Edit(comms);
        number.setAsString(countryCode ? PhoneCodes::ReplaceCountryCode(old, code)
                                       : PhoneCodes::ReplaceAreaCode(old, code));
        comms.post();
        return true;
    }
    return false;
}

bool SetMarketingPermission(TdmProfileClient &profile, int commType, int choice)
{
    // Even choices mean Yes and odd ones No: choice 4 writes "Y", choice 5 writes "N".
    const QString value = choice % 2 == 0 ? Yes : No;
    return commType == 0 ? permitAddresses(profile, choice, value)
                         : permitCommunications(profile, commType, choice, value);
}

bool SetVendorTravelCategories(TdmProfileClient &profile, const QList<bool> &checked)
{
    if (ProfileRows::TypeOf(profile) != u"V")
        return false;
    const qint64 key = profile.GetMainQueryDataset().fieldByName(ProfileCols::ProfileNo).asLargeInt();
    // Remembers which checked categories already have a row, so the second loop adds only the
    // others.
    QList<bool> present(checked.size(), false);
    DataSet &rows = profile.dsProfTravelCats();
    rows.first();
    // With categories 1 and 3 checked and rows for 2 and 3, the row of 2 is deleted, the row of 3
    // is kept and a row for 1 is appended afterwards.
    while (!rows.eof()) {
        const int category = rows.fieldByName(TravelCatCols::TravelCategory_LinkNo).asInteger();
        const int position = category - 1;
        // A category beyond the checked list has no box to decide about it, so its row is kept.
        if (position < 0 || position >= checked.size()) {
            rows.next();
        } else if (!checked.at(position)) {
            // No next() follows, because the row after the deleted one becomes the current row.
            rows.deleteRow();
        } else {
            present[position] = true;
            rows.next();
        }
    }
    for (int i = 0; i < checked.size(); ++i) {
        if (!checked.at(i) || present.at(i))
            continue;
        rows.append();
        rows.fieldByName(TravelCatCols::Profile_LinkNo).setAsLargeInt(key);
        rows.fieldByName(TravelCatCols::TravelCategory_LinkNo).setAsInteger(i + 1);
        rows.post();
    }
    // A vendor counts as changed even when its rows already matched.
    return true;
}

QStringList PermitMarkItems(const QString &kind, bool withTravelers)
{
    QStringList items;
    // An item's position in the list equals the choice number of SetMarketingPermission(), so
    // neither the order of the groups nor Yes before No may change. The traveler group comes last,
    // so leaving it out gives four items and keeps the numbers of the others.
    for (const QString &who : {QStringLiteral("Primary "), QStringLiteral("All Profile "),
                               QStringLiteral("All Profile and Traveler ")}) {
        if (who.contains(u"Traveler") && !withTravelers)
            break;
        items << who + kind + QStringLiteral(" set to - Yes") << who + kind + QStringLiteral(" set to - No");
    }
    return items;
}

std::optional<qint64> HundredthsOf(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^(-?)(\\d*)(?:[.,](\\d{0,2}))?$"));
    const QRegularExpressionMatch match = amount.match(text.trimmed());
    // The pattern lets either side of the separator be empty, so this test refuses a text without
    // a digit, such as "-" or ".". "12." and ".5" both pass.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    bool ok = true;
    const qint64 whole = match.captured(2).isEmpty() ? 0 : match.captured(2).toLongLong(&ok);
    // The conversion fails on a number too long for 64 bits, and the limit of ten digits keeps the
    // multiplication by 100 below from overflowing.
    if (!ok || whole > 9'999'999'999LL)
        return std::nullopt;
    // Padding makes one decimal count as tenths: "5" becomes "500", cut to "50", and no decimals
    // give "00". "12.5" so yields 12 * 100 + 50 = 1250.
    const qint64 cents = (match.captured(3) + QStringLiteral("00")).left(2).toLongLong();
    const qint64 total = whole * 100 + cents;
    // The sign is captured apart from the digits because a whole part of 0 cannot carry it: "-0.5"
    // yields -50.
    return match.captured(1).isEmpty() ? total : -total;
}

} // namespace ProfileSetValue
