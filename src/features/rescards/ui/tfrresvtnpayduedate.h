#pragma once

#include "ui/tvlprofileedit.h"
#include "features/rescards/ui/tfrbasereservation.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDecimalEdit;
class TVlDateEdit;

/**
 * The deposit card edit: a stored card of the profile picked from its list
 * is told apart from typed text, and the card's key is kept so the server
 * can copy that card's cipher; the list can be switched off (debit cards).
 */
class TDepositCardEdit : public TVLCardEdit
{
    Q_OBJECT

public:
    using TVLCardEdit::TVLCardEdit;

    /// The key (CC.CCNO) of the card last picked from the list; 0 after typing or SetText.
    qint64 ChosenCardNo() const { return m_chosenCardNo; }
    void ForgetChosenCard() { m_chosenCardNo = 0; }
    /// Without the list, the button stays hidden and nothing drops down.
    void SetListAllowed(bool allowed);
    bool ListAllowed() const { return m_listAllowed; }
    void ResolveText() override;

signals:
    void CardChosen();

protected:
    void SelectListItem() override;

private:
    qint64 m_chosenCardNo = 0;
    bool m_listAllowed = true;
};

/**
 * The reservation window's Payment Due Date tab: the deposit and final
 * payment dates, the deposit amount with its form of payment and check or
 * card number, and the payment reminders of the res card.
 *
 * Whole card numbers never reach this tab with a load: the deposit number
 * arrives masked, "« View Full Number" asks the server for it (which checks
 * the right and logs the view), and a stored card picked from the profile's
 * list travels as its key beside the mask (DEPOSITCARDNO).
 */
class TfrResvtnPayDueDate : public TfrBaseReservation
{
    Q_OBJECT

public:
    /// PAY1PAYMETHOD_LINKNO values.
    enum PaymentForm { NoForm = 0, Cash = 1, Check = 2, CreditCard = 3, CCMerchant = 5, DebitCard = 6 };

    explicit TfrResvtnPayDueDate(QWidget *parent = nullptr);
    ~TfrResvtnPayDueDate() override;

    void DoOnCreateFrame(QWidget *form);
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    /// Disables the check and card number entries (a reservation not saved yet).
    void DisablePaymentNo();
    void PrepareNewRecord() override;
    /// The deposit card number to store.
    QString GetDepositCCNo() const;
    /// The form of payment selected (NoForm for " ").
    int SelectedForm() const;
    bool IsCardForm() const;
    bool FullCCShowing() const { return m_fullCCShowing; }
    bool CardNumChanged() const { return m_cardNumChange; }

    TVlDateEdit *vlDepositDueDate = nullptr;
    TVlDateEdit *vlFinalDueDate = nullptr;
    /// The captions of the two dates and of the deposit amount.
    QLabel *Label50 = nullptr;
    QLabel *Label51 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnCreateReminder = nullptr;
    TDecimalEdit *edAmount = nullptr;
    QComboBox *cbPaymentForm = nullptr;
    QLabel *lPayMethod = nullptr;
    QLineEdit *edCheckNumber = nullptr;
    TDepositCardEdit *cbCCNumber = nullptr;
    QPushButton *btnViewFullNo = nullptr;

protected:
    void SetColors(const QColor &color) override;

private:
    void buildControls();
    void paymentFormChanged();
    void cardTyped(const QString &text);
    void cardChosen();
    void btnViewFullNoClick();
    void btnCreateReminderClick();
    void updateReminderButton();
    void showViewButton();
    bool isNewReservation() const;

    QString m_unMaskedCardNo;
    bool m_cardNumChange = false;
    bool m_fullCCShowing = false;
};
