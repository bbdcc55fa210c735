/*
 * Checks that profile remarks stored as RTF, HTML or plain text are shown by their field as one
 * short line of text.
 */
#include "features/query/ui/richtextmemoreader.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/client/managermemotext.h"
#include "features/query/client/tdmmanagerclient.h"

#include <gtest/gtest.h>


using namespace Qt::StringLiterals;

namespace {

class RichTextMemoReaderTest : public ::testing::Test
{
protected:
    // The converter is shared by the whole process, so it is cleared for the tests that run later.
    void TearDown() override { ManagerMemoText::SetDefaultConverter({}); }

    // A member, so it outlives the module that the test creates on it.
    TDMAppServerClient manager;
};

TEST_F(RichTextMemoReaderTest, profile_remarks_in_rtf_html_or_plain_text_show_as_one_line)
{
    RichTextMemoReader::Register();
    auto module = CreateClientDM<TdmProfileManagerClient>(&manager);
    FieldDefs defs;
    defs.add(u"REMARKS"_s, ftBlob);
    DataSet rows;
    rows.setFieldDefs(defs);
    // Attached while the dataset is still closed, after its fields are defined.
    module->AttachQueryEvents(rows);
    rows.createDataSet();

    // A hundred letters are shown as 77 and "...", 80 characters together.
    const QByteArray longRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + QByteArray(100, 'r') + "\\par}";
    const struct
    {
        const char *name;
        QByteArray stored;
        // A paragraph or line break inside the text becomes two blanks, and one at the end leaves
        // nothing.
        QString shown;
    } cases[] = {
        {"rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\b Window seat\\b0\\par Vegetarian\\'e9 meal\\par}",
         u"Window seat  Vegetarian\u00e9 meal"_s},
        {"long rtf", longRtf, QString(77, u'r') + u"..."_s},
        {"html", "<html><body><p>Aisle</p><p>Late check-in</p></body></html>", u"Aisle  Late check-in"_s},
        {"plain", "Plain\nremark", u"Plain  remark"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rows.append();
        rows.fieldByName(u"REMARKS"_s).setValue(c.stored);
        rows.post();
        EXPECT_EQ(rows.fieldByName(u"REMARKS"_s).displayText(), c.shown);
    }
}

} // namespace
