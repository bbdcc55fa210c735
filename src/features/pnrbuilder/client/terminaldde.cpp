#include "features/pnrbuilder/client/terminaldde.h"

namespace TerminalDde {

TerminalDdeFactory &Current()
{
    static TerminalDdeFactory factory;
    return factory;
}

bool &SmartpointRunning()
{
    static bool running = false;
    return running;
}

} // namespace TerminalDde
