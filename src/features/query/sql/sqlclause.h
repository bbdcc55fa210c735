/*
 * Declares the clause types from which a query is assembled. The base class owns the items, their
 * optional parameters and the rendered lines; derived clauses supply a header and separator and
 * override the rendering where theirs differs. WHERE and HAVING share an intermediate class whose
 * methods take a field, an operator and values. Items and lines are separate states: fill the
 * clause, call Evaluate, then read Lines or EvaluatedStr. Item positions are plain indexes that
 * shift on insertion, deletion and sorting, and the searches report -1 when nothing matches.
 */
#pragma once

#include "features/query/model/fieldoperation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

/*
 * The clauses of a SELECT statement, each an ordered list of text items that
 * renders itself into lines. Callers add the items; the generator joins the
 * renderings into the statement.
 */

enum TParamFuncs { pfAsIs, pfVELORDateFunc };

/// What an item of a clause carries besides its text.
struct TItemParam
{
    // Read by TWhereClause::ProcessItem, which converts quoted dates under pfVELORDateFunc. The
    // base ProcessItem ignores it, so the other clauses render such an item unchanged.
    TParamFuncs ParamFunc = pfAsIs;
    /// Dropped by Reset: the item belongs to one run of the query.
    bool CanReset = false;
    /// Among candidate join lines, the join optimizer prefers the lightest.
    int Weight = 0;
};

// Holds two things that can differ: the items as callers left them and the lines of the last
// Evaluate. Changing an item does not render it; the change handler can be used to learn that the
// lines are out of date.
class TCustomSQLClause
{
public:
    // `separator` is put directly behind an item, so it has to bring any blanks it needs, as " AND
    // " does.
    TCustomSQLClause(QString header, QString separator);
    virtual ~TCustomSQLClause();
    // Not copyable: the entries own their parameters through unique_ptr, and a copied change
    // handler would report to the owner of another clause.
    TCustomSQLClause(const TCustomSQLClause &) = delete;
    TCustomSQLClause &operator=(const TCustomSQLClause &) = delete;

    /// Adds `text` without a parameter; an empty text is ignored (-1).
    int Add(const QString &text);
    // Keeps `text` as one item even when it holds line breaks, unlike AddItem, and gives it no
    // parameter. An empty text is ignored.
    void Insert(int index, const QString &text);
    // Reset removes items through this method, so an override also sees those deletions.
    virtual void Delete(int index);
    // Empties the items and the rendered lines, then reports the change even if there was nothing
    // to remove.
    virtual void Clear();
    void Sort();
    /// Every non-empty line of `text` becomes an item with its own parameter;
    /// the index of the last one, -1 when none.
    int AddItem(const QString &text, bool canReset = false, int weight = 0);
    /// The item's parameter; nullptr for an item added without one.
    TItemParam *GetItemParams(int index) const;
    // Prepares the clause for the next run: drops the rendering and the items marked CanReset.
    // Items from Add or Insert stay, as they have no parameter.
    void Reset();
    // The text an item contributes to the rendering. It is const and leaves the stored item alone,
    // so rendering can be repeated.
    virtual QString ProcessItem(int index) const;
    // Rebuilds the lines unless the clause is locked; the result tells whether there are any lines
    // to put into the statement.
    virtual bool Evaluate();

    int Count() const { return static_cast<int>(m_items.size()); }
    // Returns a copy; an index outside the list raises std::out_of_range.
    QString Item(int index) const { return m_items.at(static_cast<size_t>(index)).text; }
    void SetItem(int index, const QString &text);
    QStringList Items() const;

    // The searches ignore case and begin at `startIdx` itself, a negative one counting as 0. To
    // find the next match, pass the last result plus one.
    int IndexOfContains(int startIdx, const QString &text) const;
    int IndexOfContainsWord(int startIdx, const QString &text) const;
    int IndexOfStartsWith(int startIdx, const QString &text) const;
    // `ignores` holds upper-case texts separated by tabs or line breaks; an item beginning with
    // one of them is passed over.
    int IndexOfStartsWithExcludingStartsWith(int startIdx, const QString &target, const QString &ignores) const;
    int IndexOfContainsExcludingContains(int startIdx, const QString &target, const QString &ignores) const;

    // Refers to the live list, which the next Evaluate, Clear or Reset changes; copy it to keep a
    // rendering.
    const QStringList &Lines() const { return m_lines; }
    QString EvaluatedStr() const;
    virtual QString Header() const { return m_header; }
    const QString &Seperator() const { return m_separator; }
    bool Locked() const { return m_locked; }
    // Locking freezes the rendering, not the items. Clear and Reset still empty the lines, and
    // Evaluate then returns false until the clause is unlocked.
    void SetLocked(bool locked) { m_locked = locked; }

    /// Called after every change of the items.
    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

protected:
    void changed();
    // Open to derived classes because TFromClause writes its own rendering into it.
    QStringList m_lines;

private:
    // Text and parameter form one entry, so sorting, inserting and deleting cannot separate them.
    struct Entry
    {
        QString text;
        // Null for items from Add and Insert. The parameter lives on the heap, so its address
        // stays valid while entries move, until its item is deleted.
        std::unique_ptr<TItemParam> param;
    };
    std::vector<Entry> m_items;
    QString m_header;
    QString m_separator;
    bool m_locked = false;
    // Holds one handler: setting another replaces it, and an empty one turns the reports off.
    std::function<void()> m_onChange;
};

class TSelectClause : public TCustomSQLClause
{
public:
    TSelectClause();
    QString Header() const override;
    bool Distinct() const { return m_distinct; }
    // Shows in the header at the next Evaluate; the change handler is not called, since no item
    // changes.
    void SetDistinct(bool distinct) { m_distinct = distinct; }

private:
    bool m_distinct = false;
};

/// Structured joins for callers that describe joins as data: prefix TAB name.
class TJoinTableList
{
public:
    // Takes the name first and the prefix second, the reverse of the stored order.
    void AddItem(const QString &tableName, const QString &tablePrefix);
    int Count() const { return static_cast<int>(m_entries.size()); }
    QString TablePrefixes(int index) const;
    QString TableNames(int index) const;
    void SetTablePrefix(int index, const QString &prefix);
    void SetTableName(int index, const QString &name);
    void Clear() { m_entries.clear(); }

private:
    // One text per table, for example "P", a tab, then "PROFILE". The first entry is the root of
    // the FROM list.
    QStringList m_entries;
};

// Join conditions, each with the prefixes of the tables it mentions. EvaluateJoin relies on those
// prefixes and does not parse the condition, so they must be complete.
class TJoinOnList
{
public:
    void AddJoin(const QStringList &prefixes, const QString &joinOn);
    int Count() const { return static_cast<int>(m_joinOns.size()); }
    QString JoinOns(int index) const { return m_joinOns.at(index); }
    QStringList Prefixes(int index) const { return m_prefixes.at(index); }
    void Delete(int index);
    void Clear();

private:
    // Parallel to m_prefixes: position i in both lists describes one join, so both must be changed
    // together.
    QStringList m_joinOns;
    QList<QStringList> m_prefixes;
};

// Has two sources for its lines: the text items, rendered by Evaluate, and the structured joins,
// rendered by EvaluateJoin. Both write the same lines, so the later call wins.
class TFromClause : public TCustomSQLClause
{
public:
    TFromClause();
    void Clear() override;
    bool GetJoinedStatement() const;
    // False does not force the plain form: with more than one item the clause counts as joined
    // anyway.
    void SetJoinedStatement(bool joined) { m_joinedStatement = joined; }
    bool Evaluate() override;
    // Has to be called explicitly, as Evaluate does not look at the structured joins. It leaves
    // those lists unchanged and can be repeated.
    bool EvaluateJoin();
    // Gives direct access to the list; changes made through it do not reach the change handler.
    TJoinTableList &JoinTables() { return m_joinTables; }
    TJoinOnList &JoinOns() { return m_joinOns; }

private:
    bool m_joinedStatement = false;
    TJoinTableList m_joinTables;
    TJoinOnList m_joinOns;
};

/// The WHERE and HAVING clauses: they turn one filter criterion into one item.
class TCustomExpressionSQLClause : public TCustomSQLClause
{
public:
    using TCustomSQLClause::TCustomSQLClause;

    // Dispatchers by operator.
    int BuildExpStr(TFieldOperation op, const QString &field, const QString &value, bool validValue,
                    bool caseSensitive, bool nullable);
    // Chosen when the value is a number; a QString goes to the overload below, which has to parse
    // it.
    int BuildExpInt(TFieldOperation op, const QString &field, qint64 value, bool validValue);
    /// Takes only an integer, or for the In Any operators a comma list of
    /// integers; anything else raises the conversion error and adds nothing.
    int BuildExpInt(TFieldOperation op, const QString &field, const QString &value, bool validValue);
    int BuildExpIntSeries(TFieldOperation op, const QString &field, const QString &value, bool validValue);
    int BuildExpFloat(TFieldOperation op, const QString &field, double value, bool validValue);
    int BuildExpDateTime(TFieldOperation op, const QString &field, const QDateTime &value, bool validValue);
    int BuildExpStrRange(TFieldOperation op, const QString &field, const QString &value1, const QString &value2,
                         bool validValue, bool caseSensitive, bool nullable);
    int BuildExpIntRange(TFieldOperation op, const QString &field, qint64 value1, qint64 value2, const QString &str1,
                         const QString &str2, bool validValue);
    int BuildExpFloatRange(TFieldOperation op, const QString &field, double value1, double value2,
                           const QString &str1, const QString &str2, bool validValue);
    /// The float range's conditions for amounts in whole hundredths, written exactly.
    int BuildExpHundredthsRange(TFieldOperation op, const QString &field, qint64 value1, qint64 value2,
                                const QString &str1, const QString &str2, bool validValue);
    int BuildExpDateTimeRange(TFieldOperation op, const QString &field, const QDateTime &value1,
                              const QDateTime &value2, const QString &str1, const QString &str2, bool validValue,
                              int maxDaysToForceAddZeroDays);
    int BuildExpireDateTimeRange(TFieldOperation op, const QString &field, const QDateTime &value1,
                                 const QDateTime &value2, const QString &str1, const QString &str2, bool validValue);

    // Single conditions. The list and range texts are parsed as integers.
    int FieldIn(const QString &field, const QString &values, bool validValue);
    int FieldNotIn(const QString &field, const QString &values, bool validValue);
    int FieldBetween(const QString &field, const QString &value1, const QString &value2, bool validValue);
    int FieldNotBetween(const QString &field, const QString &value1, const QString &value2, bool validValue);
    int FieldIsNull(const QString &field);
    int FieldIsNotNull(const QString &field);
    int FieldIsBlankStr(const QString &field);
    int FieldNotBlankStr(const QString &field);
    int FieldEqualStr(const QString &field, const QString &value, bool validValue, bool caseSensitive, bool nullable);
    int FieldNotEqualStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                         bool nullable);
    int FieldLessThanStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                         bool nullable);
    int FieldLessThanEqualStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                              bool nullable);
    int FieldGreaterThanStr(const QString &field, const QString &value, bool validValue, bool caseSensitive);
    int FieldGreaterThanEqualStr(const QString &field, const QString &value, bool validValue, bool caseSensitive);
    int FieldLikeStr(const QString &field, const QString &value, bool validValue, bool caseSensitive);
    int FieldStartsLikeStr(const QString &field, const QString &value, bool validValue, bool caseSensitive);
    int FieldStartingWithStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                             bool nullable);
    int FieldNotStartingWithStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                                bool nullable);
    int FieldContainingStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                           bool nullable);
    int FieldNotContainingStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                              bool nullable);
    int FieldBetweenStrs(const QString &field, const QString &value1, const QString &value2, bool validValue,
                         bool caseSensitive, bool nullable);
    int FieldNotBetweenStrs(const QString &field, const QString &value1, const QString &value2, bool validValue,
                            bool caseSensitive, bool nullable);
    int FieldInAnyStr(const QString &field, const QString &value, bool validValue, bool caseSensitive,
                      bool nullable);
    int FieldNotInAnyStr(const QString &field, const QString &value, bool validValue, bool caseSensitive);

    int FieldEqualInt(const QString &field, qint64 value, bool validValue);
    int FieldNotEqualInt(const QString &field, qint64 value, bool validValue);
    int FieldLessThanInt(const QString &field, qint64 value, bool validValue);
    int FieldLessThanEqualInt(const QString &field, qint64 value, bool validValue);
    int FieldGreaterThanInt(const QString &field, qint64 value, bool validValue);
    int FieldGreaterThanEqualInt(const QString &field, qint64 value, bool validValue);
    int FieldBetweenInts(const QString &field, qint64 value1, qint64 value2, bool validValue);
    int FieldNotBetweenInts(const QString &field, qint64 value1, qint64 value2, bool validValue);

    int FieldEqualFloat(const QString &field, double value, bool validValue);
    int FieldNotEqualFloat(const QString &field, double value, bool validValue);
    int FieldLessThanFloat(const QString &field, double value, bool validValue);
    int FieldLessThanEqualFloat(const QString &field, double value, bool validValue);
    int FieldGreaterThanFloat(const QString &field, double value, bool validValue);
    int FieldGreaterThanEqualFloat(const QString &field, double value, bool validValue);
    int FieldBetweenFloats(const QString &field, double value1, double value2, bool validValue);
    int FieldNotBetweenFloats(const QString &field, double value1, double value2, bool validValue);

    int FieldEqualDateTime(const QString &field, const QDateTime &value, bool validValue);
    int FieldNotEqualDateTime(const QString &field, const QDateTime &value, bool validValue);
    int FieldLessThanDateTime(const QString &field, const QDateTime &value, bool validValue);
    int FieldLessThanEqualDateTime(const QString &field, const QDateTime &value, bool validValue);
    int FieldGreaterThanDateTime(const QString &field, const QDateTime &value, bool validValue);
    int FieldGreaterThanEqualDateTime(const QString &field, const QDateTime &value, bool validValue);
    int FieldBetweenDateTimes(const QString &field, const QDateTime &value1, const QDateTime &value2,
                              bool validValue);
    int FieldNotBetweenDateTimes(const QString &field, const QDateTime &value1, const QDateTime &value2,
                                 bool validValue);

private:
    int addIf(bool add, const QString &item);
};

class TWhereClause : public TCustomExpressionSQLClause
{
public:
    TWhereClause();
    /// `text` holds dates as typed, each between double quotes; they become
    /// date literals when the clause renders.
    int AddDateItem(const QString &text, bool canReset = false);
    // Converts dates while rendering, so Item and the searches still see the text as typed, double
    // quotes included.
    QString ProcessItem(int index) const override;
    // Reads the stored item, not its rendering, and expects date literals there. Open ranges are
    // measured against the current date, so the result for one item changes from day to day.
    int ExtractNumberOfDays(int index) const;
};

class TGroupByClause : public TCustomSQLClause
{
public:
    TGroupByClause();
    // Replaces the present items with the plain columns of `select`. Call it once the select list
    // is complete, and again when that list changes, as later changes are not followed.
    void GenGroupByFromSelect(const TSelectClause &select);
};

// Joins its items with AND, as WHERE does, but renders quoted dates unchanged because it keeps the
// base ProcessItem.
class THavingClause : public TCustomExpressionSQLClause
{
public:
    THavingClause();
};

// The order of the items is the order of sort precedence, so Sort, which arranges them by text,
// would change the query's result order.
class TOrderByClause : public TCustomSQLClause
{
public:
    TOrderByClause();
};

class TPlanClause : public TCustomSQLClause
{
public:
    TPlanClause();
};
