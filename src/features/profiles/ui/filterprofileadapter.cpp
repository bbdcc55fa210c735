#include "features/profiles/ui/filterprofileadapter.h"

#include "ui/tvlprofileedit.h"
#include "features/query/client/bufferobjs.h"

namespace FilterValueAdapters {

void GetControlValues(TRecordNoObj &obj, TVLProfileEdit &edit)
{
    const qint64 profileNo = edit.ProfileNo();
    if (profileNo != 0) {
        obj.SetRecordNo(profileNo);
        obj.SetText(edit.text());
    } else {
        obj.Reset();
    }
}

void SetControlValues(const TRecordNoObj &obj, TVLProfileEdit &edit)
{
    edit.SetProfileNo(obj.RecordNo());
}

} // namespace FilterValueAdapters
