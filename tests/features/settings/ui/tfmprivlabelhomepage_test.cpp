/*
 * Checks the dialog that edits one edition's home page label, address and login flag, at three
 * levels: the widgets, the PRIVLABELSETTINGS row and the client module that caches the row. SetUp
 * puts three editions into a known state, open() shows the dialog for one of them, and storedRow()
 * reads the table past the cache. After OK the table and the cached module must agree without a
 * reload; after Cancel both must be as before. The dialog is read-only on a synchronised copy and
 * for an edition without a row.
 */
#include "features/settings/ui/tfmprivlabelhomepage.h"

#include "client/clientmodulefixture.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "ui/usertyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// These are PRIVATELABEL_LINKNO values, and the item data of the edition box. SetUp writes the
// same numbers as literals in its SQL.
const int VelorEdition = 1;
const int TavrelEdition = 6;
const int OrbanetEdition = 4;

} // namespace

class TfmPrivLabelHomePageTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // Each edition's row as the database is made, with the flag set where a test needs it set.
        run("update PRIVLABELSETTINGS set HOMEPAGELABEL = null, HOMEPAGEURL = null, SENDLOGINPARAMS = 'N' "
            "where PRIVATELABEL_LINKNO = 1");
        // Only updates are used, so the rows must already be in the database; an update that
        // matches no row would change nothing and raise no error.
        run("update PRIVLABELSETTINGS set HOMEPAGELABEL = 'Tavrel Home', HOMEPAGEURL = 'https://tavrel.home.invalid/', "
            "SENDLOGINPARAMS = 'Y' where PRIVATELABEL_LINKNO = 6");
        // The flag is set to Y here on purpose, so the tests can show that the dialog ignores it
        // for this edition and stores N.
        run("update PRIVLABELSETTINGS set HOMEPAGELABEL = 'Orbanet Group Home', "
            "HOMEPAGEURL = 'https://orbanet.home.invalid/', SENDLOGINPARAMS = 'Y' where PRIVATELABEL_LINKNO = 4");
        connectClient(1);
        m_edition = CreateClientDM<TdmPrivateLabelClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The form holds a plain pointer to the module, and the module was created on the
        // connection, so they are released in that order.
        m_form.reset();
        m_edition.reset();
        disconnectClient();
    }

    TfmPrivLabelHomePage &open(int editionNo, bool syncCopy = false)
    {
        // The old form goes before the new one is built; with the assignment alone, both would
        // exist for a moment. References from an earlier open() end here.
        m_form.reset();
        m_form = std::make_unique<TfmPrivLabelHomePage>(
            TfmPrivLabelHomePage::Sources{m_edition.get(), editionNo, syncCopy});
        m_form->show();
        return *m_form;
    }

    // Label, address and flag joined by "|". Nulls are written as "<null>" to tell them from empty
    // text, and they would otherwise make the whole result null. An edition without a row gives an
    // empty string.
    static QString storedRow(int editionNo)
    {
        return value(QStringLiteral("select coalesce(HOMEPAGELABEL, '<null>') || '|' || coalesce(HOMEPAGEURL, '<null>') "
                                    "|| '|' || coalesce(trim(SENDLOGINPARAMS), '<null>') from PRIVLABELSETTINGS "
                                    "where PRIVATELABEL_LINKNO = %1")
                         .arg(editionNo))
            .toString();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmPrivateLabelClient> m_edition;
    std::unique_ptr<TfmPrivLabelHomePage> m_form;
};

TEST_F(TfmPrivLabelHomePageTest, TheEditionIsShownFromTheFixedListAndCannotBeChanged)
{
    TfmPrivLabelHomePage &form = open(TavrelEdition);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Home Page URL"));
    // Each entry becomes caption=number, so one comparison fixes the captions, their numbers and
    // their order, which is not numeric.
    QStringList captions;
    for (int i = 0; i < form.cbPrivLabel()->count(); ++i)
        captions << form.cbPrivLabel()->itemText(i) + u'=' + form.cbPrivLabel()->itemData(i).toString();
    EXPECT_EQ(captions.join(u' '), QStringLiteral("Unknown=0 VELOR=1 Tavrel=6 Cindral=2 Pell Wick=15 DOVR=16 Qorta=17 "
                                                  "Lumerra=18 Orbanet Group=4 Xib=23 Corvane=24"));
    EXPECT_EQ(form.cbPrivLabel()->currentText(), QStringLiteral("Tavrel"));
    EXPECT_FALSE(form.cbPrivLabel()->isEnabled());
    EXPECT_EQ(form.edtLabel()->text(), QStringLiteral("Tavrel Home"));
    EXPECT_EQ(form.edtURL()->text(), QStringLiteral("https://tavrel.home.invalid/"));
    EXPECT_TRUE(form.ckSendLogin()->isChecked());
    EXPECT_TRUE(form.ckSendLogin()->isEnabled());
    saveScreenshot(&form, QStringLiteral("home_page_url"));
}

TEST_F(TfmPrivLabelHomePageTest, OkStoresTheEditionsRowAndTheCachedModuleShowsItAtOnce)
{
    // Both texts are longer than their columns: 50 characters against 40 for the label, and 8 +
    // 130 = 138 against 128 for the address.
    const QString longLabel = QString(50, u'L');
    const QString longAddress = QStringLiteral("https://") + QString(130, u'a');
    // The stored text has the format of storedRow() and is split at "|" further down, so no label
    // or address in a case may contain that character.
    const struct
    {
        const char *name;
        int edition;
        QString label;
        QString address;
        bool tick;
        QString stored;
    } cases[] = {
        {"ticked", VelorEdition, QStringLiteral("Agency Home"), QStringLiteral("https://agency.example/home"), true,
         QStringLiteral("Agency Home|https://agency.example/home|Y")},
        {"unticked", TavrelEdition, QStringLiteral("Partner"), QStringLiteral("https://partner.example/"), false,
         QStringLiteral("Partner|https://partner.example/|N")},
        {"cut to the column sizes", VelorEdition, longLabel, longAddress, false,
         longLabel.left(40) + u'|' + longAddress.left(128) + QStringLiteral("|N")},
        {"the Orbanet edition never passes the login", OrbanetEdition, QStringLiteral("Orbanet"),
         QStringLiteral("https://orbanet.example/"), true, QStringLiteral("Orbanet|https://orbanet.example/|N")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh module, as before the login loads it: the dialog loads the edition's row itself.
        m_form.reset();
        m_edition = CreateClientDM<TdmPrivateLabelClient>(m_manager.get());
        TfmPrivLabelHomePage &form = open(c.edition);
        retypeAsUser(form.edtLabel(), c.label);
        retypeAsUser(form.edtURL(), c.address);
        // The box is disabled for the Orbanet edition, where a user could not tick it. Its case
        // therefore asks for a tick and still expects N.
        if (form.ckSendLogin()->isEnabled())
            form.ckSendLogin()->setChecked(c.tick);
        form.btnOK()->click();
        EXPECT_EQ(m_messages.shown, QStringList());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(storedRow(c.edition), c.stored);

        // What the web manager reads from the cached module, and the dialog opened again over it.
        const QStringList fields = c.stored.split(u'|');
        // No reload happens between OK and these reads, so they show that saving also updated the
        // module's own row.
        EXPECT_EQ(m_edition->HomePageLabel(), fields.at(0));
        EXPECT_EQ(m_edition->HomePageURL(), fields.at(1));
        EXPECT_EQ(m_edition->SendLogin(), fields.at(2) == QLatin1String("Y"));
        // This call destroys the first form, so the reference named form is dead from here on.
        TfmPrivLabelHomePage &again = open(c.edition);
        EXPECT_EQ(again.edtLabel()->text(), fields.at(0));
        EXPECT_EQ(again.edtURL()->text(), fields.at(1));
        EXPECT_EQ(again.ckSendLogin()->isChecked(), fields.at(2) == QLatin1String("Y"));
        again.btnCancel()->click();
    }
}

TEST_F(TfmPrivLabelHomePageTest, TheOrbanetEditionShowsTheFlagUntickedAndDisabledWhateverIsStored)
{
    TfmPrivLabelHomePage &form = open(OrbanetEdition);
    EXPECT_EQ(form.cbPrivLabel()->currentText(), QStringLiteral("Orbanet Group"));
    EXPECT_FALSE(form.ckSendLogin()->isChecked());
    EXPECT_FALSE(form.ckSendLogin()->isEnabled());
    // Nothing was edited, yet OK turns the stored Y into N and leaves label and address as they
    // were.
    form.btnOK()->click();
    EXPECT_EQ(storedRow(OrbanetEdition), QStringLiteral("Orbanet Group Home|https://orbanet.home.invalid/|N"));
}

TEST_F(TfmPrivLabelHomePageTest, CancelStoresNothingAndLeavesTheCachedRowAsStored)
{
    TfmPrivLabelHomePage &form = open(TavrelEdition);
    retypeAsUser(form.edtLabel(), QStringLiteral("Typed"));
    form.ckSendLogin()->setChecked(false);
    form.btnCancel()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(storedRow(TavrelEdition), QStringLiteral("Tavrel Home|https://tavrel.home.invalid/|Y"));
    // The module outlives the dialog, so a typed label left in it would be seen by its next
    // reader.
    EXPECT_EQ(m_edition->HomePageLabel(), QStringLiteral("Tavrel Home"));
}

TEST_F(TfmPrivLabelHomePageTest, OnASynchronisedCopyTheRowIsOnlyShown)
{
    TfmPrivLabelHomePage &form = open(TavrelEdition, true);
    EXPECT_FALSE(form.btnOK()->isEnabled());
    EXPECT_TRUE(form.edtLabel()->isReadOnly());
    EXPECT_TRUE(form.edtURL()->isReadOnly());
    EXPECT_FALSE(form.ckSendLogin()->isEnabled());
    EXPECT_EQ(form.edtLabel()->text(), QStringLiteral("Tavrel Home"));
    // Read-only stops a user's typing but not setText. With OK disabled a click would do nothing,
    // so the handler is called directly to show that it refuses by itself: the form stays open and
    // the row is unchanged.
    form.edtLabel()->setText(QStringLiteral("Changed"));
    form.OkClicked();
    EXPECT_TRUE(form.isVisible());
    form.btnCancel()->click();
    EXPECT_EQ(storedRow(TavrelEdition), QStringLiteral("Tavrel Home|https://tavrel.home.invalid/|Y"));
}

TEST_F(TfmPrivLabelHomePageTest, AnEditionWithoutARowOnlyShowsThatItHasNoHomePage)
{
    // Number 0 is in the edition box as "Unknown" but has no row in the table.
    TfmPrivLabelHomePage &form = open(0);
    EXPECT_EQ(form.cbPrivLabel()->currentText(), QStringLiteral("Unknown"));
    EXPECT_EQ(form.edtLabel()->text(), QString());
    EXPECT_TRUE(form.edtLabel()->isReadOnly()) << "nothing typed there could be stored";
    EXPECT_TRUE(form.edtURL()->isReadOnly());
    EXPECT_FALSE(form.btnOK()->isEnabled());
    // Called directly because the button is disabled. It must neither insert a row nor leave a
    // pending change in the module's dataset, which the last two checks confirm.
    form.OkClicked();
    EXPECT_EQ(m_messages.shown, QStringList());
    form.btnCancel()->click();
    EXPECT_EQ(value("select count(*) from PRIVLABELSETTINGS where PRIVATELABEL_LINKNO = 0").toInt(), 0);
    EXPECT_EQ(m_edition->GetMainQueryDataset().changeCount(), 0);
}
