// SPDX-License-Identifier: MIT
#include "platform/Processors.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace trichrome {

unsigned AllowedProcessors() {
  // The mask is sized for the machine's processors, doubled while the system finds it too
  // small (a machine of more than 1024).
  for (int processors = std::max(CPU_SETSIZE, static_cast<int>(std::thread::hardware_concurrency()));
       processors <= (1 << 20); processors *= 2) {
    cpu_set_t* mask = CPU_ALLOC(processors);
    if (!mask) break;
    const std::size_t size = CPU_ALLOC_SIZE(processors);
    CPU_ZERO_S(size, mask);
    const bool known = ::sched_getaffinity(0, size, mask) == 0;
    const int count = known ? CPU_COUNT_S(size, mask) : 0;
    CPU_FREE(mask);
    if (known) return static_cast<unsigned>(std::max(count, 1));
    if (errno != EINVAL) break;
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace trichrome
