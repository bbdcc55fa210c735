#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"

#include <functional>

class ProfileFormHost;
class QAction;
class QButtonGroup;
class TKSCache;
class TdmProfileMandatoryClient;

/// "FAX", "Phone", "E-mail", "Web Site" or the social medium of a communication; empty for no type.
QString CommTypeText(const QVariant &commType, const QVariant &socialMediaSubType);

/// Shows the Travelers tab, selects the traveler and opens its communication (the traveler editor's entry).
using TravelerCommOpener = std::function<void(ProfileFormHost *host, qint64 passNo, qint64 commNo)>;

/**
 * The Communications tab of a profile: the profile's phone, FAX, e-mail, web
 * and social media entries with those of its travelers, by type. The
 * profile's own entries are added, edited and ordered here; a traveler's
 * entry is edited from the Travelers tab. Before the profile is saved it
 * checks the primary entries the profile type's rules ask for.
 */
class TfrProfCommunications : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfCommunications(QWidget *parent = nullptr);

    /// Without an opener a traveler's entry cannot be modified from this tab.
    static void SetTravelerCommOpener(TravelerCommOpener opener);
    void SetMandatoryRules(TdmProfileMandatoryClient *rules) { m_rules = rules; }

    QButtonGroup *rgFilters = nullptr;
    QAction *miCommDiv = nullptr;
    QAction *miCopyCommValue = nullptr;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void AdjustColumns() override;
    void GetFilterText(QString &text) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool CanModify() override;
    bool CanDelete() override;
    bool CanMoveUp() override;
    bool CanMoveDown() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    bool DoMoveRecord(bool up) override;

    /**
     * The profile type's rules for the primary phone, FAX, e-mail and web site
     * (`profType` a TProfType number; 0 the form's type). A primary entry of
     * the profile or of its primary traveler counts. False stops the save.
     */
    bool ProcessMandatoryFields(int profType = 0);
    /// Tells the profile form that its communications changed, once this tab changed them.
    void CommunicationIsWhatChanged();
    /// Prepares the popup: the copy item with the selected row's type.
    void pmListViewPopup();
    void miCopyCommValueClick();

private:
    bool selectedRowIsTravelers();
    bool selectedRowIsProfiles();
    void afterChange();
    void activateTab();

    TdmProfileMandatoryClient *m_rules = nullptr;
};

/// Registers the Communications tab and the settings of the communication dialog.
void RegisterCommunicationsTab(TKSCache &cache);
