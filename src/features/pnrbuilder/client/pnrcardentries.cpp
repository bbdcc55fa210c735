/*
 * Turns card rows into entry lines by replacing the named fields of a rule, and later puts full
 * card numbers into the finished lines. SubstCreditCardFields writes the masked number and records
 * in a CreditCardInfo which card the line stands for, while SubstCardFields handles program cards
 * and keeps no such record. ApplyFullCardNumbers uses those records to recognise lines by their
 * exact text, so it has to run after each record's mergeStr holds the built line.
 */
#include "features/pnrbuilder/client/pnrcardentries.h"

#include "features/pnrbuilder/client/pnrruleexpansion.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/profiles/model/profilescolumns.h"

#include <QHash>

namespace CardCols = ProfilesTables::CardCols;
namespace CardTravelerCols = ProfilesTables::PassengerCols;
namespace CardProfileCols = ProfilesTables::ProfileCols;

using PnrExpansion::SubstituteField;

namespace PnrCards {

// A namespace-level const is private to its source file by default; the extern declarations in the
// header make these two names usable elsewhere.
const QString MaskedNumberColumn = QStringLiteral("CCMASKSHORT");
const QString NumberKeyColumn = QStringLiteral("CCNUMBERKEY");

// The text is put in upper case before the comparison, so "mc" also becomes "CA". Other codes pass
// through in upper case.
QString CardCode(const QString &stored)
{
    const QString code = stored.toUpper();
    return code == QLatin1String("MC") ? QStringLiteral("CA") : code;
}

QString Expiration(const QDate &date, const QString &gds)
{
    if (!date.isValid())
        return {};
    // The dashes are turned into slashes after formatting, so that these two systems get a slash
    // as separator whatever the formatter wrote. A May 2027 expiry is 05/27 for them and 0527 for
    // the rest. An invalid date has already returned an empty text.
    if (gds == QLatin1String("Teskar") || gds == QLatin1String("Vivaru"))
        return PnrExpansion::FormatDate(date, QStringLiteral("mm/yy")).replace(QLatin1Char('-'), QLatin1Char('/'));
    return PnrExpansion::FormatDate(date, QStringLiteral("mmyy"));
}

namespace {

// Fills the traveler and passenger spellings of both name fields. A traveler takes precedence over
// the profile; with neither, the fields are given empty text. First name "Ann" and last name "Lee"
// give "ANN LEE", while the last/first form is taken from the row's own name column.
QString namesOf(const QString &line, const PnrTraveler *traveler, const PnrRow *profile)
{
    QString fullName;
    QString lastFirst;
    if (traveler) {
        fullName = (traveler->row.text(CardTravelerCols::FirstName) + QLatin1Char(' ')
                    + traveler->row.text(CardTravelerCols::LastName)).toUpper();
        lastFirst = traveler->row.text(CardTravelerCols::Name).toUpper();
    } else if (profile) {
        fullName = (profile->text(CardProfileCols::FirstName) + QLatin1Char(' ')
                    + profile->text(CardProfileCols::LastName)).toUpper();
        lastFirst = profile->text(CardProfileCols::Name).toUpper();
    }
    QString result = line;
    for (const char *name : {"Passenger Name", "Traveler Name"})
        result = SubstituteField(result, QLatin1String(name), fullName);
    for (const char *name : {"Passenger Last/First Name", "Traveler Last/First Name"})
        result = SubstituteField(result, QLatin1String(name), lastFirst);
    return result;
}

} // namespace

// Besides building the line, this may change cards in `earlier`: one that had no number gets it
// when a different card with the same mask arrives. `info` must not be in `earlier` yet, and its
// mergeStr and paymentNo are not set here.
QString SubstCreditCardFields(const QString &line, const PnrRow &card, const PnrTraveler *traveler,
                              CreditCardInfo &info, const CreditCardLines &earlier,
                              const QString &gds, const QString &endChar)
{
    QString result = SubstituteField(line, QStringLiteral("Code"), CardCode(card.text(CardCols::CardCode)));
    result = SubstituteField(result, QStringLiteral("Description"), card.text(CardCols::CardDescription).toUpper());
    info.cardNo = 0;
    info.cardRecNo = card.number(CardCols::CCNo);
    info.maskCCNo = card.text(MaskedNumberColumn);
    info.numberKey = card.text(NumberKeyColumn);
    result = SubstituteField(result, QStringLiteral("Number"), info.maskCCNo.toUpper());
    result = SubstituteField(result, QStringLiteral("Expiration"), Expiration(card.date(CardCols::ExpDate), gds));
    result = SubstituteField(result, QStringLiteral("Name on Account"), card.text(CardCols::NameOnAcct).toUpper());
    result = namesOf(result, traveler, nullptr);
    result = SubstituteField(result, QStringLiteral("Remarks"),
                             PNRTextFuncs::CleanPunctuation(card.text(CardCols::CardDetails).toUpper()));
    int n = 1;
    for (const std::shared_ptr<CreditCardInfo> &other : earlier) {
        // Cards count as rivals when the masks are equal but the keys differ; the same card used
        // again is passed over.
        if (other->maskCCNo != info.maskCCNo || other->numberKey == info.numberKey)
            continue;
        // With one earlier rival, that card becomes 1 and the new one 2; a third distinct card
        // finds both and becomes 3. Numbers already given are kept. The text of the earlier line
        // is not changed here.
        if (other->cardNo == 0)
            other->cardNo = n;
        ++n;
    }
    result = result.trimmed();
    if (n > 1) {
        info.cardNo = n;
        const QString tag = QStringLiteral("(CARD %1)").arg(n);
        // The tag goes inside the end-item character, so that the character still closes the line.
        // With ";" as that character and n = 2, "ABC ;" becomes "ABC(CARD 2);".
        if (!endChar.isEmpty() && result.endsWith(endChar)) {
            result.chop(endChar.size());
            result = result.trimmed() + tag + endChar;
        } else {
            result += tag;
        }
    }
    return result;
}

// Differs from the credit card version in that "MC" stays "MC", no record is filled and no card
// tag is added. Without a traveler the names come from `profile`.
QString SubstCardFields(const QString &line, const PnrRow &card, const PnrTraveler *traveler, const PnrRow &profile,
                        const QString &gds)
{
    QString result = SubstituteField(line, QStringLiteral("Code"), card.text(CardCols::CardCode).toUpper());
    result = SubstituteField(result, QStringLiteral("Description"), card.text(CardCols::CardDescription).toUpper());
    // Program cards are kept readable: the number is shown as stored.
    result = SubstituteField(result, QStringLiteral("Number"), card.text(CardCols::CCNumber));
    const QDate expiry = card.date(CardCols::ExpDate);
    const bool slashed = gds == QLatin1String("Teskar") || gds == QLatin1String("Vivaru");
    result = SubstituteField(result, QStringLiteral("Expiration"),
                             PnrExpansion::FormatDate(expiry, slashed ? QStringLiteral("mm/yy") : QStringLiteral("mmyy")));
    result = SubstituteField(result, QStringLiteral("Name on Account"), card.text(CardCols::NameOnAcct).toUpper());
    result = namesOf(result, traveler, traveler ? nullptr : &profile);
    result = SubstituteField(result, QStringLiteral("Remarks"),
                             PNRTextFuncs::CleanPunctuation(card.text(CardCols::CardDetails).toUpper()));
    // These two fields have no value on the card; each is replaced by its own name in parentheses
    // and so stays recognisable in the line.
    result = SubstituteField(result, QStringLiteral("NAME FIELD POS"), QStringLiteral("(NAME FIELD POS)"), true);
    return SubstituteField(result, QStringLiteral("NAME FIELD POS WITHOUT DASH"),
                           QStringLiteral("(NAME FIELD POS WITHOUT DASH)"), true);
}

void ApplyFullCardNumbers(QStringList &lines, const CreditCardLines &cards, const QString &endChar,
                          const std::function<QString(const CreditCardInfo &)> &fullNumberOf)
{
    // Filled from the back, so a line matching several cards finds the first of them.
    QHash<QString, const CreditCardInfo *> byText;
    // insert overwrites an equal key, so the card entered last, which is the first in `cards`, is
    // the one found. The map holds plain pointers, valid because `cards` keeps the records alive
    // during the call.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        byText.insert((*it)->mergeStr, it->get());
        if (!endChar.isEmpty())
            byText.insert((*it)->mergeStr + endChar, it->get());
    }
    QHash<qint64, QString> fullNumbers;
    for (QString &line : lines) {
        if (!line.contains(QLatin1String("XXXX")))
            continue;
        // The whole line must be equal to a stored text; a single changed character means no
        // match, and the mask stays.
        const CreditCardInfo *card = byText.value(line, nullptr);
        if (!card)
            continue;
        // Lines that share a card row reuse the first answer, which saves further calls to
        // `fullNumberOf`.
        auto known = fullNumbers.constFind(card->cardRecNo);
        if (known == fullNumbers.cend())
            known = fullNumbers.insert(card->cardRecNo, fullNumberOf(*card));
        line.replace(card->maskCCNo, *known);
        const QString tag = QStringLiteral("(CARD %1)").arg(card->cardNo);
        // The tag told equal masks apart and has no use once the full number is shown. A line
        // without it is left as it is.
        const qsizetype at = line.indexOf(tag);
        if (at >= 0)
            line.remove(at, tag.size());
    }
}

} // namespace PnrCards
