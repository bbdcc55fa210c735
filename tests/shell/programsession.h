#pragma once

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"
#include "shell/demodatabase.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmmain.h"
#include "shell/tfmnewpassword.h"
#include "shell/tfmwarnprompt.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

/**
 * The program as a user starts it on a workstation that never ran it: every
 * folder it writes to lies in a temporary folder, the database is the one the
 * first start makes, and the first login replaces the README's password.
 */
class ProgramSession
{
public:
    static inline const QString ReadmePassword = QStringLiteral("Admin#2468");
    static inline const QString ChosenPassword = QStringLiteral("Kestro2468");

    ProgramSession()
    {
        for (const char *name : Variables)
            m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("state"))));
        QDir(m_dir.path()).mkpath(QStringLiteral("machine"));
        qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("machine"))));
        qunsetenv("KV_INITIAL_ADMIN_PASSWORD");
    }

    ~ProgramSession()
    {
        // The user ends the program, as File > Exit does, before it goes.
        if (m_main)
            m_main->close();
        m_main.reset();
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
        for (qsizetype i = 0; i < m_saved.size(); ++i) {
            if (m_saved.at(i))
                qputenv(Variables[i], *m_saved.at(i));
            else
                qunsetenv(Variables[i]);
        }
    }

    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    /// The program's own first start: the default database and its alias, the main window.
    bool Start()
    {
        if (!m_dir.isValid())
            return false;
        InitializeProgram();
        m_databasePath = DefaultDatabasePath();
        EnsureDefaultDatabase(m_databasePath);
        if (!EnsureDemoAlias(m_databasePath))
            return false;
        m_main = std::make_unique<TfmMain>();
        m_main->SetAskToClose([](QWidget *) { return true; });
        m_main->SetWarningRunner([](TfmWarnPrompt &) { return int(QDialog::Accepted); });
        return true;
    }

    /// The first login as the README says, replacing the password with ChosenPassword.
    bool FirstLogin()
    {
        QStringList passwords{ReadmePassword};
        m_main->SetOnLoginDialogReady([&passwords](TfmLogin &dialog) {
            const std::optional<QString> password =
                passwords.isEmpty() ? std::nullopt : std::optional(passwords.takeFirst());
            QTimer::singleShot(0, &dialog, [&dialog, password] {
                if (!password) {
                    dialog.btnCancel()->click();
                    return;
                }
                dialog.edLoginName()->setText(QStringLiteral("ADMIN"));
                dialog.edPassword()->setText(*password);
                dialog.btnOk()->click();
            });
        });
        m_main->SetOnNewPasswordDialogReady([](TfmNewLoginPassword &dialog) {
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.edNewPassword()->setText(ChosenPassword);
                dialog.edConfirmNewPassword()->setText(ChosenPassword);
                dialog.btnOk()->click();
            });
        });
        m_main->RunInitialLogin();
        return m_main->LoggedIn();
    }

    /**
     * Runs `sql` with `values` bound on an attachment of its own to the
     * program's database and commits: for the rows a test seeds, and for
     * reading what the program stored. Answers the rows of a select, each
     * column by name.
     */
    QList<QVariantMap> Sql(const QString &sql, const QVariantMap &values = {}) const
    {
        FbAttachment attachment;
        attachment.attach(m_databasePath, DatabaseCreator::defaultLogin());
        QList<QVariantMap> rows;
        {
            FbTransaction transaction(attachment);
            FbStatement statement(attachment, transaction, sql);
            for (auto value = values.begin(); value != values.end(); ++value)
                statement.bindValue(value.key(), value.value());
            statement.execute(transaction);
            if (statement.type() == FbStatement::Type::Select || statement.columnCount() > 0) {
                while (statement.next()) {
                    QVariantMap row;
                    for (int column = 0; column < statement.columnCount(); ++column)
                        row.insert(statement.columns().at(column).alias, statement.value(column));
                    rows << row;
                }
            }
            transaction.commit();
        }
        attachment.detach();
        return rows;
    }

    TfmMain &Main() const { return *m_main; }
    QString DatabasePath() const { return m_databasePath; }
    QString FolderPath() const { return m_dir.path(); }

private:
    static constexpr const char *Variables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                                "KESTROVANE_MACHINE_CONFIG", "KV_INITIAL_ADMIN_PASSWORD"};
    QTemporaryDir m_dir;
    QList<std::optional<QByteArray>> m_saved;
    QString m_databasePath;
    std::unique_ptr<TfmMain> m_main;
};
