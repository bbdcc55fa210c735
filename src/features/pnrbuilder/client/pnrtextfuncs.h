#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TKSEnvironment;

/**
 * Text routines that make profile data acceptable to a reservation system
 * and join entry lines into transmissions. GDS codes are the positions of the
 * builder's system list: 0 Amadeus (and Vivaru in its edition), 1 Apollo,
 * 2 Galileo, 3 Teskar, 4 Worldspan.
 */
namespace PNRTextFuncs {

/// "," "!" "?" "-" and '"' become a blank, "." and "'" vanish, "#" " NO ", "&" " AND "; no two blanks stay in a row.
QString CleanPunctuation(const QString &text);
/// As CleanPunctuation, with "-" kept (postal codes).
QString CleanPunctuationKeepDash(const QString &text);
QString DigitsOnly(const QString &text);

/// With `translate`: "@" becomes `symbol`, "_" "--" (codes 1, 2), "==" (3) or "@U@" (4).
QString TranslateEmail(const QString &text, const QString &symbol, bool translate, int code);
/// With `translate`: "@" becomes "//", "_" "..", and "-" "./" for codes 0 and 3.
QString TranslateEmailSlashes(const QString &text, bool translate, int code);

/// A traveler's age from a "YYYYMMDD" birth text; nothing is set for a text that is no such date.
struct TravelerAge
{
    bool isChild = false;
    bool isInfant = false;
    QDate birthDate;
    /// Whole years, at least two digits.
    QString yearsText;
    /// The whole age in months, at least two digits.
    QString monthsText;
};
TravelerAge GetTravelerAge(const QString &birthText, const QDate &today = QDate::currentDate());

/// The end-item character of a GDS code: ";" "+" "+" "§" "#"; empty for another code.
QString EndItemChar(int code);
/// "DDMMMYYYY" for Amadeus, "DDMMMYY" for codes 1 to 4.
QString EntryDateFormat(int code);
/**
 * Whether the entries of the system at list position `position` go through
 * the clipboard: Worldspan (4) always; positions 0 to 3 when the workstation
 * choice is "1", or when it is "0" and the system's USECLIPBOARD is "T".
 */
bool UseClipboard(int position, const QString &useClipboardSetting, const QString &workstationChoice);
/// The workstation's clipboard choice for list positions 0 to 3 (UseClipAm, UseClipAp, UseClipGl, UseClipTk).
QString WorkstationClipboardChoice(const TKSEnvironment &environment, int position);

/// Trims the lines, drops empty ones and lone separators; every line but the last ends with `separator`.
void JoinEntryLines(const QString &separator, QStringList &lines);
/**
 * As JoinEntryLines, then breaks the chain wherever one would hold more than
 * `limit` separators: each chain of lines ending with the separator is one
 * transmission.
 */
void JoinEntryLinesLimited(QChar separator, QStringList &lines, int limit);
void RemoveBlankLines(QStringList &lines);

/// Puts `text` on the system clipboard.
void CopyTextToClipboard(const QString &text);
/**
 * `lines` in portions for a system that takes fewer than `maxLength` characters at a time, each line ending
 * in CR LF. A portion closed early loses its last line's final character (its end-item character).
 */
QStringList ClipboardChunks(const QStringList &lines, int maxLength);
/// Amadeus portions: lines holding ";" gather up to the next line without one, which ends the portion.
QStringList AmadeusClipboardGroups(const QStringList &lines);

} // namespace PNRTextFuncs
