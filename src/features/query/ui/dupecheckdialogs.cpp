/*
 * The factory makes no dialogs: its answer is a null pointer.
 */
#include "features/query/ui/dupecheckdialogs.h"

std::unique_ptr<IDupeCheckDialogs> MakeDupeCheckDialogs()
{
    return nullptr;
}
