#pragma once

#include <QString>
#include <QStringList>

/**
 * The connection values of the reservation systems' components: the Teskar
 * account code and web-services endpoints and the Viewpoint vendor
 * identifier, the terminal interface's company name and client key. They are machine settings (written by the administrator of
 * the workstation, under "Software\VELOR\KSPLUS\GDS"), read when an import
 * starts and never logged.
 */
struct GdsConnectionSettings
{
    QString teskarAccountCode;
    /// The terminal interface's connection: company name and client key (the account code is the one above).
    QString teskarCompanyName;
    QString teskarClientKey;
    /// Production first, then certification.
    QStringList teskarEndpoints;
    QString viewpointVendorId;

    static GdsConnectionSettings Read();
};
