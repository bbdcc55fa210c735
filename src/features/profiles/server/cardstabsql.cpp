/*
 * Writes the card filter into a statement under construction, either as plain joins or as
 * correlated sub-selects. BuildWhere holds the criteria and takes the card alias as an argument,
 * so BuildFromJoin3 can apply it to an inner alias while other code uses it on the outer one. The
 * card number has its own path, because one typed text may have to match both the masked column
 * and the deciphered number. Filter type 2 means the profile must have no matching card, and type
 * 0 adds no criteria.
 */
#include "features/profiles/server/cardstabsql.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/sql/sqlfuncs.h"
#include "util/stringfuncs.h"

#include <cmath>

namespace {

/// One text compared with a column the way the card screens compare card
/// numbers: upper-cased on both sides (except Contains), quoted literals.
/// Empty for an operator without such a comparison.
QString compareCondition(TFieldOperation op, const QString &expression, const QString &value)
{
    // The upper-cased forms serve the operators that are case-sensitive in SQL. CONTAINING ignores
    // case in Firebird, so that branch uses the plain column and the value as typed.
    const QString upper = QStringLiteral("Upper(") + expression + u')';
    const QString literal = SQLFuncs::QuotedStr(value.toUpper());
    const auto blank = [&] { return u'(' + upper + QStringLiteral(" is NULL or ") + upper + QStringLiteral("='')"); };
    const auto notBlank = [&] {
        return u'(' + upper + QStringLiteral(" is not NULL and ") + upper + QStringLiteral("<>'')");
    };
    // Splits the text at commas and trims each part: "12, ab" becomes ('12','AB').
    const auto list = [&] {
        QStringList items;
        for (const QString &item : value.split(u','))
            items << SQLFuncs::QuotedStr(item.trimmed().toUpper());
        return u'(' + items.join(u',') + u')';
    };
    switch (op) {
    case foEqual: return value.isEmpty() ? blank() : upper + QStringLiteral(" = ") + literal;
    // A comparison with NULL is never true in SQL, so rows without a value are admitted by a
    // separate test. The same holds for foNotInAny below.
    case foNotEqual:
        return value.isEmpty() ? notBlank()
                               : u'(' + upper + QStringLiteral(" <> ") + literal + QStringLiteral(" or ") + expression
                + QStringLiteral(" Is Null)");
    case foIsBlank: return blank();
    case foIsNotBlank: return notBlank();
    case foStartsWith: return upper + QStringLiteral(" starting with ") + literal;
    case foContains: return expression + QStringLiteral(" containing ") + SQLFuncs::QuotedStr(value);
    case foInAny: return value.isEmpty() ? blank() : upper + QStringLiteral(" In ") + list();
    case foNotInAny:
        return value.isEmpty() ? notBlank()
                               : u'(' + upper + QStringLiteral(" Not In ") + list() + QStringLiteral(" Or ")
                + expression + QStringLiteral(" Is NULL)");
    // The empty result is a signal to cardNumberCondition, which then leaves out the deciphered
    // comparison.
    default: return {};
    }
}

/// Outside the range, or no value at all: "(outside OR field IS NULL)"; empty without a bound.
QString outsideOrNull(const QString &field, const QString &below, const QString &above)
{
    // Bounds 100 and 500 on C.FFMILES give "(C.FFMILES<100 OR C.FFMILES>500 OR C.FFMILES IS
    // NULL)". With only the lower bound the middle test is left out. The outer parentheses keep
    // the ORs together when the caller ANDs the text with other conditions.
    QStringList outside;
    if (!below.isEmpty())
        outside << field + u'<' + below;
    if (!above.isEmpty())
        outside << field + u'>' + above;
    if (outside.isEmpty())
        return {};
    return u'(' + outside.join(QStringLiteral(" OR ")) + QStringLiteral(" OR ") + field + QStringLiteral(" IS NULL)");
}

} // namespace

void CardsTabSql::BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &p, const QString &pp, const QString &c,
                                      bool forceCards) const
{
    // Only filter type 1 joins cards here by itself. Type 2 needs the sub-selects of
    // BuildFromJoin3, since a join cannot express that a card is absent.
    if (!forceCards && m_tab.cbMainFilterType.value != 1)
        return;
    // With value 1 the cards are those of the profile's travelers, reached through
    // PROFILEPASSENGER; otherwise they are the cards linked to the profile itself.
    if (m_tab.cbCardAttachProfPass.value == 1) {
        g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER ") + pp + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO"));
        g.From().AddItem(QStringLiteral("LEFT JOIN CC ") + c + QStringLiteral(" ON ") + pp
                         + QStringLiteral(".PASSENGER_LINKNO=") + c + QStringLiteral(".PASSENGER_LINKNO"));
    } else {
        g.From().AddItem(QStringLiteral("LEFT JOIN CC ") + c + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + c + QStringLiteral(".PROFILE_LINKNO"));
    }
    // The left joins leave CCNO null for a profile without a card, and this condition removes such
    // rows. Adding 0 keeps Firebird from using an index on CCNO for the test.
    g.Where().AddItem(c + QStringLiteral(".CCNO+0>0"));
    g.ManagerOverride = moNone;
}

void CardsTabSql::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &p, const QString &pp, const QString &c,
                                      bool forceCards) const
{
    // forceCards lets filter type 0 through. BuildWhere then adds nothing to the sub-select, so
    // the lowest card of any kind is joined.
    if (!forceCards && m_tab.cbMainFilterType.value <= 0)
        return;
    // A separate generator builds the inner statement. Its aliases get the prefix M_ so that they
    // do not hide the outer card and traveler aliases: an outer C is M_C inside.
    TKSPlusSQLGenerator s;
    const QString mc = QStringLiteral("M_") + c;
    const QString mpp = QStringLiteral("M_") + pp;
    // Both shapes tie the inner rows to the outer profile through p. Without that condition the
    // sub-select would look at the cards of all profiles.
    const auto profileShape = [&] {
        s.From().Add(QStringLiteral("CC ") + mc);
        s.Where().Add(mc + QStringLiteral(".PROFILE_LINKNO=") + p + QStringLiteral(".PROFILENO"));
    };
    const auto travelerShape = [&] {
        s.From().Add(QStringLiteral("CC ") + mc);
        s.From().Add(QStringLiteral("JOIN PROFILEPASSENGER ") + mpp + QStringLiteral(" ON ") + mc
                     + QStringLiteral(".PASSENGER_LINKNO=") + mpp + QStringLiteral(".PASSENGER_LINKNO"));
        s.Where().Add(mpp + QStringLiteral(".PROFILE_LINKNO=") + p + QStringLiteral(".PROFILENO"));
    };
    // The order matters: the criteria go in first, Evaluate then assembles the clauses, and only
    // after that is the text read and flattened to fit inside parentheses.
    const auto finish = [&] {
        BuildWhere(s, p, mc);
        s.Evaluate();
        return StringFuncs::FlattenStrings(s.SQL()).trimmed();
    };
    // Two NOT EXISTS tests are added, one for the profile's own cards and one for its travelers'
    // cards, whatever cbCardAttachProfPass says. A single matching card on either side excludes
    // the profile.
    if (m_tab.cbMainFilterType.value == 2) {
        s.Select().Add(mc + QStringLiteral(".CCNO"));
        profileShape();
        g.Where().AddItem(QStringLiteral("NOT EXISTS (") + finish() + u')');
        // The generator is used a second time, so the clauses of the first shape must go before
        // the traveler shape is added.
        s.ClearClauses();
        s.Select().Add(mc + QStringLiteral(".CCNO"));
        travelerShape();
        g.Where().AddItem(QStringLiteral("NOT EXISTS (") + finish() + u')');
        return;
    }
    // Taking the minimum picks one card per profile. If cards 12, 40 and 57 all match, only 12 is
    // joined and the profile is not repeated for the others.
    s.Select().Add(QStringLiteral("MIN(") + mc + QStringLiteral(".CCNO)+0"));
    const bool travelers = m_tab.cbCardAttachProfPass.value == 1;
    if (travelers)
        travelerShape();
    else
        profileShape();
    const QString sub = finish();
    // The sub-select finds one card among all travelers of the profile, while the outer join still
    // yields a row for each traveler. Rows of travelers who do not hold that card get a null CCNO
    // and fall to the last condition.
    if (travelers) {
        g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER ") + pp + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO"));
        g.From().AddItem(QStringLiteral("LEFT JOIN CC ") + c + QStringLiteral(" ON ") + pp
                         + QStringLiteral(".PASSENGER_LINKNO=") + c + QStringLiteral(".PASSENGER_LINKNO AND ") + c
                         + QStringLiteral(".CCNO=(") + sub + u')');
    } else {
        g.From().AddItem(QStringLiteral("LEFT JOIN CC ") + c + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + c + QStringLiteral(".PROFILE_LINKNO AND ") + c
                         + QStringLiteral(".CCNO=(") + sub + u')');
    }
    g.Where().AddItem(c + QStringLiteral(".CCNO+0>0"));
}

bool CardsTabSql::BuildWhere(TKSPlusSQLGenerator &g, const QString &p, const QString &c) const
{
    Q_UNUSED(p);
    // False means the filter is off. True does not promise that a condition was added, since each
    // criterion may be unset.
    if (m_tab.cbMainFilterType.value <= 0)
        return false;
    TWhereClause &w = g.Where();
    const QString typeField = c + QStringLiteral(".CARDTYPE_LINKNO");
    if (m_tab.fbCardType.IsSet()) {
        QStringList numbers;
        for (const auto &entry : m_tab.cbCardType.entries)
            numbers << QString::number(entry.recNo);
        // With an operator set but no type chosen, -1 stands in. Zero would not do, because record
        // number 0 is the credit card type in cardNumberCondition.
        const QString list = numbers.isEmpty() ? QStringLiteral("-1") : numbers.join(u',');
        if (m_tab.fbCardType.op == foInAny)
            w.FieldIn(typeField, list, true);
        else if (m_tab.fbCardType.op == foNotInAny)
            w.FieldNotIn(typeField, list, true);
        else
            w.BuildExpInt(m_tab.fbCardType.op, typeField, m_tab.cbCardType.entries.isEmpty() ? -1 : m_tab.cbCardType.entries.first().recNo,
                          true);
    }
    w.BuildExpStr(m_tab.fbCardCode.op, c + QStringLiteral(".CARDCODE"), m_tab.cbCardCode.Text(), m_tab.fbCardCode.IsSet(), true, true);
    w.BuildExpStr(m_tab.fbCardDescription.op, c + QStringLiteral(".CARDDESCRIPTION"), m_tab.cbCardDescription.Text(),
                  m_tab.fbCardDescription.IsSet(), true, true);
    w.BuildExpStr(m_tab.fbIssuedBy.op, c + QStringLiteral(".ISSUEDBY"), m_tab.edIssuedBy.text, m_tab.fbIssuedBy.IsSet(), true, true);
    if (m_tab.fbCardNumber.IsSet())
        w.Add(cardNumberCondition(c));

    const QString expField = c + QStringLiteral(".EXPDATE");
    if (m_tab.fbExpire.op == foNotEqual) {
        // Outside the range also takes the cards without an expiry date.
        const QDateTime from = m_tab.deExpireFrom.StartOfDay();
        const QDateTime to = m_tab.deExpireTo.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(m_tab.deExpireTo.DateValue());
        w.AddItem(outsideOrNull(expField, m_tab.deExpireFrom.text.isEmpty() ? QString() : SQLFuncs::DateTimeLiteral(from),
                                m_tab.deExpireTo.text.isEmpty() ? QString() : SQLFuncs::DateTimeLiteral(to)));
    } else if (m_tab.fbExpire.IsSet()) {
        // The upper bound is moved to the end of its day, so a card whose EXPDATE falls at any
        // time on the last day still counts.
        const QDateTime to = m_tab.deExpireTo.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(m_tab.deExpireTo.DateValue());
        w.BuildExpDateTimeRange(m_tab.fbExpire.op, expField, m_tab.deExpireFrom.StartOfDay(), to, m_tab.deExpireFrom.text,
                                m_tab.deExpireTo.text, true, 0);
    }
    w.BuildExpStr(m_tab.fbNameOnCard.op, c + QStringLiteral(".NAMEONACCT"), m_tab.edNameOnCard.text, m_tab.fbNameOnCard.IsSet(), true,
                  true);

    const QString milesField = c + QStringLiteral(".FFMILES");
    const qint64 milesFrom = std::llround(m_tab.edAproxMilesFrom.Amount());
    const qint64 milesTo = std::llround(m_tab.edAproxMilesTo.Amount());
    // The text of a bound, not its number, decides whether it applies: a typed 0 is a real limit,
    // an empty field is none.
    if (m_tab.fbAproxMiles.op == foNotEqual)
        w.AddItem(outsideOrNull(milesField,
                                m_tab.edAproxMilesFrom.text.isEmpty() ? QString() : SQLFuncs::IntLiteral(milesFrom),
                                m_tab.edAproxMilesTo.text.isEmpty() ? QString() : SQLFuncs::IntLiteral(milesTo)));
    else if (m_tab.fbAproxMiles.IsSet())
        w.BuildExpIntRange(m_tab.fbAproxMiles.op, milesField, milesFrom, milesTo, m_tab.edAproxMilesFrom.text,
                           m_tab.edAproxMilesTo.text, true);

    // The limit column holds currency units; a bound goes through whole
    // hundredths so that no binary fraction reaches the statement.
    const QString limitField = c + QStringLiteral(".CARDLIMIT");
    const auto limitBound = [](const TabValues::Number &bound) {
        return bound.text.isEmpty() ? QString() : FieldOpSQLFuncs::HundredthsAsUnitsLiteral(bound.Money().toCents());
    };
    const QString limitFrom = limitBound(m_tab.edCardLimitFrom);
    const QString limitTo = limitBound(m_tab.edCardLimitTo);
    if (m_tab.fbCardLimit.op == foNotEqual)
        w.AddItem(outsideOrNull(limitField, limitFrom, limitTo));
    else if (m_tab.fbCardLimit.op == foEqual) {
        // "Equal" works as a range. Bounds 500 and 900 give a BETWEEN, 500 alone gives "at least
        // 500", 900 alone gives "at most 900", and no bound at all asks for a limit of 0.
        if (!limitFrom.isEmpty() && !limitTo.isEmpty())
            w.AddItem(SQLFuncs::BetweenText(limitField, limitFrom, limitTo));
        else if (!limitFrom.isEmpty())
            w.AddItem(SQLFuncs::GreaterEqualText(limitField, limitFrom));
        else if (!limitTo.isEmpty())
            w.AddItem(SQLFuncs::LessEqualText(limitField, limitTo));
        else
            w.AddItem(SQLFuncs::EqualText(limitField, QStringLiteral("0")));
    } else if (m_tab.fbCardLimit.IsSet())
        w.BuildExpFloatRange(m_tab.fbCardLimit.op, limitField, 0, 0, {}, {}, true);
    return true;
}

QString CardsTabSql::cardNumberCondition(const QString &c) const
{
    const QString typed = m_tab.edCardNumber.text;
    const TFieldOperation op = m_tab.fbCardNumber.op;
    // A chosen type with record number 0 stands for credit cards, the only type whose deciphered
    // number is compared below.
    bool hasCreditCard = false;
    for (const auto &entry : m_tab.cbCardType.entries)
        hasCreditCard = hasCreditCard || entry.recNo == 0;
    // Credit cards are ruled out when a positive choice leaves them out or a negative one names
    // them. "In any" of types 3 and 5 rules them out, as does "not in any" of type 0; "not in any"
    // of type 3 does not.
    const bool positiveType = m_tab.fbCardType.op == foEqual || m_tab.fbCardType.op == foInAny;
    const bool creditCardsRuledOut =
        (positiveType && !hasCreditCard) || (m_tab.fbCardType.IsSet() && !positiveType && hasCreditCard);
    const QString numberField = c + QStringLiteral(".CCNUMBER");
    if (creditCardsRuledOut) {
        // A scratch clause is used only to render one condition, which is then handed back as text
        // for the caller to add.
        TWhereClause plain;
        plain.BuildExpStr(op, numberField, typed, true, false, true);
        return plain.Count() > 0 ? plain.Item(0) : QString();
    }
    // The number can be deciphered and compared only if real digits were typed. Text without
    // digits, an already masked number, or an operator without a comparison falls back to the
    // column as stored.
    const QString digits = ExtractCardDigits(typed);
    const QString typedCondition = compareCondition(op, numberField, typed);
    if (digits.isEmpty() || IsMaskedCardNumber(typed) || typedCondition.isEmpty())
        return typedCondition;
    // Deciphered last: only credit cards whose masked column already matches.
    const QString masked = MaskWithTypeShort(digits, m_tab.CCCodeLookupList);
    // The same operator is applied to the deciphered number with the bare digits, so spaces or
    // dashes in the typed text play no part in this comparison.
    const QString deciphered = QStringLiteral("f_fixccno(f_decryptccno(") + c + QStringLiteral(".NUMBERENCRYPT, :")
        + CardKeyParam + QStringLiteral("))");
    // The first half matches the typed text against the stored column for every card type. The
    // second half applies to type 0 only and needs both the masked and the deciphered comparison
    // to hold.
    return QStringLiteral("((") + typedCondition + QStringLiteral(") Or (") + c + QStringLiteral(".CARDTYPE_LINKNO=0 And ")
        + compareCondition(op, numberField, masked) + QStringLiteral(" And ") + compareCondition(op, deciphered, digits)
        + QStringLiteral("))");
}
