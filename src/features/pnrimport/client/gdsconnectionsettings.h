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
 * for the company name, the program's built-in account code and client key,
 * empty for the others. Only an administrator login changes them; they are
 * read when an import or a send starts and never logged.
 *
 * The library of the Teskar terminal interface is named by the plain machine
 * setting "TeskarEmulatorLibrary" of the same key (default "EMUAPI.DLL"), the
 * address of the Teskar desk app's page by "TeskarAppCentreUrl" (none by
 * default); the workstation's installation sets them and the program only
 * reads them.
 */
struct GdsConnectionSettings
{
    QString teskarAccountCode = DefaultTeskarAccountCode();
    /// The terminal interface's connection: company name and client key (the account code is the one above).
    QString teskarCompanyName = DefaultTeskarCompanyName();
    QString teskarClientKey = DefaultTeskarClientKey();
    /// Production first, then certification.
    QStringList teskarEndpoints{QString(), QString()};
    QString viewpointVendorId;
    QString teskarEmulatorLibrary = DefaultTeskarEmulatorLibrary();
    QString teskarAppCentreUrl;

    static QString DefaultTeskarCompanyName() { return QStringLiteral("VELOR INC."); }
    static QString DefaultTeskarAccountCode() { return QStringLiteral("7XLB"); }
    static QString DefaultTeskarClientKey() { return QStringLiteral("QD4KTRWE"); }
    static QString DefaultTeskarEmulatorLibrary() { return QStringLiteral("EMUAPI.DLL"); }

    static GdsConnectionSettings Read();
    /**
     * Stores every value enciphered. Raises an Exception, storing nothing,
     * when `administratorLogin` is false (TLoginSecurity::IsAdministratorLogin
     * of the logged-in user).
     */
    static void Write(const GdsConnectionSettings &settings, bool administratorLogin);
};
