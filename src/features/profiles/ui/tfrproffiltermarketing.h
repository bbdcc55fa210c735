#pragma once

#include "features/profiles/ui/marketingfilterpanel.h"
#include "features/query/ui/tfrbasefilter.h"

/**
 * The Marketing tab of the level-2 profile filter: the agency's marketing
 * categories eight at a time (two rows of four), each a check list of its
 * codes, and the tree of the codes chosen so far. A checked code must be on
 * the profile, a grayed one must not; a click moves a code from unchecked to
 * checked, to grayed and back to unchecked. All rows have CONTROL id 4001.
 */
class TfrProfFilterMarketing : public TfrBaseFilter, public MarketingFilterPanel
{
    Q_OBJECT

public:
    explicit TfrProfFilterMarketing(QWidget *parent = nullptr);
    ~TfrProfFilterMarketing() override;

    /// Copies the cache's marketing codes and categories, then shows the first eight categories.
    void DoOnCreateFrame() override;
    void DoOnDestroyFrame() override;
    void Translate() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// The pop-up menu's action on the check list last pressed.
    void InvertAll1Click();

protected:
    void ClearFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
