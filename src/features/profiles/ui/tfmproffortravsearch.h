#pragma once

#include "ui/tfmksbase.h"

#include <memory>

class DataSetTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDMAppServerClient;
class TNumEdit;
class TdmSelectProfileClient;

/**
 * "Profile Query": finds another profile by name, interface ID, type,
 * number and status, and links the traveler the dialog was opened for to
 * the chosen profile: the profile opens in its window with the traveler
 * handed over to be linked there.
 */
class TfmProfForTravSearch : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmProfForTravSearch(TDMAppServerClient *connection, QWidget *parent = nullptr);
    ~TfmProfForTravSearch() override;

    /// The profile the traveler came from (not a search criterion).
    qint64 ProfileNo() const { return m_profileNo; }
    void SetProfileNo(qint64 profileNo) { m_profileNo = profileNo; }
    /// The traveler to link.
    qint64 PassengerNo() const { return m_passengerNo; }
    void SetPassengerNo(qint64 passengerNo) { m_passengerNo = passengerNo; }

    /// No criterion is required: an empty search with "Active" lists every active profile.
    bool SearchParametersAreValid(QStringList &errors);

    void btnSearchClick();
    /// Links the traveler to the selected profile; nothing without rows.
    void btnLinkClick();

    QLabel *lblName = nullptr;
    QLineEdit *edtName = nullptr;
    QLabel *lblLastName = nullptr;
    QLineEdit *edtLastName = nullptr;
    QLabel *lblFirstName = nullptr;
    QLineEdit *edtFirstName = nullptr;
    QLabel *lblInterfaceID = nullptr;
    QLineEdit *edtInterfaceID = nullptr;
    QLabel *lblProfType = nullptr;
    QComboBox *cboProfType = nullptr;
    QLabel *lblProfileNo = nullptr;
    TNumEdit *edtProfileNo = nullptr;
    QLabel *lblProfStatus = nullptr;
    QComboBox *cboProfStatus = nullptr;
    QTableView *gResults = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnLink = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    TdmSelectProfileClient &profileSearch();
    void setSearchParameters();
    void showResultColumns();
    bool hasResults() const;

    TDMAppServerClient *m_connection = nullptr;
    std::unique_ptr<TdmSelectProfileClient> m_profileSearch;
    DataSetTableModel *m_results = nullptr;
    qint64 m_profileNo = -1;
    qint64 m_passengerNo = -1;
};
