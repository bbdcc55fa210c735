#pragma once

#include "data/dataset/dataset.h"
#include "ui/tfmbasetransactionrecord.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

/// The "database" the sample form loads from and saves to: clients and their trips.
struct SampleClientStore
{
    SampleClientStore();

    void addClient(qint64 clientNo, const QString &firstName, const QString &lastName,
                   const QString &company, const QString &phone, const QString &email,
                   const QDate &birthDate, bool vip, const QString &category,
                   const QString &remarks);
    void addTrip(qint64 clientNo, qint64 tripNo, const QDate &departure, const QString &destination,
                 const QString &amount);
    /// A value of client `clientNo` as stored.
    QVariant storedValue(qint64 clientNo, const QString &fieldName);

    DataSet clients;
    DataSet trips;
    /// When set, saving throws this message (a refused save).
    QString refuseSaveWith;
};

/**
 * A client record form built the way record forms are built: bound edits
 * laid out with the shared builders, a grid of the client's trips, a Save
 * and a Close button. Last name is required.
 */
class SampleClientForm : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    SampleClientForm(SampleClientStore &store, QMdiArea *mdiArea, QMenu *windowsMenu = nullptr);

    DataSet &client() { return m_client; }
    QLineEdit *firstName() const { return m_firstName; }
    QLineEdit *lastName() const { return m_lastName; }
    QPlainTextEdit *remarks() const { return m_remarks; }
    QTableView *tripsGrid() const { return m_tripsGrid; }
    QPushButton *saveButton() const { return m_save; }

protected:
    bool GetIsNewRecord() const override { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) override { m_isNewRecord = isNew; }
    qint64 GetRecordNo() const override { return m_recordNo; }
    void SetRecordNo(qint64 recordNo) override;
    void DoAssignControlValues() override;
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return 3; }
    bool DoSaveRecord() override { return SaveRecord(); }
    void DoAssignFieldValues() override;
    bool ProcessMandatoryFields() override;
    void DoPrepareNewRecord() override;
    void SetDefaultBounds() override;
    void SetColors(const QColor &color) override { colorOwnedEdits(color); }
    void SetControlsEnabled(bool enabled) override;

private:
    void build();
    void saveClicked();

    SampleClientStore &m_store;
    DataSet m_client;
    DataSet m_trips;
    bool m_isNewRecord = false;
    qint64 m_recordNo = 0;

    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_lastName = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
    QTableView *m_tripsGrid = nullptr;
    QPushButton *m_save = nullptr;
};
