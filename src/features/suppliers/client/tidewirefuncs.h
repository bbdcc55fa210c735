#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "features/suppliers/client/tidewirerecords.h"
#include "util/registeredservice.h"

class SupplierXmlNode;
struct TPnrProvider;
struct TPnrRescard;
struct TPnrReservation;
struct TVendorInfo;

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

/// The text of the first element the path of child names ("COVERAGES/TCNCPOL") selects below `node`; empty when none.
QString SelectNodeText(const SupplierXmlNode &node, const QString &path);
/// The attribute's value; empty when there is no node or it has no such attribute.
QString GetNodeAttribute(const SupplierXmlNode *node, const QString &name);

/// Appends one segment running from the provider's start (date and time of day, departure city) to its end.
void AddProviderSegment(TPnrProvider &provider);
/**
 * The reservation's StartDate and EndDate from its providers: the earliest
 * set start (the first provider's start while none is set) and the latest
 * end; null when no provider has one.
 */
void SetDatesFromProviders(TPnrReservation &reservation);
/// An empty booking status takes the status when that is "Confirmed", "Quoted" or "Cancelled".
void FillBookingStatus(QString &bookingStatus, const QString &status);
/**
 * One passenger per item of a list of names ("LAST/FIRST;LAST/FIRST"):
 * items split at ",", ";" and blanks, a double-quoted item keeping its
 * blanks; the last name before the first "/", the first name after it (an
 * item without "/" is a first name only).
 */
void AddPassengersFromList(const QString &text, TPnrRescard &rescard);
/**
 * The vendor of a reservation taken from a supplier connection, by its code
 * at the provider (TidewireProv), through the registered resolver. True and
 * the reservation's VendorNo, VendorName and VendorCode set when one was
 * found; false and the reservation unchanged otherwise.
 */
bool MatchReservationVendor(TPnrReservation &reservation);
/// The generic provider's logon post of a login, every value URL-encoded (Misc as the agency code).
QString GetGenericLogonPost(const TidewireUserRec &login);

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
 * data too) without a question for an address starting "HTTPS:" (any case);
 * 2 client data only, without a question, for a trusted plain address marked
 * "*HTTP:"; otherwise the agent's answer to SecureSiteQuestion: 2 client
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

/**
 * Finds the vendor profile of a booking from a supplier connection (by the
 * vendor's code at the provider in VendorID and TidewireNo, narrowed by
 * ResType), asking the agent where the search does not decide. The client
 * registration installs the program's; false when nothing was found or the
 * agent cancelled.
 */
class TidewireVendorResolver : public RegisteredService<TidewireVendorResolver>
{
public:
    virtual ~TidewireVendorResolver() = default;
    virtual bool FindPNRVendor(TVendorInfo &info) = 0;
};
