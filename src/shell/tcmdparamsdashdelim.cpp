/*
 * Splits a command line into switches with values and writes such a list back as text. AddParams
 * finds the tokens: an unquoted one that begins with a dash goes to NewParam, the others go to
 * AddValueToLast, which attaches them to the newest switch. GetCommandLine and ProcessCommandLine
 * work the other way and add quotes where the parser would otherwise split a text.
 */
#include "shell/tcmdparamsdashdelim.h"

#include "platform/programinfo.h"

#include <QCoreApplication>

namespace {

bool IsQuote(QChar c)
{
    return c == u'\'' || c == u'"';
}

bool IsSwitchToken(const QString &token)
{
    return token.startsWith(u'-');
}

// Blanks and control characters count as white space at the ends of a line.
QString trimmedLine(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Position of the character that ends the token starting at `start` (the
// length of `text` when nothing does).
qsizetype FindTokenEnd(const QString &text, qsizetype start, QChar delimiter)
{
    // The search begins after the first character, so an opening quote is not taken for its own
    // end. For "a b" with its quotes and start 0 the answer is 4, the closing quote.
    qsizetype end = start + 1;
    while (end < text.size() && text.at(end) != delimiter)
        ++end;
    return end;
}

QString quoted(const QString &text)
{
    // The parser knows no escape character, so a text that holds a double quote is wrapped in
    // single ones.
    const QChar quote = text.contains(u'"') ? u'\'' : u'"';
    return quote + text + quote;
}

} // namespace

TCmdParam::TCmdParam(const QString &name)
    : m_paramName(name.trimmed().toUpper())
{
}

QString TCmdParam::GetParamValues(int index) const
{
    return index >= 0 && index < m_paramValues.size() ? m_paramValues.at(index) : QString();
}

int TCmdParam::AddParamValue(const QString &value)
{
    const QString text = value.trimmed();
    // An empty quoted token ends here too: -X "" 5 leaves X with the single value 5 at index 0.
    if (text.isEmpty())
        return -1;
    m_paramValues.append(text);
    return int(m_paramValues.size()) - 1;
}

QString TCmdParam::GetCommandLine() const
{
    QString line = u'-' + m_paramName;
    for (const QString &value : m_paramValues) {
        if (value.isEmpty())
            continue;
        // Quoted too when it would otherwise read back as a switch or as the
        // start of a quoted value: a password "-abc" must survive a restart.
        const bool needsQuotes = value.contains(u' ') || IsSwitchToken(value) || IsQuote(value.at(0));
        line += u' ' + (needsQuotes ? quoted(value) : value);
    }
    return line;
}

TCmdParamsDashDelim::TCmdParamsDashDelim(const QString &commandLine)
{
    AddParams(commandLine);
}

void TCmdParamsDashDelim::AddParams(const QString &commandLine)
{
    m_params.clear();
    QString line = trimmedLine(commandLine);

    // The first token is the program's own path unless the line starts with a switch.
    if (!line.isEmpty() && line.at(0) != u' ' && line.at(0) != u'-') {
        // A quoted path ends at its matching quote, so blanks inside it do not cut it short; an
        // unquoted one ends at the first blank.
        const QChar delimiter = IsQuote(line.at(0)) ? line.at(0) : QChar(u' ');
        line = trimmedLine(line.mid(FindTokenEnd(line, 0, delimiter) + 1));
    }

    qsizetype pos = 0;
    while (pos < line.size()) {
        if (line.at(pos) == u' ') {
            ++pos;
            continue;
        }
        const bool isQuoted = IsQuote(line.at(pos));
        const qsizetype start = isQuoted ? pos + 1 : pos;
        const qsizetype end = FindTokenEnd(line, pos, isQuoted ? line.at(pos) : QChar(u' '));
        const QString token = line.mid(start, end - start);
        // In -P '-abc' x the bare -P opens a switch; -abc was quoted, so it becomes the first
        // value of P, and x the second.
        if (!isQuoted && IsSwitchToken(token))
            NewParam(token);
        else
            AddValueToLast(token);
        // Steps over the blank or closing quote. When a closing quote is missing, the token runs
        // to the end of the line and the loop stops here.
        pos = end + 1;
    }
}

void TCmdParamsDashDelim::NewParam(const QString &token)
{
    // One dash is removed, no more: --x is stored under the name -X.
    m_params.append(TCmdParam(IsSwitchToken(token) ? token.mid(1) : token));
}

void TCmdParamsDashDelim::AddValueToLast(const QString &value)
{
    if (!m_params.isEmpty())
        m_params.last().AddParamValue(value);
}

void TCmdParamsDashDelim::AddParam(const QString &name, const QString &value)
{
    NewParam(name);
    // NewParam has just appended an entry, so last() is the new switch even when the same name was
    // there before.
    m_params.last().AddParamValue(value);
}

void TCmdParamsDashDelim::AddParam(const QString &name, const TArrayOfString &values)
{
    NewParam(name);
    for (const QString &value : values)
        m_params.last().AddParamValue(value);
}

void TCmdParamsDashDelim::Filter(const TArrayOfString &names)
{
    if (names.isEmpty())
        return;
    m_params.removeIf([&names](const TCmdParam &param) { return !names.contains(param.ParamName()); });
}

QString TCmdParamsDashDelim::GetCommandLine() const
{
    const QString program = GetModuleFileNameNoPrefix();
    QString line = program.contains(u' ') ? u'"' + program + u'"' : program;
    for (const TCmdParam &param : m_params)
        line += u' ' + param.GetCommandLine();
    return line;
}

QString ProcessCommandLine(const QStringList &arguments)
{
    QStringList parts;
    for (const QString &argument : arguments) {
        // Two characters are the minimum, so that a lone quote does not count as both the opening
        // and the closing one.
        const bool carriesQuotes = argument.size() >= 2 && IsQuote(argument.front())
                                   && argument.back() == argument.front();
        // An empty argument is written as a pair of quotes, which keeps its place in the line.
        if (argument.isEmpty() || (argument.contains(u' ') && !carriesQuotes))
            parts << quoted(argument);
        else
            parts << argument;
    }
    return parts.join(u' ');
}

QString ProcessCommandLine()
{
    return ProcessCommandLine(QCoreApplication::arguments());
}
