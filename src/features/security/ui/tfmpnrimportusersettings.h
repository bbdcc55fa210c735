#pragma once

#include "ui/tfmksbase.h"

class DataSet;
class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "PNR Import User Settings": one PNR import row of a login (GDS, agent sine,
 * pool name), edited in place in the login editor's dataset of such rows or
 * appended to it. A GDS has one row per login.
 */
class TfmPnrImportUserSettings : public TfmKSBase
{
    Q_OBJECT

public:
    /// The only GDS whose PNRs are imported per login.
    static constexpr qint64 WorldspanNo = 4;

    explicit TfmPnrImportUserSettings(QWidget *parent = nullptr);
    ~TfmPnrImportUserSettings() override;

    bool IsNew() const { return m_isNew; }
    void SetIsNew(bool isNew) { m_isNew = isNew; }
    DataSet *GetDataSet() const { return m_dataSet; }
    void SetDataSet(DataSet *dataSet) { m_dataSet = dataSet; }

    QComboBox *cbCrs() const { return m_crs; }
    QLineEdit *eUserName() const { return m_userName; }
    QLineEdit *ePoolName() const { return m_poolName; }
    QPushButton *btnOK() const { return m_ok; }

protected:
    bool Validate() override;
    void showEvent(QShowEvent *event) override;

private:
    qint64 selectedCrs() const;

    bool m_isNew = true;
    DataSet *m_dataSet = nullptr;
    QComboBox *m_crs = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_poolName = nullptr;
    QPushButton *m_ok = nullptr;
};
