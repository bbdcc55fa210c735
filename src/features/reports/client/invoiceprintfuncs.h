#pragma once

#include "features/accounting/client/reportcaptions.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

class DataSet;
class TResInvSettings;

/// An agent's texts as the document's agent captions print them.
using AgentRec = ReportAgentRec;

/// The invoice a document prints: issue date, number, remarks, type, group and the agency's tax number.
struct InvoiceRec
{
    QDateTime IssueDate;
    QString InvoiceNumber;
    QString ItinInvRemarks;
    QString InvType;
    QString InvGroup;
    QString Misc1;
};

/**
 * The routines the invoice, receipt and itinerary documents share: caption values of page
 * headers and footers, person names and address blocks, case, money, dates and durations,
 * travel categories and their pictures, and the temporary files documents pass through.
 * Texts of a language (1 English, 2 French, 3 Spanish) come from the invoice caption table.
 * A caption routine sets `value` and answers true only for its own captions.
 */
namespace InvoicePrintFuncs {

// --- caption values --------------------------------------------------------------------
/// The branch captions ("Branch Name", ...) from the current row of `branch`.
bool GetBranchCaptionValue(const DataSet &branch, const QString &caption, QString &value);
/// "Page No.", "Date/Time", "Agent" and "Report Title".
bool GetHeaderCaptionValue(int pageNo, const QString &reportTitle, const QString &agentName, const QString &caption,
                           QString &value);
/**
 * The client, invoice and agent captions: the current row of `profile`, the res card's bill-to
 * and ship-to (`rescard` may be null), the invoice, the three agents, the overrides of the two
 * addresses and the invoice-type text; then the agent captions.
 */
bool GetInvoiceCaptionValue(const DataSet &profile, const DataSet *rescard, const QString &caption, QString &value,
                            const InvoiceRec &invoice, const AgentRec &invoiceAgent, const AgentRec &loginAgent,
                            const AgentRec &rescardAgent, const QString &shipToOverride, const QString &billToOverride,
                            const QString &invoiceTypeText);
bool GetReceiptCaptionValue(const QString &agencyABN, const QString &billTo, const QString &shipTo,
                            const QString &userLoginName, const QString &caption, QString &value);
bool GetAgentCaptionValue(const AgentRec &rescardAgent, const AgentRec &loginAgent, const QString &caption,
                          QString &value);
/// The current row of `rows` as texts by column name.
ProfileCaptionRow RowTexts(const DataSet &rows);

// --- names ---------------------------------------------------------------------------
QString BuildPersonName(const QString &title, const QString &first, const QString &middle, const QString &last);
void SplitPersonName(const QString &text, QString &title, QString &first, QString &middle, QString &last);
void TakeSalutation(QString &text, QString &salutation);
bool IsSalutation(const QString &word);
void SplitOffToken(const QString &separator, QString &text, QString &head);

// --- address -------------------------------------------------------------------------
/// The company (corporate "C"), the person, the additional name (leisure "I"), then the address lines.
QStringList BuildAddressBlock(const QString &profileType, const QString &companyName, const QString &personName,
                              const QString &additionalName, const QString &address1, const QString &address2,
                              const QString &aptSuite, const QString &city, const QString &state, const QString &zip,
                              const QString &country);
void AddAddressLines(QStringList &lines, const QString &address1, const QString &address2, const QString &aptSuite,
                     const QString &city, const QString &state, const QString &zip, const QString &country);

// --- case ----------------------------------------------------------------------------
/// StringFuncs::ProperCase: the documents case names and places as the importers do.
QString ProperCase(const QString &text);
QString TitleCaseIfUpperCase(const QString &text);

// --- money ---------------------------------------------------------------------------
QString GetMoneyFormat();
/// Hundredths as "#,##0.00" in the user's locale.
QString FormatCentsAmount(qint64 amount);
/// Empty for zero or less, else FormatCentsAmount.
QString FormatPositiveCents(qint64 amount);
/// An amount as the document prints it with its currency sign: the sign, a blank and the money; a blank sign adds nothing.
QString SignedMoney(const QString &sign, const QString &money);
/// `value` grouped with exactly `decimals` decimals (rates and converted amounts, never stored money).
QString FormatMoneyDecimals(int decimals, double value);

// --- dates and times -----------------------------------------------------------------
QString FormatDateOnly(const QDateTime &moment);
QString FormatTimeOrBlank(bool hide, const QDateTime &moment);
QString FormatTimeIfSet(const QDateTime &moment);
QString GetDayOfWeekAbbrev(const QDate &date);
QString GetDayName(int language, const QDate &date);
QString FormatDayMonth(int language, const QDate &date);
/// "2:30" as "2 hours and 30 minutes" in `language`; empty for "", ":" and "00:00".
QString FormatDurationText(const QString &text, int language);

// --- travel categories ---------------------------------------------------------------
QString GetTravelTypeKey(int category);
bool IsLineItemPrinted(int category, const TResInvSettings &settings);
bool IsSegmentCategory(int category);
QString GetReservationStatusText(int status);
/// The 50 × 50 picture of a travel category; a null image for a category without one.
QImage GetTravelTypeImage(int category);
QString GetDurationCaption(int category, int language);
QString GetDaysCaption(int category, int language);
QString GetUnitsCaption(int category, int language);
QString GetTravelersCaption(int language);
QString GetCountCaption(int kind, int category, int language);
QString PickByIndex(int index, const QString &a, const QString &b, const QString &c);

// --- temporary files and folders -----------------------------------------------------
/// `path` with a trailing "/" unless empty or already ending in one.
QString AddTrailingBackslash(const QString &path);
void DeleteFileIfExists(const QString &fileName);
/// A new sub-folder of the private folder named from `prefix`, made exclusively; empty after 20 clashes.
QString CreateUniqueTempSubFolder(const QString &prefix);
/// folder + name + k + extension for the smallest k from 1 naming no file ("logo.bmp" → "logo1.bmp").
QString GetNextNumberedFileName(const QString &fileName);
QString GetTempCopyFileName(const QString &fileName);
QString GetTempZipFileName();
bool CopyFileByStream(const QString &source, const QString &dest);
bool MoveFileSafe(const QString &source, const QString &dest, bool raiseOnError);
void UnzipInPlace(const QString &zipFileName);

} // namespace InvoicePrintFuncs

/// Zip archives of one entry held in streams, blob fields and files.
namespace ZipUtils {

QByteArray ZipStream(const QByteArray &data, const QString &entryName);
/// The bytes of entry `entryName`; raises when the archive lacks it.
QByteArray UnzipStream(const QByteArray &archive, const QString &entryName);
/// Extracts every entry into `folder`; answers the folder followed by the first entry's name.
QString ExtractAllFromZip(const QString &zipFileName, const QString &folder);
/// The text zipped in blob field `fieldName` (an entry named after the field); empty for NULL.
QString GetZippedBlobText(const DataSet &rows, const QString &fieldName);
void SetZippedBlobText(DataSet &rows, const QString &fieldName, const QString &value);

} // namespace ZipUtils
