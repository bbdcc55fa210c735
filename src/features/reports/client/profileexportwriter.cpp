/*
 * Writes the rows of an export query as delimited text lines in a chosen code page. Write first
 * has prepareColumns match each chosen column to its field and decide how its value is formed.
 * Then, for each row, passes decides whether it is exported, valueOf forms each value, and
 * appendMarketingSlots adds the marketing columns. Lines collect in a buffer that is encoded and
 * written in blocks. The prepared columns point at fields of the row set and read its current row,
 * so they are prepared again on each Write.
 */
#include "features/reports/client/profileexportwriter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "features/query/sql/tcollist.h"
#include "platform/ansicodepage.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringEncoder>

#include <exception>

using ExportColumnRefs::Kind;

namespace {

QString writerTr(const char *text)
{
    return QCoreApplication::translate("ProfileExportWriter", text);
}

/// Where the chosen columns start in each kind's statement (the hidden key columns come first).
int firstChosenColumn(Kind kind)
{
    // Fields count from 0, so a general export has its chosen columns from index 2 on. Index 1 is
    // the key that appendMarketingSlots hands to the marketing lookup. These numbers must change
    // together with the statements.
    switch (kind) {
    case Kind::General:
        return 2;
    case Kind::Traveler:
        return 0;
    case Kind::Cards:
        return 1;
    case Kind::Marketing:
        return 5;
    }
    return 0;
}

// The order is that of the seasonal fields in the row, starting at SecAddrInd. The index constants
// below rely on it as well.
constexpr const char *SeasonalColumns[] = {"ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "COUNTRY", "APTSUITE"};
constexpr int SeasonalAddress1 = 0, SeasonalCity = 2, SeasonalState = 3, SeasonalZip = 4;
constexpr int SeasonalColumnCount = int(std::size(SeasonalColumns));

/// The hidden column of the primary traveler's communication that stands in for a chosen field.
const char *travelerCommSuffix(const QString &field)
{
    for (const auto &[column, suffix] : {std::pair{"COMMNO", "COMMNO"}, std::pair{"DESCRIPTION", "DESC"},
                                         std::pair{"COMMVALUE", "ENTRY"}, std::pair{"PERMITMARKET", "PM"},
                                         std::pair{"ISPRIMARY", "PRIM"}, std::pair{"ISVALID", "VALID"}}) {
        if (field == QLatin1String(column))
            return suffix;
    }
    return nullptr;
}

const QStringList &airClassTexts()
{
    // A text's position is the code found in the field, so the order is fixed. The list is built
    // on first use and keeps the language of that moment; the two lists below work the same way.
    static const QStringList texts{writerTr("No Preference"), writerTr("First Class"), writerTr("Business Class"),
                                   writerTr("Economy")};
    return texts;
}

const QStringList &airSeatTexts()
{
    static const QStringList texts{writerTr("No Preference"), writerTr("Aisle"), writerTr("Window")};
    return texts;
}

const QStringList &carTypeTexts()
{
    static const QStringList texts{writerTr("No Preference"), writerTr("Sub Compact"), writerTr("Compact"),
                                   writerTr("Mid-Size"),      writerTr("Full-Size"),   writerTr("Mini-Van"),
                                   writerTr("Luxury"),        writerTr("Utility Vehicle")};
    return texts;
}

bool blank(const Field *field)
{
    // A column missing from the statement counts as blank, so a row is held back rather than
    // exported unchecked.
    return !field || field->asString().trimmed().isEmpty();
}

} // namespace

// --- ExportCodePage ------------------------------------------------------------

ExportCodePage::ExportCodePage(const QString &name)
    : m_name(name)
    , m_windows1252(name.compare(DefaultName(), Qt::CaseInsensitive) == 0
                    || name.compare(QLatin1String("CP1252"), Qt::CaseInsensitive) == 0)
{
    // An unknown name fails here, when the writer's settings are made, and not halfway through a
    // file.
    if (!m_windows1252 && !QStringEncoder(name.toLatin1().constData()).isValid())
        throw Exception(writerTr("Unknown code page %1").arg(name));
}

QByteArray ExportCodePage::Encode(QStringView text, int &unmappable) const
{
    // Question marks already in the text are subtracted from the count: in Windows-1252, text with
    // one "?" and one character the page lacks yields two "?" bytes and adds 1.
    QByteArray bytes;
    if (m_windows1252) {
        bytes = toWindows1252(text);
    } else {
        // A new encoder for each block carries no state over. That works because Write passes
        // blocks that end with a line, so no surrogate pair is split between two of them.
        QStringEncoder encoder(m_name.toLatin1().constData());
        bytes = encoder.encode(text);
    }
    // Each character the code page lacks came out as one "?".
    unmappable += int(bytes.count('?') - text.count(u'?'));
    return bytes;
}

// --- ProfileExportWriter -------------------------------------------------------

struct ProfileExportWriter::Column
{
    // The rule is chosen once per column in prepareColumns, which spares valueOf from comparing
    // names for every row.
    enum class Rule { Plain, ProfileType, Segment, CardNumber, Birthday, Age, AirClass, AirSeats, CarType };

    // Borrowed from the row set, not owned; it shows the value of whichever row is current.
    const Field *field = nullptr;
    Rule rule = Rule::Plain;
    /// The seasonal address's column of the same name; -1 for none.
    int seasonalIndex = -1;
    /// The profile's own entry and the primary traveler's field that stands in when it is empty.
    const Field *ownEntry = nullptr;
    // This field only decides whether the traveler has an entry; the value exported comes from the
    // next one. For a DESCRIPTION column the test looks at the entry and the output is the
    // description.
    const Field *travelerEntry = nullptr;
    const Field *travelerValue = nullptr;
};

ProfileExportWriter::ProfileExportWriter(DataSet &rows, ExportColumns columns, ProfileExportOptions options,
                                         ProfileExportLookups lookups, QList<ExportMarketingCategory> categories)
    : m_rows(rows)
    , m_columns(std::move(columns))
    , m_options(std::move(options))
    , m_lookups(std::move(lookups))
    , m_categories(std::move(categories))
{
    // The marketing lookup takes its key from field 1, which is a hidden key only in the general
    // statement, so other kinds drop the marketing columns.
    if (m_options.kind != Kind::General)
        m_options.includeMarketing = false;
}

// Defined here because the type Column is complete only in this source file.
ProfileExportWriter::~ProfileExportWriter() = default;

QString ProfileExportWriter::HeaderName(const TColItem &column)
{
    // The traveler link of a card gets a fixed table prefix with a translated name; other columns
    // use their display text.
    if (column.TableName.compare(QLatin1String("CC"), Qt::CaseInsensitive) == 0
        && column.FieldName.compare(QLatin1String("PASSENGER_LINKNO"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PASSENGER.") + writerTr("Traveler No");
    return column.DisplayText;
}

QString ProfileExportWriter::hiddenText(const char *name) const
{
    // A missing column reads as empty text, so a missing permission column fails the comparison
    // with "Y".
    const Field *field = m_rows.findField(QLatin1String(name));
    return field ? field->asString() : QString();
}

void ProfileExportWriter::prepareColumns()
{
    m_prepared.clear();
    const int first = firstChosenColumn(m_options.kind);
    // Chosen columns are found by position, so a short statement would shift or overrun them.
    // Three card columns need at least 4 fields.
    if (m_rows.fieldCount() < first + int(m_columns.size()))
        throw Exception(writerTr("The export's statement does not hold its columns."));
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const TColItem &item = *m_columns.at(i);
        const QString field = item.FieldName.toUpper();
        Column column;
        column.field = &m_rows.field(first + int(i));
        using Rule = Column::Rule;
        // Traveler exports use only the rules of this branch. The continue below keeps them from
        // the segment, card and seasonal handling, which belongs to other kinds.
        if (m_options.kind == Kind::Traveler) {
            if (item.TableName == u"PASSENGER") {
                column.rule = field == u"BIRTHMDYMONTH" ? Rule::Birthday
                    : field == u"BIRTHMDYYEAR"          ? Rule::Age
                    : field == u"AIRCLASS"              ? Rule::AirClass
                    : field == u"AIRSEATS"              ? Rule::AirSeats
                    : field == u"CARTYPE"               ? Rule::CarType
                                                        : Rule::Plain;
            }
            m_prepared.append(column);
            continue;
        }
        if (field == u"PROFILETYPE_LINKCODE")
            column.rule = Rule::ProfileType;
        else if (field == u"SEG_LINKNO1" || field == u"SEG_LINKNO2")
            column.rule = Rule::Segment;
        else if (m_options.kind == Kind::Cards && field == u"CCNUMBER")
            column.rule = Rule::CardNumber;
        if (m_options.kind == Kind::General && m_options.general.SecAddr && item.TableName == u"ADDRESS") {
            // With SecAddrInd at 20, the ZIP column gets index 24. A negative SecAddrInd does no
            // harm here, as seasonalInUse then answers false and valueOf leaves the index alone.
            for (int s = 0; s < SeasonalColumnCount; ++s) {
                if (field == QLatin1String(SeasonalColumns[s]))
                    column.seasonalIndex = m_options.general.SecAddrInd + s;
            }
        }
        if (m_options.kind == Kind::General) {
            const ExportColumnRefs::CommKind *comm = ExportColumnRefs::CommKindOf(item.TableName, Kind::General);
            const char *suffix = comm ? travelerCommSuffix(field) : nullptr;
            if (suffix) {
                const QString letter = QLatin1String(comm->letter);
                column.ownEntry = m_rows.findField(QStringLiteral("NOHIDDEN_%1_ENTRY").arg(letter));
                column.travelerEntry = m_rows.findField(QStringLiteral("NOHIDDEN_P%1_ENTRY").arg(letter));
                column.travelerValue =
                    m_rows.findField(QStringLiteral("NOHIDDEN_P%1_%2").arg(letter, QLatin1String(suffix)));
            }
        }
        m_prepared.append(column);
    }
}

bool ProfileExportWriter::seasonalInUse() const
{
    if (!m_options.general.SecAddr || m_options.general.SecAddrInd < 0)
        return false;
    // One filled seasonal field is enough to put the whole seasonal address in use, so its empty
    // fields are exported empty instead of being mixed with the main address.
    QString joined;
    for (int s = 0; s < SeasonalColumnCount; ++s)
        joined += m_rows.field(m_options.general.SecAddrInd + s).asString();
    return !joined.trimmed().isEmpty();
}

// The seasonal flag must be the one later given to valueOf, so that the address checked is the
// address written.
bool ProfileExportWriter::passes(bool seasonal) const
{
    const auto hidden = [this](const char *name) { return m_rows.findField(QLatin1String(name)); };
    switch (m_options.kind) {
    case Kind::General: {
        if (m_options.cleanAddressOnly) {
            const QString name = hiddenText("NOHIDDEN1").trimmed();
            // A lone "/" counts as no name.
            if (name.isEmpty() || name == u"/")
                return false;
            if (seasonal) {
                const int at = m_options.general.SecAddrInd;
                // Only these four parts are required; the second address line, the country and the
                // apartment may be empty.
                for (int s : {SeasonalAddress1, SeasonalCity, SeasonalState, SeasonalZip}) {
                    if (blank(&m_rows.field(at + s)))
                        return false;
                }
            } else {
                for (const char *name : {"NOHIDDEN_ADDRESS1", "NOHIDDEN_CITY", "NOHIDDEN_STATE", "NOHIDDEN_ZIP"}) {
                    if (blank(hidden(name)))
                        return false;
                }
            }
        }
        if (m_options.permitMarketOnly) {
            // The permission belongs to the address in use, and anything but an exact "Y" refuses
            // the row.
            const QString permit = seasonal ? hiddenText("SECADDPERMITMARKET") : hiddenText("NOHIDDEN_PERMITMARKET");
            if (permit != u"Y")
                return false;
        }
        return true;
    }
    case Kind::Traveler: {
        if (m_options.cleanAddressOnly) {
            for (const char *name : {"NOHIDDEN_ADDRESS1", "NOHIDDEN_CITY", "NOHIDDEN_STATE", "NOHIDDEN_ZIP"}) {
                if (blank(hidden(name)))
                    return false;
            }
        }
        if (m_options.permitMarketOnly) {
            const Field *address = hidden("NOHIDDEN_ADDRESS_LINKNO");
            const bool noAddress = !address || address->isNull();
            // A traveler without a linked address has no permission to ask about and passes,
            // unless the address check above has already refused the row.
            if (!noAddress && hiddenText("NOHIDDEN_PERMITMARKET") != u"Y")
                return false;
        }
        return true;
    }
    // The address and permission options have no effect on card and marketing exports.
    case Kind::Cards:
    case Kind::Marketing:
        return true;
    }
    return true;
}

QString ProfileExportWriter::valueOf(const Column &column, bool seasonal) const
{
    using Rule = Column::Rule;
    if (seasonal && column.seasonalIndex >= 0)
        return m_rows.field(column.seasonalIndex).asString();
    if (column.ownEntry && column.travelerEntry && column.travelerValue && column.ownEntry->asString().isEmpty()
        && !column.travelerEntry->asString().isEmpty())
        return column.travelerValue->asString();
    const Field &field = *column.field;
    const auto preference = [&field](const QStringList &texts) {
        bool ok = false;
        const int index = field.asString().toInt(&ok);
        // Text that is not a number, or a code outside the list, gives an empty value: for seats
        // "2" gives "Window" and "3" gives nothing.
        return ok && index >= 0 && index < texts.size() ? texts.at(index) : QString();
    };
    switch (column.rule) {
    case Rule::Plain:
        return field.asString();
    case Rule::ProfileType: {
        const QString code = field.asString();
        // The code "I" is exported as "L"; other codes go out unchanged.
        return code == u"I" ? QStringLiteral("L") : code;
    }
    case Rule::Segment: {
        if (field.isNull() || field.asString().isEmpty())
            return {};
        const QString name = m_lookups.segmentName ? m_lookups.segmentName(field.value().toLongLong()) : QString();
        // Segment 12 named "Gold" is written as "[12]  Gold", with two spaces. A number without a
        // name is left empty.
        return name.isEmpty() ? QString() : u'[' + field.asString() + QStringLiteral("]  ") + name;
    }
    case Rule::CardNumber: {
        // The number is not read from the chosen column but obtained by the lookup from this
        // hidden field. The lookup is also told whether the card type link is "0".
        const Field *encrypted = m_rows.findField(QStringLiteral("NUMBERENCRYPT_NOHIDDEN"));
        if (!encrypted || encrypted->isNull() || !m_lookups.cardNumber)
            return {};
        return m_lookups.cardNumber(*encrypted, hiddenText("CARDTYPE_LINKNO_NOHIDDEN") == u"0");
    }
    case Rule::Birthday:
    case Rule::Age: {
        const auto parts = BirthDateEncodingFuncs::ReadBirthDateParts(
            [this](const QString &name) {
                const Field *part = m_rows.findField(name);
                // Missing and null parts are passed on as an invalid variant, so a partly known
                // birth date can still be read.
                return part && !part->isNull() ? part->value() : QVariant();
            },
            QStringLiteral("_NOHIDDEN"));
        if (column.rule == Rule::Birthday)
            return BirthDateEncodingFuncs::PartialBirthDateText(parts);
        const int age = BirthDateEncodingFuncs::AgeOf(parts);
        // A negative age means that none could be worked out, and the value stays empty.
        return age < 0 ? QString() : QString::number(age);
    }
    case Rule::AirClass:
        return preference(airClassTexts());
    case Rule::AirSeats:
        return preference(airSeatTexts());
    case Rule::CarType:
        return preference(carTypeTexts());
    }
    return field.asString();
}

void ProfileExportWriter::appendValue(QString &line, const QString &value) const
{
    // Comma files quote as the grid's export does; tab files take every value as it is.
    if (m_options.delimiter == u',')
        StringFuncs::AppendDelimitedField(line, value, m_options.delimiter, false);
    else
        line += value;
}

void ProfileExportWriter::appendMarketingSlots(QString &line) const
{
    // There is one slot for each category, in the order of the header. Empty slots are written
    // too, since leaving one out would shift the columns after it.
    QStringList slotTexts(m_categories.size());
    const QChar separator = m_options.caretSeparator ? u'^' : u';';
    const QList<ExportMarketingCode> codes =
        m_lookups.marketingCodes ? m_lookups.marketingCodes(m_rows.field(1).value().toLongLong())
                                 : QList<ExportMarketingCode>();
    for (const ExportMarketingCode &code : codes) {
        // The loop goes on after a match, so a category listed twice gets the code in both slots.
        // With a tab delimiter, codes A and B in the first of two categories add a tab, "A;B" and
        // another tab.
        for (qsizetype c = 0; c < m_categories.size(); ++c) {
            if (m_categories.at(c).categoryNo != code.categoryNo)
                continue;
            QString &slot = slotTexts[c];
            if (!slot.isEmpty())
                slot += separator;
            slot += m_options.partnerIdFormat ? code.mergeCode : code.codeValue;
        }
    }
    for (const QString &slot : std::as_const(slotTexts)) {
        line += m_options.delimiter;
        appendValue(line, slot);
    }
}

ProfileExportWriter::Result ProfileExportWriter::Write(QIODevice &out, const std::function<bool(int)> &progress)
{
    // This stands before the try block, so a statement that does not fit throws before a byte is
    // written.
    prepareColumns();
    Result result;
    constexpr qsizetype BlockLength = 32 * 1024;
    QString text;
    text.reserve(BlockLength + 1024);
    const auto writeBlock = [&] {
        const QByteArray bytes = m_codePage.Encode(text, result.unmappable);
        // Emptied before the write is checked, so the final writeBlock does not send a failed
        // block again. Unlike clear(), resize(0) keeps the reserved memory.
        text.resize(0);
        // A full disk must not pass for a finished export.
        if (out.write(bytes) != bytes.size())
            throw Exception(writerTr("Unable to write the export file: ") + out.errorString());
    };
    const auto endLine = [&] {
        text += QStringLiteral("\r\n");
        // The size is tested only at the end of a line, so a block holds whole lines and may
        // exceed the limit by part of its last one.
        if (text.size() >= BlockLength)
            writeBlock();
    };

    // The lines made before a failure stay in the file.
    std::exception_ptr failure;
    qsizetype lineStart = 0;
    try {
        if (m_options.includeNames) {
            for (qsizetype c = 0; c < m_columns.size(); ++c) {
                if (c > 0)
                    text += m_options.delimiter;
                text += HeaderName(*m_columns.at(c));
            }
            if (m_options.includeMarketing) {
                for (const ExportMarketingCategory &category : std::as_const(m_categories))
                    text += m_options.delimiter + category.description.toUpper();
            }
            endLine();
        }
        for (m_rows.first(); !m_rows.eof(); m_rows.next()) {
            ++result.read;
            // Remembers where this row begins in the buffer, so that a failure can cut it off
            // again.
            lineStart = text.size();
            // Decided anew for each row, as one profile may have a seasonal address and the next
            // none.
            const bool seasonal = m_options.kind == Kind::General && seasonalInUse();
            if (passes(seasonal)) {
                for (qsizetype c = 0; c < m_prepared.size(); ++c) {
                    if (c > 0)
                        text += m_options.delimiter;
                    appendValue(text, valueOf(m_prepared.at(c), seasonal));
                }
                if (m_options.includeMarketing)
                    appendMarketingSlots(text);
                endLine();
                ++result.written;
            }
            // Called for skipped rows as well, with the number of lines written so far. A row
            // already added when the answer is false stays in the file.
            if (progress && !progress(result.written)) {
                result.cancelled = true;
                break;
            }
        }
    } catch (...) {
        failure = std::current_exception();
        // If a value throws midway, the half-built row goes and the lines before it remain. After
        // a block was written, lineStart may lie beyond the end of the buffer, where truncate
        // changes nothing.
        text.truncate(lineStart);
    }
    // Runs after success, cancellation and failure alike, so the buffered lines reach the file
    // before the failure is thrown on.
    writeBlock();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}
