#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QLabel;
class QPushButton;
class CardDataPurge;
class TVlDateEdit;

/// "Purge Profile Credit Cards": deletes the profile credit cards that expired up to a day.
class TfmPurgeCreditCards : public TfmKSBase
{
    Q_OBJECT

public:
    /// On a synchronised copy the date, the check box and "Purge" are disabled.
    TfmPurgeCreditCards(CardDataPurge &purge, bool syncCopy, QWidget *parent = nullptr);

    TVlDateEdit *dePurgeDate() const { return m_dePurgeDate; }
    QLabel *lPurgeDate() const { return m_lPurgeDate; }
    QCheckBox *ckPurgeBlank() const { return m_ckPurgeBlank; }
    QPushButton *btnPurge() const { return m_btnPurge; }
    QPushButton *btnClose() const { return m_btnClose; }

public slots:
    void btnPurgeClick();

private:
    CardDataPurge &m_purge;
    QLabel *m_lPurgeDate;
    TVlDateEdit *m_dePurgeDate;
    QCheckBox *m_ckPurgeBlank;
    QPushButton *m_btnPurge;
    QPushButton *m_btnClose;
};
