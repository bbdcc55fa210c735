/*
 * Checks that an attachment's bytes are fetched by number and only for the agency of the connected
 * session. The fixture clears ATTACHMENT and connects as agency 1, and the test runs one module's
 * query for an own, a foreign and an unknown number.
 */
#include "features/profiles/client/tdmlocalattachmentdata.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 Agency = 1;

} // namespace

class TDMLocalAttachmentDataTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from ATTACHMENT");
        connectClient(Agency);
    }

    void TearDown() override
    {
        disconnectClient();
    }

};

TEST_F(TDMLocalAttachmentDataTest, FetchesTheStoredFileOfTheSessionsAgencyOnly)
{
    run("insert into ATTACHMENT (ATTACHNO, FILENAME, DATA, ISCOMPRESSED, AGENCY_LINKNO) "
        "values (61, 'ours.pdf', x'25504446', 'N', 1)");
    // Number 62 is stored, but for agency 2, so it must look just like 63, which is not stored at
    // all.
    run("insert into ATTACHMENT (ATTACHNO, FILENAME, DATA, ISCOMPRESSED, AGENCY_LINKNO) "
        "values (62, 'theirs.pdf', x'00', 'N', 2)");
    auto module = CreateClientDM<TDMLocalAttachmentData>(m_manager.get());
    const struct
    {
        const char *name;
        qint64 attachNo;
        QByteArray data; ///< empty: no row
    } cases[] = {
        {"own attachment", 61, QByteArray("%PDF")},
        {"another agency's", 62, {}},
        {"not stored", 63, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        module->PrepareQuery();
        module->ParamByName(QStringLiteral("AttachNo")).setValue(c.attachNo);
        module->RunQuery();
        DataSet &rows = module->MainCDS();
        if (c.data.isEmpty()) {
            EXPECT_TRUE(rows.isEmpty());
            // Without a row there are no fields worth comparing, so the case ends here.
            continue;
        }
        // An assertion that stops the test, because the field reads below need a current row.
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("attachNo")).asLargeInt(), c.attachNo);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("data")).value().toByteArray(), c.data);
    }
}
