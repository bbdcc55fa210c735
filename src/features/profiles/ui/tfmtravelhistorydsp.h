#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDMAppServerClient;
class TVLComboCheckList;
class TVLProfileEdit;
class TVlDateEdit;
class TdmSelectProfileClient;

/// What a travel history run asks for, as the booking query takes it.
struct TravelHistoryCriteria
{
    qint64 clientNo = 0; ///< invoice client profile (0: any)
    qint64 agentNo = 0;  ///< booking agent profile
    qint64 vendorNo = 0; ///< booking vendor profile
    bool allPassengers = true;
    QString passengerName;
    QString travelCatNos; ///< "" for all categories
    QString ticketNo;
    qint64 totalFareFrom = 0; ///< whole units
    qint64 totalFareTo = 0;
    QDate departFrom;
    QDate departTo;
    qint32 invoiceNumber = 0;
    QString invoiceTypes;
    QString invoicePayStatuses;
    QString clientPayStatuses;
    QString vendorPayStatuses;
    QDate issueFrom;
    QDate issueTo;
    QString udid;
    QString confirmNo;
};

/**
 * "Travel History Custom Query": the filters of a profile's travel history.
 * The tab keeps the dialog and reuses it; closing only hides it, so the
 * choices stay until Reset. The profile being viewed is fixed in the edit of
 * its own role (client, vendor or agent).
 */
class TfmTravelHistoryDSP : public QDialog
{
    Q_OBJECT

public:
    explicit TfmTravelHistoryDSP(TDMAppServerClient *connection, QWidget *parent = nullptr);
    ~TfmTravelHistoryDSP() override;

    /// Fixes and disables the client, vendor or agent edit of a profile of type `profileType` on `recNo`
    /// (shown as `name`).
    void SetupForProfType(const QString &profileType, qint64 recNo, const QString &name);
    /// Clears the search fields, then checks "Not Voided" in the three status lists.
    void InitializeFields();
    /// Empties every filter; an enabled profile edit only.
    void ResetFields();
    /// OK: each profile edit whose text names no profile is refused with its message.
    void accept() override;

    TVLProfileEdit *edClient = nullptr;
    TVLProfileEdit *cbAgent = nullptr;
    TVLProfileEdit *edVendor = nullptr;
    QLineEdit *edInvoiceNo = nullptr;
    TVLComboCheckList *ccInvTypes = nullptr;
    TVLComboCheckList *ccInvStatus = nullptr;
    TVlDateEdit *deIssueFrom = nullptr;
    TVlDateEdit *deIssueTo = nullptr;
    TVLComboCheckList *ccTravCats = nullptr;
    QLineEdit *edPassenger = nullptr;
    QCheckBox *chAllPassengers = nullptr;
    QLineEdit *edTicketNo = nullptr;
    TVlDateEdit *deDepartFrom = nullptr;
    TVlDateEdit *deDepartTo = nullptr;
    QLineEdit *deTotalFareFrom = nullptr;
    QLineEdit *deTotalFareTo = nullptr;
    TVLComboCheckList *ccClientPayStatus = nullptr;
    TVLComboCheckList *ccVendorPayStatus = nullptr;
    QLineEdit *edUDID = nullptr;
    QLineEdit *edConfirmNo = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnReset = nullptr;

private:
    bool checkProfileEdit(TVLProfileEdit *edit, const QString &message);

    std::unique_ptr<TdmSelectProfileClient> m_profiles;
};
