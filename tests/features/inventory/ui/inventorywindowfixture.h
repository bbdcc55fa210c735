/*
 * Gives the inventory window tests their common ground: a database with one vendor profile and no
 * inventories, a connected client with full inventory rights, and a visible MDI area. SetUp()
 * prepares the rows before it connects, and TearDown() destroys the windows before it disconnects.
 * The helpers open forms, type into them, seed a stored record and read values back by SQL, while
 * m_messages records what the windows say and supplies the answers.
 */
#pragma once

#include "features/inventory/ui/tfminventory.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "common/localescope.h"
#include "data/userpermissions.h"
#include "features/profiles/ui/tfmgroupitem.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "ui/velorctl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Ties the PROFILE row to the vendor list in context(). The tests also expect it written out as
// 7101 in a stored record, so change both together.
inline const qint64 Vendor = 7101;
inline const QString VendorName = QStringLiteral("Blue Seas Cruises");

/// The inventory window over agency 1's database, in an MDI area as the main window holds it.
class InventoryWindowTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that refer to others go first: reservations name inventory instances, and
        // inventories name vendor profiles.
        run("delete from RESCARDRESERVATION");
        // gen_id with a step of 0 reads the generator's current value without advancing it.
        run("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO = gen_id(SYNCDBGUIDNO_PTR, 0)");
        run("delete from INVENTORY");
        run("delete from PROFILE");
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, "
                           "'V', '%2', 1)")
                .arg(Vendor)
                .arg(VendorName));
        connectClient(1);
        m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                                | TSecAccessType::atDelete);
        m_area.resize(900, 800);
        // isVisible() is true only when the ancestors are shown too, so tests of a form's
        // visibility need the area on screen.
        m_area.show();
        // The Groups tab asks through the profile editor's group entry, as the profile windows install it.
        RegisterGroupEntryPrompt();
    }

    void TearDown() override
    {
        // The windows go, unasked, before the connection their modules use.
        for (TfmInventory *form : m_area.findChildren<TfmInventory *>()) {
            // A changed form asks before closing and can refuse to close, depending on the answer
            // the test left in m_messages.
            form->SetRecordChanged(false);
            form->close();
        }
        // Deferred deletions otherwise wait for an event loop; sending them here destroys the
        // closed windows while the connection still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UnregisterGroupEntryPrompt();
        disconnectClient();
    }

    InventoryFormContext context(bool readOnly = false) const
    {
        InventoryFormContext c;
        c.vendors = {{VendorName, Vendor}};
        c.airCodes = {QStringLiteral("AC"), QStringLiteral("BA")};
        c.readOnly = readOnly;
        return c;
    }

    TfmInventory *openNew()
    {
        return TfmInventory::ShowNewInventory(m_manager.get(), context(), &m_area, nullptr);
    }

    static void chooseCategory(TfmInventory &form, const QString &category)
    {
        // A name that is not in the list gives -1, which clears the selection instead of failing
        // here.
        form.cbTravelCategory->setCurrentIndex(form.cbTravelCategory->findText(category));
    }

    static void typeInto(QWidget *edit, const QString &text)
    {
        // Adds to what the field holds; nothing is cleared first.
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    static bool tabShown(TfmInventory &form, QWidget *tab)
    {
        // Asks for the tab, not the page: the page of a tab that is not current is hidden even
        // though its tab can be seen.
        return form.pcInventory->isTabVisible(form.pcInventory->indexOf(tab));
    }

    /// An inventory saved with two destinations and a detail of two units.
    static qint64 seedStored(int quantity = 2)
    {
        // The numbers are fixed, so call this once per test.
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "SERVICEPROVIDERNAME, AGENCY_LINKNO) values (6601, %1, 4, 'Aurora', 1)")
                .arg(Vendor));
        run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                           "values (6602, 6601, %1, 1)")
                .arg(quantity));
        for (const char *name : {"Rome", "Paris"})
            run(QStringLiteral("insert into INVENTORYDESTINATION (INVDESTINATIONNO, INVENTORY_LINKNO, DESTINATION, "
                               "AGENCY_LINKNO) values (gen_id(INVDESTINATIONNO_GEN, 1), 6601, '%1', 1)")
                    .arg(QLatin1String(name)));
        return 6601;
    }

    QMdiArea m_area;
    // Not handed to any window; existing is enough for it to receive their messages.
    RecordingMessagePresenter m_messages;
    // Fixes how typed dates are read, whatever the machine's own locale.
    LocaleScope m_locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};
