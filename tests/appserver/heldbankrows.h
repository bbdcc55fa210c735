#pragma once

#include "data/databasequery.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbtransaction.h"

#include <QString>

#include <memory>

/// One bank row per call thread, held by an open update of this attachment, so that a served
/// UpdateCheckNo of each bank waits on its row and keeps a call thread busy until release().
class HeldBankRows
{
public:
    HeldBankRows(const QString &databasePath, int banks)
    {
        FbConnectOptions owner;
        owner.user = QStringLiteral("SYSDBA");
        m_holder.attach(databasePath, owner);
        {
            FbTransaction seed(m_holder);
            for (int bank = 1; bank <= banks; ++bank) {
                execute(seed, QStringLiteral("insert into BANK (BANKNO, AGENCY_LINKNO) values (%1, 0)").arg(bank));
                execute(seed, QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) "
                                             "values (%1, 0, 100)")
                                  .arg(bank));
            }
            seed.commit();
        }
        m_hold = std::make_unique<FbTransaction>(m_holder);
        execute(*m_hold, QStringLiteral("update BANK_CHECKNO set CHECKNO = 101"));
    }

    ~HeldBankRows()
    {
        release();
        m_holder.detach();
    }

    HeldBankRows(const HeldBankRows &) = delete;
    HeldBankRows &operator=(const HeldBankRows &) = delete;

    /// Lets the waiting writes go on.
    void release()
    {
        if (m_hold)
            m_hold->rollback();
        m_hold.reset();
    }

    /// The statements of other attachments running now that name `text`.
    qint64 runningStatements(const QString &text)
    {
        FbTransaction look(m_holder, {.readOnly = true});
        DatabaseQuery count(m_holder, look,
                            QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                           "MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing :TEXT"));
        count.statement().bindValue(QStringLiteral("TEXT"), text);
        count.open(look);
        const qint64 running = count.value(0).toLongLong();
        count.close();
        look.commit();
        return running;
    }

private:
    void execute(FbTransaction &transaction, const QString &sql)
    {
        DatabaseQuery statement(m_holder, transaction, sql);
        statement.execute(transaction);
    }

    FbAttachment m_holder;
    std::unique_ptr<FbTransaction> m_hold;
};
