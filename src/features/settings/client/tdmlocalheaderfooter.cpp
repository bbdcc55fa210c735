#include "features/settings/client/tdmlocalheaderfooter.h"

#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/tdmserverheaderfooter.h"

#include <QCoreApplication>

namespace ReportHeaderFooterCols = SettingsTables::ReportHeaderFooterCols;

namespace {

const QString Key = ReportHeaderFooterCols::HeaderFooterNo;
const QString SetupIndField = ReportHeaderFooterCols::SetupInd;
const QString IsDefault = ReportHeaderFooterCols::IsDefault;
constexpr ColumnName Sections[] = {ReportHeaderFooterCols::Header, ReportHeaderFooterCols::Footer,
                                   ReportHeaderFooterCols::ReportHeader, ReportHeaderFooterCols::ReportFooter};

} // namespace

TDMLocalHeaderFooter::TDMLocalHeaderFooter(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalHeaderFooter::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerHeaderFooter>();
}

void TDMLocalHeaderFooter::RunQuery()
{
    TDMLocalBaseUpdateDataset::RunQuery();
    CreateIndex(MainCDS(), QStringLiteral("DefaultHeaderFooterIndex"), QStringLiteral("SetupInd;IsDefault"), IsDefault);
    MainCDS().first();
}

void TDMLocalHeaderFooter::LoadHeaderFooters(int AppType)
{
    fAppType = AppType;
    PrepareQuery();
    ParamByName(QStringLiteral("AppType")).setValue(AppType);
    RunQuery();
    fSavePoint = -1;
}

void TDMLocalHeaderFooter::assignGeneratorKeys()
{
    DataSet &main = MainCDS();
    if (!main.isActive())
        return;
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    if (main.isEmpty())
        return;
    // The key is no index field, so the rows keep their places.
    const Bookmark here = main.bookmark();
    for (main.first(); !main.eof(); main.next()) {
        Field &key = main.fieldByName(Key);
        if (!key.isNull() && key.asLargeInt() > 0)
            continue;
        const qint64 temporary = key.asLargeInt();
        const qint64 generated = GetNewRecNo();
        main.edit();
        key.setAsLargeInt(generated);
        main.post();
        if (fHeaderFooterNo == temporary)
            fHeaderFooterNo = generated;
    }
    main.gotoBookmark(here);
}

void TDMLocalHeaderFooter::SaveHeaderFooters()
{
    // New rows get their stored keys before they are sent, so that the rows
    // kept here can be changed and saved again.
    assignGeneratorKeys();
    ApplyUpdates(QCoreApplication::translate("TDMLocalHeaderFooter", "Header/Footer"));
    fSavePoint = -1;
}

qint64 TDMLocalHeaderFooter::NewHeaderFooter()
{
    DataSet &main = MainCDS();
    fSavePoint = main.savePoint();
    const qint64 key = GetRecNoIndex();
    main.insert();
    main.fieldByName(Key).setAsLargeInt(key);
    for (ColumnName margin : {ReportHeaderFooterCols::LeftMargin, ReportHeaderFooterCols::TopMargin,
                              ReportHeaderFooterCols::RightMargin, ReportHeaderFooterCols::BottomMargin})
        main.fieldByName(margin).setAsFloat(0);
    main.fieldByName(ReportHeaderFooterCols::FirstPageOnly).setAsString(QStringLiteral("N"));
    main.fieldByName(IsDefault).setAsString(QStringLiteral("N"));
    main.fieldByName(SetupIndField).setAsInteger(0);
    main.fieldByName(ReportHeaderFooterCols::AppType_LinkNo).setAsLargeInt(fAppType);
    main.post();
    fHeaderFooterNo = key;
    return key;
}

qint64 TDMLocalHeaderFooter::firstKeyOfKind(int HeaderType)
{
    DataSet &main = MainCDS();
    main.setFilter(SetupIndField + u'=' + QString::number(HeaderType));
    main.setFiltered(true);
    main.first();
    const qint64 key = main.eof() ? 0 : main.fieldByName(Key).asLargeInt();
    main.setFiltered(false);
    main.setFilter({});
    return key;
}

DataSet &TDMLocalHeaderFooter::FindHeaderFooter(qint64 RecNo, int HeaderType)
{
    fHeaderFooterNo = -1;
    DataSet &main = MainCDS();
    if (main.isActive()) {
        const qint64 wanted = (HeaderType < 0 || RecNo > 0) ? RecNo : firstKeyOfKind(HeaderType);
        for (main.first(); !main.eof(); main.next()) {
            if (main.fieldByName(Key).asLargeInt() == wanted) {
                fHeaderFooterNo = wanted;
                return main;
            }
        }
    }
    throw Exception(QCoreApplication::translate("TDMLocalHeaderFooter", "Header/Footer Not Found"));
}

DataSet &TDMLocalHeaderFooter::FindDefaultHeaderFooter(int HeaderType)
{
    const qint64 key = MainCDS().isActive() ? firstKeyOfKind(HeaderType) : 0;
    return FindHeaderFooter(key, -1);
}

void TDMLocalHeaderFooter::LoadHeaderFooter(qint64 RecNo, QByteArray &Header, QByteArray &Footer,
                                            QByteArray &ReportHeader, QByteArray &ReportFooter, QString &Desc,
                                            int &SetupInd)
{
    DataSet &row = FindHeaderFooter(RecNo, -1);
    SetupInd = row.fieldByName(SetupIndField).asInteger();
    Desc = row.fieldByName(ReportHeaderFooterCols::Description).asString();
    QByteArray *targets[] = {&Header, &Footer, &ReportHeader, &ReportFooter};
    for (int i = 0; i < 4; ++i)
        *targets[i] = row.fieldByName(Sections[i]).value().toByteArray();
}

void TDMLocalHeaderFooter::CopyHeaderFooter(qint64 RecNo, QByteArray &Header, QByteArray &Footer,
                                            QByteArray &ReportHeader, QByteArray &ReportFooter, QString &Desc,
                                            int &SetupInd)
{
    LoadHeaderFooter(RecNo, Header, Footer, ReportHeader, ReportFooter, Desc, SetupInd);
    NewHeaderFooter();
}

void TDMLocalHeaderFooter::SaveHeaderFooter(const QByteArray &Header, const QByteArray &Footer,
                                            const QByteArray &ReportHeader, const QByteArray &ReportFooter,
                                            const QString &Desc, int SetupInd)
{
    DataSet &row = FindHeaderFooter(fHeaderFooterNo, -1);
    row.edit();
    if (row.fieldByName(SetupIndField).asInteger() != SetupInd)
        row.fieldByName(IsDefault).setAsString(QStringLiteral("N"));
    row.fieldByName(SetupIndField).setAsInteger(SetupInd);
    row.fieldByName(ReportHeaderFooterCols::Description).setAsString(Desc);
    const QByteArray *sources[] = {&Header, &Footer, &ReportHeader, &ReportFooter};
    for (int i = 0; i < 4; ++i)
        row.fieldByName(Sections[i]).setValue(*sources[i]);
    row.post();
}

void TDMLocalHeaderFooter::DeleteHeaderFooter(qint64 RecNo)
{
    FindHeaderFooter(RecNo, -1).deleteRow();
}

void TDMLocalHeaderFooter::SetDefault(qint64 RecNo, int SetupInd)
{
    DataSet &main = MainCDS();
    const QString index = main.indexName();
    // Natural order: rows must not move while their flag changes.
    main.setIndexName({});
    auto mark = [&main](const QString &flag) {
        if (main.fieldByName(IsDefault).asString() == flag)
            return;
        main.edit();
        main.fieldByName(IsDefault).setAsString(flag);
        main.post();
    };
    try {
        for (main.first(); !main.eof(); main.next()) {
            if (main.fieldByName(SetupIndField).asInteger() != SetupInd)
                continue;
            if (main.fieldByName(Key).asLargeInt() == RecNo)
                mark(QStringLiteral("Y"));
            else if (main.fieldByName(IsDefault).asString() == u'Y')
                mark(QStringLiteral("N"));
        }
    } catch (...) {
        main.setIndexName(index);
        throw;
    }
    main.setIndexName(index);
}

void TDMLocalHeaderFooter::RevertChanges()
{
    if (fSavePoint != -1)
        MainCDS().restoreSavePoint(fSavePoint);
}
