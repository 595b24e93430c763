// This program's own peak memory, as it measures it before it ends: where the
// runner gets no figure for a child that has ended (under Wine), the
// program's own line still gives one.
#pragma once

// The peak resident memory of this process so far in KiB, -1 when unknown.
long own_peak_kib();
