#pragma once

#include "features/query/model/tabbuffer.h"
#include "features/query/model/fieldoperation.h"

#include <QList>

/// A user-defined field category as the login lists it.
struct MoreFieldCategory
{
    QString name;
    /// Bit 0: offered for profiles.
    int access = 0;
};

/**
 * The profile filter's more fields: one operator and one value for each
 * more-field category offered for profiles, in the login's category order.
 * Row i is category number i + 1 in PROFMOREFIELD.
 */
class TMoreFieldTabBuffer2 : public TManagerTabBuffer
{
public:
    explicit TMoreFieldTabBuffer2(TManagerQueryBuffer *owner);

    struct Row
    {
        QString caption;
        TFieldOperation op = foNoOp;
        QString text;
    };
    QList<Row> rows;

    /// The login's categories; the rows are rebuilt from them.
    void SetCategories(const QList<MoreFieldCategory> &categories);

    KV_MANAGER_TAB_CONTRACT(TMoreFieldTabBuffer2, 15000);

private:
    QList<MoreFieldCategory> m_categories;
};
