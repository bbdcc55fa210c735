/*
 * Copies SQL text through a scanner while swapping each ":name" for "?" and noting the name, so
 * that text and marker list are built in one pass and stay in step. The leading words decide
 * whether and how long this goes on, since PSQL bodies use the same colon syntax for variables.
 * The list of distinct names is derived on request from the markers.
 */
#include "data/firebird/fbnamedparameters.h"

#include "data/firebird/fbsqlscanner.h"

FbNamedParameters FbNamedParameters::parse(const QString &sql)
{
    FbNamedParameters result;
    QString &out = result.m_sql;
    out.reserve(sql.size());
    FbSqlScanner scanner(sql);

    int depth = 0;
    int wordCount = 0;
    bool executeBlock = false;
    bool translating = true;
    QString firstWord;
    while (!scanner.atEnd()) {
        const qsizetype from = scanner.position();
        // Copied whole, so a colon or "?" inside it never becomes a marker.
        if (const qsizetype length = scanner.skipQuoted()) {
            out += QStringView(sql).mid(from, length);
            continue;
        }
        const QChar c = scanner.at();
        if (FbSqlScanner::isNameStart(c) && !scanner.precededByName()) {
            const QString word = scanner.readName();
            out += word;
            ++wordCount;
            if (wordCount == 1) {
                firstWord = word.toUpper();
                if (firstWord == u"CREATE" || firstWord == u"ALTER" || firstWord == u"RECREATE")
                    translating = false;
            } else if (wordCount == 2) {
                executeBlock = firstWord == u"EXECUTE" && word.compare(u"BLOCK", Qt::CaseInsensitive) == 0;
            } else if (executeBlock && depth == 0 && word.compare(u"AS", Qt::CaseInsensitive) == 0) {
                translating = false;
            }
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (translating && c == u':' && FbSqlScanner::isNameStart(scanner.at(1))) {
            scanner.advance();
            result.m_markerNames << scanner.readName();
            out += u'?';
            continue;
        }
        // The empty entry keeps the list aligned: "A = :x AND B = ? AND C = :X" gives x, empty, X.
        if (translating && c == u'?')
            result.m_markerNames << QString();
        out += c;
        scanner.advance();
    }
    return result;
}

QStringList FbNamedParameters::names() const
{
    QStringList names;
    for (const QString &name : m_markerNames) {
        // With markers x, empty, X the result is just x.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}
