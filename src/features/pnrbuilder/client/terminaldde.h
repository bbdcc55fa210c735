#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

/**
 * One conversation with the Apollo/Galileo terminal program (FocalPoint or
 * Smartpoint) on its "VisiblePartition" topic. Texts go out in the
 * Windows-1252 code page. The platform has no such terminal: none is
 * installed, and a workstation or a test that has a terminal installs its
 * own factory.
 */
class ITerminalDde
{
public:
    virtual ~ITerminalDde() = default;
    /// Sets the link to `service`/`topic` and opens it; false when it cannot be linked.
    virtual bool open(const QString &service, const QString &topic) = 0;
    /// Pokes `data` into `item` ("Transmit"); false when the terminal does not take it.
    virtual bool poke(const QString &item, const QByteArray &data) = 0;
    /// The data of `item` ("LastReceive", "LastTransmit", "KeyboardLocked"); none while the terminal has none.
    virtual std::optional<QString> request(const QString &item) = 0;
    virtual void close() = 0;
};

using TerminalDdeFactory = std::function<std::unique_ptr<ITerminalDde>()>;

namespace TerminalDde {

/// The installed factory; empty while no terminal program is installed (as on this platform).
TerminalDdeFactory &Current();
/// Whether the installed terminal is Smartpoint (whose conversations have their own service name).
bool &SmartpointRunning();

} // namespace TerminalDde
