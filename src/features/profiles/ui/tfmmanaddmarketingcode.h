#pragma once

#include "ui/tfmksbase.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TMarkCatList;
class TMarketingList;
class TOPDBGrid;
class TdmProfileClient;

/**
 * "Add Marketing Code": a tree of the agency's marketing codes under their
 * categories; checking a code (and confirming) adds it to every profile
 * marked in the manager's result grid and reports how many profiles
 * received it.
 */
class TfmManAddMarketingCode : public TfmKSBase
{
    Q_OBJECT

public:
    /// Makes the profile editing model the codes are added with.
    using ProfileModuleFactory = std::function<std::unique_ptr<TdmProfileClient>()>;

    explicit TfmManAddMarketingCode(ProfileModuleFactory makeProfileModule, QWidget *parent = nullptr);

    /// The result grid whose marked rows are the target profiles.
    void SetCurrentGrid(TOPDBGrid *grid) { m_currentGrid = grid; }

    /// One top node per category (in the order the codes bring them), the codes under it; the cache's lists on show.
    void FillMarketingTree(const TMarketingList &codes, TMarkCatList &categories);
    /// Adds the code to the grid's marked profiles and reports the count; throws when a save fails.
    void AddCodeToMarkedProfiles(qint64 codeId, const QString &codeText);

    QLabel *Label1 = nullptr;
    QTreeWidget *tvMarketing = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tvMarketingStateChange(QTreeWidgetItem *item);
    QList<qint64> markedProfileNos() const;

    ProfileModuleFactory m_makeProfileModule;
    TOPDBGrid *m_currentGrid = nullptr;
};
