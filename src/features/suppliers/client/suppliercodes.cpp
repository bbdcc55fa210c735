/*
 * Translates stored traveler, phone, card and cost values into the codes and texts suppliers take.
 * The table lookups walk "code:name" strings from top to bottom but compare differently: some need
 * the whole name to match, others accept the sought text anywhere in the entry, its code included.
 * Some return at the first match and others run on and keep the last, so the order of a table's
 * entries can decide the answer. The remaining functions compare fixed values or reshape text
 * without a table. No state is kept between calls.
 */
#include "features/suppliers/client/suppliercodes.h"

#include "data/currency.h"

#include <iterator>

namespace {

// Code, ":" and the country's name as profiles store it.
const char *const Countries[] = {
    "AF:AFGHANISTAN",
    "AL:ALBANIA",
    "DZ:ALGERIA",
    "AS:AMERICAN SAMOA",
    "AD:ANDORRA",
    "AO:ANGOLA",
    "AI:ANGUILLA",
    "AG:ANTIGUA AND BARBUDA",
    "AR:ARGENTINA",
    "AM:ARMENIA",
    "AW:ARUBA",
    "AU:AUSTRALIA",
    "AT:AUSTRIA",
    "AZ:AZERBAIJAN",
    "BS:BAHAMAS",
    "BH:BAHRAIN",
    "BD:BANGLADESH",
    "BB:BARBADOS",
    "BE:BELGIUM",
    "BZ:BELIZE",
    "BJ:BENIN",
    "BM:BERMUDA",
    "BT:BHUTAN",
    "BO:BOLIVIA",
    "BA:BOSNIA",
    "BW:BOTSWANA",
    "BR:BRAZIL",
    "BN:BRUNEI",
    "BG:BULGARIA",
    "BF:BURKINA FASO",
    "BI:BURUNDI",
    "BY:BYELORUSSIAN SSR",
    "KH:CAMBODIA",
    "CM:CAMEROON",
    "CA:CANADA",
    "CV:CAPE VERDE",
    "KY:CAYMAN ISLANDS",
    "CF:CENTRAL AFRICAN REPUBLIC",
    "TD:CHAD",
    "CL:CHILE",
    "CN:CHINA",
    "CX:CHRISTMAS ISLANDS",
    "CC:COCOS KEELING ISLANDS",
    "CO:COLOMBIA",
    "KM:COMOROS",
    "CG:CONGO",
    "CK:COOK ISLANDS",
    "CR:COSTA RICA",
    "HR:CROATIA",
    "CU:CUBA",
    "CY:CYPRUS",
    "CZ:CZECH REPUBLIC",
    "DK:DENMARK",
    "DJ:DJIBOUTI",
    "DM:DOMINICA",
    "DO:DOMINICAN REPUBLIC",
    "EC:ECUADOR",
    "EG:EGYPT",
    "SV:EL SALVADOR",
    "GQ:EQUATORIAL GUINEA",
    "EE:ESTONIA",
    "ET:ETHOPIA",
    "FO:FAEROE ISLANDS",
    "FK:FALKLAND ISLANDS MALVINA",
    "FJ:FIJI",
    "FI:FINLAND",
    "FR:FRANCE",
    "GF:FRENCH GUIANA",
    "PF:FRENCH POLYNESIA",
    "GA:GABON",
    "GM:GAMBIA",
    "GE:GEORGIA",
    "DE:GERMANY",
    "GH:GHANA",
    "GI:GIBRALTAR",
    "GR:GREECE",
    "GL:GREENLAND",
    "GD:GRENADA",
    "GP:GUADELOUPE",
    "GU:GUAM",
    "GT:GUATEMALA",
    "GN:GUINEA",
    "GW:GUINEA-BISSAU",
    "GY:GUYANA",
    "HT:HAITI",
    "HN:HONDURAS",
    "HK:HONG KONG",
    "HU:HUNGARY",
    "IS:ICELAND",
    "IN:INDIA",
    "ID:INDONESIA",
    "IR:IRAN",
    "IR:IRAN, ISLAMIC REPUBLIC OF",
    "IQ:IRAQ",
    "IE:IRELAND",
    "IL:ISRAEL",
    "IT:ITALY",
    "CI:IVORY COAST",
    "JM:JAMAICA",
    "JP:JAPAN",
    "JO:JORDAN",
    "KZ:KAZAKHSTAN",
    "KE:KENYA",
    "KI:KIRIBATI",
    "KR:KOREA",
    "KP:KOREA, DEM. PEOPLES REP",
    "KR:KOREA, REPUBLIC OF",
    "KW:KUWAIT",
    "KG:KYRGYSTAN",
    "LV:LATVIA",
    "LB:LEBANON",
    "LA:LEO PEOPLES DEM. REPUBLIC",
    "LS:LESOTHO",
    "LR:LIBERIA",
    "LY:LIBYAN ARAB JAMAHIRIYA",
    "LI:LIECHTENSTEIN",
    "LT:LITHUANIA",
    "LU:LUXEMBOURG",
    "MO:MACAU",
    "MK:MACEDONIA",
    "MG:MADAGASCAR",
    "MW:MALAWI",
    "MY:MALAYSIA",
    "MV:MALDIVES",
    "ML:MALI",
    "MT:MALTA",
    "MH:MARSHALL ISLANDS",
    "MQ:MARTINIQUE",
    "MR:MAURITANIA",
    "MU:MAURITIUS",
    "MX:MEXICO",
    "FM:MICRONESIA",
    "MD:MOLDOVA",
    "MD:MOLDOVA, REPUBLIC OF",
    "MC:MONACO",
    "MN:MONGOLIA",
    "MS:MONTSERRAT",
    "MA:MOROCCO",
    "MZ:MOZAMBIQUE",
    "MM:MYANMAR",
    "NA:NAMIBIA",
    "NR:NAURU",
    "NP:NEPAL",
    "NL:NETHERLANDS",
    "AN:NETHERLANDS ANTILLES",
    "NC:NEW CALEDONIA",
    "NZ:NEW ZEALAND",
    "NI:NICARAGUA",
    "NE:NIGER",
    "NG:NIGERIA",
    "NU:NIUE",
    "NF:NORFOLK ISLAND",
    "MP:NORTHERN MARIANA ISLANDS",
    "NO:NORWAY",
    "OM:OMAN",
    "PK:PAKISTAN",
    "PW:PALAU",
    "PA:PANAMA",
    "PG:PAPUA NEW GUINEA",
    "PY:PARAGUAY",
    "PE:PERU",
    "PH:PHILIPPINES",
    "PL:POLAND",
    "PT:PORTUGAL",
    "PR:PUERTO RICO",
    "QA:QATAR",
    "RE:REUNION",
    "RO:ROMANIA",
    "RU:RUSSIA",
    "RW:RWANDA",
    "KN:SAINT KITTS AND NEVIS",
    "LC:SAINT LUCIA",
    "VC:SAINT VINCENT AND GRENADA",
    "WS:SAMOA",
    "SM:SAN MARINO",
    "ST:SAO TOME AND PRINCIPE",
    "SA:SAUDI ARABIA",
    "SN:SENEGAL",
    "SC:SEYCHELLES",
    "SL:SIERRA LEONE",
    "SG:SINGAPORE",
    "SK:SLOVAKIA",
    "SI:SLOVENIA",
    "SB:SOLOMON ISLANDS",
    "SO:SOMALIA",
    "ZA:SOUTH AFRICA",
    "ES:SPAIN",
    "LK:SRI LANKA",
    "SH:ST. HELENA",
    "PM:ST. PIERRE AND MIQUELON",
    "SD:SUDAN",
    "SR:SURINAME",
    "SZ:SWAZILAND",
    "SE:SWEDEN",
    "CH:SWITZERLAND",
    "SY:SYRIAN ARAB REPUBLIC",
    "TW:TAIWAN",
    "TW:TAIWAN, PROVINCE OF CHINA",
    "TZ:TANZANIA, UNITED REPUBLIC",
    "TH:THAILAND",
    "TG:TOGO",
    "TO:TONGA",
    "TT:TRINIDAD AND TOBAGO",
    "TN:TUNISIA",
    "TR:TURKEY",
    "TM:TURKMENISTAN",
    "TC:TURKS AND CAICOS ISLANDS",
    "TV:TUVALU",
    "UG:UGANDA",
    "GB:UK",
    "UA:UKRAINE",
    "AE:UNITED ARAB EMIRATES",
    "GB:UNITED KINGDOM",
    "US:UNITED STATES",
    "UY:URUGUAY",
    "US:US",
    "US:USA",
    "UM:US MINOR OUTLYING ISLANDS",
    "UZ:UZBEKISTAN",
    "VU:VANATU",
    "VE:VENEZUELA",
    "VN:VIETNAM",
    "VG:VIRGIN ISLANDS, BRITISH",
    "VI:VIRGIN ISLANDS, US",
    "WF:WALLIS AND FUTUNA ISLANDS",
    "YE:YEMEN, DEMOCRATIC",
    "YU:YUGOSLAVIA",
    "ZR:ZAIRE",
    "ZM:ZAMBIA",
    "ZW:ZIMBABWE",
};

// Names are compared whole, so each further wording of a service needs its own entry, as "MOBILE
// PHONE" and "CELL" have for 7.
const char *const PhoneTypes[] = {"1:BUSINESS", "2:HOME", "3:FAX", "4:TOLL FREE", "5:AGENCY", "6:PAGER", "7:MOBILE PHONE", "7:CELL"};

// Compared whole and in upper case, so new entries must be written in upper case to be found.
const char *const Titles[] = {
    "M:BSHP",
    "M:CAPT",
    "M:COL",
    "M:CON",
    "M:DR",
    "M:EARL",
    "M:FR",
    "M:GEN",
    "M:GOV",
    "M:HON",
    "M:INFT",
    "F:LADY",
    "M:LORD",
    "M:MAJ",
    "F:MISS",
    "M:MR",
    "F:MRS",
    "F:MS",
    "M:MSGR",
    "M:MSTR",
    "M:PROF",
    "M:RAB",
    "M:REV",
    "M:SEN",
    "M:SIR",
    "F:SR",
};

// RelationshipCode searches the whole entry and takes its first two characters, so a code here
// must be exactly two characters long.
const char *const Relationships[] = {"FR:FRIEND;TRAVELLING COMPANION;", "SP:SPOUSE;HUSBAND:WIFE;", "CH:CHILD;SON:DAUGHTER;"};

// Every wording must end with ";", the last one too, because QIXOTitleCode searches for the title
// with a ";" behind it.
const char *const QixoSalutations[] = {"1:MR;MR.;", "2:MS;MS.;MISS;", "3:MRS;MRS.;", "4:DR;DR.;DOCTOR;"};

// Searched from the top for a part of the name, so an entry placed earlier wins when two programs
// share the sought words.
const char *const QixoFlyerPrograms[] = {
    "1:Aeromexico Club Premier",
    "2:Air Canada Aeroplan",
    "3:Air France Frequence Plus",
    "4:Alaska Mileage Plan",
    "5:Alitalia MilleMiglia Club",
    "6:All Nippon Mileage Club",
    "7:America West Flight Fund",
    "8:American AAdvantage",
    "9:British Airways Executive Club",
    "10:Carnival Fun Pass",
    "11:Cathay Pacific Passages",
    "12:China Airlines Dynasty Flyer",
    "13:Continental OnePass",
    "14:Delta SkyMiles",
    "15:Hawaiian Gold Plus",
    "16:Iberia Plus",
    "17:Japan Airlines Mileage Bank",
    "18:KLM Flying Dutchman",
    "19:Korean Airlines Skypass",
    "20:Lufthansa Miles and More",
    "21:Malaysia Airlines - Enrich",
    "22:Mexicana Frecuenta",
    "23:Midwest Express Frequent Flyer",
    "24:National Coms",
    "25:Northwest WorldPerks",
    "26:Qantas Frequent Flyer",
    "27:Sabena Qualiflyer",
    "28:SAS EuroBonus",
    "29:Singapore Airlines PPS",
    "30:Swissair Qualiflyer",
    "31:TAP Programa Passageiro Frequente",
    "32:Thai Royal Orchid Plus",
    "33:TWA Aviators",
    "34:United Mileage Plus",
    "35:US Airways Dividend Miles",
    "36:Virgin Freeway",
};

// Numbered from 0, so "0" is the number of AL as well as the default of QIXOStateCode. Two entries
// hold full names and are found by those, not by a two-letter code.
const char *const QixoStates[] = {
    "0:AL",
    "1:AK",
    "2:AZ",
    "3:AR",
    "4:CA",
    "5:CO",
    "6:CT",
    "7:DE",
    "8:District of Columbia",
    "9:FL",
    "10:GA",
    "11:HI",
    "12:ID",
    "13:IL",
    "14:IN",
    "15:IA",
    "16:KS",
    "17:KY",
    "18:LA",
    "19:ME",
    "20:MD",
    "21:MA",
    "22:MI",
    "23:MN",
    "24:MS",
    "25:MO",
    "26:MT",
    "27:NE",
    "28:NV",
    "29:NH",
    "30:NJ",
    "31:NM",
    "32:NY",
    "33:NC",
    "34:ND",
    "35:OH",
    "36:OK",
    "37:OR",
    "38:PA",
    "39:RI",
    "40:SC",
    "41:SD",
    "42:TN",
    "43:TX",
    "44:UT",
    "45:VT",
    "46:VA",
    "47:WA",
    "48:WV",
    "49:WI",
    "50:WY",
    "51:Puerto Rico",
};

// The text of `entry` before and after its first ":".
QString codeOf(const char *entry)
{
    // Cutting at the colon rather than at a fixed width lets codes differ in length: "8:American
    // AAdvantage" gives "8" and "14:Delta SkyMiles" gives "14".
    const QString text = QString::fromLatin1(entry);
    return text.left(text.indexOf(u':'));
}

QString nameOf(const char *entry)
{
    const QString text = QString::fromLatin1(entry);
    return text.mid(text.indexOf(u':') + 1);
}

} // namespace

namespace SupplierCodes {

QString CountryCode(const QString &country)
{
    // The table is in upper case, so " Canada " becomes "CANADA" and gives "CA". The name must
    // then match whole; several spellings can share a code, as "UK" and "UNITED KINGDOM" both give
    // "GB".
    const QString name = country.trimmed().toUpper();
    for (const char *entry : Countries)
        if (nameOf(entry) == name)
            return codeOf(entry);
    return {};
}

QString PhoneServiceCode(const QString &phoneType)
{
    // "Cell" becomes "CELL" and gives "7"; a blank before or after it would prevent the match.
    const QString type = phoneType.toUpper();
    QString code;
    for (const char *entry : PhoneTypes)
        if (nameOf(entry) == type)
            code = codeOf(entry);
    // Still empty when no entry matched.
    return code;
}

QString TitleGender(const QString &title)
{
    // "Mrs" gives "F", while "Mrs." matches no entry and gives an empty text.
    const QString upper = title.toUpper();
    for (const char *entry : Titles)
        if (nameOf(entry) == upper)
            return codeOf(entry);
    return {};
}

QString GenderCode(const QString &gender, const QString &title)
{
    // The stored gender wins over the title. A lower-case "m" or a written-out word does not count
    // as stored, so the title decides then.
    if (gender == QLatin1String("M") || gender == QLatin1String("F"))
        return gender;
    return TitleGender(title);
}

QString RelationshipCode(const QString &relationship)
{
    // An empty text is contained in every entry, so without this test it would give "CH", the last
    // one.
    if (relationship.isEmpty())
        return {};
    const QString upper = relationship.toUpper();
    QString code;
    // "wife" is found only in the second entry and gives "SP". Part of a word is enough, and the
    // loop does not stop at a match: "E" occurs in all three entries and ends as "CH".
    for (const char *entry : Relationships)
        if (QString::fromLatin1(entry).contains(upper))
            code = QString::fromLatin1(entry).left(2);
    return code;
}

QString QIXOTitleCode(const QString &title)
{
    if (title.isEmpty())
        return QStringLiteral("1");
    // The ";" marks the end of a wording and keeps a short title from matching a longer one: "Mr"
    // is sought as "MR;" and gives "1", while "Mrs" is sought as "MRS;", passes the first two
    // entries and gives "3".
    const QString sought = title.toUpper() + u';';
    for (const char *entry : QixoSalutations)
        if (QString::fromLatin1(entry).contains(sought))
            return codeOf(entry);
    return QStringLiteral("1");
}

QString QIXOFlyerProgramCode(const QString &program)
{
    // Every entry contains an empty text, so without this test no program at all would be sent as
    // program 1.
    if (program.isEmpty())
        return QStringLiteral("0");
    const QString sought = program.toUpper();
    // Both sides are in upper case here because the table is in mixed case. "delta" is found in
    // "14:DELTA SKYMILES" and gives "14"; a vague "air" stops at "2:AIR CANADA AEROPLAN" and gives
    // "2".
    for (const char *entry : QixoFlyerPrograms)
        if (QString::fromLatin1(entry).toUpper().contains(sought))
            return codeOf(entry);
    return QStringLiteral("0");
}

QString QIXOStateCode(const QString &state)
{
    if (state.isEmpty())
        return QStringLiteral("0");
    // The case has to count: "RI" is found at "39:RI", but ignoring case it would already match
    // inside "District" and give "8". Full names such as "Rhode Island" are not in the table and
    // give "0".
    for (const char *entry : QixoStates)
        if (QString::fromLatin1(entry).contains(state))
            return codeOf(entry);
    return QStringLiteral("0");
}

QString QIXOSeatCode(int seatPreference)
{
    // The preference itself is the code within 0 to 2; negative and larger values fall back to
    // "0".
    return seatPreference >= 0 && seatPreference <= 2 ? QString::number(seatPreference) : QStringLiteral("0");
}

QString QIXOSmokingCode(const QString &smoking)
{
    // The comparison is exact, so a lower-case "x" or an empty mark gives "1".
    return smoking == QLatin1String("X") ? QStringLiteral("2") : QStringLiteral("1");
}

QString QIXOCardCode(const QString &cardType)
{
    if (cardType == QLatin1String("VI"))
        return QStringLiteral("1");
    if (cardType == QLatin1String("AX"))
        return QStringLiteral("2");
    // MC needs no test of its own because its code is also the fallback; an empty type ends here
    // too.
    return QStringLiteral("0");
}

QString TravelGuardCardCode(const QString &cardType)
{
    // Types without a renaming pass through unchanged, an empty one included.
    return cardType == QLatin1String("AX") ? QStringLiteral("AM") : cardType;
}

QString AccessAmCardCode(const QString &cardType)
{
    return cardType == QLatin1String("VI") ? QStringLiteral("VS") : cardType;
}

QString AccessAmHolderName(const QString &holder)
{
    // Only the first "/" divides the name: "A/B/C" becomes "B/C A". Blanks around the slash are
    // kept.
    const qsizetype slash = holder.indexOf(u'/');
    if (slash < 0)
        return holder;
    return holder.mid(slash + 1) + u' ' + holder.left(slash);
}

QString PhoneDescCode(const QString &phoneType)
{
    // The trimmed copy only serves to detect a type made of blanks. No table is involved, so
    // "Home" gives "H" and a type unknown to PhoneServiceCode still gets a letter.
    const QString trimmed = phoneType.trimmed();
    return trimmed.isEmpty() ? QString() : phoneType.left(1).toUpper();
}

QString CleanPhoneNumber(const QString &number)
{
    QString text = number;
    // Without a "(" indexOf gives -1, so 0 characters are removed and the number stays whole. "1
    // (20) 30-40" becomes "20) 30-40" here and "203040" at the end.
    text.remove(0, text.indexOf(u'(') + 1);
    for (const QChar bracket : {QChar(u'('), QChar(u')')}) {
        const qsizetype at = text.indexOf(bracket);
        if (at >= 0)
            text.remove(at, 1);
    }
    // Unlike the brackets, every dash and blank goes. Other characters, such as dots or a plus
    // sign, stay.
    text.remove(u'-');
    text.remove(u' ');
    return text;
}

QString TripCostPerTraveler(const QString &tripCost, int travelers)
{
    QString cleaned = tripCost;
    // Grouping commas go first so that "1,200.00" is read as 1200.00.
    cleaned.remove(u',');
    bool isNumber = false;
    const Currency cost = Currency::fromString(cleaned.trimmed(), &isNumber);
    if (!isNumber)
        return QStringLiteral("0");
    // Comes after the number test, so text that is no number gives "0" even without travelers, and
    // before the division, which a count of zero would break.
    if (travelers <= 0)
        return cleaned;
    // Each traveler's share in whole cents, halves away from zero: 100.00 for three is 33.33.
    const qint64 cents = cost.toCents();
    // Integer division cuts toward zero and the remainder takes the sign of the cost, which is why
    // the test below uses its absolute value. 200.00 for three is 20000 / 3 = 6666 with 2 left.
    qint64 share = cents / travelers;
    const qint64 left = cents % travelers;
    // Doubling the remainder finds a half or more without fractions: 2 * 2 >= 3 raises 6666 to
    // 6667, so 66.67. For -5.01 and two travelers, -250 with -1 left becomes -251. Rounded shares
    // need not add up to the cost: three times 66.67 is 200.01.
    if (2 * (left < 0 ? -left : left) >= travelers)
        share += cents < 0 ? -1 : 1;
    return Currency::fromCents(share).toString();
}

} // namespace SupplierCodes
