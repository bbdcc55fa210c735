/*
 * Builds the statements of a duplicate search: one that groups profiles by equal keys, one that
 * lists the members of a chosen group, and one that lists all candidates as a single group. Each
 * can be narrowed by the query currently shown to the user, whose text is inspected for its top
 * table and then merged in. A top table that the search cannot link to a profile ends in an
 * exception. Statements are kept as lists of lines, and several steps find or change a whole line,
 * so the split into lines is part of the contract. Values are bound under generated names and
 * returned beside the text.
 */
#include "features/profiles/server/dupechecksql.h"

#include "data/dataset/dataset.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/tableprefix.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace ProfileCols = ProfilesTables::ProfileCols;

namespace DupeCheckSQL {

namespace {

using SQLFuncs::FromTable;
using SQLFuncs::FromTableList;

// These two lines hold the place of the profile table while a current query with another top table
// is merged. finishMemberShaped then deletes the join and turns the top line into "PROFILE P". It
// compares whole lines, so each text must stay on a line of its own.
const QString PlaceholderTop = QStringLiteral("FAKETABLE FAKE");
const QString PlaceholderJoin = QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=FAKE.PROFILE");
// Leisure, corporate and agent profiles belong to an agent; the others are seen by everyone.
const QString AgentOwnedTypes = QStringLiteral("('I','C','A')");

// The order is significant: positionalOrderBy turns a column name into its place in this list. A
// column used for sorting must be present here, or its position would come out as 0.
const char *const MemberSelect[] = {
    "P.PROFILENO",   "P.PROFILETYPE_LINKCODE", "P.ISACTIVE",        "P.SERVICEPROVIDERONLY",
    "P.NAME",        "P.NAMEUPPER",            "P.LASTNAME",        "P.FIRSTNAME",
    "P.INTERFACEID", "A_PRIM.ADDRESS1",        "A_PRIM.CITY",       "A_PRIM.ZIP",
    "C_PHONE.COMMVALUE PHONE", "C_EMAIL.COMMVALUE EMAIL", "P.MODIFYDATETIME", "P.CREATIONDATE",
    "P.SPUNIQUEID",  "P.PCC"};

bool hasUnionWord(const QStringList &sql)
{
    // The word boundaries keep names such as REUNION or UNION_ID from counting as a union.
    static const QRegularExpression word(QStringLiteral("\\bUNION\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : sql) {
        if (word.match(line).hasMatch())
            return true;
    }
    return false;
}

[[noreturn]] void refuse()
{
    // Does not return, so callers can use it as the last branch of a check.
    throw Exception(RefusalMessage());
}

/// Every part of a union must start from the same top table.
void checkUnionTops(const QStringList &sql)
{
    // The line after each FROM line is taken as that part's top table, which relies on FROM
    // standing on a line of its own. A union of "PROFILE P" and "PASSENGER T" is refused; two
    // parts that differ only in case or outer blanks are not.
    QString top;
    bool first = true;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (!sql.at(i).trimmed().toUpper().startsWith(QLatin1String("FROM")))
            continue;
        const QString next = i + 1 < sql.size() ? sql.at(i + 1).trimmed().toUpper() : QString();
        if (first) {
            top = next;
            first = false;
        } else if (next != top) {
            refuse();
        }
    }
}

/// The kinds of top table the search can reach a profile from.
enum class TopKind { None, Profile, Marketing, Passenger, Linked };

// What topOf finds out about the current query. The kind selects the joins, while table and alias
// are written back into the new statement.
struct Top
{
    TopKind kind = TopKind::None;
    QString table;
    QString alias;
    QStringList tablesWithPrefix; ///< "TABLE PREFIX" of every table of the current query, upper-cased
};

Top topOf(const QStringList &currentSQL)
{
    Top top;
    // No current query is a valid case: the kind stays None and the whole set of profiles is
    // searched.
    if (currentSQL.isEmpty())
        return top;
    FromTableList tables;
    SQLFuncs::ExtractFromTables(currentSQL, tables);
    if (tables.isEmpty())
        refuse();
    // The full list lets appendMemberHead leave out helper joins that the current query already
    // contains.
    for (const FromTable &entry : tables)
        top.tablesWithPrefix << (entry.table + u' ' + entry.prefix).toUpper();
    top.table = tables.first().table.toUpper();
    top.alias = tables.first().prefix.toUpper();
    const QString &t = top.table;
    // The alias must fit as well as the table, because the joins written later name it. "PASSENGER
    // T" is accepted, "PASSENGER X" is refused, and a marketing alias may continue after PMK.
    const QString &a = top.alias;
    if (t == u"PROFILE" && a == u"P")
        top.kind = TopKind::Profile;
    else if (t == u"PROFILEMARKETING" && a.startsWith(u"PMK"))
        top.kind = TopKind::Marketing;
    else if (t == u"PASSENGER" && a == u"T")
        top.kind = TopKind::Passenger;
    else if ((t == u"PROFMOREFIELD" && a.startsWith(u"MF")) || (t == u"ADDRESS" && a == u"A")
             || (t == u"RESCARD" && a == u"RC") || (t == u"CC" && a == u"CC") || (t == u"COMMUNICATION" && a == u"C")
             || (t == u"MARKETING" && a == u"TG") || (t == u"ACTIVITY" && (a == u"AC" || a == u"RCA"))
             || (t == u"SPECIALDATE" && a == u"SD"))
        top.kind = TopKind::Linked;
    else
        refuse();
    return top;
}

QString topLine(const Top &top)
{
    return top.table + u' ' + top.alias;
}

QList<int> usedFields(const TDupeCheckParams &params)
{
    // Returns indexes into MatchFields in ascending order; a length of 0 leaves the field out. The
    // select list, grouping and sorting all follow this order, so they stay in step.
    QList<int> used;
    for (int i = 0; i < MatchFields().size(); ++i) {
        if (params.LengthOf(i) != 0)
            used << i;
    }
    return used;
}

/// "(:X_1,:X_2)" with each key bound; empty for no keys.
QString boundList(const QList<qint64> &keys, const QString &stem, SqlBoundValues &values)
{
    // Each key gets its own parameter, and the name returned by add is the one that goes into the
    // text.
    QStringList names;
    for (qint64 key : keys)
        names << u':' + values.add(stem, key);
    return names.isEmpty() ? QString() : u'(' + names.join(u',') + u')';
}

/// The agent and branch limits of the login, written on `alias` (SPD or P).
void appendLoginLimits(QStringList &sql, const Scope &scope, const QString &alias, const QString &typeColumn,
                       SqlBoundValues &values)
{
    // A login limited to its own profiles sees those of its allowed agents, plus the types that
    // belong to no agent. Without allowed agents only the latter remain, since an empty IN list
    // would not be valid SQL.
    if (scope.ownProfilesOnly) {
        const QString agents = boundList(scope.allowedAgents, QStringLiteral("AGENT"), values);
        const QString others = QStringLiteral("(NOT ") + typeColumn + QStringLiteral(" IN ") + AgentOwnedTypes + u')';
        sql << (agents.isEmpty() ? QStringLiteral("AND ") + others
                                 : QStringLiteral("AND ((") + alias + QStringLiteral(".PRIMARYAGENT_LINKNO IN ")
                                       + agents + QStringLiteral(") OR ") + others + u')');
    }
    // Profiles without a branch stay visible to a restricted login. With no allowed branch they
    // are the only ones left.
    if (scope.branchRestricted) {
        const QString branches = boundList(scope.allowedBranches, QStringLiteral("BRANCH"), values);
        sql << (branches.isEmpty() ? QStringLiteral("AND ") + alias + QStringLiteral(".BRANCH_LINKNO IS NULL")
                                   : QStringLiteral("AND (") + alias + QStringLiteral(".BRANCH_LINKNO IN ") + branches
                                         + QStringLiteral(" OR ") + alias + QStringLiteral(".BRANCH_LINKNO IS NULL)"));
    }
}

void removeTrailingComma(QStringList &sql)
{
    if (!sql.isEmpty() && sql.last().endsWith(u','))
        sql.last().chop(1);
}

/// Inserts `lines` before every line holding the word UNION.
void insertBeforeUnions(QStringList &sql, const QStringList &lines)
{
    static const QRegularExpression word(QStringLiteral("\\bUNION\\b"), QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (!word.match(sql.at(i)).hasMatch())
            continue;
        // The index moves on with each inserted line, so it ends on the UNION line again. Three
        // lines inserted for a UNION at 10 take places 10 to 12, the UNION moves to 13, and the
        // search goes on at 14 without finding it twice.
        for (const QString &line : lines)
            sql.insert(i++, line);
    }
}

/// The select lines and FROM part shared by the member and the one-group statements.
void appendMemberHead(QStringList &sql, const TDupeCheckParams &params, const Top &top)
{
    // The joins can reach one profile by several rows, for instance through several travelers, so
    // repeated rows are folded.
    sql << QStringLiteral("Select DISTINCT");
    const int count = int(std::size(MemberSelect));
    for (int i = 0; i < count; ++i)
        sql << QLatin1String(MemberSelect[i]) + (i + 1 < count ? QStringLiteral(",") : QString());
    sql << QStringLiteral("FROM");

    // A top table other than PROFILE needs the placeholder pair, so that the line the current
    // query is merged against is not PROFILE itself.
    const bool viaPlaceholder = top.kind != TopKind::None && top.kind != TopKind::Profile;
    // Tells whether the current query already has this table under this alias. The matching join
    // below is then left empty, and removeAll drops it before the lines are added.
    const auto has = [&top](const QString &table, const QString &prefix) {
        return top.tablesWithPrefix.contains((table + u' ' + prefix).toUpper());
    };
    const QString phoneTable = QStringLiteral("ProfilePassengerComm(P.PROFILENO,2)");
    const QString emailTable = QStringLiteral("ProfilePassengerComm(P.PROFILENO,3)");
    const QString phone = has(phoneTable, QStringLiteral("C_PHONE"))
        ? QString()
        : QStringLiteral("LEFT OUTER JOIN ") + phoneTable + QStringLiteral(" C_PHONE ON 1=1");
    const QString email = has(emailTable, QStringLiteral("C_EMAIL"))
        ? QString()
        : QStringLiteral("LEFT OUTER JOIN ") + emailTable + QStringLiteral(" C_EMAIL ON 1=1");
    const QString instance = has(QStringLiteral("ADDRINSTANCE"), QStringLiteral("AD_PRIM"))
        ? QString()
        : QStringLiteral("LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO and "
                         "AD_PRIM.ADDRTYPE_LINKNO=1");
    const QString address = has(QStringLiteral("ADDRESS"), QStringLiteral("A_PRIM"))
        ? QString()
        : QStringLiteral("LEFT OUTER JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO");
    QStringList profile;
    if (viaPlaceholder)
        profile << PlaceholderTop << PlaceholderJoin;
    else
        profile << QStringLiteral("PROFILE P");

    QStringList from;
    // The join order follows the first criterion with a positive length, in the order zip, phone,
    // email. A zip search starts from the address and reaches the profile from there; the others
    // start from the profile. In each list P comes before the two ProfilePassengerComm calls,
    // which take its number, and in the profile-led lists AD_PRIM comes before A_PRIM, which
    // refers to it.
    if (params.ZipLen() > 0) {
        from << QStringLiteral("ADDRESS A_PRIM")
             << QStringLiteral("LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON A_PRIM.ADDRESSNO=AD_PRIM.ADDRESS_LINKNO and "
                               "AD_PRIM.ADDRTYPE_LINKNO=1")
             << QStringLiteral("LEFT OUTER JOIN PROFILE P ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO") << phone << email;
    } else if (params.PhoneLen() > 0) {
        from << profile << phone << instance << address << email;
    } else if (params.EmailLen() > 0) {
        from << profile << email << instance << address << phone;
    } else {
        from << profile << instance << address << phone << email;
    }
    from.removeAll(QString());
    sql << from;

    // The current query's top table, reached from the profile.
    switch (top.kind) {
    case TopKind::None:
    case TopKind::Profile:
        break;
    // CHECKED='Y' is part of the join condition, so by itself it does not drop profiles without a
    // checked row.
    case TopKind::Marketing:
        sql << QStringLiteral("LEFT JOIN ") + topLine(top) + QStringLiteral(" ON P.PROFILENO=") + top.alias
                + QStringLiteral(".PROFILE_LINKNO AND ") + top.alias + QStringLiteral(".CHECKED='Y'");
        break;
    // A traveler has no direct link to a profile, so the path goes through PROFILEPASSENGER. The
    // alias T can be fixed because topOf accepts no other.
    case TopKind::Passenger:
        sql << QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO")
            << QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO");
        break;
    case TopKind::Linked:
        sql << QStringLiteral("LEFT JOIN ") + topLine(top) + QStringLiteral(" ON P.PROFILENO=") + top.alias
                + QStringLiteral(".PROFILE_LINKNO");
        break;
    }
}

QStringList memberOrderBy(const TDupeCheckParams &params, const QList<int> &used)
{
    QStringList order{QStringLiteral("ORDER BY")};
    if (!params.ICTypesGrouped())
        order << QStringLiteral("P.PROFILETYPE_LINKCODE,");
    for (int i : used)
        order << QLatin1String(MatchFields().at(i).orderColumn) + u',';
    if (params.ICTypesGrouped())
        order << QStringLiteral("P.PROFILETYPE_LINKCODE,");
    removeTrailingComma(order);
    return order;
}

/// A union's ORDER BY: each item becomes the position of the select line that names it.
QStringList positionalOrderBy(const QStringList &order)
{
    QStringList selectLines;
    for (const char *item : MemberSelect)
        selectLines << QLatin1String(item);
    // The first line is the ORDER BY keyword and is copied unchanged; the rest are items with an
    // optional comma.
    QStringList result{order.first()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QString item = order.at(i);
        const bool comma = item.endsWith(u',');
        if (comma)
            item.chop(1);
        int position = 0;
        for (int k = 0; k < selectLines.size(); ++k) {
            const QString &line = selectLines.at(k);
            // The prefix test is for select lines that carry a column alias: "C_EMAIL.COMMVALUE"
            // finds "C_EMAIL.COMMVALUE EMAIL" and becomes 14. An exact name works the same way, so
            // "P.LASTNAME," becomes "7,".
            if (line == item || line.startsWith(item)) {
                position = k + 1;
                break;
            }
        }
        result << QString::number(position) + (comma ? QStringLiteral(",") : QString());
    }
    return result;
}

/// Merges the current query into a member-shaped statement and adds its ORDER BY.
void finishMemberShaped(QStringList &sql, const Scope &scope, const QStringList &order)
{
    // The sort order goes on last in each case, after the conditions of the current query are
    // merged. A union can be sorted only by column position, hence the converted list in the last
    // branch.
    if (scope.currentSQL.isEmpty()) {
        sql << order;
    } else if (!hasUnionWord(scope.currentSQL)) {
        SQLFuncs::CombineSQLs(sql, scope.currentSQL, false);
        SQLFuncs::MergeWhereClauses(sql, scope.currentSQL);
        sql << order;
    } else {
        SQLFuncs::MergeSQLWithUnions(sql, scope.currentSQL, false);
        sql << positionalOrderBy(order);
    }
    // The placeholders must survive until the merge is done, so they are cleared only here. If
    // none were written, nothing changes.
    sql.removeAll(PlaceholderJoin);
    for (QString &line : sql) {
        if (line.trimmed() == PlaceholderTop)
            line = QStringLiteral("PROFILE P");
    }
}

} // namespace

QString RefusalMessage()
{
    return QCoreApplication::translate("DupeCheckSQL",
                                       "Dupe Checker cannot be performed against the current query selected.\r\n\r\n"
                                       "Please contact VELOR support for alternative solutions.");
}

const QList<MatchField> &MatchFields()
{
    // The index of an entry is also the index for LengthOf and fixes the order of the lengths
    // passed to SELECTPROFILEDUPE. Entries must not be moved without changing both. The flag marks
    // columns that MemberStatement wraps in UPPER.
    static const QList<MatchField> fields = {
        {"FULLNAME", "P.NAMEUPPER", false, "NAME", "P.NAMEUPPER"},
        {"LASTNAME", "P.LASTNAME", true, "LASTNAME", "P.LASTNAME"},
        {"FIRSTNAME", "P.FIRSTNAME", true, "FIRSTNAME", "P.FIRSTNAME"},
        {"INTERFACEID", "P.INTERFACEID", false, "INTERFACEID", "P.INTERFACEID"},
        {"ADDRLINE1", "A_PRIM.ADDRESS1UPPER", false, "ADDRESS1", "A_PRIM.ADDRESS1"},
        {"CITY", "A_PRIM.CITY", true, "CITY", "A_PRIM.CITY"},
        {"ZIP", "A_PRIM.ZIP", false, "ZIP", "A_PRIM.ZIP"},
        {"PHONE", "C_PHONE.COMMVALUE", true, "PHONE", "C_PHONE.COMMVALUE"},
        {"EMAIL", "C_EMAIL.COMMVALUE", true, "EMAIL", "C_EMAIL.COMMVALUE"},
    };
    return fields;
}

QString SpdColumn(const MatchField &field, int length)
{
    // The sign of the length selects the side: LASTNAME with 5 gives LASTNAME_L, with -5
    // LASTNAME_R. MemberStatement reads its key row by the same names, so both statements must use
    // this function.
    return QLatin1String(field.base) + (length > 0 ? QStringLiteral("_L") : QStringLiteral("_R"));
}

QString EscapeLike(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        // The escape character itself is escaped too, or a backslash in the value would swallow
        // the next character. "50%_A" becomes "50\%\_A"; the statement must then name the
        // backslash in its ESCAPE clause.
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

Statement GroupStatement(const TDupeCheckParams &params, const Scope &scope)
{
    Statement s;
    QStringList &sql = s.sql;
    const bool isUnion = hasUnionWord(scope.currentSQL);
    if (isUnion)
        checkUnionTops(scope.currentSQL);
    const Top top = topOf(scope.currentSQL);
    const QList<int> used = usedFields(params);

    // The column order is fixed: the count first, then the used fields, then the profile type. The
    // positions in the union's ORDER BY below depend on it.
    sql << QStringLiteral("Select") << QStringLiteral("Count(*) GROUPCOUNT,");
    for (int i : used)
        sql << QStringLiteral("SPD.") + SpdColumn(MatchFields().at(i), params.LengthOf(i)) + u',';
    sql << QStringLiteral("SPD.PROFILETYPE_LINKCODE");

    // All lengths are passed, 0 for unused fields, because the procedure takes its arguments by
    // position. The sign is dropped here, as the side is already chosen by the column name. AGENCY
    // is named in the text but not added to the values, so the caller has to bind it.
    QStringList lengths{QStringLiteral(":AGENCY")};
    for (int i = 0; i < MatchFields().size(); ++i)
        lengths << u':' + s.values.add(QLatin1String(MatchFields().at(i).base) + QStringLiteral("LEN"),
                                       qAbs(params.LengthOf(i)));
    const QString call = QStringLiteral("SELECTPROFILEDUPE(") + lengths.join(u',') + QStringLiteral(") SPD");
    sql << QStringLiteral("FROM");
    // The top table of the current query stays first and the procedure is joined to it through the
    // profile number. Without a current query the procedure stands alone.
    switch (top.kind) {
    case TopKind::None:
        sql << call;
        break;
    case TopKind::Profile:
        sql << call << QStringLiteral("LEFT JOIN PROFILE P ON SPD.PROFILENO=P.PROFILENO");
        break;
    case TopKind::Marketing:
        sql << topLine(top)
            << QStringLiteral("LEFT JOIN ") + call + QStringLiteral(" ON SPD.PROFILENO=") + top.alias
                   + QStringLiteral(".PROFILE_LINKNO AND ") + top.alias + QStringLiteral(".CHECKED='Y'");
        break;
    case TopKind::Passenger:
        sql << QStringLiteral("PASSENGER T")
            << QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO")
            << QStringLiteral("LEFT JOIN ") + call + QStringLiteral(" ON SPD.PROFILENO=PP.PROFILE_LINKNO");
        break;
    case TopKind::Linked:
        sql << topLine(top)
            << QStringLiteral("LEFT JOIN ") + call + QStringLiteral(" ON SPD.PROFILENO=") + top.alias
                   + QStringLiteral(".PROFILE_LINKNO");
        break;
    }

    // The WHERE clause always has this first condition, so every later line can start with AND.
    sql << QStringLiteral("WHERE") << QStringLiteral("SPD.PROFILENO>3");
    appendLoginLimits(sql, scope, QStringLiteral("SPD"), QStringLiteral("SPD.PROFILETYPE_LINKCODE"), s.values);
    if (params.ActiveProfOnly())
        sql << QStringLiteral("AND SPD.ISACTIVE='Y'");
    // Without this, all profiles lacking a value, for instance an e-mail address, would form one
    // large group.
    if (params.IgnoreBlanks()) {
        for (int i : used) {
            const QString column = QStringLiteral("SPD.") + SpdColumn(MatchFields().at(i), params.LengthOf(i));
            sql << QStringLiteral("and (") + column + QStringLiteral("<>'' and ") + column
                    + QStringLiteral(" IS NOT NULL)");
        }
    }
    QStringList types;
    const std::pair<bool, const char *> typeFlags[] = {{params.IndvType(), "'I'"},
                                                       {params.CommType(), "'C'"},
                                                       {params.VendType(), "'V'"},
                                                       {params.OtherType(), "'O'"}};
    for (const auto &[on, code] : typeFlags) {
        if (on)
            types << QLatin1String(code);
    }
    // No type chosen finds nothing (an empty IN list is no statement).
    sql << (types.isEmpty() ? QStringLiteral("AND 1=0")
                            : QStringLiteral("AND SPD.PROFILETYPE_LINKCODE IN (") + types.join(u',') + u')');

    QStringList groupList;
    if (!params.ICTypesGrouped())
        groupList << QStringLiteral("SPD.PROFILETYPE_LINKCODE,");
    for (int i : used)
        groupList << QStringLiteral("SPD.") + SpdColumn(MatchFields().at(i), params.LengthOf(i)) + u',';
    if (params.ICTypesGrouped())
        groupList << QStringLiteral("SPD.PROFILETYPE_LINKCODE");
    // The list may end in a field or in the type with a comma, depending on the branch taken, so
    // the last comma is removed only now. The cleaned list serves both GROUP BY and ORDER BY.
    removeTrailingComma(groupList);
    const QStringList grouping = QStringList{QStringLiteral("GROUP BY")} + groupList
        + QStringList{QStringLiteral("HAVING Count(*)>1")};

    if (!isUnion) {
        if (!scope.currentSQL.isEmpty()) {
            SQLFuncs::CombineSQLs(sql, scope.currentSQL, false);
            SQLFuncs::MergeWhereClauses(sql, scope.currentSQL);
        }
        // The grouping follows the merge so that it stands after the conditions taken from the
        // current query.
        sql << grouping << QStringLiteral("ORDER BY") << groupList;
    } else {
        SQLFuncs::MergeSQLWithUnions(sql, scope.currentSQL, false);
        // Every part of a union needs its own GROUP BY and HAVING. This closes all parts that are
        // followed by a UNION, and the next line closes the last one.
        insertBeforeUnions(sql, grouping);
        sql << grouping << QStringLiteral("ORDER BY");
        // Position 1 is the count, which is not sorted on. Two used fields occupy 2 and 3 and the
        // type 4, so the last position is 2 + 2 = 4.
        const int last = int(used.size()) + 2;
        for (int position = 2; position <= last; ++position)
            sql << QString::number(position) + u',';
        removeTrailingComma(sql);
    }
    return s;
}

// Lists the profiles behind one row of the group statement. keyRow must be such a row, made with
// the same parameters, since its key columns are read by the names that SpdColumn yields for these
// lengths.
Statement MemberStatement(const TDupeCheckParams &params, const Scope &scope, const DataSet &keyRow)
{
    Statement s;
    QStringList &sql = s.sql;
    if (hasUnionWord(scope.currentSQL))
        checkUnionTops(scope.currentSQL);
    const Top top = topOf(scope.currentSQL);
    const QList<int> used = usedFields(params);
    appendMemberHead(sql, params, top);

    // Adding 0 to the number, and an empty string to the type below, keeps Firebird from choosing
    // the index on that column. The search is then led by the more selective conditions.
    sql << QStringLiteral("WHERE") << QStringLiteral("P.PROFILENO+0>3") << QStringLiteral("AND P.AGENCY_LINKNO=:AGENCY");
    appendLoginLimits(sql, scope, QStringLiteral("P"), QStringLiteral("P.PROFILETYPE_LINKCODE||''"), s.values);
    if (params.ActiveProfOnly())
        sql << QStringLiteral("AND P.ISACTIVE='Y'");
    const QString type = keyRow.fieldByName(ProfileCols::ProfileType_LinkCode).asString();
    if (params.ICTypesGrouped() && (type == u"I" || type == u"C"))
        sql << QStringLiteral("AND P.PROFILETYPE_LINKCODE||'' IN ('I','C')");
    else
        sql << QStringLiteral("AND P.PROFILETYPE_LINKCODE||''=:") + s.values.add(QStringLiteral("TYPE"), type);

    for (int i : used) {
        const MatchField &field = MatchFields().at(i);
        const int length = params.LengthOf(i);
        const QString value = keyRow.fieldByName(SpdColumn(field, length)).asString();
        const QString column = field.upper ? QStringLiteral("UPPER(") + QLatin1String(field.column) + u')'
                                           : QLatin1String(field.column);
        const QString stem = QLatin1String(field.base);
        if (value.isEmpty()) {
            // A blank key stands for an empty or missing value alike.
            sql << QStringLiteral("and COALESCE(") + column + QStringLiteral(",'')=''");
        } else if (value.size() < qAbs(length)) {
            // A key shorter than the requested length is the whole value, so it must match
            // exactly. With length 5, "LEE" is compared by equality, while "SMITH" fills the
            // length and is matched as a beginning.
            sql << QStringLiteral("and ") + column + QStringLiteral("=:") + s.values.add(stem, value);
        } else if (length < 0) {
            // A negative length compares the end of the value: -4 with key "1234" binds '%1234'.
            // Only this branch needs EscapeLike, since STARTING WITH knows no wildcards.
            sql << QStringLiteral("and ") + column + QStringLiteral(" LIKE :")
                    + s.values.add(stem, u'%' + EscapeLike(value)) + QStringLiteral(" ESCAPE '\\'");
        } else {
            sql << QStringLiteral("and ") + column + QStringLiteral(" STARTING WITH :") + s.values.add(stem, value);
        }
    }
    finishMemberShaped(sql, scope, memberOrderBy(params, used));
    return s;
}

// Lists every candidate without any key condition, leaving out type A. The match fields only
// affect the order of the joins and the sorting, which puts equal values next to each other.
// Nothing is added to the bound values here, so AGENCY is the only parameter of its own that this
// text names.
Statement OneGroupStatement(const TDupeCheckParams &params, const Scope &scope)
{
    Statement s;
    QStringList &sql = s.sql;
    if (hasUnionWord(scope.currentSQL))
        checkUnionTops(scope.currentSQL);
    const Top top = topOf(scope.currentSQL);
    appendMemberHead(sql, params, top);
    sql << QStringLiteral("WHERE") << QStringLiteral("P.PROFILENO+0>3") << QStringLiteral("AND P.AGENCY_LINKNO=:AGENCY")
        << QStringLiteral("AND P.PROFILETYPE_LINKCODE||''<>'A'");
    finishMemberShaped(sql, scope, memberOrderBy(params, usedFields(params)));
    return s;
}

} // namespace DupeCheckSQL
