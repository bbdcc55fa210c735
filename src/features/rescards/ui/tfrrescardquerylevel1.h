#pragma once

#include "features/query/ui/tfrbasefilter.h"
#include "features/rescards/ui/tfrproffilterrescard.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TKSCache;
class TNumEdit;
class TVLProfileEdit;
class TVlComboBox;

/// What the level-1 res card frame reads: the lists of its pick-lists and the login's agent limits.
struct ResCardQueryL1Sources
{
    /// The profile look-up module of the agent, client and vendor edits; not owned.
    TDMBaseLocalDatasnap *profileLookup = nullptr;
    const LookupList *resCycles = nullptr;
    const LookupList *resCardSources = nullptr;
    /// Region names (an empty first entry).
    const LookupList *regions = nullptr;
    /// The active res card groups.
    std::function<QStringList()> groups;
    /// Every destination, without duplicates.
    std::function<QStringList()> destinations;
    /// The user sees only his own res cards ...
    bool viewOwnResCardsOnly = false;
    /// ... unless he may see several agents'.
    bool multipleAgentsAllowed = true;
    qint64 singleAgentAllowedValue = 0;

    static ResCardQueryL1Sources fromCache(TKSCache &cache);
};

/**
 * The Level 1 tab of the res card manager: two criteria, each a field
 * chooser of thirteen res card fields and the one value control of the
 * chosen field (a text edit, a pick-list, an agent, client or vendor
 * profile edit, or a record-number range), with Refresh and Reset.
 *
 * A record-number range reports "from TAB CR to TAB"; profile edits report
 * the chosen profile's number.
 */
class TfrResCardQueryLevel1 : public TfrBaseFilterLevel1
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 10000;

    /// The chooser's items in their order.
    enum Field {
        fAgentName,
        fTripName,
        fStatus,
        fResCycle,
        fMarketingSource,
        fLocatorNo,
        fGroupName,
        fDestination,
        fRecordNumber,
        fTravelerName,
        fClient,
        fVendor,
        fRegion,
        FieldCount
    };
    /// The chooser's captions as shown.
    static QStringList FieldCaptions();
    /// The caption of one item.
    static QString FieldCaption(Field field);
    /// The Status pick-list: a blank, then the three states.
    static QStringList StatusItems();

    explicit TfrResCardQueryLevel1(QWidget *parent = nullptr);

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const ResCardQueryL1Sources &sources);
    const ResCardQueryL1Sources &Sources() const { return m_sources; }

    void DoOnCreateFrame() override;
    bool IsComponentValid(QObject *sender) override;
    void UpdateFilter(QObject *sender) override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void Translate() override;

    /// The agent edits are fixed to the login's own agent.
    bool AgentEditLocked() const;
    /// The profile edits of both rows (agents, clients, vendors).
    QList<TVLProfileEdit *> ProfileEdits() const;

    TVlComboBox *cbResField1 = nullptr;
    TVlComboBox *cbResFilter1 = nullptr;
    QLineEdit *edResFilter1 = nullptr;
    TVLProfileEdit *edAgent1 = nullptr;
    TNumEdit *neFrom1 = nullptr;
    TNumEdit *neTo1 = nullptr;
    QLabel *Label1 = nullptr;
    TVLProfileEdit *edClient1 = nullptr;
    TVLProfileEdit *edVendor1 = nullptr;

    TVlComboBox *cbResField2 = nullptr;
    TVlComboBox *cbResFilter2 = nullptr;
    QLineEdit *edResFilter2 = nullptr;
    TVLProfileEdit *edAgent2 = nullptr;
    TNumEdit *neFrom2 = nullptr;
    TNumEdit *neTo2 = nullptr;
    QLabel *Label2 = nullptr;
    TVLProfileEdit *edClient2 = nullptr;
    TVLProfileEdit *edVendor2 = nullptr;

    QPushButton *btnResRefresh = nullptr;
    QPushButton *btnResetFilters = nullptr;

signals:
    /// Enter in the typing edit of either list combo.
    void ListEnterPressed();

protected:
    struct Row
    {
        TVlComboBox *field = nullptr;
        TVlComboBox *filter = nullptr;
        QLineEdit *edit = nullptr;
        TVLProfileEdit *agent = nullptr;
        TNumEdit *from = nullptr;
        TNumEdit *to = nullptr;
        QLabel *toLabel = nullptr;
        TVLProfileEdit *client = nullptr;
        TVLProfileEdit *vendor = nullptr;
    };

    QString GetFieldName1() const override;
    QString GetFieldName2() const override;
    QString GetFieldValue1() const override;
    QString GetFieldValue2() const override;
    void ClearFrame() override;
    void ProcessMyLogin() override;
    void SetControlsReadOnly(bool readOnly) override;

    /// Shows the value control of the row's chosen field and hides the others.
    void ShowValueControl(const Row &row);
    QString RowValue(const Row &row) const;

private:
    void makeRow(Row &row, int number, QWidget *parent);
    void selectField(const Row &row, Field field);

    Row m_row1;
    Row m_row2;
    ResCardQueryL1Sources m_sources;
    bool m_sourcesSet = false;
};
