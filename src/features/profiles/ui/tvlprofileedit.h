#pragma once

// The profile and card search edits are widgets of the foundation, so that filter screens of other features use them too.
#include "ui/tvlprofileedit.h"
