#include "features/suppliers/client/tdmtwproviderclient.h"

#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/suppliers/server/suppliermethods.h"
#include "features/suppliers/server/tdmtwproviderserver.h"

#include <algorithm>

namespace TidewireProviderCols = ProfilesTables::TidewireProviderCols;

const QString TdmTWProviderClient::TeskarCruiseSiteMarker = QStringLiteral("CRUISE.TESKAR.COM/SCDO");

namespace {

bool isYes(const QVariant &flag)
{
    return flag.toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

} // namespace

TdmTWProviderClient::TdmTWProviderClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ProfilesTables::TidewireProvider)
{
}

TdmTWProviderClient::~TdmTWProviderClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmTWProviderClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmTWProviderServer>();
}

qint64 TdmTWProviderClient::InsertTWProvider()
{
    const qint64 key = InsertRow();
    DataSet &rows = GetMainQueryDataset();
    rows.fieldByName(TidewireProviderCols::ProvLevel).setAsInteger(0);
    rows.fieldByName(TidewireProviderCols::InventoryImport).setAsString(QStringLiteral("N"));
    return key;
}

void TdmTWProviderClient::LoadTWProviders()
{
    Load();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isActive())
        rows.first();
}

void TdmTWProviderClient::ensureLoaded()
{
    if (!GetMainQueryDataset().isActive())
        LoadTWProviders();
}

bool TdmTWProviderClient::IsProviderLinkedToVendors(qint64 TWNo)
{
    return call(SupplierMethods::IsProviderLinkedToVendors, TWNo);
}

QList<SupplierConnectionProvider> TdmTWProviderClient::GetTidewireProviders(bool ActiveOnly, qint64 TravelCategory,
                                                                          bool GenericOnly)
{
    ensureLoaded();
    DataSet &rows = GetMainQueryDataset();
    QList<SupplierConnectionProvider> list;
    if (!rows.isActive())
        return list;
    const Field &number = rows.fieldByName(TidewireProviderCols::TidewireNo);
    const Field &name = rows.fieldByName(TidewireProviderCols::ProviderName);
    const Field &active = rows.fieldByName(TidewireProviderCols::IsActive);
    const Field &generic = rows.fieldByName(TidewireProviderCols::IsGeneric);
    const Field &category = rows.fieldByName(TidewireProviderCols::TravelCat_LinkNo);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const bool isActive = isYes(rows.valueAt(row, active));
        if (ActiveOnly && !isActive)
            continue;
        if (GenericOnly && !isYes(rows.valueAt(row, generic)))
            continue;
        if (TravelCategory != -1) {
            const QVariant rowCategory = rows.valueAt(row, category);
            if (rowCategory.isNull() || rowCategory.toLongLong() != TravelCategory)
                continue;
        }
        list.append({rows.valueAt(row, number).toLongLong(), rows.valueAt(row, name).toString(), isActive});
    }
    std::stable_sort(list.begin(), list.end(), [](const SupplierConnectionProvider &a,
                                                  const SupplierConnectionProvider &b) {
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.number < b.number;
    });
    return list;
}

QList<SupplierConnectionProvider> TdmTWProviderClient::GetTidewireProviders(bool activeOnly)
{
    return GetTidewireProviders(activeOnly, -1, false);
}

void TdmTWProviderClient::GetTidewireProviderSetting(TWProviderRec &LP)
{
    const qint64 providerNo = LP.ProviderNo;
    LP = TWProviderRec{};
    LP.ProviderNo = providerNo;
    ensureLoaded();
    const int row = FindRow(providerNo);
    if (row < 0)
        return;
    DataSet &rows = GetMainQueryDataset();
    const auto value = [&](ColumnName column) { return rows.valueAt(row, rows.fieldByName(column)); };
    LP.Name = value(TidewireProviderCols::ProviderName).toString();
    LP.URL = value(TidewireProviderCols::ProvUrl).toString();
    const QVariant category = value(TidewireProviderCols::TravelCat_LinkNo);
    LP.TravelCat = category.isNull() ? -1 : category.toLongLong();
    LP.IsGeneric = isYes(value(TidewireProviderCols::IsGeneric));
    const QVariant xmlImport = value(TidewireProviderCols::XmlImportInd);
    if (!xmlImport.isNull())
        LP.XMLImportInd = xmlImport.toInt();
    LP.IsActive = isYes(value(TidewireProviderCols::IsActive));
    const QVariant auth = value(TidewireProviderCols::Authentication);
    LP.Auth = auth.isNull() ? -1 : auth.toInt();
    LP.AuthURL = value(TidewireProviderCols::AuthUrl).toString();
    if (LP.XMLImportInd == 1) {
        LP.TWFile = LP.URL.isEmpty() ? 2 : 1;
        LP.Nav = 1;
    }
}

qint64 TdmTWProviderClient::SetTeskarCruiseTWProv(QList<SupplierConnectionProvider> *L)
{
    const QList<SupplierConnectionProvider> found = TeskarCruiseProviders();
    if (found.isEmpty())
        return 0;
    if (L)
        *L = {found.first()};
    return found.first().number;
}

QList<SupplierConnectionProvider> TdmTWProviderClient::TeskarCruiseProviders()
{
    ensureLoaded();
    DataSet &rows = GetMainQueryDataset();
    QList<SupplierConnectionProvider> found;
    if (!rows.isActive())
        return found;
    const Field &number = rows.fieldByName(TidewireProviderCols::TidewireNo);
    const Field &url = rows.fieldByName(TidewireProviderCols::ProvUrl);
    const Field &name = rows.fieldByName(TidewireProviderCols::ProviderName);
    const Field &active = rows.fieldByName(TidewireProviderCols::IsActive);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 key = rows.valueAt(row, number).toLongLong();
        if (key > 0 && rows.valueAt(row, url).toString().toUpper().contains(TeskarCruiseSiteMarker))
            found.append({key, rows.valueAt(row, name).toString(), isYes(rows.valueAt(row, active))});
    }
    return found;
}
