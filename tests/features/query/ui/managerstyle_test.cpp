#include "features/query/ui/managerstyle.h"
#include "features/query/ui/tfml3summary.h"

#include <gtest/gtest.h>

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

TEST(ManagerStyle, LabelsAndTabsTakeTheManagerLookAndOtherControlsStayAsTheyAre)
{
    QLabel title(QStringLiteral("Profile Manager"));
    QFont large = title.font();
    large.setPointSize(13);
    title.setFont(large);
    ManagerView::StyleManagerControl(&title);
    EXPECT_EQ(title.font().pointSize(), 13);
    EXPECT_EQ(title.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(title.font().bold());
    EXPECT_EQ(title.font().family(), QStringLiteral("Tahoma"));
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(title.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->offset(), QPointF(2, 2));

    QTabWidget tabs;
    ManagerView::StyleManagerControl(&tabs);
    EXPECT_FALSE(tabs.styleSheet().isEmpty());

    QLineEdit other;
    const QString before = other.styleSheet();
    ManagerView::StyleManagerControl(&other);
    EXPECT_EQ(other.styleSheet(), before);
    EXPECT_EQ(other.graphicsEffect(), nullptr);
    ManagerView::StyleManagerControl(nullptr);
}

TEST(TfmViewSQL, ShowsTheStatementLinesReadOnly)
{
    TfmViewSQL view;
    const QStringList sql{QStringLiteral("SELECT P.PROFILENO"), QStringLiteral("FROM PROFILE P")};
    view.SetSQL(sql);
    EXPECT_EQ(view.GetSQL(), sql);
    EXPECT_TRUE(view.memSQL->isReadOnly());
    EXPECT_EQ(view.btnClose->text(), QStringLiteral("Close"));
}

} // namespace
