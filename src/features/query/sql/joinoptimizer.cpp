#include "features/query/sql/joinoptimizer.h"

#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// The join lines the filter buffers write, matched exactly or by their beginning.
namespace Line {
const QString P = QStringLiteral("PROFILE P");
const QString C = QStringLiteral("LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO");
const QString PPC = QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON P.PROFILENO=PPC.PROFILE_LINKNO");
const QString CPPC = QStringLiteral("LEFT JOIN COMMUNICATION C ON PPC.PASSENGER_LINKNO=C.PASSENGER_LINKNO");
const QString A = QStringLiteral("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO");
const QString AP = QStringLiteral("LEFT JOIN ADDRESS A ON P.PROFILENO=A.PROFILE_LINKNO");
const QString ICT = QStringLiteral("LEFT JOIN INVOICE I_CT ON I_CT.CLIENT_LINKNO=P.PROFILENO AND I_CT.INVOICENO=(SELECT ");
const QString RC = QStringLiteral("LEFT JOIN RESCARD RC ON P.PROFILENO=RC.PROFILE_LINKNO");
const QString RCA = QStringLiteral("LEFT JOIN ACTIVITY RCA ON RCA.RESCARD_LINKNO=RC.RESCARDNO");
const QString RV = QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RC.RESCARDNO=RV.RESCARD_LINKNO");
const QString RVB = QStringLiteral("LEFT JOIN BOOKING RVB ON RVB.RESERVATION_LINKNO=RV.RESERVATIONNO");
const QString RP = QStringLiteral("LEFT JOIN RESCARDPROVIDER RP ON RV.RESERVATIONNO=RP.RESERVATION_LINKNO");
const QString RCNF = QStringLiteral("LEFT JOIN RESCONFSTATUS RCNF ON RCNF.RESCONFSTATUSNO=RV.RESCONFSTATUS_LINKNO");
const QString RCP = QStringLiteral("LEFT JOIN RESCARDPASSENGERS RCP ON RC.RESCARDNO=RCP.RESCARD_LINKNO");
const QString AC = QStringLiteral("LEFT JOIN ACTIVITY AC ON ");
const QString D = QStringLiteral("LEFT JOIN ACTDATETIME D ON ");
const QString SD = QStringLiteral("LEFT JOIN SPECIALDATE SD ON P.PROFILENO=SD.PROFILE_LINKNO");
const QString MF = QStringLiteral("LEFT JOIN PROFMOREFIELD MF");
const QString TG = QStringLiteral("LEFT JOIN MARKETING TG ON ");
const QString PP = QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO");
const QString PPStart = QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON ");
const QString T = QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO");
const QString TOuter = QStringLiteral("LEFT OUTER JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO");
const QString TStart = QStringLiteral("LEFT JOIN PASSENGER T ON ");
const QString TC = QStringLiteral("LEFT JOIN COMMUNICATION T_C ON T.PASSENGERNO=T_C.PASSENGER_LINKNO");
const QString CC = QStringLiteral("LEFT JOIN CC CC ON P.PROFILENO=CC.PROFILE_LINKNO");
const QString CCPP = QStringLiteral("LEFT JOIN PROFILEPASSENGER CCPP ON P.PROFILENO=CCPP.PROFILE_LINKNO");
const QString CCC = QStringLiteral("LEFT JOIN CC CC ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO");
const QString AB = QStringLiteral("LEFT JOIN AGENTBKG AB ON P.PROFILENO=AB.AGENT_LINKNO");
const QString ABI = QStringLiteral("LEFT JOIN AGENTBKG AB ON AB.INVOICE_LINKNO=I.INVOICENO AND AB.BOOKING_LINKNO=B.BOOKINGNO");
const QString I = QStringLiteral("LEFT JOIN INVOICE I ON P.PROFILENO=I.CLIENT_LINKNO");
const QString I2 = QStringLiteral("LEFT JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO");
const QString B = QStringLiteral("LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO");
const QString BV = QStringLiteral("LEFT JOIN BOOKING B ON P.PROFILENO=B.VENDOR_LINKNO");
const QString IB = QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO");
const QString UDD = QStringLiteral("LEFT JOIN UDIDS UDD ON B.BOOKINGNO=UDD.BOOKING_LINKNO");
const QString VS1 = QStringLiteral("LEFT JOIN PRIVLABELSEGCODES VS1 ON P.PRIVLABEL_LINKNO1=VS1.PRIVLABELNO AND P.SEG_LINKNO1=VS1.SEGNUMBER");
const QString VS2 = QStringLiteral("LEFT JOIN PRIVLABELSEGCODES VS2 ON P.PRIVLABEL_LINKNO2=VS2.PRIVLABELNO AND P.SEG_LINKNO2=VS2.SEGNUMBER");
const QString ADPP = QStringLiteral("LEFT JOIN PROFILEPASSENGER ADPP ON P.PROFILENO=ADPP.PROFILE_LINKNO");
const QString ADPAS = QStringLiteral("LEFT JOIN PASSENGER ADPAS ON ADPAS.PASSENGERNO=ADPP.PASSENGER_LINKNO");
const QString AADP = QStringLiteral("LEFT JOIN ADDRESS A ON A.ADDRESSNO=ADPAS.ADDRESS_LINKNO");
const QString AD1 = QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON P.PROFILENO=AD.PROFILE_LINKNO");
const QString AD2 = QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON AD.PROFILE_LINKNO=P.PROFILENO");
const QString AAD1 = QStringLiteral("LEFT JOIN ADDRESS A ON AD.ADDRESS_LINKNO=A.ADDRESSNO");
const QString AAD2 = QStringLiteral("LEFT JOIN ADDRESS A ON A.ADDRESSNO=AD.ADDRESS_LINKNO");
const QString PRC = QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO");
const QString ExcludeJoin = QStringLiteral("LEFT /*OUTER*/ JOIN /*EXCLUDE*/ ");
} // namespace Line

bool optIsWordChar(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z');
}

QString condOf(const QString &line)
{
    const qsizetype on = line.indexOf(QStringLiteral(" ON "), 0, Qt::CaseInsensitive);
    return on < 0 ? QString() : line.mid(on + 4);
}

// The table and alias of a join line: after "JOIN " up to " ON ".
QString tableAndAlias(const QString &line)
{
    const QString upper = line.toUpper();
    const qsizetype join = upper.indexOf(QStringLiteral("JOIN "));
    const qsizetype start = join < 0 ? 0 : join + 5;
    const qsizetype on = upper.indexOf(QStringLiteral(" ON "), start);
    return (on < 0 ? line.mid(start) : line.mid(start, on - start)).trimmed();
}

struct OptLine
{
    QString text;
    TItemParam param;
};

QString joinAliasOf(const QString &line)
{
    QString table;
    QString prefix;
    SQLFuncs::ParseJoinTableAndPrefix(line, table, prefix);
    return prefix.toUpper();
}

/*
 * The aliases of the LEFT joins that must stay outer: a WHERE item tests a
 * column of theirs for NULL ("city is blank" must find the profiles without
 * an address), or their ON condition names such an alias. An inner join
 * there would drop the very rows the test looks for.
 */
QSet<QString> keptOuterAliases(const QStringList &joins, const TWhereClause &where)
{
    QSet<QString> kept;
    QStringList items;
    for (int i = 0; i < where.Count(); ++i)
        items << where.Item(i).toUpper();
    for (const QString &line : joins) {
        const QString upper = line.trimmed().toUpper();
        if (!upper.startsWith(u"LEFT "))
            continue;
        const QString alias = joinAliasOf(line);
        if (alias.isEmpty())
            continue;
        const QString word = QStringLiteral("(^|[^A-Z0-9_$.])");
        const QRegularExpression nullTest(word + QRegularExpression::escape(alias) +
                                          QStringLiteral("\\.[A-Z0-9_$]+\\s+IS\\s+NULL\\b"));
        bool keep = std::any_of(items.cbegin(), items.cend(),
                                [&](const QString &item) { return nullTest.match(item).hasMatch(); });
        const qsizetype on = upper.indexOf(QStringLiteral(" ON "));
        for (auto it = kept.cbegin(); !keep && on >= 0 && it != kept.cend(); ++it) {
            const QRegularExpression named(word + QRegularExpression::escape(*it) + QStringLiteral("\\."));
            keep = named.match(upper.mid(on)).hasMatch();
        }
        if (keep)
            kept.insert(alias);
    }
    return kept;
}

// One FROM list under rewrite, with the WHERE items and the manager fields it is read against.
class FromRewrite
{
public:
    FromRewrite(TKSPlusSQLGenerator &generator)
        : m_gen(generator)
    {
        TFromClause &from = generator.From();
        for (int i = 0; i < from.Count(); ++i) {
            const TItemParam *param = from.GetItemParams(i);
            m_lines.push_back(OptLine{from.Item(i), param ? *param : TItemParam{}});
        }
        m_original = textLines();
    }

    void writeBack()
    {
        if (textLines() == m_original)
            return;
        TFromClause &from = m_gen.From();
        from.Clear();
        for (const OptLine &line : m_lines)
            from.AddItem(line.text, line.param.CanReset, line.param.Weight);
    }

    QStringList textLines() const
    {
        QStringList list;
        for (const OptLine &line : m_lines)
            list.append(line.text);
        return list;
    }

    int count() const { return static_cast<int>(m_lines.size()); }
    const QString &at(int i) const { return m_lines.at(static_cast<size_t>(i)).text; }
    QString upperAt(int i) const { return at(i).toUpper(); }

    // has L: an equal line (case ignored).
    int has(const QString &line) const
    {
        for (int i = 0; i < count(); ++i) {
            if (at(i).compare(line, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    int hasEither(const QString &a, const QString &b) const
    {
        const int i = has(a);
        return i >= 0 ? i : has(b);
    }
    // has L…: a line beginning with L, from position `from` on.
    int starts(const QString &line, int from = 0) const
    {
        const QString upper = line.toUpper();
        for (int i = std::max(from, 0); i < count(); ++i) {
            if (upperAt(i).startsWith(upper))
                return i;
        }
        return -1;
    }
    int startsEither(const QString &a, const QString &b) const
    {
        const int i = starts(a);
        return i >= 0 ? i : starts(b);
    }
    bool startsAt(int k, const QString &line) const { return k < count() && upperAt(k).startsWith(line.toUpper()); }
    bool isAt(int k, const QString &line) const
    {
        return k < count() && at(k).compare(line, Qt::CaseInsensitive) == 0;
    }
    int containing(const QString &text) const
    {
        const QString upper = text.toUpper();
        for (int i = 0; i < count(); ++i) {
            if (upperAt(i).contains(upper))
                return i;
        }
        return -1;
    }

    TWhereClause &where() { return m_gen.Where(); }
    bool whereStarts(const QString &text) { return where().IndexOfStartsWith(0, text) >= 0; }
    bool whereStartsAny(std::initializer_list<const char *> texts)
    {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const char *text) { return whereStarts(QString::fromLatin1(text)); });
    }
    bool whereWord(const QString &text) { return where().IndexOfContainsWord(0, text) >= 0; }
    // compares F: F as a word followed by a comparison or STARTING WITH.
    bool compares(const QString &field)
    {
        const QString target = field.toUpper();
        for (int i = 0; i < where().Count(); ++i) {
            const QString item = where().Item(i).toUpper();
            qsizetype from = 0;
            while (true) {
                const qsizetype at = item.indexOf(target, from);
                if (at < 0)
                    break;
                from = at + 1;
                if (at > 0 && optIsWordChar(item.at(at - 1)))
                    continue;
                const QStringView rest = QStringView(item).mid(at + target.size());
                if (rest.startsWith(u'>') || rest.startsWith(u'<') || rest.startsWith(u'=')
                    || rest.startsWith(u" START"))
                    return true;
            }
        }
        return false;
    }

    // Deletes the root and the given lines, then puts `head` at positions 0, 1, 2 ...
    void reroot(std::vector<int> remove, const QStringList &head)
    {
        remove.push_back(0);
        std::sort(remove.begin(), remove.end());
        remove.erase(std::unique(remove.begin(), remove.end()), remove.end());
        for (auto it = remove.rbegin(); it != remove.rend(); ++it) {
            if (*it >= 0 && *it < count())
                m_lines.erase(m_lines.begin() + *it);
        }
        for (int i = 0; i < head.size(); ++i)
            m_lines.insert(m_lines.begin() + i, OptLine{head.at(i), {}});
    }
    void strengthen(int i)
    {
        if (i < 0 || i >= count() || !upperAt(i).startsWith(u"LEFT "))
            return;
        if (keptOuterAliases(textLines(), where()).contains(joinAliasOf(at(i))))
            return;
        m_lines[static_cast<size_t>(i)].text = at(i).mid(5);
    }
    void strengthenLine(const QString &start)
    {
        strengthen(starts(start));
    }
    void insert(int i, const QString &text) { m_lines.insert(m_lines.begin() + i, OptLine{text, {}}); }
    void append(const QString &text) { m_lines.push_back(OptLine{text, {}}); }
    OptLine take(int i)
    {
        OptLine line = m_lines.at(static_cast<size_t>(i));
        m_lines.erase(m_lines.begin() + i);
        return line;
    }
    void put(int i, OptLine line) { m_lines.insert(m_lines.begin() + i, std::move(line)); }
    const TItemParam &paramAt(int i) const { return m_lines.at(static_cast<size_t>(i)).param; }

    TKSPlusSQLGenerator &gen() { return m_gen; }

private:
    TKSPlusSQLGenerator &m_gen;
    std::vector<OptLine> m_lines;
    QStringList m_original;
};

bool commValueUpperTest(FromRewrite &f)
{
    return f.whereStartsAny({"C.COMMVALUEUPPER STARTING WITH", "C.COMMVALUEUPPER=", "C.COMMVALUEUPPER<",
                             "C.COMMVALUEUPPER>"});
}

bool commValueStartTest(FromRewrite &f)
{
    return f.whereStartsAny({"C.COMMVALUE STARTING WITH", "UPPER(C.COMMVALUE) STARTING WITH"});
}

bool addressFilterTest(FromRewrite &f)
{
    TWhereClause &where = f.where();
    for (int i = 0; i < where.Count(); ++i) {
        const QString item = where.Item(i).toUpper();
        if ((item.startsWith(u"A.") || item.startsWith(u"UPPER(A.")) && !item.startsWith(u"A.ADDRESSNO+0>0"))
            return true;
    }
    return false;
}

bool stateZipTest(FromRewrite &f)
{
    TWhereClause &where = f.where();
    for (int i = 0; i < where.Count(); ++i) {
        const QString item = where.Item(i).toUpper();
        for (const char *start : {"A.STATE STARTING", "A.STATE=", "A.STATE<", "A.STATE>", "A.ZIP STARTING", "A.ZIP=",
                                  "A.ZIP>"}) {
            if (item.startsWith(QLatin1String(start)))
                return true;
        }
        if (item.startsWith(u"A.ZIP<") && !item.startsWith(u"A.ZIP<>"))
            return true;
    }
    return false;
}

bool activityDateTest(FromRewrite &f)
{
    return f.whereStartsAny({"D.ACTDATETIME BETWEEN", "D.ACTDATETIME IS NULL", "D.ACTDATETIME=",
                             "D.COMPLETIONDATE BETWEEN ", "D.COMPLETIONDATE>", "D.COMPLETIONDATE=",
                             "D.COMPLETIONDATE IS NULL"})
        || (f.whereStarts(QStringLiteral("D.ACTDATETIME>")) && f.whereStarts(QStringLiteral("D.ACTDATETIME<")));
}

// The first line from 1 on naming PROFILENO as a word before any SELECT word.
int profileNoLine(FromRewrite &f)
{
    for (int i = 1; i < f.count(); ++i) {
        const QString upper = f.upperAt(i);
        qsizetype at = -1;
        for (qsizetype from = 0; (at = upper.indexOf(u"PROFILENO", from)) >= 0; from = at + 1) {
            const bool before = at == 0 || !optIsWordChar(upper.at(at - 1));
            const bool after = at + 9 >= upper.size() || !optIsWordChar(upper.at(at + 9));
            if (before && after)
                break;
        }
        if (at < 0)
            continue;
        const qsizetype select = upper.indexOf(u"SELECT");
        if (select < 0 || at < select)
            return i;
    }
    return -1;
}

void marketingRoot(FromRewrite &f)
{
    int best = -1;
    for (int i = 0; i < f.count(); ++i) {
        if (!f.upperAt(i).contains(u"JOIN PROFILEMARKETING PMK"))
            continue;
        if (best < 0 || f.paramAt(i).Weight < f.paramAt(best).Weight)
            best = i;
    }
    const QString line = f.at(best);
    f.reroot({best, f.has(Line::P)}, {tableAndAlias(line), QStringLiteral("LEFT JOIN PROFILE P ON ") + condOf(line)});
}

void rerootPassengerOfRule13(FromRewrite &f)
{
    f.reroot({f.hasEither(Line::T, Line::TOuter), f.starts(Line::PPStart)},
             {QStringLiteral("PASSENGER T"),
              QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO"),
              QStringLiteral("LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO")});
}

void rerootTravelerCommunication(FromRewrite &f, int t, const QString &lastLine)
{
    f.reroot({f.has(Line::PP), t, f.has(Line::TC)},
             {QStringLiteral("COMMUNICATION T_C"),
              QStringLiteral("LEFT JOIN PASSENGER T ON T.PASSENGERNO=T_C.PASSENGER_LINKNO"),
              QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO"), lastLine});
}

bool rcTests(FromRewrite &f)
{
    return !f.whereStarts(QStringLiteral("RC.RESCARDNO IS NULL")) && !f.gen().HasResCardExclude;
}

// Phase 1: the first rule that holds re-roots the list. False when a gate ended the phase.
void profilePhase1(FromRewrite &f)
{
    TKSPlusSQLGenerator &g = f.gen();
    const bool p = f.has(Line::P) >= 0;
    if (!p)
        return;
    const QString P = QStringLiteral("LEFT JOIN PROFILE P ON ");
    const int c = f.has(Line::C);
    // 1
    if (c >= 0 && commValueUpperTest(f) && !g.HasCommExclude) {
        f.reroot({c}, {QStringLiteral("COMMUNICATION C"), P + condOf(f.at(c))});
        return;
    }
    // 2
    const int ppc = f.starts(Line::PPC);
    const int cppc = f.has(Line::CPPC);
    if (ppc >= 0 && cppc >= 0 && commValueUpperTest(f) && !g.HasCommExclude) {
        const QString primary = QStringLiteral(" AND PPC.ISPRIMARY='Y'");
        QString ppcCond = condOf(f.at(ppc));
        const bool hasPrimary = ppcCond.contains(primary, Qt::CaseInsensitive);
        ppcCond.remove(primary, Qt::CaseInsensitive);
        f.reroot({ppc, cppc}, {QStringLiteral("COMMUNICATION C"),
                               QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON ") + condOf(f.at(cppc))
                                   + (hasPrimary ? primary : QString()),
                               P + ppcCond});
        return;
    }
    // 3
    const int a = f.starts(Line::A);
    if (a >= 0 && f.compares(QStringLiteral("A.ADDRESS1UPPER"))) {
        f.reroot({a}, {QStringLiteral("ADDRESS A"), P + condOf(f.at(a))});
        return;
    }
    // Gate: the last-invoice join keeps the written order.
    if (f.starts(Line::ICT) >= 0)
        return;
    // 4
    if (c >= 0 && commValueStartTest(f) && !g.HasCommExclude) {
        f.reroot({c}, {QStringLiteral("COMMUNICATION C"), P + condOf(f.at(c))});
        return;
    }
    // 5
    const int ppcExact = f.has(Line::PPC);
    if (ppcExact >= 0 && cppc >= 0 && commValueStartTest(f) && !g.HasCommExclude) {
        f.reroot({ppcExact, cppc}, {QStringLiteral("COMMUNICATION C"),
                                    QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON ") + condOf(f.at(cppc)),
                                    P + condOf(f.at(ppcExact))});
        return;
    }
    // 6
    const int rcStart = f.starts(Line::RC);
    const int rca = f.starts(Line::RCA);
    if (rcStart >= 0 && rca >= 0 && rcTests(f)) {
        f.reroot({rcStart, rca}, {QStringLiteral("ACTIVITY RCA"),
                                  QStringLiteral("LEFT JOIN RESCARD RC ON ") + condOf(f.at(rca)),
                                  P + condOf(f.at(rcStart))});
        return;
    }
    // 7: activities with dates.
    const bool pAtRoot = f.isAt(0, Line::P);
    const int ac = f.starts(Line::AC);
    const int d = f.starts(Line::D);
    if (pAtRoot && ac >= 0 && d >= 0 && !g.HasActivityExclude) {
        const QString acLine = f.at(ac);
        const QString profileLine = P + condOf(acLine);
        if (activityDateTest(f)) {
            const QString dLine = f.at(d);
            f.reroot({ac, d}, {tableAndAlias(dLine), QStringLiteral("LEFT JOIN ACTIVITY AC ON ") + condOf(dLine)});
        } else {
            f.reroot({ac}, {tableAndAlias(acLine)});
        }
        const int at = profileNoLine(f);
        f.insert(at >= 0 ? at : std::min(2, f.count()), profileLine);
        return;
    }
    // 8
    if (g.ManagerOverride == moActivity && pAtRoot && f.starts(QStringLiteral("LEFT JOIN ACTIVITY ")) >= 0
        && f.starts(QStringLiteral("LEFT JOIN SPECIALDATE SD ")) >= 0
        && f.starts(QStringLiteral("LEFT JOIN ADDRESS A ")) >= 0
        && (f.compares(QStringLiteral("A.STATE")) || f.compares(QStringLiteral("A.ZIP")))
        && f.compares(QStringLiteral("SD.SPECIALDATETYPE_LINKNO")) && !g.HasActivityExclude) {
        f.put(1, f.take(f.starts(QStringLiteral("LEFT JOIN SPECIALDATE SD "))));
        const int acLine = f.starts(Line::AC);
        if (acLine >= 0)
            f.append(f.take(acLine).text);
        const int dLine = f.containing(QStringLiteral("JOIN ACTDATETIME D ON"));
        if (dLine >= 0)
            f.append(f.take(dLine).text);
        return;
    }
    // 9
    const int activity = f.starts(QStringLiteral("LEFT JOIN ACTIVITY "));
    if (pAtRoot && activity >= 0 && f.containing(QStringLiteral(" ON ")) == activity && !g.HasActivityExclude) {
        const QString line = f.at(activity);
        f.reroot({activity}, {tableAndAlias(line)});
        const int at = f.count() > 1 ? profileNoLine(f) : -1;
        if (at >= 0)
            f.insert(at, QStringLiteral("JOIN PROFILE P ON ") + condOf(line));
        else
            f.append(P + condOf(line));
        return;
    }
    // Gate: right outer joins follow the root.
    if (f.starts(QStringLiteral("RIGHT OUTER JOIN")) >= 0) {
        int to = 1;
        for (int i = 1; i < f.count(); ++i) {
            if (f.upperAt(i).startsWith(u"RIGHT OUTER JOIN"))
                f.put(to++, f.take(i));
        }
        return;
    }
    // 10
    const int mf = f.starts(Line::MF);
    if (mf >= 0) {
        const QString head = tableAndAlias(f.at(mf));
        const QString alias = head.section(u' ', 1, 1, QString::SectionSkipEmpty);
        if (!alias.isEmpty() && f.whereWord(alias) && !f.whereWord(alias + QStringLiteral(".FIELDVALUE IS NULL"))) {
            f.reroot({mf}, {head, P + condOf(f.at(mf))});
            return;
        }
    }
    // 11
    if (f.containing(QStringLiteral("JOIN PROFILEMARKETING PMK")) >= 0) {
        marketingRoot(f);
        return;
    }
    // 12
    const int tg = f.starts(Line::TG, 1);
    if (pAtRoot && tg >= 0 && !f.whereStarts(QStringLiteral("TG.MARKETINGNO IS NULL"))) {
        f.reroot({tg}, {QStringLiteral("MARKETING TG"), P + condOf(f.at(tg))});
        return;
    }
    // 13
    const int tEither = f.hasEither(Line::T, Line::TOuter);
    if (tEither >= 0 && f.whereWord(QStringLiteral("T.PASSENGER")) && !g.HasPassengerExclude) {
        rerootPassengerOfRule13(f);
        return;
    }
    // 14
    if (const int sd = f.has(Line::SD); sd >= 0) {
        f.reroot({sd}, {QStringLiteral("SPECIALDATE SD"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=SD.PROFILE_LINKNO")});
        return;
    }
    // 15
    if (const int cc = f.has(Line::CC); cc >= 0 && !g.HasCCExclude) {
        f.reroot({cc}, {QStringLiteral("CC CC"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CC.PROFILE_LINKNO")});
        return;
    }
    // 16
    const int ccpp = f.has(Line::CCPP);
    const int ccc = f.has(Line::CCC);
    if (ccpp >= 0 && ccc >= 0 && !g.HasCCExclude) {
        f.reroot({ccpp, ccc}, {QStringLiteral("CC CC"),
                               QStringLiteral("LEFT JOIN PROFILEPASSENGER CCPP ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO"),
                               QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CCPP.PROFILE_LINKNO")});
        return;
    }
    // 17, 18
    const int pp = f.has(Line::PP);
    const int tc = f.has(Line::TC);
    if (pp >= 0 && tc >= 0 && !g.HasPassengerExclude) {
        if (const int t = f.has(Line::T); t >= 0) {
            rerootTravelerCommunication(f, t, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO"));
            return;
        }
        if (const int t = f.has(Line::TOuter); t >= 0) {
            rerootTravelerCommunication(f, t, QStringLiteral("LEFT OUTER JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO"));
            return;
        }
    }
    // 19
    if (const int t = f.has(Line::T); pp >= 0 && t >= 0 && f.whereWord(QStringLiteral("T.BIRTHMDYMONTH"))) {
        f.reroot({pp, t}, {QStringLiteral("PASSENGER T"),
                           QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO"),
                           QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO")});
        return;
    }
    const bool travel = !g.HasTravelHistoryExclude;
    const bool agentTest = f.whereStarts(QStringLiteral("AB.AGENT_LINKNO="));
    // 20
    if (const int ab = f.has(Line::AB); ab >= 0 && agentTest && travel) {
        f.reroot({ab}, {QStringLiteral("AGENTBKG AB"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=AB.AGENT_LINKNO")});
        return;
    }
    const int i = f.has(Line::I);
    const int b = f.has(Line::B);
    const int udd = f.has(Line::UDD);
    const int bv = f.has(Line::BV);
    // 21
    if (i >= 0 && b >= 0 && udd >= 0 && travel) {
        f.reroot({i, b, udd}, {QStringLiteral("UDIDS UDD"), QStringLiteral("LEFT JOIN BOOKING B ON UDD.BOOKING_LINKNO=B.BOOKINGNO"),
                               QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"),
                               QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 22
    if (bv >= 0 && udd >= 0 && travel) {
        f.reroot({bv, udd}, {QStringLiteral("UDIDS UDD"), QStringLiteral("LEFT JOIN BOOKING B ON UDD.BOOKING_LINKNO=B.BOOKINGNO"),
                             QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=B.VENDOR_LINKNO")});
        return;
    }
    // 23
    if (const int abi = f.has(Line::ABI); i >= 0 && b >= 0 && abi >= 0 && agentTest && travel) {
        f.reroot({i, b, abi}, {QStringLiteral("AGENTBKG AB"), QStringLiteral("LEFT JOIN INVOICE I ON AB.INVOICE_LINKNO=I.INVOICENO"),
                               QStringLiteral("LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO AND AB.BOOKING_LINKNO=B.BOOKINGNO"),
                               QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 24
    if (i >= 0 && b >= 0 && travel
        && !f.whereStartsAny({"I.CLIENT_LINKNO<", "I.CLIENT_LINKNO>", "I.CLIENT_LINKNO=", "I.CLIENT_LINKNO IS NULL",
                              "I.INVOICENUMBER<", "I.INVOICENUMBER>", "I.INVOICENUMBER=", "I.INVOICENUMBER IS NULL",
                              "I.ISSUEDATE", "B.VENDOR_LINKNO IS NULL", "B.TOTALFARE IS NULL", "B.COMMAMT IS NULL",
                              "B.STARTINGTICKETNO IS NULL", "B.PASSENGERNAME IS NULL", "B.DEPARTDATE IS NULL"})) {
        f.reroot({i, b}, {QStringLiteral("BOOKING B"), QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"),
                          QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 25, 26
    if (const int vs1 = f.starts(Line::VS1); vs1 >= 0 && f.whereStarts(QStringLiteral("VS1.SEGNUMBER="))) {
        f.reroot({vs1}, {QStringLiteral("PRIVLABELSEGCODES VS1"), P + condOf(f.at(vs1))});
        return;
    }
    if (const int vs2 = f.starts(Line::VS2); vs2 >= 0 && f.whereStarts(QStringLiteral("VS2.SEGNUMBER="))) {
        f.reroot({vs2}, {QStringLiteral("PRIVLABELSEGCODES VS2"), P + condOf(f.at(vs2))});
        return;
    }
    // 27
    if (const int ib = f.has(Line::IB); bv >= 0 && ib >= 0 && !f.whereStarts(QStringLiteral("I.ISSUEDATE")) && travel) {
        f.reroot({bv, ib}, {QStringLiteral("BOOKING B"), QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"),
                            QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=B.VENDOR_LINKNO")});
        return;
    }
    // 28, 29
    const int i2 = f.has(Line::I2);
    if ((i >= 0 || i2 >= 0) && travel) {
        f.reroot({i >= 0 ? i : i2}, {QStringLiteral("INVOICE I"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 30
    for (int k = 0; k < f.count() && travel; ++k) {
        if (f.upperAt(k).startsWith(Line::I2) && f.upperAt(k).contains(u"INVOICENO=(SELECT MIN(")) {
            f.reroot({k}, {QStringLiteral("INVOICE I"), P + condOf(f.at(k))});
            return;
        }
    }
    // 31, 32
    const int rc = f.has(Line::RC);
    const int rv = f.has(Line::RV);
    const int rvb = f.has(Line::RVB);
    if (rc >= 0 && rv >= 0 && rvb >= 0 && f.whereStarts(QStringLiteral("RVB.")) && rcTests(f)) {
        if (g.ManagerOverride == moResvBookingExists) {
            f.reroot({rc, rv, rvb}, {QStringLiteral("BOOKING RVB"),
                                     QStringLiteral("LEFT JOIN RESCARDRESERVATION RV  ON RVB.RESERVATION_LINKNO=RV.RESERVATIONNO"),
                                     QStringLiteral("LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"),
                                     QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
            return;
        }
        if (g.ManagerOverride == moResvBookingNone) {
            f.reroot({rc}, {QStringLiteral("RESCARD RC"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
            return;
        }
    }
    // 33
    if (g.ManagerOverride == moResCard && rc >= 0 && rv >= 0 && rcTests(f)) {
        int rvItems = 0;
        bool onlyTravelCategory = true;
        for (int k = 0; k < f.where().Count(); ++k) {
            const QString item = f.where().Item(k).toUpper();
            if (!item.startsWith(u"RV."))
                continue;
            ++rvItems;
            onlyTravelCategory = onlyTravelCategory && item.startsWith(u"RV.TRAVELCATEGORY_LINKNO");
        }
        const bool rvFilter = rvItems > 1 || (rvItems == 1 && !onlyTravelCategory);
        if (f.whereWord(QStringLiteral("EXISTS (SELECT RVB.BOOKINGNO FROM BOOKING RVB WHERE RVB.RESERVATION_LINKNO=RV.RESERVATIONNO)"))
            || f.whereWord(QStringLiteral("EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY RCA")) || rvFilter) {
            f.reroot({rc, rv}, {QStringLiteral("RESCARDRESERVATION RV"),
                                QStringLiteral("LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"),
                                QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
            return;
        }
    }
    // 34
    if (rcStart >= 0 && f.whereWord(QStringLiteral("EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY ")) && rcTests(f)) {
        f.reroot({rcStart}, {QStringLiteral("RESCARD RC"), P + condOf(f.at(rcStart))});
        const int notExists = f.where().IndexOfStartsWith(
            0, QStringLiteral("NOT EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY RCA WHERE RCA.RESCARD_LINKNO=RC.RESCARDNO)"));
        if (notExists >= 0) {
            f.insert(1, QStringLiteral("LEFT OUTER JOIN ACTIVITY RCA ON RCA.RESCARD_LINKNO=RC.RESCARDNO"));
            f.where().SetItem(notExists, QStringLiteral("RCA.ACTIVITYNO IS NULL"));
        }
        return;
    }
    // 35 .. 40
    const int rvStart = f.starts(Line::RV);
    if (rcStart >= 0 && rvStart >= 0 && rcTests(f)) {
        const QString rvCond = condOf(f.at(rvStart));
        const QString rcCond = condOf(f.at(rcStart));
        if (const int rp = f.starts(Line::RP); rp >= 0) {
            f.reroot({rcStart, rvStart, rp}, {QStringLiteral("RESCARDPROVIDER RP"),
                                              QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON ") + condOf(f.at(rp)),
                                              QStringLiteral("LEFT JOIN RESCARD RC ON ") + rvCond, P + rcCond});
            return;
        }
        const QStringList head{QStringLiteral("RESCARDRESERVATION RV"), QStringLiteral("JOIN RESCARD RC ON ") + rvCond,
                               QStringLiteral("JOIN PROFILE P ON ") + rcCond};
        const bool rcnf = f.starts(Line::RCNF) >= 0;
        const bool aLine = f.starts(Line::A) >= 0;
        const bool adBlock = f.starts(Line::ADPP) >= 0 && f.starts(Line::ADPAS) >= 0 && f.starts(Line::AADP) >= 0;
        f.reroot({rcStart, rvStart}, head);
        if (aLine) { // 36, 37
            if (rcnf)
                f.strengthenLine(Line::RCNF);
            f.strengthenLine(Line::A);
        } else if (adBlock) { // 38, 39
            if (rcnf)
                f.strengthenLine(Line::RCNF);
            f.strengthenLine(Line::ADPP);
            f.strengthenLine(Line::ADPAS);
            f.strengthenLine(Line::AADP);
        }
        return;
    }
    // 41: a real res card filter.
    if (rcStart >= 0 && rvStart < 0 && rcTests(f)) {
        bool realFilter = false;
        for (int k = 0; k < f.where().Count(); ++k) {
            const QString item = f.where().Item(k).toUpper();
            realFilter = realFilter || (item.startsWith(u"RC.") && !item.contains(u"RC.RESCARDNO+0>"));
        }
        if (realFilter) {
            QString range;
            for (const char *start : {"P.PROFILENO>", "P.PROFILENO<", "P.PROFILENO=", "P.PROFILENO BETWEEN "}) {
                const int k = f.where().IndexOfStartsWith(0, QString::fromLatin1(start));
                if (k >= 0) {
                    range = QStringLiteral(" AND ") + f.where().Item(k);
                    break;
                }
            }
            f.reroot({rcStart}, {QStringLiteral("RESCARD RC"), P + condOf(f.at(rcStart)) + range});
            return;
        }
    }
    // 42
    if (const int ap = f.starts(Line::AP); ap >= 0 && f.whereWord(QStringLiteral("A."))) {
        f.reroot({ap}, {QStringLiteral("ADDRESS A"), P + condOf(f.at(ap))});
        return;
    }
    // 43
    const int ad = f.startsEither(Line::AD1, Line::AD2);
    const int aad = f.startsEither(Line::AAD1, Line::AAD2);
    if (ad >= 0 && aad >= 0) {
        f.reroot({ad, aad}, {QStringLiteral("ADDRESS A"), QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON ") + condOf(f.at(aad)),
                             P + condOf(f.at(ad))});
        return;
    }
    // 44
    if (a >= 0 && f.compares(QStringLiteral("A.STATE"))) {
        f.reroot({a}, {QStringLiteral("ADDRESS A"), P + condOf(f.at(a))});
        return;
    }
    const bool addressFilter = addressFilterTest(f);
    // 45, 46
    if (a >= 0 && addressFilter) {
        const bool commBlock = ppc >= 0 && f.starts(Line::CPPC) >= 0;
        f.reroot({a}, {QStringLiteral("ADDRESS A"), P + condOf(f.at(a))});
        if (commBlock) {
            f.strengthenLine(Line::PPC);
            f.strengthenLine(Line::CPPC);
        }
        return;
    }
    // 47
    const int adpp = f.has(Line::ADPP);
    const int adpas = f.has(Line::ADPAS);
    const int aadp = f.starts(Line::AADP);
    if (adpp >= 0 && adpas >= 0 && aadp >= 0 && addressFilter) {
        f.reroot({adpp, adpas, aadp}, {QStringLiteral("ADDRESS A"), QStringLiteral("LEFT JOIN PASSENGER ADPAS ON ") + condOf(f.at(aadp)),
                                       QStringLiteral("LEFT JOIN PROFILEPASSENGER ADPP ON ") + condOf(f.at(adpas)),
                                       P + condOf(f.at(adpp))});
        return;
    }
    // 48
    if (pAtRoot && f.startsAt(1, Line::PPStart) && f.startsAt(2, Line::TStart)
        && f.startsAt(3, QStringLiteral("LEFT JOIN ADDRESS T_ADDR ON "))) {
        const QString l1 = f.at(1);
        const QString l2 = f.at(2);
        const QString l3 = f.at(3);
        f.reroot({1, 2, 3}, {QStringLiteral("PASSENGER T"), QStringLiteral("LEFT JOIN ADDRESS T_ADDR ON ") + condOf(l3),
                             QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON ") + condOf(l2), P + condOf(l1)});
        return;
    }
    // 49
    if (const int iStart = f.starts(Line::I); iStart >= 0 && f.whereStarts(QStringLiteral("I.ISSUEDATE BETWEEN ")) && travel) {
        f.reroot({iStart}, {QStringLiteral("INVOICE I"), QStringLiteral("JOIN PROFILE P ON ") + condOf(f.at(iStart))});
        return;
    }
    // 50
    if (const int cStart = f.starts(Line::C); cStart >= 0 && f.whereStarts(QStringLiteral("C.COMMVALUEUPPER")) && !g.HasCommExclude) {
        f.reroot({cStart}, {QStringLiteral("COMMUNICATION C"), QStringLiteral("JOIN PROFILE P ON ") + condOf(f.at(cStart))});
        return;
    }
    // 51
    if (ppcExact >= 0 && cppc >= 0 && f.whereStarts(QStringLiteral("C.COMMVALUE")) && !g.HasCommExclude) {
        f.reroot({ppcExact, cppc}, {QStringLiteral("COMMUNICATION C"),
                                    QStringLiteral("JOIN PROFILEPASSENGER PPC ON ") + condOf(f.at(cppc)),
                                    QStringLiteral("JOIN PROFILE P ON ") + condOf(f.at(ppcExact))});
        return;
    }
}

void strengthenLeading(FromRewrite &f, bool skipMarketing)
{
    for (int i = 1; i < f.count(); ++i) {
        const QString upper = f.upperAt(i);
        if (upper.startsWith(Line::PPStart) || upper.startsWith(Line::TStart)
            || (skipMarketing && upper.startsWith(Line::TG)))
            continue;
        if (upper.startsWith(u"LEFT JOIN ")) {
            f.strengthen(i);
            continue;
        }
        if (!upper.startsWith(u"JOIN "))
            break;
    }
}

// "Does not have" joins move behind the ordinary joins, where strengthening stops.
void gatherExcludeJoins(FromRewrite &f)
{
    int trailing = f.count();
    while (trailing > 1
           && (f.upperAt(trailing - 1).startsWith(u"LEFT OUTER JOIN ")
               || f.upperAt(trailing - 1).startsWith(Line::ExcludeJoin)))
        --trailing;
    int first = -1;
    for (int i = trailing - 1; i >= 1; --i) {
        if (f.upperAt(i).startsWith(u"LEFT JOIN ") || f.upperAt(i).startsWith(u"JOIN ")) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return;
    std::vector<OptLine> moved;
    for (int i = first - 1; i >= 1; --i) {
        if (f.upperAt(i).startsWith(Line::ExcludeJoin)) {
            moved.insert(moved.begin(), f.take(i));
            --trailing;
        }
    }
    for (OptLine &line : moved)
        f.put(trailing++, std::move(line));
}

void profilePhase2(FromRewrite &f)
{
    TKSPlusSQLGenerator &g = f.gen();
    if (g.HasExclude) {
        if (f.has(Line::P) >= 0 && f.containing(QStringLiteral("JOIN PROFILEMARKETING PMK")) >= 0)
            marketingRoot(f);
        return;
    }
    if (g.TopXClientSales > 0) {
        for (int i = 1; i < f.count() && f.upperAt(i).startsWith(u"LEFT JOIN "); ++i)
            f.strengthen(i);
        return;
    }
    const bool pAtRoot = f.isAt(0, Line::P);
    // a, b
    if (f.isAt(0, QStringLiteral("CC CC")) && f.isAt(1, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CC.PROFILE_LINKNO"))) {
        f.strengthen(1);
        return;
    }
    if (f.isAt(0, QStringLiteral("CC CC"))
        && f.isAt(1, QStringLiteral("LEFT JOIN PROFILEPASSENGER CCPP ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO"))
        && f.isAt(2, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CCPP.PROFILE_LINKNO"))) {
        f.strengthen(1);
        f.strengthen(2);
        return;
    }
    const bool addressRoot = f.isAt(0, QStringLiteral("ADDRESS A"));
    // c
    if (addressRoot && f.startsAt(1, QStringLiteral("LEFT JOIN PASSENGER ADPAS ON "))
        && f.startsAt(2, QStringLiteral("LEFT JOIN PROFILEPASSENGER ADPP ON "))
        && f.startsAt(3, QStringLiteral("LEFT JOIN PROFILE P ON "))
        && f.starts(QStringLiteral("LEFT JOIN PROFILEMARKETING ")) < 0) {
        if (!stateZipTest(f))
            f.strengthen(1);
        f.strengthen(2);
        f.strengthen(3);
        return;
    }
    // d, e
    if (addressRoot && f.startsAt(1, QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON "))
        && f.startsAt(2, QStringLiteral("LEFT JOIN PROFILE P ON "))) {
        f.strengthen(1);
        f.strengthen(2);
        return;
    }
    if (addressRoot && f.startsAt(1, QStringLiteral("LEFT JOIN PROFILE P ON "))) {
        if (!stateZipTest(f))
            f.strengthen(1);
        return;
    }
    // f, g
    if (pAtRoot && f.startsAt(1, QStringLiteral("LEFT JOIN COMMUNICATION C ON "))) {
        f.strengthen(1);
        return;
    }
    if (pAtRoot && f.startsAt(1, QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON "))
        && f.startsAt(2, QStringLiteral("LEFT JOIN COMMUNICATION C ON "))) {
        f.strengthen(1);
        f.strengthen(2);
        return;
    }
    // h
    if (f.isAt(0, QStringLiteral("PASSENGER T")) && f.startsAt(1, QStringLiteral("LEFT JOIN ADDRESS T_ADDR ON "))) {
        f.strengthen(1);
        return;
    }
    // i
    if (pAtRoot && f.startsAt(1, Line::ADPP) && f.startsAt(2, Line::ADPAS)
        && f.startsAt(3, QStringLiteral("LEFT JOIN ADDRESS A ON "))) {
        f.strengthen(1);
        f.strengthen(2);
        f.strengthen(3);
        return;
    }
    const bool p = f.has(Line::P) >= 0;
    // j
    const int rc = f.has(Line::RC);
    if (p && rc >= 0 && f.has(Line::RCP) >= 0
        && !f.whereStartsAny({"P.NAMEUPPER", "P.INTERFACEID", "P.PRIMARYAGENT_LINKNO", "P.BRANCH_LINKNO",
                              "P.PROFILENO=", "P.PROFILENO<", "P.PROFILENO>", "P.PROFILENO BETWEEN",
                              "RC.RESCARDNO IS NULL"})) {
        f.reroot({rc}, {QStringLiteral("RESCARD RC"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
        return;
    }
    // k
    if (p && f.hasEither(Line::T, Line::TOuter) >= 0 && f.whereWord(QStringLiteral("T.PASSENGER"))) {
        rerootPassengerOfRule13(f);
        return;
    }
    // l
    if (const int t = f.starts(QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGER"));
        p && f.has(Line::PP) >= 0 && t >= 0 && f.has(Line::TC) >= 0) {
        rerootTravelerCommunication(f, t, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO"));
        return;
    }
    // m, n
    const int tJoin = f.starts(Line::TStart, 1);
    const int tAny = tJoin >= 0 ? tJoin : f.starts(QStringLiteral("LEFT OUTER JOIN PASSENGER T ON "), 1);
    const bool caseM = pAtRoot && tJoin >= 0 && f.whereWord(QStringLiteral("T.PASSENGER"));
    const bool caseN = pAtRoot && tAny >= 0
        && f.whereStartsAny({"T.NAMEUPPER>", "T.NAMEUPPER=", "T.NAMEUPPER<", "T.NAMEUPPER STARTS WITH",
                             "T.NAMEUPPER STARTING WITH", "T.LASTNAMEUPPER>", "T.LASTNAMEUPPER=", "T.LASTNAMEUPPER<",
                             "T.LASTNAMEUPPER STARTS WITH", "T.LASTNAMEUPPER STARTING WITH"});
    if (caseM || caseN) {
        const int t = caseM ? tJoin : tAny;
        f.reroot({t, f.starts(Line::PPStart)},
                 {QStringLiteral("PASSENGER T"), QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON ") + condOf(f.at(t)),
                  QStringLiteral("LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO")});
        return;
    }
    // o: Firebird 3 is above server version 9.
    if (f.isAt(0, QStringLiteral("ACTIVITY AC")) && g.OriginalManagerType == omtActivity) {
        if (!f.whereStarts(QStringLiteral("D.ACTDATETIME<="))) {
            for (int i = 1; i < f.count(); ++i) {
                if (f.upperAt(i).startsWith(u"LEFT JOIN "))
                    f.strengthen(i);
            }
        } else if (f.starts(QStringLiteral("LEFT JOIN "), 1) >= 0) {
            strengthenLeading(f, false);
        }
        return;
    }
    // p
    if (f.isAt(0, QStringLiteral("ACTDATETIME D")) && f.startsAt(1, QStringLiteral("LEFT JOIN ACTIVITY AC ON "))) {
        f.strengthen(1);
        return;
    }
    // q
    if (g.ManagerOverride == moActivity && pAtRoot && f.containing(QStringLiteral("JOIN ACTIVITY ")) >= 0
        && f.starts(QStringLiteral("LEFT JOIN SPECIALDATE SD ")) >= 0 && f.starts(QStringLiteral("LEFT JOIN ADDRESS A ")) >= 0
        && (f.compares(QStringLiteral("A.STATE")) || f.compares(QStringLiteral("A.ZIP")))
        && f.compares(QStringLiteral("SD.SPECIALDATETYPE_LINKNO")) && !g.HasActivityExclude) {
        for (int i = 1; i < f.count(); ++i) {
            if (f.upperAt(i).startsWith(u"LEFT JOIN ") && !f.upperAt(i).contains(u"JOIN ACTIVITY "))
                f.strengthen(i);
        }
        return;
    }
    // r
    if (f.starts(QStringLiteral("LEFT JOIN "), 1) >= 0) {
        gatherExcludeJoins(f);
        strengthenLeading(f, true);
    }
}

// The traveler joins follow the inner joins that do not depend on them.
void profilePhase3(FromRewrite &f)
{
    if (f.gen().TopXClientSales > 0)
        return;
    const int k = f.has(Line::PP);
    if (k < 0)
        return;
    auto mentionsTraveler = [&](int i) {
        const QString upper = f.upperAt(i);
        return upper.contains(u" PP.") || upper.contains(u"=PP.") || upper.contains(u" T.") || upper.contains(u"=T.");
    };
    int stop = -1;
    for (int i = k + 1; i < f.count(); ++i) {
        if (!f.upperAt(i).trimmed().startsWith(u"LEFT JOIN ") && !mentionsTraveler(i)) {
            stop = i;
            break;
        }
    }
    if (stop < 0)
        return;
    for (int i = stop; i < f.count(); ++i) {
        if (mentionsTraveler(i))
            return;
    }
    for (int n = stop - k; n > 0; --n)
        f.put(f.count(), f.take(k));
}

void optimizeProfileJoins(FromRewrite &f)
{
    TKSPlusSQLGenerator &g = f.gen();
    if (g.ManagerOverride != moProfile && g.Select().IndexOfStartsWith(0, QStringLiteral("SUM(")) < 0)
        profilePhase1(f);
    profilePhase2(f);
    profilePhase3(f);
}

void optimizeResCardJoins(FromRewrite &f)
{
    TKSPlusSQLGenerator &g = f.gen();
    if (g.HasExclude || g.ManagerOverride == moResvBookingNone)
        return;
    const int rv = f.starts(Line::RV);
    const int prc = f.starts(Line::PRC);
    const QString RC = QStringLiteral("LEFT JOIN RESCARD RC ON ");
    // 1
    if (const int rp = f.starts(Line::RP); rv >= 0 && rp >= 0 && f.whereStarts(QStringLiteral("RP."))) {
        f.reroot({rv, rp}, {QStringLiteral("RESCARDPROVIDER RP"), QStringLiteral("JOIN RESCARDRESERVATION RV ON ") + condOf(f.at(rp)),
                            QStringLiteral("JOIN RESCARD RC ON ") + condOf(f.at(rv))});
        return;
    }
    // 2
    if (prc >= 0
        && f.whereStartsAny({"P.INTERFACEID=", "P.INTERFACEID STARTS WITH ", "P.INTERFACEID STARTING WITH ",
                             "P.NAMEUPPER=", "P.NAMEUPPER STARTS WITH ", "P.NAMEUPPER STARTING WITH ",
                             "P.BRANCH_LINKNO=", "P.PROFILENO=", "P.PROFILENO BETWEEN ", "P.PRIMARYAGENT_LINKNO="})) {
        f.reroot({prc}, {QStringLiteral("PROFILE P"), RC + condOf(f.at(prc))});
        return;
    }
    const int rvb = f.starts(Line::RVB);
    if (rv >= 0 && rvb >= 0) {
        // 3: no real booking or reservation filter and a short creation-date span keep the root.
        bool bookingFilter = false;
        bool reservationFilter = false;
        int createDate = -1;
        TWhereClause &where = f.where();
        for (int k = 0; k < where.Count(); ++k) {
            const QString item = where.Item(k).toUpper();
            if (item.startsWith(u"RVB.") && !item.startsWith(u"RVB.BOOKINGNO+0>0")
                && !item.startsWith(u"RVB.RESERVATION_LINKNO>0") && !item.startsWith(u"RVB.CLIENTPAYSTATUS_LINKCODE<>")
                && !item.startsWith(u"RVB.VENDORPAYSTATUS_LINKCODE<>"))
                bookingFilter = true;
            if (item.startsWith(u"RV.") && !item.startsWith(u"RV.RESERVATIONNO IS NOT NULL"))
                reservationFilter = true;
            if (createDate < 0 && item.startsWith(u"RC.CREATEDATE BETWEEN "))
                createDate = k;
        }
        if (!bookingFilter && !reservationFilter && createDate >= 0 && where.ExtractNumberOfDays(createDate) < 15)
            return;
        // 4
        f.reroot({rv, rvb}, {QStringLiteral("BOOKING RVB"),
                             QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON ") + condOf(f.at(rvb)), RC + condOf(f.at(rv))});
        return;
    }
    // 5
    if (const int rca = f.starts(Line::RCA); rv >= 0 && prc >= 0 && rca >= 0) {
        f.reroot({rv, prc, rca}, {QStringLiteral("RESCARDRESERVATION RV"), RC + condOf(f.at(rv)),
                                  QStringLiteral("LEFT JOIN ACTIVITY RCA ON ") + condOf(f.at(rca)),
                                  QStringLiteral("LEFT JOIN PROFILE P ON ") + condOf(f.at(prc))});
        return;
    }
    // 6
    if (rv >= 0 && prc >= 0 && f.whereStarts(QStringLiteral("RV."))) {
        f.reroot({rv, prc}, {QStringLiteral("RESCARDRESERVATION RV"), RC + condOf(f.at(rv)),
                             QStringLiteral("LEFT JOIN PROFILE P ON ") + condOf(f.at(prc))});
        return;
    }
    // 7
    const bool commFilter = f.whereStarts(QStringLiteral("C."));
    if (const int c = f.starts(Line::C); prc >= 0 && c >= 0 && commFilter) {
        f.reroot({prc, c}, {QStringLiteral("COMMUNICATION C"), QStringLiteral("LEFT JOIN PROFILE P ON ") + condOf(f.at(c)),
                            RC + condOf(f.at(prc))});
        return;
    }
    // 8
    const int ppc = f.starts(Line::PPC);
    const int cppc = f.starts(Line::CPPC);
    if (prc >= 0 && ppc >= 0 && cppc >= 0 && commFilter) {
        f.reroot({prc, ppc, cppc}, {QStringLiteral("COMMUNICATION C"),
                                    QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON ") + condOf(f.at(cppc)),
                                    QStringLiteral("LEFT JOIN PROFILE P ON ") + condOf(f.at(ppc)), RC + condOf(f.at(prc))});
    }
}

void optimizeActivityJoins(FromRewrite &f)
{
    const int d = f.starts(Line::D);
    if (d >= 0 && !f.gen().HasActivityExclude && activityDateTest(f)) {
        const QString dLine = f.at(d);
        f.reroot({d}, {tableAndAlias(dLine)});
        f.insert(1, QStringLiteral("LEFT JOIN ACTIVITY AC ON ") + condOf(dLine));
    }
    strengthenLeading(f, true);
}

void optimizeInventoryJoins(FromRewrite &f)
{
    const int itin = f.starts(QStringLiteral("LEFT JOIN INVENTORYITIN "));
    bool onAfter = false;
    for (int i = std::max(itin, 0); itin >= 0 && i < f.count(); ++i)
        onAfter = onAfter || f.upperAt(i).contains(u" ON ");
    // A blank or NOT test on the legs keeps inventories without legs: no re-root then.
    const bool keptOuter = itin >= 0 && keptOuterAliases(f.textLines(), f.where()).contains(joinAliasOf(f.at(itin)));
    if (itin >= 0 && onAfter && !keptOuter) {
        const QString line = f.at(itin);
        f.reroot({itin}, {tableAndAlias(line)});
        f.insert(1, QStringLiteral("LEFT JOIN INVENTORY IG ON ") + condOf(line));
    }
    const int igrp = f.starts(QStringLiteral("LEFT JOIN INVENTORYMARKETING IGRP"));
    if (igrp >= 0 && f.whereStarts(QStringLiteral("IGRP.INVMARKETINGNO>0")))
        f.strengthen(igrp);
}

const QString &optimizerMarketingJoin(int index)
{
    static const QString lines[3] = {
        QStringLiteral("JOIN PROFILEMARKETING REPPMPREF ON REPPMPREF.PROFILE_LINKNO = P.PROFILENO"),
        QStringLiteral("JOIN MARKETINGCODE REPMCODEPREF ON REPPMPREF.CODE_LINKNO = REPMCODEPREF.CODENO"),
        QStringLiteral("JOIN MARKETINGCATEGORY REPMCATPREF ON REPMCODEPREF.CATEGORY_LINKNO = REPMCATPREF.CATEGORYNO"),
    };
    return lines[index];
}

// The report's marketing preference joins go right after the root.
void moveMarketingPreferences(FromRewrite &f)
{
    if (f.has(Line::P) < 0)
        return;
    for (int i = 0; i < 3; ++i) {
        if (f.has(optimizerMarketingJoin(i)) < 0)
            return;
    }
    for (int i = 0; i < 3; ++i)
        f.put(1 + i, f.take(f.has(optimizerMarketingJoin(i))));
}

} // namespace

namespace JoinOptimizer {

void StrengthenLeadingJoins(TFromClause &from, const TWhereClause *where)
{
    QSet<QString> kept;
    if (where) {
        QStringList lines;
        for (int i = 0; i < from.Count(); ++i)
            lines << from.Item(i);
        kept = keptOuterAliases(lines, *where);
    }
    for (int i = 1; i < from.Count(); ++i) {
        const QString line = from.Item(i);
        const QString upper = line.toUpper();
        if (upper.startsWith(Line::PPStart) || upper.startsWith(Line::TStart) || upper.startsWith(Line::TG))
            continue;
        if (upper.startsWith(u"LEFT JOIN ")) {
            if (!kept.contains(joinAliasOf(line)))
                from.SetItem(i, line.mid(5));
            continue;
        }
        if (!upper.startsWith(u"JOIN "))
            break;
    }
}

void OptimizeJoins(TKSPlusSQLGenerator &generator)
{
    FromRewrite rewrite(generator);
    if (rewrite.count() == 0)
        return;
    moveMarketingPreferences(rewrite);
    if (rewrite.isAt(0, QStringLiteral("PROFILE P")))
        optimizeProfileJoins(rewrite);
    else if (rewrite.isAt(0, QStringLiteral("INVENTORY IG")))
        optimizeInventoryJoins(rewrite);
    else if (rewrite.isAt(0, QStringLiteral("RESCARD RC")))
        optimizeResCardJoins(rewrite);
    else if (rewrite.isAt(0, QStringLiteral("ACTIVITY AC")))
        optimizeActivityJoins(rewrite);
    rewrite.writeBack();
}

} // namespace JoinOptimizer
