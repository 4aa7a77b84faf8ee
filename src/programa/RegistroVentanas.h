#pragma once
// Joins every window library to the program: each window registers its
// opener, factory or entry with the registries of the libraries below it.
// The program calls it once at start-up; tests that open every window call
// it too, so both see the same windows.

namespace Programa {

void RegistrarVentanas();

} // namespace Programa
