/*
 * Turns numbered setting rows, all held as text, into typed values. A load first restores the
 * reload defaults and then lets each known row overwrite its own field, so the result does not
 * depend on the hash's order. The small parsers above the class code decide what unreadable text
 * means, and they differ: some keep the current value, others fall back to a fixed one.
 */
#include "features/settings/client/velorsettingssource.h"

#include "util/lookupstring.h"

#include <optional>

namespace {

// Spaces around the number are accepted, so " 7 " gives 7. Empty text, "12.5" and values too large
// for an int give no number.
std::optional<int> toInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Empty or non-numeric text leaves the value as it was.
void readWholeNumber(const QString &text, int &value)
{
    if (const auto number = toInt(text))
        value = *number;
}

// Unlike readWholeNumber, unreadable text gives 1 here whatever the field held before.
int numberOrOne(const QString &text)
{
    return toInt(text).value_or(1);
}

// Exact match: "y" and "Y " are false. Use truthText where other spellings must count.
bool yFlag(const QString &text)
{
    return text == u"Y";
}

// Accepts any letter case, so "yes" and "True" are true, but does not trim: " Y" is false.
bool truthText(const QString &text)
{
    const QString upper = text.toUpper();
    return upper == u"Y" || upper == u"T" || upper == u"YES" || upper == u"TRUE" || upper == u"1";
}

TCountryCodeType countryEdition(const QString &text)
{
    const auto number = toInt(text);
    // The range check comes before the cast so that a stored number outside 0 to Ver_LAD becomes
    // Ver_unknown. Ver_LAD is the upper bound, so an enumerator added after it would be rejected
    // until this check changes.
    if (!number || *number < 0 || *number > int(TCountryCodeType::Ver_LAD))
        return TCountryCodeType::Ver_unknown;
    return TCountryCodeType(*number);
}

} // namespace

VelorSettingsValues::VelorSettingsValues()
{
    applyReloadDefaults();
}

// Runs at construction and at the start of each load, so a field set here returns to its default
// when its row is gone. A field not set here, such as defAreaCode or the tax codes, keeps its
// earlier value when a load has no row for it.
void VelorSettingsValues::applyReloadDefaults()
{
    globalDefEmailDesc = LookupString(QStringLiteral("TEXT_EMAIL"), QStringLiteral("E-mail"));
    globalDefFAXDesc = LookupString(QStringLiteral("TEXT_FAX"), QStringLiteral("FAX"));
    globalDefPhoneDesc = LookupString(QStringLiteral("TEXT_PHONE"), QStringLiteral("Phone"));
    globalDefWebDesc = QStringLiteral("Web Site");
    globalDefSocialMediaDesc.clear();
    defPhoneMarkPerm = defFAXMarkPerm = defEmailMarkPerm = defAddrMarkPerm = defSocialMediaMarkPerm = 1;
    autoQueryAct = autoQueryInven = autoQueryProfIndicators = autoQueryProf = 1;
    autoQueryPayHist = autoQueryTravHist = autoQueryResCard = 1;
    alarmMechanism = -1;
    alarmPollInterval = 5;
    remindAlarmCheck = false;
    profileIDSettings.clear();
    travelerIDSettings.clear();
    globalCommRate = -1;
    defCountryCode.clear();
    dbCountryCode = TCountryCodeType::Ver_unknown;
    enableCCSecurityCode = false;
    creditLimitPrompting = false;
    autoUpdateCTBook = false;
}

void VelorSettingsValues::LoadVelorSettingRows(const QHash<int, QString> &rows)
{
    applyReloadDefaults();
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        const QString &text = it.value();
        const int number = it.key();
        switch (number) {
        case 14: case 15: case 16: case 17:
            // The row number gives the array index: row 16 fills index 2. The rates from 18 and
            // the switches from 25 are placed the same way, so row 20 holds the rate at index 2.
            globalTaxCodes[number - 14] = text;
            break;
        case 18: case 19: case 20: case 21:
            readWholeNumber(text, globalTaxRates[number - 18]);
            break;
        case 22:
            readWholeNumber(text, globalGstRate);
            break;
        case 24:
            // A null text and an unreadable one both end at -1, since the defaults were applied
            // just before; alarmMechanism below behaves alike.
            if (text.isNull())
                globalCommRate = -1;
            else
                readWholeNumber(text, globalCommRate);
            break;
        case 25: case 26: case 27: case 28:
            globalIncGSTs[number - 25] = yFlag(text);
            break;
        case 32:
            defAreaCode = text;
            break;
        case 33:
            defCountryCode = text;
            break;
        case 34:
            agencyCurrCode = text;
            break;
        case 39:
            dbCountryCode = countryEdition(text);
            break;
        case 46:
            globalGstCode = text;
            break;
        case 54:
            useGlobalGSTRate = yFlag(text);
            break;
        case 2001:
            if (text.isNull())
                alarmMechanism = -1;
            else
                readWholeNumber(text, alarmMechanism);
            break;
        case 2002:
            // Here the cases differ: a null text gives 0, while an empty or unreadable one keeps
            // the default 5, as does a missing row.
            if (text.isNull())
                alarmPollInterval = 0;
            else
                readWholeNumber(text, alarmPollInterval);
            break;
        case 2003: readWholeNumber(text, autoQueryAct); break;
        case 2004: readWholeNumber(text, autoQueryInven); break;
        case 2005: readWholeNumber(text, autoQueryProfIndicators); break;
        case 2006: readWholeNumber(text, autoQueryProf); break;
        case 2007: readWholeNumber(text, autoQueryPayHist); break;
        case 2008: readWholeNumber(text, autoQueryTravHist); break;
        case 2009: readWholeNumber(text, autoQueryResCard); break;
        // Text rows are taken as they are, so an empty row replaces the default description with
        // empty text.
        case 2016: globalDefEmailDesc = text; break;
        case 2017: resEnableMultiCurr = yFlag(text); break;
        case 2018: globalDefFAXDesc = text; break;
        case 2019: globalIncGST = yFlag(text); break;
        case 2025: globalDefPhoneDesc = text; break;
        case 2029: globalDefWebDesc = text; break;
        case 2041: defPhoneMarkPerm = numberOrOne(text); break;
        case 2042: defFAXMarkPerm = numberOrOne(text); break;
        case 2043: defEmailMarkPerm = numberOrOne(text); break;
        case 2045: enableCCSecurityCode = truthText(text); break;
        case 2046: creditLimitPrompting = text == u"1"; break;
        case 2047: defAddrMarkPerm = numberOrOne(text); break;
        case 2049: remindAlarmCheck = yFlag(text); break;
        case 2050: allowTrackForeignCurr = yFlag(text); break;
        case 2051: autoUpdateCTBook = yFlag(text); break;
        case 2052: resUpdateStatusOnDates = yFlag(text); break;
        case 2053: profileIDSettings = text; break;
        case 2054: travelerIDSettings = text; break;
        case 2055: globalDefSocialMediaDesc = text; break;
        case 2057: defSocialMediaMarkPerm = numberOrOne(text); break;
        case 2058: displayMembershipId = yFlag(text); break;
        case 2059: displayAssociateId = yFlag(text); break;
        default:
            // Rows with other numbers are ignored, so the caller may pass more settings than are
            // used here.
            break;
        }
    }
}

// Limits the value on reading and leaves the stored one alone: -3 gives 5, 75 gives 60, and 0 is
// returned as 0.
int VelorSettingsValues::GetAlarmPollInterval() const
{
    if (alarmPollInterval < 0)
        return 5;
    return alarmPollInterval > 60 ? 60 : alarmPollInterval;
}
