#pragma once

#include "features/settings/ui/tfrbasebranch.h"

#include <QtGlobal>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

/**
 * The "General" page of the Branch Settings window: the branch's own row
 * (name, address and contacts, pseudo city, branch ID, the next sales
 * invoice, refund invoice and receipt numbers) and the fields of the
 * database's edition: the GST/VAT rate in all but the US edition, ABN and
 * ACN in the Australian one, the VAT number in the AMEA one. On a
 * synchronised copy only the next numbers can be typed, and saving them
 * asks first.
 */
class TfrBranchGeneral : public TfrBaseBranch
{
    Q_OBJECT

public:
    /// The largest next number accepted.
    static constexpr qint64 MaxNextNumber = 2999999999LL;

    explicit TfrBranchGeneral(QWidget *parent = nullptr);

    void SetBranchNo(qint64 value);
    void DoOnCreateFrame(QWidget *form) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    /// On a synchronised copy whose next numbers changed: the sync-copy warning, true only for Yes.
    bool CanSaveFrame() override;
    /// The check run on leaving a next-number edit: the message and the focus back when above the largest.
    bool CheckNextNumber(QLineEdit *edit);
    bool NextInvNoChanged() const { return m_nextInvNoChanged; }

    QLabel *lbBranchNo = nullptr;
    QLineEdit *edBranchName = nullptr;
    QLineEdit *edAddress = nullptr;
    QLineEdit *edCityStateZip = nullptr;
    QLabel *lbCityStateZip = nullptr;
    QLineEdit *edPhone = nullptr;
    QLineEdit *edFax = nullptr;
    QLineEdit *edEmail = nullptr;
    QLineEdit *edWebSite = nullptr;
    QLineEdit *edPseudoCity = nullptr;
    QLineEdit *edBranchID = nullptr;
    QLineEdit *edNextInvNo = nullptr;
    QLineEdit *edRefundNextInv = nullptr;
    QLineEdit *edNextReceiptNo = nullptr;
    QComboBox *cbARCNo = nullptr;
    QComboBox *cbGLBranch = nullptr;
    QLabel *lbGSTRate = nullptr;
    QLineEdit *dGSTRate = nullptr;
    QGroupBox *gbAus = nullptr;
    QLineEdit *edABN = nullptr;
    QLineEdit *edACN = nullptr;
    QGroupBox *gbAMEA = nullptr;
    QLineEdit *edVAT = nullptr;

protected:
    bool CanSetRecordChanged(bool changed) const override;
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;
    void RecordChangedColors(bool changed) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    bool isNextNumberEdit(const QObject *edit) const;
    bool hasGst() const;

    qint64 m_branchNo = -1;
    bool m_nextInvNoChanged = false;
};
