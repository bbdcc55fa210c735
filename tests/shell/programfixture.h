#pragma once

#include "shell/freshhome.h"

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

#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

/**
 * The program as a new user starts it: a fresh home folder, the program's own
 * first start (the agency database made in the user's data folder, the demo
 * alias), the main window and the README's first login as ADMIN with its
 * password replaced. Rows a test needs are written into that database with
 * plain statements, as another workstation would have saved them.
 */
class ProgramFixture : public ::testing::Test
{
protected:
    inline static const QString ReadmePassword = QStringLiteral("Admin#2468");
    inline static const QString ChosenPassword = QStringLiteral("Kestro2468");

    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        InitializeProgram();
        m_databasePath = DefaultDatabasePath();
        ASSERT_NO_THROW(EnsureDefaultDatabase(m_databasePath));
        ASSERT_TRUE(EnsureDemoAlias(m_databasePath));
        main = std::make_unique<TfmMain>();
        main->SetAskToClose([](QWidget *) { return true; });
        main->SetWarningRunner([](TfmWarnPrompt &) { return int(QDialog::Accepted); });
    }

    void TearDown() override
    {
        if (main && main->LoggedIn())
            main->LogOut();
        main.reset();
        m_attachment.reset();
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
    }

    /// The first login as the README tells it: ADMIN with the initial password, then a new one.
    void logInFirstTime()
    {
        main->SetOnLoginDialogReady([this](TfmLogin &dialog) {
            const bool first = !m_loginAsked;
            m_loginAsked = true;
            QTimer::singleShot(0, &dialog, [&dialog, first] {
                if (!first) {
                    dialog.btnCancel()->click();
                    return;
                }
                dialog.edLoginName()->setText(QStringLiteral("ADMIN"));
                dialog.edPassword()->setText(ReadmePassword);
                dialog.btnOk()->click();
            });
        });
        main->SetOnNewPasswordDialogReady([](TfmNewLoginPassword &dialog) {
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.edNewPassword()->setText(ChosenPassword);
                dialog.edConfirmNewPassword()->setText(ChosenPassword);
                dialog.btnOk()->click();
            });
        });
        main->RunInitialLogin();
        ASSERT_TRUE(main->LoggedIn()) << messages.errors.join(u'\n').toStdString();
        main->show();
    }

    /// Runs one statement on the program's agency database in a transaction of its own.
    void run(const QString &sql, const QVariantMap &values = {})
    {
        FbTransaction transaction(attachment());
        FbStatement statement(attachment(), transaction, sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            statement.bindValue(it.key(), it.value());
        statement.execute(transaction);
        statement.close();
        transaction.commit();
    }

    /// The first column of the first row `sql` selects; invalid when it selects none.
    QVariant valueOf(const QString &sql)
    {
        FbTransaction transaction(attachment());
        FbStatement statement(attachment(), transaction, sql);
        statement.execute(transaction);
        const QVariant value = statement.next() ? statement.value(0) : QVariant();
        statement.close();
        transaction.commit();
        return value;
    }

    /// A profile of `type` as the program keeps one: its number from the generator, of the demo agency.
    qint64 addProfile(const QString &type, const QString &lastName, const QString &firstName,
                      bool active = true, qint64 agency = DatabaseCreator::DemoAgencyNo)
    {
        FbTransaction transaction(attachment());
        FbStatement insert(attachment(), transaction,
                           QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, "
                                          "LASTNAME, ISACTIVE, AGENCY_LINKNO) values (gen_id(PROFILENO_GENERATOR, 1), "
                                          ":Type, :Name, :FirstName, :LastName, :Active, :Agency) returning PROFILENO"));
        insert.bindValue(QStringLiteral("Type"), type);
        insert.bindValue(QStringLiteral("Name"),
                         firstName.isEmpty() ? lastName : lastName + QStringLiteral(", ") + firstName);
        insert.bindValue(QStringLiteral("FirstName"), firstName.isEmpty() ? QVariant() : QVariant(firstName));
        insert.bindValue(QStringLiteral("LastName"), lastName);
        insert.bindValue(QStringLiteral("Active"), active ? QStringLiteral("Y") : QStringLiteral("N"));
        insert.bindValue(QStringLiteral("Agency"), agency);
        insert.execute(transaction);
        const qint64 profileNo = insert.next() ? insert.value(0).toLongLong() : 0;
        insert.close();
        transaction.commit();
        return profileNo;
    }

    QString databasePath() const { return m_databasePath; }

    RecordingMessagePresenter messages;
    std::unique_ptr<TfmMain> main;

private:
    FbAttachment &attachment()
    {
        if (!m_attachment) {
            m_attachment = std::make_unique<FbAttachment>();
            m_attachment->attach(m_databasePath, DatabaseCreator::defaultLogin());
        }
        return *m_attachment;
    }

    FreshHome m_home;
    QString m_databasePath;
    std::unique_ptr<FbAttachment> m_attachment;
    bool m_loginAsked = false;
};
