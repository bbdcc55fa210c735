#include "features/reference/ui/categoryformattypes.h"

#include "features/query/model/morefieldlistfuncs.h"

#include <QComboBox>

namespace CategoryFormatTypes {

void Fill(QComboBox *list)
{
    list->clear();
    for (int type = 1; type <= 4; ++type)
        list->addItem(MoreFieldFormatTypeName(type), type);
}

void Select(QComboBox *list, int formatType)
{
    list->setCurrentIndex(list->findData(formatType));
}

int Selected(const QComboBox *list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

} // namespace CategoryFormatTypes
