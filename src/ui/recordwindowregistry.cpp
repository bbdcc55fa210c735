/*
 * Keeps the installed registry in one file-local pointer that is not owned here; installing
 * another hands back the previous one.
 */
#include "ui/recordwindowregistry.h"

namespace {

RecordWindowRegistry *g_registry = nullptr;

} // namespace

RecordWindowRegistry *RecordWindowRegistry::Instance()
{
    return g_registry;
}

RecordWindowRegistry *RecordWindowRegistry::SetInstance(RecordWindowRegistry *registry)
{
    RecordWindowRegistry *previous = g_registry;
    g_registry = registry;
    return previous;
}
