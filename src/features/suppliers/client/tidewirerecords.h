#pragma once

#include <QList>
#include <QString>

/// The settings of one supplier-connection provider as a session uses them.
struct TWProviderRec
{
    /// TIDEWIRENO; set by the caller before the record is filled.
    qint64 ProviderNo = 0;
    QString Name;
    /// Where posts go; the session appends the logon post to it.
    QString URL;
    /// The travel category; -1 when none was read.
    qint64 TravelCat = -1;
    /// An agency-defined provider, which takes the generic post.
    bool IsGeneric = true;
    /// How bookings are read back; 1: as a file. -1 when none was read.
    int XMLImportInd = -1;
    bool IsActive = true;
    /// The sign-on the session window must satisfy: 0 none, 1 and 2 the two web checks; -1 when none was read.
    int Auth = -1;
    QString AuthURL;
    /// File exchange: 0 none, 1 with a site address, 2 without one (the post is written to a file).
    int TWFile = 0;
    /// How the site opens: 2 navigation with the post as request body, 1 plain navigation.
    int Nav = 2;
};

/// The providers of one session window.
using TWProviderRecArray = QList<TWProviderRec>;

/// One supplier login.
struct TidewireUserRec
{
    QString LoginName;
    QString Password;
    QString AccountNo;
    QString URL;
    /// One more value whose meaning depends on the provider (the agency code, a duty code).
    QString Misc;
};
