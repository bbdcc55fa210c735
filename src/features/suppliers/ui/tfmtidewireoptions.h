#pragma once

#include "features/suppliers/ui/tfmbasetidewire.h"
#include "features/suppliers/ui/tidewireimporter.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class EmbeddedBrowser;
class MessagePresenterConfirm;
class QPushButton;
class QTabWidget;
class QToolButton;
class TfmTidewire;
class TfrTidewrGeneral;
class SupplierBookingTarget;
class TidewireSectionPostBuilder;

/**
 * The supplier connection from a res card or a reservation. On the first page
 * the agent picks the provider and the login and starts a new booking, the
 * import of an existing one or (from a res card, for a miscellaneous
 * provider) the sending of the res card's itinerary; a new booking ticks the
 * data to send (and the trip for insurers) and "Connect" opens the session
 * window on the provider's site with the import routine of that provider.
 */
class TfmTidewireOptions : public TfmBaseTidewire
{
    Q_OBJECT

public:
    TfmTidewireOptions(TKSCache &cache, SupplierBookingTarget &target, QWidget *parent = nullptr);
    ~TfmTidewireOptions() override;

    TfrTidewrGeneral *frGeneral() const { return m_frGeneral; }
    /// Whether the session window may add further provider pages (a res card's connection).
    void SetEnableMultiPage(bool enable) { m_enableMultiPage = enable; }
    bool EnableMultiPage() const { return m_enableMultiPage; }
    TidewireImporter &Importer() { return m_importer; }
    TfmTidewire *SessionWindow() const { return fmTidewire; }

    /// The confirmation number the agent gives; nullopt when cancelled.
    std::function<std::optional<QString>(const QString &prompt)> AskConfirmationNo;

    void CreateReservationClick();
    void ImportExistingResClick();
    void SendItineraryClick();
    void ConnectClick();
    /// Publishes the client to the Amadeus cruise program (once per connection) and says so.
    void PublishClick();
    /// F12 on the provider box: the vendor's active providers by name.
    void ShowVendorProviders();
    /// The provider's address must be a secure one; otherwise the agent is told and false comes back.
    bool CheckHttps(qint64 providerNo, const QString &providerName);

    QTabWidget *pcTidewire = nullptr;
    QWidget *tsMain = nullptr;
    QWidget *tsOptions = nullptr;
    QWidget *tsInsRes = nullptr;
    QPushButton *sbExit = nullptr;
    QPushButton *bConnect = nullptr;
    QPushButton *bPrevious = nullptr;
    QPushButton *bNext = nullptr;
    /// Offered on the data page for the Amadeus cruise program only.
    QPushButton *bPublish = nullptr;

    bool PostToBrowser(const QString &Post, const QString &WaitMessage) override;
    bool WaitForBrowser(const QString &WaitMessage) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ReleaseSelectionData() override;

private:
    void providerPicked(qint64 providerNo, const QString &name);
    void pageShown(int index);
    void nextClick();
    void previousClick();
    void beginNewBooking(bool SendItin);
    bool freeFrames();
    void takeLoginBoxes();
    bool ConnectToProvider(bool MultiPage);
    bool ConnectVax();
    void openSession(const QString &LogonPost, const QString &ProfilePost, bool MultiPage);
    void closeSession();
    void bindImport(TfmTidewire &window);
    void logItinerarySent();
    void finishImport();
    bool fromRescard() const;
    TidewireSectionPostBuilder &sectionPosts();

    SupplierBookingTarget &m_target;
    TidewireImporter m_importer;
    TfrTidewrGeneral *m_frGeneral = nullptr;
    QPointer<TfmTidewire> fmTidewire;
    EmbeddedBrowser *m_vaxBrowser = nullptr;
    std::unique_ptr<MessagePresenterConfirm> m_cruiseConfirm;
    bool m_enableMultiPage = false;
    bool m_sendItin = false;
    bool m_loaded = false;
};
