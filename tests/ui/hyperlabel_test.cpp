#include "ui/hyperlabel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QColor shownColor(const THyperLabel &label)
{
    return label.palette().color(QPalette::WindowText);
}

TEST(HyperLabel, click_asks_the_controller_and_hands_a_valid_buffer_to_the_label)
{
    THyperControler controler;
    THyperLabel label;
    label.SetBufferID(33);
    label.SetMasterControler(&controler);
    QStringList returned;
    int returns = 0;
    label.SetOnMasterReturn([&](THyperLabel *sender, QStringList &buffer) {
        EXPECT_EQ(sender, &label);
        returned = buffer;
        ++returns;
    });
    bool answerValid = true;
    controler.SetOnMasterLabelClick([&](THyperLabel *sender, QStringList &buffer, bool &valid) {
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_TRUE(valid);
        buffer << QString::number(sender->BufferID());
        valid = answerValid;
    });

    label.setText(QStringLiteral("Referred by"));
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(returned, QStringList{QStringLiteral("33")});

    answerValid = false;
    label.Click();
    EXPECT_EQ(returns, 1);
}

TEST(HyperLabel, own_click_handler_replaces_the_controller)
{
    THyperControler controler;
    int controllerCalls = 0;
    controler.SetOnMasterLabelClick([&](THyperLabel *, QStringList &, bool &) { ++controllerCalls; });
    THyperLabel label;
    label.SetMasterControler(&controler);
    int ownCalls = 0;
    QObject::connect(&label, &THyperLabel::clicked, [&] { ++ownCalls; });
    label.Click();
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(controllerCalls, 0);
}

TEST(HyperLabel, labels_take_the_controller_colour_and_keep_it_when_it_goes)
{
    THyperLabel first;
    EXPECT_TRUE(first.font().underline());
    EXPECT_EQ(shownColor(first), QColor(Qt::blue));

    auto controler = std::make_unique<THyperControler>();
    controler->SetMasterColor(QColor(Qt::darkGreen));
    first.SetMasterControler(controler.get());
    EXPECT_EQ(shownColor(first), QColor(Qt::darkGreen));
    {
        THyperLabel second;
        second.SetMasterControler(controler.get());
        second.SetMasterControler(controler.get()); // attached once
        EXPECT_EQ(controler->Labels().size(), 2);
        controler->SetMasterColor(QColor(Qt::red));
        EXPECT_EQ(shownColor(second), QColor(Qt::red));
    }
    EXPECT_EQ(controler->Labels(), QList<THyperLabel *>{&first});

    controler.reset();
    EXPECT_EQ(first.MasterControler(), nullptr);
    EXPECT_EQ(shownColor(first), QColor(Qt::red));
    first.Click(); // no controller: nothing happens
}

TEST(HyperLabel, moving_to_another_controller_leaves_the_first)
{
    THyperControler one;
    THyperControler two;
    two.SetMasterColor(QColor(Qt::magenta));
    THyperLabel label;
    label.SetMasterControler(&one);
    label.SetMasterControler(&two);
    EXPECT_TRUE(one.Labels().isEmpty());
    EXPECT_EQ(two.Labels(), QList<THyperLabel *>{&label});
    EXPECT_EQ(shownColor(label), QColor(Qt::magenta));
    label.SetMasterControler(nullptr);
    EXPECT_TRUE(two.Labels().isEmpty());
}

} // namespace
