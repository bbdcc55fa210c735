#pragma once

#include "data/currency.h"
#include "data/dataset/fieldtype.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class Column;
class DataSet;
struct FieldDef;

/**
 * One column as a cursor shows it: typed access to the value of the cursor's
 * current row (or of its edit buffer while editing) and the display settings
 * views use. A dataset creates its fields when it opens and destroys them
 * when it closes; a clone gets its own fields with the source's display
 * settings.
 *
 * Reading a NULL value gives an empty text, 0, false or an invalid date;
 * isNull() tells NULL from an empty text. Writing is allowed only while the
 * dataset is in edit or insert state.
 *
 * A money field is an ftCurrency field with a MoneyUnit: it holds a Currency
 * and is read and written as one; the unit tells how the database column
 * keeps the amount. Its display text has two decimals.
 *
 * A field stays the same object while its dataset is open, so a loop over
 * rows may keep a reference (or a FieldHandle, which also survives a reload);
 * whole-number, flag and money reads take the value straight from the row.
 */
class Field
{
public:
    /// Replaces the field's text; `text` starts empty. `displayText` is true
    /// for what a grid shows and false for the text an edit works on.
    using GetTextHandler = std::function<void(const Field &sender, QString &text, bool displayText)>;

    Field(DataSet &dataSet, int column, const FieldDef &def);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet &dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }
    bool isRequired() const { return m_required; }
    /// How the database keeps the amounts of a money field; MoneyUnit::None for any other field.
    MoneyUnit moneyUnit() const { return m_moneyUnit; }
    /// An ftCurrency field with a unit.
    bool isMoney() const { return m_moneyUnit != MoneyUnit::None; }
    /// Position among the dataset's fields; setting it moves the field.
    int index() const;
    void setIndex(int index);
    /// Position of the column in the dataset's structure (never changes).
    int column() const { return m_column; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    /// Width in characters; also an edit's maximum length. Strings start at their size.
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int width) { m_displayWidth = width; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    const GetTextHandler &onGetText() const { return m_onGetText; }
    void setOnGetText(GetTextHandler handler) { m_onGetText = std::move(handler); }
    /// Copies visibility, label, width, alignment, read-only and the handler.
    void assignDisplaySettings(const Field &source);

    bool isNull() const;
    /// The value in its held form (see FieldValue); an invalid QVariant is NULL.
    QVariant value() const;
    void setValue(const QVariant &value);
    void clear();

    QString asString() const;
    void setAsString(const QString &value);
    qint32 asInteger() const;
    void setAsInteger(qint32 value);
    qint64 asLargeInt() const;
    void setAsLargeInt(qint64 value);
    double asFloat() const;
    void setAsFloat(double value);
    Currency asCurrency() const;
    void setAsCurrency(Currency value);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &value);
    bool asBoolean() const;
    void setAsBoolean(bool value);
    /**
     * An amount however its column is declared: the Currency of a money (or
     * any ftCurrency) field, and for a whole-number field, an amount column
     * not declared as money, its value as whole hundredths (1234 is 12.34).
     */
    Currency asAmount() const;
    /// Writes an amount as asAmount() reads it; a whole-number field takes
    /// the hundredths, rounded halves away from zero.
    void setAsAmount(Currency value);

    /// The text an edit shows: the handler's text, else asString().
    QString text() const;
    /// The text a grid shows: the handler's text, else the value in the
    /// user's locale (dates and decimal separators); ftCurrency values with
    /// two decimals and grouped thousands, rounded halves away from zero.
    QString displayText() const;

    /// The value before the current row's pending change: the loaded value of
    /// a modified or deleted row, NULL for an inserted row.
    QVariant oldValue() const;
    /// The current value (the edit buffer while editing).
    QVariant newValue() const { return value(); }
    /// True when the pending change of the row gave this field a value other
    /// than its old one. An inserted row assigns every non-NULL field; a value
    /// set to NULL is assigned too.
    bool isAssigned() const;

    /**
     * Into a row being added, the stored cell of `from` without passing
     * through a value, as setValue(from.value()) would write it: a NULL (a
     * cell still NULL is left alone where nobody watches the dataset), a whole
     * number of the same type (integers, flags, money, dates and times) in its
     * stored encoding, or a text into a text field. False, and nothing
     * written, for any other pair: money from a whole number, or a value that
     * needs a conversion.
     */
    bool copyStoredCell(const Field &from);

private:
    /// The dataset is adding a row, which typed writes reach directly.
    bool inserting() const;
    /// Writes a cell of the row being inserted: straight into its column where no observer sees the
    /// write and the field takes it, else through the editor's checks and notices.
    bool writesUnseen() const;
    void writePendingWhole(qint64 stored);
    void writePendingReal(double value);
    void writePendingText(const QString &text);
    void writeFittedText(const QString &text);
    /// The column of the cursor's table this field writes, kept until the cursor stands in another table.
    Column &columnToWrite();
    /// The cell of a whole-number-stored column holding the current value,
    /// when it is in the rows rather than in an edit buffer; nullptr otherwise.
    const Column *storedCell(quint32 &slot) const;
    void write(QVariant held);
    /// A typed write in the held form, kept out of the way of the direct writes into a row being added.
    template <typename Value>
    void writeConverted(Value value, QVariant (*convert)(FieldType, Value, const QString &));

    DataSet &m_dataSet;
    int m_column;
    Column *m_writtenColumn = nullptr;
    quint64 m_writtenTable = 0; // the id of the table m_writtenColumn belongs to; 0 for none
    QString m_name;
    FieldType m_type;
    int m_size;
    bool m_required;
    MoneyUnit m_moneyUnit;
    bool m_visible = true;
    bool m_readOnly = false;
    QString m_displayLabel;
    int m_displayWidth;
    Qt::Alignment m_alignment;
    GetTextHandler m_onGetText;
};
