/*
 * Builds the recipient query of an e-mail merge as a UNION of SELECTs, one kind for profile
 * addresses and one for traveler addresses, and opens its rows through a cursor. A Prepare method
 * fills a Build; build() calls part() for each kind and each part of the manager's query, and the
 * result goes to SetPrepared. The e-mail option decides which kinds run and whether one excludes
 * recipients the other can reach. OpenRecipientRows reads the SQL and parameters from MergeQuery,
 * so a Prepare method has to run first.
 */
#include "features/merge/server/tdmmergeemailserver.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbcursorrowsource.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QDate>

namespace {

const char *const EmailAddressColumns[] = {"ADDRESS1", "ADDRESS2", "APTSUITE", "CITY", "STATE", "ZIP", "COUNTRY"};
// This list and the next are matched by index with EmailAddressColumns, and part() walks all three
// with a fixed count of seven.
const char *const SecondNames[] = {"SAddress1", "SAddress2", "SAptSuite", "SCity", "SState", "SZip", "SCountry"};
const char *const TravelerAddressNames[] = {"FAMEMPADDR1", "FAMEMPADDR2", "FAMEMPSUITE", "FAMEMPCITY",
                                            "FAMEMPSTATE", "FAMEMPZIP",   "FAMEMPCOUNTRY"};

// The text is the lookup key for its translation, so changing the wording of a message also means
// changing the translation entry.
QString emailMergeText(const char *text)
{
    return QCoreApplication::translate("TdmMergeEmailServer", text);
}

bool isAliasChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'$';
}

// The line with every "from." that starts a name (at the start, after a blank or an opening bracket) as "to.".
QString replaceAlias(const QString &line, const QString &from, const QString &to, bool &found)
{
    const QString qualified = from + u'.';
    QString result;
    qsizetype last = 0;
    for (qsizetype at = line.indexOf(qualified, 0, Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(qualified, at + 1, Qt::CaseInsensitive)) {
        // A hit inside a longer name, or behind another qualifier, is left alone. Replacing T by
        // SUB_T turns "T.LASTNAME=PAT.LASTNAME" into "SUB_T.LASTNAME=PAT.LASTNAME", because the
        // second "T." follows a letter.
        if (at > 0 && (isAliasChar(line.at(at - 1)) || line.at(at - 1) == u'.'))
            continue;
        result += QStringView(line).mid(last, at - last);
        result += to + u'.';
        last = at + qualified.size();
        // Set but never cleared here, so a caller can run several replacements with one flag and
        // learn whether any of them hit.
        found = true;
    }
    result += QStringView(line).mid(last);
    return result;
}

// The conditions of a masked union part: the lines after its WHERE line, up to GROUP BY, ORDER BY or a SELECT.
QStringList conditionsOf(const QStringList &part)
{
    QStringList conditions;
    bool inWhere = false;
    for (const QString &line : part) {
        const QString upper = line.trimmed().toUpper();
        if (!inWhere) {
            // The WHERE has to stand alone on its line to be seen. A part without such a line
            // gives no conditions.
            inWhere = upper == u"WHERE";
            continue;
        }
        // Words drops brackets, so a line beginning "(SELECT" ends the conditions as well as a
        // plain SELECT does.
        const QStringList words = MergeSqlText::Words(line);
        if (upper.startsWith(u"GROUP BY") || upper.startsWith(u"ORDER BY")
            || (!words.isEmpty() && (words.first() == u"SELECT" || words.first() == u"UNION")))
            break;
        conditions.append(line);
    }
    return conditions;
}

// Checks both the first word and the first characters: "AND T.X=1" becomes "T.X=1", while a name
// that merely begins with AND, or an AND behind a bracket, is kept. A line of only AND gives an
// empty text, which noTravelerAddress leaves out.
QString withoutLeadingAnd(const QString &condition)
{
    const QString trimmed = condition.trimmed();
    const QStringList words = MergeSqlText::Words(trimmed);
    if (!words.isEmpty() && words.first() == u"AND" && trimmed.startsWith(QLatin1String("AND"), Qt::CaseInsensitive))
        return trimmed.mid(3).trimmed();
    return trimmed;
}

} // namespace

// m_lastCount keeps the highest index set so far, so stepping back to an earlier profile does not
// lower it.
void TdmMergeEmailServer::SetProfIndex(int index)
{
    m_profIndex = index;
    if (index > m_lastCount)
        m_lastCount = index;
}

// The single definition of a usable e-mail address. The joins and both NOT EXISTS tests share it,
// so a recipient refused by one half of the union for lack of an address is judged by the same
// rule in the other. An address whose ISVALID is NULL counts as valid.
QString TdmMergeEmailServer::validAddress(const QString &x)
{
    QString text = QStringLiteral("%1.COMMTYPE_LINKNO=3 AND ((%1.ISVALID=%2) OR (%1.ISVALID IS NULL))").arg(x, Yes());
    if (m_primaryEmailOnly)
        text += QStringLiteral(" AND %1.ISPRIMARY=%2").arg(x, Yes());
    if (m_usePermitMarketing)
        text += QStringLiteral(" AND %1.PERMITMARKET=%2").arg(x, Yes());
    return text + QStringLiteral(" AND %1.COMMVALUE<>'' AND %1.COMMVALUE IS NOT NULL").arg(x);
}

// All the address conditions are in the ON clause. An inner join therefore drops recipients
// without a usable address, while `outer` keeps them with a NULL address. An empty `commNos` sets
// no limit on the address numbers.
QString TdmMergeEmailServer::addressJoin(const QString &x, const QString &link, bool outer, const QList<qint64> &commNos)
{
    QString join = (outer ? QStringLiteral("LEFT OUTER JOIN COMMUNICATION ") : QStringLiteral("JOIN COMMUNICATION ")) + x
        + QStringLiteral(" ON ") + link + QStringLiteral(" AND ") + validAddress(x);
    if (!commNos.isEmpty()) {
        MergeKeyList numbers;
        for (qint64 commNo : commNos)
            numbers.add(commNo);
        join += QStringLiteral(" AND %1.COMMNO IN (").arg(x) + numbers.inList() + u')';
    }
    return join;
}

// Tied to the outer query through P.PROFILENO; true for a profile that has no usable address of
// its own.
QString TdmMergeEmailServer::noProfileAddress()
{
    return QStringLiteral("AND NOT EXISTS(SELECT SUB_COMM.COMMNO FROM COMMUNICATION SUB_COMM WHERE "
                          "SUB_COMM.PROFILE_LINKNO = P.PROFILENO AND ")
        + validAddress(QStringLiteral("SUB_COMM")) + u')';
}

// True for a profile none of whose matching travelers has a usable address. The manager's
// conditions on travelers are repeated inside the subquery under its own aliases, so "matching"
// means the same as in the manager's query. For example, "AND T.GENDER IS NULL" becomes
// "(SUB_T.GENDER IS NULL) AND".
QString TdmMergeEmailServer::noTravelerAddress(const QStringList &managerPart)
{
    QStringList taken;
    for (const QString &condition : conditionsOf(managerPart)) {
        bool found = false;
        // The passes do not disturb each other: "T." does not occur in "T_C.", and the T in a
        // finished "SUB_T." follows an underscore, so it is not replaced again. Lines that name
        // none of the three aliases are left out of the subquery.
        QString line = replaceAlias(condition, QStringLiteral("T_C"), QStringLiteral("SUB_COMM"), found);
        line = replaceAlias(line, QStringLiteral("T"), QStringLiteral("SUB_T"), found);
        line = replaceAlias(line, QStringLiteral("PP"), QStringLiteral("SUB_PP"), found);
        // The brackets keep an OR within the line from mixing with the ANDs that are added around
        // it.
        if (found && !withoutLeadingAnd(line).isEmpty())
            taken << u'(' + withoutLeadingAnd(line) + u')';
    }
    QStringList select{QStringLiteral("SELECT"),
                       QStringLiteral("SUB_COMM.COMMNO"),
                       QStringLiteral("FROM"),
                       QStringLiteral("PROFILEPASSENGER SUB_PP"),
                       QStringLiteral("LEFT JOIN PASSENGER SUB_T ON SUB_T.PASSENGERNO=SUB_PP.PASSENGER_LINKNO"),
                       QStringLiteral("LEFT JOIN COMMUNICATION SUB_COMM ON SUB_COMM.PASSENGER_LINKNO=SUB_T.PASSENGERNO"),
                       QStringLiteral("WHERE")};
    for (const QString &condition : taken)
        select << condition + QStringLiteral(" AND");
    select << QStringLiteral("SUB_PP.PROFILE_LINKNO=P.PROFILENO")
           << QStringLiteral("AND ") + validAddress(QStringLiteral("SUB_COMM"));
    return QStringLiteral("AND NOT EXISTS(") + select.join(u' ').trimmed() + u')';
}

// The text carries its comma because it becomes the first select column, which is what build()
// sorts by. Other SortBy values give neither a column nor an order.
QString TdmMergeEmailServer::sortColumn(const QString &x) const
{
    switch (SortBy()) {
    case 0:
        return QStringLiteral("UPPER(P.NAME),");
    case 1:
        return QStringLiteral("UPPER(P.FIRSTNAME),");
    case 2:
        return QStringLiteral("UPPER(P.LASTNAME),");
    case 3:
        return x + QStringLiteral(".COMMVALUE,");
    default:
        return {};
    }
}

// Writes one complete SELECT for a profile or traveler recipient. Both kinds must list the same
// columns in the same order with matching types, as the two are joined by UNION; a column added
// for one has to be added for the other.
QStringList TdmMergeEmailServer::part(Part kind, const Build &build, const QStringList &managerPart)
{
    const bool traveler = kind == Part::Traveler;
    const QString x = traveler ? QStringLiteral("LABEMAILPASS") : QStringLiteral("LABEMAILPROF");
    const QString &a = build.traveler.alias;
    const bool own = build.traveler.own;
    QStringList sql{QStringLiteral("SELECT DISTINCT")};
    if (const QString sort = sortColumn(x); !sort.isEmpty())
        sql << sort;
    if (IncludeRescard() || SingleRescardOnly())
        sql << QStringLiteral("RC.RESCARDNO,");
    sql << QStringLiteral("P.NAMEUPPER, P.PROFILENO, P.PROFILETYPE_LINKCODE, P.NAME, P.FIRSTNAME, P.MIDDLEINIT, "
                          "P.LASTNAME, P.COURTESYTITLE, P.SALUTATION, P.ADDITIONALNAME, P.TITLE, P.INTERFACEID, "
                          "P.CREATIONDATE,")
        << QStringLiteral("LABAGENTPREF.NAME AGENTNAME,");
    for (const char *column : EmailAddressColumns)
        sql << QStringLiteral("LABADDR.%1 %1,").arg(QLatin1String(column));
    for (int i = 0; i < 7; ++i)
        sql << QStringLiteral("SECLABADDR.%1 %2,").arg(QLatin1String(EmailAddressColumns[i]), QLatin1String(SecondNames[i]));
    sql << QStringLiteral("LABPHONEPREFIX.COMMVALUE Phone,") << QStringLiteral("LABFAXPREFIX.COMMVALUE Fax,");
    // Traveler columns hold NULL in the profile kind. Both forms are cast to the same width so
    // that the columns agree across the UNION.
    const auto text = [traveler](const QString &source, const char *name) {
        return (traveler ? QStringLiteral("CAST(%1 AS VARCHAR(150))").arg(source) : QStringLiteral("CAST(NULL AS VARCHAR(150))"))
            + u' ' + QLatin1String(name) + u',';
    };
    sql << (traveler ? a + QStringLiteral(".PASSENGERNO") : QStringLiteral("CAST(NULL AS BIGINT)")) + QStringLiteral(" PASSENGERNO,")
        << text(a + QStringLiteral(".COURTESYTITLE"), "FAMEMPCTITLE") << text(a + QStringLiteral(".LASTNAME"), "FAMEMPLASTNAME")
        << text(a + QStringLiteral(".FIRSTNAME"), "FAMEMPFIRSTNAME") << text(a + QStringLiteral(".MIDDLEINIT"), "FAMEMPMIDDLEINIT")
        << text(a + QStringLiteral(".SALUTATION"), "FAMEMPSALUTATION") << text(QStringLiteral("PP.DEPT"), "FAMEMPDEPARTMENT");
    for (int i = 0; i < 7; ++i)
        sql << text(QStringLiteral("LABPASSADDR.") + QLatin1String(EmailAddressColumns[i]), TravelerAddressNames[i]);
    sql << x + QStringLiteral(".COMMVALUE TEST_COMMVALUE,");
    // LABEMAILPROF can be named in the traveler kind only under this option, as only then is it
    // joined further down; the two tests have to stay the same. Both forms are cast to 200
    // characters for the UNION.
    if (traveler && m_emailOption == TEmailOption::eoTravelerThenProfile)
        sql << QStringLiteral("CAST(F_GETNONBLANK(LABEMAILPASS.COMMVALUE,LABEMAILPROF.COMMVALUE) AS VARCHAR(200)) EMAILVALUE");
    else
        sql << QStringLiteral("CAST(%1.COMMVALUE AS VARCHAR(200)) EMAILVALUE").arg(x);

    sql << QStringLiteral("FROM");
    if (IncludeRescard() || RescardNo() >= 0)
        sql << QStringLiteral("RESCARD RC") << QStringLiteral("JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO");
    else
        sql << QStringLiteral("PROFILE P");
    const QString month = MonthColumn();
    sql << QStringLiteral("LEFT JOIN ADDRINSTANCE LABADDRINST ON LABADDRINST.PROFILE_LINKNO=P.PROFILENO AND LABADDRINST.ADDRTYPE_LINKNO=1")
        << QStringLiteral("LEFT JOIN ADDRESS LABADDR ON LABADDR.ADDRESSNO=LABADDRINST.ADDRESS_LINKNO")
        << QStringLiteral("LEFT JOIN ADDRINSTANCE SECLABADDRINST ON SECLABADDRINST.PROFILE_LINKNO=P.PROFILENO AND "
                          "SECLABADDRINST.ADDRTYPE_LINKNO=4")
        // The month column is one of twelve fixed names.
        << QStringLiteral("LEFT JOIN ADDRESS SECLABADDR ON SECLABADDR.ADDRESSNO=SECLABADDRINST.ADDRESS_LINKNO AND SECLABADDRINST.")
               + month + QStringLiteral(" = ") + MonthMark()
        << QStringLiteral("LEFT JOIN PROFILE LABAGENTPREF ON LABAGENTPREF.PROFILENO=P.PRIMARYAGENT_LINKNO");
    // When the manager's query reads the traveler table itself, its part brings in PP and the
    // alias, and a second join here would define them twice.
    if (traveler && !own) {
        sql << QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO=P.PROFILENO")
            << QStringLiteral("LEFT JOIN PASSENGER %1 ON %1.PASSENGERNO=PP.PASSENGER_LINKNO").arg(a);
    }
    // Filled in two steps: this arg() replaces %1 with the traveler's alias and leaves %2, which
    // the loop below fills with the phone or fax alias. The condition keeps entries that belong to
    // this traveler or to none.
    const QString ownTraveler = own ? QStringLiteral(" AND (%2.PASSENGER_LINKNO IS NULL OR %2.PASSENGER_LINKNO=%1.PASSENGERNO)").arg(a)
                                    : QString();
    for (const auto &[alias, type] : {std::pair{"LABPHONEPREFIX", 2}, {"LABFAXPREFIX", 1}}) {
        const QLatin1String name(alias);
        sql << QStringLiteral("LEFT JOIN COMMUNICATION %1 ON %1.PROFILE_LINKNO=P.PROFILENO AND %1.COMMTYPE_LINKNO=%2 AND %1.ISPRIMARY=%3")
                       .arg(name)
                       .arg(type)
                       .arg(Yes())
                + (own ? ownTraveler.arg(name) : QString());
    }
    if (traveler) {
        sql << QStringLiteral("LEFT JOIN ADDRESS LABPASSADDR ON LABPASSADDR.ADDRESSNO=%1.ADDRESS_LINKNO").arg(a);
        // The profile's address is only a fallback here, so its join is outer. The traveler's own
        // address is joined inner below, and travelers without a usable one give no row. The
        // selected address numbers limit only the traveler's address.
        if (m_emailOption == TEmailOption::eoTravelerThenProfile)
            sql << addressJoin(QStringLiteral("LABEMAILPROF"), QStringLiteral("LABEMAILPROF.PROFILE_LINKNO=P.PROFILENO"), true, {});
        sql << addressJoin(x, x + QStringLiteral(".PASSENGER_LINKNO=%1.PASSENGERNO").arg(a), false, build.commNos);
    } else {
        // Normally a profile without a usable address is left out. For a single profile with
        // m_forceEmptyRecord the outer join still gives a row, with an empty e-mail value.
        sql << addressJoin(x, x + QStringLiteral(".PROFILE_LINKNO=P.PROFILENO"), SingleProfileOnly() && m_forceEmptyRecord,
                           build.commNos);
    }

    // The constant condition lets each later condition, including those in `build.extra`, begin
    // with AND.
    sql << QStringLiteral("WHERE") << QStringLiteral("1=1") << QStringLiteral("AND ") + AgencyCondition();
    if (SingleProfileOnly())
        sql << QStringLiteral("AND P.PROFILENO=") + Bind(QStringLiteral("SINGLEPROFILENO"), ProfileNo());
    if (SingleRescardOnly())
        sql << QStringLiteral("AND RC.RESCARDNO=") + Bind(QStringLiteral("SINGLERESCARDNO"), RescardNo());
    sql << build.extra;
    // The traveler kind is the fallback under this option: only primary travelers, and only of
    // profiles without a usable address. The next test is its mirror image, taking a profile only
    // when no matching traveler has an address. Together with the join conditions they keep a
    // profile from being reached both ways.
    if (traveler && m_emailOption == TEmailOption::eoProfileThenPrimaryPass)
        sql << QStringLiteral("AND PP.ISPRIMARY = ") + Yes() << noProfileAddress();
    if (!traveler && m_emailOption == TEmailOption::eoTravelerThenProfile)
        sql << noTravelerAddress(managerPart);
    return sql;
}

// Goes through the kinds, and within each through the manager's parts. Two kinds and two parts
// give four SELECTs: profile with part one, profile with part two, then the same for travelers.
// Without manager parts there is one SELECT per kind.
QStringList TdmMergeEmailServer::build(const Build &build, bool withOrder)
{
    QList<Part> kinds;
    if (m_emailOption != TEmailOption::eoTravelerOnly)
        kinds << Part::Profile;
    kinds << Part::Traveler;
    QStringList sql;
    for (Part kind : kinds) {
        if (build.managerParts.isEmpty()) {
            if (!sql.isEmpty())
                sql << QStringLiteral("UNION");
            sql << part(kind, build, {});
            continue;
        }
        for (qsizetype at = 0; at < build.managerParts.size(); ++at) {
            // Between two parts of the same kind the manager's own UNION line is reused. Where the
            // traveler kind starts, a plain UNION joins it to the profile kind.
            if (!sql.isEmpty())
                sql << (at > 0 ? build.managerUnions.value(at - 1, QStringLiteral("UNION")) : QStringLiteral("UNION"));
            QStringList one = part(kind, build, build.managerParts.at(at));
            MergeManagerPart(one, build.managerParts.at(at), true);
            sql << one;
        }
    }
    // Only whether the text is empty matters here, so no alias is needed. Column 1 is the sort
    // column because part() writes it before all others.
    if (withOrder && !sortColumn(QString()).isEmpty())
        sql << QStringLiteral("ORDER BY 1");
    return sql;
}

// If the manager's query is not SQL, the method returns before it closes or clears anything, so an
// earlier statement stays in place.
void TdmMergeEmailServer::PrepareForCurrentResults()
{
    if (!CurrentQueryIsSql())
        return;
    MergeQuery().close();
    ClearBound();
    const MergeSqlText::MaskedQuery masked = MergeSqlText::Mask(CurrentSQL());
    Build parts;
    parts.traveler = TravelerOf(masked.lines);
    parts.managerParts = MergeSqlText::UnionParts(masked.lines);
    parts.managerUnions = MergeSqlText::UnionLines(masked.lines);
    SetPrepared(build(parts, true), masked);
}

void TdmMergeEmailServer::PrepareForSelectedResults()
{
    MergeQuery().close();
    ClearBound();
    Build parts;
    // The PROFILENO parameter gets no value here; it has to be set before the query is opened. The
    // statement has no manager parts and no ORDER BY.
    parts.extra << QStringLiteral("AND P.PROFILENO=:PROFILENO");
    SetPrepared(build(parts, false));
}

// An empty list puts no limit on the addresses. The count is checked before the old query is
// closed, so a list that is too long leaves that query untouched.
void TdmMergeEmailServer::PrepareForSelectedCommNos(const QList<qint64> &commNos)
{
    if (commNos.size() > MergeKeyList::MaxInList) {
        throw Exception(emailMergeText("Unable to Merge To E-mail from Profile.") + QStringLiteral("\n\n")
                        + emailMergeText("Please limit the number of e-mail addresses selected or contact support for an alternative method."));
    }
    MergeQuery().close();
    ClearBound();
    Build parts;
    parts.commNos = commNos;
    const QStringList sql = build(parts, true);
    // The length can only be measured on the finished text, since the number list is repeated in
    // each kind of SELECT. By now the old query is closed and its values cleared, but the long
    // statement is not prepared.
    if (sql.join(u'\n').size() > LongestStatement) {
        throw Exception(emailMergeText("Unable to Merge To E-mail from Profile.") + QStringLiteral("\n\n")
                        + emailMergeText("Please limit the number of passengers selected or contact support for an alternative method."));
    }
    SetPrepared(sql);
}

// Runs the prepared statement through a cursor of its own and not through MergeQuery, so the SQL,
// parameter values and field definitions are all taken over from that query. Rows from an earlier
// call are closed first.
void TdmMergeEmailServer::OpenRecipientRows(int pageRows)
{
    m_recipientRows.close();
    ServerQuery &query = MergeQuery();
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    FbAttachment *attachment = session.DBConnection();
    if (!attachment)
        throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));
    QVariantMap params;
    for (int i = 0; i < query.params().count(); ++i) {
        const Param &param = query.params().at(i);
        params.insert(param.name(), param.value());
    }
    // The page size is used twice: for 50 both the packet size and the cursor get 50, while for 0
    // or less the packet size is -1 and the cursor gets 500.
    const int page = pageRows < 1 ? -1 : pageRows;
    m_recipientRows.setFieldDefs(query.resultFieldDefs(session));
    m_recipientRows.setTrimTrailingBlanks(true);
    m_recipientRows.setPacketRecords(page);
    m_recipientRows.setRowSource(std::make_unique<FbCursorRowSource>(*attachment, query.sql(), params,
                                                                     page > 0 ? page : 500));
    m_recipientRows.open();
}
