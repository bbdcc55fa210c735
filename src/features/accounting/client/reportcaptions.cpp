/*
 * Supplies the values of named captions in printed reports. Each lookup hands a table of captions
 * and value functions to pick, which compares translated captions and runs the function of the
 * match. A result of false means the caption is not in that table, so a caller can try the next
 * lookup, as InvoiceCaptionValue does with AgentCaptionValue. Nothing is kept between calls except
 * a compiled pattern for time formats.
 */
#include "features/accounting/client/reportcaptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <functional>
#include <utility>

namespace {

QString caption(const char *text)
{
    return QCoreApplication::translate("ReportCaptions", text);
}

/// Sets `value` from the first entry whose caption is `name`; false when none is.
bool pick(const QString &name, std::initializer_list<std::pair<const char *, std::function<QString()>>> entries,
          QString &value)
{
    // The entries hold functions so that only the matching value is worked out. If two captions
    // translate to the same text, the earlier entry wins, and without a match `value` is left as
    // it was.
    for (const auto &[text, make] : entries) {
        // The caption is translated before the comparison, so `name` has to be in the language the
        // program currently runs in.
        if (name == caption(text)) {
            value = make();
            return true;
        }
    }
    return false;
}

QString column(const ProfileCaptionRow &profile, const char *name)
{
    return profile.value(QLatin1String(name));
}

// Every type other than "C" is treated as a person, which decides how the name captions of
// InvoiceCaptionValue are filled.
bool isCorporate(const ProfileCaptionRow &profile)
{
    return column(profile, "PROFILETYPE_LINKCODE") == QLatin1String("C");
}

/// First name, middle initial and last name joined by single blanks and trimmed at both ends.
QString personName(const ProfileCaptionRow &profile)
{
    return (column(profile, "FIRSTNAME") + u' ' + column(profile, "MIDDLEINIT") + u' ' + column(profile, "LASTNAME"))
        .trimmed();
}

/// A primary address column: PA_ + name where the row has it, else the plain column.
QString primaryAddress(const ProfileCaptionRow &profile, const char *name)
{
    // The presence of the prefixed column decides, not its content: an empty PA_CITY still wins
    // over a filled CITY.
    const QString prefixed = QStringLiteral("PA_") + QLatin1String(name);
    return profile.contains(prefixed) ? profile.value(prefixed) : column(profile, name);
}

// Rows that have PROFILE_LINKNO use it even when it is empty; PROFILENO serves only rows without
// that column.
QString profileNumber(const ProfileCaptionRow &profile)
{
    return profile.contains(QStringLiteral("PROFILE_LINKNO")) ? column(profile, "PROFILE_LINKNO")
                                                                : column(profile, "PROFILENO");
}

/// The long time format without its time-zone part: a time of day has none.
QString longTimeFormat()
{
    // Removes the zone letters together with the blanks before them: "h:mm:ss AP t" becomes
    // "h:mm:ss AP". The trim covers formats in which the zone stands first. The pattern is static
    // so that it is compiled once.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    return QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

} // namespace

namespace ReportCaptions {

// Writes the time in every case, midnight included, unlike DateAndTimeIfSet.
QString DateTimeText(const QDateTime &moment)
{
    const QLocale locale;
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' '
        + locale.toString(moment.time(), longTimeFormat());
}

QString DateAndTimeIfSet(const QDateTime &moment)
{
    // An unset date prints as nothing, yet the caption that asked for it still counts as found.
    if (!moment.isValid())
        return {};
    const QLocale locale;
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    // Midnight stands for a date without a time, so a moment at exactly 0:00:00 prints its date
    // alone, while 0:00:01 prints both.
    if (moment.time() != QTime(0, 0))
        text += u' ' + locale.toString(moment.time(), longTimeFormat());
    return text;
}

bool HeaderCaptionValue(int pageNo, const QString &reportTitle, const QString &agentName, const QString &name,
                        QString &value)
{
    // The clock is read inside the function, so only a request for "Date/Time" reads it, and each
    // request gets the time at which it is made.
    return pick(name,
                {
                    {"Page No.", [pageNo] { return QString::number(pageNo); }},
                    {"Date/Time", [] { return DateTimeText(QDateTime::currentDateTime()); }},
                    {"Agent", [&agentName] { return agentName; }},
                    {"Report Title", [&reportTitle] { return reportTitle; }},
                },
                value);
}

// The two numbers are both plain strings, client first and branch second, so swapped arguments
// would compile and print under the wrong caption.
bool VATCaptionValue(const QString &name, const QString &clientVAT, const QString &branchVAT, QString &value)
{
    return pick(name,
                {
                    {"Branch VAT No", [&branchVAT] { return branchVAT; }},
                    {"Client VAT No", [&clientVAT] { return clientVAT; }},
                },
                value);
}

bool InvoiceCaptionValue(const ProfileCaptionRow &profile, const QString &name, const ReportInvoiceRec &invoice,
                         const ReportAgentRec &invoiceAgent, const ReportAgentRec &loginAgent,
                         const ReportAgentRec &rescardAgent, QString &value)
{
    // The inner function runs after this helper has returned, so it copies the `name` pointer; the
    // column names are literals and outlive it. The profile is held by reference, which is enough
    // because pick runs before the method ends.
    const auto col = [&profile](const char *name) {
        return [&profile, name] { return column(profile, name); };
    };
    const auto primary = [&profile](const char *name) {
        return [&profile, name] { return primaryAddress(profile, name); };
    };
    // Holds a reference to the string, not a copy. Pass only members of the records given to this
    // method; a temporary would be gone before pick calls the function.
    const auto text = [](const QString &held) { return [&held] { return held; }; };
    // For a corporate profile "Name" and "Company Name" give NAME and "Contact Name" the person.
    // For others "Name" gives the person, and the company and contact captions are found but
    // empty, so they do not go on to the agent captions.
    const bool corporate = isCorporate(profile);
    // The invoice and receipt captions read the same fields, so a change to one of a pair usually
    // belongs in the other too.
    const bool found = pick(
        name,
        {
            {"Invoice No.", text(invoice.InvoiceNumber)},
            {"Receipt No.", text(invoice.InvoiceNumber)},
            {"Invoice Date", [&invoice] { return DateAndTimeIfSet(invoice.IssueDate); }},
            {"Receipt Date", [&invoice] { return DateAndTimeIfSet(invoice.IssueDate); }},
            {"Invoice Agent", text(invoiceAgent.AgentName)},
            {"Invoice Group", text(invoice.InvGroup)},
            {"Receipt Group", text(invoice.InvGroup)},
            {"Agency ABN", text(invoice.Misc1)},
            {"Name", [&] { return corporate ? column(profile, "NAME") : personName(profile); }},
            {"Interface ID", col("INTERFACEID")},
            {"Profile Number", [&profile] { return profileNumber(profile); }},
            {"Client Profile #", [&profile] { return profileNumber(profile); }},
            {"Contact Name", [&] { return corporate ? personName(profile) : QString(); }},
            {"Company Name", [&] { return corporate ? column(profile, "NAME") : QString(); }},
            {"Courtesy Title", col("COURTESYTITLE")},
            {"First Name", col("FIRSTNAME")},
            {"Last Name", col("LASTNAME")},
            {"Middle Name", col("MIDDLEINIT")},
            {"Primary Address 1", primary("ADDRESS1")},
            {"Primary Address 2", primary("ADDRESS2")},
            {"Primary Apt/Suite", primary("APTSUITE")},
            {"Primary City", primary("CITY")},
            {"Primary State", primary("STATE")},
            {"Primary Zip", primary("ZIP")},
            {"Bill To Address 1", col("BA_ADDRESS1")},
            {"Bill To Address 2", col("BA_ADDRESS2")},
            {"Bill To Apt/Suite", col("BA_APTSUITE")},
            {"Bill To City", col("BA_CITY")},
            {"Bill To State", col("BA_STATE")},
            {"Bill To Zip", col("BA_ZIP")},
            {"Ship To Address 1", col("SA_ADDRESS1")},
            {"Ship To Address 2", col("SA_ADDRESS2")},
            {"Ship To Apt/Suite", col("SA_APTSUITE")},
            {"Ship To City", col("SA_CITY")},
            {"Ship To State", col("SA_STATE")},
            {"Ship To Zip", col("SA_ZIP")},
            {"Invoice Agent Address", text(invoiceAgent.AgentAddress)},
            {"Invoice Agent City, State Zip", text(invoiceAgent.AgentCity)},
            {"Invoice Agent Primary Phone", text(invoiceAgent.AgentPhone)},
            {"Invoice Agent Primary Fax", text(invoiceAgent.AgentFax)},
            {"Invoice Agent Primary Email", text(invoiceAgent.AgentEmail)},
            {"Invoice Agent Primary WebSite", text(invoiceAgent.AgentWeb)},
            {"Primary Phone", col("PHONE")},
            {"Primary Fax", col("FAX")},
            {"Primary E-mail", col("EMAIL")},
        },
        value);
    // The agent captions are tried only when nothing matched above. AgentCaptionValue takes the
    // res card agent before the login agent, the reverse of this method's order; both have the
    // same type, so the compiler would not notice a swap.
    return found || AgentCaptionValue(rescardAgent, loginAgent, name, value);
}

bool AgentCaptionValue(const ReportAgentRec &rescardAgent, const ReportAgentRec &loginAgent, const QString &name,
                       QString &value)
{
    const auto text = [](const QString &held) { return [&held] { return held; }; };
    // The two blanks in "Res Card  Agent" are part of the caption: the comparison is exact, and a
    // single blank would find nothing. Two captions give the login agent's name.
    return pick(name,
                {
                    {"User Login Agent Name", text(loginAgent.AgentName)},
                    {"Login Agent", text(loginAgent.AgentName)},
                    {"Login Agent Address", text(loginAgent.AgentAddress)},
                    {"Login Agent City, State Zip", text(loginAgent.AgentCity)},
                    {"Login Agent Primary Phone", text(loginAgent.AgentPhone)},
                    {"Login Agent Primary Fax", text(loginAgent.AgentFax)},
                    {"Login Agent Primary Email", text(loginAgent.AgentEmail)},
                    {"Login Agent Primary WebSite", text(loginAgent.AgentWeb)},
                    {"Res Card  Agent", text(rescardAgent.AgentName)},
                    {"Res Card  Agent Address", text(rescardAgent.AgentAddress)},
                    {"Res Card  Agent City, State Zip", text(rescardAgent.AgentCity)},
                    {"Res Card  Agent Primary Phone", text(rescardAgent.AgentPhone)},
                    {"Res Card  Agent Primary Fax", text(rescardAgent.AgentFax)},
                    {"Res Card  Agent Primary Email", text(rescardAgent.AgentEmail)},
                    {"Res Card  Agent Primary WebSite", text(rescardAgent.AgentWeb)},
                },
                value);
}

bool ReceiptCaptionValue(const QString &agencyABN, const QString &billTo, const QString &shipTo,
                         const QString &userLoginName, const QString &name, QString &value)
{
    // "Agency ABN" comes from the argument here, while InvoiceCaptionValue takes it from the
    // invoice record, so a caller using both gets the value of whichever it asks first.
    return pick(name,
                {
                    {"Agency ABN", [&agencyABN] { return agencyABN; }},
                    {"Rescard Bill To", [&billTo] { return billTo; }},
                    {"Rescard Ship To", [&shipTo] { return shipTo; }},
                    {"User Login Name", [&userLoginName] { return userLoginName; }},
                },
                value);
}

} // namespace ReportCaptions
