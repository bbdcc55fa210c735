#pragma once

#include "features/reports/server/exportcolumnrefs.h"
#include "features/reports/server/tdmfileexportserver.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class DataSet;
class Field;
class QIODevice;

/**
 * The 8-bit code page an export file is written in: "Windows-1252" (the
 * default, our own table) or any name the platform's converters know
 * ("ISO-8859-1" ...). A character the code page cannot hold becomes "?", and
 * the encoder counts them.
 */
class ExportCodePage
{
public:
    /// Raises "Unknown code page <name>" for a name no converter knows.
    explicit ExportCodePage(const QString &name = DefaultName());
    static QString DefaultName() { return QStringLiteral("Windows-1252"); }

    const QString &Name() const { return m_name; }
    /// The bytes of `text`; adds to `unmappable` the characters written as "?".
    QByteArray Encode(QStringView text, int &unmappable) const;

private:
    QString m_name;
    bool m_windows1252 = true;
};

/// A marketing code of one profile, as the export's marketing slots read it.
struct ExportMarketingCode
{
    qint64 categoryNo = 0;
    QString codeValue;
    QString mergeCode;
};

/// What the writer looks up outside the rows.
struct ProfileExportLookups
{
    /// The written text of a card's enciphered number; empty without one.
    std::function<QString(const Field &encrypted, bool creditCard)> cardNumber;
    /// The checked codes of a profile, in the order of its marketing rows.
    std::function<QList<ExportMarketingCode>(qint64 profileNo)> marketingCodes;
    /// The name of partner segment `number`; empty when none has it.
    std::function<QString(qint64 number)> segmentName;
};

/// The choices of one export that decide its lines.
struct ProfileExportOptions
{
    ExportColumnRefs::Kind kind = ExportColumnRefs::Kind::General;
    QChar delimiter = u'\t';
    bool includeNames = true;
    /// General kind: a slot per marketing category after the columns.
    bool includeMarketing = false;
    bool caretSeparator = true;
    bool partnerIdFormat = false;
    /// General and traveler kinds: only rows with a complete address (the statement read it hidden).
    bool cleanAddressOnly = false;
    /// General and traveler kinds: only addresses whose owner permits marketing.
    bool permitMarketOnly = false;
    /// What the general statement holds beside the chosen columns.
    ProfGenExport general;
};

/// A marketing category of the slots: its number and the header's name.
struct ExportMarketingCategory
{
    qint64 categoryNo = 0;
    QString description;
};

/**
 * Writes the rows of a profile export statement (TdmFileExportServer) to a
 * delimited file: the header line, then a line per row that passes the
 * kind's filters, each value as the export words it (seasonal address,
 * primary traveler's communications, "L" for leisure, segment names, card
 * masks, traveler preferences), CR LF line ends, in the chosen code page
 * without a byte-order mark. Comma files quote like the grid export; tab
 * files write values as they are. Lines are gathered and written in blocks;
 * what was written stays when the run is stopped or fails.
 */
class ProfileExportWriter
{
public:
    struct Result
    {
        int read = 0;
        int written = 0;
        /// Characters written as "?" because the code page lacks them.
        int unmappable = 0;
        bool cancelled = false;
        int skipped() const { return read - written; }
    };

    ProfileExportWriter(DataSet &rows, ExportColumns columns, ProfileExportOptions options,
                        ProfileExportLookups lookups, QList<ExportMarketingCategory> categories = {});
    ~ProfileExportWriter();

    void SetCodePage(const ExportCodePage &codePage) { m_codePage = codePage; }

    /// The header's name of `column`: its caption, the card's traveler link as "PASSENGER.Traveler No".
    static QString HeaderName(const TColItem &column);

    /**
     * Writes every row from the first; `progress` is told the written count
     * after each row read and answers false to stop after it.
     */
    Result Write(QIODevice &out, const std::function<bool(int written)> &progress = {});

private:
    struct Column;
    void prepareColumns();
    bool passes(bool seasonal) const;
    bool seasonalInUse() const;
    QString valueOf(const Column &column, bool seasonal) const;
    void appendValue(QString &line, const QString &value) const;
    void appendMarketingSlots(QString &line) const;
    QString hiddenText(const char *name) const;

    DataSet &m_rows;
    ExportColumns m_columns;
    ProfileExportOptions m_options;
    ProfileExportLookups m_lookups;
    QList<ExportMarketingCategory> m_categories;
    ExportCodePage m_codePage;
    QList<Column> m_prepared;
};
