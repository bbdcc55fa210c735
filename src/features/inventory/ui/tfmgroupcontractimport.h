#pragma once

#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/suppliers/client/tidewirerecords.h"
#include "ui/tfmksbase.h"

#include <QList>

#include <functional>
#include <memory>

class GroupInventorySession;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKSCache;

/// What the group-contract import window takes from the program.
struct GroupContractImportSources
{
    /// The supplier-connection providers of the cruise supplier's booking site.
    std::function<QList<SupplierConnectionProvider>()> cruiseProviders;
    /// Fills a provider record from the provider table by its ProviderNo.
    std::function<void(TWProviderRec &)> providerSetting;
    /// The logged-in user's login at a provider (else the provider's global one, else empty).
    std::function<void(TidewireUserRec &, qint64 providerNo)> loginDefaults;
    /// Imports the contract text for a provider; true when inventory was saved, with the contract's group ID.
    std::function<bool(QWidget *parent, const QString &text, qint64 providerNo, QString &groupID)> importContract;
    /// The Inventory page of the main window, filtered on a group ID.
    std::function<void(QWidget *parent, const QString &groupID)> showInventoryOfGroup;
    /// The main window's Windows menu.
    QMenu *windowsMenu = nullptr;

    /// The program's, for the session of `cache`.
    static GroupContractImportSources FromCache(TKSCache &cache, QMenu *windowsMenu);
};

/**
 * "Group Contract Import ": signs on to the cruise supplier's site with the
 * agent's login in a supplier session window and imports the contract the
 * site shows there into inventory. The window frees itself when closed.
 */
class TfmGroupContractImport : public TfmKSBase
{
    Q_OBJECT

public:
    static constexpr const char *ProviderNotFoundText = "Teskar Cruise Tide Wire Provider not found.";
    static constexpr const char *SeveralProvidersText =
        "Multiple Teskar Cruise Tide Wire Provider found. Please select a Tide Wire Provider.";
    static constexpr const char *ChooseProviderText = "Please select a Tide Wire Provider.";

    explicit TfmGroupContractImport(GroupContractImportSources sources, QWidget *parent = nullptr);
    ~TfmGroupContractImport() override;

    /// Opens the window over `parent`; nullptr when the cruise supplier has no provider (the agent was told).
    static TfmGroupContractImport *OpenGroupContractImport(GroupContractImportSources sources, QWidget *parent);

    /// Links the window into the Windows menu, lists the providers and, when there is one, shows the window.
    bool ShowImport();
    bool FindCruiseProviders();
    void LoadLoginDefaults();
    /// The sign-on body of the four edits, each value form-encoded.
    QString BuildPostData() const;
    /// Opens the session window on the chosen provider and signs on there.
    void Connect();
    /// The session window's import button: the contract it shows becomes inventory.
    void ImportContractFromProvider();

    qint64 ChosenProviderNo() const;
    GroupInventorySession *Session() const { return m_session.get(); }

    QComboBox *cbProviders = nullptr;
    QGroupBox *gbSettings = nullptr;
    QLineEdit *eUserName = nullptr;
    QLineEdit *ePassword = nullptr;
    QLineEdit *eAcctNo = nullptr;
    QLineEdit *eAgencyCode = nullptr;
    QLabel *lVendor = nullptr;
    QPushButton *bConnect = nullptr;
    QPushButton *sbExit = nullptr;

private:
    void buildControls();
    TidewireUserRec typedLogin() const;

    GroupContractImportSources m_sources;
    TidewireUserRec m_twUser;
    QString m_groupID;
    std::unique_ptr<GroupInventorySession> m_session;
};
