/*
 * Fills the fields of PNR rules, written between « and », from the profile, traveler and agent
 * data of a context. The Subst methods take a line and return it with their own fields replaced,
 * so they can be chained; the replacements go through SubstituteField, which puts marks around the
 * value. ResolveOptionalSections has to come last: it uses those marks to drop bracketed sections
 * with an empty value and then removes them. A field that no method fills stays in the text as
 * written.
 */
#include "features/pnrbuilder/client/pnrruleexpansion.h"

#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"

#include <QCoreApplication>

#include <functional>

namespace ProfileCols = ProfilesTables::ProfileCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;
namespace BranchCols = SettingsTables::BranchCols;

namespace {

// These two characters serve as marks around a filled value and are stripped from the finished
// line, so a value or rule that contains them loses them.
const QChar ValueStart(0x00A9);
const QChar ValueEnd(0x00AA);
// What an empty value looks like after substitution: the two marks with nothing between them.
const QString EmptyValue = QString(ValueStart) + ValueEnd;

QString upper(const QString &text)
{
    return text.toUpper();
}

QString cleaned(const QString &text)
{
    return PNRTextFuncs::CleanPunctuation(text.toUpper());
}

// The translation context is fixed, so captions and address prefixes passed here need their
// translations under "PnrExpander".
QString expansionText(const char *text)
{
    return QCoreApplication::translate("PnrExpander", text);
}

// Computed columns of the merge statement, not columns of a table.
const QString AddressType = QStringLiteral("ADDRTYPE_LINKNO");
const QString PrimaryAgentName = QStringLiteral("PRIMAGENTNAME");
// Holds the traveler's birth date as text, which GetTravelerAge turns into the date and the infant
// flag.
const QString YearMonthDay = QStringLiteral("YEARMONTHDAY");

// Takes only the start of a field, so one test covers a whole group such as the phone fields. It
// ignores case while SubstituteField normally does not: it may answer yes for a line in which
// nothing is then replaced, which does no harm.
bool holdsField(const QString &line, const QString &start)
{
    return line.contains(start, Qt::CaseInsensitive);
}

// The stored number is the index into the captions: 1 with "No Preferences", "Aisle", "Window"
// gives "AISLE". A number outside the list gives an empty value, so the order of a caption list
// must not change.
QString choice(qint64 value, const QStringList &captions)
{
    return value >= 0 && value < captions.size() ? upper(captions.at(int(value))) : QString();
}

} // namespace

namespace PnrExpansion {

// Matches the whole field with its « and », so "Issue Date" does not touch "Issue Date2", and the
// order of calls with different names does not matter. "MR" for «Title» leaves ©MRª, an empty
// value leaves ©ª. All occurrences are replaced at once.
QString SubstituteField(const QString &line, const QString &name, const QString &value, bool ignoreCase)
{
    QString result = line;
    result.replace(QStringLiteral("\u00AB") + name + QStringLiteral("\u00BB"), ValueStart + value + ValueEnd,
                   ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return result;
}

// A section in square brackets is kept without its brackets unless one of its values is empty. "A[
// B ©ª][ C ©Xª]" loses the first section and becomes "A C X". A section with several fields goes
// as soon as one of them is empty.
QString ResolveOptionalSections(const QString &line)
{
    QString result = line;
    qsizetype open = result.indexOf(QLatin1Char('['));
    qsizetype close = result.indexOf(QLatin1Char(']'));
    // Ends because each pass takes away at least one "]". A "[" without a later "]" does not enter
    // the loop and stays in the text.
    while (close >= 0) {
        // The innermost pair when one section stands inside another; a "]" without "[" is left alone.
        if (open < 0 || open > close) {
            // The bracket is taken out by itself; the text on both sides stays.
            result.remove(close, 1);
        } else {
            // In "[A ©Xª[ B ©ª]]" the inner section is judged first and dropped; the outer one is
            // then "[A ©Xª]", no longer holds an empty value and is kept as "A X".
            const qsizetype inner = result.indexOf(QLatin1Char('['), open + 1);
            if (inner >= 0 && inner < close)
                open = inner;
            const QString section = result.mid(open, close - open + 1);
            if (section.contains(EmptyValue)) {
                // Removes equal sections elsewhere in the same step; they hold the same empty
                // value and would go anyway.
                result.replace(section, QString());
            } else {
                // The closing bracket goes first, because removing the opening one would shift its
                // position.
                result.remove(close, 1);
                result.remove(open, 1);
            }
        }
        open = result.indexOf(QLatin1Char('['));
        close = result.indexOf(QLatin1Char(']'));
    }
    // The marks can go only now: the sections above were judged by them.
    result.remove(ValueStart);
    result.remove(ValueEnd);
    return result;
}

// Takes "+1 (604) 555-0100" apart from the left: the country runs from "+" to the first blank, the
// area stands between the round brackets, and what is left is the number. The recognised parts are
// cut off, so the next search sees only the rest.
PhoneParts SplitProfilePhone(const QString &value, const QString &defaultCountry, const QString &defaultArea)
{
    PhoneParts parts;
    QString rest = value;
    const qsizetype plus = rest.indexOf(QLatin1Char('+'));
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (plus >= 0 && blank > plus) {
        parts.country = rest.mid(plus + 1, blank - plus - 1).trimmed();
        rest.remove(0, blank + 1);
    }
    const qsizetype open = rest.indexOf(QLatin1Char('('));
    const qsizetype close = rest.indexOf(QLatin1Char(')'));
    if (open >= 0 && close > open) {
        parts.area = rest.mid(open + 1, close - open - 1).trimmed();
        rest.remove(0, close + 1);
    }
    parts.number = rest.trimmed();
    // The defaults come in as a pair and only when neither part was given. "(604) 555-0100" keeps
    // an empty country, while "555-0100" gets both defaults, and so does an empty value.
    if (parts.country.isEmpty() && parts.area.isEmpty()) {
        parts.country = defaultCountry;
        parts.area = defaultArea;
    }
    return parts;
}

// Reads the form "+1(604)555-0100". Unlike SplitProfilePhone, the country ends at the "(" instead
// of a blank and there are no defaults, so a missing part stays empty and can drop its optional
// section.
PhoneParts SplitTravelerPhone(const QString &value)
{
    PhoneParts parts;
    const qsizetype plus = value.indexOf(QLatin1Char('+'));
    const qsizetype open = value.indexOf(QLatin1Char('('));
    const qsizetype close = value.indexOf(QLatin1Char(')'));
    if (plus >= 0 && open > plus)
        parts.country = value.mid(plus + 1, open - plus - 1).trimmed();
    if (open >= 0 && close > open)
        parts.area = value.mid(open + 1, close - open - 1).trimmed();
    // Without a ")" the whole value is taken as the number.
    parts.number = close >= 0 ? value.mid(close + 1).trimmed() : value.trimmed();
    return parts;
}

// The pattern is read without regard to case, and "mm" is always the month, as there are no time
// parts. March 5, 2027 with "DDMMMYY" gives "05MAR27". An invalid date gives an empty text, which
// counts as an empty field value.
QString FormatDate(const QDate &date, const QString &pattern)
{
    if (!date.isValid())
        return {};
    // Fixed English names, because the entries must not follow the language of the workstation.
    static const char *const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString lower = pattern.toLower();
    QString result;
    // At each position the longer token is tried first; with "yy" before "yyyy" a four-digit year
    // would come out as the two-digit year twice, and "mmm" would be read as "mm" and a stray "m".
    for (qsizetype i = 0; i < lower.size();) {
        const QStringView rest = QStringView(lower).mid(i);
        if (rest.startsWith(u"yyyy")) {
            result += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(u"yy")) {
            result += QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(u"mmm")) {
            result += QLatin1String(months[date.month() - 1]);
            i += 3;
        } else if (rest.startsWith(u"mm")) {
            result += QString::number(date.month()).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(u"dd")) {
            result += QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else {
            // Copied from the pattern itself and not from its lower-case copy, so separators and
            // other letters keep their form.
            result += pattern.at(i);
            ++i;
        }
    }
    return result;
}

} // namespace PnrExpansion

using PnrExpansion::SubstituteField;

PnrExpander::PnrExpander(const PnrExpansionContext &context)
    : m_context(context)
{
}

QString PnrExpander::ConvertedRule(const QString &storedRule) const
{
    return CRSFuncs::StoredToRuleText(storedRule, m_context.environment.edition);
}

// Without an agent or branch the line comes back untouched, so the branch fields remain visible as
// written. That differs from a missing address or phone, whose fields are filled with empty
// values.
QString PnrExpander::SubstBranchFields(const QString &line) const
{
    if (!m_context.agent || !m_context.agent->hasBranch)
        return line;
    const PnrRow &branch = m_context.agent->branch;
    // This field name is put together from the labels for city, state and zip, so it has to be
    // built in the same way as the rule text that contains it.
    const QString cityStateZip = QStringLiteral("Branch ") + CRSFuncs::CityLabel() + QLatin1Char('/')
                                 + CRSFuncs::StateLabel() + QLatin1Char('/')
                                 + CRSFuncs::ZipLabel(TCountryCodeType::Ver_unknown);
    const std::pair<QString, QStringView> fields[] = {
        {QStringLiteral("Branch No."), BranchCols::BranchNo},     {QStringLiteral("Branch ID"), BranchCols::BranchID},
        {QStringLiteral("Branch Code"), BranchCols::BranchCode},  {QStringLiteral("Branch Name"), BranchCols::Name},
        {QStringLiteral("Branch Address"), BranchCols::Address},  {cityStateZip, BranchCols::CityStZip},
        {QStringLiteral("Branch Phone"), BranchCols::Phone},      {QStringLiteral("Branch Fax"), BranchCols::Fax},
        {QStringLiteral("Branch ARC No"), BranchCols::ARCNo},     {QStringLiteral("Branch Pseudo City"), BranchCols::PseudoCity},
    };
    QString result = line;
    for (const auto &[name, column] : fields)
        result = SubstituteField(result, name, upper(branch.text(column)));
    return result;
}

// As with the branch, no agent in the context means that the fields stay in the line.
QString PnrExpander::SubstPrimaryAgentFields(const QString &line) const
{
    if (!m_context.agent)
        return line;
    QString result = SubstituteField(line, QStringLiteral("Primary Agent Name"), upper(m_context.agent->primaryAgentName));
    return SubstituteField(result, QStringLiteral("Agent Interface ID"), upper(m_context.agent->primaryAgentInterfaceId));
}

QString PnrExpander::SubstUserLoginFields(const QString &line) const
{
    if (!m_context.agent)
        return line;
    QString result = SubstituteField(line, QStringLiteral("Login Name"), upper(m_context.agent->loginName));
    result = SubstituteField(result, QStringLiteral("Login Agent Name"), upper(m_context.agent->loginAgentName));
    return SubstituteField(result, QStringLiteral("User Name"), upper(m_context.agent->userName));
}

// Needs a profile in the context, as m_context.profile is used without a test; the agent, by
// contrast, may be missing.
QString PnrExpander::SubstProfileNameFields(const QString &line) const
{
    const PnrRow &profile = m_context.profile->profile;
    // A profile of type "I" gets an empty company name whatever its name column holds, so an
    // optional company section vanishes for it.
    const bool individual = profile.text(ProfileCols::ProfileType_LinkCode).trimmed() == QLatin1String("I");
    // Trimmed before the initial is taken, or a leading blank could become the initial.
    const QString middle = cleaned(profile.text(ProfileCols::MiddleInit).trimmed());
    QString result = SubstituteField(line, QStringLiteral("Title"), cleaned(profile.text(ProfileCols::CourtesyTitle)));
    result = SubstituteField(result, QStringLiteral("Company Name"),
                             individual ? QString() : cleaned(profile.text(ProfileCols::Name)));
    result = SubstituteField(result, QStringLiteral("Middle Initial"), middle.left(1));
    result = SubstituteField(result, QStringLiteral("Middle Name"), middle);
    result = SubstituteField(result, QStringLiteral("First Name"), cleaned(profile.text(ProfileCols::FirstName)));
    return SubstituteField(result, QStringLiteral("Last Name"), cleaned(profile.text(ProfileCols::LastName)));
}

// The prefix carries its own trailing blank, such as "Bill To ", and is empty for a traveler's
// address. A null address is read from a blank row, so its fields are still replaced and do not
// stay in the line.
QString PnrExpander::SubstAddressFields(const QString &line, const QString &prefix, const PnrRow *address) const
{
    const PnrRow empty;
    const PnrRow &row = address ? *address : empty;
    const std::pair<QString, QStringView> fields[] = {
        {QStringLiteral("Address Line 1"), AddressCols::Address1}, {QStringLiteral("Address Line 2"), AddressCols::Address2},
        {QStringLiteral("Apt/Suite"), AddressCols::AptSuite},      {CRSFuncs::CityLabel(), AddressCols::City},
        {CRSFuncs::StateLabel(), AddressCols::State},              {QStringLiteral("Country"), AddressCols::Country},
    };
    QString result = line;
    for (const auto &[name, column] : fields)
        result = SubstituteField(result, prefix + name, cleaned(row.text(column)));
    // The zip code is handled apart from the table: its label depends on the edition, and its dash
    // has to survive the punctuation cleaning.
    return SubstituteField(result, prefix + CRSFuncs::ZipLabel(m_context.environment.edition),
                           PNRTextFuncs::CleanPunctuationKeepDash(upper(row.text(AddressCols::Zip))));
}

// The index gives the length: "Home" yields "H", "HO", "HOM" and "HOME". A description shorter
// than the length asked for is used whole.
QString PnrExpander::substPhoneDescriptions(QString line, const QString &prefix, const QString &description) const
{
    const QString shown = upper(description);
    const char *const firsts[] = {"First Character Description", "First Two Character Description",
                                  "First Three Character Description", "First Four Character Description"};
    for (int i = 0; i < 4; ++i)
        line = SubstituteField(line, prefix + QLatin1String(firsts[i]), shown.left(i + 1));
    return line;
}

// commType does not select the row, which the caller has already done; it only tells whether the
// number is a fax. A null row still yields the default country and area codes, because
// SplitProfilePhone adds them to an empty value.
QString PnrExpander::SubstPhoneFields(const QString &line, const QString &prefix, const PnrRow *comm, int commType) const
{
    const PnrRow empty;
    const PnrRow &row = comm ? *comm : empty;
    PnrExpansion::PhoneParts parts = PnrExpansion::SplitProfilePhone(
        row.text(CommunicationCols::CommValue), m_context.environment.defaultCountryCode,
        m_context.environment.defaultAreaCode);
    const qsizetype dash = parts.number.indexOf(QLatin1Char('-'));
    // For a fax number in Amadeus the first dash is taken out: "555-0100" becomes "5550100". Phone
    // numbers keep theirs.
    if (commType == 1 && IsAmadeus() && dash >= 0)
        parts.number.remove(dash, 1);
    QString result = SubstituteField(line, prefix + QStringLiteral("Country Code"), parts.country);
    result = SubstituteField(result, prefix + QStringLiteral("Area Code"), parts.area);
    result = SubstituteField(result, prefix + QStringLiteral("Prefix/Suffix"), parts.number);
    const QString description = row.text(CommunicationCols::Description);
    result = substPhoneDescriptions(result, prefix, description);
    return SubstituteField(result, prefix + QStringLiteral("Full Description"), upper(description));
}

QString PnrExpander::SubstEmailFields(const QString &line, const PnrRow &comm, bool translate) const
{
    const QString description = comm.text(CommunicationCols::Description);
    QString result = SubstituteField(line, QStringLiteral("E-Mail Entry"), upper(comm.text(CommunicationCols::CommValue)));
    result = substPhoneDescriptions(result, {}, description);
    result = SubstituteField(result, QStringLiteral("Full Description"), description);
    // The translation runs over the whole line after the address is in place, so the rule's own
    // text goes through it as well. The traveler fields translate the address alone.
    return PNRTextFuncs::TranslateEmail(result, m_context.emailSymbol, translate, m_context.gdsCode);
}

QString PnrExpander::SubstProfileFields(const QString &line) const
{
    const PnrRow &profile = m_context.profile->profile;
    const std::pair<const char *, QStringView> fields[] = {
        {"Profile No.", ProfileCols::ProfileNo},        {"Interface ID", ProfileCols::InterfaceID},
        {"Primary Agent", PrimaryAgentName},            {"Profile Create User", ProfileCols::CreateBy},
        {"Salutation", ProfileCols::Salutation},        {"Salutation/Nick Name", ProfileCols::Salutation},
        {"Referred By", ProfileCols::ReferredBy},       {"Web ID", ProfileCols::WebId},
        {"ABN", ProfileCols::Misc1},                    {"ACN", ProfileCols::Misc2},
        {"VAT No", ProfileCols::Misc1},                 {"SP UniqueID", ProfileCols::SPUniqueID},
    };
    QString result = line;
    for (const auto &[name, column] : fields)
        result = SubstituteField(result, QLatin1String(name), upper(profile.text(column)));
    // The web password is kept enciphered and never reaches a workstation: the field stays empty.
    result = SubstituteField(result, QStringLiteral("Web Password"), QString());
    const QString type = profile.text(ProfileCols::ProfileType_LinkCode).trimmed();
    // The name contains a no-break space; a field typed with an ordinary blank does not match.
    const QString teskarType = QStringLiteral("Teskar\u00A0Profile Type");
    // Only the types "I" and "C" fill this field; for another type it stays in the line.
    if (type == QLatin1String("I"))
        result = SubstituteField(result, teskarType, QStringLiteral("GROUP"));
    else if (type == QLatin1String("C"))
        result = SubstituteField(result, teskarType, QStringLiteral("CORPID"));
    const QStringList &more = m_context.profile->moreFields;
    // The field numbers start at 1 and the list at 0, so "More Fields 2" reads the entry at index
    // 1.
    for (qsizetype n = more.size(); n >= 1; --n)
        result = SubstituteField(result, QStringLiteral("More Fields ") + QString::number(n), upper(more.at(n - 1).trimmed()));
    const QString moreStart = QStringLiteral("\u00ABMore Fields");
    // Clears the numbered fields beyond the end of the list. With two entries, "More Fields 3" is
    // still there and becomes an empty value, so its optional section drops. The name is cut out
    // up to the next », whatever number it has; an unclosed field ends the search.
    for (qsizetype at = result.indexOf(moreStart); at >= 0; at = result.indexOf(moreStart, at)) {
        const qsizetype end = result.indexOf(QChar(0x00BB), at);
        if (end < 0)
            break;
        result.replace(at, end - at + 1, EmptyValue);
    }
    return result;
}

// The first match in list order wins. With primaryOnly a row must carry "Y", and there is no
// falling back to another row. The pointer leads into the profile's communications; nullptr means
// none was found.
const PnrRow *PnrExpander::travelerComm(const PnrTraveler &traveler, int commType, bool primaryOnly) const
{
    const qint64 number = traveler.number();
    for (const PnrRow &comm : m_context.profile->communications) {
        if (comm.number(CommunicationCols::Passenger_LinkNo) != number
            || comm.number(CommunicationCols::CommType_LinkNo) != commType)
            continue;
        if (!primaryOnly || comm.text(CommunicationCols::IsPrimary) == QLatin1String("Y"))
            return &comm;
    }
    return nullptr;
}

// Here type 1 is fax, 2 phone and 3 e-mail. A group is looked up only if the line holds a field
// that starts with its name; a missing row then fills the group with empty values.
QString PnrExpander::substTravelerComms(QString line, const PnrTraveler &traveler, bool translate) const
{
    const int code = m_context.gdsCode;
    if (holdsField(line, QStringLiteral("\u00ABPHONE"))) {
        const PnrRow *phone = travelerComm(traveler, 2, false);
        const PnrExpansion::PhoneParts parts =
            PnrExpansion::SplitTravelerPhone(phone ? phone->text(CommunicationCols::CommValue) : QString());
        const QString description = phone ? phone->text(CommunicationCols::Description) : QString();
        line = SubstituteField(line, QStringLiteral("Phone Country Code"), parts.country);
        line = SubstituteField(line, QStringLiteral("Phone Area Code"), parts.area);
        line = SubstituteField(line, QStringLiteral("Phone Prefix/Suffix"), parts.number);
        line = substPhoneDescriptions(line, QStringLiteral("Phone "), description);
        line = SubstituteField(line, QStringLiteral("Phone Full Description"), upper(description));
    }
    if (holdsField(line, QStringLiteral("\u00ABFAX"))) {
        const PnrRow *fax = travelerComm(traveler, 1, false);
        PnrExpansion::PhoneParts parts =
            PnrExpansion::SplitTravelerPhone(fax ? fax->text(CommunicationCols::CommValue) : QString());
        // The same Amadeus rule as in SubstPhoneFields: a fax number loses its first dash.
        if (IsAmadeus() && parts.number.contains(QLatin1Char('-')))
            parts.number.remove(parts.number.indexOf(QLatin1Char('-')), 1);
        const QString description = fax ? fax->text(CommunicationCols::Description) : QString();
        line = SubstituteField(line, QStringLiteral("Fax Country Code"), parts.country);
        line = SubstituteField(line, QStringLiteral("Fax Area Code"), parts.area);
        line = SubstituteField(line, QStringLiteral("Fax Prefix/Suffix"), parts.number);
        line = substPhoneDescriptions(line, QStringLiteral("Fax "), description);
        line = SubstituteField(line, QStringLiteral("Fax Full Description"), upper(description));
    }
    if (holdsField(line, QStringLiteral("\u00ABE-MAIL"))) {
        // Any e-mail of the traveler will do here, the first in the list; the primary contact
        // field further down insists on the one marked primary.
        const PnrRow *mail = travelerComm(traveler, 3, false);
        line = SubstituteField(line, QStringLiteral("E-Mail Entry"),
                               PNRTextFuncs::TranslateEmail(mail ? mail->text(CommunicationCols::CommValue) : QString(),
                                                            m_context.emailSymbol, translate, code));
        line = SubstituteField(line, QStringLiteral("E-Mail Description"),
                               mail ? mail->text(CommunicationCols::Description) : QString());
    }
    if (line.contains(QStringLiteral("\u00ABTraveler Contact Primary Phone"))) {
        const PnrRow *phone = travelerComm(traveler, 2, true);
        const PnrExpansion::PhoneParts parts =
            PnrExpansion::SplitTravelerPhone(phone ? phone->text(CommunicationCols::CommValue) : QString());
        // Country, area and number are joined and reduced to digits: "+1(604)555-0100" gives
        // "16045550100".
        line = SubstituteField(line, QStringLiteral("Traveler Contact Primary Phone"),
                               PNRTextFuncs::DigitsOnly(parts.country + parts.area + parts.number));
    }
    if (line.contains(QStringLiteral("\u00ABTraveler Contact Primary E-Mail"))) {
        const PnrRow *mail = travelerComm(traveler, 3, true);
        line = SubstituteField(line, QStringLiteral("Traveler Contact Primary E-Mail"),
                               PNRTextFuncs::TranslateEmailSlashes(
                                   mail ? mail->text(CommunicationCols::CommValue) : QString(), translate, code));
        line = SubstituteField(line, QStringLiteral("E-Mail Description"),
                               mail ? mail->text(CommunicationCols::Description) : QString());
    }
    return line;
}

// An unknown birth date comes out as an empty text in all forms, so their optional sections drop.
QString PnrExpander::substBirthDate(QString line, const PnrRow &row) const
{
    const PNRTextFuncs::TravelerAge age =
        PNRTextFuncs::GetTravelerAge(row.text(YearMonthDay), m_context.environment.today);
    const QDate birth = age.birthDate;
    // The field without a format in its name follows the reservation system in use; the named
    // formats are the same for all systems.
    const QString entryFormat = PNRTextFuncs::EntryDateFormat(m_context.gdsCode);
    line = SubstituteField(line, QStringLiteral("Birthdate"), PnrExpansion::FormatDate(birth, entryFormat));
    // Rules may spell the field with or without a blank before the format, and since names are
    // matched whole, both spellings are listed.
    for (const char *name : {"BirthdateDDMMMYY", "Birthdate DDMMMYY"})
        line = SubstituteField(line, QLatin1String(name), PnrExpansion::FormatDate(birth, QStringLiteral("ddmmmyy")));
    for (const char *name : {"BirthdateDDMMMYYYY", "Birthdate DDMMMYYYY"})
        line = SubstituteField(line, QLatin1String(name), PnrExpansion::FormatDate(birth, QStringLiteral("ddmmmyyyy")));
    return line;
}

// Communications come first, then the table of traveler fields, then the birth date and the name
// position. The table pairs a field name with a function, and that function runs only if the line
// holds the field, which spares the date and caption work for the rest.
QString PnrExpander::SubstTravelerFields(const QString &line, const PnrTraveler &traveler, bool translate) const
{
    const PnrRow &row = traveler.row;
    const int code = m_context.gdsCode;
    QString result = substTravelerComms(line, traveler, translate);
    const QString number = QString::number(traveler.number());
    const QString middle = cleaned(row.text(PassengerCols::MiddleInit));
    // Needed for the gender: an infant's "M" becomes "MI", while the "Gender (AA)" field leaves
    // the extra letter out.
    const PNRTextFuncs::TravelerAge age = PNRTextFuncs::GetTravelerAge(row.text(YearMonthDay), m_context.environment.today);
    const QString gender = upper(row.text(PassengerCols::Gender));
    const QString entryFormat = PNRTextFuncs::EntryDateFormat(code);
    const auto dateOf = [&row](QStringView column) { return row.date(column); };
    // Split without defaults, so an emergency phone with no country code leaves that field empty.
    const PnrExpansion::PhoneParts emergency = PnrExpansion::SplitTravelerPhone(row.text(PassengerCols::EmergncPhone));
    const QString emergencyMail = row.text(PassengerCols::EmergncEmail);

    // Only the fields the line holds are worked out.
    const std::pair<const char *, std::function<QString()>> values[] = {
        {"Passenger Number", [&] { return number; }},
        {"Traveler Number", [&] { return number; }},
        {"Title", [&] { return cleaned(row.text(PassengerCols::CourtesyTitle)); }},
        {"First Name", [&] { return upper(row.text(PassengerCols::FirstName)); }},
        {"Last Name", [&] { return upper(row.text(PassengerCols::LastName)); }},
        {"Salutation", [&] { return upper(row.text(PassengerCols::Salutation)); }},
        {"Salutation/Nick Name", [&] { return upper(row.text(PassengerCols::Salutation)); }},
        {"Middle Initial", [&] { return middle.left(1); }},
        {"Middle Name", [&] { return middle; }},
        {"Gender", [&] { return age.isInfant ? gender + QLatin1Char('I') : gender; }},
        {"Gender (AA)", [&] { return gender; }},
        {"Citizenship", [&] { return upper(row.text(PassengerCols::Citizenship)); }},
        {"Department", [&] { return upper(row.text(ProfilePassengerCols::Dept)); }},
        {"Redress Number", [&] { return upper(row.text(PassengerCols::RedressNo)); }},
        {"Known Traveller Number", [&] { return upper(row.text(PassengerCols::KnownTravNo)); }},
        {"Known Traveler Number", [&] { return upper(row.text(PassengerCols::KnownTravNo)); }},
        {"Emergency Contact Name", [&] { return upper(row.text(PassengerCols::EmergncName)); }},
        {"Emergency Contact Misc", [&] { return upper(row.text(PassengerCols::EmergncMisc)); }},
        {"Emergency Contact Relationship", [&] { return upper(row.text(PassengerCols::EmergncRelationship)); }},
        {"Emergency Contact Phone Country Code", [&] { return emergency.country; }},
        {"Emergency Contact Phone Area Code", [&] { return emergency.area; }},
        {"Emergency Contact Phone Prefix/Suffix", [&] { return emergency.number; }},
        {"Emergency Contact Phone Prefix/Suffix Without Dash", [&] { return PNRTextFuncs::DigitsOnly(emergency.number); }},
        {"Emergency Contact E-mail - @", [&] { return upper(emergencyMail); }},
        {"Emergency Contact E-mail - //", [&] { return upper(PNRTextFuncs::TranslateEmailSlashes(emergencyMail, translate, code)); }},
        {"Passport No.", [&] { return upper(row.text(PassengerCols::PassportNo)); }},
        {"Passport NC", [&] { return upper(row.text(PassengerCols::OriginCountry)); }},
        {"Issuing Country", [&] { return upper(row.text(PassengerCols::OriginCountry)); }},
        {"Passport Expiration Date", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::PassportExpire), entryFormat); }},
        {"Passport Expiration DateDDMMMYY", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::PassportExpire), QStringLiteral("ddmmmyy")); }},
        {"Passport Expiration DateDDMMMYYYY", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::PassportExpire), QStringLiteral("ddmmmyyyy")); }},
        {"Issue Date", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::IssueDate), entryFormat); }},
        {"Issue DateDDMMMYY", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::IssueDate), QStringLiteral("ddmmmyy")); }},
        {"Issue DateDDMMMYYYY", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::IssueDate), QStringLiteral("ddmmmyyyy")); }},
        {"Issuing City", [&] { return upper(row.text(PassengerCols::IssueCity)); }},
        {"Passport No.2", [&] { return upper(row.text(PassengerCols::PassportNo2)); }},
        {"Passport NC2", [&] { return upper(row.text(PassengerCols::OriginCountry2)); }},
        {"Issuing Country2", [&] { return upper(row.text(PassengerCols::OriginCountry2)); }},
        {"Passport Expiration Date2", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::PassportExpire2), entryFormat); }},
        {"Passport Expiration Date2DDMMMYY", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::PassportExpire2), QStringLiteral("ddmmmyy")); }},
        {"Issue Date2", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::IssueDate2), entryFormat); }},
        {"Issue Date2DDMMMYY", [&] { return PnrExpansion::FormatDate(dateOf(PassengerCols::IssueDate2), QStringLiteral("ddmmmyy")); }},
        {"Issuing City2", [&] { return upper(row.text(PassengerCols::IssueCity2)); }},
        {"Air Class of Service Pref", [&] { return choice(row.number(PassengerCols::AirClass),
                {expansionText("No Preferences"), expansionText("First Class"), expansionText("Business Class"),
                 expansionText("Economy"), expansionText("Premium Economy")}); }},
        {"Air Seat Pref", [&] { return choice(row.number(PassengerCols::AirSeats),
                                 {expansionText("No Preferences"), expansionText("Aisle"), expansionText("Window")}); }},
        {"Air Meal Pref", [&] { return upper(row.text(PassengerCols::AirMealPref)); }},
        {"Air Meal Pref Code", [&] { return upper(row.text(PassengerCols::AirMealPrefCode)); }},
        {"Air Special Options", [&] { return upper(row.text(PassengerCols::AirSpecial)); }},
        {"Cruise Dining Pref", [&] { return upper(row.text(PassengerCols::CruiseDining)); }},
        {"Ship Size Pref", [&] { return upper(row.text(PassengerCols::CruiseSize)); }},
        {"Car Type Pref", [&] { return choice(row.number(PassengerCols::CarType),
                {expansionText("No Preference"), expansionText("Sub Compact"), expansionText("Compact"),
                 expansionText("Mid-Size"), expansionText("Full-Size"), expansionText("Mini-Van"),
                 expansionText("Luxury"), expansionText("Utility Vehicle")}); }},
        {"Car Special Options", [&] { return upper(row.text(PassengerCols::CarSpecial)); }},
        {"Hotel Room Location Pref", [&] { return upper(row.text(PassengerCols::HtlRoomLocation)); }},
        {"Hotel Bedding Type Pref", [&] { return upper(row.text(PassengerCols::HtlBedding)); }},
        {"Hotel Special Needs", [&] { return upper(row.text(PassengerCols::HtlSpecial)); }},
        {"Tour Escorted Pref", [&] { return choice(row.number(PassengerCols::EscortPrefId),
                                      {expansionText("No Preference"), expansionText("Escorted"),
                                       expansionText("Non-Escorted")}); }},
        {"SP UniqueID", [&] { return upper(row.text(PassengerCols::SPUniqueID)); }},
        {"Teskar\u00A0Profile Type", [&] { return QStringLiteral("TRAVELER"); }},
    };
    for (const auto &[name, value] : values) {
        // Read as UTF-8 and not as Latin-1, because one of the names contains a no-break space.
        const QString field = QString::fromUtf8(name);
        // Tests for the complete field, so "Issue Date" is not worked out for a line that holds
        // just "Issue DateDDMMMYY". One call replaces repeated fields, so a function runs at most
        // once per line.
        if (result.contains(QStringLiteral("\u00AB") + field + QStringLiteral("\u00BB")))
            result = SubstituteField(result, field, value());
    }
    result = substBirthDate(result, row);
    // The field turns into its own name in round brackets. That is plain text and no longer a
    // field, and as it is not empty an optional section around it stays.
    result = SubstituteField(result, QStringLiteral("NAME FIELD POS"), QStringLiteral("(NAME FIELD POS)"), true);
    return SubstituteField(result, QStringLiteral("NAME FIELD POS WITHOUT DASH"),
                           QStringLiteral("(NAME FIELD POS WITHOUT DASH)"), true);
}

// Fills the name and address fields of a traveler from one row. First and last names go through
// the punctuation cleaning here, while SubstTravelerFields only puts them in upper case, so the
// two can give different texts for the same traveler.
QString PnrExpander::SubstTravelerAddressFields(const QString &line, const PnrTraveler &traveler) const
{
    const PnrRow &row = traveler.row;
    const QString middle = cleaned(row.text(PassengerCols::MiddleInit).trimmed());
    QString result = SubstituteField(line, QStringLiteral("Title"), cleaned(row.text(PassengerCols::CourtesyTitle)));
    result = SubstituteField(result, QStringLiteral("Middle Initial"), middle.left(1));
    result = SubstituteField(result, QStringLiteral("Middle Name"), middle);
    result = SubstituteField(result, QStringLiteral("First Name"), cleaned(row.text(PassengerCols::FirstName)));
    result = SubstituteField(result, QStringLiteral("Last Name"), cleaned(row.text(PassengerCols::LastName)));
    // The merge statement reads the traveler's own address into the traveler row.
    return SubstAddressFields(result, {}, &row);
}

// With several addresses of one type the first in the list is taken. nullptr is a normal result
// that SubstAddressFields accepts.
const PnrRow *PnrExpander::FirstAddress(int type) const
{
    for (const PnrRow &address : m_context.profile->addresses) {
        if (address.number(AddressType) == type)
            return &address;
    }
    return nullptr;
}

// A traveler number of 0 marks a row that belongs to the profile itself; without that test a
// traveler's phone could be used as the profile's.
const PnrRow *PnrExpander::FirstProfileComm(int commType) const
{
    for (const PnrRow &comm : m_context.profile->communications) {
        if (comm.number(CommunicationCols::Passenger_LinkNo) == 0
            && comm.number(CommunicationCols::CommType_LinkNo) == commType)
            return &comm;
    }
    return nullptr;
}

// Fills a line that mixes name, address, phone, agent and branch fields. Addresses and phones are
// looked up only if the line mentions them, and a kind that is mentioned but missing in the
// profile is passed on as nullptr, not skipped.
QString PnrExpander::SubstMixedFields(const QString &line) const
{
    QString result = SubstProfileNameFields(line);
    const char *const kinds[] = {"Primary", "Bill To", "Ship To", "Secondary", "Alternate"};
    // Must name the same fields as SubstAddressFields: a field added there but not here stays
    // unfilled in a line that holds no other field of that address.
    const QStringList addressNames = {QStringLiteral("Address Line 1"), QStringLiteral("Address Line 2"),
                                      QStringLiteral("Apt/Suite"), CRSFuncs::CityLabel(), CRSFuncs::StateLabel(),
                                      CRSFuncs::ZipLabel(m_context.environment.edition), QStringLiteral("Country")};
    for (int type = 1; type <= 5; ++type) {
        // The address type is the position in the list plus one, so type 2 reads "Bill To ". The
        // prefix is translated, so the rule must use the wording of the current language.
        const QString prefix = expansionText(kinds[type - 1]) + QLatin1Char(' ');
        // The test looks for the bare name without « and ». A chance hit in ordinary text costs a
        // lookup but changes nothing, since the substitution matches whole fields.
        const bool held = std::any_of(addressNames.begin(), addressNames.end(),
                                      [&](const QString &name) { return result.contains(prefix + name); });
        if (held)
            result = SubstAddressFields(result, prefix, FirstAddress(type));
    }
    // Has to be kept in step with SubstPhoneFields, for the same reason as the address names
    // above.
    const QStringList phoneNames = {QStringLiteral("Country Code"), QStringLiteral("Area Code"),
                                    QStringLiteral("Prefix/Suffix"), QStringLiteral("First Character Description"),
                                    QStringLiteral("First Two Character Description"),
                                    QStringLiteral("First Three Character Description"),
                                    QStringLiteral("First Four Character Description"), QStringLiteral("Full Description")};
    // The number picks the row and also reaches SubstPhoneFields, where 1 brings in the fax rule
    // for dashes.
    const std::pair<QString, int> phones[] = {{QStringLiteral("Primary Phone "), 2}, {QStringLiteral("Primary Fax "), 1}};
    for (const auto &[prefix, commType] : phones) {
        const bool held = std::any_of(phoneNames.begin(), phoneNames.end(),
                                      [&](const QString &name) { return result.contains(prefix + name); });
        if (held)
            result = SubstPhoneFields(result, prefix, FirstProfileComm(commType), commType);
    }
    result = SubstPrimaryAgentFields(result);
    result = SubstUserLoginFields(result);
    return SubstBranchFields(result);
}

// Gives the line for a traveler's second passport by pointing the passport fields at their second
// set and filling the line as usual. Expects the rule before substitution, since the fields must
// still be in it.
std::optional<QString> PnrExpander::SecondPassportLine(const QString &convertedRule, const PnrTraveler &traveler,
                                                       bool translate) const
{
    const std::pair<const char *, const char *> renames[] = {
        {"Passport No.", "Passport No.2"},
        {"Passport NC", "Passport NC2"},
        {"Issuing Country", "Issuing Country2"},
        {"Passport Expiration Date", "Passport Expiration Date2"},
        {"Issue DateDDMMMYY", "Issue Date2DDMMMYY"},
        {"Issue Date", "Issue Date2"},
        {"Issuing City", "Issuing City2"},
    };
    QString line = convertedRule;
    bool present = false;
    for (const auto &[from, to] : renames) {
        // The « and » are part of the search, so "Issue Date" leaves "Issue DateDDMMMYY" alone and
        // a field already renamed is not renamed twice.
        const QString field = QStringLiteral("\u00AB") + QLatin1String(from) + QStringLiteral("\u00BB");
        if (line.contains(field)) {
            present = true;
            line.replace(field, QStringLiteral("\u00AB") + QLatin1String(to) + QStringLiteral("\u00BB"));
        }
    }
    const PnrRow &row = traveler.row;
    // One filled item is enough, so a second passport known only by its issuing city still gets
    // its line.
    const bool hasSecond = !row.text(PassengerCols::PassportNo2).isEmpty()
                           || !row.text(PassengerCols::OriginCountry2).isEmpty()
                           || !row.text(PassengerCols::IssueCity2).isEmpty()
                           || row.date(PassengerCols::PassportExpire2).isValid()
                           || row.date(PassengerCols::IssueDate2).isValid();
    // No value means that there is no second line to add, either because the rule has no passport
    // field or because the traveler has no second passport. That differs from a line that turns
    // out empty.
    if (!present || !hasSecond)
        return std::nullopt;
    return SubstTravelerFields(line, traveler, translate);
}

// Repeats the line for the marketing groups of the profile. With the groups "Golf" and "Ski" a
// line holding the Group field comes back twice, once with GOLF and once with SKI, and the other
// profile fields are the same in both.
QStringList PnrExpander::MiscLines(const QString &line) const
{
    const QString group = QStringLiteral("\u00ABGroup\u00BB");
    const QStringList &marketing = m_context.profile->marketing;
    // Without groups, or without the field in the line, exactly one line results. An empty Group
    // value is put in, so an optional section around it drops while the rest of the line remains.
    if (marketing.isEmpty() || !line.contains(group))
        return {SubstProfileFields(SubstituteField(line, QStringLiteral("Group"), QString()))};
    QStringList lines;
    lines.reserve(marketing.size());
    for (const QString &value : marketing)
        lines << SubstProfileFields(SubstituteField(line, QStringLiteral("Group"), upper(value)));
    return lines;
}
