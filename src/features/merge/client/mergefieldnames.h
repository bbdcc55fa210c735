#pragma once

#include <QString>

/**
 * How a merge field is written and renamed. A field is «Name» in plain and
 * HTML texts and \'AB Name \'BB in rich text (hex digits in either case,
 * always written upper case). A saved text holds stored names ("Fam/Emp Last
 * Name", "Primary City"); an editor shows display names ("Traveler/Contact
 * Last Name", "Primary" and the regional word for City). The regional words
 * (TEXT_CITY, TEXT_STATE, TEXT_ZIPCODE) are read on every call, so lists and
 * texts renamed after a change of language follow it.
 */
namespace DocTempFuncs {

/// "\'AB" + Name + "\'BB".
QString RtfMergeBrackets(const QString &Name);

/// The display name of one stored name (no brackets); every replacement ignores case.
QString MergeNameToDisplay(const QString &StoredName);

/**
 * The rich text with every bracketed stored name replaced by its display
 * name, after the legacy «Primary Zip», «Bill To Zip» and «Ship To Zip»
 * became the Zip Code names. Only whole bracketed names are replaced.
 */
QString RtfMergeNamesToDisplay(const QString &RtfText);

/// The inverse of RtfMergeNamesToDisplay without its legacy step: display names back to stored names.
QString RtfMergeNamesToStored(const QString &RtfText);

} // namespace DocTempFuncs
