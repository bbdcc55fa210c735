#pragma once

#include "ui/tfmksbase.h"

#include <QHash>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TdmKSPLookupItemsClient;
namespace UserDefLists {
struct CategoryList;
}

/**
 * "User Defined Fields": the editor of the agency's pick lists kept as items
 * of a lookup category (the cache's lookup items module). Opened for one
 * list (SetUDDialogType with the list's number, as a clicked field label
 * asks) it hides the "Field" drop-down; opened for none the user picks the
 * list there. Add, Modify and Delete change the cached rows, "Allow Free
 * Flow" the list's flag; OK, or choosing another list, saves them and loads
 * the lists again. The lists of other kinds (groups, cities, city codes,
 * destinations, cards, more-field items, air meals, special dates) are not
 * edited here: Edits() tells.
 */
class TfmUserDefFields : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmUserDefFields(TdmKSPLookupItemsClient &items, QWidget *parent = nullptr);
    ~TfmUserDefFields() override;

    /// True when the editor keeps the list numbered `list`.
    static bool Edits(int list);

    QLabel *lbField = nullptr;
    QComboBox *cbFieldName = nullptr;
    QTableView *Grid = nullptr;
    QPushButton *sbAdd = nullptr;
    QPushButton *sbModify = nullptr;
    QPushButton *sbDelete = nullptr;
    QPushButton *bOk = nullptr;
    QCheckBox *chFreeFlow = nullptr;

    /// Selects the list numbered `list` (0: none, the "Field" drop-down chooses); raises for a list it does not keep.
    void SetUDDialogType(int list);
    int UDDialogType() const { return m_list; }
    bool OpenedFromQueryForm() const { return m_openedFromQueryForm; }
    void SetOpenedFromQueryForm(bool opened) { m_openedFromQueryForm = opened; }
    /// Runs after each save when the editor was not opened from a query form (the query screens rebuild their lists).
    void SetOnSavedOutsideQueryForms(std::function<void()> handler) { m_savedOutsideQueryForms = std::move(handler); }
    /// The caption of the list being edited; empty for none.
    QString CurrentField() const { return m_currentField; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void selectList(const QString &caption);
    void bindCategory(const UserDefLists::CategoryList &list);
    void bindNone();
    void updateButtons();
    /// The value column titled with the list's caption, the keys hidden.
    void showItemColumns();
    bool hasCategoryRow() const;
    void sbAddClick();
    void sbModifyClick();
    void sbDeleteClick();
    void chFreeFlowClick(bool checked);
    void bOkClick();
    void entry(bool isNew);
    /// Applies the pending rows and flag and loads the lists again; a refusal is shown and the rows stay pending.
    void save();

    TdmKSPLookupItemsClient &m_items;
    const UserDefLists::CategoryList *m_category = nullptr;
    std::function<void()> m_savedOutsideQueryForms;
    /// Which item columns showed before the editor hid all but the value, for other grids over the cache.
    QHash<QString, bool> m_shownBefore;
    QString m_currentField;
    int m_list = 0;
    bool m_isChanged = false;
    bool m_freeFlowChanged = false;
    bool m_openedFromQueryForm = false;
};
