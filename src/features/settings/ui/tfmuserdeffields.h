#pragma once

#include "features/settings/ui/userdefsources.h"
#include "ui/tfmksbase.h"

#include <QHash>
#include <QList>

#include <functional>

class DataSet;
class Field;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
namespace UserDefLists {
struct CategoryList;
struct GroupList;
}

/**
 * "User Defined Fields": the editor of the agency's pick lists: those kept
 * as items of a lookup category, the groups of each type and the special
 * date types. Opened for one list (SetUDDialogType with the list's number,
 * as a clicked field label asks) it hides the "Field" drop-down; opened for
 * none the user picks the list there. Add, Modify and Delete change the
 * cached rows, "Allow Free Flow" the list's flag; OK, or choosing another
 * list, saves them and loads the lists again. A save the server refuses is
 * shown and keeps the editor on its list with the rows pending; closing
 * without OK takes back what the editor changed in the cached lists, so no
 * later save elsewhere sends it. Edits() tells which lists it keeps.
 */
class TfmUserDefFields : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmUserDefFields(UserDefSources sources, QWidget *parent = nullptr);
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
    QCheckBox *chkViewActiveOnly = nullptr;

    int UDFFilter() const { return m_udfFilter; }
    /// Restricts the more-field items to the category numbered `category` (0: all); set it before the list.
    void SetUDFFilter(int category) { m_udfFilter = category; }
    /// Selects the list numbered `list` (0: none, the "Field" drop-down chooses); raises for a list it does not keep.
    void SetUDDialogType(int list);
    int UDDialogType() const { return m_list; }
    bool OpenedFromQueryForm() const { return m_openedFromQueryForm; }
    /// A save then leaves the query windows as they are (the one that opened the editor stays usable).
    void SetOpenedFromQueryForm(bool opened) { m_openedFromQueryForm = opened; }
    /// The caption of the list being edited; empty for none.
    QString CurrentField() const { return m_currentField; }

    /// Closing without OK: what the editor changed in the cached lists is taken back.
    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Kind { None, Category, Group, SpecialDate, CityStateZip, Card, AirMeal, Destination, CityCode, MoreFieldItem, ResCardMoreFieldItem };
    /// Where the profile or the res card more-field items keep their categories.
    struct MoreFieldSide
    {
        DataSet *categories;
        QString number; ///< the categories' number column
        QString link;   ///< the items' category column
        std::function<void()> insert;
    };
    MoreFieldSide moreFieldSide() const;
    void bindMoreFieldItems(DataSet &rows);

    void fieldChosen(const QString &caption);
    /// Saves the current list, then binds the list captioned `caption`; false when the save failed.
    bool selectList(const QString &caption);
    void bind();
    void bindCategory();
    void bindGroup();
    void bindSpecialDates();
    void bindOwnTable(int list);
    /// The free-flow flag of lookup category `category` for a list with a table of its own.
    void bindCategoryFlag(qint64 category);
    void filterGroups();
    /// Shows only `columns` of `rows` (name and title), remembering how the cache's fields were for later.
    void showColumns(DataSet &rows, const QList<QPair<QString, QString>> &columns);
    void restoreColumns();
    void replaceGrid(DataSet &rows);
    /// Reads the rows again into the grid, its columns as wide as their values.
    void refreshGrid();
    QTableView *makeGrid(DataSet &rows, QWidget *parent);
    void updateButtons();
    bool hasRows() const;
    void sbAddClick();
    void sbModifyClick();
    void sbDeleteClick();
    void chFreeFlowClick(bool checked);
    void chkViewActiveOnlyClick();
    void bOkClick();
    void entry(bool isNew);
    void categoryEntry(bool isNew);
    void groupEntry(bool isNew);
    void specialDateEntry(bool isNew);
    void cityStateZipEntry(bool isNew);
    void cardEntry(bool isNew);
    void airMealEntry(bool isNew);
    void destinationEntry(bool isNew);
    void cityCodeEntry(bool isNew);
    void moreFieldEntry(bool isNew);
    /// Shows `column` of `rows` through `text` while the editor lives.
    void showTextOf(DataSet &rows, const QString &column, std::function<QString(const Field &)> text);
    /// Remembers where `rows` stood before the editor's first change to it, for cancelPending().
    void touch(DataSet &rows);
    void cancelPending();
    /// Applies the pending rows and flag and loads the lists again; a refusal is shown and the rows stay pending.
    bool save();
    void applyRows();
    void applyOwnTable(const std::function<void()> &apply, const std::function<void()> &reload);

    UserDefSources m_sources;
    QVBoxLayout *m_gridBox = nullptr;
    Kind m_kind = Kind::None;
    const UserDefLists::CategoryList *m_category = nullptr;
    const UserDefLists::GroupList *m_group = nullptr;
    DataSet *m_rows = nullptr;
    DataSet *m_flagRows = nullptr;
    /// The save point of each cached dataset the editor changed since the last save.
    QHash<DataSet *, int> m_touched;
    /// How each field the editor showed or titled was before, per dataset, for the other readers of the cache.
    QHash<DataSet *, QHash<QString, QPair<bool, QString>>> m_columnsBefore;
    /// The fields shown through a text of the editor's, given back their own at the end.
    QList<QPair<DataSet *, QString>> m_textShown;
    /// The order of each dataset's fields before the editor put a list's columns first.
    QHash<DataSet *, QStringList> m_orderBefore;
    QString m_currentField;
    int m_list = 0;
    int m_udfFilter = 0;
    bool m_isChanged = false;
    bool m_freeFlowChanged = false;
    bool m_openedFromQueryForm = false;
};
