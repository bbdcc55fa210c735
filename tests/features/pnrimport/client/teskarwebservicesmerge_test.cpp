/*
 * Checks how PNR lines are grouped into the array for the web-services plug-in, and how the
 * plug-in's answer turns into a result, an error box or a connect prompt. The first test calls the
 * static merge alone, and the second drives a whole send through a GdsHosts whose factory returns
 * a recording plug-in. The factory gives that plug-in away by unique_ptr, so what it was handed is
 * kept in a list the test itself owns.
 */
#include "features/pnrimport/client/gdsimporters.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace {

/// The web-services plug-in taking merge entries: records what it is handed and answers a scripted message.
class MergingTeskarPlugin final : public ITeskarWebServicesPlugin
{
public:
    MergingTeskarPlugin(QString message, bool fails, QList<QStringList> &handed)
        : m_message(std::move(message)), m_fails(fails), m_handed(handed)
    {
    }
    QString GetReservation(const QStringList &, const QString &, const QString &, QString &) override { return {}; }
    void SendLines(const QStringList &lines, QString &message) override
    {
        m_handed << lines;
        // Set before the throw, so a failing call can also leave a message. The error box then
        // shows that message, and the exception's text appears only when the message is empty.
        message = m_message;
        if (m_fails)
            throw Exception(QStringLiteral("desk app stopped"));
    }

private:
    QString m_message;
    bool m_fails;
    QList<QStringList> &m_handed;
};

} // namespace

TEST(TeskarWebServicesMerge, entries_go_one_per_element_or_joined_into_transmissions)
{
    const QString s(QChar(0x00A7));
    const struct
    {
        const char *name;
        QStringList lines;
        // True joins lines for as long as they end in the section sign: A§, B, C§ gives "A§B",
        // closed by B, and then "C§", closed by the end of the input.
        bool oneTransmission;
        // Without joining, the array stays as long as the input: X, blank, Y becomes X, Y and an
        // empty last element.
        QStringList array;
    } cases[] = {
        {"blank lines skipped, the freed element left empty", {"X", "", "Y"}, false, {"X", "Y", ""}},
        {"only blanks", {" ", "\t"}, false, {"", ""}},
        {"one transmission", {"A" + s, "B" + s, "C"}, true, {"A" + s + "B" + s + "C"}},
        {"a last line with the end item still closes", {"A" + s, "B", "C" + s}, true, {"A" + s + "B", "C" + s}},
        {"a blank transmission keeps its place", {"A", " ", "B"}, true, {"A", "", "B"}},
        {"nothing", {}, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TPNRImportTeskarWebServices::MergeLinesArray(c.lines, c.oneTransmission), c.array);
    }
}

TEST(TeskarWebServicesMerge, a_send_is_true_only_when_the_plug_in_answers_nothing)
{
    // This exact answer brings up the connect prompt in place of the error box.
    const QString desktopText = QStringLiteral("Error connecting to desk app");
    const struct
    {
        const char *name;
        bool installed;
        QString message;
        bool fails;
        bool sent;
        QString shown;
        bool prompted;
    } cases[] = {
        {"sent", true, QString(), false, true, QString(), false},
        {"refused", true, QStringLiteral("PCC not authorised"), false, false, QStringLiteral("PCC not authorised"), false},
        {"no desktop", true, desktopText, false, false, QString(), true},
        {"the call fails with a message", true, QStringLiteral("Timeout"), true, false, QStringLiteral("Timeout"), false},
        {"the call fails silently", true, QString(), true, false, QStringLiteral("desk app stopped"), false},
        {"no plug-in on this platform", false, QString(), false, false,
         QStringLiteral("TeskarWebServicesPlugin.dll is not available."), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> handed;
        GdsHosts hosts = GdsHosts::Platform();
        if (c.installed) {
            const QString message = c.message;
            const bool fails = c.fails;
            // The factory copies message and fails but refers to handed, which is declared before
            // hosts and so outlives it.
            hosts.teskarWebServices = [message, fails, &handed] {
                return std::make_unique<MergingTeskarPlugin>(message, fails, handed);
            };
        }
        TPNRImportTeskarWebServices sender(hosts);
        QStringList errors;
        bool prompted = false;
        sender.ErrorBox = [&errors](const QString &text) { errors << text; };
        sender.ConnectPrompt = [&prompted] { prompted = true; };
        EXPECT_EQ(sender.MergeTeskarWebServicesPNR({"RM*ONE", "", "RM*TWO"}, false), c.sent);
        EXPECT_EQ(errors, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_EQ(prompted, c.prompted);
        // The blank middle line moves to the end, and the lines are handed over once even when the
        // plug-in refuses or throws.
        const QList<QStringList> expected = c.installed ? QList<QStringList>{{"RM*ONE", "RM*TWO", ""}} : QList<QStringList>();
        EXPECT_EQ(handed, expected);
    }
}
