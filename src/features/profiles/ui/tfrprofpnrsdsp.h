#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"

#include <functional>

class QPushButton;

/// Whose PNR entries the entry dialog edits.
enum class TPNREntryLevelType { pnrProfile, pnrTraveler, pnrAgent, pnrUser, pnrBranch };

/// The PNR entry dialog as the tab calls it: (dataset, record number, level, read-only, new) -> saved.
using PnrEntryEditor = std::function<bool(DataSet &entries, qint64 recNo, TPNREntryLevelType level, bool readOnly,
                                          bool isNew)>;

/// The display name of a stored GDS name: "Vivaru Whiz" shows as "Vivaru", every other name unchanged.
QString StoredCrsDisplayName(const QString &stored);

/// The PNR tab: the profile's PNR entries; Add and Modify wait for the entry dialog to be registered.
class TfrProfPnrsDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfPnrsDSP(QWidget *parent = nullptr);

    /// The program's entry dialog; without one Add and Modify stay disabled.
    static void SetEntryEditor(PnrEntryEditor editor);


    /// Agent level on an agent profile, profile level on every other.
    TPNREntryLevelType EntryLevel() const;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool CanAdd() override;
    bool CanModify() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
};
