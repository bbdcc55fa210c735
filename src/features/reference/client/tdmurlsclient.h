#pragma once

#include "client/tdmbaselocaldseditprovider.h"

/**
 * The web links of the internet manager (TdmURLsServer): the logged-in
 * user's own links and the agency's shared ones, in SORTNO, URLNO order, or
 * one link by URLNO. New rows carry a temporary key that is also their sort
 * number until the server gives them a URLNO_GEN key.
 *
 * InitAddToInternetManager adds a shared link unless one with the address
 * exists; it needs no window, so any part of the program may call it.
 */
class TdmURLsClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmURLsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmURLsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmURLsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the list query: the user's own links and the shared ones.
    void LoadURLs();
    /// Loads the link `RecNo`; -1 opens an empty list with one new row in insert state. Answers the key.
    qint64 LoadURL(qint64 RecNo);
    /// LoadURL(-1), with the new row's URLNO and SORTNO set to its temporary key; answers the key.
    qint64 NewURL();
    /// Appends a row to the loaded list whose URLNO and SORTNO are a new temporary key; answers the key.
    qint64 InsertURL();
    /**
     * Gives the link `UrlNo` the sort number `SortNo` and saves it at once;
     * an unknown link changes nothing. A refused save raises the server's
     * reason. The main dataset is closed at the end.
     */
    void ChangeSortNo(qint64 UrlNo, qint64 SortNo);
    /**
     * Adds a shared link (no login) with `Title` and `Address` unless a shared
     * link with that address, ignoring letter case, exists. A refused save
     * raises "Error Saving URLs.: <reason>". The main dataset is closed at the end.
     */
    void InitAddToInternetManager(const QString &Title, const QString &Address);
};
