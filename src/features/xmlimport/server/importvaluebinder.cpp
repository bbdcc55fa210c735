/*
 * Turns the document's text into values of the kind a column is declared with and binds them to an
 * import statement. bind filters out empty values and unknown columns and passes the rest to
 * bindAs, which sends number kinds on to bindAmount. Card numbers take a separate path that masks
 * the readable copy and enciphers the full one. Failures are reported against the element held in
 * the shared read state.
 */
#include "features/xmlimport/server/importvaluebinder.h"

#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/fieldvalue.h"
#include "data/fieldcipher.h"
#include "data/tabledeclaration.h"
#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/importprofilerow.h"
#include "platform/exception.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "server/recordstamps.h"

namespace {

// Both bounds are inclusive: 13 and 19 digits still count as a card's length.
constexpr qsizetype ShortestCardNumber = 13;
constexpr qsizetype LongestCardNumber = 19;

bool isNumberKind(ColumnKind kind)
{
    return kind == ColumnKind::Money || kind == ColumnKind::Rate || kind == ColumnKind::Number;
}

} // namespace

void ImportValueBinder::bind(ImportStatement &statement, const QString &name, const QString &value)
{
    if (value.isEmpty() || !statement.columns().contains(name))
        return;
    bindAs(statement, name, value);
}

void ImportValueBinder::bindAs(ImportStatement &statement, const QString &column, const QString &value)
{
    // A column the table does not declare is treated as text.
    const ColumnDecl *declared = statement.table().find(column);
    const ColumnKind kind = declared ? declared->kind : ColumnKind::Text;
    if (isNumberKind(kind)) {
        bindAmount(statement, column, value);
    } else if (kind == ColumnKind::Date || kind == ColumnKind::DateTime) {
        // A date the document's layout cannot read leaves the column unset.
        if (const auto moment = XmlImport::XmlDateToDateTime(value))
            statement.bindValue(column, kind == ColumnKind::Date ? QVariant(moment->date()) : QVariant(*moment));
    } else {
        statement.bindText(column, value);
    }
}

bool ImportValueBinder::bindAmount(ImportStatement &statement, const QString &column, const QString &value)
{
    bool ok = false;
    // An unreadable amount is reported and false returned, but nothing is thrown. The caller's row
    // can still be written, with whatever default was bound before.
    const Currency amount = Currency::fromString(value, &ok);
    if (!ok) {
        XmlImport::ReportElementFailure(m_run, m_state,
                                        ErrorLine(QStringLiteral("'%1' is not a valid amount for %2").arg(value, column)),
                                        XmlImport::FailureComment::Preceding);
        return false;
    }
    const ColumnDecl *declared = statement.table().find(column);
    const MoneyUnit unit = declared ? declared->unit : MoneyUnit::None;
    // The declared unit decides the stored form of the amount, so a change of a column's unit
    // changes what is written here.
    statement.bindValue(column, FieldValue::toStoredMoney(unit, QVariant::fromValue(amount)));
    return true;
}

QString ImportValueBinder::StoredCardNumber(const QString &value)
{
    const QString digits = ExtractCardDigits(value);
    const bool cardLength = digits.size() >= ShortestCardNumber && digits.size() <= LongestCardNumber;
    // Card-length digits are masked even if they fail the card check, so a mistyped 16-digit
    // number is not stored readable. Text that meets neither test is kept as it came.
    if (cardLength || IsValidCardNumber(digits, true))
        return MaskWithTypeShort(digits, CardTypeList().value_or(CardTypePrefixes()));
    return value;
}

void ImportValueBinder::bindCardNumber(ImportStatement &statement, const QString &column,
                                       const QString &encipheredColumn, const QString &value)
{
    statement.bindText(column, StoredCardNumber(value));
    // The value is enciphered as the document gave it, not in its masked form, and only when the
    // statement has the column for it.
    if (statement.columns().contains(encipheredColumn))
        FieldCipher(m_key).EncryptParam(value, statement.prepared(), encipheredColumn);
}

void ImportValueBinder::BindNewRowStamps(ImportStatement &statement)
{
    const RecordStamps stamps(ImportProfileRow::ImportUser);
    for (const RecordStamps::Written &stamp : stamps.values(statement.table(), UpdateKind::Insert)) {
        const QString column = stamp.column.toUpper();
        // Stamps declared for the table but not named by this statement are passed over.
        if (statement.columns().contains(column))
            statement.bindValue(column, stamp.value);
    }
}

bool ImportValueBinder::ServerOwned(const ImportStatement &statement, const QString &name)
{
    const ColumnDecl *declared = statement.table().find(name);
    // Columns with a stamp role and the agency column belong to the server. An undeclared name
    // gives false.
    return declared && (declared->stamp != StampRole::None || declared->kind == ColumnKind::Agency);
}

void ImportValueBinder::ReportFailure(const std::exception &error, const QString &key)
{
    // With a key name given, the marker replaces the row's key in FlstLinkNos. Callers without a
    // key of their own to record leave it empty.
    if (!key.isEmpty())
        m_state.FlstLinkNos.set(key, XmlImport::ExistsMarker);
    // The failed element's values are dropped, so that they do not mix with those of the next
    // element.
    m_state.FlstElementParent.clear();
    XmlImport::ReportElementFailure(m_run, m_state, ErrorLine(messageOf(error)), XmlImport::FailureComment::Preceding);
}
