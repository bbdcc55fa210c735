#pragma once

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"

#include <QString>

#include <memory>

/**
 * The client of the SMTP transport, in process or on the application
 * server: one module keeps one server connection from Connect to
 * Disconnect. Each call answers the JSON text of TdmServerEmail.
 */
class TDMLocalEmail : public TDMBaseLocalDatasnap
{
public:
    explicit TDMLocalEmail(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalEmail() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalEmail"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerEmail"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    DataSet &GetMainQueryDataset() override { return m_noRows; }
    Params &GetParams() override { return m_noParams; }

    /// Each answers the JSON text of TdmServerEmail (see its methods of the same names).
    QString MailConnect(const QString &Settings);
    QString MailSend(const QString &Message);
    QString MailDisconnect();
    QString MailTest(const QString &Settings);

private:
    DataSet m_noRows;
    Params m_noParams;
};
