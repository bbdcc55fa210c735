/*
 * Loads, adds and re-sorts web links through the inherited dataset and saves them with
 * ApplyProviderUpdates. LoadURL either fetches one link or opens an empty result with a fresh row,
 * and NewURL builds on the latter by writing the temporary key into it. InsertURL appends to a
 * list that is already loaded. ChangeSortNo and InitAddToInternetManager are complete operations
 * that load, change, save and close the dataset, so rows loaded earlier are gone afterwards.
 */
#include "features/reference/client/tdmurlsclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/server/tdmurlsserver.h"

#include <QCoreApplication>

namespace URLsCols = ReferenceTables::URLsCols;

namespace {

const QString URLNoField = URLsCols::URLNO;
const QString SortNoField = URLsCols::SORTNO;

// No link has this number: asking for it opens the list without rows.
constexpr qint64 NoLink = 0;

// Closes the main dataset however the operation ends.
class ClosedAtEnd
{
public:
    explicit ClosedAtEnd(DataSet &rows)
        : m_rows(rows)
    {
    }
    // Runs on early returns and on exceptions too. The guard holds a reference, so the dataset
    // must outlive it.
    ~ClosedAtEnd() { m_rows.close(); }
    // A copy would close the same dataset a second time, at the end of its own scope.
    ClosedAtEnd(const ClosedAtEnd &) = delete;
    ClosedAtEnd &operator=(const ClosedAtEnd &) = delete;

private:
    DataSet &m_rows;
};

} // namespace

TdmURLsClient::TdmURLsClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
}

TdmURLsClient::~TdmURLsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmURLsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmURLsServer>();
}

void TdmURLsClient::LoadURLs()
{
    PrepareQuery();
    RunQuery();
}

qint64 TdmURLsClient::LoadURL(qint64 RecNo)
{
    if (RecNo != NewTempRecNo)
        return LoadRecord(RecNo, URLNoField);
    // Without a number the server answers the whole list: ask for a number no link has.
    const qint64 key = GetRecNoIndex();
    PrepareQuery();
    // Set after PrepareQuery and before RunQuery, so that the prepared query runs with this
    // number.
    ParamByName(URLNoField).setAsLargeInt(NoLink);
    RunQuery();
    // The row is left in insert state without its key; the key is merely returned, and NewURL is
    // the method that writes it.
    GetMainQueryDataset().insert();
    return key;
}

qint64 TdmURLsClient::NewURL()
{
    const qint64 key = LoadURL(NewTempRecNo);
    DataSet &rows = GetMainQueryDataset();
    rows.fieldByName(URLNoField).setAsLargeInt(key);
    rows.fieldByName(SortNoField).setAsLargeInt(key);
    return key;
}

qint64 TdmURLsClient::InsertURL()
{
    DataSet &rows = GetMainQueryDataset();
    const qint64 key = AppendRowWithTempKey(rows, URLNoField);
    rows.fieldByName(SortNoField).setAsLargeInt(key);
    return key;
}

void TdmURLsClient::ChangeSortNo(qint64 UrlNo, qint64 SortNo)
{
    // Generator keys are positive: no other number names a stored link.
    if (UrlNo <= 0)
        return;
    DataSet &rows = GetMainQueryDataset();
    // Created before the load, so the dataset is closed even when LoadURL raises.
    ClosedAtEnd closed(rows);
    LoadURL(UrlNo);
    DataSet &loaded = GetMainQueryDataset();
    // Checks for emptiness first, then that the current row really is the requested link, so that
    // no other link gets the sort number.
    if (loaded.isEmpty() || loaded.fieldByName(URLNoField).asLargeInt() != UrlNo)
        return;
    loaded.edit();
    loaded.fieldByName(SortNoField).setAsLargeInt(SortNo);
    loaded.post();
    ApplyProviderUpdates();
}

void TdmURLsClient::InitAddToInternetManager(const QString &Title, const QString &Address)
{
    LoadURLs();
    DataSet &rows = GetMainQueryDataset();
    ClosedAtEnd closed(rows);
    const Field &address = rows.fieldByName(URLsCols::ADDRESS);
    const Field &login = rows.fieldByName(URLsCols::LOGINNAME);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Rows with a login name are passed over: a user's own link to the same address doesn't
        // stop the shared one from being added.
        if (rows.valueAt(row, login).toString().isEmpty()
            && rows.valueAt(row, address).toString().compare(Address, Qt::CaseInsensitive) == 0)
            return;
    }
    InsertURL();
    // The login name is left unset, which is what makes the new row count as shared in the test
    // above.
    rows.fieldByName(URLsCols::TITLE).setAsString(Title);
    rows.fieldByName(URLsCols::ADDRESS).setAsString(Address);
    rows.post();
    try {
        ApplyProviderUpdates();
    } catch (const std::exception &error) {
        // Puts a readable prefix before the server's reason; the guard still closes the dataset as
        // this exception leaves the method.
        throw Exception(QCoreApplication::translate("TdmURLsClient", "Error Saving") + u' '
                        + QCoreApplication::translate("TdmURLsClient", "URLs.") + QStringLiteral(": ")
                        + messageOf(error));
    }
}
