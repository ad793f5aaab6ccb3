// SPDX-License-Identifier: MIT
#pragma once

namespace trichrome {

// How many processors this process may run on: those of its affinity mask (taskset, a
// container's cpuset), not every processor of the machine. At least one.
unsigned AllowedProcessors();

}  // namespace trichrome
