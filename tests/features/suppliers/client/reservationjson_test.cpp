#include "features/suppliers/client/reservationjson.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString Remark = QStringLiteral("Window \"A\"\r\nTab\there, caf\u00e9 \u20ac");

} // namespace

/// A res card with two reservations, each with one provider row.
class ReservationJsonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add("RESCARDNO", ftLargeint);
        FieldDefs &reservations = *defs.add("ResvtnQuery", ftDataSet).childDefs;
        reservations.add("RESERVATIONNO", ftLargeint);
        reservations.add("TRAVELCATEGORY_LINKNO", ftInteger);
        reservations.add("REMARK", ftString, 200);
        reservations.add("PAY1CHECKCCNOENCRYPT", ftString, 80);
        reservations.add("STARTDATE", ftDateTime);
        reservations.add("NIGHTS", ftSmallint);
        FieldDefs &providers = *reservations.add("ProviderQuery", ftDataSet).childDefs;
        providers.add("PROVIDERNO", ftLargeint);
        providers.add("TRAVELCATEGORY_LINKNO", ftInteger);
        m_card.setFieldDefs(defs);
        m_card.setName(QStringLiteral("cdsRescard"));
        m_card.createDataSet();
        m_card.append();
        m_card.fieldByName("RESCARDNO").setAsLargeInt(77);
        m_card.post();
        m_reservations.setDataSetField(&m_card.fieldByName("ResvtnQuery"));
        m_providers.setDataSetField(&m_reservations.fieldByName("ProviderQuery"));
        addReservation(1, 5, Remark, QDateTime(QDate(2027, 3, 4), QTime(0, 0)), 8);
        addReservation(2, 2, QString(), QDateTime(QDate(2027, 12, 25), QTime(14, 5, 9)), 3);
    }

    void addReservation(qint64 number, int category, const QString &remark, const QDateTime &start, int providerCategory)
    {
        m_reservations.append();
        m_reservations.fieldByName("RESERVATIONNO").setAsLargeInt(number);
        m_reservations.fieldByName("TRAVELCATEGORY_LINKNO").setAsInteger(category);
        if (!remark.isNull())
            m_reservations.fieldByName("REMARK").setAsString(remark);
        m_reservations.fieldByName("PAY1CHECKCCNOENCRYPT").setAsString(QStringLiteral("SECRETBYTES"));
        m_reservations.fieldByName("STARTDATE").setAsDateTime(start);
        m_reservations.fieldByName("NIGHTS").setAsInteger(3);
        m_reservations.post();
        m_providers.append();
        m_providers.fieldByName("PROVIDERNO").setAsLargeInt(number * 10);
        m_providers.fieldByName("TRAVELCATEGORY_LINKNO").setAsInteger(providerCategory);
        m_providers.post();
    }

    QJsonArray reservationsOf(const QString &text)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text.toLatin1(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
        const QJsonArray cards = document.object().value(QStringLiteral("cdsRescard")).toArray();
        EXPECT_EQ(cards.size(), 1);
        return cards.at(0).toObject().value(QStringLiteral("ResvtnQuery")).toArray();
    }

    QString json(const QString &ticked)
    {
        return DataSetToJSON(m_card, QString(), QString(), QStringLiteral("ResvtnQuery"), QStringLiteral("RESERVATIONNO"),
                             QStringLiteral("PAY1CHECKCCNOENCRYPT"), ticked);
    }

    DataSet m_card;
    DataSet m_reservations;
    DataSet m_providers;
};

TEST_F(ReservationJsonTest, TheTickedReservationsAreWrittenWithTheirNestedRows)
{
    struct Case
    {
        const char *ticked;
        QList<qint64> written;
    };
    const Case cases[] = {{"", {1, 2}}, {"2", {2}}, {"1, 2", {1, 2}}, {"\"1\" 3", {1}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticked);
        const QJsonArray rows = reservationsOf(json(QLatin1String(c.ticked)));
        QList<qint64> written;
        for (const QJsonValue &row : rows)
            written << row.toObject().value(QStringLiteral("RESERVATIONNO")).toString().toLongLong();
        EXPECT_EQ(written, c.written);
    }
    EXPECT_TRUE(reservationsOf(json(QStringLiteral("9"))).isEmpty()) << "no ticked row: the card alone";
    FieldDefs defs;
    defs.add("PROVIDERNO", ftLargeint);
    DataSet empty;
    empty.setFieldDefs(defs);
    empty.createDataSet();
    EXPECT_EQ(DataSetToJSON(empty, QStringLiteral("None")), QString()) << "no row written gives no text";
    // The cursor stays where it was.
    EXPECT_EQ(m_reservations.fieldByName("RESERVATIONNO").asLargeInt(), 2);
}

TEST_F(ReservationJsonTest, ValuesAreTypedEscapedAndAscii)
{
    const QString text = json(QString());
    for (const QChar c : text)
        ASSERT_LT(c.unicode(), 0x80) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("caf\\u00E9 \\u20AC")));
    EXPECT_FALSE(text.contains(QLatin1String("PAY1CHECKCCNOENCRYPT")));
    EXPECT_FALSE(text.contains(QLatin1String("SECRETBYTES")));

    const QJsonArray rows = reservationsOf(text);
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject first = rows.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("REMARK")).toString(), Remark);
    EXPECT_EQ(first.value(QStringLiteral("STARTDATE")).toString(), QStringLiteral("3/4/2027"));
    EXPECT_TRUE(first.value(QStringLiteral("NIGHTS")).isDouble());
    EXPECT_TRUE(first.value(QStringLiteral("RESERVATIONNO")).isString());
    // Tour is position 7 of the category lists; the provider's Insurance position 4.
    EXPECT_EQ(first.value(QStringLiteral("TRAVELCATEGORY_LINKNO")).toInt(), 5);
    EXPECT_EQ(first.value(QStringLiteral("RESTYPE")).toInt(), 7);
    const QJsonObject provider = first.value(QStringLiteral("ProviderQuery")).toArray().at(0).toObject();
    EXPECT_EQ(provider.value(QStringLiteral("PROVIDERTYPE")).toInt(), 4);
    EXPECT_FALSE(provider.contains(QStringLiteral("RESTYPE")));

    const QJsonObject second = rows.at(1).toObject();
    EXPECT_FALSE(second.contains(QStringLiteral("REMARK"))) << "a null value is left out";
    EXPECT_EQ(second.value(QStringLiteral("STARTDATE")).toString(), QStringLiteral("12/25/2027 2:05:09 PM"));

    // A skipped nested set is left out at every level.
    const QString skipped = DataSetToJSON(m_card, QStringLiteral("Card"), QStringLiteral("providerquery"));
    EXPECT_TRUE(skipped.startsWith(QLatin1String("{\"Card\":[")));
    EXPECT_FALSE(skipped.contains(QLatin1String("PROVIDERNO")));
    EXPECT_TRUE(skipped.contains(QLatin1String("PAY1CHECKCCNOENCRYPT")));
}
