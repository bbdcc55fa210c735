#pragma once

#include <QString>
#include <QStringList>

/**
 * The connection values of the reservation systems' components: the Teskar
 * account code and web-services endpoints and the Viewpoint vendor
 * identifier. They are machine settings (written by the administrator of
 * the workstation, under "Software\VELOR\KSPLUS\GDS"), read when an import
 * starts and never logged.
 */
struct GdsConnectionSettings
{
    QString teskarAccountCode;
    /// Production first, then certification.
    QStringList teskarEndpoints;
    QString viewpointVendorId;

    static GdsConnectionSettings Read();
};
