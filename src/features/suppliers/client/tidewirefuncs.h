#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "features/suppliers/client/tidewirerecords.h"
#include "util/registeredservice.h"

/**
 * Small routines every supplier converter shares: the value parsers of the
 * supplier XML forms (none raises: unreadable input gives its default), the
 * text cutters used on pages and escaped XML, the code texts of profile travel
 * preferences and the URL encoding of form posts.
 */
namespace TidewireFuncs {

/**
 * An amount or rate text in whole hundredths: "$" and "," are ignored; a
 * whole number is taken as it is (negatives too); a decimal one, read with a
 * decimal point whatever the locale, counts only above 0 and is rounded to
 * the nearest hundredth, halves to the even neighbour; anything else is 0.
 */
qint64 AmountToCents(const QString &text);
/// "MMDDYYYY", "DDMMYYYY" and "DDMMYY" (year 2000 + YY) texts; a null date when empty or invalid.
QDate MMDDYYYYToDate(const QString &text);
QDate DDMMYYYYToDate(const QString &text);
QDate DDMMYYToDate(const QString &text);
/// The number of a text of digits; 0 when empty or invalid.
int TextToInt(const QString &text);
/// `date` plus the "HHMM" of `text`; an empty text keeps the date, an invalid one gives a null value.
QDateTime AddHHMMTime(const QString &text, const QDateTime &date);

/// Every occurrence of `search` (case-sensitive) replaced, left to right; an empty search changes nothing.
QString ReplaceAll(const QString &text, const QString &search, const QString &replacement);
/// Without "&lt;SUP&gt;" and "&lt;/SUP&gt;", "&amp;" written "and" (any case).
QString CleanRemarks(const QString &text);
/// The lines from the first holding `name` through the first holding "/" + `name`, joined without breaks.
QString ExtractSection(const QString &text, const QString &name);
/**
 * Unescapes `text` ("&#13;&#10;" removed; "&quot;", "&lt;", "&gt;", then
 * "&amp;"; the registered sign removed) and cuts it to the first element
 * `tag`; without its closing tag the text is cut to the closing tag's length
 * less one.
 */
QString UnescapeAndCut(const QString &text, const QString &tag);
/**
 * The lines from the first holding <TAG> through the first holding </TAG>
 * (any case), joined without breaks and cut to the element; without a closing
 * line everything from the opening line. `marked` tells whether an examined
 * line holds "GETTIDEWIREXML".
 */
QString ExtractTagLines(const QString &text, const QString &tag, bool &marked);

/// Text for an URL-encoded form post: letters, digits and !$'()*-.@_ kept, a blank "+", the rest %XX of UTF-8.
QString URLEncode(const QString &text);

/// The texts of profile travel preference codes; empty for any other code.
QString CabinClassText(int code);
QString SeatTypeText(int code);
QString SpecialMealText(int code);
QString CarSizeText(int code);
QString EscortedText(int code);
QString SmokingText(const QString &code);

/**
 * Keeps a copy of a received booking text in the "Tidewire" folder of
 * `documentsFolder` (the program's documents folder) when that folder exists,
 * as "twXML" + the local time "MMddHHmmsszzz" + ".xml", readable by its owner
 * only; answers the file's path, empty when nothing was written. Errors are
 * swallowed; the folder is never created.
 */
QString SaveBookingXmlCopy(const QString &text, const QString &documentsFolder);
QString SaveBookingXmlCopy(const QString &text);

/**
 * What may be posted to a provider's site: 1 everything (logins and payment
 * data too) without a question for an address starting "HTTPS:" or "*HTTP:"
 * (any case); otherwise the agent's answer to SecureSiteQuestion: 2 client
 * data without logins or payment data, 1 everything, 0 nothing. Without a
 * registered question nothing is posted.
 */
int CheckSecureProvider(const TWProviderRec &LP);

} // namespace TidewireFuncs

/// Asks the agent what may go to a provider whose address is not secure (the session windows register it).
class SecureSiteQuestion : public RegisteredService<SecureSiteQuestion>
{
public:
    virtual ~SecureSiteQuestion() = default;
    /// 2, 1 or 0 as CheckSecureProvider answers; `offerPassAll`: everything may be chosen (file-exchange providers).
    virtual int Ask(const TWProviderRec &LP, bool offerPassAll) = 0;
};
