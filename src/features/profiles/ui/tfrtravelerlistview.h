#pragma once

#include "ui/tfrlistview.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class TPassengerInfo;
class TdmProfileClient;
class TdmTravelerClone;
class TfmTravelerDSP;

/**
 * Base of the list tabs of the traveler window: Add, Modify and Delete
 * buttons beside the list, an optional filter group above it, and the
 * traveler window's data and refresh calls. After every add, modify, delete
 * or move, and before a filter is applied again, the window's traveler
 * cursor is put back on the traveler being edited.
 */
class TfrTravelerListView : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrTravelerListView(QWidget *parent = nullptr);

    QGroupBox *rgFilterBox = nullptr;
    QButtonGroup *rgFilter = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;

    /// The traveler window owning the frame; nullptr when another window hosts it.
    TfmTravelerDSP *TravelerForm() const;
    /// The profile's client module behind the traveler window; nullptr when not hosted by one.
    TdmProfileClient *ProfileData() const;
    TdmTravelerClone *dmTravelerClone() const;

    /// Fills the filter group in `columns` columns (the first choice checked) and shows it.
    void SetFilterChoices(const QStringList &choices, int columns = 3);

    std::unique_ptr<TPassengerInfo> GetPassengerInfo() const;
    void DupeSearchCriteriaChanged();
    void RefreshCommHeader();
    void RefreshExpireImage();
    qint64 GetParentRecordNo() const;
    qint64 GetTravelerRecordNo() const;

    void SetAddEnabled(bool value) override;
    void SetModifyEnabled(bool value) override;
    void SetDeleteEnabled(bool value) override;
    QWidget *GetOwnerForm(QWidget *sender) override;
    void BeforeRefreshFilter() override;
    bool GetSyncCopyCanMakeChanges() override { return true; }

protected:
    void SetControlsReadOnly(bool readOnly) override;
    /// Runs a record step, then puts the traveler window's cursor back on its traveler.
    bool afterStep(bool result);
    void scrollToTraveler();
};
