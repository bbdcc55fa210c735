#include "features/profiles/client/tdmprofiledupecheckclient.h"

#include "data/dataset/bookmark.h"
#include "data/json/datasetjsonconverter.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/profiledupecheckmethods.h"
#include "features/profiles/server/profiledupescope.h"
#include "features/profiles/server/tdmprofiledupecheckserver.h"
#include "platform/exception.h"
#include "util/lookupstring.h"
#include "util/simpleongettextevents.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace ProfileCols = ProfilesTables::ProfileCols;

namespace dupecheckclient {

const QString GroupNoField = QStringLiteral("GroupNo");
const QString ProfileNoField = ProfileCols::ProfileNo;
const QString TypeField = ProfileCols::ProfileType_LinkCode;
const QString SPOnlyField = ProfileCols::ServiceProviderOnly;
const QString UniqueIDField = ProfileCols::SPUniqueID;
const QString GroupIndex = QStringLiteral("GroupNoName");
constexpr int ShownBadProfiles = 5;

QString dupeTr(const char *text)
{
    return QCoreApplication::translate("TdmProfileDupeCheckClient", text);
}

int groupOf(const DataSet &row)
{
    return row.fieldByName(GroupNoField).asInteger();
}

qint64 profileOf(const DataSet &row)
{
    return row.fieldByName(ProfileNoField).asLargeInt();
}

QString typeOf(const DataSet &row)
{
    return row.fieldByName(TypeField).asString();
}

bool hasRows(const DataSet &set)
{
    return set.isActive() && !set.isEmpty();
}

/// A row of type `type` may merge into a master of type `masterType`.
bool compatible(const QString &type, const QString &masterType, const TDupeCheckParams &params)
{
    if (type == masterType)
        return true;
    const auto leisureOrCorporate = [](const QString &t) { return t == u"I" || t == u"C"; };
    return params.ICTypesGrouped() && leisureOrCorporate(type) && leisureOrCorporate(masterType);
}

} // namespace dupecheckclient

using namespace dupecheckclient;

/// A walk over the main dataset: controls disabled when they were enabled, the place restored on request.
class TdmProfileDupeCheckClient::Walk
{
public:
    explicit Walk(DataSet &set)
        : m_set(set)
        , m_place(set.bookmark())
        , m_disabled(!set.controlsDisabled())
    {
        if (m_disabled)
            m_set.disableControls();
    }
    ~Walk()
    {
        if (m_restore && m_set.bookmarkValid(m_place))
            m_set.gotoBookmark(m_place);
        if (m_disabled)
            m_set.enableControls();
    }
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    /// The walk ends where the user was.
    void restore(bool on = true) { m_restore = on; }

private:
    DataSet &m_set;
    Bookmark m_place;
    bool m_disabled;
    bool m_restore = false;
};

TdmProfileDupeCheckClient::TdmProfileDupeCheckClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
    InitMasterGroups(0);
}

TdmProfileDupeCheckClient::~TdmProfileDupeCheckClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmProfileDupeCheckClient::CreateLocalAppServer() const
{
    return ProfileDupeScope::MakeProfileDupeCheckServer();
}

TdmProfileDupeCheckServer *TdmProfileDupeCheckClient::localDupeServer() const
{
    return dynamic_cast<TdmProfileDupeCheckServer *>(LocalAppServer());
}

QByteArray *TdmProfileDupeCheckClient::DupeCheckFile() const
{
    TdmProfileDupeCheckServer *server = localDupeServer();
    return server ? &server->DupeCheckFile() : nullptr;
}

QString TdmProfileDupeCheckClient::GetSQL(const DataSet &dataSet)
{
    TdmProfileDupeCheckServer *server = localDupeServer();
    if (!server || &dataSet != &GetMainQueryDataset())
        return {};
    return server->GetSQL(dataSet);
}

QString TdmProfileDupeCheckClient::pseudoCityList() const
{
    return m_pseudoCityList ? m_pseudoCityList() : QString();
}

// --- the master entries ------------------------------------------------------------------

void TdmProfileDupeCheckClient::ResetMasterGroup(int GroupNo)
{
    if (GroupNo >= 0 && GroupNo < m_masterGroups.size()) {
        TMasterGroup &entry = m_masterGroups[GroupNo];
        entry.MasterProfileNo = -1;
        entry.MasterProfileType.clear();
        entry.Count = 0;
    }
}

void TdmProfileDupeCheckClient::InitMasterGroups(int HighGroupNo)
{
    m_masterGroups = QList<TMasterGroup>(qMax(HighGroupNo, 0) + 1);
}

TMasterGroup &TdmProfileDupeCheckClient::entryOf(int GroupNo)
{
    // A row's group always has its entry; one read from elsewhere gets a reset entry made for it.
    if (GroupNo >= m_masterGroups.size())
        m_masterGroups.resize(GroupNo + 1);
    return m_masterGroups[qMax(GroupNo, 0)];
}

TMasterGroup TdmProfileDupeCheckClient::entryAt(int GroupNo) const
{
    return GroupNo >= 0 && GroupNo < m_masterGroups.size() ? m_masterGroups.at(GroupNo) : TMasterGroup();
}

void TdmProfileDupeCheckClient::makeMaster(int GroupNo, DataSet &row)
{
    TMasterGroup &entry = entryOf(GroupNo);
    entry.MasterProfileNo = profileOf(row);
    entry.MasterProfileType = typeOf(row);
    entry.ServiceProviderOnly = row.fieldByName(SPOnlyField).asString();
}

void TdmProfileDupeCheckClient::GotoGroup(int GroupNo)
{
    DataSet &main = GetMainQueryDataset();
    for (main.first(); !main.eof(); main.next()) {
        if (groupOf(main) == GroupNo)
            return;
    }
}

// --- the search --------------------------------------------------------------------------

void TdmProfileDupeCheckClient::ActivateDupeSearch(const TDupeCheckParams &DupeParams)
{
    DupeSearchFromDataset(nullptr, DupeParams);
}

void TdmProfileDupeCheckClient::DupeSearchFromDataset(DataSet *DataSet, const TDupeCheckParams &DupeParams)
{
    if (!DataSet && DupeParams.DoNotFilter())
        throw Exception(dupeTr("Dupe Check Filters Must Be Enabled"));
    TDupeSearchScope scope;
    if (DataSet) {
        if (!DataSet->isActive())
            throw Exception(dupeTr("Cannot perform Dupe Check.  Reason: DataSet not active."));
        if (m_scopeOfDataset)
            scope = m_scopeOfDataset(*DataSet);
        const bool known = localDupeServer() ? !scope.SQL.trimmed().isEmpty() : scope.Level > 0;
        if (!known)
            throw Exception(dupeTr("Cannot perform Dupe Check.  Reason: Cannot get SQL from a ") + QStringLiteral("DataSet")
                            + dupeTr(" instance."));
    }
    runSearch(DataSet, DupeParams, scope);
}

void TdmProfileDupeCheckClient::runSearch(DataSet *dataSet, const TDupeCheckParams &DupeParams,
                                          const TDupeSearchScope &scope)
{
    GetMainQueryDataset().setTag(0);
    PrepareQuery();
    DataSet &main = GetMainQueryDataset();
    main.setTag(0);
    InitMasterGroups(0);
    int groups = 0;
    try {
        if (TdmProfileDupeCheckServer *server = localDupeServer()) {
            const bool oneGroup = dataSet && DupeParams.DoNotFilter();
            server->DupeParams() = DupeParams;
            server->SetCurrentSQL(dataSet ? scope.SQL.split(u'\n') : QStringList());
            server->SetCurrentQuery(oneGroup ? dataSet : nullptr);
            server->SetOneGroupMode(oneGroup);
            RunQuery();
            groups = server->NumberOfGroups();
        } else {
            groups = remoteSearch(dataSet, DupeParams, scope);
        }
        DataSet &rows = GetMainQueryDataset();
        CreateIndex(rows, GroupIndex, GroupNoField + u';' + QStringLiteral("NAME"));
        setUpDisplay(rows);
        rows.first();
    } catch (...) {
        DataSet &rows = GetMainQueryDataset();
        rows.setTag(rows.isActive() ? rows.recordCount() : 0);
        throw;
    }
    DataSet &rows = GetMainQueryDataset();
    rows.setTag(rows.recordCount());
    InitMasterGroups(groups);
}

int TdmProfileDupeCheckClient::remoteSearch(DataSet *dataSet, const TDupeCheckParams &DupeParams,
                                            const TDupeSearchScope &scope)
{
    QJsonArray streams;
    for (const QByteArray &stream : scope.Streams)
        streams.append(QString::fromLatin1(stream.toBase64()));
    const QString params = QString::fromUtf8(QJsonDocument(DupeParams.ToJson()).toJson(QJsonDocument::Compact));
    const QString streamText = QString::fromUtf8(QJsonDocument(streams).toJson(QJsonDocument::Compact));
    int groups = 0;
    const QString rows = call(ProfileDupeCheckMethods::SearchDupes, params, dataSet ? scope.Level : 0, streamText,
                              dataSet != nullptr && DupeParams.DoNotFilter(), groups);
    DataSet &main = GetMainQueryDataset();
    TDatasetJSONConverter::JSONToDataset(rows, main);
    main.mergeChangeLog();
    return groups;
}

void TdmProfileDupeCheckClient::setUpDisplay(DataSet &main)
{
    struct Shown
    {
        const char *name;
        QString caption;
        int width;
    };
    const Shown shown[] = {
        {"ISACTIVE", dupeTr("Active"), 5},
        {"PROFILENO", dupeTr("Profile No"), 5},
        {"PROFILETYPE_LINKCODE", dupeTr("Profile Type"), 5},
        {"NAME", dupeTr("Name"), 20},
        {"LASTNAME", dupeTr("Last Name"), 12},
        {"FIRSTNAME", dupeTr("First Name"), 8},
        {"INTERFACEID", dupeTr("Interface ID"), 8},
        {"ADDRESS1", dupeTr("Address Line 1"), 15},
        {"CITY", LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City")), 10},
        {"ZIP", LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code")), 10},
        {"PHONE", dupeTr("Phone"), 16},
        {"EMAIL", dupeTr("E-mail"), 25},
        {"MODIFYDATETIME", dupeTr("Modified Date"), 15},
        {"CREATIONDATE", dupeTr("Creation Date"), 15},
        {"PCC", dupeTr("Teskar PCC"), 10},
    };
    for (const Shown &column : shown) {
        if (Field *field = main.findField(QLatin1String(column.name))) {
            field->setVisible(true);
            field->setDisplayLabel(column.caption);
            field->setDisplayWidth(column.width);
        }
    }
    for (const char *hidden : {"GroupNo", "SERVICEPROVIDERONLY", "SPUNIQUEID"}) {
        if (Field *field = main.findField(QLatin1String(hidden)))
            field->setVisible(false);
    }
    if (Field *pcc = main.findField(ProfileCols::PCC))
        pcc->setVisible(HasTeskarPCC());
    if (Field *type = main.findField(TypeField)) {
        const Field *serviceProviderOnly = main.findField(SPOnlyField);
        type->setOnGetText([serviceProviderOnly](const Field &sender, QString &text, bool) {
            text = TSimpleOnGetTextEvents::ProfTypeGetText(
                sender.asString(),
                serviceProviderOnly ? std::optional<QString>(serviceProviderOnly->asString()) : std::nullopt);
        });
    }
}

bool TdmProfileDupeCheckClient::HasTeskarPCC()
{
    if (pseudoCityList().isEmpty())
        return false;
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main))
        return false;
    const Field &pcc = main.fieldByName(ProfileCols::PCC);
    for (int row = 0; row < main.recordCount(); ++row) {
        if (!main.valueAt(row, pcc).toString().isEmpty())
            return true;
    }
    return false;
}

// --- masters --------------------------------------------------------------------------------

bool TdmProfileDupeCheckClient::CanBeMasterRecord()
{
    DataSet &main = GetMainQueryDataset();
    return hasRows(main) && profileOf(main) != entryAt(groupOf(main)).MasterProfileNo;
}

void TdmProfileDupeCheckClient::SetAsMasterRecord()
{
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main))
        return;
    const int group = groupOf(main);
    if (group <= 0)
        return;
    makeMaster(group, main);
    VerifyMasterExists(entryAt(group).MasterProfileNo);
}

void TdmProfileDupeCheckClient::ResetMasterRecord(bool allgroups)
{
    if (allgroups) {
        for (int g = 0; g < m_masterGroups.size(); ++g)
            ResetMasterGroup(g);
        return;
    }
    DataSet &main = GetMainQueryDataset();
    if (hasRows(main))
        ResetMasterGroup(groupOf(main));
}

bool TdmProfileDupeCheckClient::CanMergeToMasterRecord(QString &ErrorMsg, const TDupeCheckParams &DupeParams)
{
    ErrorMsg.clear();
    DataSet &main = GetMainQueryDataset();
    const bool rows = hasRows(main);
    const TMasterGroup entry = entryAt(rows ? groupOf(main) : 0);
    const QString type = rows ? typeOf(main) : QString();
    const qint64 profile = rows ? profileOf(main) : -1;
    if (!compatible(type, entry.MasterProfileType, DupeParams)) {
        ErrorMsg = dupeTr("Cannot merge profiles that are of different types.");
    } else if (entry.MasterProfileNo < 0 || entry.MasterProfileNo == profile) {
        ErrorMsg = LookupString(QStringLiteral("CANNOTMERGETOMASTERPROFILEUNMATCHEDTEXT"),
                                QStringLiteral("Cannot merge profiles that are unmatched."));
    } else if (!AreProfilesSPValid(entry.MasterProfileNo, profile)) {
        ErrorMsg = dupeTr("Some profiles selected for merge (%1) are unique profiles in Teskar Profiles and cannot be "
                          "merged.")
                       .arg(QString::number(entry.MasterProfileNo) + u',' + QString::number(profile));
    }
    return ErrorMsg.isEmpty();
}

bool TdmProfileDupeCheckClient::AreProfilesSPValid(qint64 ProfileNo1, qint64 ProfileNo2)
{
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main) || pseudoCityList().isEmpty() || ProfileNo1 == ProfileNo2)
        return true;
    const Field &profile = main.fieldByName(ProfileNoField);
    const Field &uniqueID = main.fieldByName(UniqueIDField);
    QString first;
    QString second;
    bool metFirst = false;
    bool metSecond = false;
    for (int row = 0; row < main.recordCount() && !(metFirst && metSecond); ++row) {
        const qint64 number = main.valueAt(row, profile).toLongLong();
        if (number == ProfileNo1) {
            metFirst = true;
            first = main.valueAt(row, uniqueID).toString();
        } else if (number == ProfileNo2) {
            metSecond = true;
            second = main.valueAt(row, uniqueID).toString();
        }
    }
    return first.isEmpty() || second.isEmpty();
}

void TdmProfileDupeCheckClient::AutoSetMasters(int AutoSetOption, const TDupeCheckParams &DupeParams)
{
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main))
        return;
    const Field &date =
        main.fieldByName(AutoSetOption >= 2 ? QStringLiteral("MODIFYDATETIME") : QStringLiteral("CREATIONDATE"));
    const bool earliest = AutoSetOption % 2 == 0;
    const auto better = [earliest](const QDateTime &candidate, const QDateTime &best) {
        if (!candidate.isValid() || !best.isValid())
            return false;
        return earliest ? candidate < best : candidate > best;
    };

    Walk walk(main);
    int group = -1;
    int count = 0;
    bool skipping = false;
    QDateTime best;
    const auto closeGroup = [&] {
        if (group >= 0 && count == 1)
            ResetMasterGroup(group);
    };
    for (main.first(); !main.eof(); main.next()) {
        const int rowGroup = groupOf(main);
        if (rowGroup != group) {
            closeGroup();
            group = rowGroup;
            skipping = false;
            makeMaster(group, main);
            best = date.asDateTime();
            count = 1;
            continue;
        }
        if (skipping)
            continue;
        TMasterGroup &entry = entryOf(group);
        if (!compatible(typeOf(main), entry.MasterProfileType, DupeParams)) {
            ResetMasterGroup(group);
            skipping = true;
            count = 0;
            continue;
        }
        if (profileOf(main) != entry.MasterProfileNo) {
            ++count;
            entry.Count = count;
        }
        const QDateTime rowDate = date.asDateTime();
        if (better(rowDate, best)) {
            makeMaster(group, main);
            best = rowDate;
        }
    }
    closeGroup();
    main.first();
}

bool TdmProfileDupeCheckClient::GotoInvalidMassMergeGroup(const TDupeCheckParams &DupeParams)
{
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main))
        return false;
    Walk walk(main);
    for (main.first(); !main.eof(); main.next()) {
        const int group = groupOf(main);
        const TMasterGroup entry = entryAt(group);
        if (entry.MasterProfileNo < 0 || compatible(typeOf(main), entry.MasterProfileType, DupeParams))
            continue;
        GotoGroup(group);
        while (!main.eof() && groupOf(main) == group && profileOf(main) != entry.MasterProfileNo)
            main.next();
        if (main.eof() || groupOf(main) != group)
            GotoGroup(group);
        return true;
    }
    walk.restore();
    return false;
}

bool TdmProfileDupeCheckClient::GotoInvalidSPMassMergeGroup(QString &BadProfileNos)
{
    DataSet &main = GetMainQueryDataset();
    if (pseudoCityList().isEmpty() || !hasRows(main))
        return false;

    // The distinct unique profiles of each group, gathered in one pass.
    QMap<int, QList<qint64>> uniqueByGroup;
    const Field &group = main.fieldByName(GroupNoField);
    const Field &profile = main.fieldByName(ProfileNoField);
    const Field &uniqueID = main.fieldByName(UniqueIDField);
    for (int row = 0; row < main.recordCount(); ++row) {
        if (main.valueAt(row, uniqueID).toString().isEmpty())
            continue;
        QList<qint64> &numbers = uniqueByGroup[main.valueAt(row, group).toInt()];
        const qint64 number = main.valueAt(row, profile).toLongLong();
        if (!numbers.contains(number))
            numbers << number;
    }

    QList<qint64> bad;
    bool cut = false;
    int firstInvalid = -1;
    for (auto it = uniqueByGroup.cbegin(); it != uniqueByGroup.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        if (firstInvalid < 0)
            firstInvalid = it.key();
        for (qint64 number : it.value()) {
            if (!bad.contains(number))
                bad << number;
        }
        if (bad.size() > ShownBadProfiles) {
            bad.resize(ShownBadProfiles);
            cut = true;
            break;
        }
    }
    if (firstInvalid < 0)
        return false;

    {
        Walk walk(main);
        GotoGroup(firstInvalid);
    }
    std::sort(bad.begin(), bad.end());
    BadProfileNos.clear();
    for (qint64 number : bad)
        BadProfileNos += QString::number(number) + u',';
    if (cut)
        BadProfileNos += QStringLiteral("...");
    else
        BadProfileNos.chop(1);
    return true;
}

void TdmProfileDupeCheckClient::GetMergeAllAffected(int &profiles, int &masters) const
{
    profiles = 0;
    masters = 0;
    for (const TMasterGroup &entry : m_masterGroups) {
        if (entry.MasterProfileNo < 0)
            continue;
        profiles += entry.Count;
        ++masters;
    }
}

QString TdmProfileDupeCheckClient::GetMasterProfileTypes() const
{
    QString types;
    for (const TMasterGroup &entry : m_masterGroups) {
        if (!entry.MasterProfileType.isEmpty() && !types.contains(entry.MasterProfileType))
            types += entry.MasterProfileType;
    }
    return types;
}

QString TdmProfileDupeCheckClient::GetMasterProfileType()
{
    DataSet &main = GetMainQueryDataset();
    return hasRows(main) ? entryAt(groupOf(main)).MasterProfileType : QString();
}

qint64 TdmProfileDupeCheckClient::GetMasterProfileNoByGroupNo(int GroupNo) const
{
    return entryAt(GroupNo).MasterProfileNo;
}

QString TdmProfileDupeCheckClient::GetMasterProfileTypeByGroupNo(int GroupNo) const
{
    return entryAt(GroupNo).MasterProfileType;
}

// --- merging and tidying ----------------------------------------------------------------

void TdmProfileDupeCheckClient::MergeToMasterRecord(bool massmerge, const TMergeSection &MergeSection)
{
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main))
        return;
    Walk walk(main);
    if (!massmerge) {
        MergeCurrentRow(MergeSection);
        return;
    }
    main.first();
    while (!main.eof()) {
        const TMasterGroup entry = entryAt(groupOf(main));
        if (entry.MasterProfileNo < 0 || entry.MasterProfileNo == profileOf(main)) {
            main.next();
            continue;
        }
        const int place = main.recNo();
        if (!MergeCurrentRow(MergeSection)) {
            main.next();
            continue;
        }
        // The deleted row's follower is current now; after the last row there is none.
        if (place > main.recordCount())
            break;
    }
}

void TdmProfileDupeCheckClient::VerifyMasterExists(qint64 MasterProfileNo)
{
    call(ProfileDupeCheckMethods::VerifyMasterExists, MasterProfileNo);
}

bool TdmProfileDupeCheckClient::MergeCurrentRow(const TMergeSection &MergeSection)
{
    DataSet &main = GetMainQueryDataset();
    const TMasterGroup entry = entryAt(groupOf(main));
    const qint64 slave = profileOf(main);
    // The server leaves such a pair alone; the row must not then be marked or deleted as merged.
    if (entry.MasterProfileNo < 0 || entry.MasterProfileNo == slave)
        throw Exception(LookupString(QStringLiteral("CANNOTMERGETOMASTERPROFILEUNMATCHEDTEXT"),
                                     QStringLiteral("Cannot merge profiles that are unmatched.")));
    if (MergeSection.AfterMerge != amDelete && MergeSection.AfterMerge != amInactive)
        throw Exception(dupeTr("Unknown AfterMerge Type"));
    call(ProfileDupeCheckMethods::MergeRecord, entry.MasterProfileNo, slave, entry.MasterProfileType,
         static_cast<int>(MergeSection.AfterMerge), MergeSectionToJson(MergeSection));
    if (MergeSection.AfterMerge == amInactive) {
        main.edit();
        main.fieldByName(ProfileCols::IsActive).setAsString(QStringLiteral("N"));
        main.post();
        return false;
    }
    // The server deleted the slave in the merge's own transaction.
    main.deleteRow();
    return true;
}

void TdmProfileDupeCheckClient::RemoveInvalidGroups()
{
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main))
        return;
    const int noted = groupOf(main);
    QHash<int, int> rowsOfGroup;
    const Field &group = main.fieldByName(GroupNoField);
    for (int row = 0; row < main.recordCount(); ++row)
        ++rowsOfGroup[main.valueAt(row, group).toInt()];

    Walk walk(main);
    main.first();
    while (!main.eof()) {
        if (rowsOfGroup.value(groupOf(main)) == 1)
            main.deleteRow();
        else
            main.next();
    }
    if (rowsOfGroup.value(noted) != 1) {
        walk.restore();
        return;
    }
    for (main.first(); !main.eof(); main.next()) {
        if (groupOf(main) > noted)
            return;
    }
    main.last();
}

void TdmProfileDupeCheckClient::ValidateGroupNos()
{
    DataSet &main = GetMainQueryDataset();
    if (!hasRows(main))
        return;
    const int place = main.recNo();
    Walk walk(main);
    QList<TMasterGroup> moved;
    int oldGroup = 0;
    int newGroup = 0;
    bool started = false;
    // New numbers never pass the old ones and keep their order, so the index order holds during the walk.
    for (main.first(); !main.eof(); main.next()) {
        const int rowGroup = groupOf(main);
        if (!started || rowGroup != oldGroup) {
            newGroup = started ? newGroup + 1 : rowGroup;
            oldGroup = rowGroup;
            started = true;
            if (moved.size() <= newGroup)
                moved.resize(newGroup + 1);
            moved[newGroup] = entryAt(oldGroup);
        }
        if (rowGroup != newGroup) {
            main.edit();
            main.fieldByName(GroupNoField).setAsInteger(newGroup);
            main.post();
        }
    }
    if (moved.isEmpty())
        moved.resize(1);
    m_masterGroups = moved;
    main.first();
    for (int row = 1; row < place && !main.eof(); ++row)
        main.next();
}
