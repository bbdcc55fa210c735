#pragma once

#include "features/admin/client/globalmodifycollists.h"
#include "features/admin/client/recordvalues.h"

#include <QWidget>

#include <functional>
#include <memory>

class GlobalModifyPageHost;
class GlobalModifyRunPanel;
class LookupList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TDMBaseLocalDatasnap;
class TdmRescardClient;
class TIBBranchComboBox;
class TVLProfileEdit;
class TVlComboBox;

/**
 * The "Res Card" page: one res card column, a value in the editor the
 * column's position calls for, and a run that loads, changes and saves each
 * res card of the chosen rows on its own. A res card whose save fails is
 * skipped and the run goes on.
 */
class GlobalModifyResCardPage : public QWidget
{
    Q_OBJECT

public:
    struct Sources
    {
        /// A res card editing model on the program's connection.
        std::function<std::unique_ptr<TdmRescardClient>()> newResCardModule;
        QStringList resCycles;
        QStringList marketingSources;
        QStringList groups;
        QStringList destinations;
        /// The regions: number and name.
        QList<std::pair<qint64, QString>> regions;
        /// The branches the user may use (not owned; may be null).
        const LookupList *branchBuffer = nullptr;
        /// The profile look-up the create agent is searched in (not owned; may be null).
        TDMBaseLocalDatasnap *agentLookup = nullptr;
    };

    GlobalModifyResCardPage(GlobalModifyPageHost &host, Sources sources, QWidget *parent = nullptr);
    ~GlobalModifyResCardPage() override;

    QGroupBox *GroupBox2 = nullptr;
    QComboBox *cbResCardFunc = nullptr;
    QComboBox *cbResCardFieldToModify = nullptr;
    QLabel *lbResCardSetValue = nullptr;
    TVlComboBox *cbRescardValue = nullptr;
    QLineEdit *edRescardValue = nullptr;
    TVLProfileEdit *edResCardAgent = nullptr;
    TIBBranchComboBox *cbResCardBranch = nullptr;
    GlobalModifyRunPanel *pnResults4 = nullptr;

private:
    /// The chosen column's position in the res card list; -1 for none.
    int position() const;
    void prepareResCardEditor();
    bool validateResCardValue();
    /// The value the run writes for the chosen column; empty when nothing is to be written.
    RecordValues recordedValues() const;
    void btnDoResCardModify1Click();

    GlobalModifyPageHost &m_host;
    Sources m_sources;
    TGlobalModResCardColList m_columns;
    std::unique_ptr<TdmRescardClient> m_rescard;
};
