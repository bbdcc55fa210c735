#pragma once

#include <QString>
#include <QStringList>

/// The filter operators. The ordinals are stored in saved views and filter
/// streams: never reorder.
enum TFieldOperation : quint8 {
    foNoOp = 0,
    foEqual = 1,
    foLessEqual = 2,
    foGreaterEqual = 3,
    foLess = 4,
    foGreater = 5,
    foNotEqual = 6,
    foStartsWith = 7,
    foContains = 8,
    foIsBlank = 9,
    foIsNotBlank = 10,
    foNotContains = 11,
    foInAny = 12,
    foNotInAny = 13,
    foInRange = 14,
    foNotInRange = 15,
};

/// A set of operators, bit n for ordinal n.
using TFieldOperations = quint16;

/// Which operators an operator box offers. The ordinals are stored by name in forms.
enum TDataKind : quint8 {
    dkString,
    dkNumber,
    dkLinkNo,
    dkRange,
    dkString2,
    dkNumber2,
    dkLinkNo2,
    dkRange2,
    dkString3,
    dkString4,
    dkCustom,
    dkLinkNo3,
    dkLinkNo4,
    dkString5,
    dkString6,
    dkString7,
    dkLinkNo5,
    dkLinkNo6,
    dkString8,
};

namespace FieldOpBoxes {

inline const QString IsFromCaption = QStringLiteral("Is From");
inline const QString IsNotFromCaption = QStringLiteral("Is NOT From");

/// The operator's own caption; empty for foNoOp, foInRange and foNotInRange.
QString FieldOpCaption(TFieldOperation op);
/// The captions a kind offers after the leading empty item; empty for dkCustom.
QStringList DataKindCaptions(TDataKind kind);
/// "Is From" and "Is NOT From" read by what else the list offers.
TFieldOperation CaptionToFieldOp(const QString &caption, const QStringList &items);

/// The summary of a range criterion from its two values as shown: "Is From … and …" when both count (or zero is
/// allowed), else the one-sided text of the value given; the blank tests whatever the values.
QString SummarizeRangeTexts(TFieldOperation op, const QString &fieldName, const QString &value1,
                           const QString &value2, bool hasValue1, bool hasValue2, bool allowZero);
/// The summary line of a number range criterion; empty when the operator
/// gives none (and for two zero bounds unless `allowZero`).
QString SummarizeRangeFloatOp(TFieldOperation op, const QString &fieldName, double value1, double value2,
                              bool allowZero);

} // namespace FieldOpBoxes
