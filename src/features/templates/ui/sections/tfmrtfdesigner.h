#pragma once

#include "features/templates/ui/sections/tfmfielddesigner.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QCheckBox;
class QTextEdit;
class QToolBar;
class QToolButton;
class TSDRtfText;

/**
 * The "Rtf Designer": the placement panel (without a tag) beside a rich-text editor with its tool bar,
 * the "Remove BLANK Lines", "Word Wrap" and "AutoSize" boxes and the "Insert Merge Field" menu, which
 * puts merge-field runs into the text. "Text Alignment" is never shown.
 */
class TfmRtfDesigner : public TfmFieldDesigner
{
    Q_OBJECT

public:
    explicit TfmRtfDesigner(QWidget *parent = nullptr);

    /// The editor's document as RTF; setting reads RTF into it (a damaged one throws as the reader does)
    /// and marks its «fields» between the brackets.
    QByteArray Rtf() const;
    void SetRtf(const QByteArray &rtf, const QString &begin, const QString &end);
    bool AutoSize() const;
    void SetAutoSize(bool on);
    void SetReadOnly(bool readOnly) override;

    void btnInsertPic2Click();

    QTextEdit *mmRtf = nullptr;
    QToolBar *WPToolBar1 = nullptr;
    QToolButton *btnInsertPic2 = nullptr;
    QCheckBox *chAutoSize = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    /// The field (its caption without the brackets) as a merge-field run at the caret.
    void insertField(const QString &caption) override;

private:
    void buildToolBar();
};

/**
 * The set-up of a rich-text element through the Rtf Designer: its RTF, flags and AutoSize go in with
 * the designer's field names and brackets; on OK the element takes the editor's RTF as its content and
 * design, then the placement, the flags and AutoSize (which sizes it to its merged content at once).
 * Cancel changes nothing. `prepare` (when given) runs on the dialog before it shows.
 */
bool ShowRtfSetup(TSDRtfText &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                  const std::function<void(TfmRtfDesigner &)> &prepare = {});
