/*
 * Splits a script into statements at the current terminator and executes them in order on one
 * attachment. SET TERM is consumed while splitting, and COMMIT is carried out on the transaction
 * object instead of being executed as a statement. Work gathers in one transaction that is
 * replaced after each COMMIT or DDL statement, and the last one is committed at the end. A failing
 * statement stops the run, but what was committed before it stays.
 */
#include "data/firebird/fbscript.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbsqlscanner.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>

namespace {

// The statement without its comments, to tell an empty one and a command.
QString withoutComments(const QString &statement)
{
    QString text;
    FbSqlScanner scanner(statement);
    while (!scanner.atEnd()) {
        const qsizetype from = scanner.position();
        const QChar c = scanner.at();
        if (const qsizetype length = scanner.skipQuoted()) {
            if (c == u'\'' || c == u'"' || c == u'q' || c == u'Q')
                text += QStringView(statement).mid(from, length);
            else
                text += u' ';
            continue;
        }
        text += c;
        scanner.advance();
    }
    return text.trimmed();
}

} // namespace

namespace FbScript {

QStringList statements(const QString &script)
{
    static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    QString terminator = QStringLiteral(";");
    FbSqlScanner scanner(script);
    qsizetype start = 0;
    // Handles the text from `start` to `end`. Commands are recognised without comments, but the
    // statement is stored with them. "SET TERM ^ ;" arrives here as "SET TERM ^", which makes "^"
    // the terminator and adds nothing to the result.
    auto finish = [&](qsizetype end) {
        const QString statement = script.mid(start, end - start).trimmed();
        const QString bare = withoutComments(statement);
        const QRegularExpressionMatch match = setTerm.match(bare);
        if (match.hasMatch())
            terminator = match.captured(1);
        else if (!bare.isEmpty())
            result << statement;
    };
    while (!scanner.atEnd()) {
        // A terminator inside a literal, quoted identifier or comment does not end the statement.
        if (scanner.skipQuoted())
            continue;
        if (scanner.startsWith(terminator)) {
            finish(scanner.position());
            scanner.advance(terminator.size());
            start = scanner.position();
            continue;
        }
        scanner.advance();
    }
    // The last statement needs no terminator; if only blanks or comments remain, nothing is added.
    finish(script.size());
    return result;
}

void run(FbAttachment &attachment, const QString &script)
{
    static const QRegularExpression commit(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringList list = statements(script);
    // Optional, so that a new transaction can be put in place after each commit.
    std::optional<FbTransaction> transaction;
    transaction.emplace(attachment);
    for (int i = 0; i < list.size(); ++i) {
        const QString &text = list.at(i);
        try {
            if (commit.match(withoutComments(text)).hasMatch()) {
                transaction->commit();
                transaction.emplace(attachment);
                continue;
            }
            bool ddl = false;
            {
                // The inner block destroys the statement before its transaction is committed
                // below.
                FbStatement statement(attachment, *transaction, text);
                statement.execute(*transaction);
                ddl = statement.type() == FbStatement::Type::Ddl;
            }
            // Firebird completes DDL at commit, so a CREATE TABLE must be committed before a
            // following INSERT can use the table.
            if (ddl) {
                transaction->commit();
                transaction.emplace(attachment);
            }
        } catch (const EVelorDatabaseException &error) {
            // Only the first line, cut to 80 characters, is quoted, with statements counted from
            // 1. The SQL and GDS codes are passed on for callers that test them.
            const QString firstLine = text.section(u'\n', 0, 0).left(80);
            throw EVelorDatabaseException(
                error.message() + u'\n'
                    + QCoreApplication::translate("FbScript", "In statement %1 of the script: %2")
                          .arg(i + 1)
                          .arg(firstLine),
                error.sqlCode(), error.gdsCodes());
        }
    }
    transaction->commit();
}

} // namespace FbScript
