/*
 * Tests the group contract import window from the choice of provider to the stored inventory, with
 * a plain window and a fixed page in place of the supplier's site. ContractPageOpener installs
 * itself as the session opener, so it has to exist before Connect is clicked; Connect then gets a
 * ContractPageSession, whose button calls back into the import window. The first two tests supply
 * providers and settings through lambdas and use no database. The last one runs a real
 * GroupContractImport and checks the rows it saves.
 */
#include "features/inventory/ui/tfmgroupcontractimport.h"

#include "client/clientmodulefixture.h"
#include "data/userpermissions.h"
#include "features/inventory/client/groupcontractimport.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/groupinventorysession.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The prompts answer with this number and SetUp() stores a profile under it; the two have to
// agree.
const qint64 ContractVendor = 7201;

// The contract sits inside an HTML page, so the import has to find the INVENTORYLIST in it. The
// group's mixed case and the quantity of 4 come back in the last test's checks.
const char *const ShownContract = R"(<html><body><p>Your contract</p><INVENTORYLIST>
  <INVENTORY>
    <VENDOR><INTERFACEID>SEA1</INTERFACEID></VENDOR>
    <TRAVELCATEGORY>4</TRAVELCATEGORY>
    <GROUPID>Aurora-7</GROUPID>
    <INVDETAILLIST><INVDETAIL><QUANTITY>4</QUANTITY><DESCRIPTION>Balcony</DESCRIPTION></INVDETAIL></INVDETAILLIST>
  </INVENTORY>
</INVENTORYLIST></body></html>)";

// Numbers the providers from 81: a count of 3 gives 81, 82 and 83, and 0 gives an empty list. The
// tests recognise a provider by these numbers, as in "agent83".
QList<SupplierConnectionProvider> cruiseProviders(int count)
{
    QList<SupplierConnectionProvider> providers;
    for (int n = 1; n <= count; ++n)
        providers.append({80 + n, QStringLiteral("Teskar Cruise %1").arg(n), true});
    return providers;
}

/// A supplier window of its own: a top-level window with the import button, showing a fixed page.
class ContractPageSession final : public GroupInventorySession
{
public:
    ContractPageSession(QWidget *owner, std::function<void()> onImport, QString page)
        : window(new QWidget(owner, Qt::Window)), m_page(std::move(page))
    {
        // Closing also deletes the window, which sets the QPointer to null; ContractXML() and
        // Close() go by that.
        window->setAttribute(Qt::WA_DeleteOnClose);
        importButton = new QPushButton(QStringLiteral("Import Contract"), window);
        // With the window as context object the connection ends with it, so the callback cannot
        // run after the window is gone.
        QObject::connect(importButton, &QPushButton::clicked, window, std::move(onImport));
        window->show();
    }
    void PostSignOn(const QString &post, const TWProviderRec &provider) override
    {
        posts << post;
        postedTo = provider.URL;
    }
    // Kept apart from posts, so a test can tell which of the two ways of signing on was taken.
    void Authenticate(const TWProviderRec &provider) override { authenticated = provider.ProviderNo; }
    // Empty once the window has been deleted, as if the page held nothing.
    QString ContractXML() override { return window ? m_page : QString(); }
    void Close() override
    {
        if (window)
            window->close();
    }

    QPointer<QWidget> window;
    // A child of window, so valid only while window is not null.
    QPushButton *importButton = nullptr;
    QStringList posts;
    QString postedTo;
    // Stays 0 until Authenticate() is called.
    qint64 authenticated = 0;

private:
    QString m_page;
};

/// Installs itself; keeps the sessions' pages to look at (owned by the import window).
class ContractPageOpener final : public GroupInventorySessionOpener
{
public:
    ContractPageOpener() : m_previous(SetInstance(this)) {}
    ~ContractPageOpener() override { SetInstance(m_previous); }

    std::unique_ptr<GroupInventorySession> Open(QWidget *owner, std::function<void()> onImport) override
    {
        // The session takes a copy of page, so a new page shows only in sessions opened after it
        // was set.
        auto session = std::make_unique<ContractPageSession>(owner, std::move(onImport), page);
        // The caller owns the session; last merely points at it and dangles once the import window
        // has freed it.
        last = session.get();
        return session;
    }

    QString page = QString::fromLatin1(ShownContract);
    ContractPageSession *last = nullptr;

private:
    GroupInventorySessionOpener *m_previous;
};

} // namespace

// Answers the import's prompts without a user: the vendor is the one SetUp() stores, the group
// choice is a default one, and texts are collected instead of shown.
class ContractWindowPrompts final : public GroupContractPrompts
{
public:
    bool FindVendor(TVendorInfo &info) override
    {
        info.VendorNo = ContractVendor;
        return true;
    }
    void Inform(const QString &text) override { messages << text; }
    GroupChoice LinkToGroup() override { return {}; }
    void AddInventoryGroup(const QString &) override {}
    QStringList messages;
};


// With no provider the window does not open and one text says why. A single provider is
// preselected and its login filled in. With several, nothing is selected until the user chooses.
TEST(GroupContractImportWindow, NoOneAndSeveralCruiseProvidersGiveTheirTexts)
{
    const struct
    {
        int providers;
        bool shown;
        // Index in the provider list; -1 means none selected.
        int chosen;
        QStringList told;
    } cases[] = {
        {0, false, -1, {QString::fromLatin1(TfmGroupContractImport::ProviderNotFoundText)}},
        {1, true, 0, {}},
        {3, true, -1, {QString::fromLatin1(TfmGroupContractImport::SeveralProvidersText)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.providers);
        // A new presenter for each case, so informations holds only what this case told.
        RecordingMessagePresenter messages;
        QStringList loginsAsked;
        GroupContractImportSources sources;
        sources.cruiseProviders = [&c] { return cruiseProviders(c.providers); };
        sources.loginDefaults = [&loginsAsked](TidewireUserRec &login, qint64 providerNo) {
            loginsAsked << QString::number(providerNo);
            login.LoginName = QStringLiteral("agent%1").arg(providerNo);
            login.Misc = QStringLiteral("AG-7");
        };
        // The window deletes itself on closing; the QPointer shows that, and is also null when no
        // window was opened.
        QPointer<TfmGroupContractImport> form = TfmGroupContractImport::OpenGroupContractImport(sources, nullptr);
        EXPECT_EQ(form != nullptr, c.shown);
        EXPECT_EQ(messages.informations, c.told);
        if (!form)
            continue;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Group Contract Import "));
        EXPECT_EQ(form->cbProviders->count(), c.providers);
        EXPECT_EQ(form->cbProviders->currentIndex(), c.chosen);
        EXPECT_EQ(form->ePassword->echoMode(), QLineEdit::Password);
        if (c.chosen == 0) {
            // Provider 81 is filled in by the opening itself, without a click in the list.
            EXPECT_EQ(form->eUserName->text(), QStringLiteral("agent81"));
            EXPECT_EQ(form->eAgencyCode->text(), QStringLiteral("AG-7"));
        } else {
            form->bConnect->click();
            EXPECT_EQ(messages.informations.last(), QString::fromLatin1(TfmGroupContractImport::ChooseProviderText))
                << "no provider chosen: nothing to connect to";
            // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice made
            // by the user, so the test emits it. Index 2 is the third provider, number 83.
            form->cbProviders->setCurrentIndex(2);
            emit form->cbProviders->activated(2);
            EXPECT_EQ(form->eUserName->text(), QStringLiteral("agent83")) << "a chosen provider reloads the login";
            saveScreenshot(form, QStringLiteral("groupcontract_import_several_providers"));
        }
        form->sbExit->click();
        // Closing only schedules the deletion; without this the form would still exist at the
        // check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "Cancel closes and frees the window";
    }
}

// Clicks Connect three times on one form: for a provider that takes a login post, for one with its
// own sign-on, and for an address without https. The provider's settings change between the
// clicks.
TEST(GroupContractImportWindow, ConnectPostsTheTypedLoginFormEncodedAndOnlyToHttps)
{
    RecordingMessagePresenter messages;
    ContractPageOpener opener;
    QString providerURL = QStringLiteral("https://cruise.teskar.com/scdo/group");
    int providerAuth = 0;
    GroupContractImportSources sources;
    sources.cruiseProviders = [] { return cruiseProviders(1); };
    // Captures by reference, so each call reports the URL and Auth the test has set by then.
    sources.providerSetting = [&](TWProviderRec &LP) {
        LP.URL = providerURL;
        LP.Auth = providerAuth;
    };
    QPointer<TfmGroupContractImport> form = TfmGroupContractImport::OpenGroupContractImport(sources, nullptr);
    ASSERT_TRUE(form);
    form->eUserName->setText(QStringLiteral("agent one"));
    // The characters are chosen to break an unencoded body: a raw "a&b=c" would parse as PassWord
    // "a" and a separate item "b" with the value "c".
    form->ePassword->setText(QStringLiteral("a&b=c"));
    form->eAcctNo->setText(QStringLiteral("4711+1"));
    form->eAgencyCode->setText(QStringLiteral("AG7"));
    const QUrlQuery body(form->BuildPostData());
    EXPECT_EQ(body.queryItemValue(QStringLiteral("PassWord"), QUrl::FullyDecoded), QStringLiteral("a&b=c"));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("LoginID"), QUrl::FullyDecoded), QStringLiteral("agent one"));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("AccountNo"), QUrl::FullyDecoded), QStringLiteral("4711+1"));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("AgencyCode"), QUrl::FullyDecoded), QStringLiteral("AG7"));
    EXPECT_EQ(body.queryItemValue(QStringLiteral("IsGroupImport")), QStringLiteral("Y"));

    form->bConnect->click();
    ASSERT_TRUE(opener.last);
    // One post only, and the same text BuildPostData() gives for the unchanged fields.
    EXPECT_EQ(opener.last->posts, QStringList{form->BuildPostData()});
    EXPECT_EQ(opener.last->postedTo, providerURL);

    providerAuth = 1;
    form->bConnect->click();
    // The first session holds a post, so an empty list also shows that this click opened a new
    // session.
    EXPECT_TRUE(opener.last->posts.isEmpty()) << "a provider with its own sign-on gets no login post";
    EXPECT_EQ(opener.last->authenticated, 81);

    providerAuth = 0;
    providerURL = QStringLiteral("http://cruise.teskar.com/scdo/group");
    // Open() sets last on each call, so an unchanged pointer proves that no session was opened.
    // Only the addresses are compared.
    ContractPageSession *before = opener.last;
    form->bConnect->click();
    EXPECT_EQ(opener.last, before) << "no session window for an address that is not secure";
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.first().contains(QStringLiteral("https"))) << messages.errors.first().toStdString();
    // Nothing in this test closes the form, so it is deleted here, while the opener and the
    // variables its sources refer to still exist.
    delete form.data();
}

/// A vendor profile of agency 1 and an agent who may write inventory; no inventory yet.
class GroupContractImportWindowOnDatabase : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from RESCARDRESERVATION");
        run("delete from INVENTORY");
        // Profiles are not emptied here, so the vendor may already be stored; matching on
        // PROFILENO updates that row instead of adding a second one.
        run(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'V', 'Aurora Lines', 1) matching (PROFILENO)")
                .arg(ContractVendor));
        connectClient(1);
        m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                                | TSecAccessType::atDelete);
    }
    // Closes no windows, so a test has to see its own gone before it ends.
    void TearDown() override { disconnectClient(); }

    // The lambdas hold this fixture, so a window given these sources must not use them after the
    // test.
    GroupContractImportSources sources()
    {
        GroupContractImportSources s;
        s.cruiseProviders = [] { return cruiseProviders(1); };
        s.providerSetting = [](TWProviderRec &LP) {
            LP.URL = QStringLiteral("https://cruise.teskar.com/scdo/group");
            LP.Auth = 0;
        };
        // On failure groupID is left as it was and false is returned, which keeps the import
        // window open. Each call works with an import object of its own.
        s.importContract = [this](QWidget *, const QString &text, qint64 providerNo, QString &groupID) {
            GroupContractImport import(*m_manager, m_prompts);
            import.SetDocumentsFolder(m_documents.path());
            if (!import.ImportXML(text, providerNo))
                return false;
            groupID = import.GroupID();
            return true;
        };
        s.showInventoryOfGroup = [this](QWidget *, const QString &groupID) { m_shownGroups << groupID; };
        return s;
    }

    // Given to the import as its documents folder; the directory and what is in it are removed
    // with the fixture.
    QTemporaryDir m_documents;
    ContractWindowPrompts m_prompts;
    QStringList m_shownGroups;
};

// Tries a page without a contract first, then a good one from the same window, so a failed import
// is shown to leave the form usable.
TEST_F(GroupContractImportWindowOnDatabase, ImportContractSavesItClosesBothWindowsAndShowsTheGroup)
{
    RecordingMessagePresenter messages;
    ContractPageOpener opener;
    QPointer<TfmGroupContractImport> form = TfmGroupContractImport::OpenGroupContractImport(sources(), nullptr);
    ASSERT_TRUE(form);
    form->eUserName->setText(QStringLiteral("agent"));
    form->ePassword->setText(QStringLiteral("secret"));
    saveScreenshot(form, QStringLiteral("groupcontract_import_window"));

    opener.page.clear();
    form->bConnect->click();
    ASSERT_TRUE(opener.last);
    opener.last->importButton->click();
    EXPECT_EQ(messages.informations, QStringList{QString::fromLatin1(GroupContractImport::NotAvailableText)})
        << "a page without a contract";
    EXPECT_TRUE(form) << "the window stays for another try";

    // Set before Connect, because the session already open keeps its empty page.
    opener.page = QString::fromLatin1(ShownContract);
    form->bConnect->click();
    // Taken before the click: the import frees its window and the session with it, after which
    // last can no longer be followed.
    QPointer<QWidget> supplierWindow = opener.last->window;
    opener.last->importButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "the import window closed and freed itself";
    EXPECT_TRUE(supplierWindow.isNull()) << "the supplier window closed";
    // The contract says "Aurora-7"; the import passes the group on in capitals.
    EXPECT_EQ(m_shownGroups, QStringList{QStringLiteral("AURORA-7")});
    // UPPER finds the row in whichever case the group was stored.
    EXPECT_EQ(value("select count(*) from INVENTORY where UPPER(GROUPID) = 'AURORA-7' and GROUPPULL = 'Y'").toLongLong(), 1);
    EXPECT_EQ(value("select sum(QUANTITY) from INVENTORYDETAIL").toLongLong(), 4);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
}
