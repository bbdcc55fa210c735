#include "features/pnrbuilder/ui/tfmmergepnrres.h"

#include <QCoreApplication>
#include <QTreeView>

namespace {

QString resText(const char *text)
{
    return QCoreApplication::translate("TfmMergePNRRes", text);
}

} // namespace

TfmMergePNRRes::TfmMergePNRRes(TKSEnvironment *environment, bool vivaruEdition, QWidget *parent)
    : TfmMergePNR(environment, vivaruEdition, parent)
{
    setObjectName(QStringLiteral("fmMergePNRRes"));
    tvPNRRescard = AddEntryTree(m_entries.Visible(), false, resText("Res Card Invoice Entries"));
    tvHidRescard = AddEntryTree(m_entries.Hidden(), true, resText("Additional Res Card Invoice Entries"));
    for (PnrEntryTree *tree : {&m_entries.Visible(), &m_entries.Hidden()}) {
        tree->SetBeforeChange(
            [this](PnrEntryTree &changed, PnrEntryNode &node, bool checked) { beforeChange(changed, node, checked); });
    }
    Engine().SetExtraEntries([this] { return m_entries.CheckedLines(); });
}

void TfmMergePNRRes::beforeChange(PnrEntryTree &tree, PnrEntryNode &node, bool checked)
{
    Engine().HandleCheckStateChange(tree, node, checked);
    if (&tree == &m_entries.Visible() && node.isRoot())
        m_entries.TopNodeChanged(node.text, checked, [this](PnrEntryTree &hidden, PnrEntryNode &twin, bool state) {
            Engine().HandleCheckStateChange(hidden, twin, state);
        });
}

void TfmMergePNRRes::BuildExtraEntryTrees()
{
    if (m_invoiceNo > 0 && !m_loaded && m_invoiceLoader) {
        m_loaded = true;
        m_bookings = m_invoiceLoader(m_invoiceNo, Engine().Profile().cards);
    }
    PnrBuilderEngine &engine = Engine();
    m_entries.Build(m_invoiceNo > 0 ? m_bookings : std::vector<PnrInvoiceBooking>{},
                    engine.RulesOf(QStringLiteral("Rescard Invoice")),
                    [&engine](const QString &rule) { return engine.ConvertedRule(rule); }, engine.EndItemChar());
    if (QTreeView *travelers = TreeView(PnrBuilderEngine::PNRPassenger))
        tvPNRRescard->setFont(travelers->font());
    if (QTreeView *travelers = TreeView(PnrBuilderEngine::HidPassenger))
        tvHidRescard->setFont(travelers->font());
    tvPNRRescard->expandAll();
    tvHidRescard->expandAll();
}
