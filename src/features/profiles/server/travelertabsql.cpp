/*
 * Turns the values of the traveler tab into joins, WHERE items and a sub-select on the generator
 * passed in; the tab itself is just read. BuildFromJoin1 joins the traveler tables and BuildWhere
 * tests their columns, so both need the same aliases. BuildFromJoin3 instead wraps the criteria in
 * EXISTS or NOT EXISTS; that text comes from BuildTravelerSubSelect, which runs BuildWhere on a
 * generator of its own. The main filter type steers all of this: 0 or less adds no criteria, 1
 * asks for a matching traveler and 2 for profiles without one.
 */
#include "features/profiles/server/travelertabsql.h"

#include "features/profiles/model/travelertabbuffer.h"
#include "features/profiles/server/addresscriteriasql.h"
#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"
#include "util/stringfuncs.h"

namespace {

using namespace TabValues;

// Pairs a communication type number with an optional social media subtype, so that one item of the
// box can stand for a type alone or for a type and subtype together.
struct CommType
{
    int commType;
    int socialSubType; // 0: none
};

// By item of the communication-type box; Phone is 2 and FAX is 1.
constexpr CommType CommTypes[] = {{0, 0}, {2, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};

// Indexed by the value of the gender box. BuildWhere lets through 0 to 4, which has to stay in
// step with the five entries here.
const char *const GenderValues[] = {"", "M", "F", "X", "U"};

// Keeps the typed text beside the resolved start of day, because an empty text is how the range
// code can tell that a bound was not given.
FieldOpSQLFuncs::DateBound boundOf(const TabValues::Date &date)
{
    return {date.text, date.StartOfDay()};
}

// Text that does not parse as a whole number, empty text included, becomes 0, which addBirthBound
// reads as "not given". " 12 " gives 12 and "12a" gives 0.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// Joins run from the profile through PROFILEPASSENGER to PASSENGER, and from there to
// communications and address. Each ON clause names an alias joined earlier, so the order in which
// the items are added has to stay.
void TravelerTabSql::BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &p, const QString &t,
                                    const QString &tc, const QString &pp, const QString &ta,
                                    bool leftJoinedAlready, bool forceTraveler) const
{
    Q_UNUSED(forceTraveler);
    if (m_tab.cbMainFilterType.value <= 0)
        return;
    TFromClause &from = g.From();
    const QString ppOn = pp + QStringLiteral(" ON ") + p + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO");
    const QString tOn = t + QStringLiteral(" ON ") + pp + QStringLiteral(".PASSENGER_LINKNO=") + t + QStringLiteral(".PASSENGERNO");
    // An outer join of the same text may already be in the FROM list. It is swapped for the plain
    // form, found by exact string comparison, so the spelling and spacing here must match the code
    // that added it.
    if (!leftJoinedAlready) {
        const auto replace = [&](const QString &outer, const QString &plain) {
            // Runs from the end because Delete moves the later items down; a forward loop would
            // skip the item after a deleted one.
            for (int i = from.Count() - 1; i >= 0; --i)
                if (from.Item(i) == outer)
                    from.Delete(i);
            // Added whether or not an outer form was found, and at the end of the list.
            // PROFILEPASSENGER therefore has to be replaced before PASSENGER, whose ON clause
            // refers to it.
            from.AddItem(plain);
        };
        replace(QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGER ") + ppOn, QStringLiteral("LEFT JOIN PROFILEPASSENGER ") + ppOn);
        replace(QStringLiteral("LEFT OUTER JOIN PASSENGER ") + tOn, QStringLiteral("LEFT JOIN PASSENGER ") + tOn);
    }
    // A left join leaves PASSENGERNO null for a profile without travelers, and null fails the
    // comparison, so the join acts as an inner one. The +0 makes the column an expression, which
    // keeps its index out of the plan. Filter type 2 skips the test, since it must keep the
    // profiles that have no traveler.
    if (m_tab.cbMainFilterType.value != 2)
        g.Where().AddItem(t + QStringLiteral(".PASSENGERNO+0>0"));
    if (m_tab.HasCommFilter()) {
        from.AddItem(QStringLiteral("LEFT JOIN COMMUNICATION ") + tc + QStringLiteral(" ON ") + t
                     + QStringLiteral(".PASSENGERNO=") + tc + QStringLiteral(".PASSENGER_LINKNO"));
        // Both tests drop travelers without a communication row, as their columns are null after
        // the left join.
        g.Where().AddItem(tc + QStringLiteral(".COMMNO+0>0"));
        g.Where().AddItem(tc + QStringLiteral(".PASSENGER_LINKNO>0"));
        g.ManagerOverride = moNone;
    }
    // No test on the address row is added here; BuildWhere demands an ADDRESS_LINKNO above 0 once
    // an address criterion has really been written.
    if (m_tab.HasAddressFilter())
        from.AddItem(QStringLiteral("LEFT JOIN ADDRESS ") + ta + QStringLiteral(" ON ") + t
                     + QStringLiteral(".ADDRESS_LINKNO=") + ta + QStringLiteral(".ADDRESSNO"));
    if (m_tab.birthDateSet())
        g.ManagerOverride = moNone;
}

// Compares a birth date held in three integer columns with one bound, taking year, then month,
// then day. Parts that are 0 count as not given, and the bound is reduced to the parts that can be
// compared. A traveler whose compared parts are null does not pass.
void TravelerTabSql::addBirthBound(TKSPlusSQLGenerator &g, const QString &t, int m, const QString &dayText,
                                   const QString &yearText, bool from) const
{
    const int d = int(wholeNumber(dayText));
    const int y = int(wholeNumber(yearText));
    // c1 includes the bound itself and serves the parts that may be equal; c2 is strict and serves
    // a higher part that decides alone.
    const QString c1 = from ? QStringLiteral(">=") : QStringLiteral("<=");
    const QString c2 = from ? QStringLiteral(">") : QStringLiteral("<");
    const QString month = t + QStringLiteral(".BIRTHMDYMONTH");
    const QString day = t + QStringLiteral(".BIRTHMDYDAY");
    const QString year = t + QStringLiteral(".BIRTHMDYYEAR");
    const auto cmp = [](const QString &column, const QString &op, int value) {
        return column + op + QString::number(value);
    };
    QString item;
    // From 10 May 1980 gives (month>=5 AND day>=10 AND year>=1980) OR (month>5 AND year>=1980) OR
    // year>1980. So 1 June 1980 passes by the second group, 1 January 1981 by the third, and 9 May
    // 1980 by none. Without a day the first two groups shrink to month and year; without a month
    // the day is ignored and the year alone is compared.
    if (y >= 1 && m >= 1 && d >= 1)
        item = QStringLiteral("(((") + cmp(month, c1, m) + QStringLiteral(") AND (") + cmp(day, c1, d)
            + QStringLiteral(") AND (") + cmp(year, c1, y) + QStringLiteral(")) OR ((") + cmp(month, c2, m)
            + QStringLiteral(") AND (") + cmp(year, c1, y) + QStringLiteral(")) OR (") + cmp(year, c2, y)
            + QStringLiteral("))");
    else if (y >= 1 && m >= 1 && d == 0)
        item = QStringLiteral("(((") + cmp(month, c1, m) + QStringLiteral(") AND (") + cmp(year, c1, y)
            + QStringLiteral(")) OR (") + cmp(year, c2, y) + QStringLiteral("))");
    else if (y >= 1)
        item = u'(' + cmp(year, c1, y) + u')';
    else if (m >= 1 && d >= 1)
        item = QStringLiteral("(((") + cmp(month, c1, m) + QStringLiteral(") AND (") + cmp(day, c1, d)
            + QStringLiteral(")) OR (") + cmp(month, c2, m) + QStringLiteral("))");
    else if (m >= 1)
        item = u'(' + cmp(month, c1, m) + u')';
    // A day alone, or no part at all, leaves the text empty and adds no criterion.
    if (!item.isEmpty())
        g.Where().AddItem(item);
}

// A traveler row holds two passports in parallel columns, the second set with the suffix 2. A
// choice of 1 or 2 tests that one set; any other choice accepts either set, which needs one
// combined OR item instead of separate WHERE items.
void TravelerTabSql::addPassport(TKSPlusSQLGenerator &g, const QString &t) const
{
    TWhereClause &w = g.Where();
    const int choice = m_tab.cbPassportPrimary.value;
    if (choice == 1 || choice == 2) {
        // The suffix picks the column set: PASSPORTNO for the first passport, PASSPORTNO2 for the
        // second.
        const QString n = choice == 2 ? QStringLiteral("2") : QString();
        w.BuildExpStr(m_tab.fbPassportNo.op, t + QStringLiteral(".PASSPORTNO") + n, m_tab.edPassportNo.text, m_tab.fbPassportNo.IsSet(),
                      true, true);
        w.BuildExpStr(m_tab.fbPassportCountry.op, t + QStringLiteral(".ORIGINCOUNTRY") + n, m_tab.edPassportCountry.Text(),
                      m_tab.fbPassportCountry.IsSet(), true, true);
        w.BuildExpStr(m_tab.fbDocIssuingCity.op, t + QStringLiteral(".ISSUECITY") + n, m_tab.cbDocIssuingCity.Text(),
                      m_tab.fbDocIssuingCity.IsSet(), true, true);
        const auto dates = [&](const Op &op, const QString &column, const Date &from, const Date &to) {
            if (op.op == foNotEqual && from.text.isEmpty() && to.text.isEmpty())
                return; // no bound: nothing is outside
            FieldOpSQLFuncs::AddNullableDateRange(w, op.op, boundOf(from), boundOf(to), column);
        };
        dates(m_tab.fbDocIssueDate, t + QStringLiteral(".ISSUEDATE") + n, m_tab.deDocIssueDateFrom, m_tab.deDocIssueDateTo);
        dates(m_tab.fbTravelerExpire, t + QStringLiteral(".PASSPORTEXPIRE") + n, m_tab.deTravelerExpireFrom, m_tab.deTravelerExpireTo);
        return;
    }
    // Either passport: one of the two must satisfy every passport criterion.
    const auto conditions = [&](const QString &n) {
        // Gathers the criteria of one passport as text, each followed by " AND ", instead of
        // adding them to the WHERE clause, where they would bind both passports at once.
        QString list;
        const auto add = [&](const QString &text) {
            if (!text.isEmpty())
                list += text + QStringLiteral(" AND ");
        };
        if (m_tab.fbPassportNo.IsSet())
            add(FieldOpSQLFuncs::StrCriterionStr(m_tab.fbPassportNo.op, t + QStringLiteral(".PASSPORTNO") + n, m_tab.edPassportNo.text,
                                                 false));
        if (m_tab.fbPassportCountry.IsSet())
            add(FieldOpSQLFuncs::StrCriterionStr(m_tab.fbPassportCountry.op, t + QStringLiteral(".ORIGINCOUNTRY") + n,
                                                 m_tab.edPassportCountry.Text(), true));
        if (m_tab.fbDocIssuingCity.IsSet())
            add(FieldOpSQLFuncs::StrCriterionStr(m_tab.fbDocIssuingCity.op, t + QStringLiteral(".ISSUECITY") + n,
                                                 m_tab.cbDocIssuingCity.Text(), true));
        // Writes the date criterion as text, since AddNullableDateRange puts its result straight
        // into a WHERE clause and could not be placed inside the OR.
        const auto dates = [&](const Op &op, const QString &column, const Date &from, const Date &to) {
            const QDateTime f = from.StartOfDay();
            const QDateTime e = to.StartOfDay();
            switch (op.op) {
            case foEqual: add(SQLFuncs::DateRangeStr(column, from.text, to.text, f, e)); break;
            case foIsBlank: add(SQLFuncs::IsNullStr(column)); break;
            // Null fails the comparison, so this passes for a row that holds a date and works as a
            // test for not blank.
            case foIsNotBlank: add(column + QStringLiteral(">='1-JAN-0001'")); break;
            case foNotEqual:
                // A blank date counts as different from the range, hence the added null test. The
                // parentheses keep this OR from mixing with the ANDs around it. A given upper
                // bound is moved to the end of its day, so that a time within that last day is not
                // taken as outside.
                if (!from.text.isEmpty() || !to.text.isEmpty())
                    add(u'(' + SQLFuncs::NotDateRangeStr(column, from.text, to.text, f,
                                                         to.text.isEmpty() ? e : SQLFuncs::EndOfDay(to.DateValue()))
                        + QStringLiteral(" OR ") + SQLFuncs::IsNullStr(column) + u')');
                else
                    add(SQLFuncs::GreaterThanEqualDateTimeStr(column, QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
                break;
            default: break;
            }
        };
        dates(m_tab.fbDocIssueDate, t + QStringLiteral(".ISSUEDATE") + n, m_tab.deDocIssueDateFrom, m_tab.deDocIssueDateTo);
        dates(m_tab.fbTravelerExpire, t + QStringLiteral(".PASSPORTEXPIRE") + n, m_tab.deTravelerExpireFrom, m_tab.deTravelerExpireTo);
        // Cuts the trailing " AND ", which is five characters long; on an empty list chop leaves
        // the text empty.
        list.chop(5);
        return list;
    };
    // The lists stay apart until the final OR. With number 123 and country FR asked for, a
    // traveler whose first passport has the number and whose second has the country does not
    // match.
    const QString a = conditions(QString());
    const QString b = conditions(QStringLiteral("2"));
    if (!a.isEmpty() && !b.isEmpty())
        w.AddItem(QStringLiteral("((") + a + QStringLiteral(") OR (") + b + QStringLiteral("))"));
}

// The return value tells that the tab took part, not that an item was added. The caller must have
// joined the aliases in use; tc and ta are joined by this class just when the tab reports a
// communication or address filter.
bool TravelerTabSql::BuildWhere(bool forExcludeSQL, TKSPlusSQLGenerator &g, const QString &p, const QString &t,
                                const QString &tc, const QString &pp, const QString &ta) const
{
    Q_UNUSED(p);
    if (m_tab.cbMainFilterType.value <= 0 || forExcludeSQL)
        return false;
    TWhereClause &w = g.Where();
    // Hands over whether the operator is set together with the operator, so the calls below need
    // no test of their own.
    const auto text = [&](const Op &op, const QString &column, const QString &value, bool caseSensitive, bool nullable) {
        w.BuildExpStr(op.op, column, value, op.IsSet(), caseSensitive, nullable);
    };
    text(m_tab.fbRelationship, pp + QStringLiteral(".RELATIONSHIP"), m_tab.cbRelationship.Text(), true, true);
    text(m_tab.fbTravelerTitle, t + QStringLiteral(".COURTESYTITLE"), m_tab.cbTravelerTitle.Text(), true, true);
    // The typed text is raised to upper case for the columns that are compared in upper case, so
    // "smith" and "Smith" give the same criterion.
    text(m_tab.fbTravelerFirstName, t + QStringLiteral(".FIRSTNAMEUPPER"), m_tab.edTravelerFirstName.text.toUpper(), false, false);
    text(m_tab.fbTravelerMI, t + QStringLiteral(".MIDDLEINIT"), m_tab.edTravelerMI.text, true, true);
    text(m_tab.fbTravelerLastName, t + QStringLiteral(".LASTNAMEUPPER"), m_tab.edTravelerLastName.text.toUpper(), false, false);
    text(m_tab.fbTravelerName, t + QStringLiteral(".NAMEUPPER"), m_tab.edTravelerName.text.toUpper(), false, false);
    text(m_tab.fbTravelerSalutation, t + QStringLiteral(".SALUTATION"), m_tab.edTravelerSalutation.text, true, false);
    text(m_tab.fbTravelerID, t + QStringLiteral(".TRAVELERID"), m_tab.edTravelerID.text.toUpper(), false, false);

    // The address fields are copied into a structure that does not depend on this tab, and
    // AddAddressCriteria writes the conditions on alias ta.
    TabBufferFuncs::AddressCriteria address;
    address.address1Op = m_tab.fbAddress1.op;
    address.address2Op = m_tab.fbAddress2.op;
    address.aptSuiteOp = m_tab.fbAptSuite.op;
    address.cityOp = m_tab.fbCity.op;
    address.stateOp = m_tab.fbState.op;
    address.zipOp = m_tab.fbZip.op;
    address.countryOp = m_tab.fbCountry.op;
    address.address1 = m_tab.edAddress1.text;
    address.address2 = m_tab.edAddress2.text;
    address.aptSuite = m_tab.edAptSuite.text;
    address.city = m_tab.edCity.Text();
    address.state = m_tab.edState.Text();
    address.zip = m_tab.edZip.Text();
    address.zipTo = m_tab.edZipTo.Text();
    address.country = m_tab.edCountry.text;
    address.marketPermit = m_tab.cbAddrMarkPermit.value;
    address.invalidOnly = m_tab.chAddrInvalid.checked;
    // The call comes first in the condition because it does the work; its result says whether an
    // address criterion was added. If so, travelers without an address are dropped, except with
    // filter type 2.
    if (TabBufferFuncs::AddAddressCriteria(g, ta, address, m_tab.DBCountryCode) && m_tab.cbMainFilterType.value != 2)
        w.AddItem(t + QStringLiteral(".ADDRESS_LINKNO>0"));

    // The range check protects the array access, as a box without a selection may hold a value
    // outside the list.
    if (m_tab.cbTravelerGender.value >= 0 && m_tab.cbTravelerGender.value <= 4)
        text(m_tab.fbTravelerGender, t + QStringLiteral(".GENDER"), QString::fromLatin1(GenderValues[m_tab.cbTravelerGender.value]),
             false, true);
    // 1 asks for primary travelers and 2 for the others; any other value adds no test.
    if (m_tab.cbPrimaryTraveler.value == 1 || m_tab.cbPrimaryTraveler.value == 2)
        w.BuildExpStr(foEqual, pp + QStringLiteral(".ISPRIMARY"),
                      m_tab.cbPrimaryTraveler.value == 1 ? QStringLiteral("Y") : QStringLiteral("N"), true, false, true);
    text(m_tab.fbTravelerDept, pp + QStringLiteral(".DEPT"), m_tab.edTravelerDept.text, true, true);
    text(m_tab.fbTravelerCitizenship, t + QStringLiteral(".CITIZENSHIP"), m_tab.cbTravelerCitizenship.Text(), true, true);
    addPassport(g, t);

    // Item 0 of CommTypes stands for no type, so the usable positions are 1 to 9.
    if (m_tab.fbTravelerType1.IsSet() && m_tab.cbTravelerType1.value >= 1 && m_tab.cbTravelerType1.value <= 9) {
        const CommType &type = CommTypes[m_tab.cbTravelerType1.value];
        const QString commType = tc + QStringLiteral(".COMMTYPE_LINKNO");
        const QString subType = tc + QStringLiteral(".SOCMEDSUBTYPE_LINKNO");
        // Item 7 is type 5 with subtype 2. Equality tests both columns, while inequality tests the
        // subtype alone: adding "type is not 5" would also throw out the other social media
        // entries.
        if (m_tab.fbTravelerType1.op == foNotEqual) {
            if (type.socialSubType == 0)
                w.BuildExpInt(foNotEqual, commType, type.commType, true);
            else
                w.FieldNotEqualInt(subType, type.socialSubType, true);
        } else {
            w.BuildExpInt(m_tab.fbTravelerType1.op, commType, type.commType, true);
            if (type.socialSubType > 0)
                w.FieldEqualInt(subType, type.socialSubType, true);
        }
    }
    text(m_tab.fbTravelerEntry1, tc + QStringLiteral(".COMMVALUEUPPER"), m_tab.edTravelerEntry1.text.toUpper(), false, true);
    text(m_tab.fbTravelerDescription1, tc + QStringLiteral(".DESCRIPTION"), m_tab.edTravelerDescription1.text, true, true);
    w.FieldEqualStr(tc + QStringLiteral(".ISPRIMARY"), QStringLiteral("Y"), m_tab.chTravelerCommPrimary1.checked, false, true);

    // The two bounds are separate WHERE items, so a birth date must satisfy both; either one may
    // be missing.
    if (m_tab.birthDateSet()) {
        addBirthBound(g, t, m_tab.cbTravelerMonth1.value, m_tab.edTravelerDay1.text, m_tab.edTravelerYear1.text, true);
        addBirthBound(g, t, m_tab.cbTravelerMonth2.value, m_tab.edTravelerDay2.text, m_tab.edTravelerYear2.text, false);
    }
    return true;
}

// Uses its own aliases, beginning with z_, so that the text can be put inside a statement that
// already joins the same tables. With an empty prefix the select stands alone and is not tied to a
// profile.
QString TravelerTabSql::BuildTravelerSubSelect(const QString &p) const
{
    TKSPlusSQLGenerator s;
    s.Select().Add(QStringLiteral("z_T.PASSENGERNO"));
    s.From().Add(QStringLiteral("PASSENGER z_T"));
    if (m_tab.HasCommFilter())
        s.From().Add(QStringLiteral("LEFT OUTER JOIN COMMUNICATION z_TC ON z_TC.PASSENGER_LINKNO=z_T.PASSENGERNO"));
    if (m_tab.HasAddressFilter())
        s.From().Add(QStringLiteral("LEFT JOIN ADDRESS z_TADDR ON z_T.ADDRESS_LINKNO=z_TADDR.ADDRESSNO"));
    if (!p.isEmpty()) {
        // Replaces item 0, which has to be the PASSENGER entry added first above. The link table
        // takes the lead because the condition below ties it to the outer profile; the joins added
        // after item 0 still find z_T.
        s.From().SetItem(0, QStringLiteral("PROFILEPASSENGER z_PP LEFT JOIN PASSENGER z_T ON "
                                           "z_T.PASSENGERNO=z_PP.PASSENGER_LINKNO"));
        s.Where().Add(QStringLiteral("z_PP.PROFILE_LINKNO=") + p + QStringLiteral(".PROFILENO"));
    }
    // Passing false for forExcludeSQL matters even for the "does NOT have" form: with true no
    // criteria would be written, and the NOT EXISTS around it would reject any profile that has a
    // traveler.
    BuildWhere(false, s, p, QStringLiteral("z_T"), QStringLiteral("z_TC"), QStringLiteral("z_PP"),
               QStringLiteral("z_TADDR"));
    // Evaluate has to run before SQL is read.
    s.Evaluate();
    return StringFuncs::FlattenStrings(s.SQL()).trimmed();
}

// Puts the criteria into a sub-select and adjusts the joins already in the statement. With
// forceTraveler and no filter type it just adds the joins, for a statement that needs traveler
// columns without criteria.
void TravelerTabSql::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &p, const QString &t,
                                    const QString &tc, const QString &pp, const QString &ta,
                                    bool leftJoinedAlready, bool forceTraveler) const
{
    Q_UNUSED(tc);
    if (!forceTraveler && m_tab.cbMainFilterType.value <= 0)
        return;
    TFromClause &from = g.From();
    const QString j1 = QStringLiteral("PROFILEPASSENGER ") + pp + QStringLiteral(" ON ") + p
        + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO");
    const QString j2 = QStringLiteral("PASSENGER ") + t + QStringLiteral(" ON ") + pp
        + QStringLiteral(".PASSENGER_LINKNO=") + t + QStringLiteral(".PASSENGERNO");
    // Differs from j1 in naming the profile table by the fixed alias P instead of the prefix
    // passed in.
    const QString j1P = QStringLiteral("PROFILEPASSENGER ") + pp + QStringLiteral(" ON P.PROFILENO=") + pp
        + QStringLiteral(".PROFILE_LINKNO");
    const auto indexOf = [&](const QString &item) {
        for (int i = 0; i < from.Count(); ++i)
            if (from.Item(i) == item)
                return i;
        return -1;
    };
    if (leftJoinedAlready) {
        // The position is looked up anew for each item, since deleting the first one shifts those
        // behind it.
        for (const QString &item : {QStringLiteral("LEFT OUTER JOIN ") + j1, QStringLiteral("LEFT OUTER JOIN ") + j2})
            if (const int i = indexOf(item); i >= 0)
                from.Delete(i);
    }
    // With no PASSENGER join of its own the statement cannot test T: the sub-select carries the criteria.
    bool travelerJoined = false;
    if (m_tab.cbMainFilterType.value == 2) {
        g.Where().AddItem(QStringLiteral("NOT EXISTS(") + BuildTravelerSubSelect(p) + u')');
        // The join is kept for its columns but marked, so that it is not taken for a join that
        // requires a traveler. A profile with three travelers would come back three times, hence
        // the distinct select.
        if (const int i = indexOf(QStringLiteral("LEFT JOIN ") + j1); i >= 0) {
            from.SetItem(i, QStringLiteral("LEFT /*OUTER*/ JOIN /*EXCLUDE*/ ") + j1P);
            g.UseSelectDistinct = true;
        }
        if (const int i = indexOf(QStringLiteral("LEFT JOIN ") + j2); i >= 0) {
            from.SetItem(i, QStringLiteral("LEFT /*OUTER*/ JOIN /*EXCLUDE*/ ") + j2);
            g.UseSelectDistinct = true;
        }
    } else if (m_tab.cbMainFilterType.value == 1) {
        g.Where().AddItem(QStringLiteral("EXISTS(") + BuildTravelerSubSelect(p) + u')');
        // EXISTS has already picked the profiles; the remaining join can still repeat a profile
        // per link row, so duplicates are removed here too.
        if (const int i = indexOf(QStringLiteral("LEFT JOIN ") + j1); i >= 0) {
            from.SetItem(i, QStringLiteral("LEFT JOIN ") + j1P);
            g.UseSelectDistinct = true;
        }
    } else {
        bool hasPP = false;
        // Starts at 1 because item 0 is the main table, not a join. The search ignores case and
        // the kind of join, so an outer join of the same alias counts as present.
        for (int i = 1; i < from.Count(); ++i)
            hasPP = hasPP || from.Item(i).contains(QStringLiteral("JOIN PROFILEPASSENGER ") + pp + QStringLiteral(" ON "),
                                                   Qt::CaseInsensitive);
        if (!hasPP)
            from.AddItem(QStringLiteral("LEFT JOIN ") + j1P);
        from.AddItem(QStringLiteral("LEFT JOIN ") + j2);
        if (m_tab.HasAddressFilter())
            from.AddItem(QStringLiteral("LEFT JOIN ADDRESS ") + ta + QStringLiteral(" ON ") + t
                         + QStringLiteral(".ADDRESS_LINKNO=") + ta + QStringLiteral(".ADDRESSNO"));
        travelerJoined = true;
    }
    if (!travelerJoined)
        for (int i = 1; i < from.Count(); ++i)
            travelerJoined = travelerJoined
                || (from.Item(i).contains(QStringLiteral("JOIN PASSENGER ") + t + QStringLiteral(" ON "), Qt::CaseInsensitive)
                    && !from.Item(i).contains(QStringLiteral("/*EXCLUDE*/")));
    // Without a PASSENGER join the alias t would be unknown to the statement, so the test is added
    // just where one was found or made above.
    if (m_tab.cbMainFilterType.value != 2 && travelerJoined)
        g.Where().AddItem(t + QStringLiteral(".PASSENGERNO+0>0"));
}
