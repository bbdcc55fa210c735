/*
 * Reads a profile through an in-process server module and shows its nested rows in separate detail
 * datasets. Each read unbinds the details, runs the query and binds them again to the new profile
 * row.
 */
#include "features/rescards/client/tdmpnrmergeclient.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/server/tdmpnrmergeserver.h"

#include <QCoreApplication>

// The booking merge reads the profile's user-defined values.
namespace ProfMoreFieldCols = ProfilesTables::ProfMoreFieldCols;

TdmPNRMergeClient::TdmPNRMergeClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmPNRMergeClient::~TdmPNRMergeClient()
{
    // The details are unbound here because the base class, which provides the main dataset, is
    // torn down only after this body.
    closeDetails();
}

std::unique_ptr<TdmBaseDataSnap> TdmPNRMergeClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmPNRMergeServer>();
}

void TdmPNRMergeClient::closeDetails()
{
    // The traveler entries hang on the travelers: unbind them first.
    m_cdsPassEntry.setDataSetField(nullptr);
    for (DataSet *detail : {&m_cdsAddress, &m_cdsComm, &m_cdsCard, &m_cdsPassenger, &m_cdsMarketing,
                            &m_cdsMoreField, &m_cdsPNREntry})
        detail->setDataSetField(nullptr);
}

void TdmPNRMergeClient::Disconnect()
{
    closeDetails();
    TDMBaseLocalDSProvider::Disconnect();
}

void TdmPNRMergeClient::GetProfilePNR(qint64 ProfileNo)
{
    // The old bindings point into the result that the new query replaces, so they go first.
    closeDetails();
    PrepareQuery();
    ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(ProfileNo);
    RunQuery();
    DataSet &profile = GetMainQueryDataset();
    const std::pair<DataSet *, const char *> details[] = {
        {&m_cdsAddress, "qAddress"},     {&m_cdsComm, "qComm"},           {&m_cdsCard, "qCard"},
        {&m_cdsPassenger, "qPassenger"}, {&m_cdsMarketing, "qMarketing"}, {&m_cdsMoreField, "qMoreField"},
        {&m_cdsPNREntry, "qPNREntry"},
    };
    for (const auto &[detail, field] : details)
        detail->setDataSetField(&profile.fieldByName(QLatin1String(field)));
    // This field belongs to the traveler dataset, so it can be bound only after m_cdsPassenger
    // itself is bound in the loop above.
    m_cdsPassEntry.setDataSetField(&m_cdsPassenger.fieldByName(QStringLiteral("qPassEntry")));
}

void TdmPNRMergeClient::CacheProfMoreField(QStringList &S, int MoreFieldsCatsCount)
{
    S.clear();
    if (MoreFieldsCatsCount == 0)
        return;
    for (int i = 0; i < MoreFieldsCatsCount; ++i)
        S << QStringLiteral(" ");
    for (m_cdsMoreField.first(); !m_cdsMoreField.eof(); m_cdsMoreField.next()) {
        const Field &category = m_cdsMoreField.fieldByName(ProfMoreFieldCols::MoreFieldCat_LinkNo);
        // Categories count from 1 and the list from 0: with three categories and a value "A" for
        // category 2, S becomes " ", "A", " ". A null category gives -1 and raises the error. When
        // a category occurs twice, the later row wins.
        const qint64 index = category.isNull() ? -1 : category.asLargeInt() - 1;
        if (index < 0 || index >= S.size())
            throw Exception(QCoreApplication::translate("TdmPNRMergeClient", "List index out of bounds (%1)")
                                .arg(index));
        S[index] = m_cdsMoreField.fieldByName(ProfMoreFieldCols::FieldValue).asString();
    }
}
