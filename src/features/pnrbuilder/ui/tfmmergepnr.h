#pragma once

#include "features/pnrbuilder/ui/tfmbasepnr.h"

#include <functional>

class QAction;
class TKSEnvironment;

/**
 * The Merge to PNR dialog of a profile: the builder with the systems of the edition, the lines joined
 * per system and sent through the clipboard or the system's terminal with the cards' full numbers.
 */
class TfmMergePNR : public TfmBasePNR
{
    Q_OBJECT

public:
    /// Asks the server for one card's full number (the login's right is checked there).
    using FullCardNumber = std::function<QString(const CreditCardInfo &card)>;

    TfmMergePNR(TKSEnvironment *environment, bool vivaruEdition, QWidget *parent = nullptr);

    void SetFullCardNumber(FullCardNumber fullNumber) { m_fullNumber = std::move(fullNumber); }
    /// The lines the last send handed to the clipboard or the terminal, their cards masked as the merge log shows them.
    const QStringList &SentLines() const { return m_sentLines; }
    /// "Create Merge To PNR Log": the dialog's pop-up menu item, offered for Apollo, Galileo and Teskar.
    QAction *CreatePNRImportLog1() const { return m_createLog; }

protected:
    void FinishPreview() override;
    bool SendToPNR(const QStringList &lines) override;
    void CRSChanged() override;
    void done(int result) override;

private:
    void UpdateLogMenu();
    bool logEnabled() const;
    bool sendToTerminal(const QStringList &lines);
    bool sendTeskarEntries(const QStringList &lines);
    /// Copies `lines` for pasting, tells the agent, then takes them off the clipboard again.
    void pasteThroughClipboard(const QStringList &lines);
    void putOnClipboard(const QString &text);
    /// Clears the clipboard when it still holds what this dialog put there.
    void wipeClipboard();

    TKSEnvironment *m_environment = nullptr;
    QAction *m_createLog = nullptr;
    FullCardNumber m_fullNumber;
    QStringList m_sentLines;
    QString m_clipboardText;
};
