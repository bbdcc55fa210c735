#pragma once

#include "client/clientmodulefixture.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/recordingmessagepresenter.h"

#include <memory>

/**
 * The agency settings (VELOR_SETTINGS) of a fresh agency as the program hands them to its settings dialogs: the
 * cached settings module they write through and the agency settings object they read.
 */
class AgencySettingsFixture : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from VELOR_SETTINGS");
        connectClient(1);
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_agency.dmVelorSettings = m_settings.get();
    }

    void TearDown() override
    {
        closeForm();
        m_agency.dmVelorSettings = nullptr;
        m_settings.reset();
        disconnectClient();
    }

    /// Frees the dialog a test showed before the settings it reads go.
    virtual void closeForm() {}

    /// Stores setting `number` as another workstation would.
    static void store(int number, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, '%1', '%2', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(number)
                .arg(text));
    }

    /// The stored text of setting `number`; "<null>" for a NULL value, empty without a row.
    static QString setting(int number)
    {
        return value(QStringLiteral("select coalesce(FIELDSTRVALUE, '<null>') from VELOR_SETTINGS where FIELDNO = %1")
                         .arg(number))
            .toString();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmVelorSettingsClient> m_settings;
    TKSGlobalSettings m_agency;
};

/// A dialog `Form` whose Sources are the settings module, the agency settings and the synchronised-copy flag.
template<typename Form>
class AgencySettingsFormFixture : public AgencySettingsFixture
{
protected:
    void closeForm() override { m_form.reset(); }

    /// A new form, shown; the one before goes.
    Form &showForm(bool syncCopy)
    {
        m_form.reset();
        m_form = std::make_unique<Form>(typename Form::Sources{m_settings.get(), &m_agency, syncCopy});
        m_form->show();
        return *m_form;
    }

    std::unique_ptr<Form> m_form;
};
