#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * Free routines of the XML import: Base64 text coding (long texts of the
 * import document arrive Base64-encoded), the scrambled password form of old
 * import settings files, comparable version texts, look-ups in name=value
 * lists, the date readers of the import document and the search for the
 * document in its folder.
 *
 * Texts handed to the Base64 routines stand for bytes, one per character
 * (codes 0 to 255). The date readers use explicit layouts, never a
 * process-wide date format, and give no value for a text they cannot read:
 * the caller then leaves its column unset.
 */
namespace XmlImport {

/// Standard Base64 (RFC 4648, "=" padding, no line breaks) of the text's bytes.
QString EncodeBase64(const QString &text);
/**
 * The text whose bytes `base64` encodes. Empty text, and text whose length is
 * not a multiple of 4, give empty text; a character outside the alphabet (or
 * padding anywhere but at the end) gives none.
 */
std::optional<QString> DecodeBase64(const QString &base64);

/// The scrambled form of `plain` keyed with `key` (a login name), Base64-encoded.
QString ScrambleText(const QString &plain, const QString &key);
/// `scrambled` read back with the same key; none when it is no Base64 text.
std::optional<QString> UnscrambleText(const QString &scrambled, const QString &key);

/// A dotted version text in a form that sorts by character: "1.9.0" is "01.09.00", "beta" is ".beta".
QString NormalizeVersion(const QString &version);

/// The text after the first `separator`; the whole text when there is none.
QString TextAfter(const QString &text, const QString &separator);
/// The text before the first `separator`; empty text when there is none.
QString TextBefore(const QString &text, const QString &separator);

/**
 * The name of the first line of `list` whose value equals the value part of
 * `text` (the text after its first "=", else all of it); the whole line with
 * `wholeLine`; empty text when no line matches.
 */
QString FindNameByValue(const QString &text, const QStringList &list, bool wholeLine, bool ignoreCase);
/// The value of the first line of `list` whose name equals `text`; the whole line with `wholeLine`.
QString FindValueByName(const QString &text, const QStringList &list, bool wholeLine, bool ignoreCase);

/**
 * A local date-time read by position from "yyyy-mm-dd hh:nn:ss" (any
 * separators; a text of the date alone is that day at midnight); none when it
 * names no real day or time.
 */
std::optional<QDateTime> XmlDateToDateTime(const QString &text);
/// Minutes of a "+hh:mm" or "-hh:mm" offset; a part that is no number counts 0.
int ZoneOffsetToMinutes(const QString &offset);
/**
 * The UTC moment of an ISO 8601 date-time ("2020-06-01T10:00:00" followed by
 * "Z", "+hh:mm", "-hh:mm" or nothing). Without a zone the value is local time
 * of the workstation; a zone is seen only right after the seconds, so
 * fractional seconds hide it. None when the text names no real moment.
 */
std::optional<QDateTime> XmlDateTimeToUTC(const QString &text);

/**
 * The import document beside `path`: the first file, by name ignoring case,
 * in the path's folder whose name matches the path's base name followed by
 * "*.xml", ignoring case ("export.imp" finds "EXPORT_1.XML"); empty text when
 * none matches.
 */
QString FindXmlFile(const QString &path);

} // namespace XmlImport
