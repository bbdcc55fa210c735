#include "ui/formstatereg.h"

#include "common/settingssandbox.h"
#include "platform/registry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\TESTER\\FORMS\\REMINDER");

class FormState : public ::testing::Test
{
protected:
    void store(int left, int top, int width, int height, bool maximized)
    {
        Registry::writeDWord(HKEY_CURRENT_USER, Key, QStringLiteral("LEFT"), quint32(left));
        Registry::writeDWord(HKEY_CURRENT_USER, Key, QStringLiteral("TOP"), quint32(top));
        Registry::writeDWord(HKEY_CURRENT_USER, Key, QStringLiteral("WIDTH"), quint32(width));
        Registry::writeDWord(HKEY_CURRENT_USER, Key, QStringLiteral("HEIGHT"), quint32(height));
        Registry::writeDWord(HKEY_CURRENT_USER, Key, QStringLiteral("MAXIMIZED"), maximized ? 1 : 0);
    }

    static TFormStateReg *stateOf(QWidget &form)
    {
        auto *state = new TFormStateReg(&form);
        state->SetRegPath(Key);
        return state;
    }

    const QRect m_area = QGuiApplication::primaryScreen()->availableGeometry();
    SettingsSandbox m_settings;
};

TEST_F(FormState, saved_place_and_size_come_back)
{
    {
        QWidget form;
        form.move(m_area.x() + 40, m_area.y() + 30);
        form.resize(300, 200);
        stateOf(form)->SaveState();
    }
    QWidget form;
    form.move(m_area.x() + 5, m_area.y() + 5);
    stateOf(form)->LoadState();
    EXPECT_EQ(form.pos(), QPoint(m_area.x() + 40, m_area.y() + 30));
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, Key, QStringLiteral("MAXIMIZED")), 0u);
}

TEST_F(FormState, a_place_no_screen_shows_keeps_the_window_where_it_is)
{
    const struct
    {
        const char *name;
        QPoint stored;
        bool placed;
    } cases[] = {
        {"on a screen no longer attached", QPoint(m_area.right() + 1000, m_area.y() + 10), false},
        {"left edge off screen, top-right corner on it", QPoint(m_area.x() - 10, m_area.y() + 10), true},
        {"top above the work area", QPoint(m_area.x() + 10, m_area.y() - 1), false},
        {"top 16 pixels above the bottom", QPoint(m_area.x() + 10, m_area.y() + m_area.height() - 16), true},
        {"top 15 pixels above the bottom", QPoint(m_area.x() + 10, m_area.y() + m_area.height() - 15), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored.x(), c.stored.y(), 250, 150, false);
        QWidget form;
        const QPoint own(m_area.x() + 7, m_area.y() + 9);
        form.move(own);
        stateOf(form)->LoadState();
        EXPECT_EQ(form.pos(), c.placed ? c.stored : own);
        EXPECT_EQ(form.size(), QSize(250, 150));
    }
}

TEST_F(FormState, maximized_state_is_restored_only_when_included)
{
    store(m_area.x() + 20, m_area.y() + 20, 320, 240, true);
    QWidget maximized;
    stateOf(maximized)->LoadState();
    EXPECT_TRUE(maximized.windowState().testFlag(Qt::WindowMaximized));

    QWidget normal;
    normal.setWindowState(Qt::WindowMaximized);
    TFormStateReg *state = stateOf(normal);
    state->SetIncludeMaximized(false);
    state->LoadState();
    EXPECT_FALSE(normal.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(normal.pos(), QPoint(m_area.x() + 20, m_area.y() + 20));
    EXPECT_EQ(normal.size(), QSize(320, 240));
}

TEST_F(FormState, mdi_child_is_placed_inside_the_area)
{
    QMdiArea area;
    area.resize(600, 400);
    auto *form = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(form);
    sub->setGeometry(10, 10, 200, 100);

    store(-5, 20, 220, 120, true); // maximized, left outside the area: no left change
    stateOf(*form)->LoadState();
    EXPECT_TRUE(sub->windowState().testFlag(Qt::WindowMaximized));

    sub->showNormal();
    sub->setGeometry(10, 10, 200, 100);
    store(30, 40, 220, 120, false);
    stateOf(*form)->LoadState();
    EXPECT_EQ(sub->geometry(), QRect(30, 40, 220, 120));

    store(-30, 40, 150, 90, false); // left of the area: size only
    stateOf(*form)->LoadState();
    EXPECT_EQ(sub->geometry(), QRect(30, 40, 150, 90));

    store(30, 5000, 150, 90, false); // below the area: nothing
    stateOf(*form)->LoadState();
    EXPECT_EQ(sub->geometry(), QRect(30, 40, 150, 90));

    sub->move(50, 60);
    stateOf(*form)->SaveState();
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, Key, QStringLiteral("LEFT")), 50u);
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, Key, QStringLiteral("TOP")), 60u);
}

TEST_F(FormState, fixed_size_forms_and_empty_paths_are_left_alone)
{
    QWidget fixed;
    fixed.setFixedSize(100, 100);
    stateOf(fixed)->SaveState();
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, Key));

    QWidget form;
    auto *state = new TFormStateReg(&form);
    state->SaveState();
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, Key));

    stateOf(form)->LoadState(); // no key: nothing happens
}

TEST_F(FormState, a_missing_or_mistyped_value_raises_the_read_error)
{
    store(10, 10, 200, 200, false);
    Registry::deleteValue(HKEY_CURRENT_USER, Key, QStringLiteral("HEIGHT"));
    QWidget form;
    EXPECT_THROW(stateOf(form)->LoadState(), RegistryError);

    Registry::writeString(HKEY_CURRENT_USER, Key, QStringLiteral("HEIGHT"), QStringLiteral("200"));
    try {
        stateOf(form)->LoadState();
        ADD_FAILURE() << "no error";
    } catch (const RegistryError &error) {
        EXPECT_EQ(error.kind(), RegistryError::Kind::InvalidDataType);
        EXPECT_EQ(error.message(), QStringLiteral("Invalid data type for 'HEIGHT'"));
    }
}

} // namespace
