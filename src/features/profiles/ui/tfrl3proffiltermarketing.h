#pragma once

#include "features/profiles/ui/marketingfilterpanel.h"
#include "features/query/ui/tfrbasel3filter.h"

/**
 * The Marketing tab of the level-3 profile filter: the agency's marketing
 * categories eight at a time (two rows of four), each a check list of its
 * codes, and the tree of the codes chosen so far. A grayed code is included
 * (the profile must carry it), a checked one excluded (it must not); a click
 * moves a code from unchecked to included, to excluded and back. The pop-up
 * menu sets or toggles every code of the list last clicked.
 */
class TfrL3ProfFilterMarketing : public TfrBaseL3Filter, public MarketingFilterPanel
{
    Q_OBJECT

public:
    static constexpr int GroupBase = 14000;

    explicit TfrL3ProfFilterMarketing(QWidget *parent = nullptr);
    ~TfrL3ProfFilterMarketing() override;

    /// Copies the cache's marketing codes and categories, then shows the first eight categories.
    void DoOnCreateFrame() override;
    void DoOnDestroyFrame() override;
    void Translate() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// The pop-up menu's actions on the check list last pressed.
    void ExcludeAll1Click();
    void ToggleAll1Click();

protected:
    void ClearFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
