/*
 * Holds the text of SQL join lines as shared string constants and declares the functions that
 * apply or register rules over a FROM list being rewritten. Some constants are whole joins, others
 * stop partway, so each one fixes which kind of comparison can succeed. Aliases tie the lines into
 * chains: a join whose ON clause names another alias needs that alias's join earlier in the list.
 */
#pragma once

#include "features/query/sql/joinrewrite.h"

#include <QString>
#include <QStringList>

/// The join lines the profile filters write, matched exactly or by their beginning; the
/// res card and activity rules read the ones their managers share with the profile manager.
namespace ProfileJoinLines {
// The constants are inline, so every source including this header shares one copy of each string.
inline const QString P = QStringLiteral("PROFILE P");
inline const QString C = QStringLiteral("LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO");
inline const QString PPC = QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON P.PROFILENO=PPC.PROFILE_LINKNO");
// Uses the same alias as the profile-level communication join but reaches it through PPC, so only
// the ON text tells the two apart.
inline const QString CPPC = QStringLiteral("LEFT JOIN COMMUNICATION C ON PPC.PASSENGER_LINKNO=C.PASSENGER_LINKNO");
// Selects the same rows as the next constant with the ON operands swapped. An exact text
// comparison sees two different lines, so both spellings are needed.
inline const QString A = QStringLiteral("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO");
inline const QString AP = QStringLiteral("LEFT JOIN ADDRESS A ON P.PROFILENO=A.PROFILE_LINKNO");
// Ends inside an open subquery, so it can only match as a beginning, trailing space included.
inline const QString ICT = QStringLiteral("LEFT JOIN INVOICE I_CT ON I_CT.CLIENT_LINKNO=P.PROFILENO AND I_CT.INVOICENO=(SELECT ");
inline const QString RC = QStringLiteral("LEFT JOIN RESCARD RC ON P.PROFILENO=RC.PROFILE_LINKNO");
inline const QString RCA = QStringLiteral("LEFT JOIN ACTIVITY RCA ON RCA.RESCARD_LINKNO=RC.RESCARDNO");
inline const QString RV = QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RC.RESCARDNO=RV.RESCARD_LINKNO");
// Last link of RC, RV, RVB. For a profile without a res card, RC.RESCARDNO is null, so RV and then
// RVB come out null too; an inner join here would drop that profile.
inline const QString RVB = QStringLiteral("LEFT JOIN BOOKING RVB ON RVB.RESERVATION_LINKNO=RV.RESERVATIONNO");
inline const QString RP = QStringLiteral("LEFT JOIN RESCARDPROVIDER RP ON RV.RESERVATIONNO=RP.RESERVATION_LINKNO");
inline const QString RCNF = QStringLiteral("LEFT JOIN RESCONFSTATUS RCNF ON RCNF.RESCONFSTATUSNO=RV.RESCONFSTATUS_LINKNO");
inline const QString RCP = QStringLiteral("LEFT JOIN RESCARDPASSENGERS RCP ON RC.RESCARDNO=RCP.RESCARD_LINKNO");
inline const QString AC = QStringLiteral("LEFT JOIN ACTIVITY AC ON ");
inline const QString D = QStringLiteral("LEFT JOIN ACTDATETIME D ON ");
inline const QString SD = QStringLiteral("LEFT JOIN SPECIALDATE SD ON P.PROFILENO=SD.PROFILE_LINKNO");
// Stops at the alias with no space after it, so a beginning match would also accept a longer alias
// such as MF2.
inline const QString MF = QStringLiteral("LEFT JOIN PROFMOREFIELD MF");
inline const QString TG = QStringLiteral("LEFT JOIN MARKETING TG ON ");
inline const QString PP = QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO");
// A beginning of the full PP line above, so a line equal to that one matches here as well.
inline const QString PPStart = QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON ");
inline const QString T = QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO");
// OUTER changes nothing in SQL but does change the text: this line does not begin with TStart.
inline const QString TOuter = QStringLiteral("LEFT OUTER JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO");
inline const QString TStart = QStringLiteral("LEFT JOIN PASSENGER T ON ");
inline const QString TC = QStringLiteral("LEFT JOIN COMMUNICATION T_C ON T.PASSENGERNO=T_C.PASSENGER_LINKNO");
inline const QString CC = QStringLiteral("LEFT JOIN CC CC ON P.PROFILENO=CC.PROFILE_LINKNO");
inline const QString CCPP = QStringLiteral("LEFT JOIN PROFILEPASSENGER CCPP ON P.PROFILENO=CCPP.PROFILE_LINKNO");
inline const QString CCC = QStringLiteral("LEFT JOIN CC CC ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO");
inline const QString AB = QStringLiteral("LEFT JOIN AGENTBKG AB ON P.PROFILENO=AB.AGENT_LINKNO");
inline const QString ABI = QStringLiteral("LEFT JOIN AGENTBKG AB ON AB.INVOICE_LINKNO=I.INVOICENO AND AB.BOOKING_LINKNO=B.BOOKINGNO");
inline const QString I = QStringLiteral("LEFT JOIN INVOICE I ON P.PROFILENO=I.CLIENT_LINKNO");
inline const QString I2 = QStringLiteral("LEFT JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO");
inline const QString B = QStringLiteral("LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO");
inline const QString BV = QStringLiteral("LEFT JOIN BOOKING B ON P.PROFILENO=B.VENDOR_LINKNO");
inline const QString IB = QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO");
inline const QString UDD = QStringLiteral("LEFT JOIN UDIDS UDD ON B.BOOKINGNO=UDD.BOOKING_LINKNO");
inline const QString VS1 = QStringLiteral("LEFT JOIN PRIVLABELSEGCODES VS1 ON P.PRIVLABEL_LINKNO1=VS1.PRIVLABELNO AND P.SEG_LINKNO1=VS1.SEGNUMBER");
inline const QString VS2 = QStringLiteral("LEFT JOIN PRIVLABELSEGCODES VS2 ON P.PRIVLABEL_LINKNO2=VS2.PRIVLABELNO AND P.SEG_LINKNO2=VS2.SEGNUMBER");
inline const QString ADPP = QStringLiteral("LEFT JOIN PROFILEPASSENGER ADPP ON P.PROFILENO=ADPP.PROFILE_LINKNO");
inline const QString ADPAS = QStringLiteral("LEFT JOIN PASSENGER ADPAS ON ADPAS.PASSENGERNO=ADPP.PASSENGER_LINKNO");
inline const QString AADP = QStringLiteral("LEFT JOIN ADDRESS A ON A.ADDRESSNO=ADPAS.ADDRESS_LINKNO");
inline const QString AD1 = QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON P.PROFILENO=AD.PROFILE_LINKNO");
inline const QString AD2 = QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON AD.PROFILE_LINKNO=P.PROFILENO");
inline const QString AAD1 = QStringLiteral("LEFT JOIN ADDRESS A ON AD.ADDRESS_LINKNO=A.ADDRESSNO");
inline const QString AAD2 = QStringLiteral("LEFT JOIN ADDRESS A ON A.ADDRESSNO=AD.ADDRESS_LINKNO");
// Joins the profile from the res card side, so RC must already be listed and P is not the root.
inline const QString PRC = QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO");
// The database ignores the embedded comments and sees a plain LEFT JOIN, but a text test for "LEFT
// JOIN " fails at the first slash.
inline const QString ExcludeJoin = QStringLiteral("LEFT /*OUTER*/ JOIN /*EXCLUDE*/ ");
} // namespace ProfileJoinLines

namespace ProfileJoinRules {

/// A WHERE item bounds an activity's date or completion date.
bool ActivityDateFiltered(JoinRewrite::FromRewrite &rewrite);
/// The traveler and marketing joins that stay LEFT when the leading joins are strengthened.
const QStringList &KeptLeadingStarts();

} // namespace ProfileJoinRules

/// Registers the join rules of the FROM lists rooted at the profile table, and the
/// traveler and marketing joins that must stay LEFT wherever leading joins are strengthened.
void RegisterProfileJoinRules();
