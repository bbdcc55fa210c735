#pragma once

// The marketing code lists are plain values that the server's profile filters use as well.
#include "features/reference/model/tmarketinglist.h"
