/*
 * Works out the derived values of a PNR booking before it goes into a res card. The parsing and
 * commission methods write their results straight into the fields of their own object and return
 * nothing. Input without usable content mostly leaves those fields alone. The commission setters
 * read the base amount, so Base or TotalBase has to be filled before they are called.
 */
#include "features/rescards/model/pnr/tpnrrescard.h"

#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "util/lettercase.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TPnrRescard", text);
}

// Leading zeros pass (02134), but letters, a hyphen or a number beyond the int range fail, so
// 02134-1234 is not whole.
bool isWholeNumber(const QString &word)
{
    bool ok = false;
    word.toInt(&ok, 10);
    return ok;
}

} // namespace

QString pnrStatusQuoted()
{
    return tr("Quoted");
}

QString pnrStatusConfirmed()
{
    return tr("Confirmed");
}

QString pnrStatusCancelled()
{
    return tr("Cancelled");
}

QString ProperCaseName(const QString &text)
{
    return LetterCase::PersonName(text);
}

QString TPnrPassenger::GetNameNumber() const
{
    return QString::number(FNameNo) + u'.' + QString::number(LNameNo);
}

QString TPnrPassengerList::GetNameNumberOfPassenger(const QString &PassengerName) const
{
    // Exactly one blank joins the names, so a passenger without a first name matches only "SMITH "
    // with its trailing blank.
    for (const TPnrPassenger &passenger : *this) {
        if (QString::compare(passenger.LastName + u' ' + passenger.FirstName, PassengerName,
                             Qt::CaseInsensitive)
            == 0)
            return passenger.GetNameNumber();
    }
    return {};
}

void TPnrProvider::ParseAddressLine2(const QString &Address)
{
    QStringList words;
    for (const QString &word : QString(Address).replace(u' ', u'\n').split(u'\n')) {
        // The blank-to-line-break split also breaks at carriage returns.
        for (const QString &part : word.split(u'\r')) {
            if (!part.trimmed().isEmpty())
                words << part;
        }
    }
    // An empty list would reach the default branch, where last() needs at least one word.
    if (words.isEmpty())
        return;

    switch (words.size()) {
    case 1:
        AddrCity = words.at(0);
        break;
    case 2:
        if (isWholeNumber(words.at(1))) {
            AddrCity = words.at(0);
            AddrZip = words.at(1);
        } else {
            AddrCity = words.at(0) + u' ' + words.at(1);
        }
        break;
    case 3:
        if (!words.at(0).contains(u',')) {
            AddrCity = words.at(0);
            AddrState = words.at(1);
            AddrZip = words.at(2);
        } else {
            // "Paris, TX 75460" gives city Paris, state TX and zip 75460; a third word that is not
            // a number goes to the country.
            AddrCity = QString(words.at(0)).remove(words.at(0).indexOf(u','), 1);
            AddrState = words.at(1);
            if (isWholeNumber(words.at(2)))
                AddrZip = words.at(2);
            else
                AddrCountry = AddrCountry + u' ' + words.at(2);
        }
        break;
    default:
        // "Salt Lake City UT 84101" is read from the end: zip 84101, state UT, and the three words
        // before them form the city.
        AddrZip = words.last();
        AddrState = words.at(words.size() - 2);
        for (qsizetype i = 0; i < words.size() - 2; ++i)
            AddrCity = (AddrCity + u' ' + words.at(i)).trimmed();
        break;
    }
    AddrCity = StringFuncs::ProperCase(AddrCity);
    AddrState = LetterCase::CodeOrCapitalized(AddrState);
    AddrCountry = LetterCase::CodeOrCapitalized(AddrCountry);
}

void TPnrProvider::SetHotelRoomType(const QString &S)
{
    if (S.isEmpty())
        return;
    // Only a capital first letter counts; the empty check above keeps at(0) within the text.
    switch (S.at(0).unicode()) {
    case u'A':
        Category = tr("Deluxe");
        break;
    case u'B':
        Category = tr("Superior");
        break;
    case u'C':
        Category = tr("Standard");
        break;
    case u'D':
        Category = tr("Minimum");
        break;
    case u'N':
        Category = tr("Non-Smoking");
        break;
    default:
        break;
    }
}

void TPnrResPassengerAmount::SetCommissionAmountAndRate(qint64 Amount, int Rate)
{
    CommRate = Rate;
    // With Base 20000 and Rate 1000, an Amount of 0 or -500 gives Comm 2000.
    if (Amount <= 0 && Rate != 0)
        Comm = RateShareRoundedHalfAway(Base, Rate);
    else
        Comm = Amount;
}

void TPnrReservation::SetCommissionAmountAndRate(qint64 Amount, int Rate)
{
    TotalCommPercent = Rate;
    // Rate 0 gives the text "0", not an empty one, which would mean that no rate was given.
    TotalCommPercentStr = QString::number(Rate);
    // Unlike the passenger version, a negative amount stands here even when a rate is given.
    if (Amount != 0 || Rate == 0)
        TotalCommission = Amount;
    else
        TotalCommission = RateShareRoundedHalfAway(TotalBase, Rate);
}

void TPnrReservation::FixStartEndDate(const QDate &FixedStartDate, const QDate &FixedEndDate)
{
    constexpr int InsuranceResType = 4;
    if (ResType == InsuranceResType)
        return;
    // A null date is "not known", never a day to widen to: it would erase the start.
    if (FixedStartDate.isValid() && (!StartDate.isValid() || FixedStartDate < StartDate))
        StartDate = FixedStartDate;
    // An end on the 12th stays when the 11th is given and moves when the 14th is.
    if (FixedEndDate.isValid() && (!EndDate.isValid() || FixedEndDate > EndDate))
        EndDate = FixedEndDate;
}

QString TPnrRescard::ToTidewireXml() const
{
    return writePnrRescardXml(*this);
}
