/*
 * Round-trips operator-combo lists and list-row names through the rows of an in-memory controls
 * dataset. Each case creates the dataset, appends a row with ControlRows::Append and reads it back
 * at once. No case moves the cursor, so the readers depend on Append leaving its new row current.
 */
#include "features/query/model/controlrows.h"

#include "controlsdataset.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ControlRowsTest, a_picked_list_reads_back_from_its_blob_and_an_older_one_entry_row)
{
    DataSet ds;
    controlsdataset::Create(ds);
    ControlRows::OpComboList list;
    list.mode = 1;
    list.entries = {{QStringLiteral("Paris, France"), 4}, {QStringLiteral("Oslo"), 0}};
    const QByteArray blob = ControlRows::OpComboBlob(list);
    ControlRows::Append(ds, QStringLiteral("cbCity"), 9, 13005, nullptr, nullptr, &blob);
    // The name goes in as cbCity and is stored in upper case.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CONTROLNAME")).asString(), QStringLiteral("CBCITY"));
    EXPECT_EQ(ControlRows::RowOpCombo(ds), list);

    // The older form has no blob: the text and number make up a single entry, and the mode comes
    // from the caller's second argument. The number 2.5 reads back as record number 2.
    const QString text = QStringLiteral("Rome");
    const double number = 2.5;
    ControlRows::Append(ds, QStringLiteral("cbCity"), 9, 13005, &text, &number);
    const ControlRows::OpComboList older = ControlRows::RowOpCombo(ds, 1);
    EXPECT_EQ(older.mode, 1);
    ASSERT_EQ(older.entries.size(), 1);
    EXPECT_EQ(older.entries.at(0).text, text);
    EXPECT_EQ(older.entries.at(0).recNo, 2);

    // With no BLOBVALUE column and neither text nor number, the read must yield an empty list, not
    // fail.
    DataSet noBlob;
    controlsdataset::Create(noBlob, false);
    ControlRows::Append(noBlob, QStringLiteral("cbCity"), 9, 13005, nullptr, nullptr);
    EXPECT_TRUE(ControlRows::RowOpCombo(noBlob).isEmpty());
}

TEST(ControlRowsTest, a_list_row_name_gives_its_index_and_a_bad_index_is_refused)
{
    struct Case
    {
        const char *name;
        std::optional<int> index; // none: no index; -1: refused
    };
    const Case cases[] = {{"CTL", std::nullopt}, {"CTL.0", 0}, {"CTL.12", 12}, {"CTL.-1", -1}, {"CTL.x", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet ds;
        controlsdataset::Create(ds);
        ControlRows::Append(ds, QString::fromLatin1(c.name), 0, 13001, nullptr, nullptr);
        // -1 only marks a refusal here. The plain name CTL carries an empty optional, which never
        // equals -1, so it takes the other branch.
        if (c.index == -1)
            EXPECT_THROW(ControlRows::ListRowIndex(ds), ConversionError);
        else
            EXPECT_EQ(ControlRows::ListRowIndex(ds), c.index);
        // CheckRow ignores case and the part after the dot, so even CTL.x passes as ctl. A
        // different control id makes it throw.
        EXPECT_TRUE(ControlRows::CheckRow(ds, QStringLiteral("ctl"), 13001));
        EXPECT_THROW(ControlRows::CheckRow(ds, QStringLiteral("ctl"), 13002), Exception);
    }
    EXPECT_EQ(ControlRows::ListRowName(QStringLiteral("CTL"), 3), QStringLiteral("CTL.3"));
}
