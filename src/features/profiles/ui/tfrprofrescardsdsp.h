#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"
#include "util/lookuplist.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QPushButton;
class TLoginSecurity;
class TKSGlobalSettings;

/// Opens res card `rescardNo` in the program's res card window; a program registers it.
using RescardOpener = std::function<void(qint64 rescardNo)>;
/**
 * Creates a res card for the profile of `profileWindow` in the program's res card window, a copy of
 * `copyFromRescardNo` when that is 0 or more; a program registers it.
 */
using RescardCreator = std::function<void(QWidget *profileWindow, qint64 copyFromRescardNo)>;
/// Deletes res card `rescardNo` through the res card module; raises the server's refusal.
using RescardDeleter = std::function<void(qint64 rescardNo)>;

/// The Res Cards tab: the profile's res cards with a status filter, open, add, delete, copy and paste.
class TfrProfResCardsDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfResCardsDSP(QWidget *parent = nullptr);
    ~TfrProfResCardsDSP() override;

    /**
     * Replaces the res card windows' opener (RescardFormOpener); empty restores it. Without either,
     * Modify stays disabled.
     */
    static void SetRescardOpener(RescardOpener opener);
    static const RescardOpener &GetRescardOpener();
    /// Replaces the res card windows' new res card (empty restores it); without either, Add stays disabled.
    static void SetRescardCreator(RescardCreator creator);
    static const RescardCreator &GetRescardCreator();
    /// Replaces the delete through the res card client module (nullptr restores it).
    static void SetRescardDeleter(RescardDeleter deleter);

    QButtonGroup *rgFilters = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnPaste = nullptr;
    QPushButton *btnRefresh = nullptr;
    QAction *miRefresh = nullptr;
    QAction *miCopy = nullptr;
    QAction *miPaste = nullptr;

    /// Per res card number, its destinations joined by "/".
    const LookupList &DestinationList() const { return m_destinationList; }

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetDefaultSortField(QString &fieldName) override;
    void GetFilterText(QString &text) override;
    void GetFieldText(int columnIndex, QString &text) override;
    void LoadFrameFromData() override;
    bool CanAdd() override;
    bool CanModify() override;
    bool CanDelete() override;
    void ItemSelected(int row, bool selected) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

    void RefreshDataset();
    void btnCopyClick();
    void btnPasteClick();

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void ClearFrame() override;

private:
    TLoginSecurity *login() const;
    TKSGlobalSettings *settings() const;
    void buildDestinations();
    bool profileUnsaved();
    void setPasteEnabled();
    void setCopyEnabled(bool allowed);

    LookupList m_destinationList;
    /// The destinations of the list's current res card.
};
