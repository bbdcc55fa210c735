/*
 * Reduces the ticked nodes of the selection trees to the flat values that the provider posts put
 * in place of their tokens. Profile and branch lines are collected first;
 * BuildAdditionalTravelerLists then takes that same TProfileInfo, reads its address and overwrites
 * its phone, fax, e-mail and card with those of the ticked travelers. FinishTravelerBlock works on
 * the text of one traveler and has to come after the tokens have been filled, because it blanks
 * those that are left. Lines are recognised by the caption of the group above them, so the
 * captions compared here must stay equal to the ones TidewireProfileTrees gives its groups.
 */
#include "features/suppliers/client/tidewireprofileinfo.h"

#include "features/suppliers/client/suppliercodes.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewireprofiletrees.h"
#include "util/lookupstring.h"

#include <QStringList>

using namespace TidewireRequests;
using TidewireFuncs::URLEncode;

namespace TidewireProfileInfo {

namespace {

// Phone, FAX, E-mail and Age are looked up with the same keys as in the tree builder, so a
// translated caption still matches. The address and card group captions are plain literals on both
// sides.
QString label(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

// Overwrites the whole address, empty parts included, so a later ticked address leaves nothing
// behind from an earlier one.
void takeAddress(const AddrInfo &a, TProfileInfo &p, bool additional)
{
    if (additional) {
        p.PassAddress1 = a.Address1;
        p.PassAddress2 = a.Address2;
        p.PassAptSuite = a.AptSuite;
        p.PassCity = a.City;
        p.PassState = a.State;
        p.PassZip = a.Zip;
        p.PassCountry = a.Country;
    } else {
        p.Address1 = a.Address1;
        p.Address2 = a.Address2;
        p.AptSuite = a.AptSuite;
        p.City = a.City;
        p.State = a.State;
        p.Zip = a.Zip;
        p.Country = a.Country;
    }
}

// The five targets are passed by reference, which lets one routine fill the FF, HP, CP, OT and DC
// fields alike. The number is present for these cards because CardNode copies the stored number
// into CCNum for card types other than 0.
void takeProgram(const CCInfo &card, QString &type, QString &desc, QString &num, QDateTime &expiry, QString &holder)
{
    type = card.CCType;
    desc = card.CCDesc;
    num = card.CCNum;
    expiry = card.CCExpireDate;
    holder = card.CCHolder;
}

// CCNum of a payment card is empty until RevealCardNumber has been run on that card, so the full
// number has to be in the node before the profile is collected.
void takePaymentCard(const CCInfo &card, TProfileInfo &p)
{
    p.CCType = card.CCType;
    p.CCNum = card.CCNum;
    p.CCExpireDate = card.CCExpireDate;
    p.CCHolder = card.CCHolder;
}

/// A phone line's number: its text without the phone type in front, trimmed and cleaned.
QString phoneNumberOf(const TidewireSelectionNode &line)
{
    // The tree stores the description in Data and also puts it in front of the number. For "Home
    // 555-0100" with Data "Home", four characters are cut and " 555-0100" is trimmed to
    // "555-0100".
    return SupplierCodes::CleanPhoneNumber(line.Text.mid(line.Data.toString().size()).trimmed());
}

// Chooses the target fields by group caption, then reads the payload the tree attached: the phone
// description or AddrInfo in Data, or the card in Card. A caption that matches nothing leaves the
// profile unchanged. Car Program and Cruise Program share the CP fields, so when both are ticked
// the one later in the tree stays.
void takeProfileLine(const QString &group, const TidewireSelectionNode &line, TProfileInfo &p)
{
    if (group == label("TEXT_PHONE", "Phone")) {
        const QString type = line.Data.toString();
        p.Phone = phoneNumberOf(line);
        p.PhoneService = SupplierCodes::PhoneServiceCode(type);
        p.PhoneDesc = SupplierCodes::PhoneDescCode(type);
    } else if (group == label("TEXT_FAX", "FAX")) {
        p.Fax = SupplierCodes::CleanPhoneNumber(line.Text);
    } else if (group == label("TEXT_EMAIL", "E-mail")) {
        p.Email = line.Text;
    } else if (group == QLatin1String("Bill To Address") || group == QLatin1String("Additional Addresses")) {
        takeAddress(line.Data.value<AddrInfo>(), p, group == QLatin1String("Additional Addresses"));
    } else if (line.Card) {
        const CCInfo &card = *line.Card;
        if (group == QLatin1String("Credit Card"))
            takePaymentCard(card, p);
        else if (group == QLatin1String("Frequent Flyer"))
            takeProgram(card, p.FFType, p.FFDesc, p.FFNum, p.FFExpDate, p.FFHolder);
        else if (group == QLatin1String("Hotel Program"))
            takeProgram(card, p.HPType, p.HPDesc, p.HPNum, p.HPExpDate, p.HPHolder);
        else if (group == QLatin1String("Car Program") || group == QLatin1String("Cruise Program"))
            takeProgram(card, p.CPType, p.CPDesc, p.CPNum, p.CPExpDate, p.CPHolder);
        else if (group == QLatin1String("Other Cards"))
            takeProgram(card, p.OTType, p.OTDesc, p.OTNum, p.OTExpDate, p.OTHolder);
        else if (group == QLatin1String("Discount Card"))
            takeProgram(card, p.DCType, p.DCDesc, p.DCNum, p.DCExpDate, p.DCHolder);
    }
}

/// The text after `prefix` when `text` holds it.
bool after(const QString &text, const QString &prefix, QString &rest)
{
    // The prefix may stand anywhere in the text and its first occurrence counts: "Main Phone
    // 555-0100" with the prefix "Phone " gives "555-0100". `rest` is left alone when nothing is
    // found.
    const qsizetype at = text.indexOf(prefix);
    if (at < 0)
        return false;
    rest = text.mid(at + prefix.size());
    return true;
}

void appendTo(QString &list, const QString &value)
{
    list += value;
}

} // namespace

TProfileInfo CollectProfileInfo(const TidewireSelectionTrees &Trees)
{
    TProfileInfo p;
    // Holds the caption of the last ticked group and moves on only at a ticked one, so a line
    // needs its group ticked as well to be read under the right caption.
    QString group;
    for (const TidewireSelectionNode &top : Trees.Profile) {
        if (top.Checked)
            group = top.Text;
        for (const TidewireSelectionNode &line : top.Children) {
            if (line.Checked)
                takeProfileLine(group, line, p);
        }
    }
    // The trailing space belongs to the prefix, so the number that follows starts without a blank.
    const QString phone = label("TEXT_PHONE", "Phone") + u' ';
    const QString fax = label("TEXT_FAX", "FAX") + u' ';
    for (const TidewireSelectionNode &line : Trees.Branch) {
        if (!line.Checked)
            continue;
        QString rest;
        if (after(line.Text, phone, rest)) {
            // Here the first ticked phone wins, unlike in the profile tree: once Phone has a
            // value, from the profile or from an earlier branch line, later branch phones are
            // passed over.
            if (p.Phone.isEmpty()) {
                p.Phone = rest;
                p.PhoneDesc = QStringLiteral("A");
            }
        } else if (after(line.Text, fax, rest) && p.Fax.isEmpty()) {
            p.Fax = rest;
        }
    }
    return p;
}

// Counts top nodes only; ticks on the lines below a traveler make no difference.
int CountTravelers(const TidewireSelectionTrees &Trees)
{
    int count = 0;
    for (const TidewireSelectionNode &traveler : Trees.Passengers)
        count += traveler.Checked ? 1 : 0;
    return count;
}

// Walks the ticked travelers and gives each one the same comma position in the lists. Ann and Bob
// produce "Ann,Bob" in ARFirstName, and a traveler without a value leaves an empty position.
// ARRelation starts with the second traveler, so three travelers give two entries there. `Profile`
// must already be collected, and it is changed on the way.
TidewireTravelerLists BuildAdditionalTravelerLists(const TidewireSelectionTrees &Trees, TProfileInfo &Profile)
{
    TidewireTravelerLists l;
    int i = 0;
    const QString age = label("AGETEXT", "Age");
    for (const TidewireSelectionNode &traveler : Trees.Passengers) {
        if (!traveler.Checked)
            continue;
        ++i;
        const bool first = i == 1;
        // The address lists get their one value here; further travelers add only commas to them.
        if (first) {
            // The joining blank would lead the text when Address1 is empty, so leading blanks are
            // stripped before Address2 is added and the result is encoded.
            QString street = Profile.Address1 + u' ';
            while (street.startsWith(u' '))
                street.remove(0, 1);
            l.ARAddress = URLEncode(street + Profile.Address2);
            l.ARCity = URLEncode(Profile.City.trimmed());
            l.ARState = Profile.State;
            l.ARZip = Profile.Zip;
        } else {
            if (i == 2) {
                // The first traveler's contacts were kept in the profile data until a second one came.
                appendTo(l.ARPhone, Profile.Phone);
                appendTo(l.ARFax, Profile.Fax);
                appendTo(l.AREmail, Profile.Email);
            }
            // The commas must go in before this traveler's own values and after the first
            // traveler's contacts were appended above; otherwise the values would slip into a
            // neighbouring position.
            for (QString *list : {&l.ARFirstName, &l.ARLastName, &l.ARMiddleName, &l.ARGender, &l.ARDOB, &l.AREmail,
                                  &l.ARAddress, &l.ARCity, &l.ARState, &l.ARZip, &l.ARCountryCd, &l.ARPhone, &l.ARFax})
                *list += u',';
            // The second traveler opens ARRelation without a comma, so separators start with the
            // third.
            if (i > 2)
                l.ARRelation += u',';
        }
        const auto info = traveler.Data.value<PassengerInfo>();
        if (!first)
            l.ARRelation += SupplierCodes::RelationshipCode(info.Relationship);
        l.ARFirstName += info.FirstName;
        l.ARLastName += info.LastName;
        l.ARMiddleName += info.MiddleName;
        // Only the gender code "F" gives 1; every other result, an undetermined one included,
        // gives 0.
        l.ARGender += SupplierCodes::GenderCode(info.Gender, info.Title) == QLatin1String("F") ? u'1' : u'0';

        QString group;
        for (const TidewireSelectionNode &child : traveler.Children) {
            if (!child.Checked)
                continue;
            // The birth date comes from the text travelerNode writes: "Age 34 (05/17/1990)" yields
            // "05/17/1990". Without both parentheses in the right order ARDOB gets nothing for
            // this traveler.
            if (child.Text.contains(age)) {
                const qsizetype open = child.Text.indexOf(u'(');
                const qsizetype close = child.Text.indexOf(u')', open);
                if (open >= 0 && close > open)
                    l.ARDOB += child.Text.mid(open + 1, close - open - 1).trimmed();
                continue;
            }
            group = child.Text;
            for (const TidewireSelectionNode &line : child.Children) {
                if (!line.Checked)
                    continue;
                if (group == label("TEXT_PHONE", "Phone")) {
                    // The first traveler's line replaces what the profile or branch gave, and it
                    // reaches the list later through `Profile`.
                    if (first)
                        Profile.Phone = phoneNumberOf(line);
                    else
                        l.ARPhone += phoneNumberOf(line);
                } else if (group == label("TEXT_FAX", "FAX")) {
                    if (first)
                        Profile.Fax = SupplierCodes::CleanPhoneNumber(line.Text);
                    else
                        l.ARFax += SupplierCodes::CleanPhoneNumber(line.Text);
                } else if (group == label("TEXT_EMAIL", "E-mail")) {
                    if (first)
                        Profile.Email = line.Text;
                    else
                        l.AREmail += line.Text;
                } else if (group == QLatin1String("Credit Card") && line.Card
                           && (first || Profile.CCNum.isEmpty())) {
                    // The first traveler's card replaces the profile's card. A later traveler's
                    // card is taken only while no card number is held yet.
                    takePaymentCard(*line.Card, Profile);
                }
            }
        }
    }
    // With a single traveler the hand-over at the second one never ran, so the contacts enter the
    // lists here. With nobody ticked the lists stay empty.
    if (i == 1) {
        l.ARPhone += Profile.Phone;
        l.ARFax += Profile.Fax;
        l.AREmail += Profile.Email;
    }
    return l;
}

QString FinishTravelerBlock(QString Text, bool First, bool Primary, const TProfileInfo &Profile)
{
    // Works on the by-value `Text`, so the caller's string is untouched. The closing brace is part
    // of each token, so emptying {TPaxNo} cannot damage {TPaxNo2} and the order of the tokens is
    // free.
    const auto empty = [&Text](std::initializer_list<const char *> tokens) {
        for (const char *token : tokens)
            Text.replace(QLatin1String(token), QString());
    };
    empty({"{TPaxCount}", "{TPaxNo}", "{TPaxNo2}", "{TPaxName}", "{TPaxFirstName}", "{TPaxLastName}",
           "{TPaxMiddleName}", "{TPaxType}", "{TPaxAge}", "{TPaxGender}", "{TPaxTitle}", "{TPaxRelation}",
           "{TPaxOccupation}", "{TPaxNationality}", "{TPaxResidency}", "{TPaxDOBDDMMYYYY}"});
    // For other travelers the contact tokens become empty, so the profile's phone and e-mail are
    // not repeated for each of them.
    const bool withProfile = First || Primary;
    Text.replace(QLatin1String("{TPaxPhone}"), withProfile ? URLEncode(Profile.Phone) : QString());
    Text.replace(QLatin1String("{TPaxPhoneService}"), withProfile ? URLEncode(Profile.PhoneService) : QString());
    Text.replace(QLatin1String("{TPaxFax}"), withProfile ? URLEncode(Profile.Fax) : QString());
    Text.replace(QLatin1String("{TPaxEmail}"), withProfile ? URLEncode(Profile.Email) : QString());
    Text.replace(QLatin1String("{TPaxNonURLEmail}"), withProfile ? Profile.Email : QString());
    empty({"{TPaxBirthday}", "{TPaxDOBMMDDYYYY}", "{TPaxBirthdayM}", "{TPaxBirthdayD}", "{TPaxBirthdayYYYY}",
           "{TPaxAgeDOBInd}", "{TPaxAgeDOB}", "{TPaxPrimaryYN}", "{TPaxPassportNo}", "{TPaxPassportExpireDDMMYYYY}",
           "{TPaxPassportExpireYYYYMMDD}", "{TPaxPassportExpireMMDDYYYY}", "{TPaxPassportIssueDDMMYYYY}",
           "{TPaxPassportIssueMMDDYYYY}", "{TPaxPassportCntry}", "{TPaxPassportCntryNm}", "{TPaxNationalityCode}",
           "{TAirClassPref}", "{TAirSeatPref}", "{TAirMealPref}", "{TAirSpecialOpt}", "{TCarTypePref}",
           "{TCarSpecialOpt}", "{TCruiseDining}", "{TShipSizePref}", "{THotelRoomLoc}", "{THotelBedding}",
           "{THotelSpecial}", "{TTourEscortPref}", "{TSmokingPref}", "{TCitizenship}", "{TPassAddr}",
           "{TPassAddr2}", "{TPassAddrAptSuite}", "{TPassAddrCity}", "{TPassAddrState}", "{TPassAddrZip}",
           "{TPassAddrCntry}"});
    // These tokens end up as a number rather than an empty text when no ticked line supplied a
    // value.
    Text.replace(QLatin1String("{TQIXOPaxTitle}"), QStringLiteral("1"));
    for (const char *token : {"{TQIXOPaxType}", "{TQIXOPaxSeatPref}", "{TQIXOPaxSpecialOpt}", "{TQIXOPaxSmoking}",
                              "{TQIXOFFName}"})
        Text.replace(QLatin1String(token), QStringLiteral("0"));
    empty({"{TCCNum}", "{TPAXCardExpireDateMMMYYYY}", "{TPAXCCFirstName}", "{TPAXCCLastName}", "{TPAXCCNumber}",
           "{TPAXCCType}"});
    return Text;
}

} // namespace TidewireProfileInfo
