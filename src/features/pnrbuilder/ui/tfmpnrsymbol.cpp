/*
 * Shows the grid of code page characters in a chosen font and appends the picked one to a line
 * edit. The constructor builds the widgets and calls fillGrid, which runs again after each font
 * change and ends in sizeGrid; sizeGrid also runs when the grid's viewport is resized. The value 0
 * means "no character" both in a cell's user data and in m_code, so SelectCell and Choose test for
 * it before they act. SelectCell has to set m_code before Choose can append anything and accept
 * the dialog.
 */
#include "features/pnrbuilder/ui/tfmpnrsymbol.h"

#include "platform/ansicodepage.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Decodes the code as one byte of Windows-1252, so 128 gives the euro sign. Above 127 the char may
// be negative, but the byte that is decoded stays the same.
QString characterOf(int code)
{
    const char byte = char(code);
    return fromWindows1252(QByteArrayView(&byte, 1));
}

} // namespace

// Tests for the gaps alone and not for a range: 20 or 300 would also count as defined, so callers
// pass codes that come from CodeAt.
bool TfmPNRSymbol::Defined(int code)
{
    return code != 129 && code != 141 && code != 143 && code != 144 && code != 157;
}

TfmPNRSymbol::TfmPNRSymbol(QLineEdit *editBox, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_editBox(editBox)
{
    setObjectName(QStringLiteral("fmPNRSymbol"));
    setWindowTitle(tr("Symbol"));
    m_fonts = new QComboBox;
    m_fonts->setObjectName(QStringLiteral("cbFont"));
    QStringList families = QFontDatabase::families();
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_fonts->addItems(families);
    m_grid = new QTableWidget(Rows, Columns);
    m_grid->setObjectName(QStringLiteral("grdSymbols"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cells follow the grid's own size, which its layout gives it after the dialog's.
    m_grid->viewport()->installEventFilter(this);
    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("lbPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(64, 64);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->installEventFilter(this);
    m_codeLabel = new QLabel;
    m_codeLabel->setObjectName(QStringLiteral("lbCode"));
    m_ok = new QPushButton(tr("OK"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));

    auto *panel = new QVBoxLayout;
    panel->addWidget(m_fonts);
    panel->addWidget(m_preview);
    panel->addWidget(m_codeLabel);
    panel->addStretch();
    panel->addWidget(m_ok);
    panel->addWidget(m_cancel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid, 1);
    layout->addLayout(panel);
    resize(900, 300);

    // The family is matched as a whole, ignoring case. If it is not installed, the first family of
    // the sorted list stays chosen.
    if (m_editBox) {
        const QString family = m_editBox->font().family();
        const int index = m_fonts->findText(family, Qt::MatchFixedString);
        if (index >= 0)
            m_fonts->setCurrentIndex(index);
    }
    fillGrid();

    // Connected after the font is preselected and the grid filled, so that construction fills the
    // grid once.
    connect(m_fonts, &QComboBox::currentIndexChanged, this, [this] { fillGrid(); });
    connect(m_grid, &QTableWidget::cellClicked, this, &TfmPNRSymbol::SelectCell);
    connect(m_ok, &QPushButton::clicked, this, &TfmPNRSymbol::Choose);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmPNRSymbol::~TfmPNRSymbol() = default;

// Builds new items on each call; setItem takes ownership and deletes the item it replaces. The
// selected code is left as it was.
void TfmPNRSymbol::fillGrid()
{
    QFont font(m_fonts->currentText());
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int code = CodeAt(row, column);
            auto *cell = new QTableWidgetItem(Defined(code) ? characterOf(code) : QString());
            cell->setTextAlignment(Qt::AlignCenter);
            // SelectCell reads the code back from here, and the 0 is what makes it ignore an
            // undefined cell.
            cell->setData(Qt::UserRole, Defined(code) ? code : 0);
            cell->setFlags(Defined(code) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
            m_grid->setItem(row, column, cell);
        }
    }
    sizeGrid();
    m_preview->setFont(font);
}

void TfmPNRSymbol::sizeGrid()
{
    // One column and one row more than exist are reckoned in, which leaves a margin so that no
    // scrolling is needed. A viewport of 660 by 160 gives 660/33 = 20 and 160/8 = 20, and a font
    // of 22 pixels.
    const int width = std::max(1, m_grid->viewport()->width() / (Columns + 1));
    const int height = std::max(1, m_grid->viewport()->height() / (Rows + 1));
    // The font first: a font change gives the headers their default section sizes again.
    QFont font(m_fonts->currentText());
    font.setPixelSize(std::min(width, height) + 2);
    m_grid->setFont(font);
    // Without this the headers would hold small cells at the style's larger minimum size.
    for (QHeaderView *header : {m_grid->horizontalHeader(), m_grid->verticalHeader()})
        header->setMinimumSectionSize(1);
    m_grid->horizontalHeader()->setDefaultSectionSize(width);
    m_grid->verticalHeader()->setDefaultSectionSize(height);
    for (int column = 0; column < Columns; ++column)
        m_grid->setColumnWidth(column, width);
    for (int row = 0; row < Rows; ++row)
        m_grid->setRowHeight(row, height);
}

void TfmPNRSymbol::SelectCell(int row, int column)
{
    const QTableWidgetItem *cell = m_grid->item(row, column);
    const int code = cell ? cell->data(Qt::UserRole).toInt() : 0;
    if (code == 0)
        return;
    m_code = code;
    m_grid->setCurrentCell(row, column);
    QFont font(m_fonts->currentText());
    // Fills the preview's height; the lower bound is there because Qt accepts pixel sizes above 0
    // only.
    font.setPixelSize(std::max(1, m_preview->height() - 2));
    m_preview->setFont(font);
    m_preview->setText(characterOf(code));
    m_codeLabel->setText(QString::number(code));
    // With the OK button hidden, a click on a cell both selects and confirms.
    if (m_ok->isHidden())
        Choose();
}

void TfmPNRSymbol::Choose()
{
    if (m_code == 0)
        return;
    // The edit is held by a QPointer, which turns null if the edit is destroyed first; the dialog
    // then still closes as accepted.
    if (m_editBox)
        m_editBox->setText(m_editBox->text() + characterOf(m_code));
    accept();
}

bool TfmPNRSymbol::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        sizeGrid();
    if (watched == m_preview && event->type() == QEvent::MouseButtonDblClick) {
        Choose();
        // The double click is consumed here, while a resize goes on to the base class.
        return true;
    }
    return TfmKSBase::eventFilter(watched, event);
}
