#include "platform/fontconfiguration.h"

#include <dlfcn.h>

void ReadFontConfigurationAhead()
{
    // Only the library the GUI already loaded: this adds no dependency of its own. Its set-up is safe
    // from any thread; a second caller finds the configuration in place.
    void *library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(::dlsym(library, "FcInit")))
        init();
    ::dlclose(library);
}
