/*
 * Adapts the general manager module to profiles: it supplies the filter buffer, the column list
 * and additional query forks, and finishes the generated SQL. Lists handed over by the client side
 * are stored in the module as well as passed to the current buffer, so that CreateQueryBuffer()
 * can fill a new buffer with them. The final statement runs from BuildDatasetSQL() through
 * finishPart() for the parts of a union chain to addSortOrder() for up to three sort columns.
 * Select items are settled before the order is written, because much of the ordering refers to
 * select positions.
 */
#include "features/profiles/server/tdmprofilemanagerserver.h"

#include "features/profiles/server/marketingtabsql.h"
#include "features/query/server/lenttabsql.h"
#include "features/query/server/managerloginrules.h"
#include "features/profiles/server/profilecolumnsteps.h"
#include "features/profiles/server/cardsqueryfork.h"
#include "features/profiles/server/profilequeryforks.h"
#include "features/query/server/queryforks.h"
#include "features/query/sql/tableprefix.h"
#include "features/query/sql/tcollist.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/model/tmarketinglist.h"
#include "platform/exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace ManagerSteps;

namespace {

// A list without catalogue: the module then selects the default profile columns.
class BareProfileColumns : public TColList
{
public:
    QString GetPrefixForTable(const QString &tableName) const override { return TablePrefixOf(tableName); }
};

// The order is part of the contract: addSortOrder() uses a table's index here to pick the matching
// entry of its subSelects array, so both lists must change together.
const QStringList &travelerContactTables()
{
    static const QStringList tables = {
        QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE"), QStringLiteral("TRAVELER/CONTACTPRIMARYPHONETABLE"),
        QStringLiteral("TRAVELER/CONTACTPRIMARYFAXTABLE"), QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE")};
    return tables;
}

QString classNameOf(const TManagerQueryBuffer &buffer)
{
    // typeid on the reference gives the object's real class, which is what the error message
    // needs. The demangled text is allocated with malloc, hence std::free; if demangling fails,
    // the raw name is used.
    const char *mangled = typeid(buffer).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

bool is(const TColItem &column, const char *table, const char *field)
{
    // Both names are compared exactly, including case.
    return column.TableName == QLatin1String(table) && column.FieldName == QLatin1String(field);
}

bool orderHolds(TKSPlusSQLGenerator &g, int position)
{
    // A position counts as ordered in either direction: for 4, both "4" and "4 DESC" are looked
    // for. Positions are 1-based and 0 means not found.
    const QString n = QString::number(position);
    return PositionOf(g.OrderBy(), n) > 0 || PositionOf(g.OrderBy(), n + QStringLiteral(" DESC")) > 0;
}

} // namespace

TProfManagerQueryL3Buffer &ProfileBufferOf(TManagerQueryBuffer &buffer)
{
    // Two kinds of buffer are accepted: the SQL buffer, whose inner filter is returned, and a
    // plain profile filter buffer, which is returned itself. Anything else throws with its real
    // class name. The reference points into the buffer passed in and is valid only as long as that
    // buffer lives.
    if (auto *sql = dynamic_cast<ProfileManagerSqlBuffer *>(&buffer))
        return sql->Filter();
    auto *profile = dynamic_cast<TProfManagerQueryL3Buffer *>(&buffer);
    if (!profile)
        throw Exception(classNameOf(buffer) + QStringLiteral(" is not valid.  ")
                        + QStringLiteral("TProfManagerQueryL3Buffer") + QStringLiteral(" is required"));
    return *profile;
}

TdmProfileManagerServer::TdmProfileManagerServer() = default;
TdmProfileManagerServer::~TdmProfileManagerServer() = default;

// --- the lists of the client side ---------------------------------------------

void TdmProfileManagerServer::SetMarketingList(TMarketingList *list)
{
    // The pointer is kept and read again whenever CreateQueryBuffer() runs, so the list must stay
    // alive as long as it is set here.
    m_marketingList = list;
    ProfileBufferOf(QueryBuffer()).MarketingList().CopyFrom(list);
}

void TdmProfileManagerServer::SetMarketingCategories(TMarkCatList *categories)
{
    m_marketingCategories = categories;
    ProfileBufferOf(QueryBuffer()).SetMarketingCategories(categories);
}

void TdmProfileManagerServer::SetLumrSegNoItemList(const std::optional<QList<qint64>> &numbers)
{
    // Stored as well as passed on; without the stored copy, a buffer created later would start
    // without these numbers.
    m_lumrSegNoItemList = numbers;
    ProfileBufferOf(QueryBuffer()).SetLumrSegNoItemList(numbers);
}

void TdmProfileManagerServer::SetCCCodeLookupList(const CardTypePrefixes &prefixes)
{
    m_ccCodeLookupList = prefixes;
    ProfileBufferOf(QueryBuffer()).SetCCCodeLookupList(prefixes);
}

// --- what the manager answers ------------------------------------------------------

void TdmProfileManagerServer::AdjustCopyFieldDef(FieldDef &def)
{
    // The copy holds the agent's name there, not the number.
    if (def.name.compare(QStringLiteral("PRIMARYAGENT_LINKNO"), Qt::CaseInsensitive) == 0) {
        def.type = ftString;
        def.size = 80;
    }
}

bool TdmProfileManagerServer::IsDetailTable(const QString &tableName) const
{
    // These tables add to the base's own; a name not found here is still put to the base class.
    static const QStringList tables = {QStringLiteral("PASSENGER"),
                                       QStringLiteral("TRAVELER/CONTACT"),
                                       QStringLiteral("PROFILE TRAVELER/CONTACT"),
                                       QStringLiteral("TRAVELER/CONTACTADDRTABLE"),
                                       QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE"),
                                       QStringLiteral("TRAVELER/CONTACTPRIMARYFAXTABLE"),
                                       QStringLiteral("TRAVELER/CONTACTPRIMARYPHONETABLE"),
                                       QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE")};
    return tables.contains(tableName) || TdmManagerServer::IsDetailTable(tableName);
}

std::unique_ptr<TColList> TdmProfileManagerServer::CreateColumnList()
{
    // Without a create hook the module still gets a usable list, one that can resolve table
    // prefixes.
    if (m_hooks.create)
        return m_hooks.create();
    return std::make_unique<BareProfileColumns>();
}

std::unique_ptr<ManagerSqlBuffer> TdmProfileManagerServer::CreateQueryBuffer()
{
    // The session's login goes into a copy, so m_setup never holds a pointer into a session. The
    // buffer's setup does point to the session's rights object, which must therefore outlive its
    // use.
    ProfileManagerSetup setup = m_setup;
    std::unique_ptr<const MarketingJoinWeight> weights;
    if (TBaseDatabaseDataModule *session = DatabaseDM()) {
        setup.login = &session->KSUserPermissions();
        setup.activityLogin = ActivityLoginFromSession(*session);
        // The marketing joins are weighed by counting the agency's rows on the session's own attachment.
        if (FbAttachment *attachment = session->DBConnection())
            weights = std::make_unique<MarketingJoinWeight>(*attachment, session->AgencyNo());
    }
    auto buffer = std::make_unique<ProfileManagerSqlBuffer>(setup);
    TProfManagerQueryL3Buffer &filter = buffer->Filter();
    filter.SetMarketingCategories(m_marketingCategories);
    if (m_marketingList)
        filter.MarketingList().CopyFrom(m_marketingList);
    filter.SetLumrSegNoItemList(m_lumrSegNoItemList);
    filter.SetCCCodeLookupList(m_ccCodeLookupList);
    // The weights stay null when there is no session or no open attachment, and the buffer is then
    // given that null.
    buffer->SetMiscQuery(std::move(weights));
    return buffer;
}

void TdmProfileManagerServer::PrepareColumnList(TColList *columns)
{
    if (columns && m_hooks.prepare)
        m_hooks.prepare(*columns);
}

void TdmProfileManagerServer::DoReinitializeColumnList()
{
    if (m_hooks.reinitializeMoreFields)
        m_hooks.reinitializeMoreFields(ColumnList());
}

bool TdmProfileManagerServer::CanUseCountQuery(DataSet &dataset)
{
    // More than one level 3 filter rules out the count query before the SQL text is even looked
    // at.
    if (&dataset == &qLevel3().Rows() && FilesLevel3().size() > 1)
        return false;
    const QStringList lines = GetSQL(dataset).split(u'\n');
    // The whole trimmed line has to be the word, so a longer line that merely contains it does not
    // count.
    for (const QString &line : lines)
        if (line.trimmed().compare(QStringLiteral("UNION"), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool TdmProfileManagerServer::UseUnionAll(TManagerQueryBuffer &buffer, QStringList &lines)
{
    TProfManagerQueryL3Buffer &profile = ProfileBufferOf(buffer);
    bool unionAll = TdmManagerServer::UseUnionAll(buffer, lines);
    // UNION ALL only when every filter picks its own value of one user-defined field by "equal".
    for (const QByteArray &stream : DialogStreams()) {
        if (!unionAll)
            break;
        // The buffer serves as scratch space here: each stream replaces its content, so afterwards
        // it holds the last stream loaded and not what the caller had in it.
        profile.Reset();
        profile.LoadFromStream(stream);
        const QList<TMoreFieldTabBuffer2::Row> &rows = profile.tabMoreFields().rows;
        // `lines` collects the values seen so far. Filters on A and B keep UNION ALL; a third one
        // on A again turns it off, because UNION ALL does not remove repeated rows and the same
        // profile could be listed twice.
        unionAll = !rows.isEmpty() && rows.first().op == foEqual && !rows.first().text.isEmpty()
            && !lines.contains(rows.first().text);
        if (unionAll)
            lines << rows.first().text;
    }
    return unionAll;
}

void TdmProfileManagerServer::CreateQueryForks(std::vector<std::unique_ptr<TQueryFork>> &list)
{
    TdmManagerServer::CreateQueryForks(list);
    // This fork is optional: when the factory returns none, the list goes on without it, so the
    // positions of the later forks are not fixed.
    if (auto activity = LentTabSql::MakeFork(QStringLiteral("TActivityTabBuffer2")))
        list.push_back(std::move(activity));
    list.push_back(std::make_unique<TQueryForkCommunication>());
    list.push_back(std::make_unique<TQueryForkGenInfo>());
    list.push_back(std::make_unique<TQueryForkCC>());
}

void TdmProfileManagerServer::PrepareGenerator(TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &g)
{
    TdmManagerServer::PrepareGenerator(buffer, g);
    TProfManagerQueryL3Buffer &profile = ProfileBufferOf(buffer);
    // These flags describe the buffer passed in, so the generator has to be prepared again
    // whenever it is used with another filter.
    g.HasTravelHistoryExclude = profile.tabTravelHistory().HasExcludeFilters();
    g.HasPassengerExclude = profile.tabTravelers().HasExcludeFilters();
    g.HasCCExclude = profile.tabCards().HasExcludeFilters();
    g.HasResCardExclude = profile.tabResCards().HasExcludeFilters();
    g.HasActivityExclude = profile.tabActivity().HasExcludeFilters();
    g.HasCommExclude = profile.tabCommunication().HasExcludeFilters();
    g.HasMarketingExclude = profile.tabMarketing().HasExcludeFilters();
}

// --- the final statement -----------------------------------------------------------

void TdmProfileManagerServer::BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql)
{
    // The text is rebuilt from nothing. `part` is the statement being finished, while `head` is
    // asked about the chain as a whole, such as whether it is a union.
    sql.clear();
    FinishUnionChain(g, sql, [&](TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head) {
        finishPart(part, columns, head);
    });
}

void TdmProfileManagerServer::finishPart(TKSPlusSQLGenerator &g, TColList *columns, TKSPlusSQLGenerator &head)
{
    // The reset comes first because everything below adds to the generator; run later, it could
    // undo those additions.
    ResetKeepingGroupBy(g);
    AddPrimaryAgentName(g, PrefixOf(columns, QStringLiteral("PROFILE")));

    // The three parts of a traveler's birthday come together.
    const char *const birthday[] = {"T.BIRTHMDYMONTH BIRTHMDYMONTH_PASS", "T.BIRTHMDYDAY BIRTHMDYDAY_PASS",
                                    "T.BIRTHMDYYEAR BIRTHMDYYEAR_PASS"};
    // If one of the three is selected, the missing ones are added: a select list with only the
    // month also gets the day and the year. This happens before sorting, which looks for these
    // items by their select position.
    bool anyBirthday = false;
    for (const char *item : birthday)
        anyBirthday = anyBirthday || PositionStartingWith(g.Select(), QString::fromLatin1(item)) > 0;
    if (anyBirthday)
        for (const char *item : birthday)
            if (PositionStartingWith(g.Select(), QString::fromLatin1(item)) == 0)
                g.Select().AddItem(QString::fromLatin1(item), true);

    if (!columns)
        return;
    // Position 0 is the leading sort column, so it must be added first; ORDER BY gives precedence
    // in the order of its entries.
    for (int position = 0; position < 3; ++position)
        addSortOrder(g, *columns, head, position);
}

void TdmProfileManagerServer::addSortOrder(TKSPlusSQLGenerator &g, TColList &columns, TKSPlusSQLGenerator &head,
                                           int position)
{
    // Works in three stages: make the sort column available in the select list, renew the
    // grouping, then write the order. A position without a sort column still passes the grouping
    // stage.
    TColItem *sort = columns.GetSortByColItem(position);
    const bool ascending = columns.GetSortColItemAsc(position);
    const QString p = PrefixOf(&columns, QStringLiteral("PROFILE"));
    const bool union_ = head.IsUnion();
    QString c;
    if (sort) {
        c = PrefixOf(&columns, sort->TableName);
        // The agent is sorted by name and needs a join. Traveler contact columns get no extra
        // select item unless a top-client limit is set; in a union they are found further down by
        // their sub-select.
        if (is(*sort, "PROFILE", "PRIMARYAGENT_LINKNO"))
            AddPrimaryAgentJoin(g, p);
        else if (!(travelerContactTables().contains(sort->TableName) && head.TopXClientSales <= 0))
            AddSortSelectItem(g, *sort, c, p, union_);
    }
    // Must follow the select item added above: in a grouped statement a plain column in the select
    // list has to be in GROUP BY too. A result other than -1 means the columns include a BLOB
    // field, and the grouping is then left as it is.
    if (g.AutoGenGroupByFromSelect && columns.ContainsBLOBField() == -1)
        g.ReGenGroupByFromSelect();
    // With a top-client limit the sort column has been made available above, but no order is added
    // for it here.
    if (!sort || head.TopXClientSales > 0)
        return;

    const bool descending = !ascending;
    const QString t = PrefixOf(&columns, QStringLiteral("PASSENGER"));
    // Positions are read from the head's select list, and fields not selected are passed over.
    // Positions already ordered are not repeated: if a year sort has added 5, 6 and 7 for year,
    // month and day, a later month sort finds 6 and 7 present and adds nothing.
    const auto birthKeys = [&](std::initializer_list<const char *> fields, bool desc) {
        for (const char *field : fields) {
            const int n = PositionStartingWith(head.Select(), t + u'.' + QString::fromLatin1(field));
            if (n > 0 && !orderHolds(g, n))
                AddOrderByPosition(g, n, desc);
        }
    };
    if (is(*sort, "PROFILE", "PRIMARYAGENT_LINKNO")) {
        AddOrderByPosition(g, PositionStartingWith(g.Select(), QStringLiteral("PRIMAGT1.NAMEUPPER")), descending);
    } else if (is(*sort, "PROFILE", "NAME") && !union_) {
        // Outside a union the order may name a column that is not selected. In a union it must
        // refer to an output column, so a name sort goes to the last branch instead.
        AddOrderBy(g, TablePrefixOf(QStringLiteral("PROFILE")) + QStringLiteral(".NAMEUPPER"), descending);
    } else if (is(*sort, "PROFILE", "PROFILETYPE_LINKCODE")) {
        AddProfileTypeOrder(g, head, p, ascending);
    } else if (is(*sort, "PASSENGER", "BIRTHMDYYEAR")) {
        // An ascending age lists the youngest first.
        birthKeys({"BIRTHMDYYEAR", "BIRTHMDYMONTH", "BIRTHMDYDAY"}, ascending);
    } else if (is(*sort, "PASSENGER", "BIRTHMDYMONTH")) {
        // The year is left out, so birthdays follow the calendar: 12 March comes before 3 April
        // whatever the years are. The direction is not reversed as it is for the age sort.
        birthKeys({"BIRTHMDYMONTH", "BIRTHMDYDAY"}, descending);
    } else if (!union_) {
        static const QStringList commAliases = {QStringLiteral("C_PHONE"), QStringLiteral("C_FAX"),
                                                QStringLiteral("C_EMAIL"), QStringLiteral("C_WEB")};
        // A plain column is ordered by its name. Case-sensitive fields and the four communication
        // aliases are ordered by the last select position, which relies on the sort item being the
        // last one in the list.
        if (!sort->CaseSensitive && !commAliases.contains(c))
            AddOrderBy(g, c + u'.' + sort->FieldName, descending);
        else
            AddOrderByPosition(g, g.Select().Count(), descending);
    } else {
        // A union is ordered by position, looked up in up to three steps: the general search, then
        // the contact sub-select in the head, then the last select item. For the fax table the
        // index is 2, so an item starting with "(SELECT C_PASSPRIMFAX." and the field name is
        // sought. Other tables have index -1 and skip that step.
        int n = UnionSortPosition(g, *sort, c, p);
        if (n == 0) {
            const int role = int(travelerContactTables().indexOf(sort->TableName));
            static const char *const subSelects[] = {"(SELECT C_PASSPRIMEMAIL.", "(SELECT C_PASSPRIMPHONE.",
                                                     "(SELECT C_PASSPRIMFAX.", "(SELECT C_PASSPRIMWEB."};
            if (role >= 0)
                n = PositionStartingWith(head.Select(), QString::fromLatin1(subSelects[role]) + sort->FieldName);
        }
        if (n == 0)
            n = g.Select().Count();
        AddOrderByPosition(g, n, descending);
    }
}
