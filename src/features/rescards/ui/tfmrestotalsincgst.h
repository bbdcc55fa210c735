#pragma once

#include "ui/tfmksbase.h"

class QLabel;
class QPushButton;
class TDecimalEdit;

/**
 * "Totals incl. GST": the commission and the base of a reservation typed as
 * amounts that include GST (whole hundredths). The host fills both edits,
 * and after OK takes apart only the ones the user changed.
 */
class TfmResTotalsIncGST : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmResTotalsIncGST(QWidget *parent = nullptr);

    QString GSTText() const { return m_gstText; }
    /// Appends the GST word to the caption and to both labels.
    void SetGSTText(const QString &value);
    bool BaseGSTChanged() const { return m_baseGSTChanged; }
    bool CommGSTChanged() const { return m_commGSTChanged; }

    QLabel *lCommIncGST = nullptr;
    TDecimalEdit *dCommIncGST = nullptr;
    QLabel *lBaseIncGST = nullptr;
    TDecimalEdit *dBaseIncGST = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_gstText;
    bool m_baseGSTChanged = false;
    bool m_commGSTChanged = false;
};
