/*
 * Builds the SELECT statements for exporting general profile data, travelers, cards and marketing
 * codes, and supplies the card masking and the log entry that go with an export. The four Prepare
 * methods work alike: they check the right, turn the chosen columns into aliased SQL columns, add
 * the joins those need and the condition on the report's keys, and hand the result to MainQuery.
 * Columns named with NOHIDDEN are added beside the chosen ones for sorting and further checks.
 * Column order matters, because the sorts and SecAddrInd go by position.
 */
#include "features/reports/server/tdmfileexportserver.h"

#include "features/query/sql/tcollist.h"
#include "features/reports/server/exportcolumnrefs.h"
#include "data/cardnumbers.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/encipheredparam.h"
#include "server/readrights.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QDate>
#include <QMap>

using ExportColumnRefs::CommKind;
using ExportColumnRefs::Kind;

namespace {

/// The address a general export's ADDRESS columns read, by the dialog's address choice.
struct AddressKind
{
    const char *suffix; ///< A_ and AD_ followed by it name the joined address and its instance
    int type; ///< ADDRTYPE_LINKNO
};

// Indexed by the address choice: choice 2 gives BILL, so the address is read as A_BILL through
// AD_BILL with type 2. Choices 0 and 1 share the primary address; 0 also joins the secondary one.
constexpr AddressKind AddressKinds[] = {
    {"PRIM", 1}, // primary, or the secondary address of the season
    {"PRIM", 1}, {"BILL", 2}, {"SHIP", 3}, {"SEC", 4}, {"BUS", 5},
};
constexpr int SeasonalAddressChoice = 0;
constexpr int SecondaryAddressType = 4;

// Month flags of ADDRINSTANCE, January first, so month 7 is entry 6, JUL7.
constexpr const char *MonthColumns[] = {"JAN1", "FEB2", "MAR3", "APR4", "MAY5", "JUN6",
                                        "JUL7", "AUG8", "SEP9", "OCT10", "NOV11", "DEC12"};

// Selected in this order from position SecAddrInd on, so a reader that goes by position depends on
// it.
constexpr const char *SeasonalAddressColumns[] = {"ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "COUNTRY", "APTSUITE"};

// Serves both to recognise the table name of a user-defined field and, with the number added, as
// the join's alias.
const QString MoreFieldsAlias = QStringLiteral("MOREFIELDSTABLE");

QString exportTr(const char *text)
{
    return QCoreApplication::translate("TdmFileExportServer", text);
}

/// The category number of a user-defined field column: the number in the brackets of its caption.
int moreFieldNumber(const TColItem &column)
{
    // "Hobby [12]" has its brackets at 6 and 9, so the two characters from 7 on give 12. A missing
    // bracket, text that is no number, or a number below 1 leads to the exception. Only the number
    // goes into the SQL, never the caption.
    const qsizetype open = column.DisplayText.indexOf(u'[');
    const qsizetype close = column.DisplayText.indexOf(u']', open + 1);
    bool ok = false;
    const int number = open < 0 || close < 0 ? 0 : column.DisplayText.mid(open + 1, close - open - 1).toInt(&ok);
    if (!ok || number < 1)
        throw Exception(exportTr("%1 cannot be exported.").arg(column.DisplayText));
    return number;
}

// Joins the profile's address instance of one type and then the address itself, so P must already
// be in the FROM section. Both are left joins: a profile without such an address stays, with empty
// columns.
void addressJoins(QStringList &sql, const QString &suffix, int type, const QString &extraCondition = {})
{
    const QString instance = QStringLiteral("AD_") + suffix;
    const QString address = QStringLiteral("A_") + suffix;
    sql.append(QStringLiteral("LEFT JOIN ADDRINSTANCE %1 ON %1.PROFILE_LINKNO = P.PROFILENO AND %1.ADDRTYPE_LINKNO = %2")
                   .arg(instance)
                   .arg(type));
    // The extra condition belongs to the join and not to a WHERE, so when it fails only the
    // address columns are empty and the profile is still exported.
    sql.append(QStringLiteral("LEFT JOIN ADDRESS %1 ON %1.ADDRESSNO = %2.ADDRESS_LINKNO").arg(address, instance)
               + extraCondition);
}

/// The seven hidden columns of a chosen communication: the profile's own entry and the primary traveler's.
void commFallbackColumns(QStringList &sql, const CommKind &comm)
{
    const QString own = QLatin1String(comm.alias);
    const QString traveler = QLatin1String(comm.travelerAlias);
    const QString letter = QLatin1String(comm.letter);
    const QString hidden = QStringLiteral("NOHIDDEN_P") + letter + u'_';
    sql.append(QStringLiteral(", %1.COMMVALUE NOHIDDEN_%2_ENTRY").arg(own, letter));
    for (const auto &[column, name] : {std::pair{"COMMNO", "COMMNO"}, std::pair{"DESCRIPTION", "DESC"},
                                       std::pair{"COMMVALUE", "ENTRY"}, std::pair{"PERMITMARKET", "PM"},
                                       std::pair{"ISPRIMARY", "PRIM"}, std::pair{"ISVALID", "VALID"}})
        sql.append(QStringLiteral(", %1.%2 %3%4").arg(traveler, QLatin1String(column), hidden, QLatin1String(name)));
}

/**
 * The join of a primary communication of a profile (`owner` PROFILE_LINKNO) or of a traveler (PASSENGER_LINKNO).
 * A traveler key that may be missing is given as -1 for none: the index would otherwise walk every
 * communication row without a traveler (all the profiles' own) for each such row.
 */
QString commJoin(const CommKind &comm, const QString &owner, const QString &ownerKey)
{
    return QStringLiteral("LEFT JOIN COMMUNICATION %1 ON %1.%2 = %3 AND %1.COMMTYPE_LINKNO = %4 AND %1.ISPRIMARY = 'Y'")
        .arg(QLatin1String(comm.alias), owner, ownerKey)
        .arg(comm.type);
}

// Returns a reference into CommKinds() itself, not a copy: callers subtract the start of that
// array to get the index into their `chosen` flags.
const CommKind &commNamed(const char *word)
{
    for (int k = 0; k < ExportColumnRefs::CommKindCount; ++k) {
        if (qstrcmp(ExportColumnRefs::CommKinds()[k].word, word) == 0)
            return ExportColumnRefs::CommKinds()[k];
    }
    throw Exception(QStringLiteral("No communication kind ") + QLatin1String(word));
}

/// The communications' joins come e-mail, fax, phone, web site.
constexpr const char *CommJoinOrder[] = {"EMAIL", "FAX", "PHONE", "WEB"};

} // namespace

TdmFileExportServer::TdmFileExportServer() = default;

TdmFileExportServer::~TdmFileExportServer() = default;

// The alias T exists only in the traveler statement, so m_travelerKeys must be right before the
// selection is built; BuildReportKeyCondition() sees to that.
void TdmFileExportServer::AddCrossRefCondition(QStringList &sql)
{
    if (m_travelerKeys)
        sql.append(QStringLiteral(
            "T.PASSENGERNO IN (SELECT PASSENGER_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = :REPORTID)"));
    else
        sql.append(
            QStringLiteral("P.PROFILENO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = :REPORTID)"));
}

// Sets m_travelerKeys anew on every call, so a profile export after a traveler export goes back to
// profile keys. Traveler keys need both a traveler-level query and m_passNoExists. No sort is
// asked for, as the callers add their own ORDER BY.
QStringList TdmFileExportServer::BuildReportKeyCondition(bool TravelerLevel)
{
    m_travelerKeys = TravelerLevel && m_passNoExists;
    SetUseCrossRef(true);
    QStringList lines;
    AddRecordSelection(lines, false);
    return lines;
}

// PASSENGER counts only from the first FROM on, so a column of that name in the select list does
// not make the query traveler-level. A line "FROM PASSENGER T" does, since FROM is noted before
// the same line is tested.
bool TdmFileExportServer::CurrentQueryIsTravelerLevel() const
{
    if (!CurrentQueryIsSql())
        return false;
    bool fromSeen = false;
    for (const QString &line : GetCurrentQuerySQL()) {
        const QString upper = line.toUpper();
        fromSeen = fromSeen || StringFuncs::ContainsWholeWord(QStringLiteral("FROM"), upper);
        if (fromSeen && StringFuncs::ContainsWholeWord(QStringLiteral("PASSENGER"), upper))
            return true;
    }
    return false;
}

// A month outside 1 to 12 means no chosen month, and today's is taken; the check also keeps the
// index within the twelve names.
QString TdmFileExportServer::seasonMonthColumn() const
{
    const int month = m_seasonMonth >= 1 && m_seasonMonth <= 12 ? m_seasonMonth : QDate::currentDate().month();
    return QLatin1String(MonthColumns[month - 1]);
}

void TdmFileExportServer::requireExportRight()
{
    ReadRights::requireProfiles(GetDatabaseDM());
}

// A credit card number is masked whatever the login's rights; only other account numbers can come
// out in full, for a login that may view them. An empty number is returned before any masking.
QString TdmFileExportServer::ExportCardNumber(const Field &encrypted, bool creditCard)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString number = session.DecryptField(encrypted);
    if (number.isEmpty())
        return number;
    const CardTypePrefixes types = CardTypeList().value_or(CardTypePrefixes());
    if (creditCard)
        return MaskWithTypeLong(number, types);
    return MayViewFullCardNumbers(session) ? number : MaskAccountNumber(number, false, types);
}

void TdmFileExportServer::LogExport(const QString &kindCaption, int written, const QString &fileName)
{
    // Only the first 1024 characters of the file name are logged, so the end of a longer path is
    // lost.
    GetDatabaseDM().LogMsg(QStringLiteral("PROFILE"), QStringLiteral("File Export"), -1,
                           kindCaption + QStringLiteral(": %1 records").arg(written), QStringLiteral("File Name"),
                           {}, fileName.left(1024));
}

// Goes over the chosen columns once, writing them and noting which joins they need, and then
// writes the FROM section from those notes. The returned ProfGenExport tells which communications
// were chosen and where the secondary address begins.
ProfGenExport TdmFileExportServer::PrepareProfGenExpQuery(bool NoSort, const ExportColumns &L, int AddrType,
                                                          bool IncCleanAddrOnly)
{
    requireExportRight();
    // Must come before the lookup below, which uses the choice as an index.
    if (AddrType < 0 || AddrType >= int(std::size(AddressKinds)))
        throw Exception(exportTr("Unknown address choice %1").arg(AddrType));
    const AddressKind &addressKind = AddressKinds[AddrType];
    const QString addressPrefix = QStringLiteral("A_") + QLatin1String(addressKind.suffix);

    ProfGenExport out;
    // These two columns hold positions 1 and 2 for the ORDER BY at the end, and SecAddrInd counts
    // them as well.
    QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.NAMEUPPER NOHIDDEN1, P.PROFILENO NOHIDDEN")};
    bool address = false;
    bool primaryTraveler = false;
    bool agent = false;
    bool branch = false;
    // Keyed by alias, so two columns of the same user-defined field share one join.
    QMap<QString, int> moreFields; // by alias, in text order
    const auto markComm = [&out](const CommKind &comm) {
        const QString word = QLatin1String(comm.word);
        (word == u"PHONE" ? out.Phone : word == u"FAX" ? out.Fax : word == u"EMAIL" ? out.Email : out.Web) = true;
    };
    for (const TColItem *column : L) {
        const QString field = ExportColumnRefs::RequireExportColumn(Kind::General, *column);
        const QString &table = column->TableName;
        QString prefix = ExportColumnRefs::AliasOf(Kind::General, table);
        QString alias;
        // Address columns do not take the usual alias, since the address choice decides which
        // joined address they read.
        if (table == u"ADDRESS") {
            prefix = addressPrefix;
            address = true;
        } else if (table.startsWith(MoreFieldsAlias)) {
            const int number = moreFieldNumber(*column);
            prefix = MoreFieldsAlias + QString::number(number);
            moreFields.insert(prefix, number);
        } else if (const CommKind *comm = ExportColumnRefs::CommKindOf(table, Kind::General)) {
            // Several kinds can be chosen at once and their columns share names, so the kind goes
            // in front: COMMVALUE of PHONE becomes PHONE_COMMVALUE.
            alias = u' ' + QLatin1String(comm->word) + u'_' + field;
            markComm(*comm);
        }
        primaryTraveler = primaryTraveler || table == u"PRIMPASSPASSENGERTABLE";
        agent = agent || table == u"PROFILEAGENTTABLE";
        branch = branch || table == u"PROFILEBRANCHTABLE";
        sql.append(QStringLiteral(", ") + prefix + u'.' + field + alias);
    }
    // The check for complete addresses reads address columns even when none was chosen for the
    // file, so the join is needed all the same.
    address = address || IncCleanAddrOnly;

    if (address)
        sql.append(QStringLiteral(", ") + addressPrefix + QStringLiteral(".PERMITMARKET NOHIDDEN_PERMITMARKET"));
    out.SecAddr = AddrType == SeasonalAddressChoice && address;
    if (out.SecAddr) {
        // Zero-based position of the first A_SECAUX column: two leading columns, the chosen ones,
        // and the market permission. With 4 chosen columns, positions 0 to 6 are taken and the
        // index is 7. A column added before this point must be counted here too.
        out.SecAddrInd = int(L.size()) + 3;
        for (const char *column : SeasonalAddressColumns)
            sql.append(QStringLiteral(", A_SECAUX.") + QLatin1String(column));
        sql.append(QStringLiteral(", A_SECAUX.PERMITMARKET SECADDPERMITMARKET"));
    }
    // Comes after the secondary address, so that SecAddrInd holds with or without these columns.
    if (IncCleanAddrOnly) {
        for (const char *column : {"ADDRESS1", "CITY", "STATE", "ZIP"})
            sql.append(QStringLiteral(", %1.%2 NOHIDDEN_%2").arg(addressPrefix, QLatin1String(column)));
    }
    // In the order of CommKinds(), because the loops use one index for both.
    const bool chosen[] = {out.Phone, out.Fax, out.Email, out.Web};
    for (int k = 0; k < ExportColumnRefs::CommKindCount; ++k) {
        if (chosen[k])
            commFallbackColumns(sql, ExportColumnRefs::CommKinds()[k]);
    }
    // Works only for a reference into CommKinds(), as commNamed() returns; a copy would give a
    // meaningless index.
    const auto isChosen = [&](const CommKind &comm) { return chosen[&comm - ExportColumnRefs::CommKinds()]; };
    const bool anyComm = out.Phone || out.Fax || out.Email || out.Web;

    sql << QStringLiteral("FROM") << QStringLiteral("PROFILE P");
    if (address) {
        // An address outside its season gives empty A_SECAUX columns, while the primary address is
        // still joined below.
        if (out.SecAddr)
            addressJoins(sql, QStringLiteral("SECAUX"), SecondaryAddressType,
                         QStringLiteral(" AND AD_SECAUX.") + seasonMonthColumn() + QStringLiteral(" = 'X'"));
        addressJoins(sql, QLatin1String(addressKind.suffix), addressKind.type);
    }
    for (const char *word : CommJoinOrder) {
        if (isChosen(commNamed(word)))
            sql.append(commJoin(commNamed(word), QStringLiteral("PROFILE_LINKNO"), QStringLiteral("P.PROFILENO")));
    }
    // Needed for traveler columns as well as for the travelers' communications. It is added once,
    // as a second join with the same alias would make the statement invalid.
    const QString primaryLink = QStringLiteral(
        "LEFT OUTER JOIN PROFILEPASSENGER REPPRIMPASSPREF ON REPPRIMPASSPREF.PROFILE_LINKNO = P.PROFILENO "
        "AND REPPRIMPASSPREF.ISPRIMARY = 'Y'");
    if (primaryTraveler) {
        sql.append(primaryLink);
        sql.append(QStringLiteral(
            "LEFT JOIN PASSENGER T_PRIMPASS ON T_PRIMPASS.PASSENGERNO = REPPRIMPASSPREF.PASSENGER_LINKNO"));
    }
    if (anyComm) {
        if (!primaryTraveler)
            sql.append(primaryLink);
        for (int k = 0; k < ExportColumnRefs::CommKindCount; ++k) {
            const CommKind &comm = ExportColumnRefs::CommKinds()[k];
            if (!chosen[k])
                continue;
            // The traveler's own entry, beside the profile's entry joined above. Rows that also
            // carry a profile are left out, and -1 stands for a profile without a primary
            // traveler.
            sql.append(QStringLiteral("LEFT OUTER JOIN COMMUNICATION %1 ON %1.PASSENGER_LINKNO = "
                                      "COALESCE(REPPRIMPASSPREF.PASSENGER_LINKNO, -1) AND %1.COMMTYPE_LINKNO = %2 AND "
                                      "%1.ISPRIMARY = 'Y' AND %1.PROFILE_LINKNO IS NULL")
                           .arg(QLatin1String(comm.travelerAlias))
                           .arg(comm.type));
        }
    }
    if (agent)
        sql.append(QStringLiteral(
            "LEFT JOIN PROFILE PROFILEAGENTTABLE ON P.PRIMARYAGENT_LINKNO = PROFILEAGENTTABLE.PROFILENO"));
    if (branch)
        sql.append(QStringLiteral(
            "LEFT JOIN BRANCH PROFILEBRANCHTABLE ON P.BRANCH_LINKNO = PROFILEBRANCHTABLE.BRANCHNO"));
    // The +0 leaves the value as it is but makes the column an expression, which keeps an index on
    // it out of use, so the join goes by the profile number.
    for (auto it = moreFields.cbegin(); it != moreFields.cend(); ++it)
        sql.append(QStringLiteral("LEFT JOIN PROFMOREFIELD %1 ON P.PROFILENO = %1.PROFILE_LINKNO AND "
                                  "%1.MOREFIELDCAT_LINKNO+0 = %2")
                       .arg(it.key())
                       .arg(it.value()));
    sql.append(BuildReportKeyCondition(false));
    // NoSort still gives a fixed order, by profile number instead of by upper-case name.
    sql.append(NoSort ? QStringLiteral("ORDER BY 2") : QStringLiteral("ORDER BY 1"));
    SetPrepared(MainQuery(), sql);
    return out;
}

// Each chosen column ends in a comma and the two fixed columns T.NAMEUPPER and T.PASSENGERNO close
// the list, so the SQL stays valid whichever options are set.
void TdmFileExportServer::PrepareProfPassExpQuery(const ExportColumns &L, bool NoSort, bool IncPermitMarketOnly,
                                                  bool IncCleanAddrOnly)
{
    requireExportRight();
    QStringList sql{QStringLiteral("SELECT DISTINCT ")};
    bool birthDate = false;
    // Both options read columns of the address, so either one forces its join.
    bool address = IncPermitMarketOnly || IncCleanAddrOnly;
    bool chosen[ExportColumnRefs::CommKindCount] = {};
    for (const TColItem *column : L) {
        const QString field = ExportColumnRefs::RequireExportColumn(Kind::Traveler, *column);
        const QString &table = column->TableName;
        QString alias;
        if (const CommKind *comm = ExportColumnRefs::CommKindOf(table, Kind::Traveler)) {
            alias = u' ' + QLatin1String(comm->word) + u'_' + field;
            chosen[comm - ExportColumnRefs::CommKinds()] = true;
        }
        // A chosen birth month or year brings in all three parts of the date as hidden columns.
        birthDate = birthDate || (table == u"PASSENGER" && (field == u"BIRTHMDYMONTH" || field == u"BIRTHMDYYEAR"));
        address = address || table == u"PASSENGERADDRTABLE";
        sql.append(ExportColumnRefs::AliasOf(Kind::Traveler, table) + u'.' + field + alias + u',');
    }
    if (birthDate)
        sql << QStringLiteral("T.BIRTHMDYMONTH BIRTHMDYMONTH_NOHIDDEN,") << QStringLiteral("T.BIRTHMDYDAY BIRTHMDYDAY_NOHIDDEN,")
            << QStringLiteral("T.BIRTHMDYYEAR BIRTHMDYYEAR_NOHIDDEN,");
    if (IncPermitMarketOnly)
        sql << QStringLiteral("T.ADDRESS_LINKNO NOHIDDEN_ADDRESS_LINKNO,")
            << QStringLiteral("PASSENGERADDRTABLE.PERMITMARKET NOHIDDEN_PERMITMARKET,");
    if (IncCleanAddrOnly)
        sql << QStringLiteral("PASSENGERADDRTABLE.ADDRESS1 NOHIDDEN_ADDRESS1,") << QStringLiteral("PASSENGERADDRTABLE.CITY NOHIDDEN_CITY,")
            << QStringLiteral("PASSENGERADDRTABLE.STATE NOHIDDEN_STATE,") << QStringLiteral("PASSENGERADDRTABLE.ZIP NOHIDDEN_ZIP,");
    sql << QStringLiteral("T.NAMEUPPER NOHIDDEN1,") << QStringLiteral("T.PASSENGERNO NOHIDDEN") << QStringLiteral("FROM")
        << QStringLiteral("PROFILE P");
    // Decides whether the keys are matched with travelers or with profiles in the condition at the
    // end.
    const bool travelerLevel = CurrentQueryIsTravelerLevel();
    // Starts from the profile, so one without travelers gives a row with an empty T; the
    // communication joins therefore replace a missing traveler number by -1.
    sql << QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO = P.PROFILENO")
        << QStringLiteral("LEFT JOIN PASSENGER T ON T.PASSENGERNO = PP.PASSENGER_LINKNO");
    if (address)
        sql.append(QStringLiteral("LEFT JOIN ADDRESS PASSENGERADDRTABLE ON T.ADDRESS_LINKNO = PASSENGERADDRTABLE.ADDRESSNO"));
    for (const char *word : CommJoinOrder) {
        const CommKind &comm = commNamed(word);
        if (chosen[&comm - ExportColumnRefs::CommKinds()])
            sql.append(commJoin(comm, QStringLiteral("PASSENGER_LINKNO"), QStringLiteral("COALESCE(T.PASSENGERNO, -1)")));
    }
    sql.append(BuildReportKeyCondition(travelerLevel));
    // Sorts by alias, as the two sort columns stand at the end of the list and their position
    // depends on the choice. NOHIDDEN is the traveler's number here, not the profile's.
    sql.append(NoSort ? QStringLiteral("ORDER BY NOHIDDEN") : QStringLiteral("ORDER BY NOHIDDEN1"));
    SetPrepared(MainQuery(), sql);
}

// A card belongs to a profile directly or through one of its travelers, and each way is one part
// of a UNION. Both parts use the same column lines, as a UNION requires, and a row found both ways
// comes out once.
void TdmFileExportServer::PrepareProfCardExpQuery(const ExportColumns &L)
{
    requireExportRight();
    QStringList columns;
    for (const TColItem *column : L) {
        const QString field = ExportColumnRefs::RequireExportColumn(Kind::Cards, *column);
        columns.append(ExportColumnRefs::AliasOf(Kind::Cards, column->TableName) + u'.' + field + u',');
    }
    const auto part = [&](const QStringList &joins) {
        QStringList lines{QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.PROFILENO NOHIDDEN,")};
        // The encrypted number and the card type are selected in every case, whatever columns were
        // chosen.
        lines << columns << QStringLiteral("CC.NUMBERENCRYPT NUMBERENCRYPT_NOHIDDEN,")
              << QStringLiteral("CC.CARDTYPE_LINKNO CARDTYPE_LINKNO_NOHIDDEN") << QStringLiteral("FROM")
              << QStringLiteral("CC CC") << joins
              << QStringLiteral("LEFT JOIN CARDTYPE CT ON CC.CARDTYPE_LINKNO = CT.CARDTYPENO");
        // Each part needs its own key condition, since a WHERE holds only for its own SELECT.
        lines << BuildReportKeyCondition(false);
        return lines;
    };
    QStringList sql = part({QStringLiteral("LEFT JOIN PROFILE P ON CC.PROFILE_LINKNO = P.PROFILENO")});
    sql.append(QStringLiteral("UNION"));
    // A traveler linked to two selected profiles gives the card once for each of them.
    sql.append(part({QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON CC.PASSENGER_LINKNO = PP.PASSENGER_LINKNO"),
                     QStringLiteral("LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO = P.PROFILENO")}));
    // Stands after the last part and so sorts the whole union, by profile number.
    sql << QStringLiteral("ORDER BY") << QStringLiteral("1");
    SetPrepared(MainQuery(), sql);
}

// The five leading columns exist for the sort: profile, then category and code, each by sort
// number and then by its own number, so that equal sort numbers still give a fixed order.
void TdmFileExportServer::PrepareProfMarketingExpQuery(const ExportColumns &L)
{
    requireExportRight();
    QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.PROFILENO NOHIDDEN,"),
                    QStringLiteral("MCAT.SORTNO NOHIDDEN1,"), QStringLiteral("MCAT.CATEGORYNO NOHIDDEN2,"),
                    QStringLiteral("PMCODE.SORTNO NOHIDDEN3,"), QStringLiteral("PMCODE.CODENO NOHIDDEN4,")};
    for (const TColItem *column : L) {
        const QString field = ExportColumnRefs::RequireExportColumn(Kind::Marketing, *column);
        sql.append(ExportColumnRefs::AliasOf(Kind::Marketing, column->TableName) + u'.' + field + u',');
    }
    // Takes the comma off the last column before FROM. Without chosen columns it is the one after
    // NOHIDDEN4, so the statement still holds.
    sql.last().chop(1);
    // CHECKED is tested in the join, not in a WHERE, so a profile without a checked code still
    // gives a row, with empty marketing columns.
    sql << QStringLiteral("FROM") << QStringLiteral("PROFILE P")
        << QStringLiteral("LEFT JOIN PROFILEMARKETING PMARK ON PMARK.PROFILE_LINKNO = P.PROFILENO AND PMARK.CHECKED='Y'")
        << QStringLiteral("LEFT JOIN MARKETINGCODE PMCODE ON PMARK.CODE_LINKNO = PMCODE.CODENO")
        << QStringLiteral("LEFT JOIN MARKETINGCATEGORY MCAT ON PMCODE.CATEGORY_LINKNO = MCAT.CATEGORYNO");
    sql << BuildReportKeyCondition(false);
    sql << QStringLiteral("ORDER BY") << QStringLiteral("1,2,3,4,5");
    SetPrepared(MainQuery(), sql);
}
