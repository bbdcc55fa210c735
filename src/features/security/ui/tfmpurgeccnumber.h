#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLabel;
class QPushButton;
class CardDataPurge;
class TVlDateEdit;

/**
 * "Mask Credit Card Numbers": masks the stored card numbers of one kind of
 * record dated up to a day (payments and booking commission tracking only
 * when the database is not shared with the back-office product).
 */
class TfmPurgeCCNumber : public TfmKSBase
{
    Q_OBJECT

public:
    TfmPurgeCCNumber(CardDataPurge &purge, bool sharedWithBackOffice, QWidget *parent = nullptr);

    QComboBox *cbRecordType() const { return m_cbRecordType; }
    TVlDateEdit *dePurgeDate() const { return m_dePurgeDate; }
    QLabel *lPurgeDate() const { return m_lPurgeDate; }
    QPushButton *btnPurge() const { return m_btnPurge; }
    QPushButton *btnClose() const { return m_btnClose; }

public slots:
    void btnPurgeClick();

private:
    void recordTypeChanged();

    CardDataPurge &m_purge;
    QComboBox *m_cbRecordType;
    QLabel *m_lPurgeDate;
    TVlDateEdit *m_dePurgeDate;
    QPushButton *m_btnPurge;
    QPushButton *m_btnClose;
};
