#include "features/suppliers/client/tidewiretravelerpost.h"

#include "features/suppliers/client/suppliercodes.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewireprofileinfo.h"
#include "features/suppliers/client/tidewireprofiletrees.h"
#include "util/lookupstring.h"

#include <QLocale>

#include <algorithm>

using namespace TidewireRequests;
using TidewireFuncs::URLEncode;

namespace {

QString label(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

QString number(int n)
{
    return QString::number(n);
}

QDate dateOf(const QDateTime &value)
{
    return value.isValid() && value.date() > QDate(1899, 12, 30) ? value.date() : QDate();
}

/// The holder's first (with middle) and last names as the traveler card tokens take them.
QPair<QString, QString> holderNames(QString name)
{
    const qsizetype point = name.indexOf(u'.');
    if (point >= 0)
        name.remove(point, 1);
    QString first;
    QString middle;
    QString last;
    if (const qsizetype slash = name.indexOf(u'/'); slash >= 0) {
        last = name.left(slash);
        first = name.mid(slash + 1);
    } else if (const qsizetype blank = name.indexOf(u' '); blank >= 0) {
        first = name.left(blank);
        const QString rest = name.mid(blank + 1);
        if (const qsizetype second = rest.indexOf(u' '); second >= 0) {
            middle = rest.left(second);
            last = rest.mid(second + 1);
        } else {
            last = rest;
        }
    } else {
        return {};
    }
    return {first + u' ' + middle, last};
}

const char *familyOf(const QString &group)
{
    if (group == QLatin1String("Hotel Program"))
        return "HP";
    if (group == QLatin1String("Car Program") || group == QLatin1String("Cruise Program"))
        return "CP";
    if (group == QLatin1String("Other Cards"))
        return "OT";
    if (group == QLatin1String("Discount Card"))
        return "DC";
    return nullptr;
}

QString profileNumberOf(const TProfileInfo &p, const QString &family)
{
    if (family == QLatin1String("FF"))
        return p.FFNum;
    if (family == QLatin1String("HP"))
        return p.HPNum;
    if (family == QLatin1String("CP"))
        return p.CPNum;
    if (family == QLatin1String("OT"))
        return p.OTNum;
    return p.DCNum;
}

CCInfo profileCardOf(const TProfileInfo &p, const QString &family)
{
    CCInfo card;
    const auto take = [&card](const QString &type, const QString &desc, const QString &num, const QDateTime &expiry,
                              const QString &holder) {
        card.CCType = type;
        card.CCDesc = desc;
        card.CCNum = num;
        card.CCExpireDate = expiry;
        card.CCHolder = holder;
    };
    if (family == QLatin1String("FF"))
        take(p.FFType, p.FFDesc, p.FFNum, p.FFExpDate, p.FFHolder);
    else if (family == QLatin1String("HP"))
        take(p.HPType, p.HPDesc, p.HPNum, p.HPExpDate, p.HPHolder);
    else if (family == QLatin1String("CP"))
        take(p.CPType, p.CPDesc, p.CPNum, p.CPExpDate, p.CPHolder);
    else if (family == QLatin1String("OT"))
        take(p.OTType, p.OTDesc, p.OTNum, p.OTExpDate, p.OTHolder);
    else
        take(p.DCType, p.DCDesc, p.DCNum, p.DCExpDate, p.DCHolder);
    return card;
}

QString sectionOf(const TBaseTWObject &t, const QString &family, const QString &group)
{
    if (family == QLatin1String("FF"))
        return t.FrequentFlyer;
    if (family == QLatin1String("HP"))
        return t.HotelProgram;
    if (family == QLatin1String("CP"))
        return group == QLatin1String("Cruise Program") ? t.CruiseProgram : t.CarProgram;
    if (family == QLatin1String("OT"))
        return t.OtherCard;
    return t.DiscountCard;
}

} // namespace

TidewireTravelerPost::TidewireTravelerPost(const TBaseTWObject &Templates, qint64 ProviderNo)
    : m_templates(Templates)
    , m_providerNo(ProviderNo)
{
}

void TidewireTravelerPost::put(const char *token, const QString &value)
{
    m_result.replace(QLatin1String(token), value);
}

void TidewireTravelerPost::appendProgram(const QString &family, const CCInfo &card)
{
    m_result += sectionOf(m_templates, family, m_group);
    const QString token = u'{' + QStringLiteral("T") + family;
    const QDate expiry = dateOf(card.CCExpireDate);
    m_result.replace(token + QStringLiteral("PaxNo}"), number(m_n));
    m_result.replace(token + QStringLiteral("CardCode}"), URLEncode(card.CCType));
    m_result.replace(token + QStringLiteral("CardDesc}"), URLEncode(card.CCDesc));
    m_result.replace(token + QStringLiteral("CardNum}"), URLEncode(card.CCNum));
    m_result.replace(token + QStringLiteral("CardExpDate}"),
                     expiry.isValid() ? URLEncode(expiry.toString(QStringLiteral("MMddyyyy"))) : QString());
    m_result.replace(token + QStringLiteral("CardName}"), URLEncode(card.CCHolder));
}

void TidewireTravelerPost::startTraveler(const TidewireSelectionNode &traveler, TProfileInfo &Profile)
{
    const auto info = traveler.Data.value<PassengerInfo>();
    QString block = m_templates.Passenger;
    ++m_n;
    const auto fill = [&block](const char *token, const QString &value) { block.replace(QLatin1String(token), value); };
    fill("{TPaxNo}", number(m_n));
    fill("{TPaxNo2}", m_n < 10 ? u'0' + number(m_n) : number(m_n));
    fill("{TPaxName}", URLEncode((info.LastName + u'/' + info.FirstName).trimmed()));
    fill("{TPaxFirstName}", URLEncode(info.FirstName));
    fill("{TPaxMiddleName}", URLEncode(info.MiddleName));
    fill("{TPaxLastName}", URLEncode(info.LastName));
    fill("{TPaxNationalityCode}", URLEncode(SupplierCodes::CountryCode(info.Citizenship)));
    fill("{TPaxPrimaryYN}", m_n == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
    fill("(TPaxPrimaryTF}", m_n == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    fill("{TPaxGender}", URLEncode(SupplierCodes::GenderCode(info.Gender, info.Title)));
    fill("{TPaxTitle}", URLEncode(info.Title));
    fill("{TQIXOPaxTitle}", URLEncode(SupplierCodes::QIXOTitleCode(info.Title)));
    fill("{TQIXOPaxType}", QStringLiteral("0"));
    fill("{TQIXOPaxSeatPref}", URLEncode(SupplierCodes::QIXOSeatCode(info.SeatPref)));
    fill("{TQIXOPaxSpecialOpt}", QStringLiteral("0"));
    fill("{TQIXOPaxSmoking}", URLEncode(SupplierCodes::QIXOSmokingCode(info.Smoking)));
    if (m_n > 1 && info.Relationship.toUpper() != label("TEXT_PRIMARY", "Primary").toUpper())
        fill("{TPaxRelation}", URLEncode(info.Relationship));
    m_result = TidewireProfileInfo::FinishTravelerBlock(m_result, m_first, m_primary, Profile) + block;
    m_primary = info.ProfilePass;
    m_first = m_n == 1;
    if (!m_first)
        return;
    m_group.clear();
    for (const char *family : {"FF", "HP", "CP", "OT", "DC"}) {
        if (!profileNumberOf(Profile, QLatin1String(family)).isEmpty())
            appendProgram(QLatin1String(family), profileCardOf(Profile, QLatin1String(family)));
    }
}

void TidewireTravelerPost::travelerLine(const TidewireSelectionNode &line)
{
    const QString &text = line.Text;
    const QString age = label("AGETEXT", "Age");
    if (text.contains(age)) {
        const QString rest = text.mid(text.indexOf(age) + age.size());
        const QString years = rest.left(rest.indexOf(u'(')).trimmed();
        const qsizetype open = rest.indexOf(u'(');
        const QString born = rest.mid(open + 1, rest.indexOf(u')', open) - open - 1).trimmed();
        put("{TPaxAge}", years);
        put("{TPaxBirthday}", URLEncode(born));
        put("{TPaxBirthdayM}", URLEncode(born.mid(0, 2)));
        put("{TPaxBirthdayD}", URLEncode(born.mid(3, 2)));
        put("{TPaxBirthdayYYYY}", URLEncode(born.mid(6, 4)));
        put("{TPaxDOBDDMMYYYY}", URLEncode(born.mid(3, 2) + born.mid(0, 2) + born.mid(6, 4)));
        put("{TPaxDOBMMDDYYYY}", URLEncode(born.mid(0, 2) + born.mid(3, 2) + born.mid(6, 4)));
        bool isNumber = false;
        const int value = years.toInt(&isNumber);
        if (isNumber)
            m_oldest = std::max(m_oldest, value);
        return;
    }
    if (text.contains(QLatin1String("Citizenship "))) {
        put("{TCitizenship}", URLEncode(line.Data.toString()));
        return;
    }
    if (text.contains(QLatin1String("Air Preferences ("))) {
        const auto air = line.Data.value<AirPreference>();
        put("{TAirClassPref}", number(air.AirClass));
        put("{TAirSeatPref}", number(air.AirSeat));
        put("{TAirMealPref}", number(air.AirMeal));
        put("{TAirSpecialOpt}", URLEncode(air.AirSpecOpt));
    } else if (text.contains(QLatin1String("Car Preferences ("))) {
        const auto car = line.Data.value<CarPreference>();
        put("{TCarTypePref}", number(car.CarType));
        put("{TCarSpecialOpt}", URLEncode(car.CarSpecOpt));
    } else if (text.contains(QLatin1String("Cruise Preferences ("))) {
        const auto cruise = line.Data.value<CruisePreference>();
        put("{TCruiseDining}", URLEncode(cruise.CruiseDining));
        put("{TShipSizePref}", URLEncode(cruise.CruiseSize));
    } else if (text.contains(QLatin1String("Hotel Preferences ("))) {
        const auto hotel = line.Data.value<HotelPreference>();
        put("{THotelRoomLoc}", URLEncode(hotel.HotelRoomLoc));
        put("{THotelBedding}", URLEncode(hotel.HotelBedding));
        put("{THotelSpecial}", URLEncode(hotel.HotelSpecNeeds));
    } else if (text.contains(QLatin1String("Tour Preferences ("))) {
        put("{TTourEscortPref}", number(line.Data.toInt()));
    } else if (text.contains(QLatin1String("Smoking Preferences ("))) {
        put("{TSmokingPref}", number(line.Data.toInt()));
    } else {
        m_group = text;
    }
}

void TidewireTravelerPost::groupLine(const TidewireSelectionNode &line, TProfileInfo &Profile)
{
    if (m_group == QLatin1String("Passport")) {
        const auto passport = line.Data.value<PassportInfo>();
        put("{TPaxPassportNo}", URLEncode(passport.PassportNo));
        if (const QDate expires = dateOf(passport.ExpireDate); expires.isValid()) {
            put("{TPaxPassportExpireDDMMYYYY}", URLEncode(expires.toString(QStringLiteral("ddMMyyyy"))));
            put("{TPaxPassportExpireYYYYMMDD}", URLEncode(expires.toString(QStringLiteral("yyyy-MM-dd"))));
            put("{TPaxPassportExpireMMDDYYYY}", URLEncode(expires.toString(QStringLiteral("MMddyyyy"))));
        }
        if (const QDate issued = dateOf(passport.IssueDate); issued.isValid()) {
            put("{TPaxPassportIssueDDMMYYYY}", URLEncode(issued.toString(QStringLiteral("ddMMyyyy"))));
            put("{TPaxPassportIssueMMDDYYYY}", URLEncode(issued.toString(QStringLiteral("MMddyyyy"))));
        }
        put("{TPaxPassportCntry}", URLEncode(SupplierCodes::CountryCode(passport.Country)));
        put("{TPaxPassportCntryNm}", URLEncode(passport.Country));
    } else if (m_group == label("TEXT_PHONE", "Phone")) {
        const QString type = line.Data.toString();
        const QString phone = SupplierCodes::CleanPhoneNumber(line.Text.mid(type.size()).trimmed());
        put("{TPaxPhone}", URLEncode(phone));
        put("{TPaxPhoneService}", URLEncode(SupplierCodes::PhoneServiceCode(type)));
        put("{TPaxPhoneDesc}", URLEncode(SupplierCodes::PhoneDescCode(type)));
        if (m_first) {
            Profile.Phone = phone;
            Profile.PhoneService = SupplierCodes::PhoneServiceCode(type);
            Profile.PhoneDesc = SupplierCodes::PhoneDescCode(type);
        }
    } else if (m_group == label("TEXT_FAX", "FAX")) {
        const QString fax = SupplierCodes::CleanPhoneNumber(line.Text.trimmed());
        put("{TPaxFax}", URLEncode(fax));
        if (m_first)
            Profile.Fax = fax;
    } else if (m_group == label("TEXT_EMAIL", "E-mail")) {
        put("{TPaxEmail}", URLEncode(line.Text));
        put("{TPaxNonURLEmail}", line.Text);
        if (m_first)
            Profile.Email = line.Text;
    } else if (m_group == QLatin1String("Credit Card") && line.Card) {
        const CCInfo &card = *line.Card;
        if (m_first || Profile.CCNum.isEmpty()) {
            Profile.CCType = card.CCType;
            Profile.CCNum = card.CCNum;
            Profile.CCExpireDate = card.CCExpireDate;
            Profile.CCHolder = card.CCHolder;
        }
        const auto [first, last] = holderNames(card.CCHolder);
        const QDate expires = dateOf(card.CCExpireDate);
        put("{TPAXCCFirstName}", URLEncode(first));
        put("{TPAXCCLastName}", URLEncode(last));
        put("{TPAXCardExpireDateMMMYYYY}",
            expires.isValid() ? URLEncode((QLocale().monthName(expires.month(), QLocale::ShortFormat)
                                           + QString::number(expires.year()))
                                              .toUpper())
                              : QString());
        put("{TPAXCCNumber}", URLEncode(card.CCNum));
        put("{TPAXCCType}", URLEncode(card.CCType));
    } else if (m_group == QLatin1String("Frequent Flyer") && line.Card) {
        if (m_providerNo == 13) {
            put("{TQIXOFFName}", URLEncode(SupplierCodes::QIXOFlyerProgramCode(line.Card->CCDesc)));
            put("{TCCNum}", URLEncode(line.Card->CCNum));
            put("{TFFMileage}", URLEncode(line.Card->Mileage));
        } else if (!(m_first && !Profile.FFNum.isEmpty())) {
            appendProgram(QStringLiteral("FF"), *line.Card);
        }
    } else if (const char *family = familyOf(m_group); family && line.Card) {
        if (!(m_first && !profileNumberOf(Profile, QLatin1String(family)).isEmpty()))
            appendProgram(QLatin1String(family), *line.Card);
    } else if (m_group == label("TEXT_ADDRESS", "Address")) {
        const auto address = line.Data.value<AddrInfo>();
        put("{TPassAddr}", URLEncode(address.Address1));
        put("{TPassAddr2}", URLEncode(address.Address2));
        put("{TPassAddrAptSuite}", URLEncode(address.AptSuite));
        put("{TPassAddrCity}", URLEncode(address.City));
        put("{TPassAddrState}", URLEncode(address.State));
        put("{TPassAddrZip}", URLEncode(address.Zip));
        put("{TPassAddrCntry}", URLEncode(address.Country));
    }
}

QString TidewireTravelerPost::Build(const QList<TidewireSelectionNode> &Travelers, TProfileInfo &Profile)
{
    m_result.clear();
    m_group.clear();
    m_n = 0;
    m_first = false;
    m_primary = false;
    m_oldest = 0;
    const auto profileCard = [&] {
        if (!m_first || Profile.CCNum.isEmpty())
            return;
        CCInfo card;
        card.CCType = Profile.CCType;
        card.CCNum = Profile.CCNum;
        card.CCExpireDate = Profile.CCExpireDate;
        card.CCHolder = Profile.CCHolder;
        const QString saved = m_group;
        m_group = QStringLiteral("Credit Card");
        TidewireSelectionNode line;
        line.Card = card;
        // Only the tokens: the profile's card stays the profile's.
        TProfileInfo unchanged = Profile;
        groupLine(line, unchanged);
        m_group = saved;
    };
    for (const TidewireSelectionNode &traveler : Travelers) {
        if (!traveler.Checked)
            continue;
        startTraveler(traveler, Profile);
        profileCard();
        for (const TidewireSelectionNode &line : traveler.Children) {
            if (!line.Checked)
                continue;
            travelerLine(line);
            profileCard();
            for (const TidewireSelectionNode &item : line.Children) {
                if (!item.Checked)
                    continue;
                groupLine(item, Profile);
                profileCard();
            }
        }
    }
    m_result = TidewireProfileInfo::FinishTravelerBlock(m_result, m_first, m_primary, Profile);
    return m_result;
}
