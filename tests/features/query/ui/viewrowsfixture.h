#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/query/ui/tfrbasefilter.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QStringList>

#include <memory>

/// A saved view on a real session: one dialog whose CONTROL rows a frame writes, stored and read back.
class ViewRowsFixture : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VIEWS")});
        m_views = CreateClientDM<TdmViewsClient>(m_factory->dmDBConnection());
    }
    void TearDown() override
    {
        m_views.reset();
        CacheSessionFixture::TearDown();
    }

    /// A new view with one dialog; answers the dialog's key.
    qint64 newDialog()
    {
        m_views->NewView(false);
        DataSet &main = m_views->GetMainQueryDataset();
        main.fieldByName("TITLE").setAsString(QStringLiteral("Frame"));
        main.fieldByName("TYPEID").setAsInteger(100);
        main.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
        main.post();
        DataSet &dialogs = m_views->cdsDialogs();
        dialogs.append();
        dialogs.fieldByName("MANAGERID").setAsInteger(0);
        dialogs.fieldByName("DIALOGID").setAsInteger(2);
        dialogs.post();
        return dialogs.fieldByName("DIALOGNO").asLargeInt();
    }

    DataSet &controls() { return m_views->cdsControls(); }

    /// Stores the view and reads it back; the reloaded CONTROL rows, first row current.
    DataSet &storeAndReload()
    {
        const qint64 key = m_views->SaveViews(QStringLiteral("Views"));
        m_views->LoadView(key);
        DataSet &rows = m_views->cdsControls();
        rows.first();
        return rows;
    }

    /// The CONTROL rows `frame` writes under a new dialog, stored and read back; first row current.
    DataSet &storeAndReload(TfrBaseFilter &frame)
    {
        const qint64 dialog = newDialog();
        frame.SaveControlsToDataSet(controls(), dialog);
        return storeAndReload();
    }

    /// "CONTROLID NAME TEXT NUMBER" of every row, in order.
    static QStringList rowTexts(DataSet &rows)
    {
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next())
            out << QString::number(rows.fieldByName("CONTROLID").asInteger()) + u' '
                    + rows.fieldByName("CONTROLNAME").asString() + u' ' + rows.fieldByName("TEXTVALUE").asString()
                    + u' '
                    + (rows.fieldByName("NUMERICVALUE").isNull()
                           ? QString()
                           : QString::number(rows.fieldByName("NUMERICVALUE").asFloat(), 'f', 0));
        rows.first();
        return out;
    }

    std::unique_ptr<TdmViewsClient> m_views;
};
