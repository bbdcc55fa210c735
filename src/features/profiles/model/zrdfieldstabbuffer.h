#pragma once

#include "features/query/model/tabbuffer.h"
#include "features/query/model/fieldoperation.h"

#include <array>

/**
 * The profile filter's back-office fields: an operator and a text for each
 * of six profile text columns (business affiliation, other, notes,
 * additional notes, statement remarks, travel preference).
 */
class TZRDFieldsTabBuffer2 : public TManagerTabBuffer
{
public:
    enum Column { BusAffil, Other, Notes, AddlNotes, StmtRemarks, TravelPref, ColumnCount };

    explicit TZRDFieldsTabBuffer2(TManagerQueryBuffer *owner);

    struct Criterion
    {
        TFieldOperation op = foNoOp;
        QString text;
    };
    std::array<Criterion, ColumnCount> fields;

    KV_MANAGER_TAB_CONTRACT(TZRDFieldsTabBuffer2, 19000);
};
