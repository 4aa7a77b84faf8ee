#pragma once
// Bounded waits for tests that talk to peers: run the event loop until a
// condition holds, never longer than the limit, never sleeping blindly.

#include <functional>

// Runs the event loop until cond() holds (true) or ms milliseconds pass (false).
bool esperarHasta(const std::function<bool()> &cond, int ms);
