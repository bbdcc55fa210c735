/*
 * Runs a traveler search, first folding a set of phones and e-mails into the request when
 * USECOMMDATASET asks for it. RunQuery gets the pairs from the dataset through ReadCommunications,
 * or from the ready-made list, encodes them into PASSCOMMS and then hands over to the base class.
 */
#include "features/profiles/client/tdmselecttravelerclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/tdmselecttravelerserver.h"
#include "platform/exception.h"

namespace CommunicationCols = ProfilesTables::CommunicationCols;

std::unique_ptr<TdmBaseDataSnap> TdmSelectTravelerClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectTravelerServer>();
}

QList<QPair<int, QString>> TdmSelectTravelerClient::ReadCommunications(DataSet &communications)
{
    QList<QPair<int, QString>> pairs;
    if (!communications.isActive())
        return pairs;
    // Controls are enabled again at the end only if they were enabled here, so a caller's own
    // disabled state survives the walk.
    const bool wasDisabled = communications.controlsDisabled();
    if (!wasDisabled)
        communications.disableControls();
    const Field *commNo = communications.findField(CommunicationCols::CommNo);
    // The key to return to; it stays invalid when the dataset is empty or has no such column.
    const QVariant current = commNo && !communications.isEmpty() ? commNo->value() : QVariant();
    for (communications.first(); !communications.eof(); communications.next()) {
        const Field &type = communications.fieldByName(CommunicationCols::CommType_LinkNo);
        const Field &value = communications.fieldByName(CommunicationCols::CommValue);
        if (!type.isNull() && (type.asInteger() == 2 || type.asInteger() == 3) && !value.asString().isEmpty())
            pairs.append({type.asInteger(), value.asString()});
    }
    // Back on the row that was current, or the first when it is gone.
    if (commNo && !communications.locate(CommunicationCols::CommNo, {current}))
        communications.first();
    if (!wasDisabled)
        communications.enableControls();
    return pairs;
}

void TdmSelectTravelerClient::RunQuery()
{
    Param *useComm = GetParams().findParam(QStringLiteral("USECOMMDATASET"));
    if (useComm && !useComm->isNull() && useComm->asString() == QLatin1String("Y")) {
        if (!m_passCommDataSet && !m_passCommunications)
            throw Exception(QStringLiteral("PassCommDataSet not assigned"));
        // The dataset wins when both sources are set, and it is read anew on each run, so edits
        // made since the last search count. A source that is set but yields no pairs passes the
        // check above.
        const QList<QPair<int, QString>> communications =
            m_passCommDataSet ? ReadCommunications(*m_passCommDataSet) : *m_passCommunications;
        GetParams()
            .paramByName(QStringLiteral("PASSCOMMS"))
            .setAsString(TdmSelectTravelerServer::EncodeCommunications(communications));
    }
    TDMBaseLocalDSProvider::RunQuery();
}
