#pragma once

#include "data/dataset/bookmark.h"

class DataSet;

/// A dataset cursor's bookmarks: marking the current row, checking a mark and going back to it.
class DataSetBookmarks
{
public:
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark) const;
    /// Raises DataSetError "Record not found" when the bookmark is not valid here.
    void gotoBookmark(const Bookmark &bookmark);
    /// -1, 0 or 1 by the rows' order in this cursor; a null bookmark sorts first.
    int compareBookmarks(const Bookmark &left, const Bookmark &right) const;

protected:
    DataSetBookmarks() = default;
    ~DataSetBookmarks() = default;
    DataSetBookmarks(const DataSetBookmarks &) = delete;
    DataSetBookmarks &operator=(const DataSetBookmarks &) = delete;

private:
    DataSet &cursor();
    const DataSet &cursor() const;
};
