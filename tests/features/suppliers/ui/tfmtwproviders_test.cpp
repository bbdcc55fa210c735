/*
 * Checks the provider list and its detail dialog against the database, from the click on a command
 * to the row stored afterwards. The fixture reseeds four providers and opens a new session under
 * its own alias, once per test and again for each case of the large table test. Changes made in
 * the dialog wait in the list form until it is closed, and the way of closing decides whether they
 * are stored. Messages are recorded and questions answered by the fixture's presenter, while modal
 * dialogs are driven by a callback set up before the click that opens them.
 */
#include "features/suppliers/ui/tfmtidewireprovdetail.h"
#include "features/suppliers/ui/tfmtwproviders.h"

#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tidewiresignondefaults.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

/// The supplier-connection providers: a pre-defined one with its own sign-on, generic ones, one linked to a vendor.
class TWProvidersTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The test's name serves as alias, so tests do not share the lists the server keeps.
        prepare(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    /// The seeded providers, read by a session of its own: the server keeps the lists per session alias.
    void prepare(const QString &alias)
    {
        // Can be called again within a test: the client module is dropped before its session is
        // closed, then the tables are emptied, links before the providers and the profile they
        // point to.
        m_providers.reset();
        disconnectClient();
        run("delete from VENDORTIDEWIRE");
        run("delete from USERTIDEWIRE");
        run("delete from TIDEWIREPROVIDER");
        run("delete from PROFILE where PROFILENO = 651");
        // Values follow the column list of the insert below. 701 is the pre-defined one (ISGENERIC
        // 'N', level 1), 702 gets the vendor link, 703 is inactive with its own sign-on, and 704
        // is a plain generic one that can be deleted.
        const char *providers[] = {
            "(701, 'Atlas Cruises', 1, 'https://atlas.example', null, 'N', null, 'Y', 1, 'https://sign.atlas', 'Y')",
            "(702, 'Harbour Tours', 0, 'https://harbour.example', 5, 'Y', 0, 'Y', null, '', 'N')",
            "(703, 'Safe Trip', 0, 'https://safe.example', 8, 'Y', 1, 'N', 2, 'https://own.sign', 'N')",
            "(704, 'Zenith Hotels', 0, 'https://zenith.example', 2, 'Y', 0, 'Y', null, '', 'N')",
        };
        for (const char *row : providers)
            run(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, "
                               "TRAVELCAT_LINKNO, ISGENERIC, XMLIMPORTIND, ISACTIVE, AUTHENTICATION, AUTHURL, "
                               "INVENTORYIMPORT) values %1")
                    .arg(QLatin1String(row)));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (651, 'V', 'Sea Line', 1)");
        run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
            "values (651, 702, 'HAR-1', 1)");
        // Connects after the rows are in place, so that the new session reads the seeded state.
        connectClient(1, alias);
        // The providers are every agency's: the database owner keeps them.
        m_session->SetUsername(QStringLiteral("SYSDBA"));
        m_providers = CreateClientDM<TdmTWProviderClient>(m_manager.get());
    }

    void TearDown() override
    {
        // Same order as in prepare(): the client module goes while its session is still open.
        m_providers.reset();
        disconnectClient();
    }

    /// name|url|category|generic|xml|active|sign-on|address|inventory of the provider named `name`, "" when none.
    static QString stored(const char *name)
    {
        // In SQL one null operand makes the whole concatenation null, so the columns that may be
        // null are written as the word 'null'. An empty address stays empty and can thus be told
        // from a missing one. PROVLEVEL is added at the end. With no matching row the result is an
        // empty string, which is how a deletion is recognised.
        return value(QStringLiteral("select PROVIDERNAME || '|' || coalesce(PROVURL, 'null') || '|' || "
                                    "coalesce(TRAVELCAT_LINKNO, 'null') || '|' || ISGENERIC || '|' || "
                                    "coalesce(XMLIMPORTIND, 'null') || '|' || ISACTIVE || '|' || "
                                    "coalesce(AUTHENTICATION, 'null') || '|' || coalesce(AUTHURL, 'null') || '|' || "
                                    "INVENTORYIMPORT || '|' || PROVLEVEL from TIDEWIREPROVIDER where PROVIDERNAME = '%1'")
                         .arg(QLatin1String(name)))
            .toString();
    }

    static int rowOf(const TfmTWProviders &form, const char *name)
    {
        // Searches every cell and returns the first row with an exact match; -1 means not found
        // and has to be checked before the row is selected.
        const QAbstractItemModel *model = form.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->index(row, column).data().toString() == QLatin1String(name))
                    return row;
        return -1;
    }

    static void choose(QComboBox *box, const char *text)
    {
        // A text that is not in the box makes findText return -1, which clears the choice instead
        // of failing. activated is emitted by hand because Qt sends it only for a user's choice.
        box->setCurrentIndex(box->findText(QString::fromLatin1(text)));
        emit box->activated(box->currentIndex());
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmTWProviderClient> m_providers;
};

// Each command reaches the database at OK or at Yes when closing; refused deletes change nothing.
TEST_F(TWProvidersTest, AddModifyAndDeleteAreSavedAtOkAndRefusedForPredefinedOrLinkedProviders)
{
    using Dialog = std::function<void(TfmTidewireProvDetail *)>;
    enum class Command { Add, Modify, Delete };
    enum class Close { Ok, CancelYes, CancelNo };
    // The first part has 21 characters, so the address is 141 long; the stored one must be its
    // first 128, with the last 13 cut off.
    const QString longUrl = QStringLiteral("https://long.example/") + QString(120, u'x');
    const QString openAM = TidewireSignOnDefaults::OpenAMURL();
    struct Case
    {
        const char *name;
        Command command;
        const char *provider; // the row acted on, for Modify and Delete
        Dialog dialog;
        Close close;
        const char *checked;  // the provider whose stored row is compared
        QString stored;
        QStringList errors;
    } const cases[] = {
        {"a new provider is generic, its address cut to 128", Command::Add, nullptr,
         [&](TfmTidewireProvDetail *d) {
             d->eName()->setText("Coral Bay");
             d->eURL()->setText(longUrl);
         },
         Close::Ok, "Coral Bay", "Coral Bay|" + longUrl.left(128) + "|null|Y|0|Y|null||N|0", {}},
        {"OpenAM with an empty address takes the default", Command::Add, nullptr,
         [&](TfmTidewireProvDetail *d) {
             d->eName()->setText("Blue Rail");
             choose(d->cbTravelCat(), "Rail");
             choose(d->cbXMLImportInd(), "Local File");
             // The kind of sign-on can be chosen only once this box is ticked, so the click comes
             // before the choice. The address is never typed in: the expected row holds the
             // default one.
             d->ckIncAuth()->click();
             choose(d->cbAuth(), "OpenAM");
         },
         Close::Ok, "Blue Rail", "Blue Rail||6|Y|1|Y|2|" + openAM + "|N|0", {}},
        {"a pre-defined provider keeps its sign-on and inventory flag", Command::Modify, "Atlas Cruises",
         [](TfmTidewireProvDetail *d) {
             // For a pre-defined provider the name, the category and the sign-on box are locked,
             // while the sign-on address stays open. The category index is -1 because the seeded
             // row has none.
             EXPECT_FALSE(d->eName()->isEnabled());
             EXPECT_FALSE(d->cbTravelCat()->isEnabled());
             EXPECT_FALSE(d->ckIncAuth()->isEnabled());
             EXPECT_TRUE(d->edAuthURL()->isEnabled());
             EXPECT_EQ(d->cbTravelCat()->currentIndex(), -1);
             d->eURL()->setText("https://atlas.example/new");
         },
         Close::Ok, "Atlas Cruises", "Atlas Cruises|https://atlas.example/new|null|N|null|Y|1|https://sign.atlas|Y|1",
         {}},
        {"clearing the sign-on clears its kind and address", Command::Modify, "Safe Trip",
         [](TfmTidewireProvDetail *d) {
             EXPECT_EQ(d->cbTravelCat()->currentText(), "Insurance");
             EXPECT_EQ(d->cbAuth()->currentText(), "OpenAM");
             // The box starts ticked, since 703 is seeded with a sign-on, so this click unticks
             // it. The stored kind must become null and the address empty, and the status goes
             // from 'N' to 'Y' by picking index 0.
             d->ckIncAuth()->click();
             d->cbStatus()->setCurrentIndex(0);
         },
         Close::Ok, "Safe Trip", "Safe Trip|https://safe.example|8|Y|1|Y|null||N|0", {}},
        {"a pre-defined provider is not deleted", Command::Delete, "Atlas Cruises", {}, Close::Ok, "Atlas Cruises",
         "Atlas Cruises|https://atlas.example|null|N|null|Y|1|https://sign.atlas|Y|1",
         {"Delete failed. Tide Wire Provider is pre-defined."}},
        {"a provider vendors are linked to is not deleted", Command::Delete, "Harbour Tours", {}, Close::Ok,
         "Harbour Tours", "Harbour Tours|https://harbour.example|5|Y|0|Y|null||N|0",
         {"Delete failed. Vendors are attached to this Tide Wire Provider."}},
        {"a deletion is saved at Yes when closing", Command::Delete, "Zenith Hotels", {}, Close::CancelYes,
         "Zenith Hotels", "", {}},
        {"a change is dropped at No when closing", Command::Modify, "Zenith Hotels",
         [](TfmTidewireProvDetail *d) { d->eURL()->setText("https://dropped.example"); }, Close::CancelNo,
         "Zenith Hotels", "Zenith Hotels|https://zenith.example|2|Y|0|Y|null||N|0", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference gives the case number, so the aliases run "providers-0",
        // "providers-1" and so on. Each case starts from fresh rows and does not see what an
        // earlier one saved or deleted.
        prepare(QStringLiteral("providers-") + QString::number(&c - cases));
        // The presenter belongs to the fixture and outlives a case; without clearing, errors of
        // earlier cases would be compared again.
        m_messages.errors.clear();
        m_messages.questions.clear();
        // One prepared answer serves every question of the case. It is No just for the case that
        // drops its change; deletions need the Yes.
        m_messages.answer = c.close == Close::CancelNo ? QMessageBox::No : QMessageBox::Yes;
        TfmTWProviders form(*m_providers, false);
        form.Load();
        form.show();
        // Nothing has changed yet, so there is nothing to save.
        EXPECT_FALSE(form.btnOK()->isEnabled());
        if (c.provider) {
            const int row = rowOf(form, c.provider);
            ASSERT_GE(row, 0);
            form.grdLookup()->selectRow(row);
        }
        // Registered before the command is clicked: a modal dialog keeps the click from returning
        // until it is closed, so the callback has to fill it in and press OK from within.
        // Deletions have no dialog and register nothing.
        if (c.dialog)
            whenModal<TfmTidewireProvDetail>([&c](TfmTidewireProvDetail *dialog) {
                c.dialog(dialog);
                dialog->btnOK()->click();
            });
        switch (c.command) {
        case Command::Add: form.btnAdd()->click(); break;
        case Command::Modify: form.btnModify()->click(); break;
        case Command::Delete: form.btnDelete()->click(); break;
        }
        EXPECT_EQ(m_messages.errors, c.errors);
        if (c.close == Close::Ok) {
            // A refused deletion leaves nothing to save and OK stays disabled, so such a case
            // closes through Cancel instead.
            if (form.btnOK()->isEnabled())
                form.btnOK()->click();
            else
                form.btnCancel()->click();
        } else {
            form.btnCancel()->click();
        }
        EXPECT_FALSE(form.isVisible());
        // Checked a second time because closing may save; it must not add an error to those of the
        // command.
        EXPECT_EQ(m_messages.errors, c.errors);
        EXPECT_EQ(stored(c.checked), c.stored);
    }
}

// The list names the columns in words, hides the keys and names only the tour and insurance categories.
TEST_F(TWProvidersTest, TheListShowsItsColumnsInWordsAndOnlyTourAndInsuranceCategories)
{
    TfmTWProviders form(*m_providers, false);
    form.Load();
    form.resize(1000, 400);
    form.show();
    saveScreenshot(&form, QStringLiteral("tidewireproviders"));
    const QAbstractItemModel *model = form.grdLookup()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Provider Name", "URL", "Travel Category", "Active", "Authentication",
                                    "Authentication URL", "Enable Inventory Import"}));
    QStringList categories;
    // Column 0 is the name and column 2 the category. Zenith Hotels has category 2 in the database
    // and still shows a blank, just like Atlas Cruises, which has none.
    for (int row = 0; row < model->rowCount(); ++row)
        categories << model->index(row, 0).data().toString() + u'=' + model->index(row, 2).data().toString();
    EXPECT_EQ(categories, QStringList({"Atlas Cruises=", "Harbour Tours=Tour", "Safe Trip=Insurance", "Zenith Hotels="}));
}

// Choosing OpenAM fills an empty address or the previous default; an agency's own address and SiteMinder keep it.
TEST_F(TWProvidersTest, ChoosingOpenAMFillsOnlyAnEmptyOrPreviousDefaultAddress)
{
    const struct
    {
        QString address;
        const char *kind;
        QString expected;
    } cases[] = {
        {QString(), "OpenAM", TidewireSignOnDefaults::OpenAMURL()},
        {TidewireSignOnDefaults::PreviousOpenAMURL(), "OpenAM", TidewireSignOnDefaults::OpenAMURL()},
        {QStringLiteral("https://agency.sign"), "OpenAM", QStringLiteral("https://agency.sign")},
        {QString(), "SiteMinder", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString() + c.kind);
        TfmTidewireProvDetail dialog;
        EXPECT_FALSE(dialog.cbAuth()->isEnabled());
        // The dialog is never shown here, so isVisible() would be false for every widget.
        // isVisibleTo() asks whether the box would appear if the dialog were shown.
        EXPECT_FALSE(dialog.ckEnableInvImport()->isVisibleTo(&dialog));
        dialog.ckIncAuth()->click();
        EXPECT_TRUE(dialog.cbAuth()->isEnabled());
        EXPECT_TRUE(dialog.lAuthURL()->isEnabled());
        // The address goes in before the kind is chosen, because choosing is the moment when the
        // default may replace it.
        dialog.edAuthURL()->setText(c.address);
        choose(dialog.cbAuth(), c.kind);
        EXPECT_EQ(dialog.edAuthURL()->text(), c.expected);
        // True for the first case alone, so the picture is taken once and shows the filled-in
        // default.
        if (c.address.isEmpty() && QLatin1String(c.kind) == QLatin1String("OpenAM"))
            saveScreenshot(&dialog, QStringLiteral("tidewireprovider"));
    }
}

// On a synchronised copy the list is only shown.
TEST_F(TWProvidersTest, OnASynchronisedCopyTheListIsOnlyShown)
{
    // The second argument puts the form in its display-only state; the other tests pass false. All
    // four seeded rows must still be listed.
    TfmTWProviders form(*m_providers, true);
    form.Load();
    form.show();
    EXPECT_EQ(form.grdLookup()->model()->rowCount(), 4);
    for (QPushButton *button : {form.btnAdd(), form.btnModify(), form.btnDelete()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(form.btnOK()->isVisible());
    EXPECT_EQ(form.btnCancel()->text(), "Close");
    form.btnCancel()->click();
    // Closing an unchanged list must neither ask nor report anything.
    EXPECT_EQ(m_messages.shown, QStringList());
}
