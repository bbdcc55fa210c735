#pragma once

#include <QString>
#include <QStringList>

/**
 * The connection values of the reservation systems' components: the Teskar
 * account code and web-services endpoints and the Viewpoint vendor
 * identifier, the terminal interface's company name and client key.
 *
 * They are machine settings under "Software\VELOR\KSPLUS\GDS", each stored
 * enciphered ("{ENC}" and the hexadecimal cipher text) with the workstation's
 * GDS key (the machine setting "CipherKey" of the same key, whose default is
 * the program's own key). A value never set reads as its default: "VELOR INC."
 * for the company name, empty for the others. Only an administrator login
 * changes them; they are read when an import starts and never logged.
 */
struct GdsConnectionSettings
{
    QString teskarAccountCode;
    /// The terminal interface's connection: company name and client key (the account code is the one above).
    QString teskarCompanyName = DefaultTeskarCompanyName();
    QString teskarClientKey;
    /// Production first, then certification.
    QStringList teskarEndpoints{QString(), QString()};
    QString viewpointVendorId;

    static QString DefaultTeskarCompanyName() { return QStringLiteral("VELOR INC."); }

    static GdsConnectionSettings Read();
    /**
     * Stores every value enciphered. Raises an Exception, storing nothing,
     * when `administratorLogin` is false (TLoginSecurity::IsAdministratorLogin
     * of the logged-in user).
     */
    static void Write(const GdsConnectionSettings &settings, bool administratorLogin);
};
