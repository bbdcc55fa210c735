#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QList>
#include <QPair>

#include <optional>

class DataSet;

/**
 * The traveler search over TdmSelectTravelerServer: PrepareQuery(), set the
 * criteria by name (FIRSTNAME, MIDDLENAME, LASTNAME, COUNTRYCODE, AREACODE,
 * PHONENUMBER, EMAIL, TRAVELERID, PASSENGERNO, WithPrimAgentNo,
 * USECOMMDATASET), RunQuery(), read GetMainQueryDataset().
 *
 * With USECOMMDATASET "Y" the phones and e-mails of PassCommDataSet (rows
 * with COMMTYPE_LINKNO and COMMVALUE, as the profile module keeps a
 * traveler's communications) are the criteria: RunQuery sends them with the
 * request, so the search runs the same in process and through the
 * application server, and leaves that dataset on the row it stood on.
 */
class TdmSelectTravelerClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectTravelerClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Not owned; nullptr for none.
    DataSet *PassCommDataSet() const { return m_passCommDataSet; }
    void SetPassCommDataSet(DataSet *dataSet) { m_passCommDataSet = dataSet; }
    /// The communications as (type, value) pairs, for a caller without such a dataset; used when none is set.
    void SetPassCommunications(std::optional<QList<QPair<int, QString>>> communications)
    {
        m_passCommunications = std::move(communications);
    }

    /// Raises "PassCommDataSet not assigned" for a "Y" search without communications.
    void RunQuery() override;

    /// The (type, value) pairs of `communications`' phone and e-mail rows; the cursor stays where it was.
    static QList<QPair<int, QString>> ReadCommunications(DataSet &communications);

private:
    DataSet *m_passCommDataSet = nullptr;
    std::optional<QList<QPair<int, QString>>> m_passCommunications;
};
