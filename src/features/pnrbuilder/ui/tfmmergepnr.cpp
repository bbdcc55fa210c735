#include "features/pnrbuilder/ui/tfmmergepnr.h"

#include "features/pnrbuilder/client/iprompt.h"
#include "features/pnrbuilder/client/mergepnrsenders.h"
#include "features/pnrbuilder/client/mergetopnrlog.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/pnrbuilder/client/teskarterminalsender.h"
#include "features/pnrbuilder/client/terminaldde.h"
#include "features/pnrimport/client/deskappprompt.h"
#include "features/pnrimport/client/gdsconnectionsettings.h"
#include "features/pnrimport/client/gdsimporters.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <utility>

namespace {

QString mergeText(const char *text)
{
    return QCoreApplication::translate("TfmMergePNR", text);
}

/// The terminal senders' plain messages and warnings as the program shows them.
class MergePNRPrompt final : public IPrompt
{
public:
    explicit MergePNRPrompt(QWidget *parent)
        : m_parent(parent)
    {
    }

    void showMessage(const QString &text) override { MessagePresenter::instance().showInformation(m_parent, text); }
    void showWarning(const QString &text) override { MessagePresenter::instance().showError(m_parent, text); }

private:
    QPointer<QWidget> m_parent;
};

/// Blanks each text of a list and empties it when it goes out of scope.
class WipedOnExit
{
public:
    explicit WipedOnExit(QStringList &texts)
        : m_texts(texts)
    {
    }
    ~WipedOnExit()
    {
        for (QString &text : m_texts)
            text.fill(QLatin1Char(' '));
        m_texts.clear();
    }
    WipedOnExit(const WipedOnExit &) = delete;
    WipedOnExit &operator=(const WipedOnExit &) = delete;

private:
    QStringList &m_texts;
};

const QStringList SystemNames = {QStringLiteral("Amadeus"), QStringLiteral("Apollo"), QStringLiteral("Galileo"),
                                 QStringLiteral("Teskar"), QStringLiteral("Worldspan")};

} // namespace

TfmMergePNR::TfmMergePNR(TKSEnvironment *environment, bool vivaruEdition, QWidget *parent)
    : TfmBasePNR(parent)
    , m_environment(environment)
{
    setObjectName(QStringLiteral("fmMergePNR"));
    const QString stored = environment ? environment->Options().ReadRegistryCRS() : QString();
    if (vivaruEdition)
        SetGdsList({QStringLiteral("Vivaru")}, QStringLiteral("Vivaru"));
    else
        SetGdsList(SystemNames, stored);
    m_createLog = new QAction(mergeText("Create Merge To PNR Log"), this);
    m_createLog->setObjectName(QStringLiteral("CreatePNRImportLog1"));
    m_createLog->setCheckable(true);
    addAction(m_createLog);
    UpdateLogMenu();
}

void TfmMergePNR::CRSChanged()
{
    UpdateLogMenu();
}

void TfmMergePNR::UpdateLogMenu()
{
    if (!m_createLog)
        return;
    const QString gds = CurrentCRS();
    const bool logged = gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo") || gds == QLatin1String("Teskar");
    setContextMenuPolicy(logged ? Qt::ActionsContextMenu : Qt::NoContextMenu);
}

bool TfmMergePNR::logEnabled() const
{
    return m_createLog && m_createLog->isChecked() && contextMenuPolicy() == Qt::ActionsContextMenu;
}

void TfmMergePNR::done(int result)
{
    wipeClipboard();
    if (m_environment)
        m_environment->Options().WriteRegistryCRS(CurrentCRS());
    TfmBasePNR::done(result);
}

void TfmMergePNR::FinishPreview()
{
    PnrBuilderEngine &engine = Engine();
    const QString gds = engine.Gds();
    QStringList lines = engine.PreviewLines();
    const bool oneTransmission = engine.Settings().oneTransmission == QLatin1String("T");
    const bool apolloFamily = gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo");
    if (apolloFamily && oneTransmission) {
        // The builder keeps these entries aside in one-transmission mode, whichever way they are sent.
        QStringList nonPassenger = engine.ApolloNonPassenger();
        PNRTextFuncs::JoinEntryLines(QStringLiteral("+"), nonPassenger);
        lines << engine.ApolloPassenger() << nonPassenger;
    }
    if (engine.UseClipboard()) {
        if (gds == QLatin1String("Amadeus")) {
            for (QStringList list : {engine.AmadeusNonPassenger(), engine.AmadeusPassenger()}) {
                PNRTextFuncs::JoinEntryLines(QStringLiteral(";"), list);
                if (!list.isEmpty())
                    lines << list.join(QString());
            }
        } else {
            QString separator;
            if (gds == QLatin1String("Vivaru"))
                separator = QStringLiteral("\u00B6");
            else if (gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo"))
                separator = QStringLiteral("+");
            else if (gds == QLatin1String("Teskar"))
                separator = QStringLiteral("\u00A7");
            else if (gds == QLatin1String("Worldspan"))
                separator = QStringLiteral("#");
            PNRTextFuncs::JoinEntryLines(separator, lines);
        }
    } else if (gds == QLatin1String("Teskar") && oneTransmission) {
        PNRTextFuncs::JoinEntryLinesLimited(QChar(0x00A7), lines, 25);
    }
    SetPreviewLines(lines);
}

bool TfmMergePNR::SendToPNR(const QStringList &lines)
{
    // The full card numbers live in these two lists for this send only; every way out blanks them.
    QStringList sent = lines;
    QStringList fullNumbers;
    const WipedOnExit wipeSent(sent);
    const WipedOnExit wipeNumbers(fullNumbers);
    m_sentLines.clear();
    try {
        if (m_fullNumber)
            Engine().ApplyFullCardNumbers(sent, [this, &fullNumbers](const CreditCardInfo &card) {
                fullNumbers << m_fullNumber(card);
                return fullNumbers.constLast();
            });
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    // Whatever a sender logs of these entries, the merge log shows their cards masked.
    const MergeToPNRLog::HiddenNumbers hidden(fullNumbers);
    bool done = true;
    if (Engine().UseClipboard())
        pasteThroughClipboard(sent);
    else
        done = sendToTerminal(sent);
    for (const QString &line : std::as_const(sent))
        m_sentLines << MergeToPNRLog::Masked(line);
    SetPNRSent(done);
    return done;
}

bool TfmMergePNR::sendToTerminal(const QStringList &lines)
{
    const QString gds = Engine().Gds();
    MessagePresenterConfirm confirm(this);
    MergePNRPrompt prompt(this);
    try {
        if (gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo"))
            return MergePnrSend::SendApolloGalileoEntries(TerminalDde::Current(), lines, logEnabled(), confirm, prompt);
        if (gds == QLatin1String("Teskar"))
            return sendTeskarEntries(lines);
        if (gds == QLatin1String("Amadeus") || gds == QLatin1String("Vivaru")) {
            std::unique_ptr<IAmadeusEntryHost> host = GdsHosts::Current().amadeusEntries();
            MergePnrSend::SendAmadeusEntries(*host, lines, prompt);
            return true;
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    // Worldspan takes its entries through the clipboard.
    pasteThroughClipboard(lines);
    return true;
}

bool TfmMergePNR::sendTeskarEntries(const QStringList &lines)
{
    const QString workstation = m_environment ? m_environment->UseClipTk : QString();
    const PnrBuilderEngine &engine = Engine();
    const bool oneTransmission = engine.Settings().oneTransmission == QLatin1String("T");
    bool sent = false;
    if (MergePnrSend::UsesTeskarWebServices(workstation, engine.Settings().useClipboard)) {
        TPNRImportTeskarWebServices sender(GdsHosts::Current());
        sender.ErrorBox = [this](const QString &text) { MessagePresenter::instance().showError(this, text); };
        sender.ConnectPrompt = [this] { DeskAppPrompt::Ask(this); };
        sent = sender.MergeTeskarWebServicesPNR(MergePnrSend::ForTeskarWebServices(lines), oneTransmission);
    } else {
        const GdsConnectionSettings connection = GdsConnectionSettings::Read();
        MessagePresenterConfirm confirm(this);
        TeskarTerminalSender sender({connection.teskarEmulatorLibrary, connection.teskarAccountCode,
                                     connection.teskarClientKey},
                                    confirm);
        sender.setLogEnabled(logEnabled());
        sent = sender.Send(MergePnrSend::ForTeskarTerminal(lines), oneTransmission);
    }
    if (sent)
        ShowInfoMessage(mergeText("PNR sent to Teskar."));
    return sent;
}

void TfmMergePNR::pasteThroughClipboard(const QStringList &lines)
{
    const QString gds = Engine().Gds();
    const QString ready = mergeText("PNR Information is ready for pasting.");
    QStringList portions;
    const WipedOnExit wipePortions(portions);
    QString total;
    if (gds == QLatin1String("Vivaru")) {
        portions = PNRTextFuncs::ClipboardChunks(lines, 600);
    } else if (gds == QLatin1String("Worldspan")) {
        portions = PNRTextFuncs::ClipboardChunks(lines, 1000);
    } else if (gds == QLatin1String("Amadeus")) {
        portions = PNRTextFuncs::AmadeusClipboardGroups(lines);
        total = QStringLiteral("2");
    }
    if (portions.size() <= 1 && total.isEmpty()) {
        putOnClipboard(portions.isEmpty() ? lines.join(QLatin1Char('\n')) : portions.first());
        ShowInfoMessage(ready);
    } else {
        const QString of = total.isEmpty() ? QString::number(portions.size()) : total;
        for (qsizetype i = 0; i < portions.size(); ++i) {
            putOnClipboard(portions.at(i));
            const QString text = QString::number(i + 1) + mergeText(" of ") + of + mergeText(" of the ") + ready;
            if (!MessagePresenter::instance().askOkCancel(this, text))
                break;
        }
    }
    // The entries may hold full card numbers: once pasted they leave the clipboard.
    wipeClipboard();
}

void TfmMergePNR::putOnClipboard(const QString &text)
{
    PNRTextFuncs::CopyTextToClipboard(text);
    const QClipboard *clipboard = QGuiApplication::clipboard();
    m_clipboardText = clipboard ? clipboard->text() : QString();
}

void TfmMergePNR::wipeClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard && !m_clipboardText.isEmpty() && clipboard->text() == m_clipboardText)
        clipboard->clear();
    m_clipboardText.fill(QLatin1Char(' '));
    m_clipboardText.clear();
}
