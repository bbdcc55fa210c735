#pragma once

#include "features/pnrbuilder/client/pnrbuilderdata.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

/// One credit card entry line: the masked number it shows and the card row it was made from.
struct CreditCardInfo
{
    /// 0, or the card's number among cards whose masked numbers are equal.
    int cardNo = 0;
    /// The card row's key; the full number is asked for it only when the line is sent.
    qint64 cardRecNo = 0;
    /// The payment row of an invoice's paying card (0 for a profile card).
    qint64 paymentNo = 0;
    /// Tells two numbers apart without showing them (equal numbers, equal texts).
    QString numberKey;
    QString maskCCNo;
    bool passLevel = false;
    QString mergeStr;
};

/// The credit card lines built so far, in order (the builder's credit card group).
using CreditCardLines = std::vector<std::shared_ptr<CreditCardInfo>>;

namespace PnrCards {

/// Names of the card row's values the merge statement adds: the short mask and the number's identity.
extern const QString MaskedNumberColumn;
extern const QString NumberKeyColumn;

/// "Code" as the systems know it: "MC" becomes "CA".
QString CardCode(const QString &stored);
/// A card's expiry as the system writes it ("mm/yy" for Teskar and Vivaru, else "mmyy").
QString Expiration(const QDate &date, const QString &gds);

/**
 * The credit card fields of `card` in `line` (the converted rule); `traveler` is the card's traveler or
 * nullptr for a profile card; the billing address is filled by the caller. Fills `info` and numbers it among
 * `earlier`, tagging the line "(CARD n)" before the end-item character `endChar`. Answers the trimmed line.
 */
QString SubstCreditCardFields(const QString &line, const PnrRow &card, const PnrTraveler *traveler,
                              CreditCardInfo &info, const CreditCardLines &earlier,
                              const QString &gds, const QString &endChar);
/// The program card fields of `card`; `traveler` nullptr takes the names from `profile`.
QString SubstCardFields(const QString &line, const PnrRow &card, const PnrTraveler *traveler, const PnrRow &profile,
                        const QString &gds);

/**
 * Each line holding "XXXX" that is a card line (as built, or with `endChar` after it) gets its card's full
 * number in place of the mask and loses its "(CARD n)" tag. `fullNumberOf` is asked once per card.
 * Lines edited since keep their masked numbers.
 */
void ApplyFullCardNumbers(QStringList &lines, const CreditCardLines &cards, const QString &endChar,
                          const std::function<QString(const CreditCardInfo &)> &fullNumberOf);

} // namespace PnrCards
