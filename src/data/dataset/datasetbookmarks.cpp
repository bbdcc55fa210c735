/*
 * Marks a row by table id, slot and generation instead of by position, and looks the position up
 * in the view whenever it is needed. Going to a mark and comparing two marks both rest on
 * bookmarkValid().
 */
#include "data/dataset/datasetbookmarks.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/table.h"

#include <QCoreApplication>

DataSet &DataSetBookmarks::cursor()
{
    return static_cast<DataSet &>(*this);
}

const DataSet &DataSetBookmarks::cursor() const
{
    return static_cast<const DataSet &>(*this);
}

Bookmark DataSetBookmarks::bookmark() const
{
    const DataSet &self = cursor();
    Bookmark mark;
    // In Insert state, or without a current row, the mark stays null.
    if (self.isActive() && self.m_state != DataSetState::Insert && self.m_pos >= 0) {
        mark.m_table = self.m_table->id();
        mark.m_slot = self.m_slot;
        mark.m_generation = self.m_generation;
    }
    return mark;
}

bool DataSetBookmarks::bookmarkValid(const Bookmark &bookmark) const
{
    const DataSet &self = cursor();
    if (!self.isActive() || bookmark.isNull() || !self.m_table || bookmark.m_table != self.m_table->id())
        return false;
    if (!self.rowExists(bookmark.m_slot, bookmark.m_generation))
        return false;
    // A row that exists but is not in this cursor's view does not count as valid.
    return self.m_view.indexOf(bookmark.m_slot) >= 0;
}

void DataSetBookmarks::gotoBookmark(const Bookmark &bookmark)
{
    DataSet &self = cursor();
    self.checkBrowseMode();
    const DataSet::ScrollScope scroll(self, self);
    // Tested after checkBrowseMode(), so the view is judged as that call leaves it.
    if (!bookmarkValid(bookmark))
        throw DataSetError(QCoreApplication::translate("DataSet", "Record not found"));
    self.moveTo(self.m_view.indexOf(bookmark.m_slot), false, false);
}

int DataSetBookmarks::compareBookmarks(const Bookmark &left, const Bookmark &right) const
{
    if (left == right)
        return 0;
    if (left.isNull() || right.isNull())
        return left.isNull() ? -1 : 1;
    const DataSet &self = cursor();
    // An invalid mark gets -1 and sorts before row 0: valid position 3 against an invalid mark
    // gives 1, and two different invalid marks give 0.
    const int a = bookmarkValid(left) ? self.m_view.indexOf(left.m_slot) : -1;
    const int b = bookmarkValid(right) ? self.m_view.indexOf(right.m_slot) : -1;
    return a < b ? -1 : (a > b ? 1 : 0);
}
