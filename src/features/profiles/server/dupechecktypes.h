#pragma once

#include <QString>
#include <QStringList>

/// Texts of a duplicate check, one per item.
using TDupeCheckStrArray = QStringList;

/// What becomes of a profile once it has been merged into its master (any other value is refused by the merge).
enum TAfterMerge : int { amDelete, amInactive };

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

/// The sections as the JSON text a served merge carries (every flag by its name, and AfterMerge).
QString MergeSectionToJson(const TMergeSection &section);
/// The sections of MergeSectionToJson's text; a flag left out is off. Raises when the text is no object.
TMergeSection MergeSectionFromJson(const QString &json);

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
