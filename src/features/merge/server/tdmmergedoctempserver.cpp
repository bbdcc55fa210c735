/*
 * Builds the merge statement as a list of SQL lines and leaves it prepared. PrepareDocTempQuery
 * only picks a route; the route chosen calls ClearBound, takes the select list and joins from
 * head(), adds conditions and, where the manager's query is SQL, merges its parts in, then passes
 * the list to SetPrepared. PrepareDocTempQuerySingle follows the same steps and also opens the
 * query. The manager's text stays masked all the way, and the mask goes to SetPrepared with the
 * statement. The select list has a strict comma pattern, because the sort column is found by
 * counting commas.
 */
#include "features/merge/server/tdmmergedoctempserver.h"

#include "features/query/sql/sqlfuncs.h"
#include "platform/exception.h"

#include <QDate>

namespace {

// The alias of the traveler table when the statement joins that table itself. Several conditions
// below spell LABPASS out in their text, so this value cannot change alone.
const QString NoTravelerAlias = QStringLiteral("LABPASS");

// One address of a profile, reached in two joins: ADDRINSTANCE says which address the profile uses
// for a type, and ADDRESS holds the address itself.
struct AddressKind
{
    // The first two are table aliases, for the ADDRINSTANCE join and the ADDRESS join. The address
    // aliases are also spelled out in addMarketingCondition and sortExpression.
    const char *instance;
    const char *address;
    int type;
    const char *prefix;
    // The end of the output name for APTSUITE, which is not the same for all four:
    // PRIMARY_APTSUITE, but BILLTO_APPTSUITE. Templates look their fields up by these names, so
    // the spelling has to stay.
    const char *suite;
};

// The four addresses of a profile, in the order the row has them.
const AddressKind Addresses[] = {
    {"DTAIPPREFIX", "DTPRIMADDRPREFIX", 1, "PRIMARY_", "APTSUITE"},
    {"DTAIBPREFIX", "DTBILLTOADDRPREFIX", 2, "BILLTO_", "APPTSUITE"},
    {"DTAISPREFIX", "DTSHIPTOADDRPREFIX", 3, "SHIPTO_", "APPTSUITE"},
    {"DTAISAPREFIX", "DTSECONDADDRPREFIX", 4, "SECOND_", "APPTSUITE"},
};

// head() pairs these by index with the traveler's seven output names, and addMarketingCondition
// tests the same seven to see whether a second address is in use. A column added here needs a
// matching name and loop bound there.
const char *const AddressColumns[] = {"ADDRESS1", "ADDRESS2", "APTSUITE", "CITY", "STATE", "ZIP", "COUNTRY"};

// Puts the separating comma at the end of the column's own line. addPositionalOrder counts one
// comma per column, so the text passed in must hold none itself.
QString item(const QString &text, bool last = false)
{
    return last ? text : text + u',';
}

int commasIn(QStringView text)
{
    return static_cast<int>(text.count(u','));
}

} // namespace

// Writes the statement up to the last join and adds no WHERE. `a` is the traveler table's alias.
// With `ownTraveler` the manager's part supplies that table and PP, so both are named here but not
// joined. With `neverTraveler` they are joined in a way that matches no row, which leaves the
// traveler columns NULL.
QStringList TdmMergeDocTempServer::head(const QString &a, bool ownTraveler, bool neverTraveler)
{
    QStringList sql{QStringLiteral("SELECT DISTINCT")};
    const bool withRescard = IncludeRescard() || SingleRescardOnly();
    if (withRescard)
        sql << QStringLiteral("RC.RESCARDNO,");
    if (WithPhone())
        sql << item(QStringLiteral("DTPHONEPREFIX.COMMVALUE PHONE"))
            << item(QStringLiteral("DTPHONEPREFIX.DESCRIPTION PHONEDESCRIPTION"));
    if (WithFax())
        sql << item(QStringLiteral("DTFAXPREFIX.COMMVALUE FAX")) << item(QStringLiteral("DTFAXPREFIX.DESCRIPTION FAXDESCRIPTION"));
    if (WithEmail()) {
        sql << item(QStringLiteral("DTEMAIL1.COMMNO COMMNO1")) << item(QStringLiteral("DTEMAIL1.COMMVALUE EMAIL1"))
            << item(QStringLiteral("DTEMAIL1.DESCRIPTION EMAILDESCRIP1"));
        if (WithTrvlr()) {
            sql << item(QStringLiteral("DTEMAIL2.COMMNO COMMNO2")) << item(QStringLiteral("DTEMAIL2.COMMVALUE EMAIL2"))
                << item(QStringLiteral("DTEMAIL2.DESCRIPTION EMAILDESCRIP2"))
                << item(QStringLiteral("DTEMAIL2.PASSENGER_LINKNO EMAILPASSLINKNO"));
        } else {
            // Without travelers the four columns still exist, so a template that names them finds
            // an empty value. The casts give each NULL a definite type.
            sql << item(QStringLiteral("CAST(NULL AS BIGINT) COMMNO2")) << item(QStringLiteral("CAST(NULL AS VARCHAR(80)) EMAIL2"))
                << item(QStringLiteral("CAST(NULL AS VARCHAR(80)) EMAILDESCRIP2"))
                << item(QStringLiteral("CAST(NULL AS BIGINT) EMAILPASSLINKNO"));
        }
    }
    if (WithTrvlr()) {
        const QString traveler = a + u'.';
        for (const auto &[column, name] : {std::pair{"COURTESYTITLE", "FAMEMPCTITLE"}, {"LASTNAME", "FAMEMPLASTNAME"},
                                           {"FIRSTNAME", "FAMEMPFIRSTNAME"}, {"MIDDLEINIT", "FAMEMPMIDDLEINIT"},
                                           {"MIDDLEINIT", "FAMEMPMIDDLENAME"}}) {
            sql << item(traveler + QLatin1String(column) + u' ' + QLatin1String(name));
        }
        // PP is the PROFILEPASSENGER alias and is fixed, unlike the traveler's alias. When
        // `ownTraveler` is set, the manager's part has to use the name PP too.
        sql << item(QStringLiteral("PP.RELATIONSHIP FAMEMPRELATIONSHIPPOSITION"));
        for (const auto &[column, name] : {std::pair{"GENDER", "FAMEMPGENDER"}, {"CITIZENSHIP", "FAMEMPCITIZENSHIP"},
                                           {"SALUTATION", "FAMEMPSALUTATION"}}) {
            sql << item(traveler + QLatin1String(column) + u' ' + QLatin1String(name));
        }
        sql << item(QStringLiteral("PP.DEPT FAMEMPDEPARTMENT"));
        for (const auto &[column, name] :
             {std::pair{"PASSPORTNO", "FAMEMPPASSPORTNO"}, {"ISSUEDATE", "FAMEMPISSUEDATE"}, {"ISSUECITY", "FAMEMPISSUINGCITY"},
              {"ORIGINCOUNTRY", "FAMEMPPASSPORTNC"}, {"PASSPORTEXPIRE", "FAMEMPPASSPORTEXPIRE"}}) {
            sql << item(traveler + QLatin1String(column) + u' ' + QLatin1String(name));
        }
        for (const char *column : {"BIRTHMDYMONTH", "BIRTHMDYDAY", "BIRTHMDYYEAR"})
            sql << item(traveler + QLatin1String(column));
        const char *const names[] = {"FAMEMPADDR1", "FAMEMPADDR2", "FAMEMPSUITE", "FAMEMPCITY",
                                     "FAMEMPSTATE", "FAMEMPZIP",   "FAMEMPCOUNTRY"};
        for (int i = 0; i < 7; ++i)
            sql << item(QStringLiteral("LABPASSADDR.") + QLatin1String(AddressColumns[i]) + u' ' + QLatin1String(names[i]));
    }
    // UPPERFNAME and UPPERLNAME are the texts sortExpression returns for SortBy 1 and 2, so
    // renaming them here breaks those two sorts.
    sql << item(QStringLiteral("P.NAMEUPPER")) << item(QStringLiteral("UPPER(P.FIRSTNAME) UPPERFNAME"))
        << item(QStringLiteral("UPPER(P.LASTNAME) UPPERLNAME"));
    for (const char *column : {"PROFILENO", "NAME", "FIRSTNAME", "MIDDLEINIT", "LASTNAME", "COURTESYTITLE", "ADDITIONALNAME",
                               "INTERFACEID", "CREATIONDATE", "MODIFYDATETIME", "SALUTATION", "PREFERREDVENDOR", "VENDORID",
                               "WEBID"}) {
        sql << item(QStringLiteral("P.") + QLatin1String(column));
    }
    // A profile's web password is stored enciphered and no session is given the right to see it: the column stays empty.
    sql << item(QStringLiteral("CAST(NULL AS VARCHAR(60)) WEBPASSWORD"));
    for (const char *column : {"MISC1", "MISC2", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY", "BRANCH_LINKNO"})
        sql << item(QStringLiteral("P.") + QLatin1String(column));
    sql << item(QStringLiteral("DTPROFTYPEPREFIX.PROFILETYPE"));
    // Four addresses of seven columns give 28 select items. For the second address kind, ADDRESS1
    // becomes "DTBILLTOADDRPREFIX.ADDRESS1 BILLTO_ADDRLINE1,". The alias and column at the front
    // are what sortExpression searches for when sorting by an address.
    for (const AddressKind &kind : Addresses) {
        for (const char *column : AddressColumns) {
            const QLatin1String source(column);
            const QLatin1String name(source == QLatin1String("APTSUITE") ? kind.suite
                                     : source == QLatin1String("ADDRESS1") ? "ADDRLINE1"
                                     : source == QLatin1String("ADDRESS2") ? "ADDRLINE2"
                                                                             : column);
            sql << item(QLatin1String(kind.address) + u'.' + source + u' ' + QLatin1String(kind.prefix) + name);
        }
    }
    // This is the end of the select list and so has no comma. A new column goes above it.
    sql << QStringLiteral("P.PRIMARYAGENT_LINKNO PRIMARYAGENT_LINKNO");

    sql << QStringLiteral("FROM");
    // Reading from RESCARD with an inner join drops profiles that have no card, and a profile with
    // three cards gives three rows before DISTINCT. RC exists only in this branch, so text naming
    // RC depends on it.
    if (IncludeRescard() || RescardNo() >= 0)
        sql << QStringLiteral("RESCARD RC") << QStringLiteral("JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO");
    else
        sql << QStringLiteral("PROFILE P");
    sql << QStringLiteral("LEFT JOIN PROFILETYPE DTPROFTYPEPREFIX ON DTPROFTYPEPREFIX.PROFILETYPECODE = P.PROFILETYPE_LINKCODE");
    const QString month = MonthColumn();
    for (const AddressKind &kind : Addresses) {
        const QLatin1String instance(kind.instance);
        const QLatin1String address(kind.address);
        // The address type is tested in the ON clause and not in a WHERE, so a profile without
        // this kind of address keeps its row and gets NULL in those columns.
        sql << QStringLiteral("LEFT JOIN ADDRINSTANCE %1 ON %1.PROFILE_LINKNO = P.PROFILENO AND %1.ADDRTYPE_LINKNO = %2")
                   .arg(instance)
                   .arg(kind.type);
        QString join = QStringLiteral("LEFT JOIN ADDRESS %1 On %1.ADDRESSNO = %2.ADDRESS_LINKNO").arg(address, instance);
        // The month column is one of twelve fixed names.
        if (kind.type == 4)
            join += QStringLiteral(" And %1.%2 = %3").arg(instance, month, MonthMark());
        sql << join;
    }
    // Joins the one primary entry of a communication type: 1 for fax, 2 for phone, 3 for e-mail.
    // `link` is the ON condition without its alias, because the format text puts the alias and a
    // dot in front of it.
    const auto communication = [this](const char *alias, const QString &link, int type) {
        return QStringLiteral("LEFT JOIN COMMUNICATION %1 ON %1.%2 AND %1.COMMTYPE_LINKNO = %3 AND %1.ISPRIMARY = %4")
            .arg(QLatin1String(alias), link)
            .arg(type)
            .arg(Yes());
    };
    if (WithPhone())
        sql << communication("DTPHONEPREFIX", QStringLiteral("PROFILE_LINKNO = P.PROFILENO"), 2);
    if (WithFax())
        sql << communication("DTFAXPREFIX", QStringLiteral("PROFILE_LINKNO = P.PROFILENO"), 1);
    if (WithTrvlr()) {
        if (!ownTraveler) {
            // An equality is never true for NULL, so asking for PP.PROFILE_LINKNO = P.PROFILENO
            // and PP.PROFILE_LINKNO IS NULL together matches nothing. The profile then gives one
            // row with an empty traveler, where a plain join would give one row per traveler.
            sql << QStringLiteral("LEFT JOIN PROFILEPASSENGER PP On PP.PROFILE_LINKNO=P.PROFILENO")
                       + (neverTraveler ? QStringLiteral(" AND PP.PROFILE_LINKNO IS NULL") : QString())
                << QStringLiteral("LEFT JOIN PASSENGER %1 On %1.PASSENGERNO=PP.PASSENGER_LINKNO").arg(a)
                       + (neverTraveler ? QStringLiteral(" AND %1.PASSENGERNO IS NULL").arg(a) : QString());
        }
        // The permission is tested in the join, so a traveler whose address does not permit
        // marketing is still merged, but with empty address columns. Here the address is held
        // back, not the recipient.
        sql << QStringLiteral("LEFT JOIN ADDRESS LABPASSADDR On LABPASSADDR.ADDRESSNO = %1.ADDRESS_LINKNO").arg(a)
                   + (IncMarkPermitOnly() ? QStringLiteral(" AND LABPASSADDR.PERMITMARKET = ") + Yes() : QString());
    }
    if (WithEmail()) {
        sql << communication("DTEMAIL1", QStringLiteral("PROFILE_LINKNO = P.PROFILENO"), 3);
        // This ON clause names the traveler's alias, so it has to follow the traveler join.
        if (WithTrvlr())
            sql << communication("DTEMAIL2", QStringLiteral("PASSENGER_LINKNO = %1.PASSENGERNO").arg(a), 3);
    }
    return sql;
}

// Adds "((chosen addresses permit AND second address empty) OR (second address filled AND
// permits))". With the primary and billing addresses chosen, both must permit as long as no second
// address is in use; once one is in use, only its own permission counts.
void TdmMergeDocTempServer::addMarketingCondition(QStringList &sql)
{
    if (!IncMarkPermitOnly() || !(m_withPrimAddr || m_withBillAddr || m_withShipAddr))
        return;
    // The condition continues an existing WHERE or starts one, so it must be added after the
    // conditions that belong before it.
    sql << (HasWhereLine(sql) ? QStringLiteral("AND") : QStringLiteral("WHERE")) << QStringLiteral("((");
    bool first = true;
    for (const auto &[chosen, alias] : {std::pair{m_withPrimAddr, "DTPRIMADDRPREFIX"}, {m_withBillAddr, "DTBILLTOADDRPREFIX"},
                                        {m_withShipAddr, "DTSHIPTOADDRPREFIX"}}) {
        if (!chosen)
            continue;
        // Every chosen address has to permit. A chosen address the profile lacks has a NULL
        // permission, which is not equal to Yes, so that profile fails this half.
        if (!first)
            sql << QStringLiteral("AND");
        sql << QLatin1String(alias) + QStringLiteral(".PERMITMARKET = ") + Yes();
        first = false;
    }
    // The two lists are exact opposites: all seven columns NULL, or at least one of them not NULL.
    // A row therefore falls under just one side of the OR.
    QStringList empty;
    QStringList filled;
    for (const char *column : AddressColumns) {
        empty << QStringLiteral("DTSECONDADDRPREFIX.") + QLatin1String(column) + QStringLiteral(" IS NULL");
        filled << QStringLiteral("DTSECONDADDRPREFIX.") + QLatin1String(column) + QStringLiteral(" IS NOT NULL");
    }
    sql << QStringLiteral("AND (") + empty.join(QStringLiteral(" AND ")) + QStringLiteral("))")
        << QStringLiteral("OR ((") + filled.join(QStringLiteral(" OR ")) + QStringLiteral(") AND DTSECONDADDRPREFIX.PERMITMARKET = ")
               + Yes() + u')'
        << QStringLiteral(")");
}

// The text has two uses: as an ORDER BY expression in the cross-reference route and as search text
// in addPositionalOrder. It must therefore be valid SQL and also appear literally in head()'s
// select list. An empty result means no ORDER BY.
QString TdmMergeDocTempServer::sortExpression(const QString &travelerAlias) const
{
    const int sortBy = SortBy();
    if (sortBy == 0)
        return QStringLiteral("P.NAME");
    if (sortBy == 1)
        return QStringLiteral("UPPERFNAME");
    if (sortBy == 2)
        return QStringLiteral("UPPERLNAME");
    static const char *const parts[] = {"CITY", "STATE", "ZIP", "COUNTRY"};
    static const char *const addresses[] = {"DTPRIMADDRPREFIX", "DTBILLTOADDRPREFIX", "DTSHIPTOADDRPREFIX"};
    // Twelve values cover three addresses of four parts each. For SortBy 9, (9 - 3) / 4 = 1 picks
    // DTBILLTOADDRPREFIX and (9 - 3) % 4 = 2 picks ZIP.
    if (sortBy >= 3 && sortBy <= 14)
        return QLatin1String(addresses[(sortBy - 3) / 4]) + u'.' + QLatin1String(parts[(sortBy - 3) % 4]);
    // The traveler's alias is in the statement only when travelers are merged, so without them 15
    // and 16 sort nothing.
    if (WithTrvlr() && sortBy == 15)
        return travelerAlias + QStringLiteral(".FIRSTNAME");
    if (WithTrvlr() && sortBy == 16)
        return travelerAlias + QStringLiteral(".LASTNAME");
    return {};
}

// Orders by column number, since a UNION cannot be sorted by an expression of one of its parts.
// The number is the count of commas before the first place the sort text occurs, plus one. With no
// optional columns and SortBy 1, "P.NAMEUPPER," gives one comma and the next line starts the
// match, so the result is ORDER BY 2. The first hit wins, so an earlier column containing the same
// text would take over the sort.
void TdmMergeDocTempServer::addPositionalOrder(QStringList &sql, const QString &travelerAlias) const
{
    const QString expression = sortExpression(travelerAlias);
    if (expression.isEmpty())
        return;
    int commas = 0;
    for (const QString &line : sql) {
        const qsizetype at = line.indexOf(expression);
        if (at >= 0) {
            // The append changes the list being iterated, so the method has to return straight
            // away.
            sql << QStringLiteral("ORDER BY ") + QString::number(commas + commasIn(QStringView(line).left(at)) + 1);
            return;
        }
        commas += commasIn(line);
    }
}

// The first test that fits wins. A single profile goes before everything else, even on a re-query.
// Key lists and the cross reference are reached only when neither the re-query nor the current
// view applies.
void TdmMergeDocTempServer::PrepareDocTempQuery(bool isRequery, const QStringList &mergeToQuery)
{
    if (SingleProfileOnly()) {
        GetSelectedList(ProfileNo(), PassNoList());
        return;
    }
    if (isRequery && CurrentQueryIsSql()) {
        GetCurrentViewReQuery(mergeToQuery);
        return;
    }
    if (!isRequery && IsCurrentView() && CurrentQueryIsSql()) {
        GetCurrentView(false, false, false);
        return;
    }
    bool addFilter = false;
    // Looks for a manager's query that reads travelers under an alias starting with T but returns
    // no traveler key field. addFilter then makes the keyed route of GetCurrentView merge the
    // query part by part, even if it has only one part.
    if (const DataSet *current = CurrentQuery(); current && WithTrvlr() && CurrentQueryIsSql()) {
        const bool travelerKey = current->findField(QStringLiteral("PASSENGERNO")) || current->findField(QStringLiteral("PASSENGER_LINKNO"))
            || current->findField(QStringLiteral("PASSENGERNO_PASS"));
        // Masking keeps a quoted value from passing for the table name, and joining the lines with
        // blanks finds the table and its alias even when they stand on separate lines.
        const MergeSqlText::MaskedQuery masked = MergeSqlText::Mask(CurrentSQL());
        const QString text = masked.lines.join(u' ').toUpper();
        addFilter = !travelerKey && text.contains(QStringLiteral("PASSENGER T"));
    }
    // Lists longer than an IN list may be are read from PROFILECROSSREF instead; a list of exactly
    // MaxInList keys still goes the normal way. The rows are found by ReportID and are only read
    // here, so they must exist before the query is opened.
    if (CurrentQueryIsSql()
        && (ProfileKeyNoList().count() > MergeKeyList::MaxInList || PassengerKeyNoList().count() > MergeKeyList::MaxInList)) {
        if (ReportID().isEmpty())
            throw Exception(QStringLiteral("ReportID is not set.  Profilecrossref is required."));
        GetCurrentView(false, true, addFilter);
        return;
    }
    GetCurrentView(false, false, addFilter);
}

void TdmMergeDocTempServer::GetSelectedList(qint64 profNo, const QList<qint64> &passNoList)
{
    ClearBound();
    QStringList sql = head(NoTravelerAlias, false);
    sql << QStringLiteral("WHERE") << QStringLiteral("P.PROFILENO = ") + Bind(QStringLiteral("SINGLEPROFILENO"), profNo);
    addAgency(sql);
    if (WithTrvlr()) {
        // One traveler is bound as a parameter and several become an IN list. An empty list, or a
        // single number that is zero or negative, adds no condition, so all the profile's
        // travelers are merged.
        if (passNoList.size() == 1 && passNoList.constFirst() > 0) {
            sql << QStringLiteral("AND LABPASS.PASSENGERNO=") + Bind(QStringLiteral("SINGLEPASSENGERNO"), passNoList.constFirst());
        } else if (passNoList.size() > 1) {
            MergeKeyList keys;
            for (qint64 passNo : passNoList)
                keys.add(passNo);
            sql << QStringLiteral("AND LABPASS.PASSENGERNO IN (") + keys.inList() + u')';
        }
        sql << QStringLiteral("ORDER BY LABPASS.NAMEUPPER");
    }
    SetPrepared(sql);
}

void TdmMergeDocTempServer::GetCurrentViewReQuery(const QStringList &mergeToQuery)
{
    ClearBound();
    const MergeSqlText::MaskedQuery masked = MergeSqlText::Mask(mergeToQuery);
    // One traveler source serves all the parts, so the beginning of the statement is built once
    // and copied for each. GetCurrentView works the alias out part by part instead.
    const TravelerSource traveler = TravelerOf(masked.lines);
    QStringList base = head(traveler.alias, traveler.own);
    addAgency(base);
    addMarketingCondition(base);
    QStringList sql;
    const QList<QStringList> parts = MergeSqlText::UnionParts(masked.lines);
    const QStringList unions = MergeSqlText::UnionLines(masked.lines);
    for (qsizetype at = 0; at < parts.size(); ++at) {
        // A query of n parts has n - 1 UNION lines, and line at - 1 stands before part `at`. Using
        // the manager's own line keeps a UNION ALL as it was.
        if (at > 0)
            sql << unions.value(at - 1, QStringLiteral("UNION"));
        QStringList part = base;
        MergeManagerPart(part, parts.at(at), true);
        sql << part;
    }
    // The order is added once, after the last part, and sorts the whole union. Its search starts
    // at the top of the list, so it counts the columns of the first part.
    addPositionalOrder(sql, traveler.alias);
    SetPrepared(sql, masked);
}

// Has three routes: the cross reference for `getNoList`, the manager's parts when there are no
// profile or card keys, and otherwise the key lists, merged with the manager's query if that is
// SQL. `addFilter` matters only in the last.
void TdmMergeDocTempServer::GetCurrentView(bool count, bool getNoList, bool addFilter)
{
    Q_UNUSED(count);
    ClearBound();
    if (getNoList) {
        QStringList sql = head(NoTravelerAlias, false);
        const QString reportID = Bind(QStringLiteral("REPORTID"), ReportID());
        // With travelers the cross reference is matched on the traveler, so only the listed
        // travelers of a profile are merged and not all of them.
        if (WithTrvlr()) {
            sql << QStringLiteral("WHERE") << QStringLiteral("(LABPASS.PASSENGERNO IN (SELECT PASSENGER_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = ")
                       + reportID + QStringLiteral("))");
        } else {
            sql << QStringLiteral("WHERE") << QStringLiteral("(P.PROFILENO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = ") + reportID
                       + QStringLiteral("))");
        }
        addAgency(sql);
        addMarketingCondition(sql);
        // There is no UNION on this route, so the sort can be given as an expression.
        if (const QString expression = sortExpression(NoTravelerAlias); !expression.isEmpty())
            sql << QStringLiteral("ORDER BY ") + expression;
        SetPrepared(sql);
        return;
    }

    const MergeSqlText::MaskedQuery masked = MergeSqlText::Mask(CurrentQueryIsSql() ? CurrentSQL() : QStringList());
    const QList<QStringList> parts = MergeSqlText::UnionParts(masked.lines);
    const QStringList unions = MergeSqlText::UnionLines(masked.lines);
    // Only profile and card keys are looked at here. Passenger keys narrow the result further down
    // but do not select that route by themselves.
    const bool noKeys = ProfileKeyNoList().isEmpty() && RescardKeyNoList().isEmpty();
    if (noKeys && CurrentQueryIsSql()) {
        QStringList sql;
        QString firstAlias = NoTravelerAlias;
        for (qsizetype at = 0; at < parts.size(); ++at) {
            // Each part may read the traveler table under its own alias, or not at all, so the
            // beginning is built anew for each. The first part's alias is kept because
            // addPositionalOrder finds its match in the first part.
            const TravelerSource traveler = TravelerOf(parts.at(at));
            if (at == 0)
                firstAlias = traveler.alias;
            else
                sql << unions.value(at - 1, QStringLiteral("UNION"));
            QStringList part = head(traveler.alias, traveler.own);
            addAgency(part);
            addMarketingCondition(part);
            MergeManagerPart(part, parts.at(at), true);
            sql << part;
        }
        addPositionalOrder(sql, firstAlias);
        SetPrepared(sql, masked);
        return;
    }

    // PrepareDocTempQuery diverts long lists only when the current query is SQL. For other
    // queries, and for direct callers, this check and the one for passengers stop a list that is
    // too long.
    if (ProfileKeyNoList().count() > MergeKeyList::MaxInList)
        throw Exception(QStringLiteral("ProfileKeyNoList is greater than max allowed."));
    const TravelerSource traveler = TravelerOf(masked.lines);
    QStringList sql = head(traveler.alias, traveler.own);
    if (WithTrvlr() && PassengerKeyNoList().count() > MergeKeyList::MaxInList)
        throw Exception(QStringLiteral("PassengerKeyNoList is greater than max allowed."));
    QStringList conditions{AgencyCondition()};
    if (!ProfileKeyNoList().isEmpty())
        conditions << QStringLiteral("(P.PROFILENO IN (") + ProfileKeyNoList().inList() + QStringLiteral("))");
    if (!RescardKeyNoList().isEmpty())
        conditions << QStringLiteral("(RC.RESCARDNO IN (") + RescardKeyNoList().inList() + QStringLiteral("))");
    if (WithTrvlr() && !PassengerKeyNoList().isEmpty())
        conditions << QStringLiteral("(%1.PASSENGERNO IN (").arg(traveler.alias) + PassengerKeyNoList().inList() + QStringLiteral("))");
    if (SingleRescardOnly())
        conditions << QStringLiteral("(RC.RESCARDNO = ") + Bind(QStringLiteral("SINGLERESCARDNO"), RescardNo()) + u')';
    sql << QStringLiteral("WHERE") << conditions.join(QStringLiteral(" AND "));
    addMarketingCondition(sql);
    if (CurrentQueryIsSql()) {
        if (!addFilter && parts.size() == 1) {
            MergeManagerPart(sql, parts.constFirst(), false);
        } else {
            // A WHERE limits only its own SELECT, so the keys, agency and marketing conditions
            // have to be repeated in each part of the union. The copy keeps them before any part
            // is merged in.
            const QStringList base = sql;
            sql.clear();
            for (qsizetype at = 0; at < parts.size(); ++at) {
                if (at > 0)
                    sql << unions.value(at - 1, QStringLiteral("UNION"));
                QStringList part = base;
                MergeManagerPart(part, parts.at(at), true);
                sql << part;
            }
        }
    }
    addPositionalOrder(sql, traveler.alias);
    SetPrepared(sql, masked);
}

// A negative `profNo` adds no profile condition. For `passNo`, 0 and above selects that traveler,
// -2 reads none, and another negative number such as -1 merges all travelers of the profile.
void TdmMergeDocTempServer::PrepareDocTempQuerySingle(qint64 profNo, qint64 passNo)
{
    ClearBound();
    QStringList sql = head(NoTravelerAlias, false, passNo == -2);
    QStringList conditions{AgencyCondition()};
    if (WithTrvlr() && passNo >= 0)
        conditions << QStringLiteral("LABPASS.PASSENGERNO=") + Bind(QStringLiteral("SINGLEPASSENGERNO"), passNo);
    if (profNo >= 0)
        conditions << QStringLiteral("P.PROFILENO=") + Bind(QStringLiteral("SINGLEPROFILENO"), profNo);
    sql << QStringLiteral("WHERE") << conditions.join(QStringLiteral(" AND "));
    SetPrepared(sql);
    OpenMergeQuery();
}
