#pragma once

#include <QString>

/** What the login gathers to reach a database. */
class TDBParams
{
public:
    virtual ~TDBParams() = default;

    QString DBPath() const { return GetDBPath(); }
    void SetDBPath(const QString &path) { SetDBPathValue(path); }
    QString Password() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }
    QString UserName() const { return m_userName; }
    void SetUserName(const QString &userName) { SetUserNameValue(userName); }
    QString MyGUID() const { return m_myGUID; }
    void SetMyGUID(const QString &guid) { m_myGUID = guid; }
    bool NoCCAllowed() const { return m_noCCAllowed; }
    void SetNoCCAllowed(bool noCC) { m_noCCAllowed = noCC; }
    bool DBEventsEnabled() const { return m_dbEventsEnabled; }
    void SetDBEventsEnabled(bool enabled) { m_dbEventsEnabled = enabled; }
    QString AppServerName() const { return m_appServerName; }
    void SetAppServerName(const QString &name) { m_appServerName = name; }
    QString AppServerList() const { return m_appServerList; }
    void SetAppServerList(const QString &list) { m_appServerList = list; }
    QString DBServerName() const { return m_dbServerName; }
    void SetDBServerName(const QString &name) { m_dbServerName = name; }
    bool UseAppServer() const { return m_useAppServer; }
    void SetUseAppServer(bool use) { m_useAppServer = use; }
    /// The name the login shows for the database.
    QString DBPathTitle() const { return GetDBPathTitle(); }

protected:
    virtual QString GetDBPath() const { return m_dbPath; }
    virtual void SetUserNameValue(const QString &userName) { m_userName = userName; }
    virtual void SetDBPathValue(const QString &path) { m_dbPath = path; }
    virtual QString GetDBPathTitle() const = 0;

private:
    QString m_dbPath;
    QString m_password;
    QString m_userName;
    QString m_myGUID;
    bool m_noCCAllowed = false;
    bool m_dbEventsEnabled = false;
    QString m_appServerName;
    QString m_appServerList;
    QString m_dbServerName;
    bool m_useAppServer = false;
};

/** The parameters of a Firebird login, reached through an alias. */
class TIBParams : public TDBParams
{
public:
    QString Alias() const { return m_alias; }
    void SetAlias(const QString &alias) { m_alias = alias; }

    /**
     * The connection text: a path that names a server ("host:path",
     * "host/port:path" or a "\\server\path" name) unchanged; a local path
     * with DBServerName, ":" and the path in front, or alone when there is no
     * server name.
     */
    QString GenServerNameDBPath() const;

protected:
    QString GetDBPathTitle() const override { return m_alias; }

private:
    QString m_alias;
};
