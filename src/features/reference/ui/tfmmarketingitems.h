#pragma once

#include "ui/tfmbaselookup.h"

class DataSet;
class QPushButton;
class TdmMarketingCategoriesClient;
class TdmMarketingCodesClient;

/**
 * "Marketing Codes": the marketing codes of every category, in the
 * categories' order and each category's code order, edited in the
 * "Marketing Code" dialog. A new code sorts last in its category. "Up" and
 * "Down" swap a code's place with its neighbour's, across a category
 * boundary too (after a question: both codes change category); "sort" puts
 * one category's codes in alphabetical order on the sort numbers they have.
 * Changing or deleting a code that profiles use asks with their number. The
 * window reopens where and as large as it was last closed.
 */
class TfmMarketingItems : public TfmBaseLookup
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmMarketingCodesClient *codes = nullptr;
        TdmMarketingCategoriesClient *categories = nullptr;
        /// Where the window's place and size are kept; empty: not kept.
        QString formStateKey;
        bool syncCopy = false;
    };

    explicit TfmMarketingItems(const Sources &sources, QWidget *parent = nullptr);
    ~TfmMarketingItems() override;

    QPushButton *btnUp() const { return m_up; }
    QPushButton *btnDown() const { return m_down; }
    QPushButton *btnSort() const { return m_sort; }

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;
    QString GetFormStateRegKey() override { return m_sources.formStateKey; }
    void showEvent(QShowEvent *event) override;

private:
    DataSet &codes() const;
    QString categoryName(qint64 category) const;
    /// "<n> Profiles have marketing code [<category>/<code>].", a line break and `question`.
    QString usedByProfilesText(qint64 count, const QString &question) const;
    void setUpColumns();
    void move(bool up);
    void sortCategory();

    Sources m_sources;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_sort = nullptr;
};
