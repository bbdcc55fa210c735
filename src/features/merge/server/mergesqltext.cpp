/*
 * Examines SQL text line by line without a full parser. Mask comes first: it drops comments and
 * swaps quoted text for numbered marks, so that the word searches cannot hit a name inside either.
 * UnionParts, HasOwnTraveler and TravelerAlias then work on the masked lines, and Restore puts the
 * quoted text back by means of the literals kept in the same MaskedQuery.
 */
#include "features/merge/server/mergesqltext.h"

#include "data/columnname.h"
#include "features/profiles/model/profilescolumns.h"

#include <QRegularExpression>

namespace MergeSqlText {

namespace {

const QString DefaultTravelerAlias = QStringLiteral("LABPASS");

bool isWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'$';
}

// The end (exclusive) of the quoted text opened at `start`; a doubled quote stays inside.
qsizetype quotedEnd(const QString &line, qsizetype start)
{
    const QChar quote = line.at(start);
    for (qsizetype at = start + 1; at < line.size(); ++at) {
        if (line.at(at) != quote)
            continue;
        // Stepping over the second quote keeps the pair inside: in 'O''Neil' the quotes at 2 and 3
        // are passed and the one at 8 ends the text, giving 9. Without a closing quote the rest of
        // the line belongs to the text.
        if (at + 1 < line.size() && line.at(at + 1) == quote) {
            ++at;
            continue;
        }
        return at + 1;
    }
    return line.size();
}

QString maskLine(const QString &line, QStringList &literals, bool &inComment)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype at = 0; at < line.size();) {
        const QChar ch = line.at(at);
        if (inComment) {
            const qsizetype end = line.indexOf(QStringLiteral("*/"), at);
            if (end < 0)
                return out;
            inComment = false;
            at = end + 2;
            continue;
        }
        if (ch == u'/' && at + 1 < line.size() && line.at(at + 1) == u'*') {
            inComment = true;
            // Both characters are skipped so that the star of the opening mark cannot also serve
            // as the start of the closing one. The flag outlives the line, so a comment may span
            // several.
            at += 2;
            continue;
        }
        if (ch == u'-' && at + 1 < line.size() && line.at(at + 1) == u'-')
            return out;
        if (ch == u'\'' || ch == u'"') {
            const qsizetype end = quotedEnd(line, at);
            // The number is the literal's index, read before the append below: the first quoted
            // text of the query becomes '#0', the next '#1', counted across lines. The quote
            // character is kept, so names in double quotes stay distinguishable.
            out += ch + u'#' + QString::number(literals.size()) + ch;
            literals.append(line.mid(at, end - at));
            at = end;
            continue;
        }
        out += ch;
        ++at;
    }
    return out;
}

bool hasWord(const QString &line, QLatin1String word)
{
    // Words are in upper case, so the word passed in must be too.
    return Words(line).contains(word);
}

} // namespace

MaskedQuery Mask(const QStringList &sql)
{
    MaskedQuery masked;
    bool inComment = false;
    masked.lines.reserve(sql.size());
    for (const QString &line : sql)
        masked.lines.append(maskLine(line, masked.literals, inComment));
    return masked;
}

QStringList Restore(const QStringList &sql, const MaskedQuery &masked)
{
    if (masked.literals.isEmpty())
        return sql;
    // The closing quote must be the same as the opening one. Marks are found by number and not by
    // position, so lines may be moved or repeated between Mask and Restore.
    static const QRegularExpression standIn(QStringLiteral(R"((['"])#(\d+)\1)"));
    QStringList result;
    result.reserve(sql.size());
    for (const QString &line : sql) {
        QString restored;
        qsizetype last = 0;
        for (const QRegularExpressionMatch &match : standIn.globalMatch(line)) {
            const qsizetype index = match.captured(2).toLongLong();
            // A number without a literal is not one of the marks; as last stays put, its text is
            // copied along unchanged.
            if (index >= masked.literals.size())
                continue;
            restored += QStringView(line).mid(last, match.capturedStart() - last);
            restored += masked.literals.at(index);
            last = match.capturedEnd();
        }
        restored += QStringView(line).mid(last);
        result.append(restored);
    }
    return result;
}

QStringList Words(const QString &line)
{
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the end so that a word closing the line is also stored. A dot
    // separates words: "p.ProfileNo = 1" gives P, PROFILENO and 1.
    for (qsizetype at = 0; at <= line.size(); ++at) {
        const bool word = at < line.size() && isWordChar(line.at(at));
        if (word && start < 0)
            start = at;
        if (!word && start >= 0) {
            words.append(line.mid(start, at - start).toUpper());
            start = -1;
        }
    }
    return words;
}

bool IsUnionLine(const QString &maskedLine)
{
    return hasWord(maskedLine, QLatin1String("UNION"));
}

QList<QStringList> UnionParts(const QStringList &masked)
{
    // Starts with one part, so even empty input gives one. A line with UNION belongs to no part,
    // and n such lines give n + 1 parts, in step with the n lines of UnionLines.
    QList<QStringList> parts{QStringList()};
    for (const QString &line : masked) {
        if (IsUnionLine(line))
            parts.append(QStringList());
        else
            parts.last().append(line);
    }
    return parts;
}

QStringList UnionLines(const QStringList &masked)
{
    QStringList lines;
    for (const QString &line : masked) {
        if (IsUnionLine(line))
            lines.append(line.trimmed());
    }
    return lines;
}

bool HasOwnTraveler(const QStringList &masked)
{
    if (masked.isEmpty())
        return false;
    // One part without such a line decides the answer, so a traveler joined in just some parts of
    // a union does not count. PASSENGERNO is a different word and does not match.
    for (const QStringList &part : UnionParts(masked)) {
        bool found = false;
        for (const QString &line : part) {
            const QStringList words = Words(line);
            if (words.contains(QLatin1String("PASSENGER")) && !words.contains(QLatin1String("T_PRIMPASS"))) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

QString TravelerAlias(const QStringList &masked)
{
    if (!HasOwnTraveler(masked))
        return DefaultTravelerAlias;
    const QList<QStringList> parts = UnionParts(masked);
    for (const QString &line : parts.constFirst()) {
        const QStringList words = Words(line);
        const qsizetype at = words.indexOf(QLatin1String("PASSENGER"));
        // "join PASSENGER ps on" gives PS, in upper case. When ON or the line's end follows the
        // table name there is no alias on that line, and the search goes on.
        if (at >= 0 && at + 1 < words.size() && words.at(at + 1) != u"ON")
            return words.at(at + 1);
    }
    return DefaultTravelerAlias;
}

QString MonthColumn(const QDate &date)
{
    using namespace ProfilesTables;
    static const ColumnName Columns[] = {AddrInstanceCols::JAN1, AddrInstanceCols::FEB2,  AddrInstanceCols::MAR3,
                                         AddrInstanceCols::APR4, AddrInstanceCols::MAY5,  AddrInstanceCols::JUN6,
                                         AddrInstanceCols::JUL7, AddrInstanceCols::AUG8,  AddrInstanceCols::SEP9,
                                         AddrInstanceCols::OCT10, AddrInstanceCols::NOV11, AddrInstanceCols::DEC12};
    // Months count from 1, so March reads index 2, MAR3. The date must be valid, because an
    // invalid QDate has month 0 and there is no entry for it.
    return Columns[date.month() - 1];
}

} // namespace MergeSqlText
