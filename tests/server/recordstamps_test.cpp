/*
 * Checks which stamp values are produced for a row that is inserted, modified or deleted. The
 * columns are found by the stamp role in their table declaration and come back in declaration
 * order; an insert yields all four stamps, a modify the two modification stamps and a delete none.
 */
#include "server/recordstamps.h"

#include "data/tabledeclaration.h"

#include <gtest/gtest.h>

namespace {

constexpr ColumnDecl StampedColumns[] = {
    Col::key("RowNo"),
    Col::text("Name", 40),
    Col::text("ModifyBy", 5).stampOf(StampRole::ModifiedBy),
    Col::dateTime("ModifyDateTime").stampOf(StampRole::ModifiedAt),
    Col::dateTime("CreationDate").stampOf(StampRole::CreatedAt),
    Col::text("CreateBy", 20).stampOf(StampRole::CreatedBy),
};
constexpr TableDecl Stamped{"Stamped", StampedColumns};

QStringList columnsOf(const std::vector<RecordStamps::Written> &written)
{
    QStringList columns;
    for (const RecordStamps::Written &stamp : written)
        columns << stamp.column;
    return columns;
}

} // namespace

// The stamps of a row a statement writes: the same values a dataset's row gets, without the dataset.
TEST(RecordStampsTest, ARowWrittenByAStatementGetsTheStampsOfItsKindOfSave)
{
    // Nine characters: too long for ModifyBy, which holds 5, but within the 20 of CreateBy, so one
    // name shows both the cut and the uncut case.
    const RecordStamps stamps(QStringLiteral("IMPORTXML"));
    const std::vector<RecordStamps::Written> inserted = stamps.values(Stamped, UpdateKind::Insert);
    EXPECT_EQ(columnsOf(inserted), (QStringList{QStringLiteral("ModifyBy"), QStringLiteral("ModifyDateTime"),
                                                QStringLiteral("CreationDate"), QStringLiteral("CreateBy")}));
    // Ends the test on a wrong count, since the lines below index the vector.
    ASSERT_EQ(inserted.size(), 4u);
    EXPECT_EQ(inserted[0].value.toString(), u"IMPOR") << "a name is cut to its column";
    EXPECT_EQ(inserted[1].value.toDateTime(), stamps.now());
    EXPECT_EQ(inserted[2].value.toDateTime(), stamps.now()) << "created the moment it was first changed";
    EXPECT_EQ(inserted[3].value.toString(), u"IMPORTXML");

    EXPECT_EQ(columnsOf(stamps.values(Stamped, UpdateKind::Modify)),
              (QStringList{QStringLiteral("ModifyBy"), QStringLiteral("ModifyDateTime")}))
        << "a changed row keeps its creation stamps";
    EXPECT_TRUE(stamps.values(Stamped, UpdateKind::Delete).empty());
}
