// Лунокрай — the processor's vector register state of the calling thread.
#pragma once

namespace lunokrai {

// Clears the upper halves of the AVX registers (vzeroupper) where the
// processor has AVX; does nothing elsewhere, nor on other architectures.
//
// A new thread starts with a copy of its creator's register state. When the
// creator (the window's thread, after Qt's drawing code) has left the upper
// halves dirty, processors that penalise mixing the two kinds make every
// legacy SSE instruction of the thread, the ephemeris library's included, pay
// for it until the state is cleared: a scan whose workers start from such a
// thread was measured at 1.7 times its usual time for its whole length.
// Called at the start of each day's ephemeris work. The lower halves, and so
// any value the compiler keeps in SSE registers, are left as they were.
void ClearUpperVectorState();

}  // namespace lunokrai
