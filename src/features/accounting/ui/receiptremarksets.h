#pragma once

#include <memory>

class DataSet;
class TDMAppServerClient;
class TdmSelectItinInvRemarksClient;

/**
 * The receipt remarks of the logged-in agent's profile and of the client, each in a
 * dataset whose always-include marks choose what a receipt prints. Loaded once.
 */
class ReceiptRemarkSets
{
public:
    explicit ReceiptRemarkSets(TDMAppServerClient *connection);
    ~ReceiptRemarkSets();
    ReceiptRemarkSets(const ReceiptRemarkSets &) = delete;
    ReceiptRemarkSets &operator=(const ReceiptRemarkSets &) = delete;

    /// Loads both sets the first time; an agent number of 0 or less leaves the agent set empty.
    void Load(qint64 agentProfileNo, qint64 clientProfileNo);
    bool Loaded() const { return m_loaded; }
    DataSet *Agent();
    DataSet *Client();

private:
    TDMAppServerClient *m_connection;
    std::unique_ptr<TdmSelectItinInvRemarksClient> m_agent;
    std::unique_ptr<TdmSelectItinInvRemarksClient> m_client;
    bool m_loaded = false;
};
