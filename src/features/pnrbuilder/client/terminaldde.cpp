#include "features/pnrbuilder/client/terminaldde.h"

namespace {

/// DDE does not exist here: the link is never made.
class UnlinkedDde final : public ITerminalDde
{
public:
    bool open(const QString &, const QString &) override { return false; }
    bool poke(const QString &, const QByteArray &) override { return false; }
    std::optional<QString> request(const QString &) override { return std::nullopt; }
    void close() override {}
};

} // namespace

namespace TerminalDde {

TerminalDdeFactory Platform()
{
    return [] { return std::make_unique<UnlinkedDde>(); };
}

TerminalDdeFactory &Current()
{
    static TerminalDdeFactory factory = Platform();
    return factory;
}

} // namespace TerminalDde
