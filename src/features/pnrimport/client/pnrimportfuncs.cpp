#include "features/pnrimport/client/pnrimportfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrimport/server/teskarcodes.h"
#include "features/profiles/server/profilescolumns.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/server/rescardscolumns.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <array>

namespace PassengerCols = ProfilesTables::PassengerCols;
namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;

namespace PNRImportFuncs {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PNRImportFuncs", text);
}

QString upperText(const DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asString().toUpper();
}

QString initialOf(const QString &text)
{
    return text.left(1);
}

} // namespace

QString RemoveTrailingTitle(const QString &text)
{
    return TeskarCodes::StripNameTitle(text);
}

QString CleanPhoneNumber(const QString &text)
{
    QString kept;
    for (QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u' ' || c == u'(' || c == u')' || c == u'+')
            kept += c;
    }
    return kept;
}

QString ClassOfServiceText(const QString &code)
{
    return TeskarCodes::CabinClass(code);
}

void SetCarTypeTexts(const QString &code, TPnrProvider &provider)
{
    TeskarCodes::SetCarType(code, provider);
}

void SetHotelRoomTexts(const QString &code, TPnrProvider &provider)
{
    if (!code.isEmpty())
        TeskarCodes::SetRoomType(code, provider);
}

int MonthFromAbbreviation(const QString &text)
{
    static const std::array<const char *, 12> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString month = text.trimmed().toUpper();
    for (size_t i = 0; i < months.size(); ++i) {
        if (month == QLatin1String(months[i]))
            return int(i) + 1;
    }
    throw Exception(tr("M is not valid"));
}

QString TaxCodeList(const QString &codes)
{
    return codes.endsWith(u',') ? codes : codes + u',';
}

void InitVendorInfo(TVendorInfo &info, int resType, int commission)
{
    info.ClearFields(1);
    info.VendorComm = commission;
    info.ResType = resType;
    info.TidewireNo = 0;
    info.AddressList.clear();
    info.CommList.clear();
}

void AddProviderAddressToVendorInfo(TVendorInfo &info, const TPnrProvider &provider)
{
    TAddress &address = info.AddressList.add();
    address.Address1 = provider.AddrLine1;
    address.Address2 = provider.AddrLine2;
    address.City = provider.AddrCity;
    address.State = provider.AddrState;
    address.Zip = provider.AddrZip;
    address.Country = provider.AddrCountry;
    address.AddrInstanceList.add().AddrType = 1;
    if (!provider.Phone.trimmed().isEmpty()) {
        TCommunication &phone = info.CommList.add();
        phone.CommType = 2;
        phone.CommValue = provider.Phone;
        phone.CommValueFormatted = provider.PhoneFormatted;
    }
    if (!provider.Fax.trimmed().isEmpty()) {
        TCommunication &fax = info.CommList.add();
        fax.CommType = 1;
        fax.CommValue = provider.Fax;
    }
}

void ApplyVendorToProvider(const TVendorInfo &info, TPnrProvider &provider, const TNewRescardDefaults &defaults)
{
    bool print = false;
    switch (info.ResType) {
    case 1: print = defaults.PrintItinAddrHotel; break;
    case 2: print = defaults.PrintItinAddrCar; break;
    case 4: print = defaults.PrintItinAddrIns; break;
    case 5: print = defaults.PrintItinAddrMisc; break;
    case 7: print = defaults.PrintItinAddrTour; break;
    case 9: print = defaults.PrintItinAddrTrans; break;
    default: break;
    }
    provider.PrintProvAddr = print ? QStringLiteral("Y") : QStringLiteral("N");
    for (const QString *part : {&provider.AddrLine1, &provider.AddrLine2, &provider.AddrCity, &provider.AddrState,
                                &provider.AddrZip, &provider.AddrCountry}) {
        if (!part->isEmpty())
            return;
    }
    for (const TAddress &address : info.AddressList) {
        bool billing = false;
        for (const TAddrInstance &instance : address.AddrInstanceList)
            billing = billing || instance.AddrType == 1;
        if (!billing)
            continue;
        provider.AddrLine1 = address.Address1;
        provider.AddrLine2 = address.Address2;
        provider.AddrCity = address.City;
        provider.AddrState = address.State;
        provider.AddrZip = address.Zip;
        provider.AddrCountry = address.Country;
        break;
    }
    for (const TCommunication &comm : info.CommList) {
        if (!comm.IsPrimary)
            continue;
        if (comm.CommType == 2)
            provider.Phone = comm.CommValue;
        else if (comm.CommType == 1)
            provider.Fax = comm.CommValue;
    }
}

void AddProviderSegment(TPnrProvider &provider)
{
    // The times are the airport's or hotel's own clock: held as Qt::UTC fields, the workstation's zone neither
    // moves a time that its own spring-forward gap skips nor is looked up for every segment.
    const auto wallClock = [](const QDate &date, const QTime &time) {
        return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
    };
    TPnrSegment &segment = provider.Segments.add();
    segment.StartDateTime = wallClock(provider.StartDate, provider.StartTime);
    segment.EndDateTime = wallClock(provider.EndDate, provider.EndTime);
}

qint64 FindResPassengerNo(DataSet &resPass, const QString &firstName, const QString &lastName)
{
    const QString first = firstName.toUpper();
    const QString last = lastName.toUpper();
    const auto matchesOneOf = [&first](std::initializer_list<QString> forms) {
        for (const QString &form : forms) {
            if (form == first)
                return true;
        }
        return false;
    };
    for (resPass.first(); !resPass.eof(); resPass.next()) {
        // The linked traveler's names first, then the res card passenger's own.
        if (upperText(resPass, PassengerCols::LastName) == last) {
            const QString given = upperText(resPass, PassengerCols::FirstName);
            const QString title = upperText(resPass, PassengerCols::CourtesyTitle);
            const QString middle = initialOf(upperText(resPass, PassengerCols::MiddleInit));
            if (matchesOneOf({given + u' ' + title + u' ' + middle, given + u' ' + title, given + u' ' + middle, given}))
                return resPass.fieldByName(RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt();
        }
        if (upperText(resPass, RescardPassengersCols::PASSLASTNAME) == last) {
            const QString given = upperText(resPass, RescardPassengersCols::PASSFIRSTNAME);
            const QString middle = upperText(resPass, RescardPassengersCols::MIDDLENAME);
            if (matchesOneOf({given + u' ' + initialOf(middle), given + u' ' + middle, given}))
                return resPass.fieldByName(RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt();
        }
    }
    return -1;
}

bool DecimalToScaled(const QString &text, DecimalRounding rounding, qint64 &value, int places)
{
    const QString t = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < t.size() && (t[at] == u'-' || t[at] == u'+'))
        negative = t[at++] == u'-';
    // No money the program keeps comes near a billion; bigger texts are not amounts.
    constexpr qint64 Limit = 1000000000000000LL;
    qint64 whole = 0;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    int nextDigit = -1; // the first digit past the places kept
    for (; at < t.size(); ++at) {
        const QChar c = t[at];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        ++digits;
        const int d = c.unicode() - u'0';
        if (point && fraction >= places) {
            if (nextDigit < 0)
                nextDigit = d;
            continue;
        }
        if (whole > Limit)
            return false;
        whole = whole * 10 + d;
        if (point)
            ++fraction;
    }
    if (digits == 0)
        return false;
    for (; fraction < places; ++fraction)
        whole *= 10;
    if (rounding == DecimalRounding::HalfAwayFromZero && nextDigit >= 5)
        ++whole;
    qint64 largest = 1000000000;
    for (int p = 0; p < places; ++p)
        largest *= 10;
    if (whole > largest)
        return false;
    value = negative ? -whole : whole;
    return true;
}

qint64 HundredthsOrZero(const QString &text, DecimalRounding rounding)
{
    qint64 value = 0;
    return DecimalToScaled(text, rounding, value) ? value : 0;
}

QString Columns(const QString &line, int from, int count)
{
    if (from < 1 || count <= 0 || from > line.size())
        return {};
    return line.mid(from - 1, count);
}


} // namespace PNRImportFuncs
