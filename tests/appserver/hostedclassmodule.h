/*
 * Lets a test call a hosted server class by name without a dedicated client module: the name given
 * to the constructor selects both the remote proxy and the local server module, and invoke passes
 * the call on to the base class.
 */
#pragma once

#include "appserver/remotemethodtable.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "features/security/server/tvelorappservermethods.h"
#include "remote/remotemethodcatalogue.h"

#include <memory>
#include <utility>

/**
 * A client module of any class the application server hosts: calls a
 * declared method on the path its manager connected it on, as every client
 * module does.
 */
class HostedClassModule : public TDMBaseLocalDatasnap
{
public:
    HostedClassModule(TDMAppServerClient *manager, QString serverClass)
        : TDMBaseLocalDatasnap(manager)
        , m_class(std::move(serverClass))
    {
    }

    QString ClassName() const override { return QStringLiteral("HostedClassModule"); }
    QString GetServerModuleName() const override { return m_class; }
    QString GetRemoteAppServerClientClass() const override
    {
        /* The class must be in the catalogue, because the result is dereferenced without a null
           check. */
        return RemoteMethodCatalogue::findServerModule(m_class)->proxyName;
    }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        /* The session methods class is constructed directly; other names go through the method
           table. */
        if (m_class == RemoteMethodTable::sessionMethodsClass())
            return std::make_unique<TVelorAppServerMethods>();
        return RemoteMethodTable::createModule(m_class);
    }
    DataSet &GetMainQueryDataset() override { return m_rows; }
    Params &GetParams() override { return m_params; }

    /* Public way to the base's call; the return type follows from the method descriptor. */
    template <typename Method, typename... Given> typename Method::Result invoke(const Method &method, Given &&...given)
    {
        return call(method, std::forward<Given>(given)...);
    }

private:
    QString m_class;
    DataSet m_rows;
    Params m_params;
};
