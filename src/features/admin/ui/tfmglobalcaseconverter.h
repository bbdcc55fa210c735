#pragma once

#include "features/admin/client/caseconversion.h"
#include "features/admin/ui/globalmodifyrunpanel.h"

#include "data/userpermissions.h"
#include "ui/activemanagerwindow.h"
#include "features/admin/ui/globalrunwindow.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

/**
 * The letter-case window over a query manager's result: the user ticks the
 * name and address columns of the profile, its addresses and its travelers,
 * picks word case, upper case or lower case and the records (the current view
 * or the selected rows), and "Global Convert Now" rewrites every chosen
 * profile on a worker thread while the counters grow. During a run the
 * choices, the run button and Close are disabled and Cancel ends the run
 * after the profile in hand.
 */
class TfmGlobalCaseConverter : public GlobalRunWindow
{
    Q_OBJECT

public:
    struct Sources
    {
        /// A profile editing model on the program's connection.
        GlobalModifyRunPanel::ProfileModuleFactory newProfileModule;
        /// The logged-in user's rights, checked on every profile before it is changed.
        TKSUserPermissions rights;
    };

    explicit TfmGlobalCaseConverter(Sources sources, QWidget *parent = nullptr);

    /// Raises "Manager type not supported" for any manager but the profile, activity and res card managers.
    void SetManager(ActiveManagerWindow::Kind manager);
    /// The manager's result grid; with no row selected, its current row becomes selected.
    void SetDBGrid(QTableView *grid);
    bool IsRunning() const override { return pnResults1->IsRunning(); }
    /// The ticked columns, in the order they are converted.
    CaseConversion::Columns ChosenColumns() const;

    QTabWidget *pcFields = nullptr;
    QWidget *tabProfile = nullptr;
    QCheckBox *chProfCompanyName = nullptr;
    QCheckBox *chProfFName = nullptr;
    QCheckBox *chProfLName = nullptr;
    QCheckBox *chProfCTitle = nullptr;
    QCheckBox *chProfAdditionalName = nullptr;
    QWidget *tabAddress = nullptr;
    QCheckBox *chAddrLine1 = nullptr;
    QCheckBox *chAddrLine2 = nullptr;
    QCheckBox *chAddrSuite = nullptr;
    QCheckBox *chAddrCity = nullptr;
    QCheckBox *chAddrCountry = nullptr;
    QWidget *tabPassenger = nullptr;
    QCheckBox *chPassFName = nullptr;
    QCheckBox *chPassMName = nullptr;
    QCheckBox *chPassLName = nullptr;
    QCheckBox *chPassCTitle = nullptr;
    QCheckBox *chPassRelation = nullptr;
    QGroupBox *rgConvertType = nullptr;
    QRadioButton *rbWordCase = nullptr;
    QRadioButton *rbUpperCase = nullptr;
    QRadioButton *rbLowerCase = nullptr;
    QGroupBox *gbSelectCriteria = nullptr;
    QRadioButton *rbCurrentView = nullptr;
    QRadioButton *rbSelected = nullptr;
    GlobalModifyRunPanel *pnResults1 = nullptr;

signals:
    /// A run ended (after its last message).
    void RunEnded();

private:
    /// A tab's check box: where it goes, its object name and its caption.
    struct ColumnBox
    {
        QCheckBox **box;
        const char *name;
        QString caption;
    };

    void buildLayout();
    QWidget *buildColumnTab(const QList<ColumnBox> &boxes, const char *name);
    QGroupBox *buildConversionTypes();
    QGroupBox *buildRecordChoice();
    void btnDoProfModify1Click();
    CaseConversion::Kind conversion() const;
    void setRunning(bool running);

    Sources m_sources;
    QTableView *m_grid = nullptr;
};
