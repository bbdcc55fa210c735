#pragma once

#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

/**
 * The merge fields the letters, e-mails and signatures offer: stored names
 * and field keys in two parallel lists, index i of one belonging to index i
 * of the other, in the order they are offered.
 */
namespace DocTempFuncs {

/**
 * Clears both lists and adds the catalogue: profile, addresses,
 * communications, name forms, traveler, dates and times, user login and
 * primary agent. The country edition adds "ABN" and "ACN" (Australia) or
 * "VAT No" (AMEA) after "Web Password"; "Web Password" itself is offered
 * only to a session that may see web passwords.
 */
void FillMergeFieldLists(QStringList &Names, QStringList &Keys, TCountryCodeType CountryCode,
                         bool MayViewWebPasswords);

/// Clears both lists and adds the 14 user-login and primary-agent fields, each its own key.
void FillUserMergeFieldLists(QStringList &Names, QStringList &Keys);

/// Removes the three "Profile Salutation" names, "Full Name" and "Courtesy Last Name" from both lists.
void RemoveProfileSalutationFields(QStringList &Names, QStringList &Keys);

/// Appends "Email", "Email Description", "User Login Agent Email" and "Primary Agent Email".
void AddEmailMergeAliases(QStringList &Names, QStringList &Keys);

/**
 * The lists one screen works with: stored names, keys and the display names
 * it offers. `displayNames` may be shorter than `names`: the names past its
 * end are resolved but not offered.
 */
struct MergeFieldLists
{
    QStringList names;
    QStringList displayNames;
    QStringList keys;

    /// The key of a field name found, ignoring case, among the stored names, else the display names; empty when neither.
    QString keyOf(const QString &name) const;
};

/// The document template editor: no profile-salutation fields; the e-mail aliases resolve but are not offered.
MergeFieldLists TemplateEditorMergeFields(TCountryCodeType CountryCode, bool MayViewWebPasswords);
/// Merge to e-mail: the catalogue and the e-mail aliases, all offered.
MergeFieldLists EmailMergeFields(TCountryCodeType CountryCode, bool MayViewWebPasswords);
/// The signature editors: the user-login and primary-agent fields.
MergeFieldLists SignatureMergeFields();

} // namespace DocTempFuncs
