#include "ui/labelfit.h"

#include "ui/hyperlabel.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The size adjustSize() gives a fresh label like `label`.
QSize adjustedLike(const QLabel &label, QWidget *parent)
{
    QLabel fresh(label.text(), parent);
    fresh.setFont(label.font());
    fresh.setWordWrap(label.wordWrap());
    fresh.setMargin(label.margin());
    fresh.adjustSize();
    return fresh.size();
}

TEST(FitLabelToText, gives_each_caption_the_size_adjust_size_gives_it)
{
    QWidget page;
    QFont bold = page.font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    struct Case
    {
        const char *name;
        QString text;
        bool boldFont;
        bool wrap;
        int margin;
    };
    const Case cases[] = {
        {"a caption", QStringLiteral("Address Line 1"), false, false, 0},
        {"the same caption again", QStringLiteral("Address Line 1"), false, false, 0},
        {"the same text in another font", QStringLiteral("Address Line 1"), true, false, 0},
        {"a mark", QStringLiteral("*"), true, false, 0},
        {"rich text", QStringLiteral("<b>Address</b> Line 1"), false, false, 0},
        {"a wrapped text", QStringLiteral("Agrees to receive marketing material at this e-mail address"), false, true, 0},
        {"a margin", QStringLiteral("Address Line 1"), false, false, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLabel label(c.text, &page);
        if (c.boldFont)
            label.setFont(bold);
        label.setWordWrap(c.wrap);
        label.setMargin(c.margin);
        FitLabelToText(&label);
        EXPECT_EQ(label.size(), adjustedLike(label, &page));
    }

    THyperLabel link(&page);
    link.setText(QStringLiteral("Zip Code"));
    FitLabelToText(&link);
    THyperLabel measured(&page);
    measured.setText(link.text());
    measured.adjustSize();
    EXPECT_EQ(link.size(), measured.size()) << "a link caption in its own font";
}

TEST(FitLabelToText, a_caption_in_another_style_is_measured_in_that_style)
{
    QWidget page;
    QLabel plain(QStringLiteral("Special Date 1"), &page);
    FitLabelToText(&plain);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
        ASSERT_TRUE(style);
        QWidget styled;
        styled.setStyle(style.get());
        QFont wide = styled.font();
        wide.setLetterSpacing(QFont::AbsoluteSpacing, 3 + round);
        QLabel label(plain.text(), &styled);
        label.setFont(wide);
        FitLabelToText(&label);
        EXPECT_EQ(label.size(), adjustedLike(label, &styled));
        styled.setStyle(nullptr);
    }
}

TEST(LineLabel, hints_what_qlabel_hints_for_every_text_it_is_given)
{
    QWidget page;
    QFont bold = page.font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    const QString texts[] = {
        QStringLiteral("John Smith"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("1234 Main Street, Suite 500"),
        QString::fromUtf16(u"Zoë Ærøskøbing — Straße"),
        QString::fromUtf16(u"שלום עולם"),
        QString::fromUtf16(u"\U0001F600 smile"),
        QStringLiteral("Tom & Jerry"),
        QStringLiteral("iiii"),
        QString(),
        QStringLiteral("a\tb"),
        QStringLiteral("two\nlines"),
        QStringLiteral("<b>rich</b> text"),
    };
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                        Qt::AlignCenter};
    // One label takes every text in turn, as a record's value does; a fresh QLabel is the measure.
    LineLabel line(&page);
    for (const bool boldFont : {false, true}) {
        for (const Qt::Alignment alignment : alignments) {
            for (const QString &text : texts) {
                SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(text).arg(int(alignment)).arg(boldFont).toStdString());
                line.setFont(boldFont ? bold : page.font());
                line.setAlignment(alignment);
                line.setText(text);
                // Given a text before, as the line was: QLabel hints an empty label made empty otherwise.
                QLabel measure(QStringLiteral("x"), &page);
                measure.setText(text);
                measure.setFont(line.font());
                measure.setAlignment(alignment);
                EXPECT_EQ(line.sizeHint(), measure.sizeHint());
                EXPECT_EQ(line.minimumSizeHint(), measure.minimumSizeHint());
            }
        }
    }
    line.setText(QStringLiteral("John Smith"));
    line.setMinimumWidth(300);
    EXPECT_EQ(line.sizeHint().width(), 300) << "the least size the label was given";
    line.setMinimumWidth(0);
    line.setMargin(4);
    QLabel margined(line.text(), &page);
    margined.setFont(line.font());
    margined.setAlignment(line.alignment());
    margined.setMargin(4);
    EXPECT_EQ(line.sizeHint(), margined.sizeHint()) << "a margin is QLabel's to measure";
}

TEST(ElidedLineLabel, draws_what_its_width_holds_ending_in_an_ellipsis_and_keeps_the_whole_texts_hints)
{
    QWidget page;
    page.resize(400, 100);
    const QString email = QStringLiteral("nora.whitaker@example.com");
    const int whole = QFontMetrics(page.font()).horizontalAdvance(email);
    struct Case
    {
        const char *name;
        int width;
        QString drawn;
    };
    const Case cases[] = {
        {"room for the whole text", whole + 10, email},
        {"just the text's width", whole, email},
        {"less room", whole / 2, QFontMetrics(page.font()).elidedText(email, Qt::ElideRight, whole / 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ElidedLineLabel label(email, &page);
        label.setGeometry(0, 0, c.width, 20);
        QLabel plain(c.drawn, &page);
        plain.setGeometry(0, 30, c.width, 20);
        page.show();
        EXPECT_EQ(label.grab().toImage(), plain.grab().toImage());
        EXPECT_EQ(label.text(), email) << "the label keeps its whole text";
        EXPECT_EQ(label.sizeHint(), LineLabel(email, &page).sizeHint());
        EXPECT_EQ(label.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    }
    EXPECT_TRUE(cases[2].drawn.endsWith(QChar(0x2026))) << cases[2].drawn.toStdString();
}

} // namespace
