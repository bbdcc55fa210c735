/*
 * Two read-only text windows, one listing the criteria of a set of filters and one showing SQL
 * lines. FillSummary loads each stream into a buffer supplied by the caller, asks that buffer for
 * its comment lines and joins everything into one memo; Summarize does the same and then blocks in
 * exec. TfmViewSQL keeps its lines nowhere but in its memo, and GetSQL reads them back from there.
 */
#include "features/query/ui/tfml3summary.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/tstreamlist.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *readOnlyMemo(QWidget *parent, const QString &name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    // Without wrapping, one line of text stays one line on screen, and long ones are reached
    // through the horizontal scroll bar.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

} // namespace

TfmL3Summary::TfmL3Summary(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmL3Summary"));
    setWindowTitle(tr("Level 3 Query Filter Summary"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    mmSummary = readOnlyMemo(this, QStringLiteral("mmSummary"));
    QPalette palette = mmSummary->palette();
    // The button colour as background makes the memo look like part of the window rather than an
    // input field.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    mmSummary->setPalette(palette);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // The memo fills the window with one margin on every side; OK stays centred below it.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mmSummary, 1);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    resize(640, 420);
}

// The caller's buffer is working storage here: each load replaces the filter in it, and after the
// call it holds the last one of the list.
void TfmL3Summary::FillSummary(const TStreamList *streams, TManagerQueryBuffer &buffer)
{
    QStringList text;
    // The null test comes first in the condition, so no list means no pass. n counts from 1 for
    // the heading while GetItem counts from 0: filter 1 is item 0.
    for (int n = 1; streams && n <= streams->Count(); ++n) {
        buffer.LoadFromStream(streams->GetItem(n - 1).data());
        SummaryLines lines;
        buffer.GenComments(lines, true);
        text << QStringLiteral("***  %1 Level 3 Filter Number %2 _____________________")
                    .arg(buffer.GetTitle())
                    .arg(n);
        // A filter without criteria reads "All" rather than the buffer's all-records caption.
        if (lines.isEmpty() || buffer.IsInitialState())
            text << QStringLiteral("All");
        else
            for (const QString &line : lines.texts())
                text << (line.startsWith(QLatin1Char('*')) ? line : QStringLiteral("    ") + line);
        text << QString();
    }
    mmSummary->setPlainText(text.join(QLatin1Char('\n')));
}

void TfmL3Summary::Summarize(const TStreamList *streams, TManagerQueryBuffer &buffer)
{
    FillSummary(streams, buffer);
    exec();
}

TfmViewSQL::TfmViewSQL(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmViewSQL"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowSystemMenuHint);
    memSQL = readOnlyMemo(this, QStringLiteral("memSQL"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memSQL, 1);
    layout->addWidget(btnClose, 0, Qt::AlignHCenter);
    resize(640, 420);
}

void TfmViewSQL::SetSQL(const QStringList &lines)
{
    memSQL->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TfmViewSQL::GetSQL() const
{
    // Splitting keeps empty parts, so after SetSQL with an empty list this returns one empty
    // string. A line that itself held a line break comes back as two.
    return memSQL->toPlainText().split(QLatin1Char('\n'));
}
