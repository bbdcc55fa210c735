/*
 * Checks the dialog that links a vendor profile to a provider, together with the tab list that
 * opens it to add or change a link and that deletes links itself. Each test opens the tab on
 * profile 500. A handler for the dialog is registered before AddRecord or ModifyRecord, because
 * those calls return only once the dialog is closed. SaveProfile then writes the changes, and the
 * stored rows are read back as one ordered string.
 */
#include "features/profiles/ui/tfmventidewire.h"

#include "profiletabfixture.h"

#include "ui/cdslistview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// Providers 1, 4 and 13 are active and 2 is not. The vendor starts with links to 1, 2 and 13,
// which leaves 4 as the only provider that is both offered and still unlinked.
class VendorLinks : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"VENDORTIDEWIRE", "TIDEWIREPROVIDER", "PROFILE"});
        seedProfile(500, "V", "SUN TOURS");
        // The first element fixes the tuple type of the list; the plain braces after it are
        // converted to that type.
        for (const auto &[no, name, active] : {std::tuple{1, "Alpha Connect", "Y"}, {2, "Beta Link", "N"},
                                               {13, "Email Only", "Y"}, {4, "Gamma Net", "Y"}})
            run(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, ISACTIVE) values (%1, '%2', '%3')")
                    .arg(no)
                    .arg(QLatin1String(name), QLatin1String(active)));
        for (const auto &[no, code] : {std::pair{1, "SUN1"}, {13, "sun@example.com"}, {2, "OLD"}})
            run(QStringLiteral("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                               "values (500, %1, '%2', 1)")
                    .arg(no)
                    .arg(QLatin1String(code)));
    }

    /// The provider texts the next link dialog offers; it then picks `pick` (empty: cancels) with `code`.
    void answerNext(QStringList &offered, const QString &pick, const QString &code = {})
    {
        // The handler runs after answerNext has returned, so pick and code are copied into it. The
        // offered list is held by reference and must live until the dialog has closed.
        onNextDialog([&offered, pick, code](QWidget *shown) {
            auto &dialog = *static_cast<TfmVenTidewire *>(shown);
            for (int i = 0; i < dialog.cbProvider->count(); ++i)
                offered << dialog.cbProvider->itemText(i);
            if (pick.isEmpty()) {
                dialog.bCancel->click();
                return;
            }
            // findText gives -1 for a text that is not in the box, which would leave no provider
            // chosen, so pick must be one of the offered names.
            dialog.cbProvider->setCurrentIndex(dialog.cbProvider->findText(pick));
            dialog.eVendorCode->setText(code);
            dialog.bOK->click();
        });
    }

    /// Selects the link to provider `providerNo` in the list.
    void selectLink(TfrProfileVendorTidewire &list, qint64 providerNo)
    {
        DataSet &links = *list.GetDataSet();
        ASSERT_TRUE(links.locate(QStringLiteral("TIDEWIRE_LINKNO"), {QVariant(providerNo)}));
        // Record numbers start at 1 and list rows at 0, so the third record is row 2.
        list.listview->SelectRow(links.recNo() - 1);
    }

    static QString storedLinks()
    {
        return value("select list(TIDEWIRE_LINKNO || '=' || VENDORCODE, ' ') from (select * from VENDORTIDEWIRE "
                     "where PROFILE_LINKNO = 500 order by TIDEWIRE_LINKNO)")
            .toString();
    }

    TabMessages messages;
};

TEST_F(VendorLinks, new_links_offer_active_providers_once_each)
{
    auto *list = openTab<TfrProfileVendorTidewire>(form, 500, "V");
    DataSet &links = *list->GetDataSet();
    ASSERT_EQ(links.recordCount(), 3);

    QStringList offered;
    answerNext(offered, QStringLiteral("Alpha Connect"), QStringLiteral("AGAIN"));
    // Provider 1 is offered although it is already linked. The duplicate is refused only after OK,
    // and no new row may remain.
    EXPECT_FALSE(list->AddRecord());
    EXPECT_EQ(offered, (QStringList{"Alpha Connect", "Gamma Net"})) << "inactive providers and provider 13 are left out";
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("Vendor has already been assigned to Alpha Connect. Please use Modify.")});
    EXPECT_EQ(links.recordCount(), 3);

    // The handler appends to this list, so the names from the first dialog have to go.
    offered.clear();
    answerNext(offered, QStringLiteral("Gamma Net"), QStringLiteral("G-77"));
    ASSERT_TRUE(list->AddRecord());
    EXPECT_EQ(links.fieldByName("TidewireProviderName").asString(), QStringLiteral("Gamma Net"));
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(storedLinks(), QStringLiteral("1=SUN1 2=OLD 4=G-77 13=sun@example.com"));
}

TEST_F(VendorLinks, existing_links_keep_their_provider_and_show_names_from_the_list)
{
    auto *list = openTab<TfrProfileVendorTidewire>(form, 500, "V");
    // A column of provider numbers shows the names of the provider list.
    list->listview->DefinedColumns().Add(QStringLiteral("Provider No"), QStringLiteral("TIDEWIRE_LINKNO"));
    struct Case
    {
        qint64 provider;
        const char *name;
        bool codeEnabled;
    };
    // An inactive provider (2) still opens from its link; provider 13's links carry no code of their own.
    const Case cases[] = {{1, "Alpha Connect", true}, {2, "Beta Link", true}, {13, "Email Only", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        selectLink(*list, c.provider);
        QString listed;
        // GetFieldText reads the current record, which selectLink has just located. Column 2 is
        // the one added above, behind the tab's own columns 0 and 1.
        list->GetFieldText(2, listed);
        EXPECT_EQ(listed, QLatin1String(c.name));
        onNextDialog([&c](QWidget *shown) {
            auto &dialog = *static_cast<TfmVenTidewire *>(shown);
            EXPECT_EQ(dialog.cbProvider->currentText(), QLatin1String(c.name));
            EXPECT_FALSE(dialog.cbProvider->isEnabled());
            EXPECT_EQ(dialog.eVendorCode->isEnabled(), c.codeEnabled);
            EXPECT_EQ(dialog.lVendorCode->text(), QStringLiteral("Vendor Code"));
            // A disabled field still accepts text set from code, so provider 13 gets the -X as
            // well and it shows up in the stored row.
            dialog.eVendorCode->setText(dialog.eVendorCode->text() + QStringLiteral("-X"));
            dialog.bOK->click();
        });
        EXPECT_TRUE(list->ModifyRecord());
    }
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(storedLinks(), QStringLiteral("1=SUN1-X 2=OLD-X 13=sun@example.com-X"));

    // A read-only profile opens a link with OK disabled and the code read-only.
    list->SetReadOnlyMode(true);
    selectLink(*list, 1);
    onNextDialog([](QWidget *shown) {
        auto &dialog = *static_cast<TfmVenTidewire *>(shown);
        EXPECT_FALSE(dialog.bOK->isEnabled());
        EXPECT_TRUE(dialog.eVendorCode->isReadOnly());
        dialog.bCancel->click();
    });
    // The dialog is left through Cancel, so ModifyRecord reports no change.
    EXPECT_FALSE(list->ModifyRecord());

    list->SetReadOnlyMode(false);
    selectLink(*list, 2);
    list->DeleteRecord();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Delete?"));
    // The deletion reaches the table with this save; links 1 and 13 keep the codes stored earlier.
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(storedLinks(), QStringLiteral("1=SUN1-X 13=sun@example.com-X"));
}
