/*
 * Checks that a query screen's buffer can be saved and restored in two ways: as one byte stream
 * and as rows of a control table. A small fixture builds a buffer of tabs holding typed values,
 * fills it, and lets the tests compare a second buffer after loading. Both tests load into
 * separately built buffers, so values can arrive only through the stream or the rows.
 */
#include "features/query/client/querybuffers.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <gtest/gtest.h>

namespace {

void createControlRows(DataSet &ds)
{
    FieldDefs defs;
    defs.add(QStringLiteral("CONTROLNO"), ftLargeint);
    defs.add(QStringLiteral("CONTROLNAME"), ftString, 40);
    defs.add(QStringLiteral("DIALOG_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("TEXTVALUE"), ftString, 1024);
    defs.add(QStringLiteral("NUMERICVALUE"), ftFloat);
    defs.add(QStringLiteral("CONTROLID"), ftInteger);
    defs.add(QStringLiteral("BLOBVALUE"), ftBlob);
    ds.setFieldDefs(defs);
    ds.createDataSet();
}

// A general tab (13000) with a name, an operator and a check list, and a res card tab (16000).
struct ProfileQuery
{
    // Lists the tabs in stream order. No buffer is added for TMissingTab, so the stream has to
    // mark its place as absent.
    TBaseManagerQueryL3Buffer buffer{{QStringLiteral("TGeneralTab"), QStringLiteral("TMissingTab"),
                                      QStringLiteral("TResCardTab")}};
    // Borrowed pointers: the tab buffers own the objects, so these are valid only while buffer
    // lives.
    TStrObj *name;
    TFieldOpObj *nameOp;
    TCheckListObj *types;
    TLookupObj *branch;

    explicit ProfileQuery(bool withResCardTab = true)
    {
        // 13000 is the tab's base number and the objects carry tags within it, so EdName with tag
        // 1 has control number 13001.
        auto general = std::make_unique<TTabBuffer>(QStringLiteral("TGeneralTab"), 13000);
        name = general->AddObj(std::make_unique<TStrObj>(QStringLiteral("EdName"), 1));
        nameOp = general->AddObj(std::make_unique<TFieldOpObj>(QStringLiteral("FoName"), 2));
        types = general->AddObj(std::make_unique<TCheckListObj>(QStringLiteral("ClTypes"), 3));
        types->SetCount(3);
        buffer.AddTabBuffer(std::move(general));
        branch = nullptr;
        if (withResCardTab) {
            // The spelling differs in case from the name in the buffer's list; the tab is still
            // matched to it.
            auto rescard = std::make_unique<TTabBuffer>(QStringLiteral("tREScardTab"), 16000);
            branch = rescard->AddObj(std::make_unique<TLookupObj>(QStringLiteral("LuBranch"), 1));
            buffer.AddTabBuffer(std::move(rescard));
        }
        // Puts the values into their initial state, the state an empty load has to bring back.
        buffer.Reset();
    }

    void fill()
    {
        name->SetText(QStringLiteral("Smith"));
        nameOp->SetFieldOp(foStartsWith);
        types->AddCheck(2, QStringLiteral("Vendor"));
        if (branch)
            branch->Assign(5000000001LL, QStringLiteral("Main"));
    }
};

} // namespace

TEST(QueryBuffersTest, the_level3_stream_frame_round_trips)
{
    ProfileQuery initial;
    const QByteArray empty = initial.buffer.SaveToStream();
    // general: Boolean, then 4 values; missing tab: False; res card tab: True and its look-up
    EXPECT_EQ(empty.at(0), char(9));
    ProfileQuery fromEmpty;
    // Filled beforehand, so the load has to overwrite old values and cannot pass by leaving them
    // alone.
    fromEmpty.fill();
    fromEmpty.buffer.LoadFromStream(empty);
    EXPECT_TRUE(fromEmpty.buffer.GetTabBuffer(QStringLiteral("TGeneralTab"))->IsInitialState());
    // -1 is the number of a look-up with nothing chosen.
    EXPECT_EQ(fromEmpty.branch->ObjectNo(), -1);

    ProfileQuery source;
    source.fill();
    ProfileQuery target;
    // While this flag is set, incoming values do not mark the buffer as changed, so Changed stays
    // false after a load.
    target.buffer.SetLoadingData(true);
    target.buffer.LoadFromStream(source.buffer.SaveToStream());
    target.buffer.SetLoadingData(false);
    EXPECT_FALSE(target.buffer.Changed());
    EXPECT_EQ(target.name->Text(), QStringLiteral("Smith"));
    EXPECT_EQ(target.nameOp->FieldOp(), foStartsWith);
    EXPECT_TRUE(target.types->GetChecked(2));
    EXPECT_EQ(target.branch->ObjectNo(), 5000000001LL);

    ProfileQuery cleared;
    cleared.fill();
    // An empty stream resets the values instead of raising an error.
    cleared.buffer.LoadFromStream(QByteArray());
    EXPECT_TRUE(cleared.name->IsInitialState());
    EXPECT_TRUE(cleared.types->IsInitialState());
}

TEST(QueryBuffersTest, control_rows_go_to_the_tab_of_their_thousand)
{
    ProfileQuery source;
    source.fill();
    DataSet rows;
    createControlRows(rows);
    source.buffer.SaveControlsToDataset(rows, 77);
    // One row each for the name, the operator, the single ticked entry and the branch.
    EXPECT_EQ(rows.recordCount(), 4);

    ProfileQuery target;
    target.buffer.ReadControlsFromDataset(rows);
    EXPECT_EQ(target.name->Text(), QStringLiteral("Smith"));
    EXPECT_EQ(target.nameOp->FieldOp(), foStartsWith);
    // The target's check list was given a size but no captions, so "Vendor" can come only from the
    // row.
    EXPECT_EQ(target.types->Text(), QStringLiteral("[Vendor]"));
    EXPECT_EQ(target.branch->Text(), QStringLiteral("Main"));

    // A buffer without the res card tab skips that tab's rows.
    ProfileQuery smaller(false);
    smaller.buffer.ReadControlsFromDataset(rows);
    EXPECT_EQ(smaller.name->Text(), QStringLiteral("Smith"));
    EXPECT_EQ(smaller.types->Text(), QStringLiteral("[Vendor]"));
}
