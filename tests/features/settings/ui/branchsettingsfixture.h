#pragma once

#include "common/settingssandbox.h"
#include "features/settings/client/cachesessionfixture.h"
#include "features/settings/ui/branchsettingswindows.h"
#include "features/settings/ui/tfmbranchsettings.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <optional>

/**
 * Two branches of agency 1 (branch 3 "Harbour" with a print-settings row and
 * a PNR entry, branch 4 "Uptown" with a print-settings row), the login's
 * application cache, and the program's Branch Settings windows over the
 * cache's sources. A test may change the edition or the synchronised-copy
 * flag the sources carry before it opens a window.
 */
class BranchSettingsFixture : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        startSession(1, {QStringLiteral("ITININVREMINSTANCE"), QStringLiteral("ITININVREMARKS"),
                         QStringLiteral("PNRENTRY"), QStringLiteral("REPORTHEADERFOOTER"),
                         QStringLiteral("ITININVDEFAULTS"), QStringLiteral("BRANCH")});
        run("delete from VELOR_SETTINGS where FIELDNO in (39, 2017)");
        run("update PNRSETTING set SPECIALKEYS = null, FONTNAME = null, FONTSIZE = null");
        seedBranch(3, "Harbour");
        seedBranch(4, "Uptown");
        run("insert into PNRENTRY (ENTRYNO, BRANCH_LINKNO, FIELDGROUP, CRS, DESCRIPTION, ENTRY, ALWAYSMOVE, "
            "DISPLAYONSCREEN, AGENCY_LINKNO) values (gen_id(ENTRYID_GEN, 1), 3, 'Branch PNR Entry', 'Amadeus', "
            "'Agency phone', 'AP HARBOUR 555', 'T', 'T', 1)");
    }

    void TearDown() override
    {
        for (const QPointer<TfmBranchSettings> &window : m_opened)
            delete window.data();
        m_windows.reset();
        CacheSessionFixture::TearDown();
    }

    static void seedBranch(int branchNo, const char *name)
    {
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, ADDRESS, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, "
                           "VOUCHERINVOICENEXTNO, GSTRATE, MISC1, MISC2, SORTNO, AGENCY_LINKNO) values (%1, '%2', "
                           "'1 %2 Road', 1000, 2000, 3000, 725, 'M1 %2', 'M2 %2', %1, 1)")
                .arg(branchNo)
                .arg(QLatin1String(name)));
        run(QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, "
                           "INVSERVICEFEELABEL, INVLANGUAGE, ITINFORMAT, TRIPPROPFORMAT, INVSHOWAGENCYCURR, "
                           "INVSHOWVENDORCURR, INVSHOWCLIENTCURR, INVPRINTINVONLY) values (gen_id(ITININVDEFNO_GEN, "
                           "1), %1, 1, 'Fee %2', 2, 3, 2, 'Y', 'N', 'Y', 'Y')")
                .arg(branchNo)
                .arg(QLatin1String(name)));
    }

    /// Stores agency setting `number` (39 the edition, 2017 multi-currency) before the cache reads it.
    static void setAgencySetting(int number, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, '%1', '%2', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(number)
                .arg(text));
    }

    BranchSettingsWindows &windows()
    {
        if (!m_windows) {
            m_cache = makeCache();
            m_windows = std::make_unique<BranchSettingsWindows>([this] {
                BranchSettingsSources sources = BranchSettingsSources::FromCache(*m_cache, m_syncCopy);
                if (m_edition)
                    sources.edition = *m_edition;
                sources.windowsMenu = &m_windowsMenu;
                return sources;
            });
        }
        return *m_windows;
    }

    TfmBranchSettings &keep(QWidget *window)
    {
        auto *form = qobject_cast<TfmBranchSettings *>(window);
        EXPECT_NE(form, nullptr);
        m_opened << form;
        return *form;
    }

    /// Branch `branchNo` in the program's window; a save counts in m_branchChanges.
    TfmBranchSettings &open(qint64 branchNo)
    {
        return keep(windows().ShowRecord(nullptr, branchNo, [this] { ++m_branchChanges; }));
    }

    /// Shows the page of `code` as a click on its node does.
    static void choose(TfmBranchSettings &window, int code)
    {
        QTreeWidgetItem *node = window.NodeOf(code);
        ASSERT_NE(node, nullptr);
        window.tvSetting->setCurrentItem(node);
        emit window.tvSetting->itemClicked(node, 0);
    }

    /// The window is gone once the events that free a closed window have run.
    static bool closedAndFreed(QPointer<TfmBranchSettings> &window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    static QString text(const QString &sql) { return value(sql).toString(); }

    SettingsSandbox m_sandbox;
    /// The main window's Windows menu as the windows see it.
    QMenu m_windowsMenu;
    RecordingMessagePresenter m_messages;
    std::optional<TCountryCodeType> m_edition;
    bool m_syncCopy = false;
    int m_branchChanges = 0;
    std::unique_ptr<BranchSettingsWindows> m_windows;
    QList<QPointer<TfmBranchSettings>> m_opened;
};
