/*
 * Holds the filter values of a card search and turns them into summary lines, saved rows, a stream
 * and SQL. The main filter type steers the SQL: 1 asks for profiles with a matching card, 2 for
 * profiles without one, and at 0 or below the criteria add no conditions. Each criterion pairs an
 * operator with one or two values, and the operator decides whether those values are used.
 * BuildWhere writes the criteria against a given CC alias. BuildFromJoin3 runs it inside its own
 * subqueries, while BuildFromJoin1 only joins the tables and leaves the criteria to a separate
 * BuildWhere call on the same alias.
 */
#include "features/query/server/cardstabbuffer.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"
#include "util/stringfuncs.h"

#include <cmath>

namespace {

const QString Comma = QStringLiteral(",");

// Pairs a card type's record number with its caption. The captions are read as Latin-1 in
// CardTypeCaption, so they must stay within that character set.
struct CardTypeName
{
    // The same number is compared with CARDTYPE_LINKNO in the SQL, and 0 has a special role in
    // cardNumberCondition, so renumbering an entry changes which cards are found.
    qint64 recordNo;
    const char *caption;
};

// In the order the filter screen lists them; record number 6 is not used.
constexpr CardTypeName CardTypes[] = {{0, "Credit Card"},    {1, "Frequent Flyer"}, {2, "Hotel Program"},
                                      {3, "Car Program"},    {5, "Cruise Program"}, {4, "Other"},
                                      {7, "Discount Card"}};

// A free function, so that AddCriteriaLines can hand it to DateValueText as the resolver for both
// ends of the expiry range.
QDate resolveCardDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

/// One text compared with a column the way the card screens compare card
/// numbers: upper-cased on both sides (except Contains), quoted literals.
/// Empty for an operator without such a comparison.
QString compareCondition(TFieldOperation op, const QString &expression, const QString &value)
{
    const QString upper = QStringLiteral("Upper(") + expression + u')';
    const QString literal = SQLFuncs::QuotedStr(value.toUpper());
    // Blank covers NULL as well as the empty string, because a column without a value may hold
    // either.
    const auto blank = [&] { return u'(' + upper + QStringLiteral(" is NULL or ") + upper + QStringLiteral("='')"); };
    const auto notBlank = [&] {
        return u'(' + upper + QStringLiteral(" is not NULL and ") + upper + QStringLiteral("<>'')");
    };
    // Splits at commas and trims each item, so "ab, cd" becomes ('AB','CD'). Empty items are kept:
    // "a,,b" also puts '' into the list.
    const auto list = [&] {
        QStringList items;
        for (const QString &item : value.split(u','))
            items << SQLFuncs::QuotedStr(item.trimmed().toUpper());
        return u'(' + items.join(u',') + u')';
    };
    switch (op) {
    // An empty value turns a comparison into a blank test here, and likewise for the other
    // equality and list operators below.
    case foEqual: return value.isEmpty() ? blank() : upper + QStringLiteral(" = ") + literal;
    // SQL comparisons with NULL are neither true nor false, so the added null test is what keeps
    // cards without a value in a "not equal" result. The negated list below needs it for the same
    // reason.
    case foNotEqual:
        return value.isEmpty() ? notBlank()
                               : u'(' + upper + QStringLiteral(" <> ") + literal + QStringLiteral(" or ") + expression
                + QStringLiteral(" Is Null)");
    case foIsBlank: return blank();
    case foIsNotBlank: return notBlank();
    case foStartsWith: return upper + QStringLiteral(" starting with ") + literal;
    // The containing operator ignores case by itself, so neither side has to be upper-cased.
    case foContains: return expression + QStringLiteral(" containing ") + SQLFuncs::QuotedStr(value);
    case foInAny: return value.isEmpty() ? blank() : upper + QStringLiteral(" In ") + list();
    case foNotInAny:
        return value.isEmpty() ? notBlank()
                               : u'(' + upper + QStringLiteral(" Not In ") + list() + QStringLiteral(" Or ")
                + expression + QStringLiteral(" Is NULL)");
    default: return {};
    }
}

/// Outside the range, or no value at all: "(outside OR field IS NULL)"; empty without a bound.
QString outsideOrNull(const QString &field, const QString &below, const QString &above)
{
    // The bounds arrive as finished SQL literals, with an empty string for an open end. For a
    // field X, bounds 5 and 10 give (X<5 OR X>10 OR X IS NULL), and 5 alone gives (X<5 OR X IS
    // NULL). The bounds themselves count as inside the range.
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

// Registers each value in m_values under a name and a tag. ReadControlsFromDataSet finds the value
// for a saved row by its tag, so the tags must stay unique and keep their numbers, or saved rows
// would load into the wrong value. A new value also has to be added to the lists in IsInitialState
// and inStreamOrder.
TCardsTabBuffer2::TCardsTabBuffer2(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      cbMainFilterType(m_values.add<TabValues::Index>(QStringLiteral("CBCARDMAINFILTERTYPE"), 23)),
      deExpireFrom(m_values.add<TabValues::Date>(QStringLiteral("DEEXPIREFROM"), 5)),
      deExpireTo(m_values.add<TabValues::Date>(QStringLiteral("DEEXPIRETO"), 6)),
      cbCardType(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCARDTYPE"), 1)),
      cbCardCode(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCARDCODE"), 13)),
      cbCardDescription(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCARDDESCRIPTION"), 2)),
      edCardNumber(m_values.add<TabValues::Text>(QStringLiteral("EDCARDNUMBER"), 4)),
      edIssuedBy(m_values.add<TabValues::Text>(QStringLiteral("EDISSUEDBY"), 12)),
      edNameOnCard(m_values.add<TabValues::Text>(QStringLiteral("EDNAMEONCARD"), 7)),
      edAproxMilesFrom(m_values.add<TabValues::Number>(QStringLiteral("EDAPROXMILESFROM"), 8, 0)),
      edAproxMilesTo(m_values.add<TabValues::Number>(QStringLiteral("EDAPROXMILESTO"), 9, 0)),
      edCardLimitFrom(m_values.add<TabValues::Number>(QStringLiteral("EDCARDLIMITFROM"), 10, 2)),
      edCardLimitTo(m_values.add<TabValues::Number>(QStringLiteral("EDCARDLIMITTO"), 11, 2)),
      fbCardType(m_values.add<TabValues::Op>(QStringLiteral("FBCARDTYPE"), 14)),
      fbCardCode(m_values.add<TabValues::Op>(QStringLiteral("FBCARDCODE"), 15)),
      fbCardDescription(m_values.add<TabValues::Op>(QStringLiteral("FBCARDDESCRIPTION"), 16)),
      fbCardNumber(m_values.add<TabValues::Op>(QStringLiteral("FBCARDNUMBER"), 17)),
      fbIssuedBy(m_values.add<TabValues::Op>(QStringLiteral("FBISSUEDBY"), 18)),
      fbNameOnCard(m_values.add<TabValues::Op>(QStringLiteral("FBNAMEONCARD"), 19)),
      fbAproxMiles(m_values.add<TabValues::Op>(QStringLiteral("FBAPROXMILES"), 21)),
      fbCardLimit(m_values.add<TabValues::Op>(QStringLiteral("FBCARDLIMIT"), 22)),
      fbExpire(m_values.add<TabValues::Op>(QStringLiteral("FBEXPIRE"), 20)),
      cbCardAttachProfPass(m_values.add<TabValues::Index>(QStringLiteral("CBCARDATTACHPROFPASS"), 24))
{
    Reset();
}

// Clears the base state first and then the registered values, so a value added through m_values
// needs no line of its own here.
void TCardsTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
}

// Searches by record number, not by position, since the table is in screen order: index 4 holds
// record 5. An unknown number such as 6 gives an empty string, which AddCriteriaLines uses to skip
// the entry.
QString TCardsTabBuffer2::CardTypeCaption(qint64 recordNo)
{
    for (const CardTypeName &type : CardTypes)
        if (type.recordNo == recordNo)
            return QString::fromLatin1(type.caption);
    return {};
}

// Reports whether a line was added. The index is -1 when there is no filter type to describe,
// otherwise the position of the new line in the summary.
bool TCardsTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Cards Filter Type: Does Have Card Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Cards Filter Type: Does NOT Have Any Card Records");
    else
        return false;
    // Taken before the append, when the count equals the position the new line will get.
    index = int(lines.count());
    lines.append(text);
    return true;
}

// Gives the card number in the form used for the summary and for saved rows. Text that is already
// masked passes through unchanged, so masking twice does no harm.
QString TCardsTabBuffer2::maskedCardNumber() const
{
    const QString &typed = edCardNumber.text;
    if (IsMaskedCardNumber(typed))
        return typed;
    const QString digits = ExtractCardDigits(typed);
    // Up to four digits are returned as typed. From five on the text is masked: a valid number
    // through MaskWithTypeShort on its digits, any other through MaskCardNumberShort on the typed
    // text.
    if (digits.size() < 5)
        return typed;
    return IsValidCardNumber(digits, false) ? MaskWithTypeShort(digits, CCCodeLookupList) : MaskCardNumberShort(typed);
}

// Adds one indented line for each criterion whose operator is set. A value left behind under an
// unset operator does not show up, which matches what BuildWhere does with it.
void TCardsTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const auto plain = [&](const TabValues::Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            lines.append(indent + caption + u' ' + op.Caption() + u' ' + value);
    };
    if (fbCardType.IsSet()) {
        QString types;
        for (const auto &entry : cbCardType.entries) {
            const QString caption = CardTypeCaption(entry.recNo);
            if (!caption.isEmpty())
                types += caption + Comma;
        }
        // Each caption was added with a comma after it, so the last one is cut off; on an empty
        // string this does nothing. A comma that remains means several types: "Hotel
        // Program,Other," becomes "[Hotel Program,Other]", while a single type stays without
        // brackets.
        types.chop(1);
        if (types.contains(u','))
            types = u'[' + types + u']';
        plain(fbCardType, QStringLiteral("Card Type"), types);
    }
    plain(fbCardCode, QStringLiteral("Card Code"), cbCardCode.Text());
    plain(fbCardDescription, QStringLiteral("Card Description"), cbCardDescription.Text());
    plain(fbCardNumber, QStringLiteral("Card Number"), maskedCardNumber());
    plain(fbIssuedBy, QStringLiteral("Issued By"), edIssuedBy.text);
    plain(fbNameOnCard, QStringLiteral("Name on Card"), edNameOnCard.text);
    if (fbExpire.IsSet())
        lines.append(indent
                     + fbExpire.SummarizeRange(QStringLiteral("Card Expire Date"),
                                               TabBufferFuncs::DateValueText(deExpireFrom.text, resolveCardDate),
                                               QStringLiteral("to"),
                                               TabBufferFuncs::DateValueText(deExpireTo.text, resolveCardDate)));
    if (fbAproxMiles.IsSet())
        lines.append(indent
                     + fbAproxMiles.SummarizeRange(QStringLiteral("Card Approx. Miles"), edAproxMilesFrom.text,
                                                   QStringLiteral("to"), edAproxMilesTo.text));
    if (fbCardLimit.IsSet())
        lines.append(indent
                     + fbCardLimit.SummarizeRange(QStringLiteral("Card Limit"), edCardLimitFrom.text,
                                                  QStringLiteral("to"), edCardLimitTo.text));
}

// True when all values still have their initial state. With ignoreMainFilterType set, the main
// filter type is left out of the test, so a caller can ask about the criteria alone.
bool TCardsTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !cbMainFilterType.IsInitialState())
        return false;
    const TabValues::Value *order[] = {&deExpireFrom,     &deExpireTo,      &cbCardType,       &cbCardCode,
                                       &cbCardDescription, &edCardNumber,   &edIssuedBy,       &edNameOnCard,
                                       &edAproxMilesFrom, &edAproxMilesTo,  &edCardLimitFrom,  &edCardLimitTo,
                                       &fbCardType,       &fbCardCode,      &fbCardDescription, &fbCardNumber,
                                       &fbIssuedBy,       &fbNameOnCard,    &fbAproxMiles,     &fbCardLimit,
                                       &fbExpire,         &cbCardAttachProfPass};
    for (const TabValues::Value *value : order)
        if (!value->IsInitialState())
            return false;
    return true;
}

// Rejects "not equal" together with filter type 2. BuildFromJoin3 places the criteria inside NOT
// EXISTS for that type, so such an operator would be a negation within a negation.
bool TCardsTabBuffer2::GetHasInvalidFieldOp() const
{
    if (cbMainFilterType.value != 2)
        return false;
    for (const TabValues::Op *op : {&fbCardType, &fbCardCode, &fbCardDescription, &fbCardNumber, &fbIssuedBy,
                                    &fbNameOnCard, &fbAproxMiles, &fbCardLimit, &fbExpire})
        if (op->op == foNotEqual)
            return true;
    return false;
}

// Writes the values as rows for one dialog link number. Without a main filter type nothing is
// written, even if criteria are filled in.
void TCardsTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    if (cbMainFilterType.value <= 0)
        return;
    // GroupBase must be the same one that ReadControlsFromDataSet passes to ReadRows.
    const auto save = [&](const TabValues::Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    save(cbMainFilterType);
    if (fbCardType.IsSet())
        save(cbCardType);
    if (fbCardCode.IsSet())
        save(cbCardCode);
    if (fbCardDescription.IsSet())
        save(cbCardDescription);
    if (fbCardNumber.IsSet()) {
        // A saved view keeps a whole card number only in its masked form.
        TabValues::Text masked(edCardNumber.Name(), edCardNumber.Tag());
        // The temporary value takes over the name and tag of edCardNumber, so its rows load back
        // into that member, while the number held in memory stays as typed. After a reload,
        // cardNumberCondition compares a number recognised as masked only with the stored column.
        masked.text = maskedCardNumber();
        save(masked);
    }
    if (fbExpire.IsSet()) {
        save(deExpireFrom);
        save(deExpireTo);
    }
    if (fbNameOnCard.IsSet())
        save(edNameOnCard);
    if (fbAproxMiles.IsSet()) {
        save(edAproxMilesFrom);
        save(edAproxMilesTo);
    }
    if (fbCardLimit.IsSet()) {
        save(edCardLimitFrom);
        save(edCardLimitTo);
    }
    if (fbIssuedBy.IsSet())
        save(edIssuedBy);
    // The operators are handed over whether set or not, unlike the values above, which are saved
    // only where their operator is set.
    for (const TabValues::Op *op : {&fbCardType, &fbCardCode, &fbCardDescription, &fbCardNumber, &fbExpire,
                                    &fbNameOnCard, &fbAproxMiles, &fbCardLimit, &fbIssuedBy})
        save(*op);
    if (!cbCardAttachProfPass.IsInitialState())
        save(cbCardAttachProfPass);
}

// Visits the rows of the group and passes each to the value registered under its tag. Tags of 0 or
// below and tags without a registered value are skipped.
void TCardsTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        if (TabValues::Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
    // Rows can carry criteria without a main filter type. BuildWhere and saving ignore criteria at
    // 0 or below, so the type is raised to 1 to let them take effect.
    if (cbMainFilterType.value <= 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

namespace {

// Calls f on each value in one fixed order. Writing and reading share this list, so they cannot
// drift apart, but moving, adding or removing an entry changes the stream layout and makes streams
// written before unreadable in the new order.
template<typename F>
void inStreamOrder(const TCardsTabBuffer2 &t, F f)
{
    const TabValues::Value *order[] = {&t.cbMainFilterType, &t.cbCardType,      &t.cbCardCode,
                                       &t.cbCardDescription, &t.edCardNumber,   &t.deExpireFrom,
                                       &t.deExpireTo,        &t.edNameOnCard,   &t.edAproxMilesFrom,
                                       &t.edAproxMilesTo,    &t.edCardLimitFrom, &t.edCardLimitTo,
                                       &t.edIssuedBy,        &t.fbCardType,     &t.fbCardCode,
                                       &t.fbCardDescription, &t.fbCardNumber,   &t.fbExpire,
                                       &t.fbNameOnCard,      &t.fbAproxMiles,   &t.fbCardLimit,
                                       &t.fbIssuedBy,        &t.cbCardAttachProfPass};
    // The const_cast lets one helper serve both directions. Reading changes the values, which is
    // allowed because ReadControlsFromStream is not const and starts from a modifiable object.
    for (const TabValues::Value *value : order)
        f(const_cast<TabValues::Value &>(*value));
}

} // namespace

void TCardsTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    inStreamOrder(*this, [&](TabValues::Value &value) { value.Write(writer); });
}

void TCardsTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    inStreamOrder(*this, [&](TabValues::Value &value) { value.Read(reader); });
}

// Joins the cards directly, so a profile with three cards gives three rows. p, pp and c are the
// aliases for the profile, PROFILEPASSENGER and CC tables. Unless forceCards is set, it acts only
// for filter type 1.
void TCardsTabBuffer2::BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &p, const QString &pp, const QString &c,
                                      bool forceCards) const
{
    if (!forceCards && cbMainFilterType.value != 1)
        return;
    // With the value 1 the cards are reached through the passengers linked to the profile,
    // otherwise through the card's own profile link.
    if (cbCardAttachProfPass.value == 1) {
        g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER ") + pp + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO"));
        g.From().AddItem(QStringLiteral("LEFT JOIN CC ") + c + QStringLiteral(" ON ") + pp
                         + QStringLiteral(".PASSENGER_LINKNO=") + c + QStringLiteral(".PASSENGER_LINKNO"));
    } else {
        g.From().AddItem(QStringLiteral("LEFT JOIN CC ") + c + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + c + QStringLiteral(".PROFILE_LINKNO"));
    }
    // A LEFT JOIN without a match leaves CCNO NULL, and NULL+0>0 is not true, so this drops
    // profiles without a card and makes the outer joins act like inner ones.
    g.Where().AddItem(c + QStringLiteral(".CCNO+0>0"));
    g.ManagerOverride = moNone;
}

// Filters through subqueries that depend on the outer profile row. For type 2 it demands that no
// matching card exists; otherwise it joins just the matching card with the lowest CCNO, so several
// matching cards do not multiply the profile's rows.
void TCardsTabBuffer2::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &p, const QString &pp, const QString &c,
                                      bool forceCards) const
{
    if (!forceCards && cbMainFilterType.value <= 0)
        return;
    TKSPlusSQLGenerator s;
    // The prefix keeps the subquery's aliases apart from those of the outer statement, which uses
    // the same tables.
    const QString mc = QStringLiteral("M_") + c;
    const QString mpp = QStringLiteral("M_") + pp;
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
    // Adds the criteria on the inner card alias and flattens the generated statement so that it
    // can be embedded in a clause of g. The FROM and WHERE shape must be in place before the call.
    const auto finish = [&] {
        BuildWhere(s, p, mc);
        s.Evaluate();
        return StringFuncs::FlattenStrings(s.SQL()).trimmed();
    };
    // A card can hang on the profile itself or on one of its passengers, so both routes get their
    // own NOT EXISTS and both must hold. The criteria sit inside, so a profile whose cards all
    // fail them still passes.
    if (cbMainFilterType.value == 2) {
        s.Select().Add(mc + QStringLiteral(".CCNO"));
        profileShape();
        g.Where().AddItem(QStringLiteral("NOT EXISTS (") + finish() + u')');
        // Without this the second subquery would keep the tables and conditions of the first.
        // finish() then adds the criteria again.
        s.ClearClauses();
        s.Select().Add(mc + QStringLiteral(".CCNO"));
        travelerShape();
        g.Where().AddItem(QStringLiteral("NOT EXISTS (") + finish() + u')');
        return;
    }
    // If no card matches, MIN gives NULL, the join condition on CCNO cannot be met, and the final
    // CCNO test removes the profile.
    s.Select().Add(QStringLiteral("MIN(") + mc + QStringLiteral(".CCNO)+0"));
    const bool travelers = cbCardAttachProfPass.value == 1;
    if (travelers)
        travelerShape();
    else
        profileShape();
    const QString sub = finish();
    if (travelers) {
        g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER ") + pp + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO"));
        // The subquery takes the lowest CCNO over all passengers of the profile. Passengers who do
        // not own that card are joined to NULL and fall out through the CCNO test at the end.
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

// Adds the conditions for the set criteria to g, written against alias c. Alias c must be part of
// the FROM clause of the same statement. The result tells only whether a main filter type is
// active: it is true even if no criterion is set.
bool TCardsTabBuffer2::BuildWhere(TKSPlusSQLGenerator &g, const QString &p, const QString &c) const
{
    Q_UNUSED(p);
    if (cbMainFilterType.value <= 0)
        return false;
    TWhereClause &w = g.Where();
    const QString typeField = c + QStringLiteral(".CARDTYPE_LINKNO");
    if (fbCardType.IsSet()) {
        QStringList numbers;
        for (const auto &entry : cbCardType.entries)
            numbers << QString::number(entry.recNo);
        const QString list = numbers.isEmpty() ? QStringLiteral("-1") : numbers.join(u',');
        if (fbCardType.op == foInAny)
            w.FieldIn(typeField, list, true);
        else if (fbCardType.op == foNotInAny)
            w.FieldNotIn(typeField, list, true);
        else
            w.BuildExpInt(fbCardType.op, typeField, cbCardType.entries.isEmpty() ? -1 : cbCardType.entries.first().recNo,
                          true);
    }
    // The text criteria are passed on unconditionally, with IsSet() as an argument, instead of
    // being guarded by an if like the other criteria.
    w.BuildExpStr(fbCardCode.op, c + QStringLiteral(".CARDCODE"), cbCardCode.Text(), fbCardCode.IsSet(), true, true);
    w.BuildExpStr(fbCardDescription.op, c + QStringLiteral(".CARDDESCRIPTION"), cbCardDescription.Text(),
                  fbCardDescription.IsSet(), true, true);
    w.BuildExpStr(fbIssuedBy.op, c + QStringLiteral(".ISSUEDBY"), edIssuedBy.text, fbIssuedBy.IsSet(), true, true);
    if (fbCardNumber.IsSet())
        w.Add(cardNumberCondition(c));

    const QString expField = c + QStringLiteral(".EXPDATE");
    if (fbExpire.op == foNotEqual) {
        // Outside the range also takes the cards without an expiry date.
        const QDateTime from = deExpireFrom.StartOfDay();
        // The upper bound is moved to the end of its day, so a card that expires at any time on
        // the last day counts as inside the range.
        const QDateTime to = deExpireTo.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(deExpireTo.DateValue());
        w.AddItem(outsideOrNull(expField, deExpireFrom.text.isEmpty() ? QString() : SQLFuncs::DateTimeLiteral(from),
                                deExpireTo.text.isEmpty() ? QString() : SQLFuncs::DateTimeLiteral(to)));
    } else if (fbExpire.IsSet()) {
        const QDateTime to = deExpireTo.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(deExpireTo.DateValue());
        w.BuildExpDateTimeRange(fbExpire.op, expField, deExpireFrom.StartOfDay(), to, deExpireFrom.text,
                                deExpireTo.text, true, 0);
    }
    w.BuildExpStr(fbNameOnCard.op, c + QStringLiteral(".NAMEONACCT"), edNameOnCard.text, fbNameOnCard.IsSet(), true,
                  true);

    const QString milesField = c + QStringLiteral(".FFMILES");
    // Miles are compared as whole numbers: 1250.4 becomes 1250 and 1250.5 becomes 1251. Whether a
    // bound exists is decided by its text, so a typed 0 is a real bound and an empty field is not.
    const qint64 milesFrom = std::llround(edAproxMilesFrom.Amount());
    const qint64 milesTo = std::llround(edAproxMilesTo.Amount());
    if (fbAproxMiles.op == foNotEqual)
        w.AddItem(outsideOrNull(milesField,
                                edAproxMilesFrom.text.isEmpty() ? QString() : SQLFuncs::IntLiteral(milesFrom),
                                edAproxMilesTo.text.isEmpty() ? QString() : SQLFuncs::IntLiteral(milesTo)));
    else if (fbAproxMiles.IsSet())
        w.BuildExpIntRange(fbAproxMiles.op, milesField, milesFrom, milesTo, edAproxMilesFrom.text,
                           edAproxMilesTo.text, true);

    // The limit column holds currency units; a bound goes through whole
    // hundredths so that no binary fraction reaches the statement.
    const QString limitField = c + QStringLiteral(".CARDLIMIT");
    // Returns an empty string for an open end, which both outsideOrNull and the choice of
    // comparison below take as "no bound".
    const auto limitBound = [](const TabValues::Number &bound) {
        return bound.text.isEmpty()
            ? QString()
            : FieldOpSQLFuncs::HundredthsAsUnitsLiteral(FieldOpSQLFuncs::ToHundredths(bound.Amount()));
    };
    const QString limitFrom = limitBound(edCardLimitFrom);
    const QString limitTo = limitBound(edCardLimitTo);
    if (fbCardLimit.op == foNotEqual)
        w.AddItem(outsideOrNull(limitField, limitFrom, limitTo));
    else if (fbCardLimit.op == foEqual) {
        // "Equal" means within the range, bounds included: 500 and 1000 give a between, 500 alone
        // gives at least 500, and 1000 alone at most 1000. With both fields empty it looks for a
        // limit of exactly 0. Operators other than equal and not equal are passed on without
        // bounds.
        if (!limitFrom.isEmpty() && !limitTo.isEmpty())
            w.AddItem(SQLFuncs::BetweenText(limitField, limitFrom, limitTo));
        else if (!limitFrom.isEmpty())
            w.AddItem(SQLFuncs::GreaterEqualText(limitField, limitFrom));
        else if (!limitTo.isEmpty())
            w.AddItem(SQLFuncs::LessEqualText(limitField, limitTo));
        else
            w.AddItem(SQLFuncs::EqualText(limitField, QStringLiteral("0")));
    } else if (fbCardLimit.IsSet())
        w.BuildExpFloatRange(fbCardLimit.op, limitField, 0, 0, {}, {}, true);
    return true;
}

// Builds the condition for the card number, which for credit cards can involve both a masked
// column and an enciphered one. The selected card types decide whether the credit card part is
// needed at all.
QString TCardsTabBuffer2::cardNumberCondition(const QString &c) const
{
    const QString typed = edCardNumber.text;
    const TFieldOperation op = fbCardNumber.op;
    bool hasCreditCard = false;
    for (const auto &entry : cbCardType.entries)
        hasCreditCard = hasCreditCard || entry.recNo == 0;
    const bool positiveType = fbCardType.op == foEqual || fbCardType.op == foInAny;
    // Credit cards, record 0, are ruled out in two ways: "in 1,2" does not list them, and "not in
    // 0,3" excludes them. "Not in 1" leaves them in, and so does an unset type operator.
    const bool creditCardsRuledOut =
        (positiveType && !hasCreditCard) || (fbCardType.IsSet() && !positiveType && hasCreditCard);
    const QString numberField = c + QStringLiteral(".CCNUMBER");
    if (creditCardsRuledOut) {
        // A scratch clause is used only to have BuildExpStr produce the text, which is then taken
        // out as its first item. If it adds nothing, the condition is empty.
        TWhereClause plain;
        plain.BuildExpStr(op, numberField, typed, true, false, true);
        return plain.Count() > 0 ? plain.Item(0) : QString();
    }
    const QString digits = ExtractCardDigits(typed);
    const QString typedCondition = compareCondition(op, numberField, typed);
    // With no digits, an already masked number or an operator compareCondition does not handle,
    // there is no full comparison to make against deciphered numbers, so the plain column
    // comparison stands alone.
    if (digits.isEmpty() || IsMaskedCardNumber(typed) || typedCondition.isEmpty())
        return typedCondition;
    // Deciphered last: only credit cards whose masked column already matches.
    const QString masked = MaskWithTypeShort(digits, CCCodeLookupList);
    // The key enters as a named parameter and not as text in the statement, so whoever runs the
    // query must supply a value for CardKeyParam whenever this branch was used.
    const QString deciphered = QStringLiteral("f_fixccno(f_decryptccno(") + c + QStringLiteral(".NUMBERENCRYPT, :")
        + CardKeyParam + QStringLiteral("))");
    // Either the column matches the text as typed, or the card is a credit card whose masked
    // column and deciphered number both match. The outer parentheses keep the Or from mixing with
    // the conditions that are joined to it.
    return QStringLiteral("((") + typedCondition + QStringLiteral(") Or (") + c + QStringLiteral(".CARDTYPE_LINKNO=0 And ")
        + compareCondition(op, numberField, masked) + QStringLiteral(" And ") + compareCondition(op, deciphered, digits)
        + QStringLiteral("))");
}
