#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QList>

/**
 * The agency's list of marketing categories for the client survey as its
 * dialog reads and replaces it (TdmClientSurveyMarketingServer): the main
 * dataset holds one CATEGORY_LINKNO row per chosen category, in the
 * categories' sort order.
 */
class TdmClientSurveyMarketingClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmClientSurveyMarketingClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmClientSurveyMarketingClient() override;

    QString ClassName() const override { return QStringLiteral("TdmClientSurveyMarketingClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    static QString ServerModuleName() { return QStringLiteral("TdmClientSurveyMarketingServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Reads the stored list; answers its category numbers in stored order.
    QList<qint64> StoredCategories();
    /**
     * Replaces the stored list by `categories`, in their order: every loaded row
     * deleted, one appended per category, then one save. A failure raises "Error
     * Saving <formName>: <the server's reason>".
     */
    void ReplaceCategories(const QList<qint64> &categories, const QString &formName);
};
