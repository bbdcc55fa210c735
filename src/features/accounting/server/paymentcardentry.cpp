/*
 * Works out the whole card or account number that a payment writes, from three sources tried in
 * order: a stored card, a sealed text, plain text as sent. A typed number passes through seal
 * first, and the text it returns comes back later to enteredNumber, which opens it with the same
 * session key.
 */
#include "features/accounting/server/paymentcardentry.h"

#include "data/cardnumbers.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/cardownership.h"
#include "platform/exception.h"
#include "server/tdmbasedatasnap.h"

#include <QBuffer>
#include <QCoreApplication>

namespace CardCols = ProfilesTables::CardCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

QString cardText(const char *text)
{
    return QCoreApplication::translate("PaymentCardEntry", text);
}

/// Digits with the blanks, dashes and the "/MMYY" a number may carry; what a card edit allows.
bool isNumberText(const QString &number)
{
    // The limit of 80 counts the text as given, while the emptiness test ignores blanks, so a text
    // of blanks alone is refused.
    if (number.trimmed().isEmpty() || number.size() > 80)
        return false;
    for (const QChar c : number)
        if (!c.isDigit() && c != u' ' && c != u'-' && c != u'/')
            return false;
    return true;
}

} // namespace

PaymentCardEntry::PaymentCardEntry(TdmBaseDataSnap &module)
    : m_module(module)
    , m_storedCard(QStringLiteral("StoredCardQuery"), ServerQuery::TransactionKind::ReadWrite)
{
    // Key, agency and ownership are tested in one statement, so a foreign card key simply finds no
    // row.
    m_storedCard.setSql(QStringLiteral("select C.CCNUMBER, C.NUMBERENCRYPT, C.EXPDATE from CC C where C.CCNO=:CCNO "
                                       "and C.AGENCY_LINKNO=:AGENCY_LINKNO and ")
                        + CardOfProfileOrTravelersCondition(QStringLiteral(":ProfileNo")));
}

QString PaymentCardEntry::seal(const TBaseDatabaseDataModule &session, const QString &number)
{
    const QString trimmed = number.trimmed();
    if (!isNumberText(trimmed) || IsMaskedCardNumber(trimmed))
        throw Exception(cardText("Only a whole card or account number can be entered."));
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(trimmed, session.CipherKey128(), cipher);
    // Base64 is plain ASCII, so the Latin-1 conversions here and in enteredNumber lose nothing.
    return QString::fromLatin1(cipher.data().toBase64());
}

QString PaymentCardEntry::enteredNumber(qint64 profileNo, qint64 cardNo, const QString &sealed, const QString &sent)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    // A card key wins over both texts; zero or less means that no stored card was chosen.
    if (cardNo > 0) {
        m_storedCard.paramByName(CardCols::CCNo).setAsLargeInt(cardNo);
        m_storedCard.paramByName(ProfileCols::ProfileNo).setAsLargeInt(profileNo);
        m_module.Binder().bindAgency(m_storedCard.params());
        m_module.LogQueryStart(m_storedCard);
        m_storedCard.open(session);
        if (m_storedCard.eof()) {
            m_storedCard.close();
            throw Exception(cardText("The card does not belong to this client."));
        }
        const Field &encrypted = m_storedCard.result().fieldByName(CardCols::NumberEncrypt);
        // A card kept without its enciphered twin has only its stored (masked) text.
        QString number = encrypted.isNull() ? m_storedCard.result().fieldByName(CardCols::CCNumber).asString()
                                            : session.DecryptField(encrypted);
        const Field &expires = m_storedCard.result().fieldByName(CardCols::ExpDate);
        // A card 4111111111111111 that expires in March 2027 becomes "4111111111111111/0327"; a
        // masked text gets no expiry.
        if (!expires.isNull() && !IsMaskedCardNumber(number))
            number += u'/' + expires.asDateTime().toString(QStringLiteral("MMyy"));
        m_storedCard.close();
        return number;
    }
    if (!sealed.isEmpty()) {
        const QByteArray cipher = QByteArray::fromBase64(sealed.toLatin1());
        QString number;
        // A wrong key or damaged text may throw or give garbage; both end in the refusal below.
        try {
            number = DecryptBlobField(QVariant(cipher), session.CipherKey128());
        } catch (const std::exception &) {
            number.clear();
        }
        if (!isNumberText(number))
            throw Exception(cardText("The card number sent cannot be read."));
        return number;
    }
    return sent;
}
