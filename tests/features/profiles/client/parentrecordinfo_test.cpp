/*
 * Checks the record descriptors for profiles and travelers: their initial record number, the names
 * composed for a traveler, and telling the two kinds apart through their common base class.
 */
#include "features/profiles/client/parentrecordinfo.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ParentRecordInfo, a_new_descriptor_has_no_record_and_is_not_new)
{
    const TProfileInfo profile;
    const TPassengerInfo traveler;
    // The casts give both list elements the same pointer type, without which the loop could not
    // deduce its list.
    for (const TParentRecordInfo *info : {static_cast<const TParentRecordInfo *>(&profile),
                                          static_cast<const TParentRecordInfo *>(&traveler)}) {
        EXPECT_EQ(info->RecordNo(), -1);
        EXPECT_FALSE(info->IsNew());
    }
    TProfileInfo big;
    // 5000000000 is above the 32-bit limit of 4294967295, so a record number narrowed on the way
    // would come back changed.
    big.SetRecordNo(5000000000LL);
    EXPECT_EQ(big.RecordNo(), 5000000000LL);
}

TEST(ParentRecordInfo, traveler_names_are_trimmed_and_composed)
{
    // DBFullName leaves out the middle name. With all parts empty the separators remain: one blank
    // in the full name and "/" in the other.
    const struct { const char *first, *middle, *last, *fullName, *dbFullName; } cases[] = {
        {" Ann ", "", "  Lee", "Ann Lee", "Lee/Ann"},
        {"Ann", " B ", "Lee", "Ann B Lee", "Lee/Ann"},
        {"", "", "", " ", "/"},
        {"  ", " ", "   ", " ", "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fullName);
        TPassengerInfo info;
        info.SetFirstName(QString::fromLatin1(c.first));
        info.SetMiddleName(QString::fromLatin1(c.middle));
        info.SetLastName(QString::fromLatin1(c.last));
        EXPECT_EQ(info.FirstName(), QString::fromLatin1(c.first).trimmed());
        EXPECT_EQ(info.FullName(), QString::fromLatin1(c.fullName));
        EXPECT_EQ(info.DBFullName(), QString::fromLatin1(c.dbFullName));
    }
}

TEST(ParentRecordInfo, the_class_tells_the_kind)
{
    // Each object is owned and deleted through the base class, which therefore needs a virtual
    // destructor.
    const std::unique_ptr<TParentRecordInfo> profile = std::make_unique<TProfileInfo>();
    const std::unique_ptr<TParentRecordInfo> traveler = std::make_unique<TPassengerInfo>();
    EXPECT_NE(dynamic_cast<TProfileInfo *>(profile.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TPassengerInfo *>(profile.get()), nullptr);
    EXPECT_NE(dynamic_cast<TPassengerInfo *>(traveler.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TProfileInfo *>(traveler.get()), nullptr);
}
