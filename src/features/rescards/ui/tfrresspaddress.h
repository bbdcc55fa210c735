#pragma once

#include "data/columnname.h"
#include "features/rescards/ui/tfrbaseressp.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TfrResSPGeneral;

/**
 * The provider's address, phone and fax, taken over from its profile when
 * the General page picks one, and whether the address prints on itineraries
 * and invoices (defaulted per travel category from the new res card defaults).
 */
class TfrResSPAddress : public TfrBaseResSP
{
    Q_OBJECT

public:
    explicit TfrResSPAddress(QWidget *parent = nullptr);

    QLineEdit *edAddrLine1 = nullptr;
    QLineEdit *edAddrLine2 = nullptr;
    QLineEdit *edCity = nullptr;
    QLineEdit *edState = nullptr;
    QLineEdit *edZip = nullptr;
    QLineEdit *edCountry = nullptr;
    QLineEdit *edPhone = nullptr;
    QLineEdit *edFAX = nullptr;
    QCheckBox *cbPrint = nullptr;

    /// The address of profile `providerNo` (nothing at or below 0), then the print default.
    void SetAddressFields(qint64 providerNo);
    /// Empties the address and applies the print default of the provider's category.
    void ClearAddressFields();
    /// Ticks "Print on Itin/Invoice" when the defaults ask for it for `travelCategory`.
    void SetPrintAddress(int travelCategory);

    using TfrBaseResSP::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

protected:
    void ClearFrame() override;
    void SetColors(const QColor &color) override;

private:
    QList<QLineEdit *> edits() const;
    int providerCategory() const;

    TfrResSPGeneral *m_general = nullptr;
};

/// A remarks page of the provider: one memo written to one column.
class TfrResSPRemarks : public TfrBaseResSP
{
    Q_OBJECT

public:
    TfrResSPRemarks(const char *objectName, const char *memoName, ColumnName column, QWidget *parent);

    QPlainTextEdit *Memo() const { return m_memo; }

    using TfrBaseResSP::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

protected:
    void ClearFrame() override;
    void SetColors(const QColor &color) override;

private:
    QPlainTextEdit *m_memo = nullptr;
    ColumnName m_column;
};

/// The remarks that print on itineraries and invoices (CLIENTFEEDBACK).
class TfrResSPItinInvRem : public TfrResSPRemarks
{
    Q_OBJECT

public:
    explicit TfrResSPItinInvRem(QWidget *parent = nullptr);
    QPlainTextEdit *mmSPInvoiceRem = nullptr;
};

/// The agents' remarks (AGENTREMARKS).
class TfrResSPAgentRem : public TfrResSPRemarks
{
    Q_OBJECT

public:
    explicit TfrResSPAgentRem(QWidget *parent = nullptr);
    QPlainTextEdit *mmSPAgentRem = nullptr;
};
