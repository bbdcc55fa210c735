/*
 * Checks which change log entries a client can write: a view is refused until an entry writer is
 * set and then becomes one row, while a change entry is refused even with the writer. The fixture
 * empties the log, seeds booking 72 and connects before it creates the log module.
 */
#include "features/reference/client/tdmchangelogclient.h"
#include "features/security/client/changelogwriter.h"

#include "platform/exception.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

class ChangeLogWriterTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from CHANGELOG");
        // The booking the viewed card belongs to, of the session's agency.
        run("update or insert into BOOKING (BOOKINGNO, AGENCY_LINKNO) values (72, 1) matching (BOOKINGNO)");
        connectClient(1);
        m_log = CreateClientDM<TdmChangeLogClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created from the client connection, so it is released before that
        // connection closes.
        m_log.reset();
        disconnectClient();
    }

    std::unique_ptr<TdmChangeLogClient> m_log;
};

TEST_F(ChangeLogWriterTest, a_viewed_field_is_one_entry_of_the_record_and_other_entries_are_the_servers)
{
    EXPECT_THROW(m_log->LogView(72, QStringLiteral("BOOKING"), QStringLiteral("CC No"), QStringLiteral("x")),
                 Exception);
    m_log->SetEntryWriter(AppMethodsChangeLogWriter(*m_manager));
    m_log->LogView(72, QStringLiteral("BOOKING"), QStringLiteral("CC No"), QStringLiteral("VI-XXXX-1111"));
    // What the server writes itself is not taken from a client.
    EXPECT_THROW(m_log->LogChange(72, QStringLiteral("BOOKING"), QStringLiteral("Reprint"), QStringLiteral("Invoice")),
                 Exception);

    // In SQL a null operand makes the whole joined text null, so coalesce turns a missing
    // description into the empty part between the first two bars.
    EXPECT_EQ(value("select LOGACTION || '|' || coalesce(DESCRIPTION, '') || '|' || FIELDNAME || '|' || OLDVALUE "
                    "|| '|' || TABLENAME from CHANGELOG where RECNO = 72 and AGENCY_LINKNO = 1")
                  .toString(),
              QStringLiteral("View Encrypted Field||CC No|VI-XXXX-1111|BOOKING"));
    // One row in total shows that neither refused call left an entry behind.
    EXPECT_EQ(value("select count(*) from CHANGELOG where RECNO = 72 and AGENCY_LINKNO = 1").toLongLong(), 1);
}
