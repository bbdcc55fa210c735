#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;
class TdmSelectProfileClient;

/// The picker list of the providers tab: every vendor, service-provider-only ones included.
class TfrProviders : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProviders(QWidget *parent = nullptr);
    ~TfrProviders() override;

    DataSet *GetDataSet() override;
    void ItemSelected(int row, bool selected) override;
    bool DoModifyRecord() override;

private:
    std::unique_ptr<TdmSelectProfileClient> m_dm;
};

/// Opens a profile in the program's profile window; a program registers it.
using ProviderProfileOpener = std::function<void(qint64 profileNo)>;

/// The Providers tab of a vendor profile: the service providers it names.
class TfrProfProvidersDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfProvidersDSP(QWidget *parent = nullptr);

    /// The program's way of showing a profile; "Go to Provider Profile" stays disabled without one.
    static void SetProfileOpener(ProviderProfileOpener opener);

    QToolButton *btnProvProfile = nullptr;
    QAction *miGotoProviderProfile = nullptr;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void SetModifyEnabled(bool value) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    void btnProvProfileClick();

private:
    bool pickProvider(bool replace);
};
