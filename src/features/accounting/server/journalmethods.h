#pragma once

#include "features/accounting/server/tdmserverje.h"
#include "remote/remotemethod.h"

/**
 * The served methods of the journal-entry module besides its provider:
 * posting, the void check and the void, and a new entry in the module's
 * edit dataset (written by CommitTransaction). Keys travel as 64-bit values.
 */
namespace JournalMethods {

inline constexpr const char *Class = "TdmServerJE";
using M = TdmServerJE;

// A repeated posting would find nothing pending and answer 0 instead of the count.
inline constexpr RemoteMethod<M, qint64(const QDate &, bool, qint64), &M::PostJournalEntries> PostJournalEntries{
    .className = Class,
    .name = "PostJournalEntries",
    .args = {"AsOfDate", "CountOnly", "JERecNo"},
    .repeat = RemoteRepeat::Never};
inline constexpr RemoteMethod<M, void(int, QDate &, QDate &, bool &), &M::CheckVoidJE> CheckVoidJE{
    .className = Class, .name = "CheckVoidJE", .args = {"JETypeNo", "FromDate", "ToDate", "IsPosted"}};
// A second call would void the next older entry.
inline constexpr RemoteMethod<M, void(int), &M::VoidJE> VoidJE{
    .className = Class, .name = "VoidJE", .args = {"JeTypeNo"}, .repeat = RemoteRepeat::Never};
// Each call takes a new key and appends a row.
inline constexpr RemoteMethod<M, qint64(int, const QDate &, const QString &, bool, qint64, qint64, bool), &M::InsertJE>
    InsertJE{.className = Class,
             .name = "InsertJE",
             .args = {"JEType", "CreateDate", "Remarks", "PostByBranch", "PaymentNo", "PayableNo", "Posted"},
             .repeat = RemoteRepeat::Never};

inline constexpr RemoteMethodSet All{PostJournalEntries, CheckVoidJE, VoidJE, InsertJE};
inline const RemoteMethodDeclarations Declared{All};

} // namespace JournalMethods
