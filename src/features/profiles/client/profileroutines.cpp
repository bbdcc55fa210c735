/*
 * Checks, encodes, decodes and stores partial dates, and picks the tab set of a profile type. The
 * functions share no state. ValidateSpecialDate throws on bad input, while EncodeSpecialDate turns
 * the same input into stored text without complaint. SaveSpecialDate encodes but does not
 * validate, so a caller that wants bad input refused validates first. DecodeSpecialDate turns the
 * stored text back into entry values.
 */
#include "features/profiles/client/profileroutines.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QDate>

namespace ProfileRoutines {

namespace {

const QString SpecialDateNoField = QStringLiteral("SPECIALDATENO");
const QString TypeField = ProfilesTables::SpecialDateCols::SpecialDateType_LinkNo;
const QString MonthDayField = QStringLiteral("MONTHDAY");
const QString YearMonthDayField = QStringLiteral("YEARMONTHDAY");

bool specialDateValid(int month, const QString &dayText, const QString &yearText)
{
    bool ok = true;
    const int year = yearText.isEmpty() ? 0 : yearText.toInt(&ok);
    if (!ok)
        return false;
    bool valid = month < 13 && year >= 0;
    // Without a day only the ranges of month and year count, so month 3 alone passes, and so does
    // wholly empty input.
    if (dayText.isEmpty())
        return valid;
    const int day = dayText.toInt(&ok);
    if (!ok)
        return false;
    valid = valid && day > 0;
    const bool yearGiven = !yearText.isEmpty();
    // A day without a month is accepted only beside a year. Returning here also keeps month 0 away
    // from QDate, which would refuse it.
    if (month <= 0)
        return valid && yearGiven;
    switch (month) {
    case 2:
        valid = valid && day < (yearGiven ? 30 : 29);
        break;
    case 4:
    case 6:
    case 9:
    case 11:
        valid = valid && day <= 30;
        break;
    default:
        valid = valid && day < 32;
        break;
    }
    // With a year the calendar settles the leap day that the switch lets through: 29 February
    // passes for 2024 and fails for 2023.
    if (valid && yearGiven)
        valid = QDate(year, month, day).isValid();
    return valid;
}

} // namespace

void ValidateSpecialDate(int month, const QString &dayText, const QString &yearText)
{
    if (!specialDateValid(month, dayText, yearText))
        throw Exception(QStringLiteral("Invalid special date."));
}

EncodedSpecialDate EncodeSpecialDate(int month, const QString &dayText, const QString &yearText)
{
    EncodedSpecialDate encoded;
    if (month <= 0 && yearText.isEmpty())
        return encoded;
    const QString unknown = QStringLiteral("??");
    encoded.monthDay = month > 0 ? QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) : unknown;
    encoded.monthDay += (dayText.size() == 1 || dayText.size() == 2) && StringFuncs::IsAllDigits(dayText)
                            ? StringFuncs::PadLeft(dayText, QLatin1Char('0'), 2)
                            : unknown;
    // A short year is padded, not moved into a century: "85" is stored as 0085.
    if (!yearText.isEmpty() && yearText.size() <= 4 && StringFuncs::IsAllDigits(yearText))
        encoded.yearMonthDay = StringFuncs::PadLeft(yearText, QLatin1Char('0'), 4) + encoded.monthDay;
    return encoded;
}

DecodedSpecialDate DecodeSpecialDate(const QString &monthDay, const QString &yearMonthDay)
{
    DecodedSpecialDate decoded;
    bool ok = false;
    const int month = monthDay.left(2).toInt(&ok);
    decoded.month = ok ? month : 0;
    const QString day = monthDay.mid(2, 2);
    if (!day.isEmpty() && StringFuncs::IsAllDigits(day))
        decoded.dayText = day;
    if (!yearMonthDay.isEmpty())
        decoded.yearText = StringFuncs::PadLeft(yearMonthDay.left(4), QLatin1Char('0'), 4);
    return decoded;
}

void SaveSpecialDate(DataSet &dataSet, int month, const QString &dayText, qint64 specialDateNo, qint64 typeNo,
                     const QString &yearText)
{
    // When the row is found the cursor stands on it, and the edit or deleteRow below acts on that
    // row.
    const bool found = dataSet.isActive() && !dataSet.isEmpty()
                       && dataSet.locate(SpecialDateNoField, {QVariant(specialDateNo)});
    const EncodedSpecialDate encoded = EncodeSpecialDate(month, dayText, yearText);
    const bool dated = month > 0 || !yearText.isEmpty();
    // Type number 0 counts as a type; only negative numbers mean none.
    const bool typed = typeNo > -1;
    const bool blank = month <= 0 && dayText.isEmpty() && yearText.isEmpty();

    bool changeNeeded = (dated && !found) || typed;
    if (found) {
        // A found row also needs work when its stored date differs, when its date was blanked, or
        // when it holds a type that may have to be cleared. Saving an unchanged date on an untyped
        // row therefore leaves the data set unmodified.
        changeNeeded = changeNeeded
                       || (dated
                           && (dataSet.fieldByName(MonthDayField).asString() != encoded.monthDay
                               || dataSet.fieldByName(YearMonthDayField).asString() != encoded.yearMonthDay))
                       || (blank && !dataSet.fieldByName(MonthDayField).asString().isEmpty())
                       || !dataSet.fieldByName(TypeField).asString().isEmpty();
    }
    if (!changeNeeded)
        return;
    if (found && encoded.monthDay.isEmpty() && encoded.yearMonthDay.isEmpty() && !typed) {
        dataSet.deleteRow();
        return;
    }
    if (encoded.monthDay.isEmpty() && encoded.yearMonthDay.isEmpty() && !typed)
        return;
    if (found)
        dataSet.edit();
    else
        dataSet.append();
    for (const auto &[field, value] : {std::pair{&MonthDayField, &encoded.monthDay},
                                       std::pair{&YearMonthDayField, &encoded.yearMonthDay}}) {
        // An undated row that gets this far has a type, since the returns above caught the others.
        if (dated)
            dataSet.fieldByName(*field).setAsString(*value);
        else
            dataSet.fieldByName(*field).clear();
    }
    if (typed)
        dataSet.fieldByName(TypeField).setAsLargeInt(typeNo);
    else
        dataSet.fieldByName(TypeField).clear();
    dataSet.post();
}

ProfileTabTypes ProfileTypeTabs(const QString &profileType, bool partnerSegmentAllowed)
{
    ProfileTabTypes tabs;
    // Only the first letter counts, and its case matters: "v" falls to the default. Empty text
    // switches on 0, so at(0) is not called on an empty string.
    switch (profileType.isEmpty() ? 0 : profileType.at(0).unicode()) {
    case 'I':
    case 'L':
        tabs = DefaultIndividualProfileTabs;
        break;
    case 'C':
        tabs = DefaultCommercialProfileTabs;
        break;
    case 'V':
        tabs = DefaultVendorProfileTabs;
        break;
    case 'S':
        tabs = DefaultServiceProviderProfileTabs;
        break;
    case 'A':
        tabs = DefaultAgentProfileTabs;
        break;
    case 'O':
        tabs = DefaultOtherProfileTabs;
        break;
    default:
        break;
    }
    if (!partnerSegmentAllowed)
        tabs.remove(ProfileTabType::ptLumrSeg);
    return tabs;
}

} // namespace ProfileRoutines
