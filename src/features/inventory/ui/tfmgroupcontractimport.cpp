/*
 * Runs the group contract import window from choosing a provider to showing the imported
 * inventory. OpenGroupContractImport creates the form, ShowImport lists the providers and loads
 * the user's login, Connect opens a supplier session and signs on, and the session's callback runs
 * ImportContractFromProvider. The form reaches the program through the functions in
 * GroupContractImportSources, most of which are tested for presence before they are called.
 * m_session belongs to the form, and a new connection closes the one before it.
 */
#include "features/inventory/ui/tfmgroupcontractimport.h"

#include "client/tkscache.h"
#include "features/inventory/client/groupcontractimport.h"
#include "features/inventory/client/groupcontractsignon.h"
#include "features/inventory/ui/groupcontractimportwindows.h"
#include "features/inventory/ui/tfminventory.h"
#include "features/suppliers/client/groupinventorysession.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// The Windows-menu image of the import window.
constexpr int ImportMenuImage = 66;

void inform(QWidget *parent, const char *text)
{
    MessagePresenter::instance().showInformation(parent, QString::fromLatin1(text));
}

/// The hourglass for the length of `work`, also when it raises.
template <class Work>
void withWaitCursor(Work work)
{
    // Override cursors form a stack in Qt, so each set needs exactly one restore, on the normal
    // path and on the exception path alike.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        work();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

} // namespace

// The functions hold the cache by reference, so the sources, and any window that keeps them, must
// not outlive that session's cache.
GroupContractImportSources GroupContractImportSources::FromCache(TKSCache &cache, QMenu *windowsMenu)
{
    GroupContractImportSources sources;
    sources.cruiseProviders = [&cache] { return cache.dmTWProvider().TeskarCruiseProviders(); };
    sources.providerSetting = [&cache](TWProviderRec &LP) { cache.dmTWProvider().GetTidewireProviderSetting(LP); };
    sources.loginDefaults = [&cache](TidewireUserRec &login, qint64 providerNo) {
        cache.dmUserTidewire().GetTidewireLoginDefaults(login, cache.MyLogin().UserProfileNo(), providerNo);
    };
    sources.importContract = [&cache](QWidget *parent, const QString &text, qint64 providerNo, QString &groupID) {
        ProgramGroupContractPrompts prompts(parent, cache);
        GroupContractImport import(cache.DMAppServerClient(), prompts);
        import.SetSyncGuidNo(InventoryFormContext::SyncGuidNoOf(cache));
        // groupID is written only after a successful import; on false the caller's value stays as
        // it was.
        if (!import.ImportXML(text, providerNo))
            return false;
        groupID = import.GroupID();
        return true;
    };
    sources.showInventoryOfGroup = GroupContractImportCommand::ShowInventoryOfGroup;
    sources.windowsMenu = windowsMenu;
    return sources;
}

TfmGroupContractImport::TfmGroupContractImport(GroupContractImportSources sources, QWidget *parent)
    : TfmKSBase(parent)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmGroupContractImport"));
    setWindowTitle(tr("Group Contract Import "));
    // Qt::Window keeps the form a top-level window although it has a parent.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, true);
    buildControls();
}

// Defined here, where GroupInventorySession is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TfmGroupContractImport::~TfmGroupContractImport() = default;

void TfmGroupContractImport::buildControls()
{
    cbProviders = Named(new QComboBox(this), "cbProviders");
    cbProviders->setEditable(false);
    gbSettings = TitledGroup(tr("Settings"), QStringLiteral("gbSettings"));
    eUserName = Named(new QLineEdit(gbSettings), "eUserName");
    ePassword = Named(new QLineEdit(gbSettings), "ePassword");
    ePassword->setEchoMode(QLineEdit::Password);
    eAcctNo = Named(new QLineEdit(gbSettings), "eAcctNo");
    eAgencyCode = Named(new QLineEdit(gbSettings), "eAgencyCode");
    FieldRowBuilder(gbSettings)
        .row(tr("User Name:"), eUserName)
        .row(tr("Password:"), ePassword)
        .row(tr("Account Number:"), eAcctNo)
        .row(tr("Agency Code: "), eAgencyCode);
    lVendor = Named(new QLabel(this), "lVendor");
    bConnect = NamedButton(this, "bConnect", tr("Connect"));
    sbExit = NamedButton(this, "sbExit", tr("Cancel"));

    auto *top = new QWidget(this);
    FieldRowBuilder(top).row(tr("Connect To:"), cbProviders);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(gbSettings);
    layout->addWidget(lVendor);
    layout->addStretch();
    layout->addLayout(ButtonRow({bConnect, sbExit}));

    // `activated` fires for a choice made by the user, not for setCurrentIndex. That is why
    // ShowImport loads the login itself after FindCruiseProviders has preselected a provider.
    connect(cbProviders, &QComboBox::activated, this, [this] { LoadLoginDefaults(); });
    connect(sbExit, &QPushButton::clicked, this, &QWidget::close);
    connect(bConnect, &QPushButton::clicked, this, [this] {
        // Exceptions must not escape from a Qt slot, so a failed connection is reported here.
        try {
            Connect();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
}

TfmGroupContractImport *TfmGroupContractImport::OpenGroupContractImport(GroupContractImportSources sources,
                                                                        QWidget *parent)
{
    auto *form = new TfmGroupContractImport(std::move(sources), parent);
    if (form->ShowImport())
        return form;
    // A form that was never shown is never closed either, so delete-on-close would not free it.
    delete form;
    return nullptr;
}

bool TfmGroupContractImport::ShowImport()
{
    LinkMenuItem(m_sources.windowsMenu, windowTitle(), ImportMenuImage);
    if (!FindCruiseProviders())
        return false;
    LoadLoginDefaults();
    show();
    return true;
}

// Returns false only when there is no provider. A single one is selected at once; with several the
// user is asked to choose, and the window still opens.
bool TfmGroupContractImport::FindCruiseProviders()
{
    cbProviders->clear();
    const QList<SupplierConnectionProvider> providers =
        m_sources.cruiseProviders ? m_sources.cruiseProviders() : QList<SupplierConnectionProvider>();
    for (const SupplierConnectionProvider &provider : providers)
        cbProviders->addItem(provider.name, provider.number);
    if (providers.isEmpty()) {
        // The message goes over the parent, because this form is not shown and is about to be
        // deleted.
        inform(parentWidget(), ProviderNotFoundText);
        return false;
    }
    if (providers.size() == 1) {
        cbProviders->setCurrentIndex(0);
        return true;
    }
    // Filling an empty box selects its first item. Clearing the selection makes ChosenProviderNo
    // return 0, so Connect refuses until the user has picked one.
    cbProviders->setCurrentIndex(-1);
    inform(this, SeveralProvidersText);
    return true;
}

qint64 TfmGroupContractImport::ChosenProviderNo() const
{
    return cbProviders->currentIndex() < 0 ? 0 : cbProviders->currentData().toLongLong();
}

void TfmGroupContractImport::LoadLoginDefaults()
{
    // Starting from an empty record keeps the login of the provider chosen before out of the
    // edits; without a chosen provider they end up blank.
    m_twUser = TidewireUserRec();
    const qint64 providerNo = ChosenProviderNo();
    if (providerNo > 0 && m_sources.loginDefaults)
        m_sources.loginDefaults(m_twUser, providerNo);
    eUserName->setText(m_twUser.LoginName);
    ePassword->setText(m_twUser.Password);
    eAcctNo->setText(m_twUser.AccountNo);
    eAgencyCode->setText(m_twUser.Misc);
}

TidewireUserRec TfmGroupContractImport::typedLogin() const
{
    // Starts from the loaded record, so whatever it holds beyond the four edits is carried along
    // unchanged.
    TidewireUserRec login = m_twUser;
    login.LoginName = eUserName->text();
    login.Password = ePassword->text();
    login.AccountNo = eAcctNo->text();
    login.Misc = eAgencyCode->text();
    return login;
}

QString TfmGroupContractImport::BuildPostData() const
{
    return GroupContractSignOn::BuildPostData(typedLogin());
}

void TfmGroupContractImport::Connect()
{
    const qint64 providerNo = ChosenProviderNo();
    if (providerNo <= 0)
        return inform(this, ChooseProviderText);
    GroupInventorySessionOpener *opener = GroupInventorySessionOpener::Instance();
    if (!opener)
        throw Exception(tr("The supplier session window is not available."));
    TWProviderRec provider;
    provider.ProviderNo = providerNo;
    if (m_sources.providerSetting)
        m_sources.providerSetting(provider);
    // An Auth of zero or less means the typed login is posted as a form; above zero the session
    // authenticates from the provider record instead.
    const bool postsLogin = provider.Auth <= 0;
    // Done before the current session is closed, so an exception raised here leaves that session
    // in place.
    if (postsLogin)
        GroupContractSignOn::CheckPostAddress(provider.URL);

    if (m_session)
        m_session->Close();
    // The callback runs later, from the session window, so it catches its own errors; the try
    // block around Connect has ended by then.
    m_session = opener->Open(this, [this] {
        try {
            ImportContractFromProvider();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    if (postsLogin)
        m_session->PostSignOn(BuildPostData(), provider);
    else
        m_session->Authenticate(provider);
}

void TfmGroupContractImport::ImportContractFromProvider()
{
    const QString text = m_session ? m_session->ContractXML() : QString();
    if (text.isEmpty())
        return inform(this, GroupContractImport::NotAvailableText);
    // When nothing was imported, both this window and the session stay open, so the user can try
    // again.
    if (!m_sources.importContract || !m_sources.importContract(this, text, ChosenProviderNo(), m_groupID))
        return;
    // close() schedules this form's deletion, so what is needed afterwards is copied to locals
    // first. No member is read after the close.
    QWidget *shownOver = parentWidget();
    const QString groupID = m_groupID;
    const auto showInventory = m_sources.showInventoryOfGroup;
    m_session->Close();
    close();
    if (showInventory)
        withWaitCursor([&] { showInventory(shownOver, groupID); });
}
