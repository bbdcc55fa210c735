#pragma once

#include "features/admin/client/globalmodifycollists.h"
#include "features/admin/client/globalmodifyrecords.h"
#include "features/admin/client/globalmodifyrun.h"
#include "features/admin/ui/globalmodifyactivitypage.h"
#include "features/admin/ui/globalmodifypagehost.h"
#include "features/admin/ui/globalmodifyrescardpage.h"
#include "features/admin/ui/globalmodifyrunpanel.h"

#include "data/userpermissions.h"
#include "features/profiles/client/profilecolorfuncs.h"
#include "ui/activemanagerwindow.h"
#include "features/admin/ui/globalrunwindow.h"

#include <functional>
#include <memory>

class DataSet;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class GlobalModifyGroupsPage;
class GlobalModifyMarketingPage;
class TDMBaseLocalDatasnap;
class TMarkCatList;
class TMarketingList;
class TdmProfileClient;
class TVLProfileEdit;
class TMoreFieldItemsList;
class TMoreFieldsCats;

/**
 * The bulk-change window over a query manager's result: the user picks the
 * records (the current view, the selected rows or a numbered range), one
 * profile column and a value, or two columns to exchange, and "Global Modify
 * Now" changes every chosen profile on a worker thread while the counters
 * grow. The marketing and group pages change the profiles in one server
 * call, the res card and activity pages the records of those managers.
 * During a run the tabs, the buttons and Close are disabled and Cancel ends
 * the run after the record in hand (a server call: at once, keeping nothing).
 */
class TfmGlobalModify : public GlobalRunWindow, public GlobalModifyPageHost
{
    Q_OBJECT

public:
    struct Sources
    {
        /// A profile editing model on the program's connection.
        std::function<std::unique_ptr<TdmProfileClient>()> newProfileModule;
        /// The logged-in user's rights, checked on every record before it is changed.
        TKSUserPermissions rights;
        bool lumrSegAllowed = false;
        /// The profile more-field categories (not owned; may be null).
        const TMoreFieldsCats *moreFieldCats = nullptr;
        /// Their pick lists (not owned; may be null).
        const TMoreFieldItemsList *moreFieldItems = nullptr;
        /// The agency's travel categories, category i + 1 at position i.
        QStringList travelCategories;
        /// The branches the user may use: number and name.
        QList<std::pair<qint64, QString>> branches;
        /// The relationship and position look-up items, offered together for a traveler's relationship.
        QStringList relationships;
        /// The agency's pseudo-city codes; without any the PCC columns are not offered.
        QStringList profilePccs;
        /// The agency's profile colours.
        TProfileColorList profileColors;
        /// The profile look-up the primary agent is searched in (not owned; may be null).
        TDMBaseLocalDatasnap *agentLookup = nullptr;
        /// The partner segments of the database's edition: number and name.
        QList<std::pair<qint64, QString>> partnerSegments;
        /// The database's edition number, stored with a market-as segment.
        qint64 privateLabelNo = 0;
        /// The agency's marketing codes and their categories (not owned; may be null).
        const TMarketingList *marketingCodes = nullptr;
        const TMarkCatList *marketingCategories = nullptr;
        GlobalModifyResCardPage::Sources resCard;
        GlobalModifyActivityPage::Sources activity;
    };

    explicit TfmGlobalModify(Sources sources, QWidget *parent = nullptr);
    ~TfmGlobalModify() override;

    /// Raises "Manager type not supported" for any manager but the profile, activity and res card managers.
    void SetManager(ActiveManagerWindow::Kind manager);
    /// The manager's result grid; its dataset is the result set.
    void SetDBGrid(QTableView *grid);
    bool IsRunning() const override;

    QTableView *ResultGrid() const override { return m_grid; }
    RecordChoice Choice() const override { return choice(); }
    bool ConfirmRun(GlobalModifyRunPanel &results) override;
    int RecordsToModify() const override;

    QComboBox *cbRecToMod = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tabProfile = nullptr;
    QGroupBox *gProfDetails = nullptr;
    QComboBox *cbFunction = nullptr;
    QComboBox *cbFieldName = nullptr;
    QComboBox *cbFieldName2 = nullptr;
    QLabel *lbProfSetValue = nullptr;
    QLineEdit *edEditValue = nullptr;
    QLineEdit *edNumValue = nullptr;
    QLineEdit *edDecValue = nullptr;
    QDateEdit *edDateValue = nullptr;
    QComboBox *cbBranchNo = nullptr;
    QComboBox *cbColor = nullptr;
    TVLProfileEdit *edAgentProfile = nullptr;
    QComboBox *cbProfStatus = nullptr;
    QComboBox *cbRelationship = nullptr;
    QComboBox *cmbPCC = nullptr;
    QComboBox *cbMoreFieldItem = nullptr;
    QComboBox *cbPermitMark = nullptr;
    QLabel *lbSegmentNumber = nullptr;
    QComboBox *cbLumrMarkSegNo = nullptr;
    QLabel *lbSegmentName = nullptr;
    QComboBox *cbLumrMarkSegName = nullptr;
    QListWidget *ccTravelCategory = nullptr;
    QGroupBox *gbSelectCriteria = nullptr;
    QRadioButton *rbCurrentView = nullptr;
    QRadioButton *rbSelected = nullptr;
    QRadioButton *rbRange = nullptr;
    QSpinBox *neRangeFrom = nullptr;
    QSpinBox *neRangeTo = nullptr;
    GlobalModifyRunPanel *pnResults1 = nullptr;
    GlobalModifyMarketingPage *tahMarketing = nullptr;
    GlobalModifyGroupsPage *tabProfGroups = nullptr;
    GlobalModifyResCardPage *tabResCard = nullptr;
    GlobalModifyActivityPage *tabActivity = nullptr;

signals:
    /// A run ended (after its last message).
    void RunEnded();

protected:
    /// Takes the size the shown pages ask for.
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    QWidget *buildProfileTab();
    void buildColorEditor(QWidget *parent);
    void buildAgentEditor(QWidget *parent);
    void buildSegmentEditors(QWidget *parent);
    void cbColorChange();
    /// The typed agent as a value to write: null for none, invalid (after saying why) for no match.
    QVariant agentValue();
    void cbRecToModChange();
    /// Moves "Include Records" onto the shown page.
    void PageControl1Change();
    QList<GlobalModifyRunPanel *> panels() const;
    void cbFunctionChange();
    void cbFieldNameChange();
    void includeModeChanged();
    void fillFieldNames(bool exchange);
    void fillExchangeWithList();
    void showEditorFor(const TColItem *item);
    const TColItem *itemOf(const QComboBox *box) const;
    void btnDoProfModify1Click();
    GlobalModifyRun::Change setValueChange(const TColItem &item);
    GlobalModifyRun::Change exchangeChange(const TColItem &first, const TColItem &second);
    RecordChoice choice() const;
    void setRunning(bool running);

    Sources m_sources;
    ActiveManagerWindow::Kind m_manager = ActiveManagerWindow::Kind::None;
    QTableView *m_grid = nullptr;
    TGlobalModProfColList m_profColList;
    bool m_isExchange = false;
    /// edEditValue takes capitals only (a Zip column).
    bool m_upperCase = false;
    QList<QWidget *> m_editors;
};
