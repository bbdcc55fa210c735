/*
 * Gives res card tests a TdmRescardClient connected to a database whose res card tables were just
 * emptied. SetUp clears the tables, connects as agency 1, and then links settings source, global
 * settings and module by plain pointers, in that order. TearDown drops the module while the
 * connection is still open. The static helpers read and write the current row by field name;
 * inside derived fixtures they hide the free functions of the same name.
 */
#pragma once

#include "features/rescards/client/tdmrescardclient.h"

#include "data/dataset/field.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"

#include "client/clientmodulefixture.h"
#include "fieldreads.h"

#include <QStringList>

#include <memory>

/// Agency settings with a fixed agency currency.
class RescardFixedSettings : public VelorSettingsSource
{
public:
    explicit RescardFixedSettings(const QString &currency) { m_values.agencyCurrCode = currency; }
    const VelorSettingsValues &velorSettingsValues() const override { return m_values; }

private:
    VelorSettingsValues m_values;
};

/// A res card client module on a fresh agency database (agency 1) with the agency currency CAD.
class RescardClientFixture : public ClientModuleFixture
{
protected:
    static constexpr qint64 Agency = 1;

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Emptied before the client connects, so no module can have loaded rows that are about to
        // vanish.
        for (const char *table : {"ACTIVITY", "CHANGELOG", "RESCARD", "ATTACHMENT", "RESCARDRESERVATION",
                                  "RESCARDMOREFIELD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(Agency);
        m_settingsSource = std::make_unique<RescardFixedSettings>(QStringLiteral("CAD"));
        // A borrowed pointer: m_settingsSource has to outlive each use of m_settings.
        m_settings.dmVelorSettings = m_settingsSource.get();
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_module->SetGlobalSettings(&m_settings);
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    // Leaves the dataset at its end, so a caller that wants a current row afterwards must move to
    // one first.
    static QStringList column(DataSet &dataSet, const char *name)
    {
        QStringList values;
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            values << dataSet.fieldByName(QString::fromLatin1(name)).asString();
        return values;
    }

    static qint64 number(const DataSet &dataSet, const char *name)
    {
        return dataSet.fieldByName(QString::fromLatin1(name)).asLargeInt();
    }

    static QString text(const DataSet &dataSet, const char *name)
    {
        return dataSet.fieldByName(QString::fromLatin1(name)).asString();
    }

    static bool isNull(const DataSet &dataSet, const char *name)
    {
        return dataSet.fieldByName(QString::fromLatin1(name)).isNull();
    }

    static void setNumber(DataSet &dataSet, const char *name, qint64 value)
    {
        dataSet.fieldByName(QString::fromLatin1(name)).setAsLargeInt(value);
    }

    static void setText(DataSet &dataSet, const char *name, const QString &value)
    {
        dataSet.fieldByName(QString::fromLatin1(name)).setAsString(value);
    }

    // The order of these three members matters: destruction runs backwards, so the module goes
    // before the settings it points to, and those before their source.
    std::unique_ptr<RescardFixedSettings> m_settingsSource;
    TKSGlobalSettings m_settings;
    std::unique_ptr<TdmRescardClient> m_module;
};
