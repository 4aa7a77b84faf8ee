#pragma once
// The viewers of the captured lines (open lines, closed tickets) register
// here how they rerun their queries; the capture windows call them after each
// record. While a viewer is not there its hook is empty and nothing happens.

#include <functional>

namespace VisoresCaptura {

extern std::function<void()> RefrescoAbiertas;
extern std::function<void()> RefrescoCerrados;

void RefrescarAbiertas();
void RefrescarCerrados();

} // namespace VisoresCaptura
