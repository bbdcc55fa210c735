#pragma once

#include "ui/tfmksbase.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

/**
 * "Symbol": the characters of the Windows code page (codes 32 to 255, seven
 * rows of 32) in a chosen font. A click shows the character large with its
 * code; OK, or a double click on the preview, appends it to the edit the
 * picker serves. The five codes the code page leaves undefined (129, 141,
 * 143, 144, 157) are empty cells that cannot be chosen.
 */
class TfmPNRSymbol : public TfmKSBase
{
    Q_OBJECT

public:
    static constexpr int Rows = 7;
    static constexpr int Columns = 32;
    static constexpr int FirstCode = 32;

    /// `editBox` receives the character; its font is preselected.
    explicit TfmPNRSymbol(QLineEdit *editBox, QWidget *parent = nullptr);
    ~TfmPNRSymbol() override;

    /// The code shown in cell (`row`, `column`).
    static int CodeAt(int row, int column) { return FirstCode + Columns * row + column; }
    /// Whether the code page defines `code`.
    static bool Defined(int code);

    /// Selects a cell as a click does; an empty cell selects nothing.
    void SelectCell(int row, int column);
    /// Appends the selected character to the edit and closes with OK; nothing without a selection.
    void Choose();
    /// The code selected; 0 for none.
    int SelectedCode() const { return m_code; }

    QComboBox *cbFont() const { return m_fonts; }
    QTableWidget *grdSymbols() const { return m_grid; }
    QLabel *lbPreview() const { return m_preview; }
    QLabel *lbCode() const { return m_codeLabel; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillGrid();
    void sizeGrid();

    QPointer<QLineEdit> m_editBox;
    QComboBox *m_fonts = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_codeLabel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_code = 0;
};
