#pragma once
// Counts the heap allocations (operator new calls) of the bench binary, which replaces the
// global operator new for that purpose.

class AllocCounter {
 public:
  // Allocations so far in this process.
  static long long Count();
};
