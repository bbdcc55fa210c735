/*
 * Replaces the «field» marks in prepared e-mail bodies with one recipient's values. The
 * constructor loads the user once; SetRecipient must then run for each recipient, after the record
 * is prepared, because it takes the names and reads the primary agent from that record. The body,
 * greeting and remarks methods all pass through MergeFieldsInLines, which asks fieldValue for each
 * name. That tries the linked traveler's names first and the record, user and agent data second.
 * Malformed marks come back as false and are turned into MergeEmailFieldError by the callers.
 */
#include "features/merge/client/mergeemailbodymerge.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/tdmmergedoctempclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "util/stringfuncs.h"

namespace {

const QChar FieldOpen(0x00AB);
const QChar FieldClose(0x00BB);

// A missing column and a null value both read as empty text.
QString recipientColumnText(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QString::fromLatin1(column));
    return field && !field->isNull() ? field->asString() : QString();
}

/// A phone number from its first "(" on (unchanged without one).
QString fromFirstParenthesis(const QString &phone)
{
    // For example "1 (555) 010-0199" becomes "(555) 010-0199".
    const qsizetype at = phone.indexOf(u'(');
    return at < 0 ? phone : phone.mid(at);
}

QString joinedName(const QString &title, const QString &first, const QString &middle, const QString &last)
{
    return StringFuncs::BuildFullName(title, first, middle, last).trimmed();
}

// Blanks alone count as no salutation, but a real one is returned untrimmed.
QString recipientSalutationOr(const MergeEmailRecipientNames &names, const QString &otherwise)
{
    return names.salutation.trimmed().isEmpty() ? otherwise : names.salutation;
}

/// The field name between the marks as it is looked up.
QString fieldLookupKey(const QString &raw)
{
    QString key = raw.trimmed().toUpper();
    key.replace(QStringLiteral("&FRASL;"), QStringLiteral("/"));
    key.replace(QStringLiteral("&NBSP;"), QStringLiteral(" "));
    key.remove(u'\r');
    key.remove(u'\n');
    return key;
}

} // namespace

MergeEmailRecipientNames LoadRecipientNames(const DataSet &row, bool passLinked)
{
    MergeEmailRecipientNames names;
    names.passLinked = passLinked;
    names.salutation = recipientColumnText(row, passLinked ? "FAMEMPSALUTATION" : "SALUTATION");
    names.courtesyTitle = recipientColumnText(row, passLinked ? "FAMEMPCTITLE" : "COURTESYTITLE");
    names.firstName = recipientColumnText(row, passLinked ? "FAMEMPFIRSTNAME" : "FIRSTNAME");
    names.midName = recipientColumnText(row, passLinked ? "FAMEMPMIDDLEINIT" : "MIDDLEINIT").trimmed();
    names.midInit = names.midName.left(1);
    names.lastName = recipientColumnText(row, passLinked ? "FAMEMPLASTNAME" : "LASTNAME");
    return names;
}

QString GreetingNameValue(int form, const MergeEmailRecipientNames &names)
{
    switch (form) {
    case 1:
        return names.firstName;
    case 2:
        return joinedName(names.courtesyTitle, names.firstName, names.midInit, names.lastName);
    case 3:
        return joinedName(names.courtesyTitle, {}, {}, names.lastName);
    case 4:
        return names.salutation;
    case 5:
        return recipientSalutationOr(names, names.firstName);
    case 6:
        return recipientSalutationOr(names, joinedName(names.courtesyTitle, {}, {}, names.lastName));
    case 7:
        return recipientSalutationOr(names, joinedName({}, names.firstName, {}, names.lastName));
    default:
        return {};
    }
}

// The two kinds of "nothing" differ: nullopt sends the caller on to the ordinary record lookup,
// while an empty string is the final value of a known field. A linked traveler without a last name
// therefore gets an empty LASTNAME, not the one from the record.
std::optional<QString> LinkedTravelerFieldValue(const QString &fieldKey, const MergeEmailRecipientNames &names)
{
    if (!names.passLinked)
        return std::nullopt;
    const QString key = fieldKey.toUpper();
    const QString courtesyLast = joinedName(names.courtesyTitle, {}, {}, names.lastName);
    const QString wholeName = joinedName(names.courtesyTitle, names.firstName, names.midInit, names.lastName);
    const auto orSalutation = [&](const QString &otherwise) {
        return names.salutation.isEmpty() ? otherwise : names.salutation;
    };
    if (key == u"SALUTATION")
        return names.salutation;
    if (key == u"SALUTATION | NAME")
        return orSalutation(joinedName({}, names.firstName, {}, names.lastName));
    if (key == u"SALUTATION | COURTESY TITLE LAST NAME")
        return orSalutation(courtesyLast);
    if (key == u"SALUTATION | FIRST NAME" || key == u"FAMEMPSALUTATIONFIRSTNAME")
        return orSalutation(names.firstName);
    if (key == u"NAME")
        return joinedName({}, names.firstName, {}, names.lastName);
    if (key == u"COURTESYTITLE")
        return names.courtesyTitle;
    if (key == u"FIRSTNAME")
        return names.firstName;
    if (key == u"MIDDLEINIT")
        return names.midInit;
    if (key == u"MIDDLENAME")
        return names.midName;
    if (key == u"LASTNAME")
        return names.lastName;
    if (key == u"FULL NAME" || key == u"FAMEMPSALUTATIONFULLNAME")
        return key == u"FULL NAME" ? wholeName : orSalutation(wholeName);
    if (key == u"COURTESY TITLE LAST NAME" || key == u"COURTESY LAST NAME")
        return courtesyLast;
    if (key == u"FAMEMPSALUTATIONCOURTLASTNAME")
        return orSalutation((names.courtesyTitle + u' ' + names.lastName).trimmed());
    return std::nullopt;
}

MergeEmailBodyMerge::MergeEmailBodyMerge(const DocTempFuncs::MergeFieldLists &fields, TdmMergeDocTempClient &record,
                                         TDMAppServerClient *connection, const QString &loginName,
                                         DocTempFuncs::MergeValueOptions options)
    : m_fields(fields), m_record(record), m_options(std::move(options)),
      m_profiles(CreateClientDM<TdmSelectProfileClient>(connection))
{
    // The user is read once through a temporary client, whereas m_profiles is kept because
    // SetRecipient may need it again.
    CreateClientDM<TdmSelectUserProfileClient>(connection)->GetUserLoginInfo(loginName, m_user);
    m_user.AgentPhone = fromFirstParenthesis(m_user.AgentPhone);
}

// Defined here because the unique_ptr needs the complete TdmSelectProfileClient, which the header
// only declares.
MergeEmailBodyMerge::~MergeEmailBodyMerge() = default;

void MergeEmailBodyMerge::SetRecipient(const MergeEmailRecipientNames &names)
{
    m_names = names;
    // Cleared before the early return, so that a recipient without an agent does not inherit the
    // previous recipient's.
    m_primaryAgent = {};
    const DataSet &row = m_record.MainQuery();
    const Field *agent = row.findField(u"PRIMARYAGENT_LINKNO");
    if (!agent || agent->isNull() || row.isEmpty())
        return;
    const qint64 agentNo = agent->asLargeInt();
    // Agents are cached by number: a run of recipients sharing one agent asks for it once. The
    // phone is shortened before the entry is stored, so cached entries are ready to use.
    auto known = m_agents.constFind(agentNo);
    if (known == m_agents.constEnd()) {
        TPrimAgentInfo info;
        m_profiles->GetPrimAgentInfo(agentNo, info);
        info.Phone = fromFirstParenthesis(info.Phone);
        known = m_agents.insert(agentNo, info);
    }
    m_primaryAgent = *known;
}

std::optional<QString> MergeEmailBodyMerge::fieldValue(const QString &name)
{
    const QString key = m_fields.keyOf(name);
    if (key.isEmpty())
        return std::nullopt;
    // Must come before the general lookup, which would otherwise answer the name fields from the
    // record.
    if (std::optional<QString> linked = LinkedTravelerFieldValue(key, m_names))
        return linked;
    return DocTempFuncs::GetMergeFieldValue(key, m_user, m_primaryAgent, true, m_record.MainQuery(), m_options);
}

// The lines are joined first, so a field may run over a line end. Text and values are then
// appended to `merged` while `pos` moves only through the original text, which is why a value
// containing marks is not expanded. "Hi «FirstName»!" with the value "Ann" gives "Hi Ann!".
bool MergeEmailBodyMerge::MergeFieldsInLines(QStringList &lines, bool html)
{
    const QStringList before = lines;
    const QString text = lines.join(u'\n');
    QString merged;
    merged.reserve(text.size());
    bool lastKnown = false;
    bool ok = true;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = text.indexOf(FieldOpen, pos);
        qsizetype close = text.indexOf(FieldClose, pos);
        // A closing mark before the next opening one is dropped.
        while (open >= 0 && close >= 0 && close < open) {
            merged += QStringView(text).mid(pos, close - pos);
            pos = close + 1;
            close = text.indexOf(FieldClose, pos);
        }
        // Running out of both marks is the normal end. If one kind is left over, the remaining
        // text is copied unchanged and the call fails.
        if (open < 0 || close < 0) {
            ok = open < 0 && close < 0;
            merged += QStringView(text).mid(pos);
            break;
        }
        const QString raw = text.mid(open + 1, close - open - 1);
        const QString key = fieldLookupKey(raw);
        // Two opening marks before a closing one, as in "«First «Last»", yield the key "FIRST
        // «LAST". The text from the last finished position on is kept as it was.
        if (key.contains(FieldOpen)) {
            ok = false;
            merged += QStringView(text).mid(pos);
            break;
        }
        merged += QStringView(text).mid(pos, open - pos);
        const std::optional<QString> value = fieldValue(key);
        lastKnown = value.has_value();
        // An unknown name adds nothing, so its marks and name vanish from the text. In HTML a
        // value such as "A & B" goes in as "A &amp; B".
        if (value)
            merged += html ? value->toHtmlEscaped() : *value;
        pos = close + 1;
    }
    lines = merged.split(u'\n');
    if (!ok)
        return false;
    // Drops lines that held a field and came out blank, such as an unused second address line. Old
    // and new lines are matched by index, which works only while their counts agree; a value with
    // a line break or a field across two lines turns the step off. It also depends on the last
    // field scanned having been a known one. Lines that were blank from the start stay.
    if (lines.size() == before.size() && lastKnown) {
        // Runs backwards so that a removal does not shift the indexes still to be visited.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            if (before.at(i).contains(FieldOpen) && lines.at(i).trimmed().isEmpty())
                lines.removeAt(i);
        }
    }
    return true;
}

// "Dear", form 1 and "," give "Dear Ann," for a first name of Ann. Form 5 gives the same when the
// salutation is blank. Forms from 8 up are looked up as merge fields, and an unknown one adds no
// name.
QString MergeEmailBodyMerge::GreetingLine(const MergeEmailGreeting &greeting)
{
    // The typed parts may hold fields; the name's value goes in as it is, never scanned for fields.
    QString line = mergedText(greeting.text);
    if (!line.endsWith(u' '))
        line += u' ';
    if (greeting.nameForm >= 8)
        line += fieldValue(fieldLookupKey(greeting.nameFormText)).value_or(QString());
    else
        line += GreetingNameValue(greeting.nameForm, m_names);
    return line + mergedText(greeting.afterField);
}

// A text made only of a known field with an empty value loses its single line and comes back as an
// empty string.
QString MergeEmailBodyMerge::mergedText(const QString &text)
{
    QStringList lines{text};
    if (!MergeFieldsInLines(lines, false))
        throw MergeEmailFieldError();
    return lines.join(u'\n');
}

QStringList MergeEmailBodyMerge::MergedPlainLines(const PreparedEmailBodies &bodies)
{
    QStringList lines = bodies.plain;
    if (!MergeFieldsInLines(lines, false))
        throw MergeEmailFieldError();
    // Added after the merge because GreetingLine has already merged its own parts; merging again
    // would scan the recipient's name for marks.
    if (bodies.greeting.shown)
        lines.prepend(GreetingLine(bodies.greeting));
    return lines;
}

QString MergeEmailBodyMerge::MergedPlainBody(const PreparedEmailBodies &bodies)
{
    return MergedPlainLines(bodies).join(QStringLiteral("\r\n"));
}

// Joining and splitting again makes each entry exactly one line, even if an entry held line
// breaks. The line count that decides about dropping blank lines relies on that.
QString MergeEmailBodyMerge::MergedHTMLBody(const PreparedEmailBodies &bodies)
{
    // The lookup takes stored and display names alike, so the display names need no renaming first.
    QStringList lines = bodies.html.join(u'\n').split(u'\n');
    if (!MergeFieldsInLines(lines, true))
        throw MergeEmailFieldError();
    return lines.join(QStringLiteral("\r\n"));
}

QStringList MergeEmailBodyMerge::MailerRemarks(const PreparedEmailBodies &bodies,
                                               const MailerRemarksAttachments &attachments,
                                               const QStringList &earlierText, const std::optional<QString> &toAddress)
{
    // Earlier text replaces the whole composition, including head and greeting. Without an address
    // it is returned with its fields still in place.
    if (!earlierText.isEmpty())
        return toAddress ? mergedRemarks(earlierText, *toAddress) : earlierText;
    QStringList lines = MailerRemarksHead(attachments);
    lines << bodies.plain;
    if (toAddress)
        lines = mergedRemarks(lines, *toAddress);
    if (bodies.greeting.shown) {
        // The greeting goes directly below the heading, and after the merge, so that its name
        // value is not scanned for fields.
        const qsizetype body = lines.indexOf(QStringLiteral("** Body:"));
        lines.insert(body + 1, GreetingLine(bodies.greeting));
    }
    return lines;
}

QStringList MergeEmailBodyMerge::mergedRemarks(const QStringList &remarks, const QString &toAddress)
{
    QString text = remarks.join(u'\n');
    const QString placeholder = QStringLiteral("«ToEmail»");
    // Must happen before the merge, which would otherwise take «ToEmail» for a field name. Later
    // occurrences are left to the merge.
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), toAddress);
    QStringList lines = text.split(u'\n');
    if (!MergeFieldsInLines(lines, false))
        throw MergeEmailFieldError();
    return lines;
}

QStringList MailerRemarksHead(const MailerRemarksAttachments &attachments)
{
    QStringList lines{QStringLiteral("** E-mail: «ToEmail»"), QString()};
    const bool typed = !attachments.typed.trimmed().isEmpty();
    // With nothing attached, the whole section, heading included, is left out.
    if (!attachments.listed.isEmpty() || typed || attachments.clientSurvey) {
        lines << QStringLiteral("** Attachments:");
        if (attachments.clientSurvey)
            lines << QStringLiteral("  * Client Survey");
        if (typed)
            lines << QStringLiteral("  ") + attachments.typed;
        for (const QString &file : attachments.listed) {
            // Keeps the typed file from appearing twice: typed "a.pdf" with "a.pdf" and "b.pdf"
            // listed gives one line for each. The comparison is exact, including case.
            if (file != attachments.typed)
                lines << QStringLiteral("  ") + file;
        }
        lines << QString();
    }
    lines << QStringLiteral("** Body:");
    return lines;
}
