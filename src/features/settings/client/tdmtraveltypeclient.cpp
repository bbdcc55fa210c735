#include "features/settings/client/tdmtraveltypeclient.h"

#include "data/dataset/field.h"
#include "features/settings/client/tdmtravelcatdefaultsclient.h"
#include "features/settings/model/settingscolumns.h"

#include <QCoreApplication>

#include <algorithm>

namespace TravelCategoryCols = SettingsTables::TravelCategoryCols;
namespace TravelTypeCols = SettingsTables::TravelTypeCols;

namespace {

const QString TravelTypeNoField = TravelTypeCols::TravelTypeNo;
const QString CategoryField = TravelTypeCols::TravelCategory_LinkNo;
const QString TravelTypeField = TravelTypeCols::TravelType;
const QString PrintIndField = TravelTypeCols::PrintInd;
const QString SubmitToField = TravelTypeCols::DefaultSubmitTo;
const QString IsDefaultField = TravelTypeCols::IsDefault;

// Categories above this number are not travel categories of bookings.
constexpr qint64 LastBookingCategory = 10;

} // namespace

TdmTravelTypeClient::TdmTravelTypeClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalTravelType(ParamDMAppServerClient)
    , m_typeRows(TravelTypeNoField)
{
}

TdmTravelTypeClient::~TdmTravelTypeClient() = default;

TdmTravelCatDefaultsClient &TdmTravelTypeClient::dmTravelCatDefaults()
{
    if (!m_catDefaults)
        m_catDefaults = CreateClientDM<TdmTravelCatDefaultsClient>(&DMAppServerClient());
    return *m_catDefaults;
}

void TdmTravelTypeClient::LoadTravelTypes()
{
    m_printInd.clear();
    m_typeRows.clear();
    try {
        RunQuery();
    } catch (...) {
        // Rows of an earlier load must not answer look-ups after a failed one.
        MainCDS().close();
        if (m_catDefaults && m_catDefaults->GetMainQueryDataset().isActive())
            m_catDefaults->GetMainQueryDataset().close();
        throw;
    }
    rebuildPrintInd();
    TdmTravelCatDefaultsClient &categories = dmTravelCatDefaults();
    categories.PrepareQuery();
    categories.Load();
    MainCDS().first();
}

DataSet *TdmTravelTypeClient::travelTypes()
{
    DataSet &rows = MainCDS();
    return rows.isActive() ? &rows : nullptr;
}

void TdmTravelTypeClient::rebuildPrintInd()
{
    m_printInd.clear();
    const DataSet *rows = travelTypes();
    if (!rows)
        return;
    const Field &key = rows->fieldByName(TravelTypeNoField);
    const Field &printInd = rows->fieldByName(PrintIndField);
    for (int row = 0; row < rows->recordCount(); ++row) {
        m_printInd.add(QString::number(rows->valueAt(row, key).toLongLong()),
                       rows->valueAt(row, printInd).toString() == u"Y" ? 1 : 0);
    }
}

void TdmTravelTypeClient::GetTravelTypePerCat(LookupList &L, qint64 TravelCat)
{
    L.clear();
    if (TravelCat >= 0)
        L.add(QString(), 0);
    const DataSet *rows = travelTypes();
    if (!rows)
        return;
    const Field &key = rows->fieldByName(TravelTypeNoField);
    const Field &category = rows->fieldByName(CategoryField);
    const Field &name = rows->fieldByName(TravelTypeField);
    for (int row = 0; row < rows->recordCount(); ++row) {
        if (TravelCat < 0 || rows->valueAt(row, category).toLongLong() == TravelCat)
            L.add(rows->valueAt(row, name).toString(), rows->valueAt(row, key).toLongLong());
    }
}

void TdmTravelTypeClient::GetTravelCats(NumberedTextList &list) const
{
    list.clear();
    if (!m_catDefaults)
        return;
    DataSet &rows = m_catDefaults->GetMainQueryDataset();
    if (!rows.isActive())
        return;
    struct Category
    {
        qint64 number;
        QString name;
    };
    std::vector<Category> categories;
    const Field &number = rows.fieldByName(TravelCategoryCols::TRAVELCATEGORYNO);
    const Field &name = rows.fieldByName(TravelCategoryCols::TRAVELCATEGORY);
    for (int row = 0; row < rows.recordCount(); ++row)
        categories.push_back({rows.valueAt(row, number).toLongLong(), rows.valueAt(row, name).toString().trimmed()});
    std::stable_sort(categories.begin(), categories.end(),
                     [](const Category &a, const Category &b) { return a.number < b.number; });

    for (const Category &category : categories) {
        if (!list.isEmpty() && list.last().number == category.number)
            continue;
        if (category.name == u"Other")
            list.append({QCoreApplication::translate("TdmTravelTypeClient", "Miscellaneous"), category.number});
        else if (category.number <= LastBookingCategory)
            list.append({category.name, category.number});
    }
}

void TdmTravelTypeClient::GetTravelCats(LookupList &L)
{
    NumberedTextList categories;
    GetTravelCats(categories);
    L.clear();
    for (const NumberedText &category : categories)
        L.add(category.text, category.number);
}

bool TdmTravelTypeClient::GetSubmitToDefExist()
{
    const DataSet *rows = travelTypes();
    if (!rows)
        return false;
    const Field &submitTo = rows->fieldByName(SubmitToField);
    for (int row = 0; row < rows->recordCount(); ++row) {
        const QString value = rows->valueAt(row, submitTo).toString();
        if (value == u"S" || value == u"C")
            return true;
    }
    return false;
}

void TdmTravelTypeClient::GetDefaultTravelTypeForCategory(qint64 TravelCatNo, qint64 &TravelTypeNo,
                                                          QString &TravelType)
{
    TravelTypeNo = -1;
    TravelType.clear();
    const DataSet *rows = travelTypes();
    if (!rows)
        return;
    const Field &category = rows->fieldByName(CategoryField);
    const Field &isDefault = rows->fieldByName(IsDefaultField);
    for (int row = 0; row < rows->recordCount(); ++row) {
        if (rows->valueAt(row, category).toLongLong() == TravelCatNo
            && rows->valueAt(row, isDefault).toString() == u"Y") {
            TravelTypeNo = rows->valueAt(row, rows->fieldByName(TravelTypeNoField)).toLongLong();
            TravelType = rows->valueAt(row, rows->fieldByName(TravelTypeField)).toString();
            return;
        }
    }
}

QVariant TdmTravelTypeClient::travelTypeValue(qint64 travelTypeNo, const QString &fieldName)
{
    DataSet *rows = travelTypes();
    if (!rows)
        return {};
    const int row = m_typeRows.find(*rows, travelTypeNo);
    return row < 0 ? QVariant() : rows->valueAt(row, rows->fieldByName(fieldName));
}

QString TdmTravelTypeClient::GetDefaultSubmitToForTravelType(qint64 TravelTypeNo)
{
    const QString submitTo = travelTypeValue(TravelTypeNo, SubmitToField).toString();
    if (submitTo == u"C")
        return QStringLiteral("VaviRezez");
    if (submitTo == u"S")
        return QStringLiteral("Supplier");
    return {};
}

QString TdmTravelTypeClient::GetVaviRezezPrintForTravelType(qint64 TravelTypeNo)
{
    return travelTypeValue(TravelTypeNo, PrintIndField).toString();
}
