// Texts longer than their fields, typed and pasted into the client's profile: each edit keeps what its
// column holds and says so, naming the field, and the profile stores exactly what the edits show.

#include "agentsday.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QToolTip>

using namespace journey;

namespace {

struct LongText
{
    const char *edit;
    QString caption;
    const char *select; ///< the stored text, of the client's profile or of her address
    int size;
    bool pasted;
};

// One field of each declared size the General tab shows, typed or pasted.
const LongText LongTexts[] = {
    {"edAddlName", QStringLiteral("Additional Name"), "select ADDITIONALNAME from PROFILE where LASTNAME = :LAST", 80,
     false},
    {"edAptSuite", QStringLiteral("Apt/Suite"),
     "select A.APTSUITE from ADDRESS A join PROFILE P on P.PROFILENO = A.PROFILE_LINKNO "
     "where P.LASTNAME = :LAST and A.ADDRESS1 = :ADDRESS",
     20, true},
    {"cbReferredBy", QStringLiteral("Referred By"), "select REFERREDBY from PROFILE where LASTNAME = :LAST", 30, true},
};

// 200 characters, each tenth the count of tens, so that a cut anywhere shows. One word with a capital
// first: the agency's automatic capitals leave it as typed.
QString longText(QChar first)
{
    QString text(first);
    for (int i = 1; i < 200; ++i)
        text += i % 10 == 9 ? QChar(u'0' + i / 10 % 10) : QChar(u'a' + i % 10);
    return text;
}

QLineEdit *lineEditOf(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

void paste(QWidget *control, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    activate(control->window());
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Delete);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
}

QString stored(const LongText &field)
{
    const QString select = QLatin1String(field.select);
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("LAST"), Client.lastName}};
    if (select.contains(QStringLiteral(":ADDRESS")))
        values.append({QStringLiteral("ADDRESS"), Client.address});
    return value(select, values).toString();
}

void apply(QWidget *profile)
{
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    settle();
}

} // namespace

TEST_F(Journey, a_text_longer_than_its_field_stops_at_the_fields_size_and_the_agent_is_told_which_field)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *general = child<QWidget>(profile, QStringLiteral("frProfGenInfoDSP"));
    ASSERT_NE(general, nullptr);
    QStringList before;
    for (const LongText &field : LongTexts)
        before << stored(field);

    QChar first = u'A';
    for (const LongText &field : LongTexts) {
        SCOPED_TRACE(field.edit);
        auto *control = child<QWidget>(general, QLatin1String(field.edit));
        ASSERT_NE(control, nullptr);
        QLineEdit *edit = lineEditOf(control);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(control->isVisibleTo(profile)) << "the agent sees the field";
        EXPECT_EQ(edit->maxLength(), field.size) << "the edit holds what its column holds";
        const QString text = longText(first);
        first = QChar(first.unicode() + 1);
        // The last field's balloon goes first: each field's own is the one looked for.
        QToolTip::hideText();
        ASSERT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }));
        if (field.pasted)
            paste(control, text);
        else
            typeInto(control, text);
        EXPECT_EQ(edit->text(), text.left(field.size));
        const QString notice = QStringLiteral("%1 holds at most %2 characters.").arg(field.caption).arg(field.size);
        EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text().contains(notice); }))
            << "shown: " << QToolTip::text().toStdString();
        if (field.pasted) {
            EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("The pasted text was cut"))) << QToolTip::text().toStdString();
        }
    }
    screenshot(profile, QStringLiteral("maxlen_general_tab"));
    apply(profile);
    first = u'A';
    for (const LongText &field : LongTexts) {
        SCOPED_TRACE(field.edit);
        const QString text = longText(first);
        first = QChar(first.unicode() + 1);
        EXPECT_TRUE(waitUntil([&] { return stored(field) == text.left(field.size); }))
            << "stored: " << stored(field).toStdString();
    }
    EXPECT_EQ(day.messages.seen(), QStringList());

    // The client's profile is left as it was for the steps after.
    for (int i = 0; i < int(std::size(LongTexts)); ++i) {
        QWidget *control = child<QWidget>(general, QLatin1String(LongTexts[i].edit));
        if (before[i].isEmpty()) {
            activate(control->window());
            control->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(control, Qt::Key_Delete);
        } else {
            typeInto(control, before[i]);
        }
    }
    apply(profile);
    for (int i = 0; i < int(std::size(LongTexts)); ++i)
        EXPECT_TRUE(waitUntil([&] { return stored(LongTexts[i]) == before[i]; })) << LongTexts[i].edit;
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}
