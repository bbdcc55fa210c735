#pragma once

#include "features/query/sql/sqlgenerator.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

/*
 * The engine the join optimizer's rules run on: one manager query's FROM list
 * under rewrite, read against its WHERE items and manager flags, and the
 * registry in which each feature puts the rules for the FROM lists its
 * managers and filters write (keyed by the list's first line, the root).
 */
namespace JoinRewrite {

/// The condition of a join line: what follows " ON ".
QString ConditionOf(const QString &line);
/// The table and alias of a join line: after "JOIN " up to " ON ".
QString TableAndAlias(const QString &line);
/// The alias a join line gives its table, in upper case.
QString AliasOf(const QString &line);
/// A digit or an upper-case letter: a character that continues a word of an upper-cased item.
bool IsWordChar(QChar ch);
/**
 * The aliases of the LEFT joins that must stay outer: a WHERE item tests a
 * column of theirs for NULL (a blank test must find the rows that have no
 * joined row at all), or their ON condition names such an alias. An inner
 * join there would drop the very rows the test looks for.
 */
QSet<QString> KeptOuterAliases(const QStringList &joins, const TWhereClause &where);

struct RewriteLine
{
    QString text;
    TItemParam param;
};

// One FROM list under rewrite, with the WHERE items and the manager fields it is read against.
class FromRewrite
{
public:
    explicit FromRewrite(TKSPlusSQLGenerator &generator);

    /// Puts the lines back into the generator's FROM list when a rule changed them.
    void writeBack();
    QStringList textLines() const;

    int count() const;
    const QString &at(int i) const;
    QString upperAt(int i) const;

    /// The position of a line equal to `line` (case ignored); -1 when none is.
    int has(const QString &line) const;
    int hasEither(const QString &a, const QString &b) const;
    /// The position of the first line beginning with `line`, from position `from` on; -1 when none does.
    int starts(const QString &line, int from = 0) const;
    int startsEither(const QString &a, const QString &b) const;
    bool startsAt(int k, const QString &line) const;
    bool isAt(int k, const QString &line) const;
    int containing(const QString &text) const;

    TWhereClause &where();
    bool whereStarts(const QString &text);
    bool whereStartsAny(std::initializer_list<const char *> texts);
    bool whereWord(const QString &text);
    /// A WHERE item names `field` as a word followed by a comparison or STARTING WITH.
    bool compares(const QString &field);

    /// Deletes the root and the given lines, then puts `head` at positions 0, 1, 2 ...
    void reroot(std::vector<int> remove, const QStringList &head);
    /// Makes the LEFT join at `i` an inner join, unless a NULL test keeps it outer.
    void strengthen(int i);
    void strengthenLine(const QString &start);
    void insert(int i, const QString &text);
    void append(const QString &text);
    RewriteLine take(int i);
    void put(int i, RewriteLine line);
    const TItemParam &paramAt(int i) const;

    TKSPlusSQLGenerator &gen();

private:
    TKSPlusSQLGenerator &m_gen;
    std::vector<RewriteLine> m_lines;
    QStringList m_original;
};

/// From position 1, LEFT joins become inner joins up to the first line that is
/// no join; the joins beginning with one of `keptStarts` stay LEFT.
void StrengthenLeading(FromRewrite &rewrite, const QStringList &keptStarts);

using Rules = void (*)(FromRewrite &);

/**
 * Registers the rules for the FROM lists whose root is `root` (case ignored).
 * The same rules again are kept once (a registration that runs twice); other
 * rules for a registered root raise an Exception, as two features would then
 * claim one root.
 */
void RegisterRoot(const QString &root, Rules rules);
/// The rules registered for the root line `root`; none while no feature registered them.
Rules RulesOf(const QString &root);
/// Registers join beginnings that the leading strengthening leaves LEFT in every list.
void RegisterKeptOuterStarts(const QStringList &starts);
/// Every join beginning registered as kept LEFT, in the order of registration.
QStringList KeptOuterStarts();

} // namespace JoinRewrite
