/*
 * Maps filter operators to the captions of an operator box and back, and words the summary line of
 * a range criterion. One caption table indexed by operator ordinal serves both directions:
 * DataKindCaptions picks from it what a kind offers, and CaptionToFieldOp searches it for a chosen
 * caption. The two range captions stand outside the table, because the operator they mean depends
 * on the other items in the box. The summary functions do not use the table and spell their own
 * wording.
 */
#include "features/query/model/fieldoperation.h"

#include <QLocale>

namespace {

// Held apart from the table because CaptionToFieldOp also looks this caption up among a box's
// items; one shared string keeps both lookups in step.
const QString &opEqual()
{
    static const QString text = QStringLiteral("Is Equal to");
    return text;
}

const QString &opNotEqual()
{
    static const QString text = QStringLiteral("NOT Equal to");
    return text;
}

// Captions of the operators 1 to 13, by ordinal.
const QStringList &fieldOpCaptions()
{
    // The position is the ordinal, so the order here must follow the enum. Ordinals 0, 14 and 15
    // hold empty strings, which keeps at() in range for each enumerator.
    static const QStringList captions{QString(),
                                      opEqual(),
                                      QStringLiteral("Less than or Equal to"),
                                      QStringLiteral("Greater than or Equal to"),
                                      QStringLiteral("Less than"),
                                      QStringLiteral("Greater than"),
                                      opNotEqual(),
                                      QStringLiteral("Starts With"),
                                      QStringLiteral("Contains"),
                                      QStringLiteral("Is BLANK"),
                                      QStringLiteral("Is NOT BLANK"),
                                      QStringLiteral("NOT Contains"),
                                      QStringLiteral("Is Equal to Any"),
                                      QStringLiteral("Is NOT Equal to Any"),
                                      QString(),
                                      QString()};
    return captions;
}

// Negative numbers stand for the two captions the table lacks: {-1, foIsBlank} gives "Is From",
// "Is BLANK". Other values index the table through at() and must lie in 0 to 15.
QStringList captionsOf(std::initializer_list<int> ops)
{
    QStringList list;
    for (int op : ops)
        list.append(op < 0 ? (op == -1 ? FieldOpBoxes::IsFromCaption : FieldOpBoxes::IsNotFromCaption)
                           : fieldOpCaptions().at(op));
    return list;
}

} // namespace

namespace FieldOpBoxes {

QString FieldOpCaption(TFieldOperation op)
{
    // value() gives an empty string for an ordinal past the table, while at() requires a valid
    // index.
    return fieldOpCaptions().value(op);
}

// The order in each list is the order of the returned items. dkString2, dkNumber2, dkLinkNo2 and
// dkRange2 repeat dkString, dkNumber, dkLinkNo and dkRange without the negated operators;
// dkString4, dkLinkNo4 and dkLinkNo6 do the same for dkString3, dkLinkNo3 and dkLinkNo5.
QStringList DataKindCaptions(TDataKind kind)
{
    // -1 "Is From", -2 "Is NOT From".
    switch (kind) {
    case dkString:
        return captionsOf({foEqual, foNotEqual, foLessEqual, foGreaterEqual, foLess, foGreater, foStartsWith,
                           foContains, foNotContains, foIsBlank, foIsNotBlank});
    case dkNumber:
        return captionsOf({foEqual, foNotEqual, foLessEqual, foGreaterEqual, foLess, foGreater, foIsBlank,
                           foIsNotBlank});
    case dkLinkNo:
    case dkString5:
        return captionsOf({foEqual, foNotEqual, foIsBlank, foIsNotBlank});
    case dkRange:
        return captionsOf({-1, -2, foIsBlank, foIsNotBlank});
    case dkString2:
        return captionsOf({foEqual, foLessEqual, foGreaterEqual, foLess, foGreater, foStartsWith, foContains,
                           foIsBlank});
    case dkNumber2:
        return captionsOf({foEqual, foLessEqual, foGreaterEqual, foLess, foGreater, foIsBlank});
    case dkLinkNo2:
        return captionsOf({foEqual, foIsBlank});
    case dkRange2:
        return captionsOf({-1, foIsBlank});
    case dkString3:
        return captionsOf({foEqual, foInAny, foNotEqual, foNotInAny, foLessEqual, foGreaterEqual, foLess, foGreater,
                           foStartsWith, foContains, foNotContains, foIsBlank, foIsNotBlank});
    case dkString4:
        return captionsOf({foEqual, foInAny, foLessEqual, foGreaterEqual, foLess, foGreater, foStartsWith,
                           foContains, foIsBlank});
    case dkCustom:
        return {};
    case dkLinkNo3:
        return captionsOf({foInAny, foNotInAny, foIsBlank, foIsNotBlank});
    case dkLinkNo4:
        return captionsOf({foInAny, foIsBlank});
    case dkString6:
    case dkLinkNo5:
        return captionsOf({foEqual, foInAny, foNotEqual, foNotInAny, foIsBlank, foIsNotBlank});
    case dkString7:
    case dkLinkNo6:
        return captionsOf({foEqual, foInAny, foIsBlank});
    case dkString8:
        // The range captions join a list that already has "Is Equal to" and "NOT Equal to", so
        // CaptionToFieldOp reads them as foInRange and foNotInRange.
        return DataKindCaptions(dkString3) + captionsOf({-1, -2});
    }
    return {};
}

TFieldOperation CaptionToFieldOp(const QString &caption, const QStringList &items)
{
    if (caption.isEmpty())
        return foNoOp;
    // The comparison is exact, case included. The loop ends at foNotInAny because the two range
    // ordinals after it have empty captions.
    for (int op = foEqual; op <= foNotInAny; ++op) {
        if (caption == fieldOpCaptions().at(op))
            return static_cast<TFieldOperation>(op);
    }
    // With the dkRange items there is no "Is Equal to", so "Is From" means foEqual; with those of
    // dkString8 foEqual is taken and it means foInRange.
    if (caption == IsFromCaption)
        return items.contains(opEqual()) ? foInRange : foEqual;
    if (caption == IsNotFromCaption)
        return items.contains(opNotEqual()) ? foNotInRange : foNotEqual;
    return foNoOp;
}

QString SummarizeRangeTexts(TFieldOperation op, const QString &fieldName, const QString &value1,
                           const QString &value2, bool hasValue1, bool hasValue2, bool allowZero)
{
    // `allowZero` overrides both flags, so the two-sided text then appears even if neither value
    // counts as given.
    const bool both = allowZero || (hasValue1 && hasValue2);
    switch (op) {
    case foEqual:
        if (both)
            return fieldName + QStringLiteral(" Is From ") + value1 + QStringLiteral(" and ") + value2;
        if (hasValue1)
            return fieldName + QStringLiteral(" Greater than or Equal to ") + value1;
        if (hasValue2)
            return fieldName + QStringLiteral(" Less than or Equal to ") + value2;
        return {};
    case foNotEqual:
        if (both)
            return fieldName + QStringLiteral(" Is NOT From ") + value1 + QStringLiteral(" and ") + value2;
        // Outside a range that has just a lower bound of 5 means below 5, hence "Less than 5"; the
        // upper bound alone mirrors this with "Greater than".
        if (hasValue1)
            return fieldName + QStringLiteral(" Less than ") + value1;
        if (hasValue2)
            return fieldName + QStringLiteral(" Greater than ") + value2;
        return {};
    case foIsBlank:
        return fieldName + QStringLiteral(" Is BLANK");
    case foIsNotBlank:
        return fieldName + QStringLiteral(" Is NOT BLANK");
    default:
        return {};
    }
}

QString SummarizeRangeFloatOp(TFieldOperation op, const QString &fieldName, double value1, double value2,
                              bool allowZero)
{
    // A bound of 0 counts as not given unless `allowZero`: foEqual with 0 and 10 reads "Less than
    // or Equal to 10", and with `allowZero` "Is From 0 and 10". Fifteen significant digits keep
    // binary noise out of the text, so 0.1 shows no trailing digits.
    const QLocale locale;
    return SummarizeRangeTexts(op, fieldName, locale.toString(value1, 'g', 15), locale.toString(value2, 'g', 15),
                               value1 != 0, value2 != 0, allowZero);
}

} // namespace FieldOpBoxes
