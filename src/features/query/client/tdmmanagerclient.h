#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "data/dataset/field.h"
#include "features/query/client/managermemotext.h"
#include "features/query/client/tkspcollist.h"
#include "features/query/server/tdmmanagerserver.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Field;
class LookupList;
class TColList;

/**
 * The client module of a query manager screen. Manager queries run only in
 * process: the module makes its server module (LocalAppServerClientClass)
 * and calls it directly. On the remote paths runs, counts and GetSQL raise
 * "Method <server class>.<method> is not served by the application server."
 * (an empty result would read as "no rows"); IsQueryDone is true there,
 * CancelQuery and the other operations do nothing, getters answer null or
 * empty, and the result datasets are the module's own main dataset.
 *
 * Reading a result dataset (dsLevel1..3) installs the module's after-open
 * event where none is set: the query is marked done, then AfterQueryOpen
 * installs the display texts of the result columns. A dataset whose
 * after-open event is already set keeps it and gets no display texts.
 * A result that opens on its first rows while the rest is read (level 1)
 * takes the rest from the event loop as it comes, so that the whole result
 * is there soon without anybody asking; whatever needs it sooner (a count,
 * Select All, an export, a search) fetches it first.
 *
 * The lists the display texts read (branches, partner segments, regions)
 * belong to the screen, which keeps them alive while the module lives.
 */
class TdmManagerClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmManagerClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmManagerClient() override;

    QString ClassName() const override { return QStringLiteral("TdmManagerClient"); }
    /// The server module's class name.
    virtual QString LocalAppServerClientClass() const { return QStringLiteral("TdmManagerServer"); }

    // --- lists the display texts read (not owned) ---------------------------------
    virtual const LookupList *GetLumrSegNoItemList() const { return m_lumrSegNoItemList; }
    virtual void SetLumrSegNoItemList(const LookupList *list) { m_lumrSegNoItemList = list; }
    const LookupList *LumrSegItemList() const { return m_lumrSegItemList; }
    void SetLumrSegItemList(const LookupList *list) { m_lumrSegItemList = list; }
    const LookupList *Branches() const { return m_branches; }
    void SetBranches(const LookupList *list) { m_branches = list; }
    const LookupList *RegionsList() const { return m_regionsList; }
    void SetRegionsList(const LookupList *list) { m_regionsList = list; }
    bool IsTopXInUse() const { return m_isTopXInUse; }
    void SetIsTopXInUse(bool value) { m_isTopXInUse = value; }

    // --- which columns the column list offers -------------------------------------
    /// The agency settings the catalogue follows (edition, membership and associate IDs) and whether
    /// the login may see partner segments ("Segment Number", "Market As"); read when the list is made.
    void SetColumnCatalogue(const ColCatalogueSettings &settings, bool lumrSegVisible);
    const ColCatalogueSettings &CatalogueSettings() const { return m_catalogue; }
    bool LumrSegVisible() const { return m_lumrSegVisible; }

    /// How rich-text memos become plain text; by default ManagerMemoText::DefaultConverter() at each open.
    void SetMemoTextConverter(ManagerMemoText::Converter converter) { m_memoConverter = std::move(converter); }

    // --- passed to the server module (remote: see the class notes) ----------------
    /// The in-process server module; null on the remote paths.
    TdmManagerServer *ManagerServer() const;
    TdmManagerServer::TRunningQueryEvent OnQueryAfterOpen() const;
    void SetOnQueryAfterOpen(TdmManagerServer::TRunningQueryEvent handler);
    /// Called on the fetching thread when a background query has ended; nothing on the remote paths.
    void SetOnQueryDone(TdmManagerServer::TRunningQueryEvent handler);
    bool IsQueryDone() const;
    void SetIsQueryDone(bool done);
    QString Level1Filter() const;
    void SetLevel1Filter(const QString &text);
    QByteArray *FilesLevel1() const;
    QByteArray *FilesLevel2() const;
    QList<QByteArray> *FilesLevel3() const;
    QStringList *MergeToQuery() const;
    /// Builds `filter`'s statement over `columns`; unless a top-X step limits it, appends its lines to
    /// MergeToQuery (when there is one). True when it could be merged.
    bool AppendToMergeQuery(TManagerQueryBuffer &filter, const TColList *columns) const;
    /// The statement builder of a filter that builds none itself (a window's values); none by default.
    virtual std::unique_ptr<ManagerSqlBuffer> SqlBufferOf(TManagerQueryBuffer &filter) const;
    TColList *ColumnList() const;

    DataSet &dsLevel1();
    DataSet &dsLevel2();
    DataSet &dsLevel3();

    QString GetSQL(const DataSet &dataset);
    void CancelQuery();
    void GenComments(QStringList *lines);
    void LoadStreams(const QList<QByteArray> &streams);
    void UpdateCurrentL2DatasetFromFilter();
    void UpdateCurrentL3DatasetFromFilter();
    void ProcessCount(DataSet &dataset, TTabLevel tabLevel);
    void ReinitializeColumnList();

    void RunLevel1Query();
    void RunLevel2Query();
    void RunLevel3Query();
    void BuildAndRunDataset(DataSet &dataset, TColList *columns);

    // --- dataset events -----------------------------------------------------------
    /**
     * Installs, each only where the dataset has none: before and after open
     * (both only when the after-open event is free), the busy cursor before
     * a move (not at the first or the last row, nor while the dataset's
     * controls are disabled) and the plain cursor after it.
     */
    virtual void AttachQueryEvents(DataSet &dataset);
    /// Shows (true) or takes back (false) the screen's busy cursor; the windows register it, none by default.
    using BusyCursor = std::function<void(bool busy)>;
    static void SetScrollCursor(BusyCursor cursor);
    static const BusyCursor &ScrollCursor();
    /// Installs the display texts of the result columns; each manager adds its own.
    virtual void AfterQueryOpen(DataSet &dataset);
    virtual void BeforeQueryOpen(DataSet &dataset);
    /// Takes the rows of `dataset`'s row source as they come, from the event loop, until none is left.
    void ReadRestAsItComes(DataSet &dataset);

    // --- display texts the managers install -----------------------------------------
    /// "[n] name" from Branches; empty for an empty field or an unknown branch.
    void BranchText(DataSet &dataset, const QString &fieldName);
    /// "[n]  name" from LumrSegNoItemList and LumrSegItemList; empty when unknown.
    void PartnerSegmentText(DataSet &dataset, const QString &fieldName);
    /// A whole number of hundredths as an amount ("1,234.56" in the locale's separators); empty when empty.
    void AmountText(DataSet &dataset, const QString &fieldName);
    /// The RegionsList entry of the number; empty when none.
    void RegionText(DataSet &dataset, const QString &fieldName);
    /// Every blob field: its lines trimmed and joined by two blanks, cut to 80 characters with "...".
    void MemoTexts(DataSet &dataset);
    /// As MemoTexts, reading each stored value through the rich-text converter first.
    void RichTextMemoTexts(DataSet &dataset);

    /// True for a NULL field or an empty text.
    static bool IsEmptyValue(const Field &field);
    /// Sets the display text of `fieldName` when the dataset has it.
    static void SetTextOf(DataSet &dataset, const QString &fieldName, Field::GetTextHandler handler);
    /// A display word of the manager lists, in the one translation context they share.
    static QString Word(const char *text);
    /// The memo text of one value: lines trimmed, joined by two blanks, at most 80 characters.
    static QString MemoLine(const QString &text);
    static constexpr int MemoLength = 80;

protected:
    /// The server module when in process; otherwise raises that `method` is not served (or not connected).
    TdmManagerServer &servedModule(const char *method);
    bool inProcess() const { return ManagerServer() != nullptr; }
    /// A new column list of class `Columns` with the module's catalogue and the given more-field categories.
    template <typename Columns>
    std::unique_ptr<TColList> MakeColumnList(const TMoreFieldsCats *categories = nullptr) const
    {
        auto columns = std::make_unique<Columns>(categories, m_catalogue);
        columns->SetLumrSegVisible(m_lumrSegVisible);
        columns->ResetCols();
        return columns;
    }

private:
    const LookupList *m_lumrSegNoItemList = nullptr;
    const LookupList *m_lumrSegItemList = nullptr;
    const LookupList *m_branches = nullptr;
    const LookupList *m_regionsList = nullptr;
    bool m_isTopXInUse = false;
    ColCatalogueSettings m_catalogue;
    bool m_lumrSegVisible = false;
    ManagerMemoText::Converter m_memoConverter;
    // Dropped with the module: a row-source handler still pending then does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
