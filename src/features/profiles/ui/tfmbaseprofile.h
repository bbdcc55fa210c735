#pragma once

#include "features/profiles/client/profileformhost.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/attachmentwatchingwindow.h"
#include "ui/tfmbasetransactionrecord.h"

#include <QSet>

#include <functional>

#include <memory>

class ProfileClientServices;
class ProfileXmlExporter;
class TDMAppServerClient;
class TKSEnvironment;
class TKSGlobalSettings;
class TdmProfileClient;

/// What a profile form works with; the program fills it from its cache after login.
struct ProfileFormContext
{
    TDMAppServerClient *connection = nullptr;
    TLoginSecurity *login = nullptr;
    TKSGlobalSettings *globalSettings = nullptr;
    const TKSEnvironment *environment = nullptr;
    ProfileClientServices *services = nullptr;
    /// nullptr: the registered exporter (none registered: an export that is due warns).
    ProfileXmlExporter *xmlExporter = nullptr;
    QString databasePath;
    QString documentsFolder;
    /// The agency's rule that an interface ID is unique among profiles (unset: a duplicate is only asked about).
    std::function<bool()> uniqueInterfaceIDRequired;
};

/**
 * Base of the two forms that edit a client profile (the full profile window
 * and the quick entry): owns the profile's client module, knows the profile
 * type and the tabs the user may see for it, and saves a profile in one fixed
 * sequence: every check first (the first failing one stops the save and
 * nothing is written), then every write step into the profile's datasets,
 * then one apply of the whole profile. The forms supply the steps.
 */
class TfmBaseProfile : public TfmBaseTransactionRecord, public AttachmentWatchingWindow, public ProfileFormView
{
    Q_OBJECT

public:
    enum class ProfilePart { Profile, Address, Communication };

    explicit TfmBaseProfile(const ProfileFormContext &context, QMdiArea *mdiArea = nullptr,
                            QMenu *windowsMenu = nullptr, QWidget *parent = nullptr);
    ~TfmBaseProfile() override;

    const ProfileFormContext &Context() const { return m_context; }
    QString ProfileType() const { return m_profileType; }
    TdmProfileClient *dmProfile() const { return m_dmProfile.get(); }
    Shown ShownProfile() const override;
    ProfileTabTypes ProfileTabs() const { return m_profileTabs; }
    bool PassRecordChanged() const { return m_passRecordChanged; }
    QString GotoFormAfterClose() const { return m_gotoFormAfterClose; }
    void SetGotoFormAfterClose(const QString &form) { m_gotoFormAfterClose = form; }
    qint64 GotoRecordNoAfterClose() const { return m_gotoRecordNoAfterClose; }
    void SetGotoRecordNoAfterClose(qint64 recNo) { m_gotoRecordNoAfterClose = recNo; }
    QSet<ProfilePart> WhatChanged;

    /// "S" (a service provider) is stored as "V"; every other code unchanged.
    static QString StoredProfileType(const QString &type);
    /// The message for an interface ID that another profile of the type uses.
    static void DuplicateInterfaceIDMessage(const QString &profileType, const QString &interfaceID, QString &msg);

    /// Starts and posts a new profile of the form's type when none is loaded.
    void EnsureNewProfile();
    /// A first address serving the first three address types.
    void AddDefaultAddress();

    /// Creates the form for a new profile of `profType`.
    template<typename Form, typename... Args>
    static Form *NewProfile(const ProfileFormContext &context, const QString &profType, Args &&...args)
    {
        auto *form = new Form(context, std::forward<Args>(args)...);
        form->prepareNew(profType);
        return form;
    }

    virtual void SetProfileType(const QString &value);
    virtual bool CanApplyProfileTabs(const QString &profType);
    virtual void SetdmProfile(std::unique_ptr<TdmProfileClient> client);
    /// The save of both profile forms; false when a check stopped it.
    virtual bool SaveProfile();
    virtual void ProfileTabsChanged() {}
    virtual void SetProfileTabs(ProfileTabTypes value) { m_profileTabs = value; }
    virtual void DoProfileTypeChanged() = 0;
    virtual void SetIndividualTabs();
    virtual void SetCommercialTabs();
    virtual void SetVendorTabs();
    virtual void SetServiceProviderTabs();
    virtual void SetAgentTabs();
    virtual void SetOtherTabs();
    virtual void UpdateCaption() = 0;
    virtual void SaveGeneralInfo() = 0;
    virtual void SaveCurrentAddress() = 0;
    virtual void SaveSpecialDates() = 0;
    virtual void SaveVendorInfo() = 0;
    virtual void SaveMarketing() = 0;
    virtual void SaveMoreFields() = 0;
    virtual void SaveAttachments() = 0;
    virtual void SaveNewTravelers() = 0;
    virtual bool CheckTravelerWindows(int profType) = 0;
    virtual bool CheckMandatoryMarketing(int profType) = 0;
    virtual bool CheckMandatoryMoreFields(int profType) = 0;
    virtual bool CheckPrimaryAddress(int profType) = 0;
    virtual bool CheckXMLExportFolder(int profType) = 0;
    virtual bool CheckMandatoryGeneral(int profType) = 0;
    virtual bool CheckMandatoryCommunications(int profType) = 0;
    virtual bool CheckMandatoryRemarks(int profType) = 0;
    virtual bool CheckMandatoryAgencyRemarks(int profType) = 0;
    virtual bool CheckPrimaryAgent(int profType) = 0;
    virtual bool CheckInterfaceID(int profType) = 0;
    virtual void PrepareNewProfile() = 0;
    virtual void SetDefaultPrimaryAgent(const QString &profType) = 0;
    virtual void PrepareProfileDataSet(qint64 profRecNo);
    virtual void LoadPreviewPanel() {}
    void CheckAttachmentsChanged() override {}
    virtual void InternalRefreshActivities() {}

protected:
    bool GetIsNewRecord() const override { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) override { m_isNewRecord = isNew; }
    qint64 GetRecordNo() const override;
    void SetRecordNo(qint64) override {}
    void DoAssignControlValues() override {}
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return 57; }
    bool DoSaveRecord() override;
    void DoAssignFieldValues() override;
    void FormClose() override;

private:
    void prepareNew(const QString &profType);
    void exportProfile();

    ProfileFormContext m_context;
    QString m_profileType;
    QString m_gotoFormAfterClose;
    qint64 m_gotoRecordNoAfterClose = 0;
    bool m_passRecordChanged = false;
    bool m_isNewRecord = true;
    std::unique_ptr<TdmProfileClient> m_dmProfile;
    ProfileTabTypes m_profileTabs;
};
