/*
 * Builds one data-file line from the profile's loaded datasets. The branch, interface ID and
 * number come first, then, if chosen, the names, one address and the primary communications, and
 * last the marketing codes sorted into their fields. The helpers find a row by moving a dataset's
 * cursor, so the address is read from where findAddressUsedAs left it, and the datasets searched
 * are not put back on their old row.
 */
#include "features/reports/client/handoffprofilerow.h"

#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

namespace ProfileCols = ProfilesTables::ProfileCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;

namespace {

// Must equal the number HandoffDataFile::addressTypeFor gives for the secondary address, or the
// month test and the address read after it would look for different uses.
constexpr int SecondaryAddressType = 4;
constexpr int PhoneCommType = 2;
constexpr int EmailCommType = 3;
constexpr int FaxCommType = 1;

/// Moves `profile`'s address cursor to the first address used as `addressType`; false when none is.
bool findAddressUsedAs(TdmProfileClient &profile, int addressType, const QString &monthColumn = {})
{
    DataSet &addresses = profile.dsAddress();
    DataSet &uses = profile.dsAddrInstance();
    if (!addresses.isActive())
        return false;
    for (addresses.first(); !addresses.eof(); addresses.next()) {
        for (uses.first(); !uses.eof(); uses.next()) {
            if (uses.fieldByName(AddrInstanceCols::AddrType_LinkNo).asInteger() != addressType)
                continue;
            // Returning from inside both loops leaves the address cursor on the match for the
            // caller to read. With a month column, a use counts only when that column is not
            // blank.
            if (monthColumn.isEmpty() || !uses.fieldByName(monthColumn).asString().trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

/// The value of the profile's own primary communication of `commType`; empty when it has none.
QString primaryCommValue(TdmProfileClient &profile, int commType)
{
    DataSet &comms = profile.dsProfileCommun();
    if (!comms.isActive())
        return {};
    for (comms.first(); !comms.eof(); comms.next()) {
        // The first match wins, and the flag must be exactly "Y".
        if (comms.fieldByName(CommunicationCols::CommType_LinkNo).asInteger() == commType
            && comms.fieldByName(CommunicationCols::IsPrimary).asString() == u'Y')
            return comms.fieldByName(CommunicationCols::CommValue).asString();
    }
    return {};
}

QString textOf(DataSet &row, const QString &field)
{
    return row.fieldByName(field).asString();
}

} // namespace

HandoffProfileRow HandoffRowOfProfile(TdmProfileClient &profile, const HandoffLineChoices &choices,
                                      const HandoffLookups &lookups)
{
    DataSet &main = profile.GetMainQueryDataset();
    HandoffProfileRow row;
    const Field &branch = main.fieldByName(ProfileCols::Branch_LinkNo);
    // A profile without a branch skips the lookup; the empty ID then makes branchIdFor take the
    // default.
    const QString branchId = branch.isNull() ? QString() : lookups.branchIdOf(branch.asLargeInt());
    row.branchId = HandoffDataFile::branchIdFor(branchId, choices.defaultBranchId);
    row.interfaceId = textOf(main, ProfileCols::InterfaceID);
    row.profileNo = main.fieldByName(ProfileCols::ProfileNo).asLargeInt();

    if (choices.includeProfileInfo) {
        auto &info = row.profileInfo;
        info[0] = textOf(main, ProfileCols::CourtesyTitle);
        info[1] = textOf(main, ProfileCols::FirstName);
        info[2] = textOf(main, ProfileCols::LastName);
        info[3] = textOf(main, ProfileCols::Salutation);
        // The month matters only to choice 0, so the other choices skip this search.
        const bool secondaryInMonth = choices.addressChoice == 0
            && findAddressUsedAs(profile, SecondaryAddressType, choices.monthColumn);
        const int addressType = HandoffDataFile::addressTypeFor(choices.addressChoice, secondaryInMonth);
        // This search sets the cursor for the fields read below; if no address has the use,
        // info[4] to info[10] stay empty.
        if (findAddressUsedAs(profile, addressType)) {
            DataSet &address = profile.dsAddress();
            int i = 4;
            for (const QString &field : {QString(AddressCols::Address1), QString(AddressCols::Address2),
                                         QString(AddressCols::AptSuite), QString(AddressCols::City),
                                         QString(AddressCols::State), QString(AddressCols::Zip),
                                         QString(AddressCols::Country)})
                info[i++] = textOf(address, field);
        }
        // The places follow headerColumns (phone, e-mail, fax), not the order of the type numbers.
        info[11] = primaryCommValue(profile, PhoneCommType);
        info[12] = primaryCommValue(profile, EmailCommType);
        info[13] = primaryCommValue(profile, FaxCommType);
    }

    // The codes are gathered once and then filtered for each of the seven fields; without an
    // active dataset those fields are all empty.
    QList<QPair<qint64, QString>> codes;
    DataSet &marketing = profile.dsMarketing();
    if (marketing.isActive()) {
        for (marketing.first(); !marketing.eof(); marketing.next())
            codes.append({marketing.fieldByName(QStringLiteral("CATEGORY_LINKNO")).asLargeInt(),
                          lookups.codeValueOf(marketing.fieldByName(QStringLiteral("CODE_LINKNO")).asLargeInt())});
    }
    for (int i = 0; i < HandoffProfileRow::MarketingCount; ++i)
        row.marketing[i] = HandoffDataFile::marketingField(codes, choices.categories[i], choices.subDelimiter);
    return row;
}
