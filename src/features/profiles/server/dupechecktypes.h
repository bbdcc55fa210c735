#pragma once

#include <QString>
#include <QStringList>

/// Texts of a duplicate check, one per item.
using TDupeCheckStrArray = QStringList;

/// What becomes of a profile once it has been merged into its master.
enum TAfterMerge { amDelete, amInactive };

/// Which kinds of a duplicate's data move to its master, and what becomes of the duplicate.
struct TMergeSection
{
    bool Invoices = false;
    bool Payments = false;
    bool MarketingCodes = false;
    bool Activities = false;
    bool ResCards = false;
    bool Bookings = false;
    bool UnappliedBalances = false;
    bool Addresses = false;
    bool Communications = false;
    bool TidewireProviders = false;
    bool SpecialDates = false;
    bool Remarks = false;
    bool Passengers = false;
    bool Cards = false;
    bool PNREntries = false;
    bool Inventory = false;
    bool LumrPub = false;
    bool Groups = false;
    bool Attachments = false;
    TAfterMerge AfterMerge = amDelete;
};

/// One group of duplicates: its master (-1 while none is chosen) and its size.
struct TMasterGroup
{
    qint64 MasterProfileNo = -1;
    QString MasterProfileType;
    QString ServiceProviderOnly;
    int Count = 0;
};

/// One check box of the merge dialog and the profile types that offer it.
struct TChkProfiles
{
    QString Name;
    QString ProfileTypes;
};
