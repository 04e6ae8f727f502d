#pragma once
// Tests own their descriptors through the program's own fileio::UniqueFd; this name
// stays only for the test code that still spells it test_support::UniqueFd.

#include "platform/fileio/unique_fd.h"

namespace test_support {

using fileio::UniqueFd;

}  // namespace test_support
