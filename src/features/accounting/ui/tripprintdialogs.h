#pragma once

#include "features/accounting/ui/tfrbaseressettings.h"
#include "features/settings/client/tresinvsettings.h"
#include "ui/tfmbasedlg.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TripDocumentSettings;

/**
 * A print dialog of a trip document. It edits its own copy of the caller's print settings
 * (LoadSetting in, InvSettings out after OK) and opens the document's settings window on the
 * remark rows of the res card.
 */
class TripPrintDialog : public TfmBaseDlg
{
    Q_OBJECT

public:
    /// Copies `settings` into the dialog's own settings.
    void LoadSetting(const TResInvSettings &settings) { FInvSettings = settings; }
    const TResInvSettings &InvSettings() const { return FInvSettings; }
    /// Shows the dialog modally over a copy of `settings`; on OK `settings` take the dialog's and true is answered.
    bool Edit(TResInvSettings &settings);

    /// The remark rows the settings window marks; not owned.
    PrintRemarkSets Remarks;
    PrintSettingsSources Sources;

    QPushButton *bRemarks = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    TripPrintDialog(const QString &objectName, const QString &title, const QString &remarksCaption, QWidget *parent);
    /// The document's settings window.
    virtual std::unique_ptr<TripDocumentSettings> makeSettings() = 0;
    /// OK and Cancel in a row under `content`.
    void layOut(QLayout *content);
    void bRemarksClick();

    TResInvSettings FInvSettings;
};

/// A print dialog choosing the document's format: "Print Itinerary" and "Print Trip Proposal".
class TripFormatDialog : public TripPrintDialog
{
    Q_OBJECT

public:
    QComboBox *cbSortBy = nullptr;
    QCheckBox *cbIncRem = nullptr;

    /// The chosen format's text.
    QString Format() const;

protected:
    TripFormatDialog(const QString &objectName, const QString &title, const QString &remarksCaption,
                     const QStringList &formats, int TResInvSettings::*defaultFormat, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    QStringList m_formats;
    int TResInvSettings::*m_defaultFormat;
};

/// "Print Itinerary".
class TfmPrintItininerary final : public TripFormatDialog
{
    Q_OBJECT

public:
    explicit TfmPrintItininerary(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TripDocumentSettings> makeSettings() override;
};

/// "Print Trip Proposal".
class TfmPrintTripProposal final : public TripFormatDialog
{
    Q_OBJECT

public:
    explicit TfmPrintTripProposal(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TripDocumentSettings> makeSettings() override;
};

/// "Trip Statement": the balance due date, the unapplied balances, the voucher and its group, the details.
class TfmPrintTripStatement final : public TripPrintDialog
{
    Q_OBJECT

public:
    /// `groupNames`: the active invoice and invoice-payment groups offered for the voucher.
    explicit TfmPrintTripStatement(const QStringList &groupNames, QWidget *parent = nullptr);

    QDateEdit *dtBalDue = nullptr;
    QCheckBox *cIncUnappBal = nullptr;
    QCheckBox *cIncUnappVouch = nullptr;
    QLabel *lVoucherNo = nullptr;
    QLineEdit *eVoucherNo = nullptr;
    QLabel *lGroupName = nullptr;
    QComboBox *eGroupName = nullptr;
    QCheckBox *cListReceipts = nullptr;
    QCheckBox *cIncSPDetails = nullptr;
    QCheckBox *ckIncRemarks = nullptr;

protected:
    std::unique_ptr<TripDocumentSettings> makeSettings() override;
    void showEvent(QShowEvent *event) override;

private:
    void cIncUnappVouchClick();
};
