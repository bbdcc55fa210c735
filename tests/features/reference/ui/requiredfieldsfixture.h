#pragma once

#include "client/tdmappserverclient.h"

#include "client/clientmodulefixture.h"
#include "recordingmessagepresenter.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <memory>

/// A fresh agency database with no field rules, a session on it and a recorder of the messages the forms show.
class RequiredFieldsFixture : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        for (const char *table : {"MARKMANDATORY", "MOREFIELDMANDATORY", "PROFMANDATORY", "RESMANDATORYMFTVL",
                                  "RESMANDATORYMF", "RESMANDATORY", "ACTMANDATORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
    }

    void TearDown() override { disconnectClient(); }

    /// Makes every update of `table` fail with the database's own refusal.
    static void refuseUpdatesOf(const char *table)
    {
        run("create exception E_RULES_LOCKED 'The rules are locked by the office'");
        run(QStringLiteral("create trigger T_LOCK_%1 for %1 before update or insert or delete as begin "
                           "exception E_RULES_LOCKED; end")
                .arg(QLatin1String(table)));
    }

    static void shoot(QWidget *window, const char *name)
    {
        window->show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
        window->grab().save(QStringLiteral(KV_SHOTS_DIR "/%1.png").arg(QLatin1String(name)));
    }

    RecordingMessagePresenter m_messages;
};
