#include "features/settings/client/tdmreportheaderfooterclient.h"

#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/tdmreportheaderfooterserver.h"
#include "platform/exception.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QFile>

#include <type_traits>
#include <utility>

namespace ReportHeaderFooterCols = SettingsTables::ReportHeaderFooterCols;

namespace {

constexpr HeaderFooterSection AllSections[] = {HeaderFooterSection::PageHeader, HeaderFooterSection::PageFooter,
                                               HeaderFooterSection::ReportHeader, HeaderFooterSection::ReportFooter};

// Position of a kind's lists: invoice, itinerary, trip statement, receipt, proposal; -1 for kinds without lists.
int listSlot(int setupInd)
{
    switch (setupInd) {
    case 0:
    case 1:
    case 2:
        return setupInd;
    case 5:
        return 3;
    case 6:
        return 4;
    default:
        return -1;
    }
}

void writeSectionFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw Exception(QCoreApplication::translate("TdmReportHeaderFooterClient", "Unable to write the file %1")
                            .arg(fileName));
    }
}

} // namespace

TdmReportHeaderFooterClient::TdmReportHeaderFooterClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmReportHeaderFooterClient::~TdmReportHeaderFooterClient()
{
    removeFiles();
}

std::unique_ptr<TdmBaseDataSnap> TdmReportHeaderFooterClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmReportHeaderFooterServer>();
}

const LookupList &TdmReportHeaderFooterClient::list(int setupInd, HeaderFooterSection section) const
{
    const int slot = listSlot(setupInd);
    if (slot < 0)
        throw Exception(QStringLiteral("TdmReportHeaderFooterClient: setup kind %1 has no file lists").arg(setupInd));
    return m_lists[std::size_t(slot)][std::size_t(section)];
}

TdmReportHeaderFooterClient::SectionLists *TdmReportHeaderFooterClient::listsOf(int setupInd)
{
    const int slot = listSlot(setupInd);
    return slot < 0 ? nullptr : &m_lists[std::size_t(slot)];
}

QString TdmReportHeaderFooterClient::newSectionFile()
{
    const QString fileName = GetProductTempFileName(QStringLiteral("TMP"));
    m_files << fileName;
    return fileName;
}

QString TdmReportHeaderFooterClient::SectionColumn(HeaderFooterSection section)
{
    switch (section) {
    case HeaderFooterSection::PageHeader:
        return ReportHeaderFooterCols::Header;
    case HeaderFooterSection::PageFooter:
        return ReportHeaderFooterCols::Footer;
    case HeaderFooterSection::ReportHeader:
        return ReportHeaderFooterCols::ReportHeader;
    case HeaderFooterSection::ReportFooter:
        break;
    }
    return ReportHeaderFooterCols::ReportFooter;
}

QByteArray TdmReportHeaderFooterClient::sectionOfCurrentRow(HeaderFooterSection section)
{
    return GetMainQueryDataset().fieldByName(SectionColumn(section)).value().toByteArray();
}

void TdmReportHeaderFooterClient::writeToGlobalNames(int globalKind, bool newNames)
{
    for (const HeaderFooterSection section : AllSections) {
        QString *kept = m_globalNames ? m_globalNames->sectionFileName(globalKind, section) : nullptr;
        // A new name: the kept one is forgotten, so that the design goes to a file of its own.
        if (newNames && kept)
            kept->clear();
        SaveGlobalDesignFile(globalKind, section, sectionOfCurrentRow(section));
    }
}

void TdmReportHeaderFooterClient::writeToLists(SectionLists &lists, qint64 branch, bool append)
{
    for (const HeaderFooterSection section : AllSections) {
        LookupList &files = lists[std::size_t(section)];
        const qsizetype entry = append ? -1 : files.indexOfObject(branch);
        QString fileName;
        if (entry < 0) {
            fileName = newSectionFile();
            files.add(fileName, branch);
        } else {
            fileName = files.text(entry);
        }
        writeSectionFile(fileName, sectionOfCurrentRow(section));
    }
}

QString TdmReportHeaderFooterClient::SaveDesignFile(int SetupInd, qint64 BranchNo, HeaderFooterSection section,
                                                    const QByteArray &design)
{
    SectionLists *lists = listsOf(SetupInd);
    if (!lists)
        throw Exception(QStringLiteral("No header/footer design files are kept for kind %1").arg(SetupInd));
    LookupList &files = (*lists)[std::size_t(section)];
    const qsizetype entry = files.indexOfObject(BranchNo);
    QString fileName;
    if (entry < 0) {
        fileName = newSectionFile();
        files.add(fileName, BranchNo);
    } else {
        fileName = files.text(entry);
    }
    writeSectionFile(fileName, design);
    return fileName;
}

QString TdmReportHeaderFooterClient::SaveGlobalDesignFile(int SetupInd, HeaderFooterSection section,
                                                          const QByteArray &design)
{
    QString *kept = m_globalNames ? m_globalNames->sectionFileName(SetupInd, section) : nullptr;
    const QString fileName = !kept || kept->isEmpty() ? newSectionFile() : *kept;
    if (kept)
        *kept = fileName;
    writeSectionFile(fileName, design);
    return fileName;
}

void TdmReportHeaderFooterClient::LoadReportHeaderFooters()
{
    RunQueryForLookups();
    DataSet &rows = GetMainQueryDataset();
    const Field &kindField = rows.fieldByName(ReportHeaderFooterCols::SetupInd);
    const Field &branchField = rows.fieldByName(ReportHeaderFooterCols::Branch_LinkNo);
    const Field &docTempField = rows.fieldByName(ReportHeaderFooterCols::DocTemp_LinkNo);
    for (; !rows.eof(); rows.next()) {
        if (kindField.isNull())
            continue;
        const int kind = kindField.asInteger();
        const bool allBranches = branchField.isNull();
        const bool branchKind = kind == 1 || kind == 2 || kind == 5 || kind == 6;
        // A template's rows are its own: they never stand for a branch or the agency.
        const bool ofTemplate = !docTempField.isNull();
        if (kind == 4)
            writeToGlobalNames(kind, true);
        else if (ofTemplate)
            continue;
        else if (kind == 3 || (branchKind && allBranches))
            writeToGlobalNames(kind, true);
        // The invoice row for all branches is listed as branch 0; receipts of a branch are not listed.
        else if (kind == 0 || (branchKind && kind != 5))
            writeToLists(*listsOf(kind), allBranches ? 0 : branchField.asLargeInt(), true);
    }
}

bool TdmReportHeaderFooterClient::rowMatches(int branchNo, int setupInd)
{
    const DataSet &rows = GetMainQueryDataset();
    const Field &kind = rows.fieldByName(ReportHeaderFooterCols::SetupInd);
    const Field &branch = rows.fieldByName(ReportHeaderFooterCols::Branch_LinkNo);
    if (kind.isNull() || kind.asInteger() != setupInd)
        return false;
    if (!rows.fieldByName(ReportHeaderFooterCols::DocTemp_LinkNo).isNull())
        return false;
    return branchNo == -1 ? branch.isNull() : !branch.isNull() && branch.asLargeInt() == branchNo;
}

void TdmReportHeaderFooterClient::CacheHeaderFooterRecord(int BranchNo, int SetupID)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rowMatches(BranchNo, SetupID)) {
                CacheCurrentHeaderFooterRecord();
                break;
            }
        }
    } catch (...) {
        rows.first();
        throw;
    }
    rows.first();
}

void TdmReportHeaderFooterClient::CacheCurrentHeaderFooterRecord()
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.eof())
        return;
    const Field &kindField = rows.fieldByName(ReportHeaderFooterCols::SetupInd);
    const Field &branchField = rows.fieldByName(ReportHeaderFooterCols::Branch_LinkNo);
    if (kindField.isNull())
        return;
    const int kind = kindField.asInteger();
    if (kind == 3 || kind == 4) {
        writeToGlobalNames(kind, false);
        return;
    }
    SectionLists *lists = listsOf(kind);
    if (!lists)
        return;
    if (branchField.isNull())
        writeToGlobalNames(kind, false);
    else
        writeToLists(*lists, branchField.asLargeInt(), false);
}

void TdmReportHeaderFooterClient::GetMarginsHeaderFooterIndicator(int BranchNo, int SetInd, int &HeaderInd,
                                                                  int &FooterInd, double &Left, double &Top,
                                                                  double &Right, double &Bottom)
{
    HeaderInd = 1;
    FooterInd = 1;
    Left = 0.5;
    Top = 1.0;
    Right = 0.5;
    Bottom = 1.0;
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive()) {
        if (!QueryPrepared())
            PrepareQuery();
        ParamByName(QStringLiteral("GETALLAPP")).setValue(1);
        LoadReportHeaderFooters();
    }
    DataSet &loaded = GetMainQueryDataset();
    if (!loaded.isActive())
        return;
    const auto take = [&loaded](ColumnName column, auto &target) {
        const Field &field = loaded.fieldByName(column);
        if (field.isNull())
            return;
        if constexpr (std::is_same_v<std::decay_t<decltype(target)>, int>)
            target = field.asInteger();
        else
            target = field.asFloat();
    };
    for (loaded.first(); !loaded.eof(); loaded.next()) {
        if (!rowMatches(BranchNo, SetInd))
            continue;
        take(ReportHeaderFooterCols::HeaderPageInd, HeaderInd);
        take(ReportHeaderFooterCols::FooterPageInd, FooterInd);
        take(ReportHeaderFooterCols::LeftMargin, Left);
        take(ReportHeaderFooterCols::TopMargin, Top);
        take(ReportHeaderFooterCols::RightMargin, Right);
        take(ReportHeaderFooterCols::BottomMargin, Bottom);
        break;
    }
    loaded.first();
}

void TdmReportHeaderFooterClient::SetInvoiceMargins(double &Left, double &Top, double &Right, double &Bottom)
{
    Left = 0;
    Top = 0;
    Right = 0;
    Bottom = 0;
    PrepareQuery();
    ParamByName(QStringLiteral("GETALLAPP")).clear();
    ParamByName(ReportHeaderFooterCols::Branch_LinkNo).clear();
    ParamByName(ReportHeaderFooterCols::DocTemp_LinkNo).clear();
    ParamByName(ReportHeaderFooterCols::SetupInd).setValue(0);
    ParamByName(ReportHeaderFooterCols::AppType_LinkNo).setAsLargeInt(2000);
    try {
        RunQuery();
        DataSet &rows = GetMainQueryDataset();
        if (rows.isActive() && !rows.eof()) {
            Left = rows.fieldByName(ReportHeaderFooterCols::LeftMargin).asFloat();
            Top = rows.fieldByName(ReportHeaderFooterCols::TopMargin).asFloat();
            Right = rows.fieldByName(ReportHeaderFooterCols::RightMargin).asFloat();
            Bottom = rows.fieldByName(ReportHeaderFooterCols::BottomMargin).asFloat();
        }
    } catch (...) {
        GetMainQueryDataset().close();
        throw;
    }
    GetMainQueryDataset().close();
}

qint64 TdmReportHeaderFooterClient::InsertReportHeaderFooter()
{
    return AppendRowWithTempKey(GetMainQueryDataset(), QStringLiteral("HEADERFOOTERNO"));
}

qint64 TdmReportHeaderFooterClient::VQZInvReprintHeaderFooterNo()
{
    if (serverPath() != ServerPath::InProcess)
        throw Exception(QStringLiteral("TdmReportHeaderFooterClient.GetVQZInvReprintHeaderFooterNo not implemented yet"));
    return localAppServerAs<TdmReportHeaderFooterServer>(QStringLiteral("GetVQZInvReprintHeaderFooterNo"),
                                                         "TdmReportHeaderFooterServer")
        .GetVQZInvReprintHeaderFooterNo();
}

QString TdmReportHeaderFooterClient::SectionFile(int BranchNo, int SetupInd, HeaderFooterSection section) const
{
    if (BranchNo != -1 && listSlot(SetupInd) >= 0) {
        const LookupList &files = list(SetupInd, section);
        const qsizetype entry = files.indexOfObject(BranchNo);
        if (entry >= 0)
            return files.text(entry);
    }
    const QString *kept = m_globalNames ? m_globalNames->sectionFileName(SetupInd, section) : nullptr;
    return kept ? *kept : QString();
}

void TdmReportHeaderFooterClient::removeFiles()
{
    for (const QString &fileName : std::as_const(m_files)) {
        if (m_globalNames) {
            for (int kind = 0; kind <= 6; ++kind) {
                for (const HeaderFooterSection section : AllSections) {
                    QString *kept = m_globalNames->sectionFileName(kind, section);
                    if (kept && *kept == fileName)
                        kept->clear();
                }
            }
        }
        QFile::remove(fileName);
    }
    m_files.clear();
}
