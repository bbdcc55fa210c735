/*
 * Damages one fixture itinerary in ten thousand random ways and demands that each parse either
 * returns or throws the platform's Exception. Either way the card must hold valid reservation
 * kinds and still produce a dump.
 */
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include "teskarwsfixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

TEST(TeskarWsMutations, ten_thousand_mutated_itineraries_end_without_a_crash)
{
    const QString seed = teskarWsFixture(QStringLiteral("teskar_ws_itinerary.xml"));
    ASSERT_FALSE(seed.isEmpty());
    const QString pieces[] = {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("\""), QStringLiteral("-"),
                              QStringLiteral("."), QStringLiteral("/"), QStringLiteral("WY"), QStringLiteral("99999999999999999999"),
                              QStringLiteral("&amp;"), QStringLiteral("&#0;"), QStringLiteral(" ")};
    // A constant seed repeats the same sequence of edits on every run, so a failing round can be
    // reproduced.
    QRandomGenerator random(166);
    int read = 0;
    for (int round = 0; round < 10000; ++round) {
        QString text = seed;
        const int edits = 1 + int(random.bounded(4));
        for (int e = 0; e < edits; ++e) {
            // The position is drawn from the current length, since earlier edits of the same round
            // may have shortened or lengthened the text.
            const qsizetype at = qsizetype(random.bounded(quint32(text.size())));
            switch (random.bounded(3)) {
            case 0: text.remove(at, 1 + qsizetype(random.bounded(40))); break;
            case 1: text.insert(at, pieces[random.bounded(quint32(std::size(pieces)))]); break;
            default: text[at] = QChar(char16_t(0x20 + random.bounded(0x60))); break;
            }
        }
        TPnrRescard rescard;
        try {
            TParsePNRFuncs(teskarWsSettings()).ParseTeskarWebServicesXml(text, rescard);
            ++read;
        } catch (const Exception &) {
        }
        // These checks also run after a refused document, so a card filled only halfway must be
        // consistent too.
        for (const TPnrReservation &r : rescard.Reservations)
            ASSERT_TRUE(r.ResType >= 0 && r.ResType <= 9);
        ASSERT_FALSE(rescard.ToTidewireXml().isEmpty());
    }
    // Most edits land in texts and values, which a document survives.
    EXPECT_GT(read, 500);
}
