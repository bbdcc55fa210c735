#pragma once

#include "features/suppliers/ui/tfmbasetidewire.h"
#include "features/suppliers/ui/tfmtidewire.h"
#include "features/suppliers/ui/tidewireimporter.h"

#include <QPointer>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SupplierBookingTarget;
class TidewireUpdatePostBuilder;
struct TPnrRescard;

/**
 * Fetches the supplier's current version of a reservation booked through a
 * supplier connection: shows the stored login, lets the agent tick what to
 * send, opens the session window on the provider's site to view the booking
 * and imports what the agent retrieves there into the reservation.
 */
class TfmTidewireGetUpdate : public TfmBaseTidewire
{
    Q_OBJECT

public:
    TfmTidewireGetUpdate(TKSCache &cache, SupplierBookingTarget &target, QWidget *parent = nullptr);
    ~TfmTidewireGetUpdate() override;

    TidewireImporter &Importer() { return m_importer; }
    TfmTidewire *SessionWindow() const { return fmTidewire; }

    /// The stored login of the provider into TWUser and the boxes ("Amadeus Cruise": user name and duty code).
    void LoadLogin();
    /// Opens the session window to view the booking; false when nothing was opened.
    bool Connect();
    void RetrieveReservation();
    /// A booking for "Update" to save into the reservation.
    void SetHeldBooking(std::unique_ptr<TPnrRescard> booking);
    /// Saves the held booking into the reservation and closes the wizard.
    void UpdateClick();

    QTabWidget *pcUpdate = nullptr;
    QWidget *tsMain = nullptr;
    QWidget *tsOptions = nullptr;
    QWidget *tsChanges = nullptr;
    QLabel *lConfirmNo = nullptr;
    QLabel *lVendor = nullptr;
    QLabel *lTWProvider = nullptr;
    QPushButton *sbRetrieveRes = nullptr;
    QGroupBox *gbSettings = nullptr;
    QLabel *lUserName = nullptr;
    QLabel *lPassword = nullptr;
    QLabel *lAcctNo = nullptr;
    QLabel *lAgencyCode = nullptr;
    QLineEdit *eUserName = nullptr;
    QLineEdit *ePassword = nullptr;
    QLineEdit *eAcctNo = nullptr;
    QLineEdit *eAgencyCode = nullptr;
    QPlainTextEdit *mChanges = nullptr;
    QPushButton *sbExit = nullptr;
    QPushButton *bPrevious = nullptr;
    QPushButton *bNext = nullptr;
    QPushButton *bConnect = nullptr;
    QPushButton *bUpdate = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pageShown(int index);
    void closeSession();
    void finishImport();
    void amadeusCruiseStarted();

    SupplierBookingTarget &m_target;
    TidewireUpdatePostBuilder *m_builder = nullptr;
    TidewireImporter m_importer;
    QPointer<TfmTidewire> fmTidewire;
    std::unique_ptr<TPnrRescard> m_held;
    bool m_dutyCodeLayout = false;
};
