#pragma once

#include <functional>

class QCheckBox;
class QWidget;
class THyperControler;
class TMoreFieldItemsList;
class TRescardMoreFieldsCats;
class TResMoreFieldsBox;

/**
 * The rows of the res card's and the reservation's More Fields tabs: one row
 * per active res card category the login may read, with its value, its
 * "Print On Invoice" box and its pick list. A row of a category the login
 * may not write is disabled. A caption click opens the application's list
 * editor (unless the login may not edit the lists) and its closing reloads
 * that row's pick list.
 */
class ResCardMoreFieldRows
{
public:
    /// How a caption is numbered: by the category's own number, or by its place in the whole list
    /// (so hidden categories keep the numbers of those after them).
    enum class Numbering { CategoryNo, PlaceInList };

    using CategoriesSource = std::function<const TRescardMoreFieldsCats *()>;
    using PickListsSource = std::function<const TMoreFieldItemsList *()>;

    /// Makes the box filling `frame` and the controller of its captions.
    ResCardMoreFieldRows(QWidget *frame, CategoriesSource categories, PickListsSource pickLists);

    TResMoreFieldsBox *Box() const { return m_box; }
    THyperControler *Controler() const { return m_controler; }

    /// Adds the rows; `onEdited` runs when the user changes a value or a print box.
    void Build(Numbering numbering, const std::function<void()> &onEdited);
    /// The list editor closed: the row of `catNo` gets the category's current pick list.
    void ReloadPickList(int catNo);
    /// The print box of `catNo`; nullptr when it has no row.
    QCheckBox *CheckOf(int catNo) const;

private:
    TResMoreFieldsBox *m_box;
    THyperControler *m_controler;
    CategoriesSource m_categories;
    PickListsSource m_pickLists;
};
