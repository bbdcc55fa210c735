#pragma once

#include "features/accounting/server/tdmserverje.h"
#include "remote/remotemethod.h"

#include <QDateTime>

/**
 * The served methods of the journal-entry module besides its provider:
 * posting, the void check and the void, and a new entry in the module's
 * edit dataset (written by CommitTransaction). Keys travel as 64-bit values;
 * dates as date-times, of which the module uses the day.
 */
namespace JournalMethods {

namespace Wire {

inline qint64 postJournalEntries(TdmServerJE &module, const QDateTime &asOfDate, bool countOnly, qint64 jeRecNo)
{
    return module.PostJournalEntries(asOfDate.date(), countOnly, jeRecNo);
}

inline void checkVoidJE(TdmServerJE &module, int jeTypeNo, QDateTime &fromDate, QDateTime &toDate, bool &isPosted)
{
    QDate from = fromDate.date();
    QDate to = toDate.date();
    module.CheckVoidJE(jeTypeNo, from, to, isPosted);
    // A date the check does not set keeps the caller's value.
    if (from != fromDate.date())
        fromDate = from.startOfDay();
    if (to != toDate.date())
        toDate = to.startOfDay();
}

inline qint64 insertJE(TdmServerJE &module, int jeType, const QDateTime &createDate, const QString &remarks,
                       bool postByBranch, qint64 paymentNo, qint64 payableNo, bool posted)
{
    return module.InsertJE(jeType, createDate.date(), remarks, postByBranch, paymentNo, payableNo, posted);
}

} // namespace Wire

inline constexpr const char *Class = "TdmServerJE";
using M = TdmServerJE;

// A repeated posting would find nothing pending and answer 0 instead of the count.
inline constexpr RemoteMethod<M, qint64(const QDateTime &, bool, qint64), &Wire::postJournalEntries> PostJournalEntries{
    .className = Class,
    .name = "PostJournalEntries",
    .args = {"AsOfDate", "CountOnly", "JERecNo"},
    .repeat = RemoteRepeat::Never,
    .writes = true};
inline constexpr RemoteMethod<M, void(int, QDateTime &, QDateTime &, bool &), &Wire::checkVoidJE> CheckVoidJE{
    .className = Class, .name = "CheckVoidJE", .args = {"JETypeNo", "FromDate", "ToDate", "IsPosted"}};
// A second call would void the next older entry.
inline constexpr RemoteMethod<M, void(int), &M::VoidJE> VoidJE{
    .className = Class, .name = "VoidJE", .args = {"JeTypeNo"}, .repeat = RemoteRepeat::Never, .writes = true};
// Each call takes a new key and appends a row.
inline constexpr RemoteMethod<M, qint64(int, const QDateTime &, const QString &, bool, qint64, qint64, bool),
                              &Wire::insertJE>
    InsertJE{.className = Class,
             .name = "InsertJE",
             .args = {"JEType", "CreateDate", "Remarks", "PostByBranch", "PaymentNo", "PayableNo", "Posted"},
             .repeat = RemoteRepeat::Never,
             .writes = true};

inline constexpr RemoteMethodSet All{PostJournalEntries, CheckVoidJE, VoidJE, InsertJE};
inline const RemoteMethodDeclarations Declared{All};

// The module's own steps of a save, with no form on the channel.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Class, .name = "CreateFieldDefs", .params = "FieldDefs: TFieldDefs"},
    {.owner = Class, .name = "BeforeApplyUpdates"},
    {.owner = Class, .name = "AfterApplyUpdates"},
};

} // namespace JournalMethods
