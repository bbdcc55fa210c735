#pragma once

#include "client/clientmodulefixture.h"
#include "features/settings/client/cachednewrecordsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "recordingmessagepresenter.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

/**
 * A fresh agency database with the settings modules the defaults windows read
 * (lookup items, travel types, agency settings) on a session of agency 1, and
 * a recorder of the messages the windows show.
 */
class NewRecordDefaultsFixture : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from VELOR_SETTINGS");
        connectClient(1);
        m_lookups = CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
        m_travelTypes = CreateClientDM<TdmTravelTypeClient>(m_manager.get());
        m_velor = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
    }

    void TearDown() override
    {
        m_agency.reset();
        m_velor.reset();
        m_travelTypes.reset();
        m_lookups.reset();
        disconnectClient();
    }

    /// Reads the settings modules (the lookup items once per test: whole lists are kept per session).
    void loadSettings()
    {
        m_lookups->LoadKSPLookupItems();
        m_travelTypes->PrepareQuery();
        m_travelTypes->LoadTravelTypes();
        m_velor->LoadVelorSettings();
        m_agency = std::make_unique<CachedNewRecordSettings>(*m_lookups, *m_travelTypes, *m_velor);
    }

    static void setSetting(int number, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, '%1', '%2', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(number)
                .arg(text));
    }

    static QString setting(int number)
    {
        return value(QStringLiteral("select coalesce(FIELDSTRVALUE, '<null>') from VELOR_SETTINGS where FIELDNO = %1 "
                                    "and AGENCY_LINKNO = 1")
                         .arg(number))
            .toString();
    }

    /// Makes every change of `table` fail with the database's own refusal.
    static void refuseUpdatesOf(const char *table)
    {
        run("create exception E_DEFAULTS_LOCKED 'The defaults are locked by the office'");
        run(QStringLiteral("create trigger T_LOCK_%1 for %1 before update or insert or delete as begin "
                           "exception E_DEFAULTS_LOCKED; end")
                .arg(QLatin1String(table)));
    }

    /// Shows the window, saves its picture and checks it fits the smallest screen the program supports.
    static void shoot(QWidget *window, const char *name)
    {
        window->show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
        window->grab().save(QStringLiteral(KV_SHOTS_DIR "/%1.png").arg(QLatin1String(name)));
        EXPECT_LE(window->frameGeometry().width(), 1280) << name;
        EXPECT_LE(window->frameGeometry().height(), 800) << name;
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmKSPLookupItemsClient> m_lookups;
    std::unique_ptr<TdmTravelTypeClient> m_travelTypes;
    std::unique_ptr<TdmVelorSettingsClient> m_velor;
    std::unique_ptr<CachedNewRecordSettings> m_agency;
};
