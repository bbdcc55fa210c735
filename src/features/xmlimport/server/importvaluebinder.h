#pragma once

#include "data/rijndaelcipher.h"
#include "features/xmlimport/server/profilereadstate.h"

#include <QString>

class ImportStatement;

/**
 * How the values of one imported element reach its row. An empty value and a
 * value the statement has no column for stay unbound; a text is cut to its
 * column's size; an amount, rate or other number column takes the value read
 * as a fixed-point decimal with "." (never through a double, never by the
 * locale) in the column's declared unit, and a value that does not read so
 * stays unbound and is reported as the element's error; a date or time-stamp
 * column takes the value read by the document's layout.
 *
 * Card numbers never reach a row in clear: a number of card length (or one
 * that passes the card check) is stored masked, and the value as given goes
 * enciphered with the agency key into its twin column.
 */
class ImportValueBinder
{
public:
    /// `errorText` opens the element's error line ("Booking element generated an error (").
    ImportValueBinder(XmlImport::ProfileRun &run, XmlImport::ProfileReadState &state, const CipherKey &key,
                      QString errorText)
        : m_run(run), m_state(state), m_key(key), m_errorText(std::move(errorText))
    {
    }

    /// Binds an ordinary value of the element under its own name.
    void bind(ImportStatement &statement, const QString &name, const QString &value);
    /// Binds `value` to `column` as that column's declared kind requires.
    void bindAs(ImportStatement &statement, const QString &column, const QString &value);
    /// Binds `value` read as an amount to `column`; false (and reported) when it is none.
    bool bindAmount(ImportStatement &statement, const QString &column, const QString &value);
    /// Binds the card number masked to `column` and, as given, enciphered to `encipheredColumn`.
    void bindCardNumber(ImportStatement &statement, const QString &column, const QString &encipheredColumn,
                        const QString &value);

    /// Binds the server's stamps of a new row of the statement's table for the import's user.
    static void BindNewRowStamps(ImportStatement &statement);
    /// Whether the server writes the column itself (a stamp, the agency), so that the document's value is not taken.
    static bool ServerOwned(const ImportStatement &statement, const QString &name);
    /**
     * Reports the element's row as not written: its values are cleared, `key`
     * (when given) is marked so that the element's children are skipped, and
     * the error line goes to the log and the profile copy.
     */
    void ReportFailure(const std::exception &error, const QString &key = {});
    /// The text a card number is stored as outside its enciphered column.
    static QString StoredCardNumber(const QString &value);
    /// The error line of a failure with `message`: the element's text, the message and ")".
    QString ErrorLine(const QString &message) const { return m_errorText + message + u')'; }

private:
    XmlImport::ProfileRun &m_run;
    XmlImport::ProfileReadState &m_state;
    const CipherKey &m_key;
    QString m_errorText;
};
