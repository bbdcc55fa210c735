#pragma once

#include "features/query/ui/tfrbasefilter.h"

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class TMarkRzCheckListBox;
class TMarketingList;

/**
 * The Marketing tab of the level-2 profile filter: the agency's marketing
 * categories eight at a time, each a check list of its codes (checked: the
 * profile must carry the code; grayed: it must not), and the tree of the
 * codes chosen so far. CONTROL id 4001.
 */
class TfrProfFilterMarketing : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrProfFilterMarketing(QWidget *parent = nullptr);
    ~TfrProfFilterMarketing() override;

    void DoOnCreateFrame() override;
    void DoOnDestroyFrame() override;
    void Translate() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    QWidget *pnMarketing;
    QPushButton *btnUp;
    QPushButton *btnDown;
    QTreeWidget *tvMarketing;
    std::array<QLabel *, 8> lbMarketing{};
    std::array<TMarkRzCheckListBox *, 8> cbMarketing{};

protected:
    void ClearFrame() override;

private:
    std::unique_ptr<TMarketingList> m_marketingList;
};
