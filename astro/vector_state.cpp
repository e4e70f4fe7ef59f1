// vzeroupper only where the processor has AVX: elsewhere it is an invalid
// instruction.
#include "astro/vector_state.h"

namespace lunokrai {

#if defined(__x86_64__) || defined(__i386__)

namespace {
// Asked once: __builtin_cpu_supports also checks that the system saves the
// AVX state, without which the instruction faults as well.
const bool kHasAvx = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx") != 0;
}();
}  // namespace

void ClearUpperVectorState() {
  if (kHasAvx) __asm__ volatile("vzeroupper" ::: "memory");
}

#else

void ClearUpperVectorState() {}

#endif

}  // namespace lunokrai
